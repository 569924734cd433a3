// Fonts drawing onto surfaces in every windowed back end with the standard art:
// text in its cells in the text colour, letter pictures from Symbol.bmp, framed
// windows from Window.bmp, digit strips, the measure of proportional fonts, the
// font list, the device reset, and a screenshot of a Japanese text window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawRestore.h"
#include "library/draw/Font.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace {

using drawtest::BackEnd;
using drawtest::BackEndName;

std::string ArtPath(const char* szName)
{
    return std::string(KS_ART_DIR) + "\\" + szName;
}

// Palette numbers of the standard palette.
const uint32_t CLEAR = 16;   // black
const uint32_t FRAME = 240;  // (224, 232, 255)
const uint32_t TEXT = 241;   // (248, 248, 248)
const char* const FACE = "ＭＳ ゴシック";

enum { WINDOW_SURFACE = 1, SYMBOL_SURFACE = 2 };

// A rectangle of a surface as 0x00RRGGBB colours, rows from the top.
struct Region {
    int32_t x, y, w, h;
    std::vector<uint32_t> rgb;
    uint32_t At(int32_t px, int32_t py) const { return rgb[static_cast<size_t>(py - y) * w + (px - x)]; }
    // Pixels of the (light) text colour inside a sub-rectangle: Direct3D's glyphs
    // are antialiased, so mostly covered pixels count too.
    int32_t CountText(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        int32_t n = 0;
        for (int32_t py = y0; py < y1; ++py)
            for (int32_t px = x0; px < x1; ++px) n += IsText(At(px, py));
        return n;
    }
    static bool IsText(uint32_t v) { return (v >> 16 & 255) >= 160 && (v >> 8 & 255) >= 160 && (v & 255) >= 160; }
    bool AllEqual(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t v) const
    {
        for (int32_t py = y0; py < y1; ++py)
            for (int32_t px = x0; px < x1; ++px)
                if (At(px, py) != v) return false;
        return true;
    }
};

Region ReadRegion(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t w, int32_t h)
{
    Region r = {x, y, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF000000)};
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return r;
    const PIXELFORMAT& pf = DeviceState && lpSD == &BackBuffer ? BackBufferPixelFormat : TexturePixelFormat;
    for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < w; ++px) {
            uint32_t v;
            if (BytesPerPixel == 4) {
                v = lock.Row<uint32_t>(y + py)[x + px] & 0xFFFFFF;
            } else {
                const uint16_t p = lock.Row<uint16_t>(y + py)[x + px];
                v = static_cast<uint32_t>(ExpandChannel(DecodeChannel(p, pf.nRedShift, pf.nRedMax), pf.nRedMax)) << 16 |
                    static_cast<uint32_t>(ExpandChannel(DecodeChannel(p, pf.nGreenShift, pf.nGreenMax), pf.nGreenMax))
                        << 8 |
                    static_cast<uint32_t>(ExpandChannel(DecodeChannel(p, pf.nBlueShift, pf.nBlueMax), pf.nBlueMax));
            }
            r.rgb[static_cast<size_t>(py) * w + px] = v;
        }
    return r;
}

class FontDrawTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
        const std::string strPalette = ArtPath("bmp\\plt\\Palette.bmp");
        ASSERT_TRUE(DDLoadPaletteFromFile(CurrentPalette, strPalette.c_str()));
        memcpy(SavedPalette, CurrentPalette, sizeof SavedPalette);
        ASSERT_EQ(1, DDSetTransmit(strPalette.c_str()));
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&m_Table[WINDOW_SURFACE], ArtPath("bmp\\Window.bmp").c_str(), 0,
                                             ColorDepth, 0, 0, 0, 0, 0, 0, 0));
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&m_Table[SYMBOL_SURFACE], ArtPath("bmp\\Symbol.bmp").c_str(), 1,
                                             ColorDepth, 0, 0, 0, 0, 0, 0, 0));
        DDFillSurface(&BackBuffer, CLEAR);
        m_nBlack = ReadRegion(&BackBuffer, 0, 0, 1, 1).rgb[0];
    }

    bool CreateFont(Font& font, int32_t nCell = 16)
    {
        return font.Create(FACE, 0, nCell - 1, nCell, nCell, TEXT, &m_Table[WINDOW_SURFACE], 1, FRAME,
                           &m_Table[SYMBOL_SURFACE]);
    }
    uint32_t Colour(uint32_t nPalNum) const
    {
        // The colour the back buffer holds for a palette number (16-bit rounds it).
        DDFillRect(&BackBuffer, 639, 479, 1, 1, nPalNum);
        return ReadRegion(&BackBuffer, 639, 479, 1, 1).rgb[0];
    }
    void Present()
    {
        if (GetParam().bDirect3D) EXPECT_EQ(1, DDPresent());
        else EXPECT_EQ(DD_OK, drawtest::PresentDirectDraw());
    }

    uint32_t m_nBlack = 0;
};

TEST_P(FontDrawTest, TextLandsInItsCellsInTheTextColour)
{
    Font font;
    ASSERT_TRUE(CreateFont(font));
    font.Draw(&BackBuffer, 40, 40, "漢字AB　C", 0);
    const Region r = ReadRegion(&BackBuffer, 30, 30, 140, 40);
    for (int32_t k : {0, 1, 2, 3, 5})  // every cell but the full-width space's holds text
        EXPECT_GE(r.CountText(40 + 16 * k, 40, 56 + 16 * k, 56), 5) << "cell " << k;
    EXPECT_EQ(0, r.CountText(40 + 16 * 4, 40, 56 + 16 * 4, 56));
    EXPECT_TRUE(r.AllEqual(30, 57, 170, 70, m_nBlack));  // nothing below the line
    // Nor left of the text (D3DX may set a glyph one dot left of GDI's place).
    EXPECT_TRUE(r.AllEqual(30, 30, 39, 70, m_nBlack));

    // A second line starts one line height further down, at the left again.
    font.Draw(&BackBuffer, 40, 100, "A\n漢", 0);
    const Region r2 = ReadRegion(&BackBuffer, 40, 100, 32, 32);
    EXPECT_GE(r2.CountText(40, 116, 56, 132), 5);
    EXPECT_EQ(0, r2.CountText(56, 116, 72, 132));

    if (GetParam().bDirect3D) {
        // A texture in system memory gets its text through the work surface.
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 64, 16, 1, 0, 1, 0, 0));
        ASSERT_EQ(1, sd.lpDT->bSystemMemory);
        font.Draw(&sd, 0, 0, "漢字", 0);
        DDBlt(&BackBuffer, 300, 300, 64, 16, &sd, 0, 0, 1);
        const Region r3 = ReadRegion(&BackBuffer, 300, 300, 64, 16);
        EXPECT_GE(r3.CountText(300, 300, 316, 316), 5);
        EXPECT_GE(r3.CountText(316, 300, 332, 316), 5);
        EXPECT_TRUE(r3.AllEqual(332, 300, 364, 316, m_nBlack));
    }
    Present();
}

// DirectDraw renders a text through GDI once: drawn again, frame after frame, it
// comes from the surface it was rendered on, with the same pixels; another text, and
// the same text after the transparent colour changed, are rendered anew.
TEST_P(FontDrawTest, ATextDrawnAgainIsNotRenderedAgain)
{
    if (GetParam().bDirect3D) GTEST_SKIP() << "the D3DX font keeps its own glyphs";
    Font font;
    ASSERT_TRUE(CreateFont(font));
    DDFillSurface(&BackBuffer, CLEAR);
    font.Draw(&BackBuffer, 40, 40, "SCORE 120", 0);
    EXPECT_EQ(1, font.m_nTextRenders);
    const Region first = ReadRegion(&BackBuffer, 40, 40, 160, 16);
    ASSERT_GE(first.CountText(40, 40, 200, 56), 20);
    for (int32_t i = 0; i < 10; ++i) font.Draw(&BackBuffer, 40, 100, "SCORE 120", 0);
    EXPECT_EQ(1, font.m_nTextRenders);
    const Region again = ReadRegion(&BackBuffer, 40, 100, 160, 16);
    EXPECT_EQ(first.rgb, again.rgb);
    font.Draw(&BackBuffer, 40, 160, "SCORE 130", 0);
    EXPECT_EQ(2, font.m_nTextRenders);
    // More texts than are kept: the oldest give way, and every one still draws.
    for (int32_t i = 0; i < RENDERED_TEXTS_KEPT + 5; ++i)
        font.Draw(&BackBuffer, 300, 300, std::to_string(i).c_str(), 0);
    EXPECT_EQ(RENDERED_TEXTS_KEPT, static_cast<int32_t>(font.m_RenderedTexts.size()));
    EXPECT_EQ(2 + RENDERED_TEXTS_KEPT + 5, font.m_nTextRenders);
    if (GetParam().nDepth == 32) {
        font.Draw(&BackBuffer, 40, 40, "SCORE 120", 0);
        const int32_t nBefore = font.m_nTextRenders;
        DDSetTransmit(255, 0, 255);
        font.Draw(&BackBuffer, 40, 40, "SCORE 120", 0);
        EXPECT_EQ(nBefore + 1, font.m_nTextRenders);
    }
    font.Release();
    EXPECT_TRUE(font.m_RenderedTexts.empty());
    Present();
}

TEST_P(FontDrawTest, TheGroundAroundTheLettersStaysTransparentWithAnotherTransparentColour)
{
    if (GetParam().nDepth != 32) GTEST_SKIP() << "the colour form of the transparent colour is for 32 bits";
    DDSetTransmit(255, 0, 255);            // not palette entry 0's colour
    Font font;
    ASSERT_TRUE(CreateFont(font));
    DDFillSurface(&BackBuffer, CLEAR);
    font.Draw(&BackBuffer, 40, 40, "ab\nAB", 1);
    DDSURFACEDATA strip;
    SURFACEDEF def = {};
    def.nColorKey = 1;
    FontDef fontDef = {};
    fontDef.nCellWidth = 16;
    fontDef.nLineHeight = 16;
    ASSERT_EQ(1, CreateDigitSurfaces(&strip, &def, 1, &font, &fontDef));
    DDBltNumber(&BackBuffer, 40, 80, 16, 16, &strip, 0, 0, 1, 7, 1, 0);
    const Region r = ReadRegion(&BackBuffer, 40, 40, 32, 56);
    int32_t nGround = 0, nText = 0;
    for (int32_t y = 40; y < 96; ++y)
        for (int32_t x = 40; x < 72; ++x) {
            nGround += r.At(x, y) == m_nBlack;
            nText += Region::IsText(r.At(x, y));
        }
    EXPECT_GT(nText, 20);
    EXPECT_GT(nGround, 32 * 56 * 2 / 3);  // mostly the black ground, no filled boxes
    DDReleaseSurface(&strip);
}

TEST_P(FontDrawTest, LowercaseLettersShowTheirPictures)
{
    Font font;
    ASSERT_TRUE(CreateFont(font));
    // The picture of letter c is cell c - 'a' of Symbol.bmp, drawn with the key.
    DDBlt(&BackBuffer, 200, 80, 16, 16, &m_Table[SYMBOL_SURFACE], 16 * 2, 0, 1);
    font.Draw(&BackBuffer, 40, 80, "Zc", 0);
    const Region r = ReadRegion(&BackBuffer, 0, 80, 260, 16);
    int32_t nSame = 0;
    for (int32_t y = 80; y < 96; ++y)
        for (int32_t x = 0; x < 16; ++x) nSame += r.At(56 + x, y) == r.At(200 + x, y);
    EXPECT_EQ(256, nSame);
    EXPECT_GE(r.CountText(40, 80, 56, 96), 5);  // Z is a letter

    // With pictures off for one call, or for the font, c is drawn as a letter.
    font.Draw(&BackBuffer, 40, 120, "Zc", 1);
    font.m_bLetterPictures = 0;
    font.Draw(&BackBuffer, 40, 150, "Zc", 0);
    const Region r2 = ReadRegion(&BackBuffer, 0, 120, 260, 46);
    for (int32_t y0 : {120, 150}) {
        nSame = 0;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) nSame += r2.At(56 + x, y0 + y) == r.At(200 + x, 80 + y);
        EXPECT_LT(nSame, 200) << y0;
        EXPECT_GE(r2.CountText(56, y0, 72, y0 + 16), 3) << y0;
    }
}

TEST_P(FontDrawTest, TextWindowsAreFramedCopiesOfTheWindowBitmap)
{
    Font font;
    ASSERT_TRUE(CreateFont(font));
    const uint32_t nFrame = Colour(FRAME);
    DDFillSurface(&BackBuffer, CLEAR);
    // Centred over the 640-wide frame surface: x = 320 - 100.
    font.DrawTextWindow(&BackBuffer, CENTRED, 100, 200, 40, "テスト", 8);
    // Sized from the text: width margin + 3 cells, height 2 lines.
    font.DrawTextWindow(&BackBuffer, 20, 300, 0, 0, "あいう\nab", 4);
    const Region r = ReadRegion(&BackBuffer, 0, 90, 640, 260);
    Present();
    EXPECT_EQ(nFrame, r.At(219, 120));
    EXPECT_EQ(nFrame, r.At(420, 120));
    EXPECT_EQ(nFrame, r.At(300, 99));
    EXPECT_EQ(nFrame, r.At(300, 140));
    EXPECT_EQ(m_nBlack, r.At(218, 120));
    EXPECT_EQ(m_nBlack, r.At(421, 120));
    EXPECT_NE(nFrame, r.At(220, 101));
    EXPECT_NE(m_nBlack, r.At(220, 101));  // the window bitmap inside
    EXPECT_GE(r.CountText(228, 100, 276, 116), 10);  // the text, 8 dots in

    EXPECT_EQ(nFrame, r.At(19, 310));
    EXPECT_EQ(nFrame, r.At(20 + 52, 310));
    EXPECT_EQ(m_nBlack, r.At(20 + 53, 310));
    EXPECT_EQ(nFrame, r.At(40, 332));
    EXPECT_EQ(m_nBlack, r.At(40, 333));
}

TEST_P(FontDrawTest, DigitStripsFeedTheNumberBlit)
{
    Font fonts[1];
    FontDef defs[1] = {};
    strcpy(defs[0].szFaceName, FACE);
    defs[0].nFontHeight = 15;
    defs[0].nCellWidth = 16;
    defs[0].nLineHeight = 16;
    defs[0].nColor = TEXT;
    defs[0].nFrameSurface = WINDOW_SURFACE;
    defs[0].nFrameStyle = 1;
    defs[0].nFrameColor = FRAME;
    defs[0].nLetterSurface = 99;  // outside the table: no pictures
    ASSERT_EQ(1, CreateFonts(fonts, defs, 1));
    EXPECT_EQ(&m_Table[WINDOW_SURFACE], fonts[0].m_lpFrame);
    EXPECT_EQ(nullptr, fonts[0].m_lpLetters);

    DDSURFACEDATA strips[1];
    SURFACEDEF stripDefs[1] = {};
    stripDefs[0].nColorKey = 1;
    ASSERT_EQ(1, CreateDigitSurfaces(strips, stripDefs, 1, fonts, defs));
    EXPECT_EQ(160, strips[0].nWidth);
    EXPECT_EQ(16, strips[0].nHeight);
    DDBltNumber(&BackBuffer, 300, 200, 16, 16, &strips[0], 0, 0, 1, 42, 4, 0);
    const Region r = ReadRegion(&BackBuffer, 300, 200, 64, 16);
    EXPECT_TRUE(r.AllEqual(300, 200, 332, 216, m_nBlack));  // two empty places, the strip's clear ground
    EXPECT_GE(r.CountText(332, 200, 348, 216), 5);
    EXPECT_GE(r.CountText(348, 200, 364, 216), 5);
    DDReleaseSurface(&strips[0]);
}

TEST_P(FontDrawTest, ProportionalFontsMeasureTheirGlyphsAndEmptyLinesTakeTwenty)
{
    Font font;
    ASSERT_TRUE(font.Create(FACE, 0, 15, 0, 18, TEXT, nullptr, 0, 0, nullptr));
    const SIZE one = font.Measure("ab");
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(18, one.cy);
    const SIZE three = font.Measure("ab\n\nabc");
    EXPECT_GT(three.cx, one.cx);
    EXPECT_EQ(18 + 20 + 18, three.cy);
    font.Draw(&BackBuffer, 10, 10, "ab\n\nabc", 0);
    const Region r = ReadRegion(&BackBuffer, 0, 0, 100, 80);
    EXPECT_GE(r.CountText(10, 10, 10 + one.cx, 28), 5);
    EXPECT_GE(r.CountText(10, 46, 10 + three.cx, 64), 5);  // the third line 2 x 18 down
}

TEST_P(FontDrawTest, FontsJoinTheListWithTheirNumbersAndLeaveItWhenReleased)
{
    const size_t nBefore = FontList().size();
    Font a, b;
    ASSERT_TRUE(CreateFont(a));
    ASSERT_TRUE(CreateFont(b, 32));
    EXPECT_EQ(0, a.m_nSerial);
    EXPECT_EQ(1, b.m_nSerial);
    EXPECT_EQ(2, GetParam().bDirect3D ? DeviceState->FontSerial : DirectDrawState->FontSerial);
    ASSERT_EQ(nBefore + 2, FontList().size());
    EXPECT_EQ(&a, FontList()[nBefore]);
    EXPECT_EQ(&b, FontList()[nBefore + 1]);
    EXPECT_EQ(1, a.m_bLetterPictures);
    a.Release();
    ASSERT_EQ(nBefore + 1, FontList().size());
    EXPECT_EQ(&b, FontList()[nBefore]);
    EXPECT_EQ(nullptr, a.m_Work.lpDD);
    EXPECT_EQ(nullptr, a.m_Work.lpDT);
    // Making a font again keeps one place in the list.
    ASSERT_TRUE(CreateFont(b));
    EXPECT_EQ(nBefore + 1, FontList().size());
    EXPECT_EQ(2, b.m_nSerial);
}

TEST_P(FontDrawTest, FontsDrawAgainAfterTheDeviceIsRestored)
{
    Font font;
    ASSERT_TRUE(CreateFont(font));
    if (GetParam().bDirect3D) {
        ASSERT_EQ(1, DDRestoreSurface());
        EXPECT_NE(nullptr, font.m_Work.lpDT->lpTexture);
    } else {
        EXPECT_TRUE(DDRestore());  // nothing lost: nothing to do
    }
    DDFillSurface(&BackBuffer, CLEAR);
    font.Draw(&BackBuffer, 40, 40, "漢b", 0);
    const Region r = ReadRegion(&BackBuffer, 40, 40, 32, 16);
    EXPECT_GE(r.CountText(40, 40, 56, 56), 5);
    Present();
}

TEST_P(FontDrawTest, ScreenshotOfAJapaneseTextWindow)
{
    Font font;
    ASSERT_TRUE(CreateFont(font));
    const uint32_t nFrame = Colour(FRAME);
    DDFillSurface(&BackBuffer, CLEAR);
    const char* szText = "ようこそ、ケストロヴァの世界へ！\n"
                         "漢字とかなの文章を枠の中に描きます。\n"
                         "小文字は絵になります：abc xyz\n"
                         "全角　スペースの後も揃います。";
    font.DrawTextWindow(&BackBuffer, CENTRED, CENTRED, 0, 0, szText, 16);
    font.m_bCentre = 1;
    font.DrawTextWindow(&BackBuffer, 40, 360, 320, 40, "中央寄せ：ABC 123", 8);
    // The window is 16 + 18 cells wide and 4 lines high, centred on the screen.
    const int32_t w = 16 + 18 * 16, h = 64, x = 320 - w / 2, y = 240 - h / 2;
    // A 16-bit picture is widened to the desktop's depth: colours within a step.
    auto close = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255)) > 8) return false;
        return true;
    };
    texttest::ScreenTurn turn(m_pWindow->Handle());
    // On a busy machine the display can show the frame a while after it was
    // presented: present again until it is there (or give up and let the checks fail).
    texttest::ScreenImage shot;
    for (int nTry = 0; nTry < 30; ++nTry) {
        Present();
        for (int nWait = 0; nWait < 4; ++nWait) {
            texttest::PumpMessages();
            Sleep(25);
        }
        shot = texttest::CaptureClientArea(m_pWindow->Handle());
        if (shot.nWidth == 640 && close(nFrame, shot.At(x - 1, y + 10))) break;
    }
    const std::string strPath = std::string(KS_SHOT_DIR) + "\\text_window_" +
                                (GetParam().bDirect3D ? "Direct3D" : "DirectDraw") +
                                std::to_string(GetParam().nDepth) + ".png";
    ASSERT_TRUE(texttest::WritePng(strPath, shot));
    ASSERT_EQ(640, shot.nWidth);
    EXPECT_TRUE(close(nFrame, shot.At(x - 1, y + 10))) << std::hex << shot.At(x - 1, y + 10);
    EXPECT_TRUE(close(nFrame, shot.At(x + w, y + 10))) << std::hex << shot.At(x + w, y + 10);
    EXPECT_TRUE(close(m_nBlack, shot.At(x - 2, y + 10))) << std::hex << shot.At(x - 2, y + 10);
    int32_t nText = 0;
    for (int32_t py = y; py < y + h; ++py)
        for (int32_t px = x; px < x + w; ++px) nText += Region::IsText(shot.At(px, py));
    EXPECT_GT(nText, 300);
}

INSTANTIATE_TEST_SUITE_P(Windowed, FontDrawTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         BackEndName);

}  // namespace
