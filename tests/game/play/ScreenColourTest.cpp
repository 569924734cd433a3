// The screen colour: the levels of its three modes frame by frame, the Direct3D
// modulation pass and the 8-bit palette blend of DirectDraw, on the Null back end
// (which reports the depth it was given and logs the pass).
#include <vector>

#include <gtest/gtest.h>

#include "game/play/ScreenColour.h"
#include "game/shell/GameGlobals.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "library/draw/DrawPalette.h"

namespace {

class ScreenColourTest : public ::testing::Test {
protected:
    void Init(int32_t nDepth, int32_t bDirect3D)
    {
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, nDepth, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        m_nSavedDirect3D = UseDirect3D;
        UseDirect3D = bDirect3D;
    }
    void TearDown() override
    {
        UseDirect3D = m_nSavedDirect3D;
        DDReleaseAll();
    }
    // The levels of the modulation passes of n frames (-1: no pass that frame).
    std::vector<int32_t> Passes(ScreenColourState& state, int32_t nFrames, int32_t bFrozen = 0)
    {
        std::vector<int32_t> levels;
        for (int32_t i = 0; i < nFrames; ++i) {
            DDNullClearLog();
            state.Draw(bFrozen);
            const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
            levels.push_back(ops.empty() ? -1 : ops.back().Params.at(0));
            if (!ops.empty()) m_nLastColour = ops.back().nColor;
        }
        return levels;
    }
    int32_t m_nSavedDirect3D = 0;
    uint32_t m_nLastColour = 0;
};

TEST_F(ScreenColourTest, PlainChangeReachesItsLevelAndStays)
{
    Init(32, 1);
    ScreenColourState state;
    state.Start(255, 0, 0, 50, 0, 1, 0, 0);  // 6 frames to 50 %
    EXPECT_EQ((std::vector<int32_t>{255, 233, 212, 191, 170, 148, 127, 127, 127}), Passes(state, 9));
    EXPECT_EQ(static_cast<uint32_t>(RGB(255, 0, 0)), m_nLastColour);
    EXPECT_TRUE(state.m_bActive);
    EXPECT_EQ(127, state.m_nLevel);
    // It returns to none from there, with the colour it had, and ends.
    state.Start(0, 0, 255, 0, 1, 1, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{127, 148, 169, 191, 212, 233, -1}), Passes(state, 7));
    EXPECT_EQ(static_cast<uint32_t>(RGB(255, 0, 0)), m_nLastColour);
    EXPECT_FALSE(state.m_bActive);
    EXPECT_EQ(SCREEN_COLOUR_UNCHANGED, state.m_nLevel);
}

TEST_F(ScreenColourTest, TimeZeroGivesTheFinalLevelAtOnce)
{
    Init(32, 1);
    ScreenColourState state;
    state.Start(0, 255, 0, 100, 0, 0, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{0, 0}), Passes(state, 2));
    // Strength 0 ends the change once it has run.
    state.Start(0, 255, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{255, -1}), Passes(state, 2));
    // A return of no time ends at once at level 255.
    state.Start(0, 0, 0, 0, 0, 1, 0, 0);
    state.Start(0, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{255, -1}), Passes(state, 2));
}

TEST_F(ScreenColourTest, BlinkRunsItsRepeatsWithAnUntintedFrameBetween)
{
    Init(32, 1);
    ScreenColourState state;
    state.Start(0, 0, 255, 100, 0, 1, 1, 2);
    const std::vector<int32_t> run = {255, 212, 170, 127, 85, 42, 255};
    std::vector<int32_t> expected = run;
    expected.insert(expected.end(), run.begin(), run.end());
    expected.push_back(-1);
    EXPECT_EQ(expected, Passes(state, 15));
}

TEST_F(ScreenColourTest, FrozenFramesDrawButHold)
{
    Init(32, 1);
    ScreenColourState state;
    state.Start(255, 255, 255, 100, 0, 1, 0, 0);
    Passes(state, 2);
    EXPECT_EQ((std::vector<int32_t>{170, 170, 170}), Passes(state, 3, 1));
    EXPECT_EQ((std::vector<int32_t>{170, 127}), Passes(state, 2));
}

TEST_F(ScreenColourTest, Direct3DIgnoresAReturnWithNothingActive)
{
    Init(32, 1);
    ScreenColourState state;
    state.Start(0, 0, 0, 0, 1, 1, 0, 0);
    EXPECT_FALSE(state.m_bActive);
    UseDirect3D = 0;
    state.Start(0, 0, 0, 0, 1, 1, 0, 0);
    EXPECT_TRUE(state.m_bActive);
}

TEST_F(ScreenColourTest, DirectDrawBlendsThePaletteOnlyAt8Bits)
{
    Init(32, 0);
    ScreenColourState state;
    state.Start(255, 0, 0, 100, 0, 1, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{-1}), Passes(state, 1));
    EXPECT_FALSE(state.m_bActive);  // no palette to blend: over at once
    DDReleaseAll();

    Init(8, 0);
    for (int32_t i = 0; i < 256; ++i) CurrentPalette[i] = PALETTEENTRY{0, 0, 200, 0};
    state.Start(255, 0, 0, 100, 0, 1, 0, 0);
    Passes(state, 4);  // levels 255, 212, 170, 127: the blend of the fourth frame
    EXPECT_EQ(4, state.m_nCounter);
    PALETTEENTRY expected[256];
    DDBlendPaletteEntries(expected, 0, 255, 127, 255, 0, 0, CurrentPalette);
    EXPECT_EQ(expected[5].peRed, ScreenColourPalette[5].peRed);
    EXPECT_EQ(expected[5].peBlue, ScreenColourPalette[5].peBlue);
    EXPECT_NE(200, ScreenColourPalette[5].peBlue);
    // Frozen: nothing is blended and nothing counts.
    ScreenColourPalette[5].peBlue = 7;
    Passes(state, 2, 1);
    EXPECT_EQ(4, state.m_nCounter);
    EXPECT_EQ(7, ScreenColourPalette[5].peBlue);
}

}  // namespace
