#pragma once
// Every message box of both programs goes through ShowMessageBox.
#include <windows.h>

// Replaces how boxes are shown (tests record caption and text and answer from a
// script). Null restores the real boxes. Returns the previous handler.
typedef int (*MessageBoxHandler)(const char* szText, const char* szCaption, UINT uType);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler pfnHandler);

// The drawing layer installs its full-screen box here while it runs full screen,
// and removes it (null) when it leaves full screen.
void SetFullScreenMessageBox(MessageBoxHandler pfnHandler);

int ShowMessageBox(const char* szText, const char* szCaption, UINT uType);
int ErrorBox(const char* szText);
int ErrorBoxF(const char* format, ...);
int DebugErrorBoxF(const char* format, ...);
void OutOfMemoryExit();
