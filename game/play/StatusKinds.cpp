/*
 * Applies a status operator to a stored value. The 16-bit and 8-bit versions clamp the shared
 * StatusArithmetic result to their type's range before narrowing, so it never wraps; the 32-bit
 * version casts it directly.
 */
#include "game/play/StatusKinds.h"

int32_t ApplyOperator(int32_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh)
{
    return static_cast<int32_t>(StatusArithmetic(nValue, nX, nOperator, nLow, nHigh));
}

int16_t ApplyOperator(int16_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh)
{
    return static_cast<int16_t>(ClampStatus(StatusArithmetic(nValue, nX, nOperator, nLow, nHigh), INT16_MIN, INT16_MAX));
}

int8_t ApplyOperator(int8_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh)
{
    return static_cast<int8_t>(ClampStatus(StatusArithmetic(nValue, nX, nOperator, nLow, nHigh), INT8_MIN, INT8_MAX));
}
