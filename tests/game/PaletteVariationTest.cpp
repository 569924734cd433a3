// The palette variation rows and the invincibility colour channels.
#include <gtest/gtest.h>

#include <vector>

#include "game/base/PaletteVariation.h"
#include "library/draw/DrawPalette.h"

namespace {

// Entry i of the source palette: a colour that names its own entry.
std::vector<PALETTEENTRY> NumberedPalette()
{
    std::vector<PALETTEENTRY> p(PALETTE_SIZE);
    for (int i = 0; i < PALETTE_SIZE; ++i) p[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};
    return p;
}

// The source entry whose colour entry i holds.
int SourceOf(const PALETTEENTRY& e)
{
    return e.peRed;
}

struct VariationCase {
    int nVariation;
    int nRowOneFrom;   // the source entry that lands on entry 16
    int nRowTwelveFrom;  // the source entry that lands on entry 192
};

class PaletteVariationRows : public ::testing::TestWithParam<VariationCase> {};

TEST_P(PaletteVariationRows, RowsComeFromTheRightPlaceAndTheRestStays)
{
    const VariationCase c = GetParam();
    std::vector<PALETTEENTRY> src = NumberedPalette();
    std::vector<PALETTEENTRY> dest(PALETTE_SIZE);
    BuildPaletteVariation(src.data(), dest.data(), c.nVariation);
    EXPECT_EQ(c.nRowOneFrom, SourceOf(dest[16]));
    EXPECT_EQ(c.nRowTwelveFrom, SourceOf(dest[192]));
    // Each row keeps its 16 colours in order.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(c.nRowOneFrom + k, SourceOf(dest[16 + k]));
    // Outside the twelve rows nothing moves.
    for (int i : {0, 15, 208, 255}) EXPECT_EQ(i, SourceOf(dest[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(Variations, PaletteVariationRows,
                         ::testing::Values(VariationCase{0, 16, 192},     // in place
                                           VariationCase{11, 192, 176},   // rotated by eleven rows
                                           VariationCase{12, 16, 16},     // every row is row 1
                                           VariationCase{23, 192, 192},   // every row is row 12
                                           VariationCase{-1, 16, 192},    // out of range: as 0
                                           VariationCase{99, 16, 192}));  // and never past the palette

TEST(PingPongChannel, RunsUpAndDownRepeatingTheTurningLevels)
{
    int32_t nLevel = 0, nDirection = 0;
    std::vector<int32_t> seen;
    std::vector<int32_t> cycleEnds;
    for (int i = 0; i < 33; ++i) {
        seen.push_back(nLevel);
        cycleEnds.push_back(PingPongChannel(nLevel, nDirection, 16, 0, 255));
    }
    std::vector<int32_t> expected;
    for (int v = 0; v <= 240; v += 16) expected.push_back(v);  // 0, 16 .. 240
    for (int v = 240; v >= 16; v -= 16) expected.push_back(v);  // 240, 224 .. 16
    expected.push_back(16);
    expected.push_back(32);
    ASSERT_EQ(expected.size(), seen.size());
    EXPECT_EQ(expected, seen);
    // One cycle ended: on the turn at the low end, the turn from 16 back to 16.
    int nEnds = 0;
    for (size_t i = 0; i < cycleEnds.size(); ++i) {
        if (cycleEnds[i]) {
            ++nEnds;
            EXPECT_EQ(30u, i);
        }
    }
    EXPECT_EQ(1, nEnds);
}

TEST(InvincibleColours, BuildFromTheLevelBeforeTheStepAndTurnThePatternOnACycle)
{
    for (int i = 0; i < INVINCIBLE_COLOUR_COUNT; ++i) InvincibleLevels[i] = InvincibleDirections[i] = 0;
    InvinciblePattern = 0;
    StepInvincibleColours();  // levels were 0
    EXPECT_EQ(static_cast<int32_t>(0xFF000000u), InvincibleColours[1].nColor);
    EXPECT_EQ(10, InvincibleColours[2].nBlendMode);
    StepInvincibleColours();  // levels were 16
    EXPECT_EQ(static_cast<int32_t>(0xFF101010u), InvincibleColours[1].nColor);
    EXPECT_EQ(static_cast<int32_t>(0xFF100004u), InvincibleColours[7].nColor);   // (v, 0, v / 4)
    EXPECT_EQ(static_cast<int32_t>(0xFF040010u), InvincibleColours[8].nColor);   // (v / 4, 0, v)
    EXPECT_EQ(static_cast<int32_t>(0xFF100000u), InvincibleColours[9].nColor);   // pattern 0: red
    for (int i = 0; i < 30; ++i) StepInvincibleColours();  // the first cycle ends
    EXPECT_EQ(1, InvinciblePattern);
    StepInvincibleColours();
    EXPECT_EQ(static_cast<int32_t>(0xFF002000u), InvincibleColours[9].nColor);  // pattern 1: green, level 32
}

}  // namespace
