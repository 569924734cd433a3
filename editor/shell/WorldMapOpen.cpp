// The stage window's world map: opening the window, its closing step, and the
// frame's minimise and restore while it is open.
#include <new>

#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/WorldMapDocument.h"
#include "editor/shell/WorldMapWindow.h"
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

void OpenWorldMapWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    WorldMapDoc.Reset(ProjectWorldMap);
    // The window held before goes first (its close step ran when it closed).
    delete lpStageWindow->m_lpWorldMapWindow;
    lpStageWindow->m_lpWorldMapWindow = nullptr;
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    WorldMapWindow* lpWindow = new (std::nothrow) WorldMapWindow(lpStageWindow, &EditorWindowGroup);
    if (!lpWindow) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpWorldMapWindow = lpWindow;
    EditorFrameWindow.m_nEditMode = EDIT_MODE_WORLD_MAP;
    lpWindow->CreateModeless(0, TRUE);
    if (lpWindow->m_hWnd) SetFocus(lpWindow->m_hWnd);
}

void StageEditWindow::OnWorldMapClosed()
{
    EditorFrameWindow.m_nEditMode = EDIT_MODE_STAGE;
    ShowToolWindows();
    EditorWindowGroup.Enable(TRUE);
}

void RestoreWorldMapWindows()
{
    WorldMapWindow* lpWindow = CurrentWorldMapWindow();
    if (!lpWindow || !lpWindow->HasWindow() || !lpWindow->m_bMinimised) return;
    lpWindow->ShowAll();
    lpWindow->m_bMinimised = 0;
}

void MinimiseWorldMapWindows()
{
    WorldMapWindow* lpWindow = CurrentWorldMapWindow();
    if (!lpWindow || !lpWindow->HasWindow() || !lpWindow->m_bMinimised) return;
    lpWindow->HideAll();
    if (MainWindowHandle) ShowWindow(MainWindowHandle, SW_MINIMIZE);
}
