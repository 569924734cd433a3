// The stage window's undo steps. Until the stage keeps a history there is nothing
// to snapshot or restore, and the undo and redo commands stay as the enables of the
// open stage left them.
#include "editor/shell/StageEditWindow.h"

void SetupStageUndo() {}

void StageEditWindow::PushUndo(int32_t) {}

void StageEditWindow::UpdateUndoButtons() {}

void StageEditWindow::UpdateUndoMenu() {}
