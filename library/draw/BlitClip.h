#pragma once
// Clipping of a (possibly scaled, possibly mirrored) blit against its two surfaces,
// shared by both back ends so that a rectangle that hangs over any edge draws the
// same part of the picture in DirectDraw and in Direct3D.
#include <cstdint>

// One axis of a clipped blit: the destination span [nDest0, nDest1) and the source
// span [dSrc0, dSrc1) (always dSrc0 < dSrc1), read from dSrc1 backwards when
// bMirror is set. Source edges stay fractional for scaled blits.
struct BLITSPAN {
    int32_t nDest0;
    int32_t nDest1;
    double dSrc0;
    double dSrc1;
    bool bMirror;
};

// Clips one axis. d, dl: destination start and length; s, sl: source start and
// length, a negative length reading leftwards (upwards) from s - 1; nDestSize and
// nSrcSize: the two surfaces' sizes along the axis.
//  - Source outside its surface is dropped. Before the start (s < 0, unmirrored)
//    the destination start stays where it was and the copy gets shorter, as
//    DirectDraw's clipping has always done; every other cut shortens the
//    destination at the side that the dropped source would have covered.
//  - Destination outside its surface is dropped and the source cut by the same
//    share.
// False when nothing is left to draw (a length of 0 or less, or everything cut).
bool ClipBlitSpan(int32_t d, int32_t dl, int32_t s, int32_t sl, int32_t nDestSize, int32_t nSrcSize, BLITSPAN& span);

// The first source pixel of destination pixel i (0 from the span's start) in a
// clipped span: source positions of a scaled span advance by truncated steps.
int32_t SpanSourcePixel(const BLITSPAN& span, int32_t i);
