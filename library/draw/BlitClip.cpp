#include "library/draw/BlitClip.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t RoundEdge(double v)
{
    return static_cast<int32_t>(std::floor(v + 0.5));
}
}  // namespace

bool ClipBlitSpan(int32_t d, int32_t dl, int32_t s, int32_t sl, int32_t nDestSize, int32_t nSrcSize, BLITSPAN& span)
{
    if (dl <= 0 || sl == 0) return false;
    const bool bMirror = sl < 0;
    // Doubles: starts and lengths near the int32 limits must not overflow.
    double s0 = bMirror ? static_cast<double>(s) + sl : s;
    double s1 = bMirror ? s : static_cast<double>(s) + sl;
    double d0 = d, d1 = static_cast<double>(d) + dl;
    const double f = (s1 - s0) / dl;  // source pixels per destination pixel

    // Source before its surface: the copy ends earlier (unmirrored, its start stays
    // put; mirrored, the dropped part is the one drawn last).
    if (s0 < 0) {
        d1 -= -s0 / f;
        s0 = 0;
    }
    // Source beyond its surface: the side of the destination it would have covered.
    if (s1 > nSrcSize) {
        const double cut = (s1 - nSrcSize) / f;
        if (bMirror) d0 += cut;
        else d1 -= cut;
        s1 = nSrcSize;
    }
    if (d0 < 0) {
        if (bMirror) s1 -= -d0 * f;
        else s0 += -d0 * f;
        d0 = 0;
    }
    if (d1 > nDestSize) {
        const double cut = d1 - nDestSize;
        if (bMirror) s0 += cut * f;
        else s1 -= cut * f;
        d1 = nDestSize;
    }
    span.nDest0 = RoundEdge(d0);
    span.nDest1 = RoundEdge(d1);
    span.dSrc0 = s0;
    span.dSrc1 = s1;
    span.bMirror = bMirror;
    return span.nDest1 > span.nDest0 && s1 - s0 > 1e-9;
}

int32_t SpanSourcePixel(const BLITSPAN& span, int32_t i)
{
    const int32_t nLength = span.nDest1 - span.nDest0;
    const double f = nLength > 0 ? (span.dSrc1 - span.dSrc0) / nLength : 1.0;
    const int32_t nFirst = static_cast<int32_t>(std::floor(span.dSrc0 + 1e-9));
    const int32_t nLast = static_cast<int32_t>(std::ceil(span.dSrc1 - 1e-9)) - 1;
    // A small allowance keeps whole-numbered positions from landing one pixel off.
    const int32_t p = span.bMirror ? static_cast<int32_t>(std::ceil(span.dSrc1 - i * f - 1e-9)) - 1
                                   : static_cast<int32_t>(std::floor(span.dSrc0 + i * f + 1e-9));
    return std::min(std::max(p, nFirst), nLast);
}
