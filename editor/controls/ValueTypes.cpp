/*
 * Keeps the 64-bit limits of each value-type code in a table indexed by the code, and counts the
 * decimals a fractional step implies. The table rows follow the code order of ValueTypes.h, so a
 * new code needs a row at the same index.
 */
#include "editor/controls/ValueTypes.h"

#include <cstdio>
#include <cstring>

namespace {
struct TypeLimits {
    int64_t nMax;
    int64_t nMin;
};
// The fractional rows read -1 for both limits, which is the same answer as an unknown code gets.
const TypeLimits TYPE_LIMITS[] = {
    {127, -128},                      // char
    {255, 0},                         // unsigned char
    {32767, -32768},                  // short
    {65535, 0},                       // unsigned short
    {2147483647, -2147483647LL - 1},  // int
    {4294967295LL, 0},                // unsigned int
    {-1, -1},                         // float
    {-1, -1},                         // double
};
const int32_t TYPE_LIMIT_COUNT = sizeof TYPE_LIMITS / sizeof TYPE_LIMITS[0];
}  // namespace

int64_t ValueTypeMaxOfCode(int32_t nCode)
{
    return nCode >= 0 && nCode < TYPE_LIMIT_COUNT ? TYPE_LIMITS[nCode].nMax : -1;
}

int64_t ValueTypeMinOfCode(int32_t nCode)
{
    return nCode >= 0 && nCode < TYPE_LIMIT_COUNT ? TYPE_LIMITS[nCode].nMin : -1;
}

int32_t DecimalPlacesOf(double dStep)
{
    char buf[512];
    // The step is written with exactly ten decimals; trailing zeros are then counted, at most ten,
    // so the count stops before the decimal point.
    std::snprintf(buf, sizeof buf, "%.10lf", dStep);
    const int32_t nLength = static_cast<int32_t>(std::strlen(buf));
    int32_t nZeros = 0;
    while (nZeros < 10 && nZeros < nLength && buf[nLength - 1 - nZeros] == '0') ++nZeros;
    // Digits of the integer part, truncated toward zero (0 has one digit).
    long long nWhole = static_cast<long long>(dStep);
    if (nWhole < 0) nWhole = -nWhole;
    int32_t nDigits = 1;
    while (nWhole >= 10) {
        nWhole /= 10;
        ++nDigits;
    }
    // Length minus trailing zeros, integer digits and the point leaves the decimals. For 0.25,
    // "0.2500000000" is 12 characters with 8 trailing zeros and 1 digit, so 12-8-1-1 = 2; for 1,
    // 12-10-1-1 = 0.
    int32_t nResult = nLength - nZeros - nDigits - 1;
    return nResult < 0 ? 0 : nResult;
}
