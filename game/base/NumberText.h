#pragma once
// The number and time texts of the rankings and the result tally.
#include <cstdint>
#include <string>

// The decimal digits of the value's magnitude, 1..10 (0 has one).
int32_t DigitCount(int32_t nValue);
// The value in at least nDigits digits (more when it needs them; 0 for exactly its
// own): zero-filled, or with the leading zeros but the last digit as spaces; "-" in
// front of a negative value, "+" in front of 0 or more with bPlus.
std::string NumberText(int32_t nValue, int32_t nDigits, int32_t bZeroFill, int32_t bPlus);
// A time in hundredths of a second as "mm:ss.hh" (more minute digits when needed).
std::string TimeText(int32_t nHundredths);
