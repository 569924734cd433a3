// Whole frames of the scene manager on the Null back end: no window, no device;
// what a frame draws is read back from the frame log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/GameGlobals.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemIniSettings.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/ClearScreenScene.h"
#include "tests/support/TestSupport.h"

namespace {

// The frames of the scene manager itself: its title is a scene that draws only
// the clear colour (the title's own drawing has tests of its own).
Scene* ClearScreenScenes(int32_t nScene)
{
    return ClearScreenScene::Make(nScene);
}

uint32_t g_nNow = 5000;
uint32_t FastClock()
{
    return g_nNow += 5;
}

class NullFrames : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        m_pfnClock = SetTimingClock(FastClock);
        ResetTimingState();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[1].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        g_SceneManager.DestroyAll();
        m_pfnFactory = SetSceneFactory(ClearScreenScenes);
        // The frames are drawn without the real keyboard and joysticks.
        m_pfnPoll = SetPlayerInputPoll(nullptr);
        g_SceneManager.m_nScene = SCENE_TITLE;
        g_SceneManager.m_nFrameRate = 60;
        g_SceneManager.m_nFadeStep = 10;
        g_FrameRateDisplay = FrameRateDisplay();
    }
    void TearDown() override
    {
        g_SceneManager.DestroyAll();
        SetSceneFactory(m_pfnFactory);
        SetPlayerInputPoll(m_pfnPoll);
        // Earlier frames of other tests polled the real devices: the tests after
        // these start from a fresh input record (no joystick retry pending).
        PlayerInputs[0] = InputState();
        GameFonts[1].Release();
        DDReleaseAll();
        SetTimingClock(m_pfnClock);
        ResetTimingState();
        SystemIni.nShowFps = 0;
        kstest::TempDirTest::TearDown();
    }
    // The operations of the last frame by name.
    static std::vector<std::string> LastOps()
    {
        std::vector<std::string> ops;
        for (const NULLDRAWOP& op : DDNullLastFrame()) ops.push_back(op.strOp);
        return ops;
    }
    TimingClock m_pfnClock = nullptr;
    SceneFactory m_pfnFactory = nullptr;
    PlayerInputPoll m_pfnPoll = nullptr;
};

TEST_F(NullFrames, TheTitleFadesInOverTheClearColourAndEachFrameIsPresented)
{
    SystemIni.nShowFps = 0;
    ASSERT_EQ(1, g_SceneManager.Frame());
    EXPECT_EQ(1, DDNullFrameCount());
    EXPECT_EQ((std::vector<std::string>{"DDFillSurface", "DDFadeIn"}), LastOps());
    EXPECT_EQ("BackBuffer", DDNullLastFrame()[0].strTarget);
    EXPECT_EQ(16u, DDNullLastFrame()[0].nColor);
    // The fade runs frame by frame until the title waits in its state 1.
    for (int i = 0; i < 20 && g_SceneManager.m_pTitle->m_nState == 0; ++i) g_SceneManager.Frame();
    EXPECT_EQ(1, g_SceneManager.m_pTitle->m_nState);
    const int32_t nFrames = DDNullFrameCount();
    g_SceneManager.Frame();
    EXPECT_EQ(nFrames + 1, DDNullFrameCount());
    EXPECT_EQ((std::vector<std::string>{"DDFillSurface"}), LastOps());
}

TEST_F(NullFrames, ShowFpsDrawsTheFrameRateTextLastAtItsPlace)
{
    SystemIni.nShowFps = 1;
    g_SceneManager.Frame();
    ASSERT_FALSE(DDNullLastFrame().empty());
    const NULLDRAWOP& op = DDNullLastFrame().back();
    EXPECT_EQ("Font::Draw", op.strOp);
    EXPECT_EQ("BackBuffer", op.strTarget);
    EXPECT_EQ(495, op.rcDest.left);
    EXPECT_EQ(463, op.rcDest.top);
    EXPECT_EQ("FPS 0( 0)", op.strText);
    // The mean of the processing times shows from the 16th frame on.
    for (int i = 0; i < 15; ++i) g_SceneManager.Frame();
    EXPECT_EQ(0, g_FrameRateDisplay.m_nRingIndex);
    char szExpected[32];
    snprintf(szExpected, sizeof szExpected, "FPS%2d(%2d)", static_cast<int>(g_FrameRateDisplay.m_nFps),
             static_cast<int>(g_FrameRateDisplay.m_nMean));
    EXPECT_EQ(szExpected, DDNullLastFrame().back().strText);
    EXPECT_GT(g_FrameRateDisplay.m_nMean, 0);
}

}  // namespace
