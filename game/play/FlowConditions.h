#pragma once
// The conditions that guard the start of a flow: its condition list with the
// combine mode and the latch, and one condition at a time (variables of the three
// scopes, the status conditions, distances to the hero).
#include <cstdint>

#include "library/core/CheckedContainers.h"

class Character;
class ConditionRecord;
class PlayScene;
struct FlowInstance;

// Condition kinds.
const int32_t CONDITION_COMMON_VAR = 1;
const int32_t CONDITION_STAGE_VAR = 2;
const int32_t CONDITION_CHARA_VAR = 3;
const int32_t CONDITION_STATUS = 4;
const int32_t CONDITION_STATUS2 = 5;
const int32_t CONDITION_STATUS3 = 6;
const int32_t CONDITION_DISTANCE = 7;

// No conditions: true. With the latch once they held: true. Else the list; when
// it holds, the latch is set for the life of the instance.
bool FlowConditionsHold(PlayScene* pScene, FlowInstance& flow, Character& chara);
// Mode 0: all hold (an empty list holds); 1: at least one (an empty list does
// not); any other mode: false.
bool EvaluateConditions(PlayScene* pScene, const CheckedVector<ConditionRecord>& cgConds, int32_t nMode,
                        Character& chara);
bool EvaluateCondition(PlayScene* pScene, const ConditionRecord& cond, Character& chara);
// Comparison rows 0..5 (==, !=, >=, <=, >, <); any other row is false.
bool CompareValues(int32_t nValue, int32_t nComparison, int32_t nWith);
// The distance condition against the hero (false without a hero).
bool DistanceConditionHolds(const ConditionRecord& cond, Character& chara);
