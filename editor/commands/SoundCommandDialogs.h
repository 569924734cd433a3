#pragma once
// The dialogs of the sound, BGM and code run commands (character kinds 34 to 36, item
// kinds 19 to 21), on the generic command dialog with their rows of
// SoundCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using SoundPlayCommandDialog = CommandDialog;
using BgmPlayCommandDialog = CommandDialog;
using CodeRunCommandDialog = CommandDialog;
