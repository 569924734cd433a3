#pragma once
// Integers as decimal text with a minimum width, filled with zeros or spaces and
// with an optional sign. The record lists number their rows with these, and the
// list lines of conditions and commands write their values with them.
#include <cstdint>

#include "library/core/StringEx.h"

// Decimal digits of the value, 1 to 10 (0 has one digit).
int DigitCount(uint32_t nValue);
// Decimal digits of the value without its sign: 1 to 10 (1 to 5 for 16 bits);
// -2147483648 has 10.
int DigitCountSigned(int32_t nValue);
int DigitCountSigned(int16_t nValue);

// The value as at least nWidth digits (a width below the number's own digits, 0
// among them, never cuts it), the extra places '0' with bZeroFill, else spaces
// (the last digit stays, so 0 is written "0"). A minus sign, or a plus sign for a
// value that is not negative when bPlus is set, stands in front of the whole field
// and does not count in the width: -5 in width 3 without fill is "-  5".
void FormatPaddedNumber(StringEx& str, int32_t nValue, int nWidth, int bZeroFill, int bPlus);
void FormatPaddedNumber(StringEx& str, int16_t nValue, int nWidth, int bZeroFill, int bPlus);
// FormatPaddedNumber with zero fill and no plus sign: 7 in width 4 is "0007".
void FormatZeroPadded(StringEx& str, int32_t nValue, int nWidth);
void FormatZeroPadded(StringEx& str, int16_t nValue, int nWidth);
