#pragma once
// The dialogs of the wait, movement, direction-change and jump commands (character
// kinds 1 to 10): each runs on the generic command dialog with its row of
// MoveCommandDefs.cpp; a kind whose dialog keeps state of its own gets a subclass here.
#include <windows.h>

#include <cstdint>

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

// The distance in dots over the speed, which must not come too near 0 when a movement
// is given by speed and distance (its time is their quotient): the distance counts in
// dots with the unit 1 and in half blocks of 16 dots otherwise; 0.0 for a speed of 0.
double DistanceSpeedRatio(int16_t nDistance, int16_t nSpeed, int32_t nUnit);
// At least 0.10 or at most -0.10 (a speed of 0 never is).
bool IsDistanceSpeedRatioValid(int16_t nDistance, int16_t nSpeed, int32_t nUnit);
// Writes "距離(dot)÷速度　＝　<ratio> (※分身は無視)" into the label.
void ShowDistanceSpeedRatio(HWND hLabel, int16_t nDistance, int16_t nSpeed, int32_t nUnit);
