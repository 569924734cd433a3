// The input filter of the bound text edit, as a table of changes.
#include <gtest/gtest.h>

#include "library/window/EditFilter.h"

namespace {

// One change through the filter: the text before and after an edit, the caret after it, and the
// text and caret the filter is expected to keep.
struct FilterCase {
    const char* szName;
    const char* szLast;    // the last accepted text
    const char* szNow;     // the control's text after the change
    int32_t nSel;          // caret after the change (empty selection)
    EditLimits limits;
    bool bSetup;
    bool bBackspace;
    const char* szExpect;
    int32_t nExpectSel;
};

// The third field picks the unit per line: 1 counts characters, 0 counts bytes. This is why a
// full-width letter counts once under NAME3 but twice under LINES5x3.
const EditLimits NAME3 = {3, 1, 1};      // the ranking name: 3 characters, one line
const EditLimits LINES5x3 = {5, 3, 0};   // 5 bytes per line, 3 lines
const EditLimits CHARS4x3 = {4, 3, 1};   // 4 characters per line, 3 lines

TEST(EditFilterTest, Table)
{
    // Worked example, the cascade case: typing X at the start of "abcde" makes six bytes on a
    // five-byte line. The e moves to the front of "fghij", which pushes j into a new third line,
    // and the caret stays at 1.
    const FilterCase cases[] = {
        {"three ASCII characters fit", "ab", "abc", 3, NAME3, false, false, "abc", 3},
        {"a fourth is refused", "abc", "abcd", 4, NAME3, false, false, "abc", 3},
        {"three full-width characters fit", "ＡＢ", "ＡＢＣ", 6, NAME3, false, false, "ＡＢＣ", 6},
        {"a fourth full-width one is refused", "ＡＢＣ", "ＡＢＣＤ", 8, NAME3, false, false, "ＡＢＣ", 6},
        {"a fourth typed in the middle is refused", "ＡＢＣ", "ＡｘＢＣ", 4, NAME3, false, false, "ＡＢＣ", 4},
        {"mixed widths count characters", "aＢ", "aＢc", 4, NAME3, false, false, "aＢc", 4},
        {"typing past a full line moves the overflow to the next line", "abcde\r\nfg", "abcdeX\r\nfg", 6,
         LINES5x3, false, false, "abcde\r\nXfg", 8},
        {"the overflow of the last line opens a new line", "ab\r\nabcde", "ab\r\nabcdeX", 10, LINES5x3, false,
         false, "ab\r\nabcde\r\nX", 12},
        {"an overflow that would make too many lines is refused", "a\r\nb\r\nabcde", "a\r\nb\r\nabcdeX", 12,
         LINES5x3, false, false, "a\r\nb\r\nabcde", 11},
        {"a cut never splits a double-byte character", "abcd", "abcdＸ", 6, LINES5x3, false, false,
         "abcd\r\nＸ", 8},
        {"characters counted per line", "ＡＢＣＤ", "ＡＢＣＤe", 9, CHARS4x3, false, false, "ＡＢＣＤ\r\ne", 11},
        {"the overflow cascades through the following lines", "abcde\r\nfghij", "Xabcde\r\nfghij", 1, LINES5x3,
         false, false, "Xabcd\r\nefghi\r\nj", 1},
        {"a paste with more lines than allowed restores the text", "ab", "ab\r\nc\r\nd\r\ne", 11, LINES5x3, false,
         false, "ab", 2},
        {"a long paste is cut into lines", "", "abcdefghijk", 11, LINES5x3, false, false, "abcde\r\nfghij\r\nk",
         15},
        {"Backspace joining onto a full line is refused", "abcde\r\nfg", "abcdefg", 5, LINES5x3, false, true,
         "abcde\r\nfg", 5},
        {"Backspace joining onto a short line reflows", "abc\r\nfgh", "abcfgh", 3, LINES5x3, false, true,
         "abcfg\r\nh", 3},
        {"the same deletion without Backspace reflows", "abcde\r\nfg", "abcdefg", 5, LINES5x3, false, false,
         "abcde\r\nfg", 7},
        {"setting up a text of too many lines keeps what fits", "", "abcdef", 0, NAME3, true, false, "abc", 0},
        {"setting up a multi-line text keeps its first lines", "", "a\r\nb\r\nc\r\nd", 0, LINES5x3, true, false,
         "a\r\nb\r\nc", 0},
        {"no limits: anything goes", "", "abcdefgh\r\n\r\n\r\n", 3, EditLimits{0, 0, 0}, false, false,
         "abcdefgh\r\n\r\n\r\n", 3},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The caret is passed as an empty selection at nSel.
        EditState st = FilterEditText(EditState{c.szNow, c.nSel, c.nSel}, c.szLast, c.limits, c.bSetup, c.bBackspace);
        EXPECT_EQ(st.strText, c.szExpect);
        // Setup cases only cut the text down, so their caret is not checked.
        if (!c.bSetup) {
            EXPECT_EQ(st.nSelStart, c.nExpectSel);
            EXPECT_EQ(st.nSelEnd, c.nExpectSel);
        }
    }
}

TEST(EditFilterTest, SelectionNeverRestsOnALineFeedOrInsideACharacter)
{
    const EditLimits limits = {10, 5, 0};
    EditState st = FilterEditText(EditState{"ab\r\ncd", 3, 99}, "", limits, false, false);
    EXPECT_EQ(st.nSelStart, 4);  // between CR and LF: moved past the LF
    // The end at 99 is clamped to the text's six bytes.
    EXPECT_EQ(st.nSelEnd, 6);    // beyond the text: its end
    st = FilterEditText(EditState{"aＸb", 2, -3}, "", limits, false, false);
    EXPECT_EQ(st.nSelStart, 3);  // inside the pair: after it
    // A negative end is clamped to 0.
    EXPECT_EQ(st.nSelEnd, 0);
}

TEST(EditFilterTest, LengthAndLineCount)
{
    EXPECT_EQ(EditTextLength("abＡ\r\nc", 0, 7, true), 5);  // a b Ａ CR c
    // Counted in bytes, the text is 7: a, b, two for Ａ, CR, LF, c.
    EXPECT_EQ(EditTextLength("abＡ\r\nc", 0, 7, false), 7);
    // An end before the start gives 0.
    EXPECT_EQ(EditTextLength("abc", 2, 1, false), 0);
    // An empty text has no lines. Each CR LF opens another line, so a trailing one counts an empty
    // last line.
    EXPECT_EQ(EditLineCount(""), 0);
    EXPECT_EQ(EditLineCount("a"), 1);
    EXPECT_EQ(EditLineCount("a\r\n"), 2);
    EXPECT_EQ(EditLineCount("\r\n\r\n"), 3);
}

}  // namespace
