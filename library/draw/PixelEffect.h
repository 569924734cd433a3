#pragma once
// What the drawing layer's per-pixel effects share: pixels as plain memory
// (PIXELBUFFER) read and written in one colour mode (PIXELMODE), the lock of a
// target and a source surface in either back end, and the single textured quad the
// Direct3D hardware paths draw instead of touching pixels.
//
// Every effect is split in two: a pure function over memory buffers that holds the
// arithmetic, and the DD... entry point that prepares and locks the surfaces (or
// draws the quad) and hands the locked pixels to it. Both halves keep every read
// and write inside the surfaces they are given.
#include <windows.h>
#include <d3d9.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/QuadVertex.h"
#include "library/draw/SurfaceLock.h"

// A rectangle of pixels in memory: a locked surface, or a buffer a test builds.
struct PIXELBUFFER {
    void* pBits = nullptr;
    int32_t nPitch = 0;   // row stride in pixels
    int32_t nWidth = 0;
    int32_t nHeight = 0;

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight; }
    template <class T>
    T& At(int32_t x, int32_t y) const
    {
        return static_cast<T*>(pBits)[static_cast<intptr_t>(y) * nPitch + x];
    }
};

// How one call reads and writes pixels.
struct PIXELMODE {
    int32_t nDepth = 0;           // 8, 16 or 32 bits per pixel
    bool bDirect3D = false;
    PIXELFORMAT Format = {};      // every source, and every target but the one below
    PIXELFORMAT BackFormat = {};  // Direct3D 16-bit: the back buffer's own format
    bool bBackTarget = false;     // the target keeps BackFormat (green doubled, no alpha bit)
    uint32_t nTransparent = 0;    // the raw value a transparent source pixel has
};

// The transparent value most effects compare with: under Direct3D the texel value
// of the depth (Transparent16 or Transparent), under DirectDraw the surface value.
uint32_t EffectTransparent();
// The mode of the running back end for a target that has been prepared.
PIXELMODE CurrentPixelMode(const DDSURFACEDATA* lpTarget, uint32_t nTransparent);

// A raw pixel of the mode's depth (8, 16 or 32 bits) and a write of one.
uint32_t ReadPixelValue(const PIXELBUFFER& buffer, int32_t nDepth, int32_t x, int32_t y);
void WritePixelValue(const PIXELBUFFER& buffer, int32_t nDepth, int32_t x, int32_t y, uint32_t nValue);

// Channels of a 16-bit pixel in a format, and the encoding of a 16-bit result into
// the target: Direct3D back-buffer format (green doubled, not masked, no alpha),
// Direct3D texture format with the alpha bit, or DirectDraw masks and shifts only.
struct CHANNELS {
    int32_t r, g, b;
};
CHANNELS Decode16(uint32_t nPixel, const PIXELFORMAT& pf);
uint32_t EncodeBack16(const PIXELFORMAT& back, int32_t r, int32_t g6, int32_t b);
uint32_t EncodeTarget16(const PIXELMODE& mode, int32_t r, int32_t g, int32_t b);
// 32-bit pixels: the blue, green and red bytes with a given fourth byte.
inline uint32_t WithFourthByte(uint32_t nFourth, int32_t r, int32_t g, int32_t b)
{
    return (nFourth << 24) | PackRGB32(r, g, b);
}

// The pixels of a target and, optionally, a source surface, locked in this order
// and unlocked source first. Surfaces must already be prepared (DDPrepareSurface).
class PixelEffectLock {
public:
    bool Lock(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource);
    PIXELBUFFER Target() const { return m_TargetBuffer; }
    PIXELBUFFER Source() const { return m_SourceBuffer; }

private:
    static PIXELBUFFER BufferOf(const SurfaceLock& lock, const DDSURFACEDATA* lpSD);

    SurfaceLock m_Target;   // declared first: destroyed (unlocked) last
    SurfaceLock m_Source;
    PIXELBUFFER m_TargetBuffer;
    PIXELBUFFER m_SourceBuffer;
};

// True when a surface's texture lives in system memory (Direct3D), where the
// hardware quad cannot be drawn from or into.
bool DDInSystemMemory(const DDSURFACEDATA* lpSD);
// True when the surface has a texture a quad can sample.
bool DDHasTexture(const DDSURFACEDATA* lpSD);

// The Direct3D hardware quad: four vertices (top-left, bottom-left, top-right,
// bottom-right) written into lpVertexOwner's vertex buffer and drawn onto lpTarget
// with the texture; setStages sets the texture stage states in between. Returns
// false when nothing was drawn (no vertex buffer, no scene, target not a render
// target). The standing render target is made current again afterwards.
typedef QUADVERTEX EFFECTVERTEX;
bool DDDrawEffectQuad(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpVertexOwner, const EFFECTVERTEX* pQuad,
                      IDirect3DTexture9* lpTexture, void (*setStages)(const void* pContext),
                      const void* pContext);
// The axis-aligned quad of a target rectangle (x, y, w, h) sampling the source
// rectangle at (sx, sy) of a texture of the given size.
void MakeEffectQuad(EFFECTVERTEX* pQuad, int32_t x, int32_t y, int32_t w, int32_t h, DWORD nDiffuse, int32_t sx,
                    int32_t sy, int32_t nTexWidth, int32_t nTexHeight);
// Texture stage 0: colour and alpha operations with the texture as argument 1.
void SetStage0(DWORD nColorOp, DWORD nColorArg2, DWORD nAlphaOp, DWORD nAlphaArg2);
