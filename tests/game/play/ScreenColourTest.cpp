// The screen colour: the levels of its three modes frame by frame, the Direct3D
// modulation pass and the 8-bit palette blend of DirectDraw, on the Null back end
// (which reports the depth it was given and logs the pass).
#include <vector>

#include <gtest/gtest.h>

#include "game/play/ScreenColour.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "library/draw/DrawPalette.h"

namespace {

// A display palette that keeps what it was last given.
class RecordingPalette : public IDirectDrawPalette {
public:
    STDMETHODIMP QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetCaps(LPDWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetEntries(DWORD, DWORD, DWORD, LPPALETTEENTRY) override { return E_NOTIMPL; }
    STDMETHODIMP Initialize(LPDIRECTDRAW, DWORD, LPPALETTEENTRY) override { return E_NOTIMPL; }
    STDMETHODIMP SetEntries(DWORD, DWORD dwStart, DWORD dwCount, LPPALETTEENTRY lpEntries) override
    {
        ++m_nSets;
        for (DWORD i = 0; i < dwCount && dwStart + i < 256; ++i) m_Entries[dwStart + i] = lpEntries[i];
        return DD_OK;
    }
    int m_nSets = 0;
    PALETTEENTRY m_Entries[256] = {};
};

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

// A tint shown in the palette of an 8-bit display does not outlive the stage's
// set-up (a retry or a continue): the saved palette is shown again. Other displays
// have no palette to restore.
TEST_F(ScreenColourTest, TheSavedPaletteIsShownAgainAtASetUpOnlyAt8Bits)
{
    RecordingPalette palette;
    IDirectDrawPalette* lpSaved = lpDDPalette;
    for (int32_t i = 0; i < 256; ++i) CurrentPalette[i] = SavedPalette[i] = PALETTEENTRY{10, 20, 200, 0};
    for (int32_t nDepth : {32, 8}) {
        Init(nDepth, 0);
        lpDDPalette = &palette;
        palette.m_nSets = 0;
        ScreenColourState state;
        state.Start(255, 0, 0, 100, 0, 0, 0, 0);
        Passes(state, 1);
        if (nDepth == 8) {
            EXPECT_NE(200, palette.m_Entries[200].peBlue);  // tinted
        }
        RestoreShownPalette();
        if (nDepth == 8) {
            ASSERT_EQ(2, palette.m_nSets);
            EXPECT_EQ(10, palette.m_Entries[200].peRed);
            EXPECT_EQ(200, palette.m_Entries[200].peBlue);
        } else {
            EXPECT_EQ(0, palette.m_nSets);
        }
        lpDDPalette = lpSaved;
        DDReleaseAll();
    }
    Init(8, 1);  // Direct3D tints the frame, not a palette
    lpDDPalette = &palette;
    palette.m_nSets = 0;
    RestoreShownPalette();
    EXPECT_EQ(0, palette.m_nSets);
    lpDDPalette = lpSaved;
}

}  // namespace
