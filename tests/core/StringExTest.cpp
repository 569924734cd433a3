// The string class: null-tolerant assignment, a text accessor that never yields
// null, formatting through the 5120-byte buffer and the re-measured length.
#include <string>

#include <gtest/gtest.h>

#include "library/core/StringEx.h"

namespace {

TEST(StringExTest, SetWithNullEmptiesAndReturnsNull)
{
    StringEx str("abc");
    // Set with null empties the string and returns null, while SafeCStr still gives an empty text
    // rather than null.
    EXPECT_EQ(nullptr, str.Set(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_FALSE(str.HasText());
    ASSERT_NE(nullptr, str.SafeCStr());
    EXPECT_STREQ("", str.SafeCStr());

    // The empty text also empties, but returns the string's own (empty) text.
    const char* szResult = str.Set("");
    ASSERT_NE(nullptr, szResult);
    EXPECT_EQ(str.SafeCStr(), szResult);
    EXPECT_TRUE(str.IsEmpty());

    // A non-empty Set returns the string's own text, the same pointer SafeCStr gives afterwards.
    EXPECT_EQ(str.SafeCStr(), str.Set("表示"));
    EXPECT_STREQ("表示", str.SafeCStr());
}

TEST(StringExTest, ConstructionCopiesAndAssignmentsAreIndependent)
{
    StringEx fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());

    StringEx a("first");
    StringEx b(a);
    StringEx c;
    c = a;
    a.Set("changed");
    EXPECT_STREQ("first", b.SafeCStr());
    EXPECT_STREQ("first", c.SafeCStr());

    StringEx empty;
    EXPECT_EQ(nullptr, c.Set(empty));  // an empty source empties and gives null
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.SafeCStr(), c.Set(a));
    EXPECT_STREQ("changed", c.SafeCStr());
    // Self-assignment keeps the text rather than emptying it.
    c = c;
    EXPECT_STREQ("changed", c.SafeCStr());
}

TEST(StringExTest, FormatReplacesAndAppendAdds)
{
    StringEx str("old text");
    FormatString(str, "%d", 5);
    EXPECT_STREQ("5", str.SafeCStr());

    StringEx letter("x");
    StringEx& result = AppendFormatString(letter, "%d", 1);
    EXPECT_EQ(&letter, &result);
    EXPECT_STREQ("x1", letter.SafeCStr());

    // The target's own text may be an argument.
    StringEx self("ab");
    // The result shows the argument was taken before the text was replaced: "ab" becomes "ab!",
    // and appending "-ab!" to itself gives "ab!-ab!".
    FormatString(self, "%s!", self.SafeCStr());
    EXPECT_STREQ("ab!", self.SafeCStr());
    AppendFormatString(self, "-%s", self.SafeCStr());
    EXPECT_STREQ("ab!-ab!", self.SafeCStr());
}

TEST(StringExTest, LongFormatsAreCutToTheBuffer)
{
    StringEx str;
    FormatString(str, "%s", std::string(6000, 'x').c_str());
    // 6000 bytes through the 5120-byte buffer keep 5119 bytes and the terminator.
    EXPECT_EQ(5119, str.GetLength());
    StringEx wide;
    std::string strWide;
    for (int i = 0; i < 2560; ++i) strWide += "表";
    AppendFormatString(wide, "%s", strWide.c_str());
    // 2560 two-byte characters make 5120 bytes; ending at 5119 would split a character, so the cut
    // lands at 5118.
    EXPECT_EQ(5118, wide.GetLength());  // never half a character
}

TEST(StringExTest, LengthIsMeasuredAgainAfterANulWrittenInPlace)
{
    StringEx str("ab");
    str[1] = '\0';
    EXPECT_TRUE(str.HasText());
    // After the NUL written through operator[], StoredLength still reports 2 until GetLength
    // measures up to the NUL and stores 1.
    EXPECT_EQ(2, str.StoredLength());
    EXPECT_EQ(1, str.GetLength());
    EXPECT_EQ(1, str.StoredLength());

    StringEx cut("abc");
    cut[0] = '\0';
    // Normalize measures again too and returns the new length, 0 here, leaving the string empty.
    EXPECT_EQ(0, cut.Normalize());
    EXPECT_TRUE(cut.IsEmpty());
}

TEST(StringExTest, EqualsIsCaseSensitive)
{
    EXPECT_TRUE(StringEx().Equals(StringEx("")));
    EXPECT_TRUE(StringEx("表示").Equals(StringEx("表示")));
    EXPECT_FALSE(StringEx("a").Equals(StringEx("A")));
    EXPECT_FALSE(StringEx("ab").Equals(StringEx("abc")));
}

TEST(StringExTest, TablesOfTextsStopAtTheEmptyEntry)
{
    // HasText is false for the empty last entry, which ends the count at 2.
    const StringEx table[] = {"one", "two", ""};
    int nCount = 0;
    while (table[nCount].HasText()) ++nCount;
    EXPECT_EQ(2, nCount);
}

}  // namespace
