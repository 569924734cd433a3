/*
 * Implements the numeric edits' input rules without any window. It has a per-character gate for
 * typed keys, a lookup from full-width input-method codes to number characters, a cleaner that
 * keeps only the bytes a number may hold, and an integer reader that saturates instead of
 * overflowing. No state is shared; NumberCharsOfImeResult is the only function that calls another,
 * FullWidthNumberChar, for each double-byte pair it meets.
 */
#include "editor/controls/ValueEditFilter.h"

#include "library/core/DbcsText.h"

bool ValueEditPassesChar(uint32_t nChar)
{
    if (nChar >= 1 && nChar <= 39) return true;
    return nChar == '-' || nChar == '.' || (nChar >= '0' && nChar <= '9');
}

char FullWidthNumberChar(uint16_t nCode)
{
    struct ImeEntry {
        uint16_t nCode;
        char cChar;
    };
    static const ImeEntry s_Table[] = {
        {0x8250, '1'}, {0x8251, '2'}, {0x8252, '3'}, {0x8253, '4'}, {0x8254, '5'}, {0x8255, '6'},
        {0x8256, '7'}, {0x8257, '8'}, {0x8258, '9'}, {0x824F, '0'}, {0x817C, '-'}, {0x8144, '.'},
    };
    for (const ImeEntry& entry : s_Table) {
        if (entry.nCode == nCode) return entry.cChar;
    }
    return 0;
}

std::string NumberCharsOfImeResult(const char* szResult)
{
    std::string strChars;
    if (!szResult) return strChars;
    for (const char* p = szResult; *p;) {
        // A lone byte can never match the table, whose codes are all two bytes wide, so it is
        // stepped over one byte at a time.
        if (!IsDbcsPair(p)) {
            ++p;
            continue;
        }
        // The pair is combined with the lead byte high, the same order the table's codes use.
        uint16_t nCode = static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
        if (char c = FullWidthNumberChar(nCode)) strChars += c;
        p += 2;
    }
    return strChars;
}

std::string CleanNumberText(const char* szText)
{
    std::string strClean;
    if (!szText) return strClean;
    for (const char* p = szText; *p;) {
        // A double-byte pair is skipped whole, so neither of its bytes is ever tested as a single
        // character.
        if (IsDbcsPair(p)) {
            p += 2;
            continue;
        }
        const char c = *p++;
        // A '-' is kept only while nothing has been kept yet, so "5-3" becomes "53" and "--2"
        // becomes "-2"; every '.' stays, so "1.2.3" is left as it is.
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && strClean.empty())) strClean += c;
    }
    return strClean;
}

int32_t ParseSaturatedInt(const char* szText)
{
    if (!szText) return 0;
    const char* p = szText;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool bNegative = false;
    if (*p == '-' || *p == '+') bNegative = *p++ == '-';
    // Digits gather as a negative number, whose range reaches the 32-bit minimum.
    const int64_t nLimit = bNegative ? 2147483648LL : 2147483647LL;
    int64_t nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + (*p - '0');
        // Clamping after each digit keeps nValue small however long the digits run: "-99999999999"
        // stops at 2147483648 and is negated to the 32-bit minimum, while "99999999999" stops at
        // 2147483647.
        if (nValue > nLimit) nValue = nLimit;
    }
    return static_cast<int32_t>(bNegative ? -nValue : nValue);
}
