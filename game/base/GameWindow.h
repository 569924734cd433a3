#pragma once
// The Game's one top-level window: its class, its message handler, the closing
// order of the threads, and the notices to the Editor when the Game runs as the
// Editor's test play.
#include <windows.h>

#include <cstdint>

#include "library/window/FrameWindow.h"

// The window class the Game and the Editor share, and the Editor frame's title.
extern const char* const GAME_WINDOW_CLASS;
extern const char* const EDITOR_FRAME_TITLE;
// Icon resource of the window class.
const int32_t GAME_ICON_ID = 101;
// WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX.
const DWORD GAME_WINDOW_STYLE = 0x80CA0000;

extern int32_t bTestPlay;   // started by the Editor (show command SW_SHOW)
extern int32_t bAppActive;  // wParam of the last WM_ACTIVATEAPP
extern uint8_t bGameReady;  // the start-up succeeded

// The main window object. Its message procedure is GameWindowHandler.
class GameMainWindow : public FrameWindow {
public:
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    int32_t m_bCreated = 0;  // WM_CREATE arrived
};

// The name clashes with the drawing layer's window handle of the same name, so the
// Game's window object lives in its own namespace.
namespace GameShell {
extern GameMainWindow MainWindow;
}

LRESULT CALLBACK GameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT GameWindowHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Registers the window class (false on failure).
bool RegisterGameWindowClass(HINSTANCE hInstance);
// Configures MainWindow for a 640x480 client area at (100, 100) and creates the
// hidden window; null on failure.
HWND CreateGameWindow(HINSTANCE hInstance);

// WM_CLOSE: while a pause loop runs, ends it first and keeps the window; otherwise
// stops the music and the threads in their order and destroys the window.
void CloseGameWindow(HWND hWnd);

// A worker thread that the close ends: its name for the report, and the debug-log
// line written after it (or null).
class WorkerThread;
struct GameWorker {
    WorkerThread* pThread;
    const char* szName;
    const char* szLogAfter;
};
// Ends the workers in their order, all under one deadline nBudgetMs from now: each
// is waited for (a worker inside a drawing call must not be cut off) until the
// deadline, or for a short grace of its own when the deadline has passed before its
// turn, and one still running then is terminated, with a report line.
void EndWorkers(const GameWorker* pWorkers, int32_t nCount, uint32_t nBudgetMs);

// The notices to the Editor frame: WM_COPYDATA with dwData 1 and the int32 1 after
// the window was made; dwData 0 and nValue (1 when the window is destroyed, 0 when
// the start-up failed) at the end. Nothing when there is no Editor frame.
void EditorNotifyStart();
void EditorNotifyEnd(int32_t nValue);
