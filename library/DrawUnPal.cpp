/*
 * Works directly on locked surface pixels. DDFade_UnPal writes a faded copy of one surface into
 * another under DirectDraw only, and DDGetPaletteFromSurface reads a square block of pixels as
 * palette entries. Both decode 16-bit pixels through TexturePixelFormat, read 32-bit pixels
 * directly and leave other depths untouched.
 */
#include "library/DrawUnPal.h"

#include <algorithm>

#include "library/DrawDevice.h"
#include "library/Log.h"
#include "library/PixelAccess.h"
#include "library/PixelFormat.h"
#include "library/SurfaceLock.h"

bool DDFade_UnPal(DDSURFACEDATA* lpTarget, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue,
                  DDSURFACEDATA* lpSource)
{
    // Under Direct3D the fade only logs a message and still returns true, so the target keeps its
    // pixels.
    if (DeviceState) {
        EcLog("D3DではDDFade_UnPalは未対応");
        return true;
    }
    if (!lpTarget || !lpSource) return false;
    SurfaceLock target, source;
    if (!target.Lock(lpTarget)) return false;
    if (!source.Lock(lpSource)) return false;
    // The source is read at the target's positions; it is never read beyond itself.
    const int32_t nWidth = std::min(lpTarget->nWidth, lpSource->nWidth);
    const int32_t nHeight = std::min(lpTarget->nHeight, lpSource->nHeight);
    for (int32_t y = 0; y < nHeight; ++y) {
        if (ColorDepth == 16) {
            const uint16_t* pIn = source.Row<uint16_t>(y);
            uint16_t* pOut = target.Row<uint16_t>(y);
            for (int32_t x = 0; x < nWidth; ++x)
                pOut[x] = FadePixel16(pIn[x], a, nRed, nGreen, nBlue, TexturePixelFormat);
        } else if (ColorDepth == 32) {
            const uint32_t* pIn = source.Row<uint32_t>(y);
            uint32_t* pOut = target.Row<uint32_t>(y);
            // The 32-bit fade also takes the target's current pixel, while the 16-bit fade reads
            // only the source.
            for (int32_t x = 0; x < nWidth; ++x) pOut[x] = FadePixel32(pIn[x], pOut[x], a, nRed, nGreen, nBlue);
        }
    }
    source.Unlock();
    target.Unlock();
    return true;
}

namespace {
// A 32-bit pixel is read as bytes blue, green, red, then a fourth byte kept in peFlags only under
// DirectDraw; under DirectDraw, 16-bit channels stay in their decoded range up to the format's
// maximum.
void ReadPaletteEntry(PALETTEENTRY& entry, const void* pPixel)
{
    if (ColorDepth == 16) {
        const uint16_t p = *static_cast<const uint16_t*>(pPixel);
        const PIXELFORMAT& pf = TexturePixelFormat;
        int32_t r = DecodeChannel(p, pf.nRedShift, pf.nRedMax);
        int32_t g = DecodeChannel(p, pf.nGreenShift, pf.nGreenMax);
        int32_t b = DecodeChannel(p, pf.nBlueShift, pf.nBlueMax);
        if (DeviceState) {  // Direct3D palettes hold 0-255
            r = ExpandChannel(r, pf.nRedMax);
            g = ExpandChannel(g, pf.nGreenMax);
            b = ExpandChannel(b, pf.nBlueMax);
        }
        entry.peRed = static_cast<BYTE>(r);
        entry.peGreen = static_cast<BYTE>(g);
        entry.peBlue = static_cast<BYTE>(b);
    } else if (ColorDepth == 32) {
        const uint8_t* p = static_cast<const uint8_t*>(pPixel);
        entry.peRed = p[2];
        entry.peGreen = p[1];
        entry.peBlue = p[0];
        if (!DeviceState) entry.peFlags = p[3];
    }
}
}  // namespace

// Returns true on every path, null arguments and failed locks included, so callers cannot tell
// from it whether entries were filled.
bool DDGetPaletteFromSurface(PALETTEENTRY* palette, DDSURFACEDATA* lpSD)
{
    if (!palette || !lpSD) return true;
    DDPrepareSurface(&lpSD);
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return true;
    if (ColorDepth != 16 && ColorDepth != 32) return true;
    // Only pixels inside the bitmap are read; entries of a bitmap too small for
    // the block keep the colours of its colour table.
    for (int32_t k = 0; k < PALETTE_BLOCK_SIDE * PALETTE_BLOCK_SIDE; ++k) {
        // Entry k lies at column k % side and row PALETTE_BLOCK_TOP + k / side; with a side of 16,
        // entry 37 is column 5 of row PALETTE_BLOCK_TOP + 2.
        const int32_t y = PALETTE_BLOCK_TOP + k / PALETTE_BLOCK_SIDE, x = k % PALETTE_BLOCK_SIDE;
        if (x >= lpSD->nWidth || y >= lpSD->nHeight) continue;
        const uint8_t* pRow = static_cast<const uint8_t*>(lock.Pixels()) +
                              static_cast<intptr_t>(y) * lock.Pitch() * BytesPerPixel;
        ReadPaletteEntry(palette[k], pRow + x * BytesPerPixel);
    }
    return true;
}
