#pragma once
// Rectangles copied between surfaces and filled with a palette colour. Under
// DirectDraw they map onto BltFast and Blt; under Direct3D every blit draws one
// textured quad, or copies pixels in software when a texture lives in system memory.
#include <windows.h>

#include <cstdint>

#include "library/DrawSurface.h"

// A vertex of the quads Direct3D draws (vertex format 0x144, 28 bytes).
struct QUADVERTEX {
    float x, y, z, rhw;
    DWORD nDiffuse;
    float u, v;
};
const DWORD QUADVERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Writes the quad of the rectangle (x, y, w, h) into a surface's vertex buffer:
// corners minus 0.5, texture co-ordinates from (u0, v0) to (u1, v1), top-left,
// bottom-left, top-right, bottom-right. False when the buffer cannot be locked.
bool DDWriteQuad(DDSURFACEDATA* lpSD, float x, float y, float w, float h, DWORD nDiffuse, float u0, float v0,
                 float u1, float v1);

// Flags: 1 = transparent source pixels are not copied.
HRESULT DDBlt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
              int32_t sx, int32_t sy, int32_t nFlags);
// Scaled blit; a negative source width reads the source right to left.
HRESULT DDBltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);

HRESULT DDFillRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nPalNum);
HRESULT DDFillSurface(DDSURFACEDATA* lpSD, uint32_t nPalNum);
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                        uint32_t nColor);
