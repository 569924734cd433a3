// Where a font puts its characters and how it measures a text, without a device:
// fixed cells, double-byte pairs, centring, the full-width space, letter pictures
// and proportional lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/draw/Font.h"

namespace {

// Records what the layout draws; single bytes measure 8 x 12, pairs 14 x 15.
class RecordingGlyphs : public GlyphTarget {
public:
    struct Call {
        int32_t x, y;
        std::string text;
        bool operator==(const Call& o) const { return x == o.x && y == o.y && text == o.text; }
    };
    void DrawGlyphs(int32_t x, int32_t y, const char* p, int32_t n) override
    {
        calls.push_back({x, y, std::string(p, static_cast<size_t>(n))});
    }
    SIZE MeasureGlyphs(const char* p, int32_t n) override
    {
        (void)p;
        return n == 2 ? SIZE{14, 15} : SIZE{8 * n, 12};
    }
    std::vector<Call> calls;
};

void PrintTo(const RecordingGlyphs::Call& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ", \"" << c.text << "\")";
}

// A font as far as the layout reads it: its cell and line sizes.
struct CellFont : Font {
    CellFont(int32_t nCell, int32_t nLine)
    {
        m_nCellWidth = nCell;
        m_nLineHeight = nLine;
    }
};

typedef std::vector<RecordingGlyphs::Call> Calls;

TEST(FontLayoutTest, FixedCellsPlacePairsAtTheCellAndSingleBytesSlightlyIn)
{
    CellFont font(16, 16);
    RecordingGlyphs g;
    // "漢" and "字" are pairs; a single byte sits cell / 8 in and line / 16 - 1 down.
    font.LayoutText(g, 100, 50, "漢A字\nb", false);
    EXPECT_EQ((Calls{{100, 50, "漢"}, {118, 50, "A"}, {132, 50, "字"}, {102, 66, "b"}}), g.calls);

    CellFont big(32, 32);
    RecordingGlyphs g2;
    big.LayoutText(g2, 0, 0, "xy", false);
    EXPECT_EQ((Calls{{4, 1, "x"}, {36, 1, "y"}}), g2.calls);
    CellFont small(10, 10);
    RecordingGlyphs g3;
    small.LayoutText(g3, 0, 0, "x", false);
    EXPECT_EQ((Calls{{1, -1, "x"}}), g3.calls);
}

TEST(FontLayoutTest, FullWidthSpaceAndPictureLettersLeaveTheirCellsEmpty)
{
    CellFont font(16, 16);
    RecordingGlyphs g;
    font.LayoutText(g, 0, 0, "あ　いaZ", true);
    EXPECT_EQ((Calls{{0, 0, "あ"}, {32, 0, "い"}, {66, 0, "Z"}}), g.calls);
    RecordingGlyphs letters;
    font.LayoutText(letters, 0, 0, "aZ", false);
    EXPECT_EQ((Calls{{2, 0, "a"}, {18, 0, "Z"}}), letters.calls);
}

TEST(FontLayoutTest, CentringMeasuresEachCharacter)
{
    CellFont font(16, 20);
    font.m_bCentre = 1;
    RecordingGlyphs g;
    font.LayoutText(g, 10, 0, "A漢", false);
    // x0 + p + cell / 2 - width / 2, y0 + t + line / 2 - height / 2
    EXPECT_EQ((Calls{{10 + 8 - 4, 10 - 6, "A"}, {10 + 16 + 8 - 7, 10 - 7, "漢"}}), g.calls);
}

TEST(FontLayoutTest, ALeadByteAtTheEndIsASingleByte)
{
    CellFont font(16, 16);
    RecordingGlyphs g;
    const char szText[] = {'A', '\x82', 0};
    font.LayoutText(g, 0, 0, szText, false);
    ASSERT_EQ(2u, g.calls.size());
    EXPECT_EQ((RecordingGlyphs::Call{18, 0, "\x82"}), g.calls[1]);
    EXPECT_EQ(32, font.MeasureText(szText).cx);
}

TEST(FontLayoutTest, ProportionalFontsDrawWholeLines)
{
    CellFont font(0, 18);
    RecordingGlyphs g;
    font.LayoutText(g, 5, 7, "first line\n\nthird あ", true);
    EXPECT_EQ((Calls{{5, 7, "first line"}, {5, 43, "third あ"}}), g.calls);
}

TEST(FontLayoutTest, MeasureCountsCellsAndLines)
{
    struct Case {
        const char* szText;
        int32_t cx, cy;
    } cases[] = {
        {"ab\n\nc", 32, 48}, {"あいう\nab", 48, 32}, {"", 0, 16}, {"abc\n", 48, 32}, {"　\n\n\n", 16, 64},
    };
    CellFont font(16, 16);
    for (const Case& c : cases) {
        const SIZE size = font.MeasureText(c.szText);
        EXPECT_EQ(c.cx, size.cx) << c.szText;
        EXPECT_EQ(c.cy, size.cy) << c.szText;
    }
    // Lines longer than any buffer are measured whole.
    const std::string strLong(3000, 'x');
    EXPECT_EQ(3000 * 16, font.MeasureText((strLong + "\nab").c_str()).cx);
    EXPECT_EQ(2, LineLength("ab\ncd"));
    EXPECT_EQ(4, LineLength("abcd"));
    EXPECT_EQ(0, LineLength("\n"));
}

}  // namespace
