// The stage window's project options: opening the sheet and the step after it closed.
#include <new>

#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/ProjectOptionsWindow.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
void ProjectOptionsClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnProjectOptionsClosed();
}
}  // namespace

void OpenProjectOptionsWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    // A sheet still held goes first: its closing step shows and enables the group.
    delete lpStageWindow->m_lpProjectOptions;
    lpStageWindow->m_lpProjectOptions = nullptr;
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    ProjectOptionsWindow* lpSheet =
        new (std::nothrow) ProjectOptionsWindow(lpStageWindow, &EditorWindowGroup, ProjectOptions);
    if (!lpSheet) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpProjectOptions = lpSheet;
    lpSheet->m_pfnClosed = ProjectOptionsClosed;
    EditorWindowGroup.RegisterDataWindow(lpSheet, &lpStageWindow->m_lpProjectOptions, &lpSheet->m_hSheetWnd);
    lpSheet->CreatePages();
}

void StageEditWindow::OnProjectOptionsClosed()
{
    OpenStage.Validate();
    ShowToolWindows();
    if (m_lpGroup) m_lpGroup->Enable(TRUE);
    RedrawPalettes();
}
