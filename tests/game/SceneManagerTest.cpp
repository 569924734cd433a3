// The scene manager headless: pacing on an injected clock, the frame-rate ring,
// scene switching and faults in a scene's Init.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/play/PlayScene.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemIniSettings.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "tests/game/ClearScreenScene.h"
#include "tests/support/TestSupport.h"

namespace {

// A clock that moves one millisecond each time it is read; a stall adds more.
uint32_t g_nNow = 1000;
uint32_t TickingClock()
{
    return g_nNow++;
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nNow = 1000;
        m_pfnOld = SetTimingClock(TickingClock);
        ResetTimingState();
    }
    void TearDown() override
    {
        SetTimingClock(m_pfnOld);
        ResetTimingState();
    }
    TimingClock m_pfnOld = nullptr;
};

using FramePacing = ClockTest;

// The clock's reading after each of n frame waits.
std::vector<uint32_t> FrameStarts(SceneManager& sm, int n)
{
    std::vector<uint32_t> starts;
    for (int i = 0; i < n; ++i) {
        sm.WaitFrame();
        starts.push_back(g_nNow);
    }
    return starts;
}

TEST_F(FramePacing, FramesStartAtLeast16msApartAndAStallCausesNoBurst)
{
    SceneManager sm;
    sm.m_nFrameRate = 60;
    const std::vector<uint32_t> starts = FrameStarts(sm, 5);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 16u) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 17u) << i;
    }
    g_nNow += 50;  // a frame that took long
    sm.WaitFrame();
    const uint32_t nLate = g_nNow;
    EXPECT_LE(nLate - starts.back(), 52u);  // the late frame starts at once
    sm.WaitFrame();
    EXPECT_GE(g_nNow - nLate, 16u);  // and the next is paced from it: no catching up
    sm.WaitFrame();
    EXPECT_GE(g_nNow - nLate, 32u);
}

// Direct3D with vertical sync: the presentation waits for the display where there
// is one; where it returns at once (no vertical blank, as under Wine, or a driver
// that ignores the interval) the pacer still holds the frame rate.
TEST_F(FramePacing, Direct3DWithVerticalSyncIsPacedWhenThePresentationDoesNotWait)
{
    const DDBACKENDOPS* lpOld = g_lpDrawBackEnd;
    g_lpDrawBackEnd = &g_Direct3DOps;
    Initialised = 1;
    VSyncOn = 1;
    SceneManager sm;
    sm.m_nFrameRate = 60;
    const std::vector<uint32_t> starts = FrameStarts(sm, 5);
    g_lpDrawBackEnd = lpOld;
    Initialised = 0;
    VSyncOn = 0;
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 16u) << i;
    // A display at 60 Hz makes each presentation wait about 16.7 ms: the pacer then
    // finds its time passed and adds no wait.
    g_nNow += 17;
    const uint32_t nBefore = g_nNow;
    sm.WaitFrame();
    EXPECT_LE(g_nNow - nBefore, 1u);
}

TEST_F(FramePacing, RateZeroIsUnpaced)
{
    SceneManager sm;
    sm.m_nFrameRate = 0;
    for (int i = 0; i < 10; ++i) {
        const uint32_t nBefore = g_nNow;
        sm.WaitFrame();
        EXPECT_LE(g_nNow - nBefore, 1u);
    }
}

TEST(FrameRateRing, TheMeanChangesOnlyEvery16Frames)
{
    FrameRateDisplay d;
    std::vector<int32_t> means;
    for (int i = 0; i < 48; ++i) {
        d.Add(60, i < 16 ? 4 : (i < 32 ? 10 : 7));
        means.push_back(d.m_nMean);
    }
    for (int i = 0; i < 15; ++i) EXPECT_EQ(0, means[i]) << i;
    for (int i = 15; i < 31; ++i) EXPECT_EQ(4, means[i]) << i;
    for (int i = 31; i < 47; ++i) EXPECT_EQ(10, means[i]) << i;
    EXPECT_EQ(7, means[47]);
    EXPECT_EQ(0, d.m_nRingIndex);
    EXPECT_EQ(60, d.m_nFps);
}

TEST(FrameRateRing, MeanIsTheSumShiftedByFour)
{
    FrameRateDisplay d;
    for (int i = 0; i < 16; ++i) d.Add(30, i);  // 0 + 1 + ... + 15 = 120
    EXPECT_EQ(120 >> 4, d.m_nMean);
}

// Scenes that count what happens to them.
struct SceneCounts {
    int nCreated[SCENE_TYPE_COUNT] = {};
    int nDeleted[SCENE_TYPE_COUNT] = {};
    int nInit[SCENE_TYPE_COUNT] = {};
    int nStateRuns = 0;
    int nThrow = 0;  // 1: Init throws a text, 2: std::out_of_range
};
SceneCounts g_Counts;

template <class Base>
class CountingScene : public Base {
public:
    explicit CountingScene(int32_t nType) : m_nType(nType)
    {
        static const Scene::StateFunction s_States[] = {static_cast<Scene::StateFunction>(&CountingScene::Step)};
        this->SetStates(s_States, 1);
        ++g_Counts.nCreated[nType];
    }
    ~CountingScene() override { ++g_Counts.nDeleted[m_nType]; }
    void Frame() override { this->RunStates(); }
    void Init() override
    {
        ++g_Counts.nInit[m_nType];
        if (g_Counts.nThrow == 1) throw "Init に失敗";
        if (g_Counts.nThrow == 2) throw std::out_of_range("invalid vector<T> subscript");
    }
    void Step() { ++g_Counts.nStateRuns; }
    int32_t m_nType;
};

Scene* CountingFactory(int32_t nType)
{
    if (nType == SCENE_PLAY) return new CountingScene<PlayScene>(nType);
    return new CountingScene<Scene>(nType);
}

class SceneSwitching : public ClockTest {
protected:
    void SetUp() override
    {
        ClockTest::SetUp();
        g_Counts = SceneCounts();
        SetSceneFactory(CountingFactory);
        SystemIni.nShowFps = 0;
        m_Sm.m_nFrameRate = 0;
    }
    void TearDown() override
    {
        m_Sm.DestroyAll();
        SetSceneFactory(nullptr);
        ClockTest::TearDown();
    }
    SceneManager m_Sm;
    kstest::MainWindowProbe m_Window;
};

TEST_F(SceneSwitching, TitleToOptionsDeletesTheTitleAndRunsInitOnce)
{
    ASSERT_EQ(1, m_Sm.Frame());
    EXPECT_EQ(1, g_Counts.nCreated[SCENE_TITLE]);
    EXPECT_EQ(1, g_Counts.nInit[SCENE_TITLE]);
    m_Sm.m_nScene = SCENE_OPTION;  // what the title's fade-out leaves
    ASSERT_EQ(1, m_Sm.Frame());
    EXPECT_EQ(1, g_Counts.nDeleted[SCENE_TITLE]);
    EXPECT_EQ(nullptr, m_Sm.m_pTitle);
    ASSERT_NE(nullptr, m_Sm.m_pOption);
    EXPECT_EQ(1, g_Counts.nInit[SCENE_OPTION]);
    EXPECT_EQ(0, m_Sm.m_pOption->m_nState);
    for (int i = 0; i < 3; ++i) m_Sm.Frame();
    EXPECT_EQ(1, g_Counts.nCreated[SCENE_OPTION]);
    EXPECT_EQ(1, g_Counts.nInit[SCENE_OPTION]);
    EXPECT_EQ(5, g_Counts.nStateRuns);
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

TEST_F(SceneSwitching, PlayToPlayKeepsTheObjectAndRunsInitAgain)
{
    m_Sm.m_nScene = SCENE_PLAY;
    m_Sm.Frame();
    Scene* pPlay = m_Sm.m_pPlay;
    ASSERT_NE(nullptr, pPlay);
    EXPECT_EQ(pPlay, static_cast<Scene*>(g_pPlayScene));
    EXPECT_EQ(1, g_Counts.nInit[SCENE_PLAY]);
    pPlay->m_nState = -1;  // the play scene's fade-out, next stage
    m_Sm.Frame();
    EXPECT_EQ(pPlay, m_Sm.m_pPlay);
    EXPECT_EQ(1, g_Counts.nCreated[SCENE_PLAY]);
    EXPECT_EQ(2, g_Counts.nInit[SCENE_PLAY]);
    m_Sm.m_nScene = SCENE_TITLE;
    m_Sm.Frame();
    EXPECT_EQ(nullptr, g_pPlayScene);
    EXPECT_EQ(1, g_Counts.nDeleted[SCENE_PLAY]);
}

TEST_F(SceneSwitching, AFaultInInitClosesTheGameAndTheFrameCompletes)
{
    for (int nThrow : {1, 2}) {
        g_Counts = SceneCounts();
        g_Counts.nThrow = nThrow;
        m_Sm.DestroyAll();
        EXPECT_EQ(1, m_Sm.Frame()) << nThrow;
        EXPECT_EQ(1, g_Counts.nInit[SCENE_TITLE]);
        EXPECT_EQ(1, g_Counts.nStateRuns) << "the scene goes on to its state 0";
        EXPECT_EQ(0, m_Sm.m_pTitle->m_nState);
        EXPECT_EQ(1, m_Window.TakeCloseRequests()) << nThrow;
    }
}

TEST_F(SceneSwitching, AnUnknownTypeRunsNoSceneAndDeletesAll)
{
    m_Sm.Frame();
    m_Sm.m_nScene = 9;
    EXPECT_EQ(1, m_Sm.Frame());
    EXPECT_EQ(1, g_Counts.nDeleted[SCENE_TITLE]);
    for (int t = 0; t < SCENE_TYPE_COUNT; ++t) EXPECT_EQ(nullptr, m_Sm.SceneOfType(t));
}

class FadingScenes : public ClockTest {
protected:
    void SetUp() override
    {
        ClockTest::SetUp();
        SystemIni.nShowFps = 0;
        m_Sm.m_nFrameRate = 0;
        m_Sm.m_nFadeStep = 10;
    }
    SceneManager m_Sm;
};

// A scene that asks for the title fades out; the switch then destroys it and makes
// the title, which runs its own states from the next frame on.
TEST_F(FadingScenes, ASceneThatAsksForTheTitleFadesOutAndIsReplaced)
{
    SceneManager& sm = g_SceneManager;
    sm.DestroyAll();
    SceneFactory pfnOld = SetSceneFactory(ClearScreenScene::Make);
    sm.m_nFrameRate = 0;
    sm.m_nScene = SCENE_WORLD_MAP;
    for (int i = 0; i < 10 && sm.m_nScene != SCENE_TITLE; ++i) sm.Frame();
    EXPECT_EQ(SCENE_TITLE, sm.m_nScene);
    EXPECT_EQ(SCENE_WORLD_MAP, sm.m_nPrevScene);
    sm.Frame();
    EXPECT_EQ(nullptr, sm.m_pWorldMap);
    ASSERT_NE(nullptr, sm.m_pTitle);
    for (int i = 0; i < 10; ++i) sm.Frame();
    EXPECT_EQ(SCENE_TITLE, sm.m_nScene);  // the title stays
    EXPECT_EQ(1, sm.m_pTitle->m_nState);
    sm.DestroyAll();
    SetSceneFactory(pfnOld);
}

}  // namespace
