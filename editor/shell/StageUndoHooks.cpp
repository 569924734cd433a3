// The stage window's undo steps. Until the history keeps levels there is nothing
// to snapshot, and undo and redo stay as the enables of the open stage left them.
#include "editor/shell/StageEditWindow.h"

void StageEditWindow::PushUndo(int32_t) {}

void StageEditWindow::UpdateUndoButtons() {}

void StageEditWindow::UpdateUndoMenu() {}
