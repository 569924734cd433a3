/*
 * Computes a box blur and a block mosaic from a source pixel buffer into a target buffer. The blur
 * works in 16- and 32-bit colour; the mosaic works in 8-, 16- or 32-bit colour depending on the
 * back end. DDBlur and DDMosaic log the call, reject non-positive radii or sizes, prepare and lock
 * both surfaces, and pass the locked buffers to BlurPixels or MosaicPixels. BlurPixels gathers
 * each output pixel's neighbourhood in a SUMS and turns it into one pixel with BlurAverage.
 * MosaicPixels walks the rectangle in blocks with NextBlock, picks one colour per block with
 * CornerColour or AverageColour, and fills the block with PaintBlock.
 */
#include "library/draw/DrawLog.h"
#include "library/draw/PixelEffectBlur.h"

#include <algorithm>

#include "library/draw/DrawDevice.h"
#include "library/core/Log.h"
#include "library/draw/PixelAccess.h"

namespace {

// Running channel totals of the blur samples, kept in 64 bits so that even a full-surface
// neighbourhood of 255-valued channels stays in range; nCount is the divisor BlurAverage uses.
struct SUMS {
    int64_t r = 0, g = 0, b = 0;
    int64_t nCount = 0;

    void Add(const PIXELMODE& mode, uint32_t p)
    {
        // 16-bit samples are summed in the format's own channel ranges, as Decode16 returns them,
        // not expanded to 0-255.
        if (mode.nDepth == 16) {
            const CHANNELS c = Decode16(p, mode.Format);
            r += c.r;
            g += c.g;
            b += c.b;
        } else {
            // 32-bit samples contribute their three low bytes; the top byte is never summed.
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
        }
        ++nCount;
    }
};

// The next block start: a block size that would run past the limit ends the walk
// without overflowing.
int32_t NextBlock(int32_t nStart, int32_t nSize, int32_t nLimit)
{
    // This compares against the remaining room instead of computing nStart + nSize. With nStart 8,
    // nSize 0x7FFFFFFF and nLimit 10 it returns 10 rather than overflowing; with nSize 4 it also
    // returns 10, since 4 >= 2.
    return nSize >= nLimit - nStart ? nLimit : nStart + nSize;
}

uint32_t BlurAverage(const PIXELMODE& mode, const SUMS& s, uint32_t nTarget)
{
    // Integer division truncates, so totals of 255 and 254 over two samples give 254. Callers skip
    // the pixel when nCount is 0, so a divisor always exists here.
    const int32_t r = static_cast<int32_t>(s.r / s.nCount), g = static_cast<int32_t>(s.g / s.nCount),
                  b = static_cast<int32_t>(s.b / s.nCount);
    if (mode.nDepth == 16) return EncodeTarget16(mode, r, g, b);
    // 32-bit output keeps the fourth byte of the target pixel it replaces.
    return WithFourthByte(nTarget >> 24, r, g, b);
}

// The colour of one mosaic block, or false when the block is skipped.
bool CornerColour(const PIXELMODE& mode, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent,
                  uint32_t& nColour)
{
    // A block is left unpainted when its top-left corner lies outside the source or holds the
    // transparent value.
    if (!source.Contains(sx, sy)) return false;
    nColour = ReadPixelValue(source, mode.nDepth, sx, sy);
    if (bTransparent && nColour == mode.nTransparent) return false;
    // On a back-buffer target the 16-bit texture value is converted to the back buffer's format,
    // since PaintBlock writes the colour unchanged.
    if (mode.bBackTarget)
        nColour = TextureToBackBuffer16(static_cast<uint16_t>(nColour), mode.Format, mode.BackFormat);
    return true;
}

bool AverageColour(const PIXELMODE& mode, const PIXELBUFFER& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   bool bTransparent, uint32_t& nColour)
{
    // Unlike SUMS, this expands 16-bit channels to 0-255 before summing and reduces the average
    // back afterwards. Samples outside the source and transparent samples are not counted.
    int64_t r = 0, g = 0, b = 0, n = 0;
    for (int32_t i = 0; i < h; ++i) {
        for (int32_t j = 0; j < w; ++j) {
            if (!source.Contains(sx + j, sy + i)) continue;
            const uint32_t p = ReadPixelValue(source, mode.nDepth, sx + j, sy + i);
            if (bTransparent && p == mode.nTransparent) continue;
            if (mode.nDepth == 16) {
                const CHANNELS c = Decode16(p, mode.Format);
                r += ExpandChannel(c.r, mode.Format.nRedMax);
                g += ExpandChannel(c.g, mode.Format.nGreenMax);
                b += ExpandChannel(c.b, mode.Format.nBlueMax);
            } else {
                r += (p >> 16) & 255;
                g += (p >> 8) & 255;
                b += p & 255;
            }
            ++n;
        }
    }
    // The block has no countable pixel, so nothing is painted.
    if (!n) return false;
    const int32_t ar = static_cast<int32_t>(r / n), ag = static_cast<int32_t>(g / n), ab = static_cast<int32_t>(b / n);
    if (mode.nDepth == 16) {
        nColour = EncodeMasked(mode.Format, ReduceChannel(ar, mode.Format.nRedMax),
                               ReduceChannel(ag, mode.Format.nGreenMax), ReduceChannel(ab, mode.Format.nBlueMax));
        // An average that lands exactly on the transparent value is not painted either. The 32-bit
        // comparison ignores the top byte, which PaintBlock keeps from the target.
        return !(bTransparent && nColour == mode.nTransparent);
    }
    nColour = PackRGB32(ar, ag, ab);
    return !(bTransparent && nColour == (mode.nTransparent & 0x00FFFFFFu));
}

void PaintBlock(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                uint32_t nColour)
{
    // The block is clipped to the target using 64-bit ends, so y + h cannot overflow before the
    // comparison.
    const int32_t top = std::max(y, 0), bottom = static_cast<int32_t>(std::min<int64_t>(int64_t(y) + h, target.nHeight));
    const int32_t left = std::max(x, 0), right = static_cast<int32_t>(std::min<int64_t>(int64_t(x) + w, target.nWidth));
    for (int32_t ty = top; ty < bottom; ++ty) {
        for (int32_t tx = left; tx < right; ++tx) {
            // 32-bit writes keep the target's top byte and OR the colour into the low 24 bits.
            if (mode.nDepth == 32)
                target.At<uint32_t>(tx, ty) = (target.At<uint32_t>(tx, ty) & 0xFF000000u) | nColour;
            else
                WritePixelValue(target, mode.nDepth, tx, ty, nColour);
        }
    }
}

}  // namespace

void BlurPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                int32_t rx, int32_t ry, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent)
{
    // Only 16- and 32-bit colour is blurred, and a non-positive radius does nothing.
    if (rx <= 0 || ry <= 0 || (mode.nDepth != 16 && mode.nDepth != 32)) return;
    for (int32_t r = 0; r < h; ++r) {
        if (y + r < 0 || y + r >= target.nHeight) continue;
        for (int32_t c = 0; c < w; ++c) {
            // A pixel is written only where both its target and source positions exist; a
            // transparent source pixel leaves the target pixel as it is.
            if (!target.Contains(x + c, y + r) || !source.Contains(sx + c, sy + r)) continue;
            if (bTransparent && ReadPixelValue(source, mode.nDepth, sx + c, sy + r) == mode.nTransparent) continue;
            // Samples inside the rectangle and inside the source only.
            const int32_t dyFirst = std::max({-ry, -r, -(sy + r)});
            const int32_t dyLast = std::min({ry - 1, h - 1 - r, source.nHeight - 1 - (sy + r)});
            // Example: with rx 2, c 0, sx 1 and w 10, dxFirst = max(-2, 0, -1) = 0 and dxLast =
            // min(1, 9, ...) = 1, so at the left edge only offsets 0 and 1 are sampled.
            const int32_t dxFirst = std::max({-rx, -c, -(sx + c)});
            const int32_t dxLast = std::min({rx - 1, w - 1 - c, source.nWidth - 1 - (sx + c)});
            SUMS sums;
            for (int32_t dy = dyFirst; dy <= dyLast; ++dy) {
                for (int32_t dx = dxFirst; dx <= dxLast; ++dx) {
                    const uint32_t p = ReadPixelValue(source, mode.nDepth, sx + c + dx, sy + r + dy);
                    if (bTransparent && p == mode.nTransparent) continue;
                    sums.Add(mode, p);
                }
            }
            // Every sample was transparent, so the target pixel stays.
            if (!sums.nCount) continue;
            // The target pixel is read before it is overwritten so that its fourth byte can be
            // carried over.
            WritePixelValue(target, mode.nDepth, x + c, y + r,
                     BlurAverage(mode, sums, ReadPixelValue(target, mode.nDepth, x + c, y + r)));
        }
    }
}

void MosaicPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t nSize, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent)
{
    if (nSize <= 0) return;
    // Corner colour is used for Direct3D 16-bit and DirectDraw 8-bit, block average for Direct3D
    // 32-bit and DirectDraw 16- and 32-bit. Any other combination, such as Direct3D 8-bit, draws
    // nothing.
    const bool bCorner = mode.bDirect3D ? mode.nDepth == 16 : mode.nDepth == 8;
    const bool bAverage = mode.bDirect3D ? mode.nDepth == 32 : (mode.nDepth == 16 || mode.nDepth == 32);
    if (!bCorner && !bAverage) return;
    for (int32_t by = 0; by < h; by = NextBlock(by, nSize, h)) {
        // The last row of blocks is cut to what remains: h 10 with nSize 4 gives block heights 4,
        // 4 and 2. Columns are cut the same way.
        const int32_t bh = std::min(nSize, h - by);
        for (int32_t bx = 0; bx < w; bx = NextBlock(bx, nSize, w)) {
            const int32_t bw = std::min(nSize, w - bx);
            uint32_t nColour = 0;
            // Both colour rules read the source at the block's source corner; the average covers
            // only the clipped block size.
            const bool bPaint = bCorner ? CornerColour(mode, source, sx + bx, sy + by, bTransparent, nColour)
                                        : AverageColour(mode, source, sx + bx, sy + by, bw, bh, bTransparent, nColour);
            if (bPaint) PaintBlock(mode, target, x + bx, y + by, bw, bh, nColour);
        }
    }
}

bool DDBlur(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nRadiusX,
            int32_t nRadiusY, DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent)
{
    // The call is logged before any argument is checked, so rejected calls are recorded too.
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBlur", lpTarget, RECT{x, y, x + nWidth, y + nHeight},
                            lpSource, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nTransparent, 0, {nRadiusX, nRadiusY}));
    // A non-positive radius succeeds without touching either surface.
    if (nRadiusX <= 0 || nRadiusY <= 0) return true;
    DDPrepareSurface(&lpTarget);
    DDPrepareSurface(&lpSource);
    PixelEffectLock lock;
    // A null source after preparation, or a failed lock, gives the only false result.
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    // 8-bit colour is refused after locking; it is logged and still reported as success.
    if (ColorDepth == 8) {
        EcLog("8ビットぼかしは不可能！");
        return true;
    }
    // Only nTransparent == 1 turns on the transparent skip; any other value blurs every pixel.
    BlurPixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(), x, y, nWidth, nHeight, nRadiusX,
               nRadiusY, lock.Source(), sx, sy, nTransparent == 1);
    return true;
}

bool DDMosaic(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nSize,
              DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDMosaic", lpTarget, RECT{x, y, x + nWidth, y + nHeight},
                            lpSource, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nTransparent, 0, {nSize}));
    // A non-positive block size succeeds without locking either surface.
    if (nSize <= 0) return true;
    DDPrepareSurface(&lpTarget);
    DDPrepareSurface(&lpSource);
    PixelEffectLock lock;
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    // Unlike DDBlur there is no depth check here; MosaicPixels itself draws nothing for an
    // unsupported mode.
    MosaicPixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(), x, y, nWidth, nHeight, nSize,
                 lock.Source(), sx, sy, nTransparent == 1);
    return true;
}
