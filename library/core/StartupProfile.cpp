/*
 * Times the steps of start-up against the creation time of the process and logs one line per mark.
 * The first timed call fixes a shared origin from three readings: the performance counter, the
 * system clock, and the milliseconds since the process was created. Every later reading adds the
 * counter's progress since then to that offset. StartupProfileMark reads elapsed, processor and
 * clock times under one mutex and keeps the previous mark's values in the same origin, so deltas
 * from different threads stay consistent. The line is written to the log only after the lock is
 * released.
 */
#include "library/core/StartupProfile.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "library/core/Log.h"
#include "library/core/StringUtil.h"

namespace {

// 100-nanosecond ticks between 1601 (FILETIME) and 1970.
const int64_t FILETIME_TO_UNIX = 116444736000000000LL;

int64_t FileTimeTicks(const FILETIME& ft)
{
    // The high half is shifted as unsigned so no sign bit is dragged in; the result counts 100-ns
    // ticks.
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

// Processor time of the whole process (all its threads) in milliseconds: it moves
// with the work done, hardly with the machine's other load.
double ProcessCpuMs()
{
    FILETIME ftCreated, ftExit, ftKernel, ftUser;
    if (!GetProcessTimes(GetCurrentProcess(), &ftCreated, &ftExit, &ftKernel, &ftUser)) return 0.0;
    // Kernel plus user ticks divided by 10000 gives milliseconds: 25,000,000 ticks are 2500.0 ms.
    // A failed query yields 0.0.
    return (FileTimeTicks(ftKernel) + FileTimeTicks(ftUser)) / 10000.0;
}

// The state shared by every mark, read and written only under g_ProfileMutex.
struct ProfileOrigin {
    // False until the first ElapsedLocked call fixes the origin.
    bool bSet = false;
    // Processor ms at the previous mark; starting at 0 makes the first mark's cpu delta the total
    // since creation.
    double dLastCpu = 0.0;
    LARGE_INTEGER nCounterAtOrigin = {};  // the performance counter when the origin was fixed
    double dElapsedAtOrigin = 0.0;        // ms since the process was created, then
    int64_t nClockAtOrigin = 0;           // system time in 100-ns ticks since 1970, then
    // Elapsed ms of the previous mark. FixOrigin sets it to the origin, so the first mark's delta
    // counts from the moment the origin was fixed.
    double dLastMark = 0.0;
};

std::mutex g_ProfileMutex;
ProfileOrigin g_Origin;

double CounterMs(const LARGE_INTEGER& nFrom, const LARGE_INTEGER& nTo)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    // Ticks times 1000 over the frequency: 30,000 ticks at 10,000,000 Hz are 3.0 ms. A frequency
    // of 0 yields 0.0.
    return f.QuadPart > 0 ? static_cast<double>(nTo.QuadPart - nFrom.QuadPart) * 1000.0 / f.QuadPart : 0.0;
}

// The origin: the system's clock now against the creation time of the process.
void FixOrigin(ProfileOrigin& o)
{
    FILETIME ftNow, ftCreated, ftExit, ftKernel, ftUser;
    // The counter is read right beside the system time, so both describe nearly the same instant.
    QueryPerformanceCounter(&o.nCounterAtOrigin);
    GetSystemTimeAsFileTime(&ftNow);
    // Moves the 1601-based ticks to a 1970 base.
    o.nClockAtOrigin = FileTimeTicks(ftNow) - FILETIME_TO_UNIX;
    o.dElapsedAtOrigin = 0.0;
    if (GetProcessTimes(GetCurrentProcess(), &ftCreated, &ftExit, &ftKernel, &ftUser)) {
        // If the query fails or the difference is not positive, the elapsed offset stays 0.
        const int64_t nTicks = FileTimeTicks(ftNow) - FileTimeTicks(ftCreated);
        if (nTicks > 0) o.dElapsedAtOrigin = nTicks / 10000.0;
    }
    o.dLastMark = o.dElapsedAtOrigin;
    o.bSet = true;
}

// The caller must hold g_ProfileMutex; the origin is fixed lazily on the first call.
double ElapsedLocked()
{
    if (!g_Origin.bSet) FixOrigin(g_Origin);
    LARGE_INTEGER nNow;
    QueryPerformanceCounter(&nNow);
    // An origin 150 ms after creation plus 40 ms of counter progress gives 190.0.
    return g_Origin.dElapsedAtOrigin + CounterMs(g_Origin.nCounterAtOrigin, nNow);
}

}  // namespace

void FormatStartupMark(char* szBuf, int32_t nSize, double dSinceStart, double dSinceLast, double dCpu,
                       const char* szStep, int64_t nClockMs)
{
    BoundedFormat(szBuf, static_cast<size_t>(nSize), "startup %8.1f ms  +%7.1f ms  cpu +%7.1f ms  %s  @%lld",
                  dSinceStart, dSinceLast, dCpu, szStep ? szStep : "", static_cast<long long>(nClockMs));
}

double StartupProfileElapsed()
{
    std::lock_guard<std::mutex> lock(g_ProfileMutex);
    return ElapsedLocked();
}

// The counter from zero: only differences between two calls mean anything.
double ProfileClockMs()
{
    LARGE_INTEGER nNow, nZero = {};
    QueryPerformanceCounter(&nNow);
    return CounterMs(nZero, nNow);
}

void StartupProfileMark(const char* szStep)
{
    if (!EcLogEnabled()) return;
    // BoundedFormat cuts a longer line at a character boundary.
    char szLine[320];
    {
        std::lock_guard<std::mutex> lock(g_ProfileMutex);
        const double dNow = ElapsedLocked();
        const double dSinceLast = dNow - g_Origin.dLastMark;
        g_Origin.dLastMark = dNow;
        const double dCpuNow = ProcessCpuMs();
        const double dCpu = dCpuNow - g_Origin.dLastCpu;
        g_Origin.dLastCpu = dCpuNow;
        // The clock is derived from the origin's system time plus the counter's progress, not from
        // a fresh reading. With 12.34 ms since the origin, 123,400 ticks are added, then the
        // division truncates to whole ms.
        const int64_t nClockMs =
            (g_Origin.nClockAtOrigin + static_cast<int64_t>((dNow - g_Origin.dElapsedAtOrigin) * 10000.0)) / 10000;
        FormatStartupMark(szLine, sizeof szLine, dNow, dSinceLast, dCpu, szStep, nClockMs);
    }
    // Writing outside the lock keeps a slow log from holding up marks on other threads.
    EcLogLine(szLine);
}

void StartupProfileMarkF(const char* szFormat, ...)
{
    if (!EcLogEnabled()) return;
    // 200 characters plus the NUL.
    char szStep[201];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(szStep, sizeof szStep, szFormat, args);
    va_end(args);
    StartupProfileMark(szStep);
}
