#pragma once
// The dialogs of the flow operation, stage clear, game wait, message, warp and target
// setting commands (character kinds 16 to 21, item kinds 2 to 6), on the generic
// command dialog with their rows of FlowCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using FlowOperationCommandDialog = CommandDialog;
using StageClearCommandDialog = CommandDialog;
using GameWaitCommandDialog = CommandDialog;
using MessageCommandDialog = CommandDialog;
using WarpCommandDialog = CommandDialog;
using TargetSettingCommandDialog = CommandDialog;
