#pragma once
// Vocabulary of condition records: the kind names, the comparison words, the
// combination rule of a condition list and the words of distance conditions.
#include <cstdint>

// Condition kinds 1 to 7; row 0 is empty and stands for no kind. The table has no
// terminator beyond that: a kind list skips row 0 and shows rows 1 to 7.
const int32_t CONDITION_KIND_COUNT = 8;  // rows, the empty row 0 included
extern const char* const ConditionKindNames[CONDITION_KIND_COUNT];

const int8_t CONDITION_NONE = 0;
const int8_t CONDITION_COMMON_VARIABLE = 1;
const int8_t CONDITION_STAGE_VARIABLE = 2;
const int8_t CONDITION_CHARA_VARIABLE = 3;
const int8_t CONDITION_STATUS = 4;
const int8_t CONDITION_STATUS2 = 5;
const int8_t CONDITION_STATUS3 = 6;
const int8_t CONDITION_DISTANCE = 7;

// Comparisons: equal, not equal, at least, at most, greater, less.
const int32_t COMPARISON_COUNT = 6;
extern const char* const ComparisonNames[COMPARISON_COUNT + 1];

// The comparison of "ステータス条件3": holds / does not hold.
const int32_t IF_COUNT = 2;
extern const char* const IfNames[IF_COUNT + 1];

// How a list of conditions combines: all must hold, or at least one.
const int32_t CONDITION_JUDGE_COUNT = 2;
extern const char* const ConditionJudgeNames[CONDITION_JUDGE_COUNT + 1];

// Distance conditions: how the distance is measured, and within / outside.
const int32_t DISTANCE_AXIS_COUNT = 7;
extern const char* const DistanceAxisNames[DISTANCE_AXIS_COUNT + 1];
const int32_t DISTANCE_RANGE_COUNT = 2;
extern const char* const DistanceRangeNames[DISTANCE_RANGE_COUNT + 1];
