#pragma once
// The dialogs of the shot, sword and summon commands (character kinds 11 to 15), on
// the generic command dialog with their rows of ShotCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using ShotCommandDialog = CommandDialog;
using SwordCommandDialog = CommandDialog;
using SummonBlockCommandDialog = CommandDialog;
using SummonCharaCommandDialog = CommandDialog;
using SummonItemCommandDialog = CommandDialog;
