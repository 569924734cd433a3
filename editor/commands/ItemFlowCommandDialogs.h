#pragma once
// The dialog of the item flow change (item kind 1, "フローの変更"), on the generic
// command dialog with its row of ItemFlowCommandDefs.cpp: the operation ("追加",
// "変更", "削除"), the flow ID it changes or deletes, and "フローの設定", which opens the
// flow page as a dialog of its own on the flows the command carries (a command
// without flows gets one first). The flows the page's OK writes stay in the command
// even when this dialog is then cancelled; the operation and the ID need its OK.
//
// The flow page stands above the commands: the data editors hand its runner in.
#include "editor/commands/CommandDialog.h"

using ItemFlowChangeDialog = CommandDialog;

// Runs the flow page on the flows FlowSetContext names, modal over lpParent; 1 when
// its OK wrote them.
typedef INT_PTR (*FlowSetEditor)(WindowBase* lpParent, WindowGroup* lpGroup);
void SetFlowSetEditor(FlowSetEditor pfnEditor);
