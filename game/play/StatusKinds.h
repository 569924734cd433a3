#pragma once
// The operator applied to a status of each stored width (the arithmetic, the kinds
// and their ranges are shared with the Editor: datamodel/StatusArithmetic.h).
#include <cstdint>

#include "datamodel/StatusArithmetic.h"

// The operator on a stored value of each width: the operand keeps its full
// value; the result is clamped to lo..hi, then stored.
int32_t ApplyOperator(int32_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);
int16_t ApplyOperator(int16_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);
int8_t ApplyOperator(int8_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);
