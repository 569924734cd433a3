// Entry point of the Game: the logs, the single-instance mutex, the main window,
// the start-up, the game thread and the main thread's message loop.
#include <windows.h>

#include <cstdlib>

#include "game/base/GameGlobals.h"
#include "game/shell/GameStartup.h"
#include "game/base/GameWindow.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/ReportTask.h"
#include "library/core/StartupProfile.h"
#include "library/core/StringUtil.h"
#include "library/core/SystemReport.h"

namespace {

// The report log; without it the Game ends silently. The processor clock is
// measured once the first screen stands (a second of a whole core, which the
// start-up needs): its line comes at its place when ready.
bool StartReportLog()
{
    char szReport[MAX_PATH];
    BoundedCopy(szReport, sizeof szReport, "Report_Game.txt");
    MakeFullPath(szReport);
    if (!ReportLogCreate(szReport)) return false;
    ReportLog("App : ver %s", "501");
    HoldMeasuringParts();
    ReportSystemInfoInBackground();
    return true;
}

// The report is whole before the Game ends: its slow parts are let run and waited
// for. (A part left running while the program's statics go would write into a
// log that is gone.)
void FinishReport()
{
    ReleaseMeasuringParts();
    WaitReportTasks();
}

// Starts the game thread and waits until its queue takes the first message.
bool StartGameThread()
{
    if (!thGame.Start(GameLoop, nullptr)) return false;
    while (!PostThreadMessageA(thGame.ThreadId(), WM_APP, 0, 0)) Sleep(1);
    return true;
}

int RunMessageLoop()
{
    MSG msg = {};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        // Inactive, nothing runs until a message comes. Active, the game thread's
        // drawing may need the window's thread to answer a message that the system
        // sends without waking WaitMessage (Wine's display driver does), so the loop
        // looks again every millisecond rather than holding a core in a poll.
        if (!bAppActive) WaitMessage();
        else MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return static_cast<int>(msg.wParam);
}

// A failed start-up: everything made so far is released, the Editor is told.
int EndFailedStart(HANDLE hMutex)
{
    UnInitGame();
    CloseHandle(hMutex);
    if (bTestPlay) EditorNotifyEnd(0);
    FinishReport();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR szCommandLine, int nShowCmd)
{
    // The step log stays off unless a test run asks for it (to see where a start or
    // an end stopped).
    // The folder the Game starts in is the project's; every file is found there.
    SetProjectFolderFromCurrent();
    const char* szEcLog = getenv("KS_EC_LOG");
    EcLogSetup(szEcLog && *szEcLog == '1' ? 1 : 0, "EC_Game.txt");
    StartupProfileMark("entry");
    // The mutex comes before the report log: a second start must not empty the
    // report of the Game that runs.
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, "ゲーム");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowMessageBox("既に起動しています", "二重起動", MB_OK);
        if (hMutex) CloseHandle(hMutex);
        return 0;
    }
    PrepareStartupDevices();
    if (!StartReportLog()) {
        CloseHandle(hMutex);
        return 0;
    }
    bTestPlay = nShowCmd == SW_SHOW;
    StartupProfileMark("report log and system report");

    if (!RegisterGameWindowClass(hInstance)) {
        CloseHandle(hMutex);
        FinishReport();
        return 0;
    }
    HWND hWnd = CreateGameWindow(hInstance);
    if (!hWnd) {
        ErrorBox("ウインドウが生成出来ません！");
        CloseHandle(hMutex);
        FinishReport();
        return 0;
    }
    GameShell::MainWindow.m_hWnd = hWnd;
    GameShell::MainWindow.CenterOnDesktop();
    EcLogLine("G");
    if (bTestPlay) EditorNotifyStart();
    EcLogLine("H");
    StartupProfileMark("window");

    if (!GameInit(szCommandLine, nShowCmd)) return EndFailedStart(hMutex);
    bGameReady = 1;
    EcLogLine("I");
    if (!StartGameThread()) {
        ReportLogError("ゲームスレッドの開始に失敗しました！");
        return EndFailedStart(hMutex);
    }
    EcLogLine("J");
    StartupProfileMark("game thread started");

    int nExitCode = RunMessageLoop();
    UnInitGame();
    EcLogLine("UnInitGame後");
    CloseHandle(hMutex);
    EcLogLine("ReleaseMutex後");
    FinishReport();
    return nExitCode;
}
