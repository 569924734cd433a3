#pragma once
// Process-wide state and hooks that the library shares with the program that hosts it.
#include <windows.h>
#include <cstdint>

// The program's main window: the Game's main window or the Editor's frame. Fatal
// errors of the library (a bad container index, lack of memory) ask it to close.
extern HWND MainWindowHandle;

// How a fatal error asks the program to end. The default posts WM_CLOSE to
// MainWindowHandle (valid from any thread); a program may install another answer.
typedef void (*FatalCloseHandler)();
FatalCloseHandler SetFatalCloseHandler(FatalCloseHandler pfnHandler);
void RequestFatalClose();

// Sets the value to the minimum when below it, else to the maximum when above it.
int32_t ClampInt(int32_t& nValue, int32_t nMin, int32_t nMax);
