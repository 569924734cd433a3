/*
 * Keeps process-wide timing state that all reads the time through one replaceable clock: a
 * stopwatch, a shared call counter, a per-second call meter and a frame pacer. Because every
 * function calls TimingNow, a test clock set by SetTimingClock drives them all, and
 * ResetTimingState clears every global at once.
 */
#include "library/core/Timing.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
uint32_t SystemClock()
{
    return timeGetTime();
}

TimingClock g_pfnClock = SystemClock;

uint32_t g_nStopwatchStart = 0;
uint32_t g_nEveryNthCount = 0;

bool g_bFpsStarted = false;
uint32_t g_nFpsWindowStart = 0;
int32_t g_nFpsCount = 0;
int32_t g_nFpsResult = 0;

bool g_bPacerStarted = false;
uint32_t g_nPacerDeadline = 0;

// "a is before b" on the wrapping millisecond clock.
bool IsBefore(uint32_t a, uint32_t b)
{
    // Example: a = 5, b = 0xFFFFFFFB gives a difference of 10, so a counts as after b across the
    // wrap.
    return static_cast<int32_t>(a - b) < 0;
}
}  // namespace

TimingClock SetTimingClock(TimingClock pfnClock)
{
    TimingClock pfnOld = g_pfnClock;
    // Null falls back here, so TimingNow can call the clock unchecked.
    g_pfnClock = pfnClock ? pfnClock : SystemClock;
    return pfnOld;
}

uint32_t TimingNow()
{
    return g_pfnClock();
}

void ResetTimingState()
{
    g_nStopwatchStart = 0;
    g_nEveryNthCount = 0;
    g_bFpsStarted = false;
    g_nFpsWindowStart = 0;
    g_nFpsCount = 0;
    g_nFpsResult = 0;
    g_bPacerStarted = false;
    g_nPacerDeadline = 0;
}

uint32_t StopwatchStart()
{
    g_nStopwatchStart = TimingNow();
    return g_nStopwatchStart;
}

uint32_t StopwatchElapsed()
{
    return TimingNow() - g_nStopwatchStart;
}

bool EveryNth(int32_t nMode, uint32_t n)
{
    if (nMode == 0) {
        g_nEveryNthCount = 0;
        return false;
    }
    if (nMode == 2) return g_nEveryNthCount == 0;
    // An n of 0 or 1 is true on every call.
    if (++g_nEveryNthCount >= n) {
        g_nEveryNthCount = 0;
        return true;
    }
    return false;
}

int32_t FpsMeter()
{
    uint32_t nNow = TimingNow();
    if (!g_bFpsStarted) {
        g_bFpsStarted = true;
        g_nFpsWindowStart = nNow;
    }
    if (nNow - g_nFpsWindowStart < 1000) {
        ++g_nFpsCount;
        return g_nFpsResult;
    }
    g_nFpsResult = g_nFpsCount;
    g_nFpsCount = 0;
    g_nFpsWindowStart = nNow;
    return g_nFpsResult;
}

bool FramePacer(uint32_t nFps)
{
    uint32_t nNow = TimingNow();
    if (!g_bPacerStarted) {
        g_bPacerStarted = true;
        g_nPacerDeadline = nNow;
    }
    if (nFps == 0) return true;
    if (IsBefore(nNow, g_nPacerDeadline)) return false;
    // The deadline counts from now, not from the old deadline, so a late frame earns no catch-up
    // frames; at 60 fps it is now + 16.
    g_nPacerDeadline = nNow + 1000 / nFps;
    return true;
}
