// The drawing layer's arithmetic, checked without a device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawFade.h"
#include "library/draw/DrawPalette.h"
#include "library/core/Log.h"
#include "library/draw/PixelFormat.h"
#include "tests/support/TestSupport.h"

namespace {

PALETTEENTRY Entry(int r, int g, int b)
{
    // The casts keep only the low byte, so callers pass 0-255, and peFlags is always 0.
    PALETTEENTRY e = {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
    return e;
}

TEST(PalNumToRGBTest, PixelValueOfEachModeAndDepth)
{
    struct Case {
        const char* name;
        bool bDirect3D;
        int32_t nDepth;
        const PIXELFORMAT* pf;
        uint32_t n;
        PALETTEENTRY e;
        uint32_t expected;
    };
    const uint32_t TRANSPARENT_TEXEL = 0;
    // Number 0 gives the transparent texel (0 here) only in Direct3D, while in DirectDraw 32 it is
    // an ordinary colour. Unsupported depths (Direct3D 8, DirectDraw 15) give 0.
    const Case cases[] = {
        {"D3D 32, number 0 is the transparent texel", true, 32, &PIXELFORMAT_A8R8G8B8, 0, Entry(10, 20, 30), 0},
        {"D3D 32, opaque ARGB", true, 32, &PIXELFORMAT_A8R8G8B8, 5, Entry(10, 20, 30), 0xFF0A141E},
        {"D3D 16, still ARGB", true, 16, &PIXELFORMAT_A1R5G5B5, 5, Entry(255, 0, 255), 0xFFFF00FF},
        {"D3D 8 does not exist", true, 8, &PIXELFORMAT_A8R8G8B8, 5, Entry(1, 2, 3), 0},
        {"DD 8, the palette number", false, 8, &PIXELFORMAT_R5G6B5, 5, Entry(1, 2, 3), 5},
        {"DD 16, raw channels", false, 16, &PIXELFORMAT_R5G6B5, 5, Entry(31, 63, 31), 0xFFFF},
        {"DD 16, raw channels masked", false, 16, &PIXELFORMAT_R5G6B5, 5, Entry(1, 2, 3), (1 << 11) | (2 << 5) | 3},
        {"DD 16, X1R5G5B5", false, 16, &PIXELFORMAT_A1R5G5B5, 5, Entry(31, 0, 1), 0x7C01},
        {"DD 24", false, 24, &PIXELFORMAT_A8R8G8B8, 5, Entry(10, 20, 30), 0x000A141E},
        {"DD 32, number 0 is a colour", false, 32, &PIXELFORMAT_A8R8G8B8, 0, Entry(10, 20, 30), 0x000A141E},
        {"DD 15 is no depth", false, 15, &PIXELFORMAT_A1R5G5B5, 5, Entry(10, 20, 30), 0},
    };
    // DirectDraw 16 copies the entry's values straight into the fields. For example, 1,2,3 gives
    // (1<<11)|(2<<5)|3 = 0x843, and 31,0,1 in X1R5G5B5 gives 31<<10 | 1 = 0x7C01. Direct3D 16
    // still returns 8-bit ARGB, such as 0xFFFF00FF.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PaletteNumberToPixel(c.n, c.e, c.bDirect3D, c.nDepth, *c.pf, TRANSPARENT_TEXEL))
            << c.name;
}

class PalNumToRGBLogTest : public kstest::TempDirTest {};

TEST_F(PalNumToRGBLogTest, NumberAbove255GivesZeroAndIsLogged)
{
    // ColorDepth and CurrentPalette are globals, so the depth is saved and restored around the
    // checks to keep other tests unaffected.
    EcLogSetup(1, "EC_Test.txt");
    const int32_t nOldDepth = ColorDepth;
    ColorDepth = 32;
    CurrentPalette[255] = Entry(1, 2, 3);
    // Number 255 is the last valid number and yields the entry as 0x00RRGGBB. Number 300 is out of
    // range, returns 0 and writes exactly one log line, which is the line compared below.
    EXPECT_EQ(0x00010203u, PalNumToRGB(255));
    EXPECT_EQ(0u, PalNumToRGB(300));
    ColorDepth = nOldDepth;
    EcLogSetup(0, "EC_Test.txt");
    std::vector<std::string> expected = {"PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 300"};
    EXPECT_EQ(expected, kstest::SplitLines(kstest::ReadFileText("EC_Test.txt")));
}

TEST(PixelFormatTest, MasksGiveShiftsAndMaxima)
{
    struct Case {
        uint32_t r, g, b, bits;
        PIXELFORMAT expected;
    };
    // Each expected record reads as red, green, blue and alpha shifts, then the same four maxima.
    // R5G6B5 gives shifts 11,5,0 with maxima 31,63,31, and X1R5G5B5 gives 10,5,0 with 31 each.
    const Case cases[] = {
        {0xF800, 0x07E0, 0x001F, 16, {11, 5, 0, -1, 31, 63, 31, -1}},
        {0x7C00, 0x03E0, 0x001F, 16, {10, 5, 0, -1, 31, 31, 31, -1}},
        {0xFF0000, 0xFF00, 0xFF, 32, {16, 8, 0, -1, 255, 255, 255, -1}},
        // A mask without bits inside the bit count keeps its maximum.
        {0xF800, 0x07E0, 0, 16, {11, 5, 16, -1, 31, 63, 77, -1}},
    };
    for (const Case& c : cases) {
        // The record held other values before: every field is rewritten, alpha is not.
        PIXELFORMAT pf = {1, 2, 3, -1, 4, 5, 77, -1};
        // In the last case the blue mask is 0: its shift becomes the bit count, 16, and its
        // maximum keeps the 77 it held before the call.
        PixelFormatFromMasks(pf, c.r, c.g, c.b, c.bits);
        // The whole record is compared byte for byte, so a field left unwritten shows up as a
        // difference.
        EXPECT_EQ(0, memcmp(&c.expected, &pf, sizeof pf)) << std::hex << c.r;
    }
}

TEST(PixelFormatTest, TextureSizeRounding)
{
    struct Case {
        int32_t w, h;
        bool pow2, square;
        int32_t ew, eh;
    };
    // With pow2, each side rounds up to a power of two (100→128, 129→256, 3→4, 480→512). With
    // square, both sides take the larger side, even without pow2 (100x30→100x100). A width of 0
    // stays 0.
    const Case cases[] = {
        {100, 30, true, false, 128, 32},  {100, 30, true, true, 128, 128}, {100, 30, false, false, 100, 30},
        {100, 30, false, true, 100, 100}, {64, 64, true, true, 64, 64},    {129, 3, true, false, 256, 4},
        {0, 1, true, false, 0, 1},        {640, 480, true, false, 1024, 512}, {16, 512, true, true, 512, 512},
    };
    for (const Case& c : cases) {
        int32_t w = c.w, h = c.h;
        FixTextureSize(w, h, c.pow2, c.square);
        EXPECT_EQ(c.ew, w) << c.w << "x" << c.h;
        EXPECT_EQ(c.eh, h) << c.w << "x" << c.h;
    }
}

TEST(TransparentColourTest, FormsOfEachModeAndDepth)
{
    struct Case {
        const char* name;
        bool bDirect3D;
        int32_t nDepth;
        uint8_t r, g, b;
        bool bSurface;
        uint32_t nSurface;
        bool bDevice;
        uint32_t nBackTransparent;
        uint16_t nBackTransparent16;
        bool bColorKey32, bColorKey16, bNotice16;
    };
    // DirectDraw 16 scales each channel by the field's maximum over 255, rounding down. For
    // example, 128 gives red 128×31/255 = 15.6 → 15 and green 128×63/255 = 31.6 → 31, and that
    // path raises bNotice16.
    const Case cases[] = {
        {"DD 32 magenta", false, 32, 255, 0, 255, true, 0x00FF00FF, false, 0, 0, true, false, false},
        {"DD 32 red", false, 32, 255, 0, 0, true, 0x00FF0000, false, 0, 0, true, false, false},
        {"DD 16 magenta", false, 16, 255, 0, 255, true, 0xF81F, false, 0, 0, false, false, true},
        {"DD 16 scaled, not masked", false, 16, 128, 128, 128, true, (15 << 11) | (31 << 5) | 15, false, 0, 0, false,
         false, true},
        {"DD 8 does nothing", false, 8, 255, 0, 255, false, 0, false, 0, 0, false, false, false},
        {"D3D 32", true, 32, 255, 0, 255, true, 0, true, 0xFFFF00FF, 0, true, false, false},
        {"D3D 16", true, 16, 255, 0, 255, true, 0, true, 0xFFFF00FF, 0xF81F, true, true, false},
    };
    for (const Case& c : cases) {
        // The first format is A8R8G8B8 only at depth 32 and R5G6B5 otherwise, while the second
        // format is R5G6B5 in every case.
        TRANSMITVALUES v = TransmitFromRGB(c.bDirect3D, c.nDepth, c.nDepth == 32 ? PIXELFORMAT_A8R8G8B8
                                                                                 : PIXELFORMAT_R5G6B5,
                                           PIXELFORMAT_R5G6B5, c.r, c.g, c.b);
        EXPECT_EQ(c.bSurface, v.bSurface) << c.name;
        EXPECT_EQ(c.nSurface, v.nSurface) << c.name;
        EXPECT_EQ(c.bDevice, v.bDevice) << c.name;
        // nTransparent and nTransparent16 are expected to stay 0 in every case, on both back ends.
        EXPECT_EQ(0u, v.nTransparent) << c.name;
        EXPECT_EQ(c.nBackTransparent, v.nBackTransparent) << c.name;
        EXPECT_EQ(0, v.nTransparent16) << c.name;
        EXPECT_EQ(c.nBackTransparent16, v.nBackTransparent16) << c.name;
        EXPECT_EQ(c.bColorKey32, v.bColorKey32) << c.name;
        EXPECT_EQ(c.bColorKey16, v.bColorKey16) << c.name;
        EXPECT_EQ(c.bNotice16, v.bNotice16) << c.name;
    }
}

class TransmitNoticeTest : public kstest::TempDirTest {};

TEST_F(TransmitNoticeTest, RGBFormIn16BitDirectDrawSetsTheValueAndWritesTheNotice)
{
    EcLogSetup(1, "EC_Test.txt");
    kstest::MessageBoxLog::Get().Clear();
    const int32_t nOldDepth = ColorDepth;
    const PIXELFORMAT oldFormat = TexturePixelFormat;
    // These globals send DDSetTransmit(r, g, b) down the 16-bit path with an R5G6B5 texture
    // format, and they are restored before the results are read.
    ColorDepth = 16;
    TexturePixelFormat = PIXELFORMAT_R5G6B5;
    DDSetTransmit(255, 0, 255);
    EXPECT_EQ(0xF81Fu, SurfaceTransparent);
    ColorDepth = nOldDepth;
    TexturePixelFormat = oldFormat;
    EcLogSetup(0, "EC_Test.txt");

    std::vector<std::string> expected = {"※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！"};
    EXPECT_EQ(expected, kstest::SplitLines(kstest::ReadFileText("EC_Test.txt")));
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(1u, boxes.size());
    // The box shows the surface value in decimal, where 0xF81F = 63519, followed by the colour
    // before and after the conversion.
    EXPECT_EQ("Tr 63519 RGB32(255,0,255) -> RGB16(255,0,255)", boxes[0].text);
}

TEST(FadeTest, StepTenEndsOnTheTenthCallAndStartsAgain)
{
    // The fade-out counts the angle down from 90 by the step. The call that starts at 0 returns
    // true and puts the angle back to 90, and the fade-in mirrors this from 0 upward.
    double dAngle = 90.0;
    std::vector<double> drawn;
    std::vector<bool> results;
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(dAngle);
        results.push_back(FadeOutStep(dAngle, 10.0));
    }
    EXPECT_EQ((std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}), drawn);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, false, false, false, false, true}), results);
    EXPECT_EQ(90.0, dAngle);  // ready for the next fade-out

    dAngle = 0.0;
    drawn.clear();
    results.clear();
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(dAngle);
        results.push_back(FadeInStep(dAngle, 10.0));
    }
    EXPECT_EQ((std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}), drawn);
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(0.0, dAngle);
}

TEST(FadeTest, CallsUntilTheEndForEachStep)
{
    struct Case {
        double step;
        int calls;  // including the one that returns true
    };
    // The call count is ceil(90 / step) + 1. For example, step 7 needs 13 steps to reach 0 (12.9
    // rounded up), plus the call that returns true, giving 14. Step 200 clamps at once, giving 2.
    const Case cases[] = {{10, 10}, {30, 4}, {7, 14}, {90, 2}, {200, 2}};
    for (const Case& c : cases) {
        double dOut = 90.0, dIn = 0.0;
        int nOut = 1, nIn = 1;
        while (!FadeOutStep(dOut, c.step)) ++nOut;
        while (!FadeInStep(dIn, c.step)) ++nIn;
        EXPECT_EQ(c.calls, nOut) << c.step;
        EXPECT_EQ(c.calls, nIn) << c.step;
    }
}

TEST(FadeTest, WeightsOfTheEndsAndTheMiddle)
{
    EXPECT_EQ(255, FadeAlpha255(90));
    EXPECT_EQ(0, FadeAlpha255(0));
    // The weight reaches 256 where the alpha reaches 255. The middle value, 181, fits 256 × sin
    // 45° ≈ 181.02, not a straight line's 128.
    EXPECT_EQ(256, FadeWeight256(90));
    EXPECT_EQ(0, FadeWeight256(0));
    EXPECT_EQ(181, FadeWeight256(45));
}

TEST(FadeTest, PixelsMixTowardTheColour)
{
    // 32-bit: weight 256 copies the source, 0 gives the colour; the fourth byte is the target's.
    EXPECT_EQ(0xAB123456u, FadePixel32(0x00123456, 0xAB000000, 256, 200, 100, 50));
    // Weight 0 gives the colour 200,100,50 = 0xC86432, and the source's top byte 0xFF gives way to
    // the target's 0x00.
    EXPECT_EQ(0x00C86432u, FadePixel32(0xFF123456, 0x00FFFFFF, 0, 200, 100, 50));
    // Weight 128 halves red toward the colour 0: 0xC8 = 200 becomes 100 = 0x64.
    EXPECT_EQ(0x00640000u, FadePixel32(0x00C80000, 0, 128, 0, 0, 0));
    // 16-bit: the colour rounded down to the format, no alpha bit.
    EXPECT_EQ((31 << 11) | (31 << 5) | 0, FadePixel16(0x1234, 0, 255, 128, 0, PIXELFORMAT_R5G6B5));
    // At weight 0, green 128 becomes 128×63/255 = 31.6 → 31 and red 255 becomes 31 in the line
    // above. Weight 256 keeps the source, and A1R5G5B5 drops the alpha bit of 0xFFFF.
    EXPECT_EQ(0xF81F, FadePixel16(0xF81F, 256, 0, 0, 0, PIXELFORMAT_R5G6B5));
    EXPECT_EQ(0x0000, FadePixel16(0xFFFF, 0, 0, 0, 0, PIXELFORMAT_A1R5G5B5));
}

TEST(PaletteTest, BlendCopiesThenMixes)
{
    PALETTEENTRY source[256], palette[256];
    for (int i = 0; i < 256; ++i) source[i] = Entry(i, 255 - i, 100);
    memset(palette, 0, sizeof palette);
    // The arguments are the first and last entries, the weight, the colour, and the source
    // palette. Weight 256 copies source entries 10-12 and sets PC_RESERVED on each of them.
    DDBlendPaletteEntries(palette, 10, 12, 256, 0, 0, 0, source);
    EXPECT_EQ(10, palette[10].peRed);
    EXPECT_EQ(245, palette[10].peGreen);
    EXPECT_EQ(PC_RESERVED, palette[12].peFlags);
    EXPECT_EQ(0, palette[13].peRed + palette[9].peRed);  // outside the range: untouched
    DDBlendPaletteEntries(palette, 10, 12, 0, 7, 8, 9, source);
    EXPECT_EQ(7, palette[11].peRed);
    EXPECT_EQ(8, palette[11].peGreen);
    EXPECT_EQ(9, palette[11].peBlue);
    DDBlendPaletteEntries(palette, 200, 200, 128, 0, 255, 0, source);
    EXPECT_EQ(100, palette[200].peRed);   // (0 x 128 + 128 x 200) >> 8
    EXPECT_EQ(155, palette[200].peGreen);  // (255 x 128 + 128 x 55) >> 8
    // Source entry 200 is 200,55,100, so the blue channel works out as (0 × 128 + 128 × 100) >> 8
    // = 50.
    EXPECT_EQ(50, palette[200].peBlue);
}

TEST(PaletteTest, RotationOfARange)
{
    PALETTEENTRY p[256];
    auto reset = [&]() {
        for (int i = 0; i < 256; ++i) p[i] = Entry(i, 0, 0);
    };
    reset();
    // Rotating by 1 moves each entry down one place and wraps the first to the end of the range:
    // 16 lands at 207 and 207 at 206. Entries 15 and 208, outside the range, keep their values.
    RotatePaletteRange(p, 16, 207, 1, 1);  // toward lower numbers
    EXPECT_EQ(16, p[207].peRed);
    EXPECT_EQ(17, p[16].peRed);
    EXPECT_EQ(207, p[206].peRed);
    EXPECT_EQ(15, p[15].peRed);
    EXPECT_EQ(208, p[208].peRed);

    reset();
    // Toward higher numbers the last entry wraps to the front: 211 moves to 208, 208 to 209, and
    // 210 to 211.
    RotatePaletteRange(p, 208, 211, 1, 0);  // toward higher numbers
    EXPECT_EQ(211, p[208].peRed);
    EXPECT_EQ(208, p[209].peRed);
    EXPECT_EQ(210, p[211].peRed);

    reset();
    // A rotation by 48 within the 192 entries 16-207 puts 64 at 16 and the old 16 at 207 - 47 =
    // 160.
    RotatePaletteRange(p, 16, 207, 16 * 3, 1);
    EXPECT_EQ(16 + 48, p[16].peRed);
    EXPECT_EQ(16, p[207 - 47].peRed);

    // Ranges and counts outside the palette change nothing; a direction other than 0 or 1 neither.
    reset();
    // In turn, these calls go past 255, start below 0, rotate by 4 within the three entries 10-12,
    // and pass direction 2.
    RotatePaletteRange(p, 250, 260, 1, 0);
    RotatePaletteRange(p, -1, 10, 1, 0);
    RotatePaletteRange(p, 10, 12, 4, 0);
    RotatePaletteRange(p, 10, 12, 1, 2);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(i, p[i].peRed);
}

TEST(PixelFormatTest, SixteenBitTexelsSurviveTheirThirtyTwoBitStorage)
{
    // All 65536 16-bit values go to 32-bit and back unchanged.
    for (uint32_t v = 0; v < 65536; ++v)
        ASSERT_EQ(v, A8R8G8B8ToA1R5G5B5(A1R5G5B5ToA8R8G8B8(static_cast<uint16_t>(v)))) << v;
    EXPECT_EQ(0xFC1F, A8R8G8B8ToA1R5G5B5(0xFFFF00FF));
    EXPECT_EQ(0x0000, A8R8G8B8ToA1R5G5B5(0x00000000));
    // The alpha bit follows the top bit of the 8-bit alpha: 0x80 sets it and 0x7F clears it.
    EXPECT_EQ(0x8000, A8R8G8B8ToA1R5G5B5(0x80000000));
    EXPECT_EQ(0x0000, A8R8G8B8ToA1R5G5B5(0x7F000000));
    EXPECT_EQ(0xFFFF00FFu, A1R5G5B5ToA8R8G8B8(0xFC1F));
}

TEST(PixelFormatTest, TexturePixelInTheBackBufferFormat)
{
    // Five-bit green g becomes 2g in R5G6B5, so 31 → 62 and 2 → 4. Red and blue keep their values,
    // and the alpha bit is dropped, so 0xFC1F becomes 0xF81F.
    EXPECT_EQ(0xF81F, TextureToBackBuffer16(0xFC1F, PIXELFORMAT_A1R5G5B5, PIXELFORMAT_R5G6B5));
    EXPECT_EQ(62 << 5, TextureToBackBuffer16(31 << 5, PIXELFORMAT_A1R5G5B5, PIXELFORMAT_R5G6B5));
    EXPECT_EQ((1 << 11) | (4 << 5) | 3, TextureToBackBuffer16((1 << 10) | (2 << 5) | 3, PIXELFORMAT_A1R5G5B5,
                                                              PIXELFORMAT_R5G6B5));
    // EncodeTexture16 sets the A1R5G5B5 alpha bit, while EncodeMasked leaves it clear.
    EXPECT_EQ(0xFC1Fu, EncodeTexture16(PIXELFORMAT_A1R5G5B5, 31, 0, 31));
    EXPECT_EQ(0x7C1Fu, EncodeMasked(PIXELFORMAT_A1R5G5B5, 31, 0, 31));
}

TEST(BitmapTest, MirrorIndexReversesEachCell)
{
    // Each triple is x, cell width and expected index, computed as cell start + width - 1 -
    // offset: 32 → 63, 95 → 64, 96 → 127. A width of 1 leaves x as it is.
    const int32_t cases[][3] = {{0, 32, 31}, {31, 32, 0}, {32, 32, 63}, {95, 32, 64}, {96, 32, 127}, {5, 1, 5}};
    for (const auto& c : cases) EXPECT_EQ(c[2], MirrorIndex(c[0], c[1])) << c[0] << " / " << c[1];
}

TEST(ErrorTokenTest, OnlyKnownCodesAreFailures)
{
    // Of the codes tried, only 4, 8 and 9 return false. Every other code, including 0 and a large
    // negative code, returns true.
    for (int32_t nCode : {4, 8, 9}) EXPECT_FALSE(DDCheckSurfaceError(nCode)) << nCode;
    for (int32_t nCode : {0, 1, 5, 7, 10, -2005532292}) EXPECT_TRUE(DDCheckSurfaceError(nCode)) << nCode;
    EXPECT_STREQ("LOADIMAGE_ERR", SurfaceErrorToken(8));
    // Codes 1-7 and 10-12 have tokens, and 0, 8, 9 and 13 have none. DDInitErrorText returns true
    // exactly where the token is nullptr.
    const char* const tokens[] = {nullptr,         "CREATEEX_ERR",      "SETCOOPLEVEL_ERR",
                                  "SETDISPLAYMODE_ERR", "CREATESURFACE_ERR", "GETATTACHEDSURFACE_ERR",
                                  "CREATEPALETTE_ERR",  "SETPALETTE_ERR",    nullptr,
                                  nullptr,              "CLIPPER_ERR",       "SETHWND_ERR",
                                  "SETCLIPPER_ERR",     nullptr};
    for (int32_t n = 0; n < 14; ++n) {
        const char* szToken = InitErrorToken(n);
        if (tokens[n]) {
            EXPECT_STREQ(tokens[n], szToken) << n;
        } else {
            EXPECT_EQ(nullptr, szToken) << n;
        }
        EXPECT_EQ(tokens[n] == nullptr, DDInitErrorText(n)) << n;
    }
}

}  // namespace
