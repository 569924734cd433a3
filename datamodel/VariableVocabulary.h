#pragma once
// The small tables of the Editor's condition and variable dialogs: the names of
// the eight character variables, the operators of a variable operation, the
// comparisons and the condition words. Each ends with one empty string; the
// stored value is the row.
#include <cstdint>

#include "datamodel/ConditionVocabulary.h"

const int32_t CHARA_VAR_COUNT = 8;
extern const char* const CharaVarNameTable[CHARA_VAR_COUNT + 1];

// Assign, add, subtract, multiply, divide, remainder of the division by X, X percent.
const int32_t OPERATOR_COUNT = 7;
extern const char* const OperatorTable[OPERATOR_COUNT + 1];

// The same rows as the comparisons of condition records: one table under both names.
extern const char* const (&ComparisonTable)[COMPARISON_COUNT + 1];

// "なら", "でないなら": the same rows as IfNames.
const int32_t CONDITION_WORD_COUNT = IF_COUNT;
extern const char* const (&ConditionWordTable)[CONDITION_WORD_COUNT + 1];
