#pragma once
// The benchmarks' clock: seconds from the performance counter, fine enough for
// timing a single frame.
#include <windows.h>

inline double Now()
{
    static LARGE_INTEGER s_freq = {};
    if (!s_freq.QuadPart) QueryPerformanceFrequency(&s_freq);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}
