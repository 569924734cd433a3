#pragma once
// The dialogs of the wait, movement, direction-change and jump commands (character
// kinds 1 to 10): each runs on the generic command dialog with its row of
// MoveCommandDefs.cpp; a kind whose dialog keeps state of its own gets a subclass here.
#include "editor/commands/CommandDialog.h"

using WaitCommandDialog = CommandDialog;
using StraightMoveCommandDialog = CommandDialog;
using GroundTurnMoveCommandDialog = CommandDialog;
using CircleMoveCommandDialog = CommandDialog;
using ChargeMoveCommandDialog = CommandDialog;
using HomingMoveCommandDialog = CommandDialog;
using AvoidOffscreenMoveCommandDialog = CommandDialog;
using StopMoveCommandDialog = CommandDialog;
using DirectionChangeCommandDialog = CommandDialog;
using JumpCommandDialog = CommandDialog;
