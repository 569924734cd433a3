#pragma once
// The dialogs of the graphic, animation, effect, picture, screen colour and background
// commands (character kinds 25 to 33, item kinds 10 to 18), on the generic command
// dialog with their rows of ShowCommandDefs.cpp.
#include "editor/commands/CommandDialog.h"

using GraphicChangeCommandDialog = CommandDialog;
using AnimeSetChangeCommandDialog = CommandDialog;
using AnimeRunCommandDialog = CommandDialog;
using EffectRunCommandDialog = CommandDialog;
using CharaEffectRunCommandDialog = CommandDialog;
using ScreenEffectRunCommandDialog = CommandDialog;
using PictureShowCommandDialog = CommandDialog;
using ScreenColorCommandDialog = CommandDialog;
using BackgroundChangeCommandDialog = CommandDialog;
