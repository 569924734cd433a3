// The nested frame loops: the pause loop's counting, delay and decide key, the
// frames that do not count (inactive application, replay save keys), the abort
// and its grace, the ranking display's keys, and one real pause thread.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "datamodel/SystemData.h"
#include "game/play/NestedLoops.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameWindow.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/Timing.h"
#include "tests/game/play/InlineLoopHost.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class SoundScene : public PlayScene {
public:
    void PlaySystemSound(int32_t nSound) override { m_vSounds.push_back(nSound); }
    void DrawFrame(int32_t, int32_t bFrozen, int32_t, int32_t) override
    {
        ++m_nDraws;
        m_bLastFrozen = bFrozen;
    }
    std::vector<int32_t> m_vSounds;
    int32_t m_nDraws = 0, m_bLastFrozen = -1;
};

class NestedLoopsTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        PlayerInputs.assign(1, InputState());
        m_pScene.reset(new SoundScene());
        g_pPlayScene = m_pScene.get();
    }
    void TearDown() override
    {
        PlayerInputs.assign(1, InputState());
        PlayFixture::TearDown();
    }
    SoundScene& Scene() { return static_cast<SoundScene&>(*m_pScene); }
    // The pause wait as a starter sets it, run through the inline host.
    int32_t RunWait(InlineLoopHost& host, int32_t nDelay, int32_t bDecide, int32_t nFrames)
    {
        PlayScene& s = Scene();
        s.m_PauseWait[PAUSE_WAIT_KIND] = 1;
        s.m_PauseWait[PAUSE_WAIT_DELAY] = nDelay;
        s.m_PauseWait[PAUSE_WAIT_DECIDE] = bDecide;
        s.m_PauseWait[PAUSE_WAIT_FRAMES] = nFrames;
        InlineLoopHost::Scope scope(host);
        return RunPauseLoop(s, 1);
    }
};

// Frames left n (no delay, no decide): n frames drawn and presented, the count
// before the draw; a delay adds its frames.
TEST_F(NestedLoopsTest, TimedWaitDrawsItsFramesAfterTheDelay)
{
    struct Case {
        int32_t nDelay, nFrames, nDraws;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 5, 5}, {3, 0, 3}, {2, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.nDelay << " frames " << c.nFrames);
        InlineLoopHost host;
        EXPECT_EQ(1, RunWait(host, c.nDelay, 0, c.nFrames));
        EXPECT_EQ(c.nDraws, host.m_nDraws);
        EXPECT_EQ(c.nDraws, host.m_nPresents);
        EXPECT_EQ(c.nDraws + 1, host.m_nWaits);  // the last frame ends the loop before its draw
        EXPECT_EQ(-1, Scene().m_PauseWait[PAUSE_WAIT_FRAMES]);
        EXPECT_EQ(0, Scene().m_PauseWait[PAUSE_WAIT_DELAY]);
        EXPECT_TRUE(Scene().m_vSounds.empty());
    }
}

// The decide wait: a press during the delay does nothing, a press after it ends the
// loop with the decide sound and the held flag; a key held when the loop opens
// counts only after it was let go.
TEST_F(NestedLoopsTest, DecideWaitTakesOnlyANewPressAfterTheDelay)
{
    struct Case {
        const char* szName;
        int32_t nDelay;
        std::vector<uint16_t> vButtons;
        int32_t nDraws;  // frames drawn before the frame that decided
    };
    const Case cases[] = {
        {"press at once, no delay", 0, {0, 1}, 1},
        {"press in the delay is lost", 3, {0, 1, 1, 1, 0, 0, 1}, 6},
        {"held at the start", 0, {1, 1, 1, 0, 1}, 4},
        {"other buttons do nothing", 0, {2, 4, 8, 0, 1}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Scene().m_vSounds.clear();
        Scene().m_bDecideHeld = 0;
        InlineLoopHost host;
        host.m_vButtons = c.vButtons;
        host.m_nPassLimit = 200;
        EXPECT_EQ(1, RunWait(host, c.nDelay, 1, 0));
        EXPECT_EQ(c.nDraws, host.m_nDraws);
        EXPECT_EQ(std::vector<int32_t>{SYSTEM_SOUND_DECIDE}, Scene().m_vSounds);
        EXPECT_EQ(1, Scene().m_bDecideHeld);
    }
}

// The game thread's input is not touched: the loop works on its own copy.
TEST_F(NestedLoopsTest, PauseLoopLeavesTheGameInputAlone)
{
    PlayerInputs[0].m_nButtonWord = 0x5;
    PlayerInputs[0].m_History.Push(1, 0x5);
    InlineLoopHost host;
    host.m_vButtons = {0, 1};
    RunWait(host, 0, 1, 0);
    EXPECT_EQ(0x5, PlayerInputs[0].m_nButtonWord);
    EXPECT_EQ(0x5, PlayerInputs[0].m_History.WordAt(INPUT_RING_BUTTONS, 0));
}

// Inactive passes and frames whose replay save keys acted neither count nor draw;
// inactive passes give the processor up instead of spinning.
TEST_F(NestedLoopsTest, InactiveAndSaveKeyFramesDoNotCount)
{
    InlineLoopHost host;
    host.m_vInactive = {1, 1, 0, 1, 0, 0, 0, 0, 0};
    host.m_vSaveKeys = {0, 0, 0, 0, 1, 1, 0, 0, 0};
    EXPECT_EQ(1, RunWait(host, 0, 0, 3));
    EXPECT_EQ(3, host.m_nDraws);
    EXPECT_EQ(3, host.m_nInactiveWaits);
    EXPECT_EQ(6, host.m_nWaits);  // two skipped by the save keys, three drawn, one ending
}

// WM_QUIT ends the loop at the next pass; other messages are dropped.
TEST_F(NestedLoopsTest, QuitMessageEndsTheLoop)
{
    InlineLoopHost host;
    host.m_Messages = {LOOP_MESSAGE_OTHER, LOOP_MESSAGE_OTHER, LOOP_MESSAGE_QUIT};
    EXPECT_EQ(1, RunWait(host, 0, 1, 0));
    EXPECT_EQ(0, host.m_nDraws);
    EXPECT_EQ(3, host.m_nPasses);
}

// The abort flag: before the loop it returns 0 at once; during it, the loop stops
// drawing and posts WM_QUIT to itself 2000 ms after it first saw the flag.
TEST_F(NestedLoopsTest, AbortEndsTheLoopWithinTheGrace)
{
    {
        InlineLoopHost host;
        Scene().m_bAbort = 1;
        EXPECT_EQ(0, RunWait(host, 0, 1, 0));
        EXPECT_EQ(0, host.m_nPasses);
        Scene().m_bAbort = 0;
    }
    uint32_t nAbortClock = 0;
    // The flag arrives while the loop waits for the decide key: set after the
    // fourth frame (as the main thread would, between two frames).
    struct AbortingHost : InlineLoopHost {
        uint32_t* pAbortClock = nullptr;
        void Present() override
        {
            InlineLoopHost::Present();
            if (m_nPresents == 4 && g_pPlayScene) {
                g_pPlayScene->m_bAbort = 1;
                *pAbortClock = m_nClock;
            }
        }
    } aborting;
    aborting.m_nClockStep = 100;
    aborting.pAbortClock = &nAbortClock;
    EXPECT_EQ(1, RunWait(aborting, 0, 1, 0));
    EXPECT_EQ(4, aborting.m_nDraws);
    EXPECT_EQ(1, aborting.m_nQuitPosts);
    EXPECT_GE(aborting.m_nClock - nAbortClock, NESTED_ABORT_GRACE_MS);
    EXPECT_LE(aborting.m_nClock - nAbortClock, NESTED_ABORT_GRACE_MS + 4 * 100);
    Scene().m_bAbort = 0;
}

// A surface restore that fails asks the main window to close; the loop goes on.
TEST_F(NestedLoopsTest, FailedRestoreRequestsClose)
{
    InlineLoopHost host;
    host.m_bRestoreFails = 1;
    EXPECT_EQ(1, RunWait(host, 0, 0, 2));
    EXPECT_EQ(3, host.m_nCloseRequests);
    EXPECT_EQ(2, host.m_nDraws);
}

// The pause wait's setter: the 10-frame delay only for a first window that waits
// for the decide key.
TEST_F(NestedLoopsTest, PauseWaitSetter)
{
    struct Case {
        int32_t nKind, bDecide, nFrames, bOpen, nDelay;
    };
    const Case cases[] = {{1, 1, 0, 0, 10}, {1, 1, 0, 1, 0}, {1, 0, 30, 0, 0}, {0, 1, 0, 0, 0}, {2, 1, 5, 0, 0}};
    for (const Case& c : cases) {
        Scene().m_PauseWait[PAUSE_WAIT_SPARE] = 77;
        SetPauseWait(Scene(), c.nKind, c.bDecide, c.nFrames, c.bOpen);
        const int32_t* w = Scene().m_PauseWait;
        EXPECT_EQ(c.nKind, w[PAUSE_WAIT_KIND]);
        EXPECT_EQ(c.nDelay, w[PAUSE_WAIT_DELAY]);
        EXPECT_EQ(c.bDecide, w[PAUSE_WAIT_DECIDE]);
        EXPECT_EQ(c.nFrames, w[PAUSE_WAIT_FRAMES]);
        EXPECT_EQ(0, w[PAUSE_WAIT_SPARE]);
    }
}

// The ranking display: button 4 steps the kind only when the play mode keeps more
// than one; the decide key ends it with the decide sound.
TEST_F(NestedLoopsTest, RankingButtonWorksOnlyWithMoreThanOneKind)
{
    g_SceneManager.m_nPlayMode = 2;
    struct Case {
        std::vector<int8_t> vKinds;
        std::vector<int32_t> vSounds;
        std::vector<int32_t> vDrawn;
    };
    const Case cases[] = {
        {{1, 0, 1, 0, 0}, {SYSTEM_SOUND_RANKING_KIND, SYSTEM_SOUND_DECIDE}, {0, 2, 2}},
        {{0, 0, 1, 0, 0}, {SYSTEM_SOUND_DECIDE}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        ProjectSystemData.m_cgRankings[2].m_cgKinds.assign(c.vKinds.begin(), c.vKinds.end());
        g_SaveData.m_nRankingKind = 0;
        Scene().m_vSounds.clear();
        Scene().m_vRankPos.assign(5, 0);
        Scene().m_vRankPos[2] = 3;
        InlineLoopHost host;
        host.m_vButtons = {0, 8, 0, 1};
        {
            InlineLoopHost::Scope scope(host);
            EXPECT_EQ(1, RunRankingLoop(Scene()));
        }
        EXPECT_EQ(NESTED_LOOP_RANKING, host.m_nLastLoop);
        EXPECT_EQ(c.vSounds, Scene().m_vSounds);
        EXPECT_EQ(c.vDrawn, host.m_vRankingDraws);
        EXPECT_EQ(3, host.m_nLastHighlight);
    }
}

// The Game's own host: a real pause thread runs its frames and ends; the game
// thread's wait returns with the thread forgotten. A loop that ends before the
// start post reaches it does not hold the starter.
TEST(NestedLoopsThreadTest, RealPauseThreadRunsAndEnds)
{
    PlayerInputs.assign(1, InputState());
    SoundScene scene;
    const int32_t bActive = bAppActive;
    bAppActive = 1;
    const int32_t nRate = g_SceneManager.m_nFrameRate;
    g_SceneManager.m_nFrameRate = 0;
    scene.m_PauseWait[PAUSE_WAIT_DELAY] = 2;
    scene.m_PauseWait[PAUSE_WAIT_DECIDE] = 0;
    scene.m_PauseWait[PAUSE_WAIT_FRAMES] = 5;
    EXPECT_EQ(1, RunPauseLoop(scene, 1));
    EXPECT_EQ(7, scene.m_nDraws);
    EXPECT_EQ(1, scene.m_bLastFrozen);
    EXPECT_EQ(nullptr, thPause.Handle());

    scene.m_bAbort = 1;
    EXPECT_EQ(0, RunPauseLoop(scene, 1));
    EXPECT_EQ(nullptr, thPause.Handle());
    g_SceneManager.m_nFrameRate = nRate;
    bAppActive = bActive;
}

}  // namespace
