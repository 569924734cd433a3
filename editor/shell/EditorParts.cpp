// The windows of the later parts of the Editor, reached through one call each.
// None of them exists yet: each call leaves the program as it was.
#include "editor/shell/EditorParts.h"

void RestoreWorldMapWindows() {}
void MinimiseWorldMapWindows() {}
void OpenDatabaseWindow(StageEditWindow*) {}
void OpenWorldMapWindow(StageEditWindow*) {}
void OpenSystemSettingsWindow(StageEditWindow*) {}
void OpenProjectOptionsWindow(StageEditWindow*) {}
void OpenStageSettingsWindow(StageEditWindow*) {}
void IdleDataWindows() {}
bool DatabasePreviewRunning()
{
    return false;
}
bool OpenPaletteDataWindow(PaletteWindow*, int32_t)
{
    return false;
}
void RunDataMoveDialog(PaletteWindow*) {}
