/*
 * Handles the Editor's top-level frame window through the one global EditorFrameWindow. The static
 * window procedure forwards every message to it. MsgProc first lets the base class's HandleMessage
 * see each message, then applies the frame's own handling. The frame owns the stage window through
 * m_lpStageWindow: it deletes and recreates it on creation and on WM_USER, and it shares AppActive
 * and FocusRestorePending with the idle step.
 */
#include "editor/shell/EditorFrame.h"

#include <new>

#include "datamodel/StageFile.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/TestPlay.h"
#include "editor/shell/WorldMapWindow.h"
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"

// The window class's procedure reaches the frame only through this instance.
EditorFrame EditorFrameWindow;

namespace {
const DWORD REBUILD_PAUSE_MS = 100;
}

EditorFrame::~EditorFrame()
{
    // The frame owns the stage window.
    delete m_lpStageWindow;
    m_lpStageWindow = nullptr;
}

LRESULT CALLBACK EditorFrame::EditorFrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return EditorFrameWindow.MsgProc(hWnd, uMsg, wParam, lParam);
}

void EditorFrame::Init(WORD wResourceId, HWND hOwnerWnd)
{
    FrameWindow::Init(wResourceId, hOwnerWnd, nullptr);
    m_strName = "EditorFrame";
}

void EditorFrame::OnCreate(WPARAM wParam, LPARAM lParam)
{
    FrameWindow::OnCreate(wParam, lParam);
    m_bCreated = 1;
}

void EditorFrame::CreateStageWindow()
{
    // Any previous stage window is deleted before its replacement is made. An allocation failure
    // goes to OutOfMemoryExit instead of leaving a null window in use.
    delete m_lpStageWindow;
    m_lpStageWindow = new (std::nothrow) StageEditWindow(this, &EditorWindowGroup);
    if (!m_lpStageWindow) {
        OutOfMemoryExit();
        return;
    }
    m_lpStageWindow->CreateModeless(0, TRUE);
}

void EditorFrame::RebuildStageWindow(int32_t nMode)
{
    // Sleeps 100 ms before the old stage window is deleted.
    Sleep(REBUILD_PAUSE_MS);
    delete m_lpStageWindow;
    m_lpStageWindow = nullptr;
    // For example, a stage that was opened and edited keeps its path, its open flag and its three
    // modified flags across Reset. Only mode 1 resets the document; any other mode leaves StageDoc
    // as it is.
    if (nMode == 1) {
        // The editing state starts afresh; the file and what is unsaved in it, in
        // the common palette and in the world map stay as the command left them.
        const std::string strPath = StageDoc.m_strStagePath;
        const int32_t bOpen = StageDoc.m_bStageOpen;
        const int32_t bStage = StageDoc.m_bStageModified;
        const int32_t bCommon = StageDoc.m_bCommonPaletteModified;
        const int32_t bWorld = StageDoc.m_bWorldMapModified;
        StageDoc.Reset();
        StageDoc.m_strStagePath = strPath;
        StageDoc.m_bStageOpen = bOpen;
        StageDoc.m_bStageModified = bStage;
        StageDoc.m_bCommonPaletteModified = bCommon;
        StageDoc.m_bWorldMapModified = bWorld;
    }
    EditCursor.ResetLevels();
    CreateStageWindow();
    StartStageWindow(m_lpStageWindow);
}

void EditorFrame::RestoreToolWindows()
{
    if (m_hWnd) ShowWindow(m_hWnd, SW_RESTORE);
    // Read by the next EditorIdle, which gives the focus back.
    FocusRestorePending = 1;
    if (m_nEditMode == EDIT_MODE_STAGE) {
        StageEditWindow* w = m_lpStageWindow;
        if (w && w->HasWindow() && w->m_bMinimised) {
            w->ShowToolWindows();
            w->m_bMinimised = 0;
        }
        return;
    }
    RestoreWorldMapWindows();
}

// AppActive always follows wParam. With no stage window, or with lParam 0, nothing else happens.
// Activation restores the frame and the tool windows. Deactivation minimises the world map windows
// in world-map mode; in stage mode it hides everything and minimises the frame only when the stage
// window is marked minimised.
void EditorFrame::OnActivateApp(WPARAM wParam, LPARAM lParam)
{
    AppActive = static_cast<int32_t>(wParam);
    if (!m_lpStageWindow || lParam == 0) return;
    if (wParam) {
        RestoreToolWindows();
        return;
    }
    if (m_nEditMode != EDIT_MODE_STAGE) {
        MinimiseWorldMapWindows();
        return;
    }
    StageEditWindow* w = m_lpStageWindow;
    if (w->HasWindow() && w->m_bMinimised) {
        w->HideAll();
        if (m_hWnd) ShowWindow(m_hWnd, SW_MINIMIZE);
    }
}

void EditorFrame::OnCopyData(HWND hSender, const COPYDATASTRUCT* lpData)
{
    HandleTestPlayReport(hSender, lpData);
}

bool EditorFrame::ConfirmClose(HWND hWnd)
{
    // Unsaved edits are offered for saving before the question to end: Cancel, or
    // a save that did not happen, keeps the Editor open. An open world map is asked
    // about first.
    WorldMapWindow* lpWorldMap = CurrentWorldMapWindow();
    if (lpWorldMap && lpWorldMap->HasWindow() && !lpWorldMap->ConfirmSave()) return false;
    if (m_lpStageWindow && m_lpStageWindow->HasWindow() && !m_lpStageWindow->ConfirmSave()) return false;
    return ConfirmExit(hWnd);
}

LRESULT EditorFrame::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base class always sees the message first. Its result only decides, in the default case,
    // whether DefWindowProcA is skipped.
    const int32_t bHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_DESTROY:
        StageLoadThread.Exit();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hWnd)) DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
        return ConfirmClose(hWnd) ? TRUE : FALSE;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Sends WM_ACTIVATEAPP with wParam 1 and lParam 0. OnActivateApp therefore sets AppActive
        // to 1 and returns before restoring anything.
        SendMessageA(hWnd, WM_ACTIVATEAPP, 1, 0);
        return 0;
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a WM_SYSCOMMAND code are masked off before comparing with
        // SC_RESTORE.
        if (m_lpStageWindow && (wParam & 0xFFF0) == SC_RESTORE) RestoreToolWindows();
        return 0;
    case WM_TIMER:
        if (wParam == TEST_PLAY_TIMER_ID) OnTestPlayTimer();
        return 0;
    case WM_USER:
        RebuildStageWindow(static_cast<int32_t>(wParam));
        return 0;
    // These are answered with 0 and never reach DefWindowProcA.
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    default:
        if (bHandled) return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
