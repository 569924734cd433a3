#pragma once
// Vocabulary of the movement commands (kinds 2 to 8, the warp, "向き変更" and
// "ジャンプ"): the row numbers are the values stored in cEdMove and in the commands'
// parameters. Each table ends with one empty string; the constants count the choices.
#include <cstdint>

// How the way of a straight move is given.
const int32_t MOVE_SET_TYPE_COUNT = 2;
extern const char* const MoveSetTypeNames[MOVE_SET_TYPE_COUNT + 1];
// How the way of a warp is given.
const int32_t WARP_SETTING_COUNT = 3;
extern const char* const WarpSettingNames[WARP_SETTING_COUNT + 1];

// Directions (also of shots and summons).
const int32_t MOVE_DIRECTION_COUNT = 13;
extern const char* const MoveDirectionNames[MOVE_DIRECTION_COUNT + 1];
const int32_t MOVE_DIRECTION_INPUT = 12;  // "入力方向": the direction the player holds

// Coordinate kinds of a target: of moves, and of the warp.
const int32_t MOVE_TARGET_TYPE_COUNT = 4;
extern const char* const MoveTargetTypeNames[MOVE_TARGET_TYPE_COUNT + 1];
const int32_t COORDINATE_TYPE_COUNT = 3;
extern const char* const CoordinateTypeNames[COORDINATE_TYPE_COUNT + 1];

// Rotation of the circle move.
const int32_t ROTATION_DIRECTION_COUNT = 4;
extern const char* const RotationDirectionNames[ROTATION_DIRECTION_COUNT + 1];

// Which two of time, speed and distance are given; the circle move's time or speed.
const int32_t SPEED_SET_TYPE_COUNT = 3;
extern const char* const SpeedSetTypeNames[SPEED_SET_TYPE_COUNT + 1];
const int32_t CIRCLE_SET_TYPE_COUNT = 2;
extern const char* const CircleSetTypeNames[CIRCLE_SET_TYPE_COUNT + 1];

// Unit of distances: half blocks (16 dots) or dots.
const int32_t DISTANCE_UNIT_COUNT = 2;
extern const char* const DistanceUnitNames[DISTANCE_UNIT_COUNT + 1];

// Parameter 0 of "向き変更" (kind 9).
const int32_t TURN_DIRECTION_COUNT = 6;
extern const char* const TurnDirectionNames[TURN_DIRECTION_COUNT + 1];

// Parameter 0 of "ジャンプ" (kind 10).
const int32_t JUMP_TYPE_COUNT = 3;
extern const char* const JumpTypeNames[JUMP_TYPE_COUNT + 1];
