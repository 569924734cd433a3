#include "game/base/FrameTimeLog.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "library/draw/Font.h"

namespace {
FILE* g_fpFrameTimes = nullptr;
bool g_bOpened = false;
uint32_t g_nFrame = 0;
int64_t g_nRendersBefore = 0;
const uint32_t FLUSH_FRAMES = 60;
}  // namespace

int64_t MicrosecondClock()
{
    static LARGE_INTEGER s_Frequency = {};
    if (s_Frequency.QuadPart == 0) QueryPerformanceFrequency(&s_Frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return s_Frequency.QuadPart ? now.QuadPart * 1000000 / s_Frequency.QuadPart : 0;
}

void FrameTimeLogAdd(int32_t nScene, int32_t nState, int32_t nMilliseconds, int64_t nMicroseconds,
                     int64_t nStart)
{
    if (!g_bOpened) {
        g_bOpened = true;
        const char* szPath = getenv("KS_FRAME_TIMES");
        if (szPath && *szPath) g_fpFrameTimes = fopen(szPath, "w");
        // The benchmark's comparison: KS_KEEP_TEXTS=0 renders every text anew.
        const char* szKeep = getenv("KS_KEEP_TEXTS");
        if (szKeep && *szKeep == '0') SetKeepRenderedTexts(false);
    }
    if (!g_fpFrameTimes) return;
    const int64_t nRenders = TextRendersSoFar();
    // Written after the frame's time was taken and flushed once a second, so that
    // the log costs the frames it measures nothing.
    fprintf(g_fpFrameTimes, "%u %d %d %d %lld %lld %lld\n", static_cast<unsigned>(g_nFrame), static_cast<int>(nScene),
            static_cast<int>(nState), static_cast<int>(nMilliseconds), static_cast<long long>(nMicroseconds),
            static_cast<long long>(nRenders - g_nRendersBefore), static_cast<long long>(nStart));
    g_nRendersBefore = nRenders;
    if (++g_nFrame % FLUSH_FRAMES == 0) fflush(g_fpFrameTimes);
}
