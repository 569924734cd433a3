// The stage window's stage settings: opening the sheet and the step after it closed.
#include <new>

#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageSettingsWindow.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
// Runs as the sheet's m_pfnClosed hook while the basic page is destroyed. It reaches the stage
// window through CurrentStageWindow, not through the sheet's owner, and does nothing when no stage
// window is current.
void StageSettingsClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnStageSettingsClosed();
}
}  // namespace

void OpenStageSettingsWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    // A sheet still held goes first: its closing step shows and enables the group.
    delete lpStageWindow->m_lpStageSettings;
    lpStageWindow->m_lpStageSettings = nullptr;
    // The window group stays hidden and disabled while the sheet is open. Only
    // OnStageSettingsClosed enables it again.
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    StageSettingsWindow* lpSheet = new (std::nothrow)
        StageSettingsWindow(lpStageWindow, &EditorWindowGroup, OpenStage, StageDoc.m_Undo, StageDoc.m_bStageModified);
    if (!lpSheet) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpStageSettings = lpSheet;
    lpSheet->m_pfnClosed = StageSettingsClosed;
    // The group is given the address of the stage window's sheet pointer and of the sheet's window
    // handle, not their current values.
    EditorWindowGroup.RegisterDataWindow(lpSheet, &lpStageWindow->m_lpStageSettings, &lpSheet->m_hSheetWnd);
    // This must come after the hook and the registration, because the sheet window only opens
    // here.
    lpSheet->CreatePages();
}

void StageEditWindow::OnStageSettingsClosed()
{
    OpenStage.Validate();
    if (HasWindow()) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // Resending WM_SIZE at the current client size makes the window lay itself out again for a
        // size the apply may have changed.
        SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    for (PaletteWindow* lpPalette : m_lpPalettes)
        if (lpPalette && lpPalette->HasWindow()) lpPalette->UpdateScroll();
    RedrawPalettes();
    // This rebuilds the undo history that the basic page's memory report released.
    SetupStageUndo();
    UpdateUndoButtons();
    UpdateUndoMenu();
    EditorFrameWindow.m_nEditMode = EDIT_MODE_STAGE;
    ShowToolWindows();
    EditorWindowGroup.Enable(TRUE);
}
