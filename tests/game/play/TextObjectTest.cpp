// Text objects on the Null back end: the '#' codes of a message, the size of a
// window, its placements and the keep-on-screen rule, the zoom-in and the rising
// chips read back from the frame log, the timer, an owner that leaves, and the
// removal by id.
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/TextObject.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "library/draw/Font.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class TextObjectTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[1].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        GameSurfaces[49].nWidth = 256;
        GameSurfaces[49].nHeight = 256;
        Bare(40, 30);
        m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
        m_pScene->m_ScrollX.m_dPos = 320;
        m_pScene->m_ScrollY.m_dPos = 320;
        DDNullClearLog();
    }
    void TearDown() override
    {
        m_pScene.reset();
        MessageWindowSurfaces.clear();
        MessageWindowSurfaceDefs.clear();
        GameFonts[1].Release();
        DDReleaseAll();
        PlayFixture::TearDown();
    }
    // A window of a text and placement, shown for a time (no zoom-in).
    static std::unique_ptr<TextObject> Window(const char* szText, int32_t nPlace, int32_t nOwner = 0,
                                              int32_t nShowMode = TEXT_SHOW_TIMED, int32_t bPrevious = 0)
    {
        return std::unique_ptr<TextObject>(new TextObject(TEXT_KIND_WINDOW, szText, 0, 0, 0, nPlace, 0, 0, 0, 0, 0,
                                                          nShowMode, 100, 0, nOwner, bPrevious, 0));
    }
    // The blits and frames drawn onto the back buffer since the log was cleared.
    static std::vector<NULLDRAWOP> BackBufferOps()
    {
        std::vector<NULLDRAWOP> ops;
        for (const NULLDRAWOP& op : DDNullCurrentOps())
            if (op.strTarget == "BackBuffer") ops.push_back(op);
        return ops;
    }
    Hero& AddHero(int32_t nId, double dX, double dY)
    {
        PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
        Hero& h = *PlayerHeroes.back();
        h.m_nId = nId;
        h.m_dX = dX;
        h.m_dY = dY;
        h.m_Draw.m_Rect.m_nDrawOffX = 4;
        h.m_Draw.m_Rect.m_nDrawOffY = 8;
        h.m_Draw.m_Rect.m_nDrawWidth = 32;
        h.m_Draw.m_Rect.m_nDrawHeight = 40;
        return h;
    }
};

std::string Expanded(const char* szText)
{
    StringEx s(szText);
    TextObject::ExpandCodes(s);
    return s.SafeCStr();
}

TEST_F(TextObjectTest, ExpandCodesTable)
{
    g_SaveData.m_vCommonVars[1] = 7;
    g_SaveData.m_vCommonVars[2] = -7;
    g_SaveData.m_vCommonVars[3] = INT_MIN;
    g_SaveData.m_vCommonVars[4] = 123456;
    g_SaveData.m_vCommonVars[255] = 5;
    m_pScene->m_vStageVars[3] = 42;
    m_pScene->m_vStageVars[1] = 9;
    struct Case {
        const char* szIn;
        const char* szOut;
    };
    const Case cases[] = {
        {"#C1.", "7"},
        {"#C1_3.", "  7"},
        {"#C1_3z.", "007"},
        {"#C1_3zp.", "+007"},
        {"#C2_3z.", "-007"},
        {"#C2_3.", "-  7"},
        {"#C1_35.", "    7"},
        {"#C0.", "#C0."},
        {"#C256.", "#C256."},
        {"#12.", "#12."},
        {"#C.", "#C."},
        {"#S3", "42"},
        {"x#s3y", "x42y"},
        {"#1C.", "7"},            // the letter may follow the digits
        {"#CS1.", "7"},           // common before stage
        {"#C1S1.", "0"},          // digits gather across the letters: C11
        {"#C255.", "5"},
        {"#C4_2.", "123456"},     // more digits than the width: written whole
        {"#C1_p.", "+7"},
        {"#C3.", "-2147483648"},
        {"#C99999999999.", "#C99999999999."},
        {"HP #C1. / #S3.!", "HP 7 / 42!"},
        {"##C1.", "#7"},
        {"\x81#C1.", "\x81#C1."},   // '#' after a lead byte belongs to it
        {"表#C1.", "表7"},           // 表's trail byte is a backslash
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.szOut, Expanded(c.szIn)) << c.szIn;
}

// A window is its measured text plus 2 each way (16-dot cells, lines 16 apart); a
// double-byte pair is one cell. Chips and icons are 16 x 16.
TEST_F(TextObjectTest, WindowSizeAndWorkSurface)
{
    {
        auto p = Window("AB\n表示する", TEXT_PLACE_CENTRE);
        EXPECT_EQ(4 * 16 + 2, p->m_nWidth);
        EXPECT_EQ(2 * 16 + 2, p->m_nHeight);
        ASSERT_NE(nullptr, p->m_pSurface);
        EXPECT_EQ(1u, MessageWindowSurfaces.size());
        EXPECT_EQ(&MessageWindowSurfaces.back(), p->m_pSurface);
        TextObject chip(TEXT_KIND_CHIP, nullptr, 1, 2, 0, TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 0, 2, 30, 0, 0, 0, 0);
        EXPECT_EQ(16, chip.m_nWidth);
        EXPECT_EQ(nullptr, chip.m_pSurface);
    }
    EXPECT_TRUE(MessageWindowSurfaces.empty());
    EXPECT_TRUE(MessageWindowSurfaceDefs.empty());
    // A line far longer than any line buffer is measured whole.
    const std::string strLong(700, 'A');
    auto pLong = Window(strLong.c_str(), TEXT_PLACE_CENTRE);
    EXPECT_EQ(700 * 16 + 2, pLong->m_nWidth);
}

// Placements: the window's top-left on the screen, read from the blit of its work
// surface. The view is at (320, 320); the hero's left-top at (400, 500) with a
// display offset of (4, 8) and a display size of 32 x 40; the box is 34 x 18.
TEST_F(TextObjectTest, PlacementsTable)
{
    AddHero(77, 400.0, 500.0);
    struct Case {
        int32_t nPlace, nCellX, nCellY, nOffX, nOffY, x, y;
    };
    const int32_t W = 34, H = 18;
    const Case cases[] = {
        {TEXT_PLACE_CENTRE, 0, 0, 5, -6, 320 + 5 - W / 2, 240 - 6 - H / 2},
        {TEXT_PLACE_ABOVE, 0, 0, 0, 0, 80 + 16 - W / 2 - 4, 180 - 8 - H},
        {TEXT_PLACE_BELOW, 0, 0, 0, 0, 80 + 16 - W / 2 - 4, 180 + 40 - 8 + 1},
        {TEXT_PLACE_MIDDLE, 0, 0, 0, 0, 80 + 16 - W / 2 - 4, 180 + 20 - H / 2 - 8},
        {TEXT_PLACE_HERO_ABOVE, 0, 0, 3, 2, 80 + 16 + 3 - W / 2 - 4, 180 + 2 - 8 - H},
        {TEXT_PLACE_SCREEN, 2, 3, 1, 1, 65, 97},
        {TEXT_PLACE_STAGE, 2, 3, 1, 1, (2 + 10) * 32 + 1 - 320, (3 + 10) * 32 + 1 - 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPlace);
        TextObject t(TEXT_KIND_WINDOW, "AB", 0, 0, 0, c.nPlace, c.nCellX, c.nCellY, c.nOffX, c.nOffY, 0,
                     TEXT_SHOW_TIMED, 10, 0, 77, 0, 0);
        ASSERT_EQ(W, t.m_nWidth);
        DDNullClearLog();
        EXPECT_EQ(0, t.Draw(&BackBuffer, 0));
        const std::vector<NULLDRAWOP> ops = BackBufferOps();
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ("DDBlt", ops[0].strOp);
        EXPECT_EQ(0, ops[0].nFlags);  // opaque
        EXPECT_EQ(c.x, ops[0].rcDest.left);
        EXPECT_EQ(c.y, ops[0].rcDest.top);
        EXPECT_EQ(W, ops[0].rcDest.right - ops[0].rcDest.left);
    }
}

// Keep on screen: left of 0 to 0, above the status line (20) to 20; a box that
// reaches dot 639 (479) to the right (bottom) edge. The box is 34 x 18.
TEST_F(TextObjectTest, KeepOnScreen)
{
    struct Case {
        int32_t nOffX, nOffY, x, y;
    };
    const Case cases[] = {
        {-50, -50, 0, 20}, {10, 30, 10, 30}, {10, 19, 10, 20},    {604, 460, 604, 460},
        {605, 461, 606, 462}, {1000, 900, 606, 462}, {0, 20, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOffX << "," << c.nOffY);
        TextObject t(TEXT_KIND_WINDOW, "AB", 0, 0, 0, TEXT_PLACE_SCREEN, 0, 0, c.nOffX, c.nOffY, 1, TEXT_SHOW_TIMED,
                     10, 0, 0, 0, 0);
        DDNullClearLog();
        t.Draw(&BackBuffer, 0);
        const std::vector<NULLDRAWOP> ops = BackBufferOps();
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ(c.x, ops[0].rcDest.left);
        EXPECT_EQ(c.y, ops[0].rcDest.top);
    }
}

// A window that waits for the key opens with nine frames of a growing window frame
// about its centre, then blits its surface; one opened while an earlier window of
// the flow was open shows whole at once.
TEST_F(TextObjectTest, ZoomInInTheFrameLog)
{
    TextObject t(TEXT_KIND_WINDOW, "ABCD", 0, 0, 0, TEXT_PLACE_SCREEN, 5, 5, 0, 0, 0, TEXT_SHOW_UNTIL_KEY, 0, 0, 0, 0,
                 0);
    ASSERT_EQ(1, t.m_bZoomIn);
    const int32_t W = 66, H = 18, x = 160, y = 160;
    for (int32_t n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        DDNullClearLog();
        EXPECT_EQ(0, t.Draw(&BackBuffer, 1));
        const std::vector<NULLDRAWOP> ops = BackBufferOps();
        ASSERT_EQ(1u, ops.size());
        if (n < 10) {
            const double s = n * 0.1;
            EXPECT_EQ("DDBltFramed", ops[0].strOp);
            EXPECT_EQ(static_cast<int32_t>(x + W / 2 - s * W / 2), ops[0].rcDest.left);
            EXPECT_EQ(static_cast<int32_t>(y + H / 2 - s * H / 2), ops[0].rcDest.top);
            EXPECT_EQ(static_cast<int32_t>(s * W), ops[0].rcDest.right - ops[0].rcDest.left);
        } else {
            EXPECT_EQ("DDBlt", ops[0].strOp);
            EXPECT_EQ(x, ops[0].rcDest.left);
        }
    }
    TextObject second(TEXT_KIND_WINDOW, "ABCD", 0, 0, 0, TEXT_PLACE_SCREEN, 5, 5, 0, 0, 0, TEXT_SHOW_UNTIL_KEY, 0, 0,
                      0, 1, 0);
    EXPECT_EQ(0, second.m_bZoomIn);
    DDNullClearLog();
    second.Draw(&BackBuffer, 1);
    EXPECT_EQ("DDBlt", BackBufferOps().at(0).strOp);
}

// Timed objects count down on every draw, or only outside nested loops when they do
// not count while waiting; below 0 they end. The chip and the lives icon rise by
// (30 - time left) / 4 dots.
TEST_F(TextObjectTest, TimersAndRisingIcons)
{
    AddHero(5, 400.0, 500.0);
    TextObject timer(TEXT_KIND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 2, 1, 0, 0, 0);
    EXPECT_EQ(0, timer.Draw(&BackBuffer, 1));
    EXPECT_EQ(0, timer.Draw(&BackBuffer, 1));
    EXPECT_EQ(1, timer.Draw(&BackBuffer, 1));

    TextObject held(TEXT_KIND_CHIP, nullptr, 1, 2, 0, TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 0, 0, 5,
                    0, 0);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(0, held.Draw(&BackBuffer, 1));  // frozen: no count
    EXPECT_EQ(1, held.Draw(&BackBuffer, 0));

    TextObject lives(TEXT_KIND_LIVES, nullptr, 0, 0, 0, TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 30, 1,
                     5, 0, 0);
    const int32_t yBase = 180 - 8 - 16;
    std::vector<int32_t> vRise;
    for (int32_t i = 0; i < 30; ++i) {
        DDNullClearLog();
        ASSERT_EQ(0, lives.Draw(&BackBuffer, 0));
        const std::vector<NULLDRAWOP> ops = BackBufferOps();
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ(49, ops[0].nSource);
        EXPECT_EQ(48, ops[0].rcSrc.top);
        vRise.push_back(yBase - ops[0].rcDest.top);
    }
    EXPECT_EQ(0, vRise.front());
    EXPECT_EQ(7, vRise.back());
    EXPECT_EQ(1, lives.Draw(&BackBuffer, 0));
}

// An owner that leaves takes its window with it (the work surface released); a
// chip without an owner or a placement past 8 is not drawn.
TEST_F(TextObjectTest, OwnerGoneAndUnknownPlacement)
{
    AddHero(9, 400.0, 500.0);
    auto pWindow = Window("AB", TEXT_PLACE_ABOVE, 9, TEXT_SHOW_UNTIL_END);
    EXPECT_EQ(0, pWindow->Draw(&BackBuffer, 0));
    PlayerHeroes.clear();
    EXPECT_EQ(1, pWindow->Draw(&BackBuffer, 0));
    EXPECT_TRUE(MessageWindowSurfaces.empty());

    TextObject chip(TEXT_KIND_CHIP, nullptr, 1, 2, 0, TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 30, 0, 9,
                    0, 0);
    TextObject odd(TEXT_KIND_LIVES, nullptr, 0, 0, 0, 9, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 30, 0, 0, 0, 0);
    DDNullClearLog();
    EXPECT_EQ(0, chip.Draw(&BackBuffer, 0));
    EXPECT_EQ(0, odd.Draw(&BackBuffer, 0));
    EXPECT_TRUE(BackBufferOps().empty());
}

// A starter removes what it pushed by its id, whatever was pushed after it; the
// frame draw erases what ends.
TEST_F(TextObjectTest, RemovalByIdAndTheFrameDrawsLayer)
{
    PlayScene& s = *m_pScene;
    const int32_t nFirst = PushTextObject(s, Window("first", TEXT_PLACE_CENTRE, 0, TEXT_SHOW_UNTIL_KEY));
    const int32_t nSecond = PushTextObject(s, Window("second", TEXT_PLACE_CENTRE, 0, TEXT_SHOW_UNTIL_KEY));
    EXPECT_NE(nFirst, nSecond);
    EXPECT_EQ(2u, MessageWindowSurfaces.size());
    RemoveTextObject(s, nFirst);
    ASSERT_EQ(1u, s.m_TextList.size());
    EXPECT_EQ(nSecond, s.m_TextList.front()->m_nId);
    EXPECT_EQ(1u, MessageWindowSurfaces.size());
    RemoveTextObject(s, nFirst);  // gone already: nothing
    EXPECT_EQ(1u, s.m_TextList.size());

    PushTextObject(s, std::unique_ptr<TextObject>(new TextObject(TEXT_KIND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                 TEXT_SHOW_TIMED, 0, 1, 0, 0, 0)));
    EXPECT_EQ(0, s.DrawMessage(*s.m_TextList.front(), 0));
    EXPECT_EQ(1, s.DrawMessage(*s.m_TextList.back(), 0));
}

}  // namespace
