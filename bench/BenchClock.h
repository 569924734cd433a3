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

// Milliseconds a call of step takes: the mean over nCalls calls (wall clock and
// processor time), and the mean of the quickest window of nWindow calls in a row.
// The machines the benchmarks run on change speed with their other load from one
// second to the next: the quickest window is the figure of the code itself.
struct StepTimes {
    double m_dMeanMs = 0.0, m_dCpuMs = 0.0, m_dBestWindowMs = 0.0;
};

template <class F>
StepTimes TimeSteps(int32_t nCalls, int32_t nWindow, F step)
{
    StepTimes times;
    if (nCalls <= 0) return times;
    const double t0 = Now(), c0 = ThreadCpuNow();
    double dBest = 0.0, tWindow = t0;
    for (int32_t i = 0; i < nCalls; ++i) {
        step();
        if ((i + 1) % nWindow == 0) {
            const double t = Now();
            if (dBest == 0.0 || t - tWindow < dBest) dBest = t - tWindow;
            tWindow = t;
        }
    }
    times.m_dMeanMs = (Now() - t0) * 1000.0 / nCalls;
    times.m_dCpuMs = (ThreadCpuNow() - c0) * 1000.0 / nCalls;
    times.m_dBestWindowMs = nCalls >= nWindow ? dBest * 1000.0 / nWindow : times.m_dMeanMs;
    return times;
}
