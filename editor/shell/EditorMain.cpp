// Entry point of the Editor: the timer resolution, the logs, the single-instance
// mutex, the frame's window class, the start-up, the message loop and the
// shut-down.
#include <windows.h>
#include <mmsystem.h>

#include "editor/controls/EditorContainers.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/core/SystemReport.h"
#include "library/window/DialogBase.h"

namespace {
bool RegisterFrameClass(HINSTANCE hInstance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = EditorFrame::EditorFrameWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_EDITOR));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = EDITOR_FRAME_CLASS;
    return RegisterClassExA(&wc) != 0;
}

// The report log; without it the Editor ends silently.
bool StartReportLog()
{
    char szReport[MAX_PATH];
    BoundedCopy(szReport, sizeof szReport, "Report_Editor.txt");
    MakeFullPath(szReport);
    if (!ReportLogCreate(szReport)) return false;
    ReportLog("App : ver %s", "501");
    ReportSystemInfo();
    return true;
}
}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    // Every container of the Editor's code and of its data model ends the Editor's
    // way from the first access on: the frame destroyed at once, nothing raised.
    InstallEditorBadIndexEnding();
    timeBeginPeriod(1);
    StartTimeBase();
    SetScrollBarIds(1008, 1009);
    // The folder the Editor starts in is the project's; every file is found there.
    SetProjectFolderFromCurrent();
    EcLogSetup(0, "EC_Editor.txt");
    // The mutex comes before the report log: a second start must not empty the
    // report of the Editor that runs.
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, "エディター");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowMessageBox("既に起動しています", "二重起動", MB_OK);
        if (hMutex) CloseHandle(hMutex);
        timeEndPeriod(1);
        return 0;
    }
    if (!StartReportLog() || !RegisterFrameClass(hInstance) || !EditorStartup()) {
        if (hMutex) CloseHandle(hMutex);
        timeEndPeriod(1);
        return 0;
    }
    const int nExitCode = EditorMessageLoop();
    EditorShutdown();
    if (hMutex) CloseHandle(hMutex);
    return nExitCode < 0 ? 0 : nExitCode;
}
