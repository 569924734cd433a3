// The windows of the later parts of the Editor, reached through one call each.
// None of them exists yet: each call leaves the program as it was.
#include "editor/shell/EditorParts.h"

void HandleTestPlayReport(HWND, const COPYDATASTRUCT*) {}
void RestoreWorldMapWindows() {}
void MinimiseWorldMapWindows() {}
void OpenDatabaseWindow(StageEditWindow*) {}
void OpenWorldMapWindow(StageEditWindow*) {}
void OpenSystemSettingsWindow(StageEditWindow*) {}
void OpenProjectOptionsWindow(StageEditWindow*) {}
void OpenStageSettingsWindow(StageEditWindow*) {}
void RunBitmapConverter(StageEditWindow*) {}
void StartTestPlay(StageEditWindow*, int32_t) {}
void IdleDataWindows() {}
bool DatabasePreviewRunning()
{
    return false;
}
