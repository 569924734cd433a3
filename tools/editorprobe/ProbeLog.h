#pragma once
// The probe's log: one line per event (a command a window received, a check mark, a
// window's place on the screen), flushed at once so that a test reads it while the
// probe runs.
#include <windows.h>

bool ProbeLogOpen(const char* szPath);
void ProbeLogClose();
// Formats one line (at most 1023 bytes) and appends it with a line end.
void ProbeLog(const char* szFormat, ...);
// "place NAME LEFT TOP RIGHT BOTTOM": the window's rectangle on the screen.
void ProbeLogPlace(const char* szName, HWND hWnd);
