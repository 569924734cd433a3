// The windows of the later parts of the Editor, reached through one call each. A
// call whose window is not part of the Editor yet leaves the program as it was.
#include "editor/shell/EditorParts.h"

#include <new>

#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/MessageBox.h"

void RestoreWorldMapWindows() {}
void MinimiseWorldMapWindows() {}
// The database window is the only working window while it is open: the group is
// hidden and disabled until its close step (StageEditWindow::OnDatabaseClosed).
void OpenDatabaseWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    // A window still held goes first: its close step shows and enables the group.
    delete lpStageWindow->m_lpDatabaseWindow;
    lpStageWindow->m_lpDatabaseWindow = nullptr;
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    DatabaseWindow* lpWindow = new (std::nothrow)
        DatabaseWindow(1, lpStageWindow, &EditorWindowGroup, &lpStageWindow->m_lpDatabaseWindow);
    if (!lpWindow) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpDatabaseWindow = lpWindow;
    lpWindow->Build();
}
void OpenWorldMapWindow(StageEditWindow*) {}
void OpenProjectOptionsWindow(StageEditWindow*) {}
namespace {
DatabaseWindow* OpenDatabase()
{
    return CurrentStageWindow ? CurrentStageWindow->m_lpDatabaseWindow : nullptr;
}
}  // namespace

void IdleDataWindows()
{
    if (DatabaseWindow* lpDatabase = OpenDatabase()) lpDatabase->OnIdle(1);
}
bool DatabasePreviewRunning()
{
    DatabaseWindow* lpDatabase = OpenDatabase();
    return lpDatabase && lpDatabase->PreviewRunning();
}
bool PaletteDataWindowAvailable(int32_t)
{
    return false;
}
bool OpenPaletteDataWindow(PaletteWindow*, int32_t)
{
    return false;
}
bool RunDataMoveDialog(PaletteWindow*)
{
    return false;
}
