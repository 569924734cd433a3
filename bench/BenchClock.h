#pragma once
// The benchmarks' clock: seconds from the performance counter, fine enough for
// timing a single frame.
#include <windows.h>

#include <cstdint>

inline double Now()
{
    static LARGE_INTEGER s_freq = {};
    if (!s_freq.QuadPart) QueryPerformanceFrequency(&s_freq);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

// Seconds of processor time the calling thread has used (kernel and user). On a
// busy machine it moves less than the wall clock with the other programs' load, so
// it is the figure to compare two builds by; it counts in the system's ticks.
inline double ThreadCpuNow()
{
    FILETIME ftCreate, ftExit, ftKernel, ftUser;
    if (!GetThreadTimes(GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser)) return 0.0;
    auto seconds = [](const FILETIME& ft) {
        return static_cast<double>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) * 1e-7;
    };
    return seconds(ftKernel) + seconds(ftUser);
}
