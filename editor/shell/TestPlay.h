#pragma once
// Test play: the Editor starts the Game on the open stage (or on the whole game)
// and hears back when it ends.
//
// The Game program is the configured one, or the first "*.exe" of the current
// folder whose string resource 1 is "GAME" (each candidate is read as a data file:
// none of its code runs). The Game is started with a process handle: its end
// notice (WM_COPYDATA, dwData 0) only marks the end, and a 250 ms timer of the
// frame runs the end steps once the end is marked or the process has gone, so a
// Game that crashes or is killed still ends the test play. A notice while no test
// play runs is ignored.
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/core/CheckedContainers.h"

// A test play was started and has not ended yet; when it started (timeGetTime).
extern int32_t TestPlayRunning;
extern uint32_t LastTestPlayStart;

// Requests within this time of a start are dropped without a message.
const uint32_t TEST_PLAY_REPEAT_MS = 3000;
// The frame's timer that watches a running test play.
const UINT_PTR TEST_PLAY_TIMER_ID = 0x5450;
const UINT TEST_PLAY_TIMER_MS = 250;

// The Game program into the 260-byte buffer: 1, or 0 with the buffer emptied.
int32_t FindGameProgram(char* szBuffer);
// The first program of the current folder whose string 1 is "GAME": 1 and its
// bare file name in the buffer, else 0.
int32_t FindGameExeByResource(char* szBuffer);
// The "*.exe" files of the current folder, in the order the folder lists them;
// 0 when there is none.
int32_t ListExeFiles(CheckedVector<std::string>& cgNames);
// A new NUL-terminated copy of string resource nId of the module (free it with
// delete[]), or null when the block, the entry or its text is missing.
wchar_t* LoadModuleString(HMODULE hModule, UINT nId);

// How a test play starts the Game; tests replace it. Returns the process handle
// (or null when the start gave none) through phProcess; false when it did not start.
typedef bool (*GameLauncher)(HWND hOwner, const char* szProgram, const char* szParameters, HANDLE* phProcess);
GameLauncher SetGameLauncher(GameLauncher pfnLauncher);

// The Game's notice (the frame's WM_COPYDATA).
void OnTestPlayNotice(const COPYDATASTRUCT* lpData);
// The frame's timer: the end steps once the Game has ended.
void OnTestPlayTimer();
// The end steps: the stage's history rebuilt, the stage window active, not
// running. Nothing while no test play runs.
void EndTestPlay();
