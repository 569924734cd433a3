#pragma once
// Rectangles copied between surfaces and filled with a palette colour. Under
// DirectDraw they map onto BltFast and Blt; under Direct3D every blit draws one
// textured quad (gathered with its neighbours into one draw call, library/QuadBatch.h),
// or copies pixels in software when a texture lives in system memory.
#include <windows.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/QuadVertex.h"


// Writes the quad of the rectangle (x, y, w, h) into a surface's vertex buffer (for
// drawing that reads it back from there; the blits and fills pass their quads with
// the draw call):
// corners minus 0.5, texture co-ordinates from (u0, v0) to (u1, v1), top-left,
// bottom-left, top-right, bottom-right. False when the buffer cannot be locked.
bool DDWriteQuad(DDSURFACEDATA* lpSD, float x, float y, float w, float h, DWORD nDiffuse, float u0, float v0,
                 float u1, float v1);

// The colour parameters of one blit under Direct3D: the modulate colour of its
// quad (ARGB) and the colour operation of texture stage 0 (a D3DTOP_ value).
struct DDBLTCOLOR {
    uint32_t nModulateColor;
    int32_t nColorOp;
};

// Flags: 1 = transparent source pixels are not copied. A rectangle that hangs over
// an edge of either surface draws the part that lies inside both; a rectangle
// entirely outside draws nothing and reports success.
HRESULT DDBlt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
              int32_t sx, int32_t sy, int32_t nFlags);
// Scaled blit; a negative source width reads the source right to left (a mirrored
// copy from sx - 1 leftwards), a negative source height bottom to top.
HRESULT DDBltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);
// Blits tinted by colour parameters under Direct3D; DirectDraw ignores them.
void DDBltEx(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
             int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color);
void DDBltColor(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags, const DDBLTCOLOR& color);

HRESULT DDFillRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nPalNum);
HRESULT DDFillSurface(DDSURFACEDATA* lpSD, uint32_t nPalNum);
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                        uint32_t nColor);

// A frame of the given thickness inside the rectangle: top, bottom, left, right.
void DDFrameRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nThickness,
                 uint32_t nPalNum);
// The source's top-left nWidth x nHeight copied to (x, y) with a frame of the given
// thickness around the outside of it: how text windows are drawn.
void DDBltFramed(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
                 int32_t nThickness, uint32_t nPalNum);
// A value of 0 or more in decimal from a strip of the digits 0 to 9 (each nDigitWidth
// wide, side by side from (sx, sy)), right-aligned in a field of nMinDigits digits,
// or centred in it when bCentre is set. Returns the last blit's result; a negative
// value draws nothing.
HRESULT DDBltNumber(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nDigitWidth, int32_t nDigitHeight,
                    DDSURFACEDATA* lpStrip, int32_t sx, int32_t sy, int32_t nFlags, int32_t nValue, int32_t nMinDigits,
                    int32_t bCentre);
// The decimal digits of a value of 0 or more, most significant first; returns
// their count (1 to 10).
int32_t DecimalDigits(int32_t nValue, int32_t* pDigits);
