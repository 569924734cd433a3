#include "datamodel/StatusArithmetic.h"

#include <cmath>

#include "datamodel/FlowVocabulary.h"

const StatusKindRow StatusKindTable[CHARA_STATUS_COUNT] = {
    {32, -999999, 999999},  // character variable
    {32, 0, 999999},        // HP (then 0..maximum)
    {32, 0, 999999},        // SP (then 0..maximum)
    {32, 0, 999999},        // maximum HP
    {32, 0, 999999},        // maximum SP
    {8, 0, 99},             // character id
    {8, 0, 7},              // Z
    {16, 0, 119},           // mark number
    {8, 0, 40},             // sight range
    {32, -999999, 999999},  // body-attack power
    {8, -20, 20},           // body-attack impact
    {32, 0, 999999},        // defence
    {8, 0, 20},             // impact resistance
    {16, 0, 200},           // stop-easily value
    {32, -999999, 999999},  // score given
};

const StatusKindRow SystemKindTable[SYSTEM_VALUE_COUNT] = {
    {32, 0, 999},           // time
    {32, -480, 480},        // horizontal scroll speed
    {32, -480, 480},        // vertical scroll speed
    {32, 0, 999999},        // score
    {32, 0, 99},            // lives
};

const StatusKindRow* StatusKindRowOf(int32_t nKind)
{
    return nKind >= 0 && nKind < CHARA_STATUS_COUNT ? &StatusKindTable[nKind] : nullptr;
}

const StatusKindRow* SystemValueRowOf(int32_t nKind)
{
    return nKind >= 0 && nKind < SYSTEM_VALUE_COUNT ? &SystemKindTable[nKind] : nullptr;
}

int32_t ClampGiantSize(int32_t nSize)
{
    const StateRow& giant = CharaStatus2Table[CHARA_STATUS2_GIANT];
    return static_cast<int32_t>(ClampStatus(nSize, giant.m_nMin, giant.m_nMax));
}

int64_t ClampStatus(int64_t v, int64_t nLow, int64_t nHigh)
{
    if (v < nLow) return nLow;
    if (v > nHigh) return nHigh;
    return v;
}

namespace {

// A double saturated into the int64 range (NaN gives 0).
int64_t SaturateToInt64(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

// The saturated sum, difference and product: the status values are int32, so
// these only saturate when a caller passes wider values; they keep the sign of the
// true result either way.
int64_t SaturatedAdd(int64_t a, int64_t b)
{
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

int64_t SaturatedSub(int64_t a, int64_t b)
{
    int64_t r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? INT64_MAX : INT64_MIN;
}

int64_t SaturatedMul(int64_t a, int64_t b)
{
    int64_t r;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
}

}  // namespace

int64_t RoundPercent(int64_t a, int64_t b)
{
    return SaturateToInt64(std::round(static_cast<double>(a) * static_cast<double>(b) / 100.0));
}

int64_t StatusArithmetic(int64_t v, int64_t x, int32_t nOperator, int64_t nLow, int64_t nHigh)
{
    int64_t r = v;
    switch (nOperator) {
    case OPERATOR_SET: r = x; break;
    case OPERATOR_ADD: r = SaturatedAdd(v, x); break;
    case OPERATOR_SUBTRACT: r = SaturatedSub(v, x); break;
    case OPERATOR_MULTIPLY: r = SaturatedMul(v, x); break;
    case OPERATOR_DIVIDE:
        // INT64_MIN / -1 is the one quotient outside the range: it saturates.
        if (x == -1) r = SaturatedSub(0, v);
        else if (x != 0) r = v / x;
        break;
    case OPERATOR_REMAINDER:
        if (x == -1) r = 0;
        else if (x != 0) r = v % x;
        break;
    case OPERATOR_PERCENT: r = RoundPercent(v, x); break;
    default: break;
    }
    return ClampStatus(r, nLow, nHigh);
}

int32_t RandomOperand(int32_t nA, int32_t nB, int32_t nDraw)
{
    const int64_t nLow = nA < nB ? nA : nB;
    const int64_t nHigh = nA < nB ? nB : nA;
    const int64_t nSpan = nHigh - nLow + 1;
    int64_t nOffset = static_cast<int64_t>(nDraw) % nSpan;
    if (nOffset < 0) nOffset += nSpan;
    return static_cast<int32_t>(nLow + nOffset);
}
