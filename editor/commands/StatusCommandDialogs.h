#pragma once
// The dialogs of the status operations and the item acquisition (character kinds 22
// to 24, item kinds 7 to 9), on the generic command dialog with their rows of
// StatusCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using StatusOperationCommandDialog = CommandDialog;
using StatusOperation2CommandDialog = CommandDialog;
using ItemAcquisitionCommandDialog = CommandDialog;
