// The arithmetic of the per-pixel effects over memory buffers, mode by mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/draw/DrawUnPal.h"
#include "library/draw/PixelEffectBlur.h"
#include "library/draw/PixelEffectColor.h"
#include "library/draw/PixelEffectLens.h"
#include "tests/effects/EffectTestSupport.h"

namespace {

using efftest::Argb1555;
using efftest::Image;
using efftest::Rgb565;

// ---------------------------------------------------------------- blur

TEST(BlurTable, SamplesRunFromMinusRadiusToRadiusMinusOne)
{
    // A white line at column 5 of a black 12 x 4 rectangle, both radii on one axis.
    struct Case {
        // rx is the horizontal radius; row is the expected grey per column, spread into all three
        // channels by * 0x010101.
        int32_t rx;
        std::vector<uint32_t> row;
    };
    // The window of x runs from x - rx to x + rx - 1. rx 1 lets only columns 5 and 6 see the line:
    // 255 / 2 = 127. rx 2 gives columns 4 to 7 at 255 / 4 = 63, and rx 3 gives six columns at 255
    // / 6 = 42.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 127, 127, 0, 0, 0, 0, 0}},    // the line spreads right, not left
        {2, {0, 0, 0, 0, 63, 63, 63, 63, 0, 0, 0, 0}},    // four samples, one of them the line
        {3, {0, 0, 0, 42, 42, 42, 42, 42, 42, 0, 0, 0}},  // six samples
    };
    for (const Case& c : cases) {
        Image source(32, 12, 4, 0);
        // The line covers the whole column, so the vertical radius of 1 leaves the horizontal
        // result unchanged.
        for (int32_t y = 0; y < 4; ++y) source.Set(5, y, 0x00FFFFFF);
        // The 0xAB fourth byte exists only in the target, and the expectation ORs it back in: blur
        // keeps the target's fourth byte.
        Image target(32, 12, 4, 0xAB000000);
        BlurPixels(efftest::DirectDraw32(), target.Buffer(), 0, 0, 12, 4, c.rx, 1, source.Buffer(), 0, 0, false);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 12; ++x)
                ASSERT_EQ(0xAB000000u | c.row[x] * 0x010101u, target.Get(x, y)) << "rx " << c.rx << " at " << x;
        // The blur stays inside the image and never touches the guard band.
        EXPECT_TRUE(target.GuardIntact());
    }

    // The same vertically: a line at row 3, vertical radius 2, rows 1 .. 4 take it.
    Image source(32, 4, 8, 0);
    for (int32_t x = 0; x < 4; ++x) source.Set(x, 3, 0x00FFFFFF);
    Image target(32, 4, 8, 0);
    // Horizontal radius 1 over a full-width line keeps 255 across each row. Vertical radius 2
    // spreads the line over four rows at 255 / 4 = 63.
    BlurPixels(efftest::DirectDraw32(), target.Buffer(), 0, 0, 4, 8, 1, 2, source.Buffer(), 0, 0, false);
    const uint32_t column[] = {0, 0, 63, 63, 63, 63, 0, 0};
    for (int32_t y = 0; y < 8; ++y) EXPECT_EQ(column[y] * 0x010101u, target.Get(1, y)) << y;
}

TEST(BlurTable, UniformAreaStaysUniformInEveryModesEncoding)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        uint32_t nSource;
        uint32_t nExpected;
    };
    // A uniform source must come out unchanged in value, apart from format conversion. The
    // Direct3D 16 back-buffer case turns A1R5G5B5 green 20 into R5G6B5 green 40 and drops the
    // alpha bit.
    const Case cases[] = {
        {"DirectDraw 16", efftest::DirectDraw16(), Rgb565(10, 40, 20), Rgb565(10, 40, 20)},
        {"DirectDraw 32 keeps the fourth byte", efftest::DirectDraw32(), 0x00641E0A, 0x7F641E0A},
        {"Direct3D 16 with the alpha bit", efftest::Direct3D16(), Argb1555(10, 20, 30), Argb1555(10, 20, 30)},
        {"Direct3D 16 back buffer: green doubled, no alpha", efftest::Direct3D16Back(), Argb1555(10, 20, 30),
         Rgb565(10, 40, 30)},
        {"Direct3D 32 keeps the fourth byte", efftest::Direct3D32(), 0xFF102030, 0x7F102030},
    };
    for (const Case& c : cases) {
        Image source(c.mode.nDepth, 6, 5, c.nSource);
        // At 32-bit the target starts with fourth byte 0x7F, and the expected values keep it. The
        // Direct3D 32 source's 0xFF is not copied.
        Image target(c.mode.nDepth, 6, 5, c.mode.nDepth == 32 ? 0x7F000000 : 0);
        BlurPixels(c.mode, target.Buffer(), 0, 0, 6, 5, 3, 2, source.Buffer(), 0, 0, false);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 6; ++x) ASSERT_EQ(c.nExpected, target.Get(x, y)) << c.name << " " << x << "," << y;
    }
    // 8-bit colour and a radius of 0 change nothing.
    Image source8(8, 4, 4, 9), target8(8, 4, 4, 3);
    // At 8-bit the blur does nothing, so the target keeps 3.
    BlurPixels(efftest::DirectDraw8(), target8.Buffer(), 0, 0, 4, 4, 1, 1, source8.Buffer(), 0, 0, false);
    EXPECT_EQ(3u, target8.Get(1, 1));
    Image source(32, 4, 4, 0x00FFFFFF), target(32, 4, 4, 0);
    BlurPixels(efftest::DirectDraw32(), target.Buffer(), 0, 0, 4, 4, 0, 3, source.Buffer(), 0, 0, false);
    // Horizontal radii 0 and -1 are both no-ops, even with a vertical radius of 3, so the target
    // stays 0.
    BlurPixels(efftest::DirectDraw32(), target.Buffer(), 0, 0, 4, 4, -1, 3, source.Buffer(), 0, 0, false);
    EXPECT_EQ(0u, target.Get(1, 1));
}

TEST(BlurTable, TransparentPixelsKeepTheTargetAndDoNotDarkenEdges)
{
    const uint32_t KEY = 0x00FF00FF, COLOUR = 0x00204060, BACK = 0x00111111;
    Image source(32, 8, 8, KEY);
    for (int32_t y = 2; y <= 4; ++y)
        for (int32_t x = 2; x <= 4; ++x) source.Set(x, y, COLOUR);
    Image target(32, 8, 8, BACK);
    // With the flag, keyed samples are left out of both the sum and the count. The 3 x 3 square
    // therefore stays exactly COLOUR, and target pixels whose own source is the key keep BACK.
    BlurPixels(efftest::DirectDraw32(KEY), target.Buffer(), 0, 0, 8, 8, 1, 1, source.Buffer(), 0, 0, true);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool bInside = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            ASSERT_EQ(bInside ? COLOUR : BACK, target.Get(x, y)) << x << "," << y;
        }
    // Without the flag the key colour is averaged in like any other.
    Image plain(32, 8, 8, BACK);
    BlurPixels(efftest::DirectDraw32(KEY), plain.Buffer(), 0, 0, 8, 8, 1, 1, source.Buffer(), 0, 0, false);
    // Without the flag, magenta is averaged in at (2, 2), and (5, 5) is written from a window that
    // still reaches COLOUR at (4, 4).
    EXPECT_NE(COLOUR, plain.Get(2, 2));
    EXPECT_NE(BACK, plain.Get(5, 5));
}

TEST(BlurTable, RectanglesRunningPastEitherSurfaceStayInside)
{
    // Target 6 x 4; the rectangle starts at (-2, -1) and is 10 x 7; the source is
    // 4 x 4 and read from (-1, 0): target (x, y) reads source (x + 1, y + 1).
    const uint32_t P = 0x00336699, BACK = 0x00010203;
    Image source(32, 4, 4, P);
    Image target(32, 6, 4, BACK);
    // Only target pixels inside both the target and the shifted source are written. Every source
    // pixel is P, so each written pixel comes out P however its window was clipped.
    BlurPixels(efftest::DirectDraw32(), target.Buffer(), -2, -1, 10, 7, 2, 2, source.Buffer(), -1, 0, false);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(x <= 2 && y <= 2 ? P : BACK, target.Get(x, y)) << x << "," << y;
    EXPECT_TRUE(target.GuardIntact());
    EXPECT_TRUE(source.GuardIntact());
}

// ---------------------------------------------------------------- mosaic

TEST(MosaicTable, BlocksTakeTheCornerOrTheAverageByMode)
{
    // A 4 x 4 source in blocks of 2; each case names the colours of the four
    // blocks (top-left, top-right, bottom-left, bottom-right).
    struct Case {
        const char* name;
        PIXELMODE mode;
        // Gives the source pixel for each position, so each mode gets values in its own encoding.
        uint32_t (*pixel)(int32_t x, int32_t y);
        uint32_t nTargetFill;
        uint32_t blocks[4];
    };
    // Corner modes take the block's top-left pixel: 8-bit reads 10x + 40y at (0, 0), (2, 0), (0,
    // 2) and (2, 2), giving 0, 20, 80 and 100. Averaging modes take the mean. In DirectDraw 32,
    // block 0 is (0 + 10 + 40 + 50) / 4 = 25 = 0x19 under the target's kept 0x33. The back-buffer
    // case also turns 5-bit green 1 into 6-bit 2.
    const Case cases[] = {
        {"DirectDraw 8: corner", efftest::DirectDraw8(), [](int32_t x, int32_t y) { return uint32_t(10 * x + 40 * y); },
         0, {0, 20, 80, 100}},
        {"Direct3D 16: corner", efftest::Direct3D16(),
         [](int32_t x, int32_t y) { return Argb1555(x + 4 * y, 1, 2); }, 0,
         {Argb1555(0, 1, 2), Argb1555(2, 1, 2), Argb1555(8, 1, 2), Argb1555(10, 1, 2)}},
        {"Direct3D 16: corner in the back buffer's format", efftest::Direct3D16Back(),
         [](int32_t x, int32_t y) { return Argb1555(x + 4 * y, 1, 2); }, 0,
         {Rgb565(0, 2, 2), Rgb565(2, 2, 2), Rgb565(8, 2, 2), Rgb565(10, 2, 2)}},
        {"DirectDraw 32: average, fourth byte kept", efftest::DirectDraw32(),
         [](int32_t x, int32_t y) { return PackRGB32(10 * x + 40 * y, 0, 0); }, 0x33000000,
         {0x33190000, 0x332D0000, 0x33690000, 0x337D0000}},
        {"Direct3D 32: average", efftest::Direct3D32(),
         [](int32_t x, int32_t y) { return 0xFF000000u | PackRGB32(0, 10 * x + 40 * y, 0); }, 0x33000000,
         {0x33001900, 0x33002D00, 0x33006900, 0x33007D00}},
        // Channels averaged in 0-255: (0 + 8 + 32 + 41) / 4 = 20 -> 2, not 2.5.
        {"DirectDraw 16: average through 0-255", efftest::DirectDraw16(),
         [](int32_t x, int32_t y) { return Rgb565(x + 4 * y, 0, 0); }, 0,
         {Rgb565(2, 0, 0), Rgb565(4, 0, 0), Rgb565(10, 0, 0), Rgb565(12, 0, 0)}},
    };
    for (const Case& c : cases) {
        Image source(c.mode.nDepth, 4, 4);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) source.Set(x, y, c.pixel(x, y));
        Image target(c.mode.nDepth, 4, 4, c.nTargetFill);
        // Block size 2 over the whole 4 x 4, with no transparency.
        MosaicPixels(c.mode, target.Buffer(), 0, 0, 4, 4, 2, source.Buffer(), 0, 0, false);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(c.blocks[(y / 2) * 2 + x / 2], target.Get(x, y)) << c.name << " at " << x << "," << y;
        EXPECT_TRUE(target.GuardIntact()) << c.name;
    }
}

TEST(MosaicTable, BlocksCutByTheRectangleAverageOnlyWhatIsInside)
{
    // Red is 10x and green is 10y, so a block's average shows which pixels it took in.
    Image source(32, 8, 8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) source.Set(x, y, PackRGB32(10 * x, 10 * y, 0));
    const uint32_t BACK = 0x00ABCDEF;
    Image target(32, 8, 5, BACK);
    // A 5 x 3 rectangle in blocks of 2 cuts the third block column to one pixel wide and the
    // second block row to one pixel high.
    MosaicPixels(efftest::DirectDraw32(), target.Buffer(), 0, 0, 5, 3, 2, source.Buffer(), 0, 0, false);
    EXPECT_EQ(PackRGB32(5, 5, 0), target.Get(1, 1));   // 2 x 2 block
    EXPECT_EQ(PackRGB32(40, 5, 0), target.Get(4, 1));  // one column of two pixels
    EXPECT_EQ(PackRGB32(40, 20, 0), target.Get(4, 2)); // one pixel
    EXPECT_EQ(PackRGB32(5, 20, 0), target.Get(0, 2));  // one row of two pixels
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(BACK, target.Get(5, y)) << y;
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(BACK, target.Get(x, 3)) << x;
    // A rectangle past the target's edges paints only inside it.
    MosaicPixels(efftest::DirectDraw32(), target.Buffer(), -3, -3, 20, 20, 4, source.Buffer(), -1, 0, false);
    EXPECT_TRUE(target.GuardIntact());
}

TEST(MosaicTable, BlockSizeOneCopiesExceptForRoundingThrough255)
{
    Image source16(16, 2, 1);
    source16.Set(0, 0, Rgb565(1, 1, 1));
    source16.Set(1, 0, Rgb565(31, 63, 31));
    Image target16(16, 2, 1, 0x1234);
    MosaicPixels(efftest::DirectDraw16(), target16.Buffer(), 0, 0, 2, 1, 1, source16.Buffer(), 0, 0, false);
    EXPECT_EQ(0u, target16.Get(0, 0));  // 1 x 255 / 31 = 8, 8 x 31 / 255 = 0
    EXPECT_EQ(Rgb565(31, 63, 31), target16.Get(1, 0));

    // Direct3D 16 takes the corner pixel as it is, so 1 survives where DirectDraw 16's trip
    // through 0-255 loses it.
    Image sourceD3D(16, 2, 1, Argb1555(1, 1, 1));
    Image targetD3D(16, 2, 1, 0);
    MosaicPixels(efftest::Direct3D16(), targetD3D.Buffer(), 0, 0, 2, 1, 1, sourceD3D.Buffer(), 0, 0, false);
    EXPECT_EQ(Argb1555(1, 1, 1), targetD3D.Get(0, 0));

    // Size 0 or below paints nothing.
    MosaicPixels(efftest::Direct3D16(), targetD3D.Buffer(), 0, 0, 2, 1, 0, source16.Buffer(), 0, 0, false);
    // A negative size behaves like 0, and the check below shows the earlier copy is still there.
    MosaicPixels(efftest::Direct3D16(), targetD3D.Buffer(), 0, 0, 2, 1, -2, source16.Buffer(), 0, 0, false);
    EXPECT_EQ(Argb1555(1, 1, 1), targetD3D.Get(0, 0));
}

TEST(MosaicTable, TransparentPixelsAreLeftOutOrSkipTheBlock)
{
    const uint32_t KEY = 0x00FF00FF, BACK = 0x00101010;
    Image source(32, 4, 2, KEY);
    source.Set(1, 0, PackRGB32(100, 0, 0));
    source.Set(1, 1, PackRGB32(50, 0, 0));  // block 0: two of four pixels; block 1: all transparent
    Image target(32, 4, 2, BACK);
    // Block 0 averages its two opaque pixels, (100 + 50) / 2 = 75, and leaves out the keyed ones.
    MosaicPixels(efftest::DirectDraw32(KEY), target.Buffer(), 0, 0, 4, 2, 2, source.Buffer(), 0, 0, true);
    EXPECT_EQ(PackRGB32(75, 0, 0), target.Get(0, 0));
    EXPECT_EQ(BACK, target.Get(2, 0));

    // Corner sample: a transparent corner skips the whole block.
    Image source16(16, 2, 2, Argb1555(5, 5, 5));
    // Direct3D16(0) makes 0 the key, so the block's top-left corner is transparent.
    source16.Set(0, 0, 0);
    Image target16(16, 2, 2, 0x7777);
    MosaicPixels(efftest::Direct3D16(0), target16.Buffer(), 0, 0, 2, 2, 2, source16.Buffer(), 0, 0, true);
    EXPECT_EQ(0x7777u, target16.Get(1, 1));
    // Without the flag the corner value 0 is painted across the block.
    MosaicPixels(efftest::Direct3D16(0), target16.Buffer(), 0, 0, 2, 2, 2, source16.Buffer(), 0, 0, false);
    EXPECT_EQ(0u, target16.Get(1, 1));
}

// ---------------------------------------------------------------- colour change

TEST(ChangePalColorTable, LevelWeights)
{
    // Level 0 has weight -1 and draws nothing; levels 5 and above weigh 0, which gives the plain
    // colour. The hardware weights 80 and 48 at levels 2 and 3 differ from the pixel path's 64 and
    // 32.
    const int32_t hardware[] = {-1, 128, 80, 48, 16, 0, 0, 0};
    const int32_t pixel[] = {-1, 128, 64, 32, 16, 0, 0, 0};
    for (int32_t nLevel = 0; nLevel < 8; ++nLevel) {
        EXPECT_EQ(hardware[nLevel], PalColorHardwareWeight(nLevel)) << nLevel;
        EXPECT_EQ(pixel[nLevel], PalColorPixelWeight(nLevel)) << nLevel;
    }
    // Out-of-range levels follow the ends: negative ones act like level 0 and large ones like
    // level 5 and above.
    EXPECT_EQ(-1, PalColorPixelWeight(-3));
    EXPECT_EQ(0, PalColorHardwareWeight(1000));
}

// hbt entry (a, b): the mix of colours a and b; here simply their mean.
std::vector<uint8_t> MeanTable()
{
    std::vector<uint8_t> hbt(256 * 256);
    for (int32_t a = 0; a < 256; ++a)
        for (int32_t b = 0; b < 256; ++b) hbt[a * 256 + b] = static_cast<uint8_t>((a + b) / 2);
    return hbt;
}

TEST(ChangePalColorTable, EachModeAndLevel)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        PALETTEENTRY colour;  // palette entry 7 (index 200 in 8-bit colour)
        uint32_t nSource;
        uint32_t nTarget;
        int32_t nLevel;
        uint32_t nExpected;
    };
    // C255 holds 0-255 channels; RAW565 stays inside the 5-, 6- and 5-bit ranges for the
    // DirectDraw 16 path.
    const PALETTEENTRY C255 = {200, 100, 0, 0};
    const PALETTEENTRY RAW565 = {25, 50, 3, 0};
    // At level 1 the 32-bit paths average: (0x20 + 200) / 2 = 116 = 0x74, (0x40 + 100) / 2 = 82 =
    // 0x52, and 0x60 / 2 = 48 = 0x30. DirectDraw 32 halves toward the colour once per level: level
    // 2 gives (116 + 200) / 2 = 158 = 0x9E, and level 9 stops one step short at 199 = 0xC7. At
    // 8-bit the mean table gives (100 + 200) / 2 = 150, then (150 + 200) / 2 = 175.
    const Case cases[] = {
        {"D3D 32 level 1: exact average", efftest::Direct3D32(), C255, 0xFF204060, 0, 1, 0xFF745230},
        {"D3D 32 level 2: weight 64", efftest::Direct3D32(), C255, 0xFF204060, 0, 2, 0xFF9D5A18},
        {"D3D 32 level 5: the plain colour", efftest::Direct3D32(), C255, 0xFF204060, 0, 5, 0xFFC86400},
        {"D3D 32 level 0: nothing", efftest::Direct3D32(), C255, 0xFF204060, 0x12345678, 0, 0x12345678},
        {"D3D 16 level 1", efftest::Direct3D16(), C255, Argb1555(4, 8, 12), 0, 1, Argb1555(14, 10, 6)},
        {"D3D 16 level 7", efftest::Direct3D16(), C255, Argb1555(4, 8, 12), 0, 7, Argb1555(24, 12, 0)},
        {"D3D 16 back buffer level 1: green = source + colour", efftest::Direct3D16Back(), C255,
         Argb1555(4, 8, 12), 0, 1, Rgb565(14, 20, 6)},
        {"D3D 16 back buffer level 2", efftest::Direct3D16Back(), C255, Argb1555(4, 8, 12), 0, 2,
         Rgb565(18, 20, 3)},
        {"DD 32 level 1", efftest::DirectDraw32(), C255, 0x00204060, 0x5A000000, 1, 0x5A745230},
        {"DD 32 level 2: halved twice", efftest::DirectDraw32(), C255, 0x00204060, 0x5A000000, 2, 0x5A9E5B18},
        {"DD 32 level 9: one step short of the colour", efftest::DirectDraw32(), C255, 0x00204060, 0x5A000000, 9,
         0x5AC76300},
        {"DD 32 negative level: nothing", efftest::DirectDraw32(), C255, 0x00204060, 0x5A000000, -1, 0x5A000000},
        {"DD 16 level 1 through 0-255", efftest::DirectDraw16(), RAW565, Rgb565(4, 8, 12), 0, 1, Rgb565(14, 28, 7)},
        {"DD 16 level 2", efftest::DirectDraw16(), RAW565, Rgb565(4, 8, 12), 0, 2, Rgb565(19, 39, 5)},
        {"DD 8 level 1: the table once", efftest::DirectDraw8(), C255, 100, 0, 1, 150},
        {"DD 8 level 2: the table twice", efftest::DirectDraw8(), C255, 100, 0, 2, 175},
        {"DD 8 level 0: nothing", efftest::DirectDraw8(), C255, 100, 9, 0, 9},
    };
    const std::vector<uint8_t> hbt = MeanTable();
    for (const Case& c : cases) {
        PALETTEENTRY palette[256] = {};
        palette[7] = c.colour;
        // At 8-bit the colour is an index mixed through the table, so 200 is passed; the other
        // depths look up palette entry 7.
        const uint8_t nIndex = c.mode.nDepth == 8 ? 200 : 7;
        Image source(c.mode.nDepth, 1, 1, c.nSource), target(c.mode.nDepth, 1, 1, c.nTarget);
        ChangePalColorPixels(c.mode, target.Buffer(), 0, 0, 1, 1, source.Buffer(), 0, 0, false, palette, nIndex,
                             hbt.data(), c.nLevel);
        EXPECT_EQ(c.nExpected, target.Get(0, 0)) << c.name;
        EXPECT_TRUE(target.GuardIntact()) << c.name;
    }
}

TEST(ChangePalColorTable, TransparentSourcesAndBothSurfacesClip)
{
    PALETTEENTRY palette[256] = {};
    // Entry 1 is white, so level 1 over a black source gives 255 / 2 = 127 = 0x7F in each channel.
    palette[1] = {255, 255, 255, 0};
    const uint32_t KEY = 0x00FF00FF;
    Image source(32, 3, 3, 0x00000000);
    source.Set(1, 1, KEY);
    Image target(32, 4, 4, 0x00123456);
    // Both rectangles start at x -1, so target x reads source x; the 3 x 3 source limits the
    // writes to columns and rows 0 to 2.
    ChangePalColorPixels(efftest::DirectDraw32(KEY), target.Buffer(), -1, 0, 5, 5, source.Buffer(), -1, 0, true,
                         palette, 1, nullptr, 1);
    // Target x reads source x, so column 0 .. 2 of rows 0 .. 2; (1, 1) is transparent.
    EXPECT_EQ(0x007F7F7Fu, target.Get(0, 0));
    EXPECT_EQ(0x00123456u, target.Get(1, 1));
    EXPECT_EQ(0x007F7F7Fu, target.Get(2, 2));
    EXPECT_EQ(0x00123456u, target.Get(3, 0));
    EXPECT_EQ(0x00123456u, target.Get(0, 3));
    EXPECT_TRUE(target.GuardIntact());
    // 8-bit colour without a mixing table changes nothing.
    Image source8(8, 1, 1, 5), target8(8, 1, 1, 6);
    // No mixing table is given at 8-bit, so the target keeps 6.
    ChangePalColorPixels(efftest::DirectDraw8(), target8.Buffer(), 0, 0, 1, 1, source8.Buffer(), 0, 0, false, palette,
                         1, nullptr, 1);
    EXPECT_EQ(6u, target8.Get(0, 0));
}

// ---------------------------------------------------------------- half transparency

TEST(HalfBlendTable, OverTransparentAndOpaqueTargets)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        bool bFlag;
        uint32_t nSource;
        uint32_t nTarget;
        uint32_t nExpected;
    };
    const uint32_t KEY16 = Rgb565(31, 0, 31), KEY32 = 0x00FF00FF;
    // DirectDraw 16 over a colour works in 0-255: red 4 becomes 32 and 10 becomes 82, their mean
    // 57 gives 57 * 31 / 255 = 6. DirectDraw 32 gives (0x20 + 0xA0) / 2 = 0x60 and keeps the
    // target's 0x33. Over the key, the source's 0x77 is dropped. On the back buffer, source green
    // 8 doubles to 16 in six bits, and (40 + 16) / 2 = 28.
    const Case cases[] = {
        {"DD 16 over the key: the source at full strength", efftest::DirectDraw16(KEY16), true, Rgb565(4, 8, 12), KEY16,
         Rgb565(4, 8, 12)},
        {"DD 16 over a colour: mean through 0-255", efftest::DirectDraw16(KEY16), true, Rgb565(4, 8, 12),
         Rgb565(10, 20, 30), Rgb565(6, 13, 20)},
        {"DD 16 transparent source skipped", efftest::DirectDraw16(KEY16), true, KEY16, Rgb565(10, 20, 30),
         Rgb565(10, 20, 30)},
        {"DD 32 over the key: source bytes, fourth byte kept", efftest::DirectDraw32(KEY32), true, 0x77204060, KEY32,
         0x00204060},
        {"DD 32 over a colour", efftest::DirectDraw32(KEY32), true, 0x00204060, 0x33A0C0E0, 0x336080A0},
        {"DD 8 over index 0: the source index", efftest::DirectDraw8(), true, 100, 0, 100},
        {"DD 8 over a colour: the table", efftest::DirectDraw8(), true, 100, 50, 75},
        {"DD 8 source index 0 skipped with the flag", efftest::DirectDraw8(), true, 0, 50, 50},
        {"DD 8 source index 0 mixed without it", efftest::DirectDraw8(), false, 0, 50, 25},
        {"D3D 16", efftest::Direct3D16(0), true, Argb1555(4, 8, 12), Argb1555(10, 20, 30), Argb1555(7, 14, 21)},
        {"D3D 16 over an empty texel: no special case", efftest::Direct3D16(0), true, Argb1555(4, 8, 12), 0,
         Argb1555(2, 4, 6)},
        {"D3D 16 transparent source skipped", efftest::Direct3D16(0), true, 0, Argb1555(10, 20, 30),
         Argb1555(10, 20, 30)},
        {"D3D 16 back buffer: green (target + 2 x source) / 2", efftest::Direct3D16Back(0), true, Argb1555(4, 8, 12),
         Rgb565(10, 40, 30), Rgb565(7, 28, 21)},
        {"D3D 32: fourth byte 255", efftest::Direct3D32(0), true, 0x80204060, 0x00A0C0E0, 0xFF6080A0},
    };
    const std::vector<uint8_t> hbt = MeanTable();
    for (const Case& c : cases) {
        Image source(c.mode.nDepth, 1, 1, c.nSource), target(c.mode.nDepth, 1, 1, c.nTarget);
        // Each case sets its own flag; the mean table serves the 8-bit cases.
        HalfBlendPixels(c.mode, target.Buffer(), 0, 0, 1, 1, source.Buffer(), 0, 0, c.bFlag, hbt.data());
        EXPECT_EQ(c.nExpected, target.Get(0, 0)) << c.name;
        EXPECT_TRUE(target.GuardIntact()) << c.name;
    }
}

// ---------------------------------------------------------------- tint

TEST(ChangeColorTable, EachDepthAndTheClippedRectangle)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        uint32_t nPixel;
        int32_t nAlpha;
        uint8_t r, g, b;
        uint32_t nExpected;
    };
    // At alpha 128, white over 0xC86432 gives (200 * 128 + 255 * 128) / 256 = 227 = 0xE3, then 177
    // = 0xB1 and 152 = 0x98. At alpha 255, red is 200 * 255 / 256 = 199 = 0xC7. Direct3D 32 writes
    // 0xFF as the fourth byte.
    const Case cases[] = {
        {"32, alpha 255 keeps 255/256 and adds 1/256", efftest::Direct3D32(), 0x00C86432, 255, 0, 0, 255, 0xFFC76332},
        {"32, alpha 0 gives the colour", efftest::Direct3D32(), 0x00C86432, 0, 0, 0, 255, 0xFF0000FF},
        {"32, alpha 128", efftest::Direct3D32(), 0x00C86432, 128, 255, 255, 255, 0xFFE3B198},
        {"16, alpha 0: the colour in the format", efftest::Direct3D16(), Argb1555(20, 10, 5), 0, 255, 0, 0,
         Argb1555(31, 0, 0)},
        {"16, alpha 255", efftest::Direct3D16(), Argb1555(20, 10, 5), 255, 255, 0, 0, Argb1555(20, 9, 4)},
    };
    for (const Case& c : cases) {
        Image target(c.mode.nDepth, 3, 3, c.nPixel);
        // The rectangle (-2, -2) 4 x 4 covers only x and y 0 to 1 of the 3 x 3 target; (2, 1) and
        // (0, 2) must stay.
        ChangeColorPixels(c.mode, target.Buffer(), -2, -2, 4, 4, c.nAlpha, c.r, c.g, c.b);
        EXPECT_EQ(c.nExpected, target.Get(0, 0)) << c.name;
        EXPECT_EQ(c.nExpected, target.Get(1, 1)) << c.name;
        EXPECT_EQ(c.nPixel, target.Get(2, 1)) << c.name;
        EXPECT_EQ(c.nPixel, target.Get(0, 2)) << c.name;
        EXPECT_TRUE(target.GuardIntact()) << c.name;
    }
}

// ---------------------------------------------------------------- lens

TEST(LensTable, DepthAndOffsets)
{
    struct Case {
        int32_t r, d;
        bool bLens;
        int32_t nDepth;
    };
    // Pairs of radius and distance with whether a lens results and the depth written. A negative
    // input gives false and depth 0, while (1, 1) and (2, 4) give false yet still write a depth.
    const Case cases[] = {
        {5, 0, true, 5},   {1, 1, false, 1},   {2, 1, true, 2},   {2, 4, false, 4},
        {3, 4, true, 5},   {10, 10, true, 14}, {-1, 3, false, 0}, {3, -1, false, 0},
    };
    for (const Case& c : cases) {
        int32_t nDepth = 0;
        EXPECT_EQ(c.bLens, LensDepth(c.r, c.d, nDepth)) << c.r << "," << c.d;
        EXPECT_EQ(c.nDepth, nDepth) << c.r << "," << c.d;
    }
    // r 10, d 10, E 14: offsets shrink toward the centre; rounding is +0.5 then
    // truncation toward zero, so they are not symmetric.
    struct Offset {
        int32_t j, i, u, v;
    };
    const Offset offsets[] = {{5, 0, 4, 0}, {-5, 0, -3, 0}, {0, 0, 0, 0}, {6, 8, 6, 8}, {0, -10, 0, -9}};
    for (const Offset& o : offsets) {
        int32_t u = 99, v = 99;
        // Offsets for radius 10 and depth 14, the (10, 10) case above.
        LensOffset(o.j, o.i, 10, 14, u, v);
        EXPECT_EQ(o.u, u) << o.j << "," << o.i;
        EXPECT_EQ(o.v, v) << o.j << "," << o.i;
    }
}

TEST(LensTable, DistanceZeroFillsTheCircleWithTheCentrePixel)
{
    Image source(32, 21, 21);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) source.Set(x, y, PackRGB32(x, y, 7));
    const uint32_t BACK = 0x00EEEEEE;
    Image target(32, 21, 21, BACK);
    // Centre (10, 10), radius 5, distance 0; the 640 x 480 display is large enough not to clip.
    ASSERT_TRUE(LensPixels(efftest::DirectDraw32(0x00FF00FF), target.Buffer(), 10, 10, 5, 0, source.Buffer(), 10, 10,
                           640, 480));
    for (int32_t i = -10; i <= 10; ++i)
        for (int32_t j = -10; j <= 10; ++j) {
            const int32_t d2 = i * i + j * j;
            uint32_t nExpected = BACK;
            // Strictly inside the circle every pixel shows the centre pixel.
            if (d2 < 25) nExpected = source.Get(10, 10);
            else if (d2 == 25) nExpected = source.Get(10 + j, 10 + i);  // the rim joins the picture
            ASSERT_EQ(nExpected, target.Get(10 + j, 10 + i)) << j << "," << i;
        }
    // No lens: nothing drawn.
    Image untouched(32, 21, 21, BACK);
    // Radius 1 at distance 1 is no lens: the call returns false and draws nothing.
    EXPECT_FALSE(LensPixels(efftest::DirectDraw32(), untouched.Buffer(), 10, 10, 1, 1, source.Buffer(), 10, 10, 640,
                            480));
    EXPECT_EQ(BACK, untouched.Get(10, 10));
}

TEST(LensTable, ReadsStayInsideTheDisplayAndTheSourceAndSkipTransparentPixels)
{
    const uint32_t KEY = 0x00FF00FF, BACK = 0x00EEEEEE;
    // A uniform source except for the key at (5, 5).
    Image source(32, 12, 12, 0x00010101);
    source.Set(5, 5, KEY);
    Image target(32, 12, 12, BACK);
    // Radius 4 around (10, 10) with distance 0: the inside reads (10, 10), the rim
    // its own place. A display 10 wide and 11 high leaves out column 10.
    LensPixels(efftest::DirectDraw32(KEY), target.Buffer(), 10, 10, 4, 0, source.Buffer(), 10, 10, 10, 11);
    // The inside reads (10, 10), whose x is outside the display, so the centre stays BACK.
    EXPECT_EQ(BACK, target.Get(10, 10));
    EXPECT_EQ(0x00010101u, target.Get(6, 10));  // the rim reads (6, 10)
    EXPECT_EQ(BACK, target.Get(10, 6));         // the rim reads (10, 6)
    // Target pixels of the rim beyond the display read outside it and stay.
    Image small(32, 16, 16, BACK);
    // The display is large, but the source is only 12 x 12.
    LensPixels(efftest::DirectDraw32(KEY), small.Buffer(), 10, 10, 4, 0, source.Buffer(), 10, 10, 640, 480);
    EXPECT_EQ(BACK, small.Get(14, 10));   // reads (14, 10): outside the 12-wide source
    // (11, 10) reads x 11, still inside the 12-wide source.
    EXPECT_EQ(0x00010101u, small.Get(11, 10));
    EXPECT_TRUE(small.GuardIntact());
    // A transparent source pixel leaves its target pixel.
    Image keyed(32, 12, 12, BACK);
    // Centre (5, 5) reads the keyed pixel, so the inside keeps BACK.
    LensPixels(efftest::DirectDraw32(KEY), keyed.Buffer(), 5, 5, 3, 0, source.Buffer(), 5, 5, 640, 480);
    EXPECT_EQ(BACK, keyed.Get(5, 5));
    EXPECT_EQ(0x00010101u, keyed.Get(2, 5));  // the rim reads (2, 5)
    // A centre far outside the target draws nothing and stays inside.
    LensPixels(efftest::DirectDraw32(KEY), keyed.Buffer(), -100, 5, 50, 3, source.Buffer(), 5, 5, 640, 480);
    EXPECT_TRUE(keyed.GuardIntact());
}

// ---------------------------------------------------------------- rotation

TEST(RotationFactorTable, FixedPointFactors)
{
    struct Case {
        int32_t nAngle, s, c;
    };
    // Sine and cosine scaled by 1024. 45 degrees gives 724 (0.7071 x 1024 = 724.1), and cos 30
    // gives 886 where the product is 886.8, so fractions are dropped.
    const Case cases[] = {{0, 0, 1024},   {90, 1024, 0},   {-90, -1024, 0}, {180, 0, -1024},
                          {45, 724, 724}, {30, 511, 886},  {270, -1024, 0}};
    for (const Case& c : cases) {
        int32_t s = 0, co = 0;
        RotationFactors(c.nAngle, s, co);
        EXPECT_EQ(c.s, s) << c.nAngle;
        EXPECT_EQ(c.c, co) << c.nAngle;
    }
}

class RotateTable : public ::testing::Test {
protected:
    // A 40 x 40 source of distinct pixels; a 31 x 31 rectangle from (0, 0) with its
    // pivot (15, 15) placed at (20, 20) of a 60 x 60 target.
    RotateTable() : m_Source(32, 40, 40), m_Target(32, 60, 60, BACK)
    {
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) m_Source.Set(x, y, PackRGB32(x, y, 1));
    }
    // sx moves the source start, and nKey is the mode's transparent value.
    void Rotate(int32_t nAngle, bool bFlag, int32_t sx = 0, uint32_t nKey = 0x00FF00FF)
    {
        RotatePixels(efftest::DirectDraw32(nKey), m_Target.Buffer(), 20, 20, 31, 31, 15, 15, nAngle,
                     m_Source.Buffer(), sx, 0, bFlag);
    }
    static constexpr uint32_t BACK = 0x00ABABAB;
    Image m_Source;
    Image m_Target;
};

TEST_F(RotateTable, NinetyDegreesTurnsSourceColumnsIntoTargetRows)
{
    Rotate(90, false);
    // The pixel at source offset (px + 10, py) lands at target offset (px, py + 10).
    EXPECT_EQ(m_Source.Get(25, 15), m_Target.Get(20, 30));
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            const bool bInside = x >= 5 && x <= 35 && y >= 5 && y <= 35;
            // At 90 degrees, target (x, y) reads source (y - 5, 35 - x); for example, target (20,
            // 30) reads (25, 15), the check above.
            ASSERT_EQ(bInside ? m_Source.Get(y - 5, 35 - x) : BACK, m_Target.Get(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(m_Target.GuardIntact());
}

TEST_F(RotateTable, ZeroDegreesCopiesShiftedByThePivot)
{
    Rotate(0, false);
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            const bool bInside = x >= 5 && x <= 35 && y >= 5 && y <= 35;
            // At 0 degrees each pixel is the source moved by 5 in both directions.
            ASSERT_EQ(bInside ? m_Source.Get(x - 5, y - 5) : BACK, m_Target.Get(x, y)) << x << "," << y;
        }
}

TEST_F(RotateTable, TransparentPixelsOnlyWithTheFlagAndReadsInsideTheSource)
{
    // The key equals the real source pixel (3, 4), which at 0 degrees lands on target (8, 9).
    const uint32_t KEY = m_Source.Get(3, 4);
    Rotate(0, true, 0, KEY);
    EXPECT_EQ(BACK, m_Target.Get(8, 9));
    Rotate(0, false, 0, KEY);
    EXPECT_EQ(KEY, m_Target.Get(8, 9));
    // A source position left of the source is not read: those target pixels stay.
    Image target(32, 60, 60, BACK);
    // With a source start of -5, target (x, y) reads (x - 10, y - 5): (9, 10) would read x -1 and
    // is skipped.
    RotatePixels(efftest::DirectDraw32(), target.Buffer(), 20, 20, 31, 31, 15, 15, 0, m_Source.Buffer(), -5, 0, false);
    EXPECT_EQ(BACK, target.Get(9, 10));            // source x -1
    EXPECT_EQ(m_Source.Get(0, 5), target.Get(10, 10));
    // A pivot near a small target's corner writes only inside it.
    Image small(32, 8, 8, BACK);
    // 33 degrees around a pivot at (1, 1) of an 8 x 8 target sends most of the rectangle off it.
    RotatePixels(efftest::DirectDraw32(), small.Buffer(), 1, 1, 31, 31, 15, 15, 33, m_Source.Buffer(), 0, 0, false);
    EXPECT_TRUE(small.GuardIntact());
}

// ---------------------------------------------------------------- fade and palette

TEST(FadeUnPalTable, WeightsAndDepths)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        int32_t a;
        uint32_t nSource;
        uint32_t nTarget;
        uint32_t nExpected;
    };
    // At a 128, red is (0xC8 * 128 + 200 * 128) / 256 = 200, green 100 * 128 / 256 = 50 = 0x32,
    // and blue 25 = 0x19. At a 0 the target's fourth byte 0x00 stays, not the source's 0xFF. At
    // 16-bit and a 0: 200 * 31 / 255 = 24, 100 * 63 / 255 = 24 and 50 * 31 / 255 = 6.
    const Case cases[] = {
        {"32, a 256: the picture, fourth byte kept", efftest::DirectDraw32(), 256, 0x00123456, 0xAB000000, 0xAB123456},
        {"32, a 0: the colour", efftest::DirectDraw32(), 0, 0xFF123456, 0x00FFFFFF, 0x00C86432},
        {"32, a 128", efftest::DirectDraw32(), 128, 0x00C80000, 0, 0x00C83219},
        {"16, a 0: the colour rounded to the format", efftest::DirectDraw16(), 0, Rgb565(1, 2, 3), 0,
         Rgb565(24, 24, 6)},
        {"16, a 256 rounds through 0-255", efftest::DirectDraw16(), 256, Rgb565(1, 1, 1), 0, 0},
        {"16, a 256 keeps full channels", efftest::DirectDraw16(), 256, Rgb565(31, 63, 31), 0, Rgb565(31, 63, 31)},
    };
    for (const Case& c : cases) {
        Image source(c.mode.nDepth, 2, 2, c.nSource), target(c.mode.nDepth, 2, 2, c.nTarget);
        // The fade colour is (200, 100, 50) in every case.
        FadeUnPalPixels(c.mode, target.Buffer(), c.a, 200, 100, 50, source.Buffer());
        EXPECT_EQ(c.nExpected, target.Get(1, 1)) << c.name;
    }
    // A source smaller than the target is read only where it has pixels.
    Image source(32, 2, 1, 0x00111111), target(32, 3, 2, 0x00222222);
    FadeUnPalPixels(efftest::DirectDraw32(), target.Buffer(), 256, 0, 0, 0, source.Buffer());
    EXPECT_EQ(0x00111111u, target.Get(1, 0));
    EXPECT_EQ(0x00222222u, target.Get(2, 0));
    EXPECT_EQ(0x00222222u, target.Get(0, 1));
    EXPECT_TRUE(target.GuardIntact());
}

TEST(PaletteBlockTable, EntryKFromRowEightPlusKOverSixteen)
{
    struct Case {
        const char* name;
        PIXELMODE mode;
        uint32_t (*pixel)(int32_t k);
        PALETTEENTRY (*entry)(int32_t k);
    };
    // Entry k comes from pixel (k % 16, 8 + k / 16). DirectDraw 32 takes the flags from the fourth
    // byte, while Direct3D 32 leaves the pre-filled 0x42. DirectDraw 16 gives raw channels, and
    // Direct3D 16 expands each one as k * 255 / 31.
    const Case cases[] = {
        {"DD 32: bytes, flags from the fourth byte", efftest::DirectDraw32(),
         [](int32_t k) { return (uint32_t(k ^ 0x5A) << 24) | PackRGB32(k, 255 - k, k / 2); },
         [](int32_t k) { return PALETTEENTRY{BYTE(k), BYTE(255 - k), BYTE(k / 2), BYTE(k ^ 0x5A)}; }},
        {"D3D 32: bytes, flags kept", efftest::Direct3D32(),
         [](int32_t k) { return (uint32_t(k ^ 0x5A) << 24) | PackRGB32(k, 255 - k, k / 2); },
         [](int32_t k) { return PALETTEENTRY{BYTE(k), BYTE(255 - k), BYTE(k / 2), 0x42}; }},
        {"DD 16: raw channels", efftest::DirectDraw16(),
         [](int32_t k) { return Rgb565(k % 32, k % 64, (k / 8) % 32); },
         [](int32_t k) { return PALETTEENTRY{BYTE(k % 32), BYTE(k % 64), BYTE((k / 8) % 32), 0x42}; }},
        {"D3D 16: channels of 0-255", efftest::Direct3D16(),
         [](int32_t k) { return Argb1555(k % 32, (k / 2) % 32, (k / 8) % 32); },
         [](int32_t k) {
             return PALETTEENTRY{BYTE(k % 32 * 255 / 31), BYTE((k / 2) % 32 * 255 / 31), BYTE((k / 8) % 32 * 255 / 31),
                                 0x42};
         }},
    };
    for (const Case& c : cases) {
        // Rows 0 to 7 hold 0x5555, so a read from above row 8 would show up in the entries.
        Image bitmap(c.mode.nDepth, 16, 24, 0x5555);  // the rows above the block hold other pixels
        for (int32_t k = 0; k < 256; ++k) bitmap.Set(k % 16, 8 + k / 16, c.pixel(k));
        PALETTEENTRY palette[256];
        // The 0x42 pre-fill shows which modes write the flags.
        for (PALETTEENTRY& e : palette) e = {1, 2, 3, 0x42};
        ReadPaletteBlock(c.mode, bitmap.Buffer(), palette);
        for (int32_t k = 0; k < 256; ++k) {
            const PALETTEENTRY e = c.entry(k);
            ASSERT_EQ(e.peRed, palette[k].peRed) << c.name << " " << k;
            ASSERT_EQ(e.peGreen, palette[k].peGreen) << c.name << " " << k;
            ASSERT_EQ(e.peBlue, palette[k].peBlue) << c.name << " " << k;
            ASSERT_EQ(e.peFlags, palette[k].peFlags) << c.name << " " << k;
        }
    }
}

TEST(PaletteBlockTable, ShortBitmapsAndOtherDepthsLeaveEntries)
{
    // A height of 20 leaves rows 8 to 19, twelve rows of 16, for entries 0 to 191.
    Image bitmap(32, 16, 20, 0x00102030);  // rows 8 .. 19: entries 0 .. 191
    PALETTEENTRY palette[256];
    for (PALETTEENTRY& e : palette) e = {1, 2, 3, 4};
    ReadPaletteBlock(efftest::Direct3D32(), bitmap.Buffer(), palette);
    EXPECT_EQ(0x10, palette[191].peRed);
    // Entries 192 and above have no row and keep the pre-filled red 1.
    EXPECT_EQ(1, palette[192].peRed);
    EXPECT_EQ(1, palette[255].peRed);
    PIXELMODE mode24 = efftest::DirectDraw32();
    // Depth 24 is not read at all, so entry 255 keeps its pre-fill.
    mode24.nDepth = 24;
    ReadPaletteBlock(mode24, bitmap.Buffer(), palette);
    EXPECT_EQ(1, palette[255].peRed);
}

}  // namespace
