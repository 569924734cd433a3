// The string class's substring and the number formatting of row numbers and list
// lines.
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "library/core/NumberFormat.h"
#include "library/core/StringEx.h"

namespace {

// One row of a padded-number case: the value, the width, two int flags for zero fill and a forced
// plus sign, and the exact text expected.
struct PaddedCase {
    int32_t nValue;
    int nWidth;
    int bZeroFill;
    int bPlus;
    const char* szText;
};

// The rows show that the width counts digits only and the sign sits in front of the padding. For
// example, -5 at width 3 with zero fill gives "-005" (four characters), and with spaces it gives
// "-  5". A width below the digit count never cuts digits (1234 at width 2 stays "1234"), and a
// negative width acts like none. INT_MIN must come out whole, even though its magnitude does not
// fit in int32.
TEST(NumberFormatTest, PaddedNumbersKeepTheSignOutsideTheWidth)
{
    const PaddedCase cases[] = {
        {5, 3, 1, 0, "005"},
        {5, 3, 0, 0, "  5"},
        {0, 3, 0, 0, "  0"},
        {-5, 3, 1, 0, "-005"},
        {-5, 3, 0, 0, "-  5"},
        {5, 3, 0, 1, "+  5"},
        {0, 0, 0, 1, "+0"},
        {1234, 2, 1, 0, "1234"},
        {-12, 0, 0, 0, "-12"},
        {INT_MIN, 0, 0, 0, "-2147483648"},
        {INT_MIN, 12, 1, 0, "-002147483648"},
        {INT_MIN, 12, 0, 1, "-  2147483648"},
        {INT_MAX, 0, 0, 1, "+2147483647"},
        {7, -3, 1, 0, "7"},
    };
    for (const PaddedCase& c : cases) {
        // Starting from "old text" checks that the formatter replaces the string's contents rather
        // than appending to them.
        StringEx str("old text");
        FormatPaddedNumber(str, c.nValue, c.nWidth, c.bZeroFill, c.bPlus);
        EXPECT_STREQ(c.szText, str.SafeCStr()) << c.nValue << " width " << c.nWidth;
    }
}

TEST(NumberFormatTest, SixteenBitFormsMatchTheThirtyTwoBitOnes)
{
    const PaddedCase cases[] = {
        {5, 3, 1, 0, "005"},         {-5, 3, 0, 0, "-  5"},      {0, 0, 0, 1, "+0"},
        {-32768, 0, 0, 0, "-32768"}, {-32768, 6, 1, 0, "-032768"}, {32767, 7, 0, 1, "+  32767"},
    };
    for (const PaddedCase& c : cases) {
        StringEx str;
        // The cast picks the 16-bit overload. Every value in the table fits int16, and -32768
        // checks the one value whose magnitude does not.
        FormatPaddedNumber(str, static_cast<int16_t>(c.nValue), c.nWidth, c.bZeroFill, c.bPlus);
        EXPECT_STREQ(c.szText, str.SafeCStr()) << c.nValue;
    }
    StringEx str;
    FormatZeroPadded(str, static_cast<int16_t>(-7), 2);
    EXPECT_STREQ("-07", str.SafeCStr());
    // A width of 3 below the five digits of -32768 pads nothing and cuts nothing.
    FormatZeroPadded(str, static_cast<int16_t>(-32768), 3);
    EXPECT_STREQ("-32768", str.SafeCStr());
}

TEST(NumberFormatTest, ZeroPaddedAndNumberToString)
{
    StringEx str;
    // A width of 0 means no padding at all.
    FormatZeroPadded(str, 7, 0);
    EXPECT_STREQ("7", str.SafeCStr());
    FormatZeroPadded(str, 7, 4);
    EXPECT_STREQ("0007", str.SafeCStr());
    FormatZeroPadded(str, -7, 2);
    EXPECT_STREQ("-07", str.SafeCStr());

    const struct {
        int32_t nValue;
        const char* szText;
    } numbers[] = {{0, "0"}, {-30, "-30"}, {INT_MIN, "-2147483648"}, {123456789, "123456789"}};
    for (const auto& c : numbers) {
        StringEx s("x");
        // NumberToString must return the same object it was called on, so calls can be chained.
        // The starting "x" must be replaced, not kept.
        EXPECT_EQ(&s, &s.NumberToString(c.nValue));
        EXPECT_STREQ(c.szText, s.SafeCStr());
    }
}

// Zero counts as one digit, and the signed forms ignore the sign, so -5 gives 1 and INT_MIN gives
// 10.
TEST(NumberFormatTest, DigitCounts)
{
    const struct {
        uint32_t nValue;
        int nDigits;
    } unsignedCases[] = {{0, 1}, {9, 1}, {10, 2}, {99999, 5}, {100000, 6}, {4294967295u, 10}};
    for (const auto& c : unsignedCases) EXPECT_EQ(c.nDigits, DigitCount(c.nValue)) << c.nValue;

    const struct {
        int32_t nValue;
        int nDigits;
    } signedCases[] = {{0, 1}, {-5, 1}, {-1, 1}, {-10, 2}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const auto& c : signedCases) EXPECT_EQ(c.nDigits, DigitCountSigned(c.nValue)) << c.nValue;

    EXPECT_EQ(5, DigitCountSigned(static_cast<int16_t>(-32768)));
    EXPECT_EQ(5, DigitCountSigned(static_cast<int16_t>(32767)));
    EXPECT_EQ(1, DigitCountSigned(static_cast<int16_t>(0)));
    EXPECT_EQ(3, DigitCountSigned(static_cast<int16_t>(-100)));
}

// On "abcdef" the rows pin down how the window is clipped. A negative start drops the part before
// 0 from the count (-1, 3 gives "ab"). A count of -1 runs to the end. A start at or past the
// length gives "". A count of INT_MAX must not overflow. Start -3 with count 2 is expected to give
// the whole text. After each call the source text is unchanged.
TEST(StringExMidTest, ClampsItsWindowToTheText)
{
    const struct {
        int nStart;
        int nCount;
        const char* szResult;
    } cases[] = {
        {2, 3, "cde"}, {-1, 3, "ab"}, {4, 10, "ef"}, {2, -1, "cdef"}, {0, -1, "abcdef"},
        {6, 1, ""},    {7, 1, ""},    {2, 0, ""},    {-3, 2, "abcdef"}, {1, INT_MAX, "bcdef"},
    };
    for (const auto& c : cases) {
        StringEx str("abcdef");
        StringEx slice = str.Mid(c.nStart, c.nCount);
        EXPECT_STREQ(c.szResult, slice.SafeCStr()) << c.nStart << ", " << c.nCount;
        EXPECT_STREQ("abcdef", str.SafeCStr());
    }
    // The last three bytes of a two-byte text: start -1, count -1 gives the whole text.
    StringEx two("ab");
    EXPECT_STREQ("ab", two.Mid(two.GetLength() - 3, -1).SafeCStr());
}

// Writing a NUL at index 3 leaves the stored length at 6. The expectations require Mid to measure
// up to the first NUL first, so the text is "abc", Mid(1, -1) gives "bc", the stored length
// becomes 3, and start 4 is past the end.
TEST(StringExMidTest, MeasuresTheTextAgainFirst)
{
    StringEx str("abcdef");
    str[3] = '\0';
    EXPECT_EQ(6, str.StoredLength());
    EXPECT_STREQ("bc", str.Mid(1, -1).SafeCStr());
    EXPECT_EQ(3, str.StoredLength());
    EXPECT_TRUE(str.Mid(4, 1).IsEmpty());
}

}  // namespace
