/*
 * Formats integers as decimal text of a minimum width and builds "mm:ss.hh" times from them.
 * NumberText works on a 64-bit magnitude so that INT_MIN can be negated. It writes digits from the
 * right into a zero-filled buffer and adds the sign last. TimeText makes three zero-filled calls.
 */
#include "game/base/NumberText.h"

namespace {

const int32_t MAX_DIGITS = 10;

// The magnitude of any int32, INT_MIN included, fits in 64 bits.
uint64_t Magnitude(int32_t nValue)
{
    return nValue < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(nValue)) : static_cast<uint64_t>(nValue);
}

int32_t DigitsOf(uint64_t nMagnitude)
{
    int32_t nDigits = 1;
    // The cap of ten stops the count at the widest int32 magnitude.
    while (nMagnitude >= 10 && nDigits < MAX_DIGITS) {
        nMagnitude /= 10;
        ++nDigits;
    }
    return nDigits;
}

}  // namespace

int32_t DigitCount(int32_t nValue)
{
    return DigitsOf(Magnitude(nValue));
}

std::string NumberText(int32_t nValue, int32_t nDigits, int32_t bZeroFill, int32_t bPlus)
{
    uint64_t nMagnitude = Magnitude(nValue);
    int32_t nWidth = DigitsOf(nMagnitude);
    if (nDigits > nWidth) nWidth = nDigits;
    std::string strDigits(static_cast<size_t>(nWidth), '0');
    // The loop stops when the magnitude runs out, leaving the buffer's zeros; 0 therefore stays
    // "0".
    for (int32_t i = nWidth - 1; i >= 0 && nMagnitude > 0; --i) {
        strDigits[static_cast<size_t>(i)] = static_cast<char>('0' + nMagnitude % 10);
        nMagnitude /= 10;
    }
    if (!bZeroFill)
        for (size_t i = 0; i + 1 < strDigits.size() && strDigits[i] == '0'; ++i) strDigits[i] = ' ';
    // The sign goes before the padding: -5 in 3 unfilled digits gives "-  5".
    if (nValue < 0) return "-" + strDigits;
    if (bPlus) return "+" + strDigits;
    return strDigits;
}

std::string TimeText(int32_t nHundredths)
{
    const int32_t HUNDREDTHS_PER_MINUTE = 6000;
    const int32_t HUNDREDTHS_PER_SECOND = 100;
    const int32_t SECONDS_PER_MINUTE = 60;
    // 12345 gives "02:03.45"; minutes never wrap, so 360000 gives "60:00.00".
    const std::string strMinutes = NumberText(nHundredths / HUNDREDTHS_PER_MINUTE, 2, 1, 0);
    const std::string strSeconds =
        NumberText(nHundredths / HUNDREDTHS_PER_SECOND % SECONDS_PER_MINUTE, 2, 1, 0);
    const std::string strHundredths = NumberText(nHundredths % HUNDREDTHS_PER_SECOND, 2, 1, 0);
    return strMinutes + ":" + strSeconds + "." + strHundredths;
}
