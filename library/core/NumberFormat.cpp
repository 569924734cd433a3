/*
 * Formats integers by first taking their magnitude as unsigned, so the most negative values need
 * no special case, then building a digit string of the wanted width and prepending the sign after
 * padding. The 16-bit overloads reach the 32-bit code through implicit widening.
 */
#include "library/core/NumberFormat.h"

#include <string>

#include "library/core/StringUtil.h"

namespace {

int CountDigits(uint32_t nMagnitude)
{
    int n = 0;
    // A do-while, so 0 still counts one digit; 10 is the most a 32-bit value has.
    do {
        nMagnitude /= 10;
        ++n;
    } while (nMagnitude != 0 && n < 10);
    return n;
}

// The value's magnitude; the smallest value of either width has one more than the
// largest, which the unsigned type holds.
uint32_t Magnitude(int32_t nValue)
{
    // Negating in unsigned arithmetic cannot overflow: -2147483648 gives 2147483648.
    return nValue < 0 ? 0u - static_cast<uint32_t>(nValue) : static_cast<uint32_t>(nValue);
}

void FormatMagnitude(StringEx& str, uint32_t nMagnitude, bool bNegative, int nWidth, int bZeroFill, int bPlus)
{
    const int nDigits = CountDigits(nMagnitude);
    if (nWidth < nDigits) nWidth = nDigits;
    // The field and its sign stay within the formatting buffer.
    const int nMaxWidth = static_cast<int>(FORMAT_BUFFER_SIZE) - 2;
    if (nWidth > nMaxWidth) nWidth = nMaxWidth;
    std::string text(static_cast<size_t>(nWidth), '0');
    // Digits fill from the right over a string of zeros; the loop stops once the magnitude is used
    // up, leaving the other leading places '0'.
    for (int i = nWidth - 1; i >= 0 && nMagnitude != 0; --i) {
        text[static_cast<size_t>(i)] = static_cast<char>('0' + nMagnitude % 10);
        nMagnitude /= 10;
    }
    if (!bZeroFill) {
        // Leading zeros become spaces except the last place: 42 in width 5 gives "   42", and with
        // bPlus "+   42".
        for (size_t i = 0; i + 1 < text.size() && text[i] == '0'; ++i) text[i] = ' ';
    }
    if (bNegative) {
        text.insert(text.begin(), '-');
    } else if (bPlus) {
        text.insert(text.begin(), '+');
    }
    str.Set(text.c_str());
}

}  // namespace

int DigitCount(uint32_t nValue)
{
    return CountDigits(nValue);
}

int DigitCountSigned(int32_t nValue)
{
    return CountDigits(Magnitude(nValue));
}

int DigitCountSigned(int16_t nValue)
{
    return CountDigits(Magnitude(nValue));
}

void FormatPaddedNumber(StringEx& str, int32_t nValue, int nWidth, int bZeroFill, int bPlus)
{
    FormatMagnitude(str, Magnitude(nValue), nValue < 0, nWidth, bZeroFill, bPlus);
}

void FormatPaddedNumber(StringEx& str, int16_t nValue, int nWidth, int bZeroFill, int bPlus)
{
    FormatMagnitude(str, Magnitude(nValue), nValue < 0, nWidth, bZeroFill, bPlus);
}

void FormatZeroPadded(StringEx& str, int32_t nValue, int nWidth)
{
    FormatPaddedNumber(str, nValue, nWidth, 1, 0);
}

void FormatZeroPadded(StringEx& str, int16_t nValue, int nWidth)
{
    FormatPaddedNumber(str, nValue, nWidth, 1, 0);
}
