// The HP and SP gauges above a character in the frame log of the Null back end:
// both layouts of the accessory sheet, the sliding change part and the two
// seconds of display.
#include <vector>

#include <gtest/gtest.h>

#include "game/play/NpcCharacter.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameSurfaceTable.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t SURFACE_ACCESSORY = 49;

// A blit of the accessory sheet: destination x, y, width and source x, y.
struct Strip {
    int32_t x, y, w, sx, sy;
    bool operator==(const Strip& o) const
    {
        return x == o.x && y == o.y && w == o.w && sx == o.sx && sy == o.sy;
    }
};

std::ostream& operator<<(std::ostream& out, const Strip& p)
{
    return out << "(" << p.x << "," << p.y << " w" << p.w << " from " << p.sx << "," << p.sy << ")";
}

class CharacterGaugeTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        GameSurfaces[SURFACE_ACCESSORY].nWidth = 256;
        m_Chara.m_Draw.m_Rect.m_nScrLeft = 100;
        m_Chara.m_Draw.m_Rect.m_nScrTop = 200;
        m_Chara.m_Draw.m_Rect.m_nDrawWidth = 32;
        m_Chara.m_Def.m_nHP = 100;
        m_Chara.m_nHp = 100;
        m_Chara.m_Def.m_nSP = 50;
    }
    void TearDown() override
    {
        DDReleaseAll();
        TempDirTest::TearDown();
    }
    std::vector<Strip> DrawHp()
    {
        DDNullClearLog();
        m_Chara.DrawHpGauge(&BackBuffer);
        return Strips();
    }
    std::vector<Strip> DrawSp()
    {
        DDNullClearLog();
        m_Chara.DrawSpGauge(&BackBuffer);
        return Strips();
    }
    static std::vector<Strip> Strips()
    {
        std::vector<Strip> v;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            EXPECT_EQ(SURFACE_ACCESSORY, op.nSource);
            EXPECT_EQ(2, op.rcDest.bottom - op.rcDest.top);
            v.push_back({op.rcDest.left, op.rcDest.top, op.rcDest.right - op.rcDest.left, op.rcSrc.left, op.rcSrc.top});
        }
        return v;
    }
    NpcCharacter m_Chara;
};

TEST_F(CharacterGaugeTest, BothLayoutsOfALossAndAGain)
{
    struct Layout {
        int32_t nHeight, nRow, nSpacing, nLossRow;
    };
    for (const Layout& l : {Layout{200, 128, 16, 176}, Layout{960, 208, 2, 214}}) {
        GameSurfaces[SURFACE_ACCESSORY].nHeight = l.nHeight;
        m_Chara.m_nHp = 100;
        m_Chara.m_nSp = 0;
        m_Chara.m_HpGauge = m_Chara.m_SpGauge = GaugeAnim();
        // A loss of 40 of 100: bar 30, the change part 20 behind it. x = 100 + 16 - 25.
        m_Chara.ChangeHp(-40, 0, 1);
        EXPECT_EQ((std::vector<Strip>{{91, 197, 50, 0, l.nRow}, {91, 197, 30, 0, l.nRow + l.nSpacing},
                                      {121, 197, 20, 0, l.nLossRow}}),
                  DrawHp())
            << l.nHeight;
        // A gain of 10 of 50 SP: a narrow bar of 10 with the gain over its end.
        m_Chara.ChangeSp(10, 1);
        EXPECT_EQ((std::vector<Strip>{{91, 193, 50, 64, l.nRow}, {91, 193, 10, 64, l.nRow + 2 * l.nSpacing},
                                      {91, 193, 10, 64, l.nRow + 4 * l.nSpacing}}),
                  DrawSp())
            << l.nHeight;
    }
}

TEST_F(CharacterGaugeTest, TheChangeSlidesAwayInASecondAndTheBarStaysAnother)
{
    GameSurfaces[SURFACE_ACCESSORY].nHeight = 200;
    m_Chara.ChangeHp(-60, 0, 1);   // bar 20, change -30, sliding 0.5 a frame
    std::vector<int32_t> widths;   // of the change part
    int32_t nDraws = 0;
    for (int32_t i = 0; i < 130; ++i) {
        const std::vector<Strip> p = DrawHp();
        if (p.empty()) break;
        ++nDraws;
        widths.push_back(p.size() == 3 ? p[2].w : 0);
    }
    EXPECT_EQ(120, nDraws);
    EXPECT_EQ(30, widths[0]);
    EXPECT_EQ(29, widths[2]);      // 30 - 2 x 0.5
    EXPECT_EQ(1, widths[58]);
    for (int32_t i = 60; i < 120; ++i) EXPECT_EQ(0, widths[i]) << i;
}

TEST_F(CharacterGaugeTest, NoGaugeForAZeroMaximumOrADefeatedCharacter)
{
    GameSurfaces[SURFACE_ACCESSORY].nHeight = 200;
    m_Chara.m_Def.m_nHP = 0;
    m_Chara.m_nHp = 0;
    m_Chara.ShowHpChange(5);
    EXPECT_TRUE(DrawHp().empty());
    m_Chara.m_Def.m_nSP = 0;
    m_Chara.ChangeSp(5, 1);
    EXPECT_TRUE(DrawSp().empty());
    m_Chara.m_Def.m_nHP = 10;
    m_Chara.m_nHp = 10;
    m_Chara.ChangeHp(-2, 0, 1);
    m_Chara.m_bDead = 1;
    EXPECT_TRUE(DrawHp().empty());
}

}  // namespace
