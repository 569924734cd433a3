// Entry point of the Game: starts the logs, then opens the 640x480 main window and
// runs the message loop until the window is closed.
#include <windows.h>

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/core/SystemReport.h"

namespace {

const char* const GAME_WINDOW_CLASS = "Kestrova4";
const DWORD GAME_WINDOW_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

LRESULT CALLBACK GameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        MainWindowHandle = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

// Both logs start before anything else; without a report log the Game ends silently.
bool StartLogs()
{
    EcLogSetup(0, "EC_Game.txt");
    char szReport[MAX_PATH];
    BoundedCopy(szReport, sizeof szReport, "Report_Game.txt");
    MakeFullPath(szReport);
    if (!ReportLogCreate(szReport)) return false;
    ReportLog("App : ver %s", "501");
    ReportSystemInfo();
    return true;
}

HWND CreateGameWindow(HINSTANCE hInstance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GameWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = GAME_WINDOW_CLASS;
    if (!RegisterClassExA(&wc)) return nullptr;

    RECT rc = {0, 0, 640, 480};
    AdjustWindowRectEx(&rc, GAME_WINDOW_STYLE, FALSE, 0);
    return CreateWindowExA(0, GAME_WINDOW_CLASS, "", GAME_WINDOW_STYLE, 100, 100, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, hInstance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCmd)
{
    if (!StartLogs()) return 0;
    HWND hWnd = CreateGameWindow(hInstance);
    if (!hWnd) {
        ReportLog("ウインドウが生成出来ません！");
        return 0;
    }
    MainWindowHandle = hWnd;
    ShowWindow(hWnd, nShowCmd == SW_SHOW ? SW_SHOW : SW_SHOWNORMAL);
    UpdateWindow(hWnd);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
