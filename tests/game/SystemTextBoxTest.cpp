// The boxes of system terms: their column from the longest term, with and without
// room for the cursor, and what they draw on the Null back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/SystemData.h"
#include "game/base/GameGlobals.h"
#include "game/base/SystemTextBox.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/TestSupport.h"

namespace {

class SystemTextBoxTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[GAME_FONT_MENU].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        ProjectSystemData.SetDefaults();
        DDNullClearLog();
    }
    void TearDown() override
    {
        GameFonts[GAME_FONT_MENU].Release();
        DDReleaseAll();
        ProjectSystemData.SetDefaults();
        kstest::TempDirTest::TearDown();
    }
    // The frame and the text the box drew.
    static void DrawnBox(RECT& rcFrame, std::string& strText)
    {
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strOp == "DDBltFramed") rcFrame = op.rcDest;
            if (op.strOp == "Font::Draw") strText = op.strText;
        }
    }
};

TEST_F(SystemTextBoxTest, TheBoxIsCentredOnTheColumnFromItsLongestTerm)
{
    struct Case {
        const char* szName;
        const char* szFirst;  // term 10, or null for the default
        int32_t bRoom;
        int32_t nX;
        int32_t nWidth;
        const char* szText;
    };
    const Case cases[] = {
        {"with cursor room", nullptr, 1, 240, 128, " ステージに挑む\n やっぱりやめる\n"},
        {"without room", nullptr, 0, 248, 112, "ステージに挑む\nやっぱりやめる\n"},
        // The line break does not count: 9 characters, with room 10 cells.
        {"a term with a line break", "ステージに\n挑むかな", 1, 304 - 80, 160, " ステージに\n挑むかな\n やっぱりやめる\n"},
        // The project's text is drawn as it is, never used as a format.
        {"a percent sign in a term", "100%sだ", 0, 248, 112, "100%sだ\nやっぱりやめる\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectSystemData.SetDefaults();
        if (c.szFirst) ProjectSystemData.m_cgTerms[10] = c.szFirst;
        DDNullClearLog();
        const int32_t x = SystemTextColumnX(304, 10, 2, c.bRoom);
        EXPECT_EQ(c.nX, x);
        DrawSystemTextBox(&BackBuffer, x, 260, 10, 2, c.bRoom);
        RECT rcFrame = {};
        std::string strText;
        DrawnBox(rcFrame, strText);
        EXPECT_EQ(x, rcFrame.left);
        EXPECT_EQ(260, rcFrame.top);
        EXPECT_EQ(c.nWidth, rcFrame.right - rcFrame.left);
        EXPECT_EQ(32, rcFrame.bottom - rcFrame.top);
        EXPECT_EQ(c.szText, strText);
    }
}

TEST_F(SystemTextBoxTest, ACountOfZeroDrawsNothing)
{
    EXPECT_EQ(304, SystemTextColumnX(304, 10, 0, 0));
    EXPECT_EQ(304 - 8, SystemTextColumnX(304, 10, 0, 1));
    DrawSystemTextBox(&BackBuffer, 100, 100, 10, 0, 1);
    EXPECT_TRUE(DDNullCurrentOps().empty());
}

TEST_F(SystemTextBoxTest, AThreeLineBoxIsThreeRowsHigh)
{
    // Terms 17 to 19: "タイトルへ戻る", "やっぱりやめる", "しゅうりょう".
    const int32_t x = SystemTextColumnX(320, 17, 3, 1);
    EXPECT_EQ(320 - 64, x);
    DrawSystemTextBox(&BackBuffer, x, 200, 17, 3, 1);
    RECT rcFrame = {};
    std::string strText;
    DrawnBox(rcFrame, strText);
    EXPECT_EQ(48, rcFrame.bottom - rcFrame.top);
    EXPECT_EQ(" タイトルへ戻る\n やっぱりやめる\n しゅうりょう\n", strText);
}

}  // namespace
