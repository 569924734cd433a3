#pragma once
// Writing the frame log (library/draw/DrawNull.h) from the flat drawing functions.
// A logged function opens a DrawLogScope and, while g_bDrawLogNext is set, records
// itself; the calls it makes in turn are kept out of the log, so that a frame lists
// what its caller asked for, the same in every back end.
#include <cstdint>
#include <vector>

#include "library/draw/DrawNull.h"
#include "library/draw/DrawSurface.h"

// The log is on; and the log is on with no logged call running.
extern bool g_bDrawLogOn;
extern bool g_bDrawLogNext;

class DrawLogScope {
public:
    DrawLogScope() = default;
    ~DrawLogScope()
    {
        if (m_bHeld) g_bDrawLogNext = true;
    }
    DrawLogScope(const DrawLogScope&) = delete;
    DrawLogScope& operator=(const DrawLogScope&) = delete;

    // Appends the call to the frame; the calls made inside stay out.
    void Record(const NULLDRAWOP& op);
    // Keeps the calls made inside out of the log (set-up work such as the fill of a
    // surface being created).
    void Quiet();

private:
    bool m_bHeld = false;
};

// Records of the usual shapes: a call on a target (and a source); a blit with its
// destination and source rectangles; a rectangle of a target with a colour.
NULLDRAWOP DrawOp(const char* szOp, DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource);
NULLDRAWOP BlitOp(const char* szOp, DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                  DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);
NULLDRAWOP RectOp(const char* szOp, DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                  uint32_t nColor);

// An effect: its target and source rectangles, flags, colour and parameters.
NULLDRAWOP EffectOp(const char* szOp, DDSURFACEDATA* lpTarget, const RECT& rcDest, DDSURFACEDATA* lpSource,
                    const RECT& rcSrc, int32_t nFlags, uint32_t nColor, std::vector<int32_t> params);

// Present: the current operations become the last frame.
void DDLogEndFrame();
// DDInit and DDReleaseAll: the log starts afresh, on for the Null back end or
// while a test asked for it.
void DDLogStart(bool bNullBackEnd);
void DDLogStop();
