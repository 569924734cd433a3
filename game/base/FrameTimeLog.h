#pragma once
// The processing time of every frame, written to a file for the benchmarks: with
// KS_FRAME_TIMES naming a file, each frame of the game thread adds one line
// "frame scene state milliseconds microseconds renders start", the milliseconds being
// the figure the frame-rate text shows (averaged there over 16 frames), renders the
// texts rendered through GDI since the line before, and start the microsecond clock
// when the frame's work began (the frames' rate, told exactly). Without the variable
// nothing is written. KS_KEEP_TEXTS=0 has every text rendered anew each time it is
// drawn (the benchmark's comparison).
#include <cstdint>

// A monotonic clock in microseconds (the performance counter).
int64_t MicrosecondClock();
// One frame: the scene and its state, the processing time in milliseconds and in
// microseconds, and the clock when the frame's work began. The file is opened at the
// first call; the lines reach it once a second.
void FrameTimeLogAdd(int32_t nScene, int32_t nState, int32_t nMilliseconds, int64_t nMicroseconds,
                     int64_t nStart);
