/*
 * Defines the character-variable and operator tables, each closed by an empty string, and makes
 * the comparison and condition-word tables other names of existing tables.
 */
#include "datamodel/VariableVocabulary.h"

const char* const CharaVarNameTable[CHARA_VAR_COUNT + 1] = {
    "1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4",
    "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8", ""};

const char* const OperatorTable[OPERATOR_COUNT + 1] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};

// These are references, so their rows are those of ComparisonNames and IfNames.
const char* const (&ComparisonTable)[COMPARISON_COUNT + 1] = ComparisonNames;
const char* const (&ConditionWordTable)[CONDITION_WORD_COUNT + 1] = IfNames;
