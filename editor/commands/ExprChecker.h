#pragma once
// The check of one line of the run-code language before the code-run command
// dialog takes it: the line is walked over placeholders for what only the play
// knows (datamodel/ExprCheckCore.h), and every fault is shown in an error box
// captioned "エラー", one after another.
#include <cstdint>

#include "datamodel/ExprEvaluator.h"

// Set by every message of a check; cleared by ExprValidate. Nothing else reads it.
extern int32_t ExprErrorFlag;

// One word of a flat text, as the check classifies it.
using ExprToken = ExprOperand;

// Clears ExprErrorFlag, checks the text and returns true when no fault was shown.
// pContext is not used (the code-run dialog passes none).
bool ExprValidate(const char* szText, void* pContext);
// The value of a text with groups and calls (0 for a value only the play knows);
// its faults are shown and set ExprErrorFlag.
int32_t ExprCheck(const char* szText, void* pContext);
// The same for a text without groups.
int32_t ExprEvalFlat(const char* szText);
