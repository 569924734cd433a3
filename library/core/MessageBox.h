#pragma once
// Every message box of both programs goes through ShowMessageBox.
#include <windows.h>

// Replaces how boxes are shown (tests record caption and text and answer from a
// script). Null restores the real boxes. Returns the previous handler.
typedef int (*MessageBoxHandler)(const char* szText, const char* szCaption, UINT uType);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler pfnHandler);

// The short warning sound of a refused action (a full list, nothing chosen). Tests
// replace it to count the beeps; null restores the real sound. Returns the previous.
typedef void (*BeepHandler)(UINT uType);
BeepHandler SetBeepHandler(BeepHandler pfnHandler);
void WarningBeep(UINT uType = MB_OK);

// The drawing layer installs its full-screen box here while it runs full screen,
// and removes it (null) when it leaves full screen.
void SetFullScreenMessageBox(MessageBoxHandler pfnHandler);

// On the active window.
int ShowMessageBox(const char* szText, const char* szCaption, UINT uType);
// The same on the given owner window.
int ShowMessageBoxOwned(HWND hOwner, const char* szText, const char* szCaption, UINT uType);
// Formats into a 1024-byte buffer (a longer text is cut) and shows it on the owner
// with the caption "エラー".
int ErrorBoxOwnedF(HWND hOwner, const char* format, ...);
// The Editor's exit question ("終了しますか？\n", "終了確認", Yes and No) on the
// window: true for Yes.
bool ConfirmExit(HWND hWnd);
// System resources ran out (a window could not be created): the text shows only
// while the debug switch is on, a beep, and the main window is asked to close.
void SystemResourceExit();
int ErrorBox(const char* szText);
int ErrorBoxF(const char* format, ...);
int DebugErrorBoxF(const char* format, ...);
void OutOfMemoryExit();
