/*
 * Effects drawn only as plain or scaled blits, each cutting its rectangle into rows, columns,
 * strips or pieces and sending every piece to the BlitSink it is given. Each effect first records
 * itself to the draw log when g_bDrawLogNext is set, and the DrawLogScope lives until the effect
 * returns. FoldStep is pure arithmetic, and DDBltFold uses it to pick the squeeze and the image.
 */
#include "library/draw/DrawLog.h"
#include "library/draw/BlitEffect.h"

#include <algorithm>
#include <cmath>

#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

namespace {

// pi / 180, turning the degree values used below into the radians that std::sin and std::cos take.
const double RADIANS_PER_DEGREE = 0.017453292519943295;

// Passes every call on unchanged to the flat DDBlt and DDBltCore and keeps no state of its own.
class DrawingSink : public BlitSink {
public:
    HRESULT Blt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t nFlags) override
    {
        return DDBlt(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nFlags);
    }
    HRESULT BltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                    int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags) override
    {
        return DDBltCore(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
    }
};

// One triangle of the burst in one row: its columns [first, end) of the source row
// and its direction.
struct BurstPiece {
    int32_t nRow;
    int32_t nFirst;
    int32_t nEnd;
    // Direction in degrees counter-clockwise from the right; the y offset is negated below because
    // screen rows grow downward, so 90 moves a piece up.
    int32_t nDegrees;
};

}  // namespace

// One sink for the whole program, built on the first call; it has no state, so every caller can
// share it.
BlitSink& DrawingBlitSink()
{
    static DrawingSink s_Sink;
    return s_Sink;
}

void DDBltWave(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nPeriods,
               double dAmplitude, int32_t nPhase, DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags,
               int32_t nVertical, BlitSink& sink)
{
    DrawLogScope log;
    // The amplitude is logged in thousandths and truncated, because the record's extra values are
    // integers.
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltWave", lpDest, RECT{x, y, x + nWidth, y + nHeight},
                            lpSrc, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nFlags, 0, {nPeriods, static_cast<int32_t>(dAmplitude * 1000), nPhase, nVertical}));
    // Because s covers 360 across the whole size, the wave makes nPeriods full cycles over the
    // image; the phase is in degrees and is also multiplied by the period count.
    const double k = nPeriods * RADIANS_PER_DEGREE;
    const int32_t nCount = nVertical ? nWidth : nHeight;
    if (nCount <= 0) return;
    // s is increased before it is used, so the first line already has s = dStep. For example, a
    // height of 90 gives steps of 4 and s runs 4, 8, ..., 360.
    const double dStep = 360.0 / nCount;
    double s = 0;
    for (int32_t i = 0; i < nCount; ++i) {
        s += dStep;
        // The cast truncates toward zero, so with an amplitude of 10 a sine of 0.55 gives 5 and a
        // sine of -0.55 gives -5.
        const int32_t nOffset = static_cast<int32_t>(dAmplitude * std::sin((nPhase + s) * k));
        if (nVertical)
            sink.Blt(lpDest, x + i, y + nOffset, 1, nHeight, lpSrc, sx + i, sy, nFlags);
        else
            sink.Blt(lpDest, x + nOffset, y + i, nWidth, 1, lpSrc, sx, sy + i, nFlags);
    }
}

void DDBltSplit(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nStrip,
                int32_t nOffset, DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, int32_t nVertical,
                BlitSink& sink)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltSplit", lpDest, RECT{x, y, x + nWidth, y + nHeight},
                            lpSrc, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nFlags, 0, {nStrip, nOffset, nVertical}));
    // This also keeps the division below from dividing by zero.
    if (nStrip <= 0) {
        sink.Blt(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, nFlags);
        return;
    }
    // Only whole strips are drawn. A width of 100 with strips of 30 gives n = 3, and the last 10
    // dots are not drawn.
    const int32_t n = (nVertical ? nWidth : nHeight) / nStrip;
    // The odd strips first, raised (or moved left), then the even ones, lowered (or
    // moved right).
    for (int32_t nFirst : {1, 0}) {
        const int32_t nShift = nFirst ? -nOffset : nOffset;
        for (int32_t k = nFirst; k < n; k += 2) {
            const int32_t nAt = k * nStrip;
            if (nVertical)
                sink.Blt(lpDest, x + nAt, y + nShift, nStrip, nHeight, lpSrc, sx + nAt, sy, nFlags);
            else
                sink.Blt(lpDest, x + nShift, y + nAt, nWidth, nStrip, lpSrc, sx, sy + nAt, nFlags);
        }
    }
}

// Worked example for size 10, where nHalf is 5. Phases 0..4 give v = 0..4, phases 5..9 give v =
// 4..0, and 10..14 give 0..4 again. bBack becomes true at phase 5 and false again at 15, so the
// image changes where the squeeze is deepest.
bool FoldStep(int32_t nSize, int32_t nPhase, int32_t& v, bool& bBack)
{
    if (nSize < 1) return false;
    const int32_t nHalf = nSize >> 1;
    if (nHalf < 1) {  // one line: nothing to squeeze, nothing to turn
        v = 0;
        bBack = false;
        return true;
    }
    const int32_t q = nPhase % nHalf;
    // In even half-periods v counts up from 0, and in odd ones it counts back down to 0.
    v = ((nPhase / nHalf) % 2 == 0) ? q : nHalf - q - 1;
    bBack = ((nHalf + nPhase) / nSize) % 2 != 0;
    return true;
}

void DDBltFold(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrcA,
               int32_t sxA, int32_t syA, DDSURFACEDATA* lpSrcB, int32_t sxB, int32_t syB, int32_t nSrcWidth,
               int32_t nSrcHeight, int32_t nFlags, int32_t nPhase, int32_t nVertical, BlitSink& sink)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltFold", lpDest, RECT{x, y, x + nWidth, y + nHeight},
                            lpSrcA, RECT{sxA, syA, sxA + nSrcWidth, syA + nSrcHeight},
                            nFlags, 0, {sxB, syB, nPhase, nVertical}));
    // Any other value returns here, after the call has already been logged.
    if (nVertical != 0 && nVertical != 1) return;
    int32_t v = 0;
    bool bBack = false;
    // The size along the squeezed axis is the height when vertical and the width otherwise.
    if (!FoldStep(nVertical ? nHeight : nWidth, nPhase, v, bBack)) return;
    DDSURFACEDATA* lpSrc = bBack ? lpSrcB : lpSrcA;
    const int32_t sx = bBack ? sxB : sxA, sy = bBack ? syB : syA;
    // The whole source rectangle is scaled into the narrowed band. For example, a height of 10
    // with v = 4 draws it 2 rows high, starting 4 rows down.
    if (nVertical)
        sink.BltCore(lpDest, x, y + v, nWidth, nHeight - 2 * v, lpSrc, sx, sy, nSrcWidth, nSrcHeight, nFlags);
    else
        sink.BltCore(lpDest, x + v, y, nWidth - 2 * v, nHeight, lpSrc, sx, sy, nSrcWidth, nSrcHeight, nFlags);
}

HRESULT DDBltCircle(DDSURFACEDATA* lpDest, int32_t cx, int32_t cy, int32_t nHalfWidth, int32_t nHalfHeight,
                    int32_t nRadius, DDSURFACEDATA* lpSrc, int32_t scx, int32_t scy, int32_t nFlags, BlitSink& sink)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltCircle", lpDest, RECT{cx - nHalfWidth, cy - nHalfHeight, cx + nHalfWidth, cy + nHalfHeight},
                            lpSrc, RECT{scx, scy, scx, scy},
                            nFlags, 0, {nRadius}));
    // A radius of 0 or less, or a null source, returns 0 before either surface is resolved.
    if (nRadius <= 0 || !lpSrc) return 0;
    DDResolveSurface(&lpDest);
    DDResolveSurface(&lpSrc);
    // The horizontal window [scx - half width, scx + half width) is cut to the source surface's
    // columns.
    const int32_t nLeft = std::max(scx - nHalfWidth, 0);
    const int32_t nRight = std::min(scx + nHalfWidth, lpSrc->nWidth);
    const double r2 = static_cast<double>(nRadius) * nRadius;
    HRESULT hr = 0;
    // Rows run from i = nRadius down to 1 - nRadius, and i is measured downward from the centre.
    // The first row always comes out 0 wide, because its chord is sqrt(0).
    for (int32_t i = nRadius; i > -nRadius; --i) {
        if (i < -nHalfHeight || i >= nHalfHeight) continue;
        // e is minus the truncated half chord. For radius 5 at i = 3, sqrt(16) = 4, so e = -4 and
        // the row is 8 wide. At i = 0 the chord is 5, which reaches the radius, so e is moved in
        // to -4.
        int32_t e = -static_cast<int32_t>(std::sqrt(r2 - static_cast<double>(i) * i));
        if (-e >= nRadius) e += 1;
        int32_t nStart = scx + e, nWidth = -2 * e;
        // A row that starts left of the window loses the part before it and starts at the window's
        // edge.
        if (nStart < nLeft) {
            nWidth -= nLeft - nStart;
            nStart = nLeft;
        }
        if (nStart + nWidth >= nRight) nWidth = nRight - nStart;
        if (nWidth <= 0) continue;  // an empty row, or one wholly outside the window
        // The destination row starts as far right of cx as the clipped source row starts right of
        // scx.
        hr = sink.Blt(lpDest, cx + (nStart - scx), cy + i, nWidth, 1, lpSrc, nStart, scy + i, nFlags);
    }
    return hr;
}

void DDBltBurst(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t nDistance, int32_t nFlags, BlitSink& sink)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltBurst", lpDest, RECT{x, y, x + nWidth, y + nHeight},
                            lpSrc, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nFlags, 0, {nDistance}));
    // l is half the width, rounded down, so an odd width loses its last column. The lower rows
    // start at l, which assumes the square shape described for this effect.
    const int32_t l = nWidth >> 1;
    for (int32_t i = 0; i < nHeight / 2; ++i) {
        // For l = 4 and i = 1, top row 1 splits into [0,1), [1,4), [4,7) and [7,8), and bottom row
        // 5 splits into [0,3), [3,4), [4,5) and [5,8).
        const BurstPiece pieces[8] = {
            {i, 0, i, 150},         {i, i, l, 120},         {i, l, 2 * l - i, 60},  {i, 2 * l - i, 2 * l, 30},
            {l + i, 0, l - i, 210}, {l + i, l - i, l, 240}, {l + i, l, l + i, 300}, {l + i, l + i, 2 * l, 330},
        };
        for (const BurstPiece& piece : pieces) {
            if (piece.nEnd <= piece.nFirst) continue;  // a piece that has no dots in this row
            const double theta = piece.nDegrees * RADIANS_PER_DEGREE;
            // Each axis of the offset is truncated toward zero on its own.
            const int32_t ox = static_cast<int32_t>(nDistance * std::cos(theta));
            const int32_t oy = -static_cast<int32_t>(nDistance * std::sin(theta));
            sink.Blt(lpDest, x + piece.nFirst + ox, y + piece.nRow + oy, piece.nEnd - piece.nFirst, 1, lpSrc,
                     sx + piece.nFirst, sy + piece.nRow, nFlags);
        }
    }
}
