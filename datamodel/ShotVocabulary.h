#pragma once
// Vocabulary of the shot, sword and summon commands (cEdShot): the row numbers are
// the values stored in the block. Each string table ends with one empty string; the
// constants count the choices. The parameter tables give three rows per formation
// and per movement type, in table order.
#include <cstdint>

#include "datamodel/ParamLabelRow.h"

const int32_t SHOT_PARAM_COUNT = 3;  // parameters per formation and per movement type

// How several shots (or summoned objects) are arranged.
const int32_t SHOT_FORMATION_COUNT = 6;
extern const char* const ShotFormationNames[SHOT_FORMATION_COUNT + 1];
extern const ParamLabelRow ShotFormationParams[SHOT_FORMATION_COUNT * SHOT_PARAM_COUNT];

// How a shot flies. Rows 4 to 7 are the homing types.
const int32_t SHOT_MOVE_TYPE_COUNT = 10;
extern const char* const ShotMoveTypeNames[SHOT_MOVE_TYPE_COUNT + 1];
extern const ParamLabelRow ShotMoveTypeParams[SHOT_MOVE_TYPE_COUNT * SHOT_PARAM_COUNT];
const int32_t SHOT_MOVE_HOMING_FIRST = 4;
const int32_t SHOT_MOVE_HOMING_LAST = 7;
bool IsHomingMoveType(int32_t nMoveType);

// What a block summon does.
const int32_t BLOCK_SUMMON_TYPE_COUNT = 3;
extern const char* const BlockSummonTypeNames[BLOCK_SUMMON_TYPE_COUNT + 1];

// The palette a summoned object comes from; where only the common palette can be
// chosen, the one-row table is offered instead.
const int32_t SUMMON_PALETTE_COUNT = 2;
extern const char* const SummonPaletteNames[SUMMON_PALETTE_COUNT + 1];
extern const char* const SummonPaletteCommonOnlyNames[2];

// The force of a summoned character; with the last row m_force gives the number.
const int32_t SUMMON_FORCE_MODE_COUNT = 3;
extern const char* const SummonForceModeNames[SUMMON_FORCE_MODE_COUNT + 1];

// Parameter nParam (0 to 2) of a formation or movement type as stored in a block.
// The row numbers come from files, so both are checked: an unknown formation or
// type, or a parameter number outside 0 to 2, gives an unused row.
const ParamLabelRow& ShotFormationParam(int32_t nFormation, int32_t nParam);
const ParamLabelRow& ShotMoveTypeParam(int32_t nMoveType, int32_t nParam);
