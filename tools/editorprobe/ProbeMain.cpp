// The window toolkit's probe: puts the Editor's window members on screen the way the
// Editor uses them, for end-to-end tests that drive it with real keys and the mouse.
//   editorprobe LOGFILE [TOOLBAR_BITMAP]
// It shows a frame with a menu, a tool bar and keys of its own, a modeless tool
// dialog and a modeless sheet of two pages, all in the Editor's window group and run
// by the Editor's routing loop; the frame opens a modal dialog on Ctrl+M. Every
// command a window receives is logged (ProbeLog.h); "ready" follows the places of
// the windows and controls once everything is shown.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "editor/controls/EditorObjects.h"
#include "library/core/AppState.h"
#include "library/window/KeyboardHook.h"
#include "tools/editorprobe/ProbeApp.h"
#include "tools/editorprobe/ProbeFrame.h"
#include "tools/editorprobe/ProbeLog.h"
#include "tools/editorprobe/ProbeWindows.h"

ProbeSheet* g_pProbeSheet = nullptr;
ProbeDialog* g_pProbeDialog = nullptr;

void ProbeOpenSheet()
{
    if (g_pProbeSheet) return;
    g_pProbeSheet = new ProbeSheet(&g_ProbeFrame, &EditorWindowGroup, &g_pProbeSheet);
    g_pProbeSheet->LogPlaces();
}

void ProbeOpenDialog()
{
    if (!g_pProbeDialog) g_pProbeDialog = new ProbeDialog(&g_ProbeFrame, &EditorWindowGroup, 520, 0);
    if (!g_pProbeDialog->HasWindow()) g_pProbeDialog->CreateModeless(0, TRUE);
}

namespace {
// The Editor's loop: the group routes every message first; a message it does not
// consume is translated and dispatched. The message at which the routing deleted a
// closed sheet is logged with the routing's answer ("consumed" when a window's dialog
// handling took it, which dispatches it itself).
void RunLoop()
{
    MSG msg;
    for (;;) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) break;
        bool bHadSheet = g_pProbeSheet != nullptr;
        BOOL bConsumed = EditorWindowGroup.RouteMessage(&msg);
        if (bHadSheet && !g_pProbeSheet)
            ProbeLog("sheet gone at %s %s", WindowBase::MessageName(msg.message), bConsumed ? "consumed" : "passed on");
        if (bConsumed) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (EditorWindowGroup.RouteMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    const char* szLog = __argc > 1 ? __argv[1] : "probe.log";
    const char* szBitmap = __argc > 2 ? __argv[2] : "probe_tool.bmp";
    if (!ProbeLogOpen(szLog)) return 2;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    SetScrollBarIds(1008, 1009);

    if (!g_ProbeFrame.Create(hInstance, &EditorWindowGroup, szBitmap)) {
        ProbeLog("frame failed");
        return 1;
    }
    MainWindowHandle = g_ProbeFrame.m_hWnd;
    // The frame's keys are routed by the group like a tool window's.
    EditorWindowGroup.m_cgWindows.push_back(&g_ProbeFrame);
    ShowWindow(g_ProbeFrame.m_hWnd, SW_SHOW);
    UpdateWindow(g_ProbeFrame.m_hWnd);
    ProbeOpenDialog();
    ProbeOpenSheet();
    PumpPending();
    ProbeLogPlace("frame", g_ProbeFrame.m_hWnd);
    g_ProbeFrame.LogToolbar();
    ProbeLog("ready");

    RunLoop();

    delete g_pProbeSheet;
    g_pProbeSheet = nullptr;
    delete g_pProbeDialog;
    g_pProbeDialog = nullptr;
    cHook::UnhookAll();
    ProbeLog("exit");
    ProbeLogClose();
    return 0;
}
