/*
 * Stands in for palette operations when DirectDraw shows 16- or 32-bit colour. DDFade_UnPal locks
 * target and source together through PixelEffectLock and hands both buffers to FadeUnPalPixels,
 * which mixes each pixel they share toward a colour. DDGetPaletteFromSurface locks one surface,
 * and ReadPaletteBlock turns its 16 x 16 block from row 8 into palette entries through
 * ReadPaletteEntry. Only the two DD entry points touch surfaces: the pixel routines work on
 * PIXELBUFFERs in a given PIXELMODE.
 */
#include "library/draw/DrawUnPal.h"

#include <algorithm>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/core/Log.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/PixelFormat.h"

void FadeUnPalPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t a, int32_t nRed, int32_t nGreen,
                     int32_t nBlue, const PIXELBUFFER& source)
{
    // The source is read at the target's positions; it is never read beyond itself.
    const int32_t nWidth = std::min(target.nWidth, source.nWidth);
    // Example: a 640 x 480 target with a 320 x 240 source has only its top-left 320 x 240
    // rewritten.
    const int32_t nHeight = std::min(target.nHeight, source.nHeight);
    for (int32_t y = 0; y < nHeight; ++y) {
        for (int32_t x = 0; x < nWidth; ++x) {
            if (mode.nDepth == 16) {
                target.At<uint16_t>(x, y) = FadePixel16(source.At<uint16_t>(x, y), a, nRed, nGreen, nBlue, mode.Format);
            } else if (mode.nDepth == 32) {
                // The target's own pixel goes into FadePixel32 along with the source pixel, and is
                // then overwritten by the result.
                uint32_t& p = target.At<uint32_t>(x, y);
                p = FadePixel32(source.At<uint32_t>(x, y), p, a, nRed, nGreen, nBlue);
            }
        }
    }
}

bool DDFade_UnPal(DDSURFACEDATA* lpTarget, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue,
                  DDSURFACEDATA* lpSource)
{
    // Under Direct3D the target is left unchanged, yet the call still reports success.
    if (DDBackEnd() == DDBACKEND_DIRECT3D) {
        EcLog("D3DではDDFade_UnPalは未対応");
        return true;
    }
    PixelEffectLock lock;
    // A null source fails before anything is locked; both surfaces are locked in one call.
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    // The mode comes from the target, so the source is read as if it had the target's depth and
    // format.
    FadeUnPalPixels(CurrentPixelMode(lpTarget, 0), lock.Target(), a, nRed, nGreen, nBlue, lock.Source());
    return true;
}

namespace {
void ReadPaletteEntry(const PIXELMODE& mode, PALETTEENTRY& entry, uint32_t p)
{
    if (mode.nDepth == 16) {
        const PIXELFORMAT& pf = mode.Format;
        // Under DirectDraw the decoded raw channel values go straight into the entry, so their
        // range follows the format's maxima.
        CHANNELS c = Decode16(p, pf);
        if (mode.bDirect3D) {  // Direct3D palettes hold 0-255
            c = {ExpandChannel(c.r, pf.nRedMax), ExpandChannel(c.g, pf.nGreenMax), ExpandChannel(c.b, pf.nBlueMax)};
        }
        entry.peRed = static_cast<BYTE>(c.r);
        entry.peGreen = static_cast<BYTE>(c.g);
        entry.peBlue = static_cast<BYTE>(c.b);
    } else if (mode.nDepth == 32) {
        // Taken as bytes: 0x00FF8040 gives red 255, green 128, blue 64.
        entry.peRed = static_cast<BYTE>(p >> 16);
        entry.peGreen = static_cast<BYTE>(p >> 8);
        entry.peBlue = static_cast<BYTE>(p);
        // Under Direct3D peFlags keeps whatever the entry held before.
        if (!mode.bDirect3D) entry.peFlags = static_cast<BYTE>(p >> 24);
    }
}
}  // namespace

void ReadPaletteBlock(const PIXELMODE& mode, const PIXELBUFFER& pixels, PALETTEENTRY* palette)
{
    // Other depths return at once and leave every entry untouched.
    if (mode.nDepth != 16 && mode.nDepth != 32) return;
    // Entries of a bitmap too small for the block keep the colours of its colour table.
    for (int32_t k = 0; k < PALETTE_BLOCK_SIDE * PALETTE_BLOCK_SIDE; ++k) {
        // Example: k = 37 reads column 5 of row 8 + 2 = 10.
        const int32_t y = PALETTE_BLOCK_TOP + k / PALETTE_BLOCK_SIDE, x = k % PALETTE_BLOCK_SIDE;
        if (!pixels.Contains(x, y)) continue;
        ReadPaletteEntry(mode, palette[k], ReadPixelValue(pixels, mode.nDepth, x, y));
    }
}

bool DDGetPaletteFromSurface(PALETTEENTRY* palette, DDSURFACEDATA* lpSD)
{
    // Every path returns true, including null arguments and a failed lock; none of them reads
    // anything.
    if (!palette || !lpSD) return true;
    // The pointer is passed by address, so DDPrepareSurface may change which record is locked and
    // read.
    DDPrepareSurface(&lpSD);
    PixelEffectLock lock;
    if (!lock.Lock(lpSD, nullptr)) return true;
    ReadPaletteBlock(CurrentPixelMode(lpSD, 0), lock.Target(), palette);
    return true;
}
