#pragma once
// Frame timing in milliseconds of timeGetTime. All arithmetic is unsigned, so the
// 49-day wrap of the clock is harmless. The state is process-wide and meant for
// the game thread alone.
#include <cstdint>

// The clock the timing functions read. The program runs on timeGetTime; tests put
// a clock of their own here. Null restores timeGetTime. Returns the previous one.
typedef uint32_t (*TimingClock)();
TimingClock SetTimingClock(TimingClock pfnClock);
uint32_t TimingNow();

// Forgets every timing state, as before the first call.
void ResetTimingState();

// Remembers and returns the current time; the elapsed time since then.
uint32_t StopwatchStart();
uint32_t StopwatchElapsed();

// One counter shared by all callers: mode 0 resets it (false); mode 2 tells
// whether it is 0; any other mode counts the call and is true on every n-th call.
bool EveryNth(int32_t nMode, uint32_t n);

// Calls counted in the last completed window of 1000 ms; 0 until one completes.
// The call that closes a window counts in neither, so 60 calls a second give 59.
int32_t FpsMeter();

// Whether the next frame may start: true at once, then false until 1000 / fps ms
// (integer division: 16 at 60) have passed since the last true. 0 fps: always true.
bool FramePacer(uint32_t nFps);
