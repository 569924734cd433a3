#pragma once
// The dialog of the item flow change (item kind 1), on the generic command dialog with
// its row of ItemFlowCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using ItemFlowChangeDialog = CommandDialog;
