// The stage window's game-system settings: opening the sheet and the step after it
// closed.
#include <new>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/SystemSettingsWindow.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
void SystemSettingsClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnSystemSettingsClosed();
}
}  // namespace

void OpenSystemSettingsWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    // A sheet still held goes first: its closing step shows and enables the group.
    delete lpStageWindow->m_lpSystemSettings;
    lpStageWindow->m_lpSystemSettings = nullptr;
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    SystemSettingsWindow* lpSheet =
        new (std::nothrow) SystemSettingsWindow(lpStageWindow, &EditorWindowGroup, ProjectSystemData);
    if (!lpSheet) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpSystemSettings = lpSheet;
    lpSheet->m_pfnClosed = SystemSettingsClosed;
    EditorWindowGroup.RegisterDataWindow(lpSheet, &lpStageWindow->m_lpSystemSettings, &lpSheet->m_hSheetWnd);
    lpSheet->CreatePages();
}

void StageEditWindow::OnSystemSettingsClosed()
{
    ProjectCommonPalette.Normalize();
    OpenStage.Validate();
    ShowToolWindows();
    if (m_lpGroup) m_lpGroup->Enable(TRUE);
    RedrawPalettes();
}
