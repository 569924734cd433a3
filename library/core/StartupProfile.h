#pragma once
// The start-up profile: how long each step of a program's start took and when its
// first frames came, so that a slow start shows where its time went. While the
// debug log is on, each mark writes one line there:
//
//   startup <since process start> ms  +<since the last mark> ms  cpu +<cpu> ms  <step>  @<clock>
//
// the times in milliseconds with one decimal; cpu the processor time all the
// process's threads used since the last mark (it hardly moves with the machine's
// other load, so it shows what a step costs where the wall clock shows what it
// waited for); the clock the system time in whole milliseconds since 1970 (a script
// that started the program compares it with its own clock). Marks may come from
// any thread. With the debug log off a mark costs one test.
#include <cstdint>

// Writes the mark of a step that has just ended.
void StartupProfileMark(const char* szStep);
// The same with a printf-style step text (at most 200 characters are kept).
void StartupProfileMarkF(const char* szFormat, ...);

// Milliseconds since the process was created (the first call fixes the origin from
// the system's record of the process; the later ones add the performance counter).
double StartupProfileElapsed();

// A millisecond stopwatch on the performance counter, for the parts of one frame.
double ProfileClockMs();

// The line of a mark (what StartupProfileMark writes): exposed for the tests.
void FormatStartupMark(char* szBuf, int32_t nSize, double dSinceStart, double dSinceLast, double dCpu,
                       const char* szStep, int64_t nClockMs);
