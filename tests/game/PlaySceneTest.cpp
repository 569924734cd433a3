// The play scene headless, on stages built in code: the play step's order with
// recording passes and characters, the logic steps and the one draw of a frame,
// the time limit, the set-up of the view axes, the map and the placements, the
// summons, the music requests and the run's repeatability.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "datamodel/cEdShot.h"
#include "game/play/BlockContact.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Timing.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> g_Log;
std::vector<std::string> g_Requests;
int g_nCloses = 0;
uint32_t g_nClock = 12345;

// The cells whose block mark disagrees with the cell (a map of another size than
// its marks counts as all of them).
int32_t MarksOutOfStep()
{
    if (MapBlockMarks.size() != MapCells.size()) return MapCells.Count() + 1;
    int32_t n = 0;
    for (int32_t i = 0; i < MapCells.Count(); ++i) n += (MapBlockMarks[i] != 0) != (MapCells[i].m_nBlock != 0);
    return n;
}

uint32_t FixedClock()
{
    return g_nClock;
}

void RecordingSender(UINT uMsg, WPARAM wParam, LPARAM lParam, volatile int32_t* pDone)
{
    char sz[64];
    const char* szKind = uMsg == WM_REQ_SOUND ? "sound" : uMsg == WM_REQ_BGM ? "bgm" : "other";
    if (uMsg == WM_REQ_BGM)
        snprintf(sz, sizeof sz, "%s %d %d", szKind, static_cast<int>(wParam), static_cast<int>(lParam));
    else
        snprintf(sz, sizeof sz, "%s %d", szKind, static_cast<int>(wParam));
    g_Requests.push_back(sz);
    if (pDone) *pDone = 1;
}

void CountClose()
{
    ++g_nCloses;
}

// Results the recording objects and passes give, by name; 0 when not named.
struct Answers {
    std::vector<std::pair<std::string, int32_t>> m_Rows;
    int32_t Of(const std::string& name) const
    {
        for (auto& r : m_Rows)
            if (r.first == name) return r.second;
        return 0;
    }
};
Answers g_Answers;

int32_t Note(const std::string& name)
{
    g_Log.push_back(name);
    return g_Answers.Of(name);
}

// Moves an object's rectangle (edges and cells follow).
void MoveBy(GameObject& o, double dX, double dY)
{
    o.m_dX += dX;
    o.m_dY += dY;
    o.ClampX(-1);
    o.ClampY(-1);
}

class RecordingHero : public Hero {
public:
    void FireTrigger(int32_t n) override { Note("hero.trigger" + std::to_string(n)); }
    int32_t RunFlows(int32_t) override
    {
        // the hero's flows draw from the play scene's generator
        if (g_pPlayScene) MoveBy(*this, g_pPlayScene->m_Random.Next() % 3 - 1, 0);
        return Note("hero.flows");
    }
    int32_t MoveX() override { return Note("hero.moveX"); }
    int32_t MoveY() override { return Note("hero.moveY"); }
    int32_t Die() override { return Note("hero.die"); }
};

class RecordingChara : public NpcCharacter {
public:
    std::string Name() const { return (m_bBlockChara ? "block" : "chara") + std::to_string(m_nId); }
    void FireTrigger(int32_t n) override { Note(Name() + ".trigger" + std::to_string(n)); }
    int32_t RunFlows(int32_t) override { return Note(Name() + ".flows"); }
    int32_t MoveX() override
    {
        MoveBy(*this, m_dSpeedX, 0);
        return Note(Name() + ".moveX");
    }
    int32_t MoveY() override { return Note(Name() + ".moveY"); }
};

class RecordingScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override { Note("draw"); }
    void FinishStage() override { Note("finish"); }
    int32_t DefeatCharacter(Character&) override { return Note("defeat"); }
    int32_t BlockPassX(Character&) override { return Note("blockX"); }
    int32_t BlockPassY(Character&) override { return Note("blockY"); }
    int32_t ContactPass() override { return Note("contact"); }
    int32_t HeroItemContact() override { return Note("heroItems"); }
    void PlaySystemSound(int32_t n) override { Note("sound" + std::to_string(n)); }
    bool PauseKeyHeld() override { return m_bPause; }
    Hero* NewHero() override { return new RecordingHero(); }
    NpcCharacter* NewCharacter() override { return new RecordingChara(); }
    bool m_bPause = false;
};

cEdChara CharaOf(int nControl, int nClones = 0)
{
    cEdChara c;
    c.m_nGraphicNo = 1;
    c.m_cControl = static_cast<int8_t>(nControl);
    c.m_cCloneCount = static_cast<int8_t>(nClones);
    return c;
}

class PlaySceneTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        g_Log.clear();
        g_Requests.clear();
        g_Answers = Answers();
        g_nCloses = 0;
        m_pfnSender = SetGameRequestSender(RecordingSender);
        m_pfnClose = SetFatalCloseHandler(CountClose);
        m_pfnClock = SetTimingClock(FixedClock);
        CurrentStage.SetDefaults();
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = CharaOf(0);
        g_SaveData.Reset();
        g_SceneManager.m_nGameType = 3;
        ProjectSystemData.m_bStatusDeathEffect = 0;
    }
    void TearDown() override
    {
        m_pScene.reset();
        g_pPlayScene = nullptr;
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        SetGameRequestSender(m_pfnSender);
        SetFatalCloseHandler(m_pfnClose);
        SetTimingClock(m_pfnClock);
        TempDirTest::TearDown();
    }
    // A play scene on the current stage, set up and in the play state.
    RecordingScene& Start()
    {
        m_pScene.reset(new RecordingScene());
        g_pPlayScene = m_pScene.get();
        StageTemplate = CurrentStage;
        m_pScene->SetStage(0, 1);
        m_pScene->m_nState = PLAY_PLAY;
        g_Log.clear();
        g_Requests.clear();
        return *m_pScene;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (auto& s : g_Log) n += s == name;
        return n;
    }
    std::unique_ptr<RecordingScene> m_pScene;
    GameRequestSender m_pfnSender = nullptr;
    FatalCloseHandler m_pfnClose = nullptr;
    TimingClock m_pfnClock = nullptr;
};

TEST(PlayRandomTest, SeedOneGivesTheKnownSequence)
{
    PlayRandom r;
    r.Seed(1);
    EXPECT_EQ(41, r.Next());
    EXPECT_EQ(18467, r.Next());
    EXPECT_EQ(6334, r.Next());
}

TEST(PlaySurfaceSlotsTest, AllButTheStartupMenuAndWorldMapSlots)
{
    int32_t nSlots[GAME_SURFACE_COUNT];
    const int32_t nCount = PlaySurfaceSlots(nSlots);
    ASSERT_EQ(63, nCount);
    std::vector<int32_t> left;
    for (int32_t i = 0, j = 0; i < GAME_SURFACE_COUNT; ++i) {
        if (j < nCount && nSlots[j] == i) ++j;
        else left.push_back(i);
    }
    EXPECT_EQ((std::vector<int32_t>{1, 47, 48, 52, 53, 54}), left);
}

TEST(ScrollAxisTest, ClampLimitsAndAutoScroll)
{
    ScrollAxis a;
    a.m_nViewSize = 640;
    a.m_nAreaStart = 320;
    a.m_nAreaEnd = 320 + 40 * 32;
    a.SetLimits(2, 30, 0, 0);
    EXPECT_EQ(320, a.m_nMin);
    EXPECT_EQ(a.m_nAreaEnd, a.m_nMax);
    a.SetLimits(2, 30, 1, 1);
    EXPECT_EQ(320 + 64, a.m_nMin);
    EXPECT_EQ(320 + 31 * 32, a.m_nMax);
    a.SetLimits(10, 3, 1, 1);  // a last cell before the first: the view end is held at the first
    EXPECT_EQ(a.m_nMin, a.m_nMax);

    struct Row { double dIn; int nMin, nMax; double dOut; int bAt; } rows[] = {
        {100.0, 320, 2000, 320.0, 1},   // below the lowest position
        {500.0, 320, 2000, 500.0, 0},   // inside
        {1360.0, 320, 2000, 1360.0, 1}, // its end touches the highest end
        {1900.0, 320, 2000, 1360.0, 1}, // beyond
        {700.0, 320, 700, 320.0, 1},    // a range smaller than the view: the lower limit wins
    };
    for (const Row& r : rows) {
        a.m_nMin = r.nMin;
        a.m_nMax = r.nMax;
        a.m_dPos = r.dIn;
        a.Clamp();
        EXPECT_DOUBLE_EQ(r.dOut, a.m_dPos) << r.dIn;
        EXPECT_EQ(r.bAt, a.m_bAtLimit) << r.dIn;
    }
    a.m_nMin = 0;
    a.m_nMax = 5000;
    a.SetAutoScroll(1, 30, 3);  // 3 dots a frame over 3 steps
    EXPECT_EQ(1, a.m_bAuto);
    a.m_dPos = 100.0;
    a.Advance();
    EXPECT_DOUBLE_EQ(101.0, a.m_dPos);
    a.SetAutoScroll(0, 30, 3);
    EXPECT_EQ(0, a.m_bAuto);
    EXPECT_DOUBLE_EQ(0.0, a.m_dAutoSpeed);
}

TEST_F(PlaySceneTest, StepFlagsFollowThePrecision)
{
    PlayScene& s = Start();
    struct Row { int nSteps, nPrecision; std::vector<int32_t> flags; } rows[] = {
        {3, 2, {1, 1, 0}}, {4, 2, {1, 0, 1, 0}}, {2, 3, {1, 1}}, {3, 0, {1, 1, 1}}, {5, 1, {1, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        s.BuildStepFlags(r.nSteps, r.nPrecision);
        EXPECT_EQ(r.flags, std::vector<int32_t>(s.m_vStepFlags.begin(), s.m_vStepFlags.end()))
            << r.nSteps << "/" << r.nPrecision;
    }
}

TEST_F(PlaySceneTest, MapPitchMarginsAndPlacedBlocks)
{
    struct Row { int nWidth, nPitch, nShift; } rows[] = {{20, 64, 6}, {1, 32, 5}, {12, 32, 5}, {13, 64, 6}, {45, 128, 7}};
    for (const Row& r : rows) {
        CurrentStage.SetSize(r.nWidth, 15, 0, 0);
        PlayScene& s = Start();
        EXPECT_EQ(r.nPitch, s.m_ScrollX.m_nPitch) << r.nWidth;
        EXPECT_EQ(r.nShift, s.m_ScrollX.m_nShift) << r.nWidth;
        EXPECT_EQ(r.nPitch * 35, MapCells.Count()) << r.nWidth;
        EXPECT_EQ(0, MarksOutOfStep()) << r.nWidth;
        EXPECT_EQ(r.nWidth * 32 + 640, s.m_ScrollX.m_nWorldSize);
        EXPECT_EQ((r.nWidth + 10) * 32, s.m_ScrollX.m_nAreaEnd);
    }
    CurrentStage.SetSize(20, 15, 0, 0);
    cEdBlock block;
    block.m_nGraphicNo = 7;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(3, 2)] = block;
    PlayScene& s = Start();
    const int32_t nCell = 13 + (12 << s.m_ScrollX.m_nShift);
    EXPECT_EQ(nCell, s.MapCellIndex(3, 2));
    EXPECT_EQ(7, MapCells[nCell].m_Block.m_nGraphicNo);
    EXPECT_NE(0, MapCells[nCell].m_nBlock);
    int nBlocks = 0;
    for (const MapCell& c : MapCells) nBlocks += c.m_nBlock != 0;
    EXPECT_EQ(1, nBlocks);
    EXPECT_EQ(0, MarksOutOfStep());
    EXPECT_EQ(0, g_nCloses);
}

TEST_F(PlaySceneTest, ViewStartsOnTheHeroWithinItsLimits)
{
    CurrentStage.SetSize(60, 40, 0, 0);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = cEdChara();
    CurrentStage.m_cgChara[CurrentStage.CellIndex(30, 20)] = CharaOf(0);
    PlayScene& s = Start();
    Hero* pHero = PlayerHero();
    ASSERT_NE(nullptr, pHero);
    // The drawn cell on the placement cell, the collision box inside it (half a dot
    // in, as every character placed at a cell).
    EXPECT_DOUBLE_EQ(40 * 32 + pHero->m_Draw.m_Rect.m_nDrawOffX + 0.5, pHero->m_dX);
    EXPECT_DOUBLE_EQ(pHero->m_dX - 320 + (pHero->m_nWidth >> 1), s.m_ScrollX.m_dPos);
    EXPECT_DOUBLE_EQ(pHero->m_dY - 240 + (pHero->m_nHeight >> 1), s.m_ScrollY.m_dPos);
    // at the corner the view is held at the stage's first dot
    CurrentStage.m_cgChara[CurrentStage.CellIndex(30, 20)] = cEdChara();
    CurrentStage.m_cgChara[CurrentStage.CellIndex(0, 0)] = CharaOf(0);
    PlayScene& t = Start();
    EXPECT_DOUBLE_EQ(320.0, t.m_ScrollX.m_dPos);
    EXPECT_DOUBLE_EQ(320.0, t.m_ScrollY.m_dPos);
    EXPECT_EQ(1, t.m_ScrollX.m_bAtLimit);
}

TEST_F(PlaySceneTest, PassOrderOfOneLogicStep)
{
    CurrentStage.SetHitLevel(1);
    cEdChara blockChara = CharaOf(1);
    blockChara.m_bBlock = 1;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(6, 3)] = blockChara;
    PlayScene& s = Start();
    s.Play();
    // serials: hero 0, then the placed characters in cell order
    const std::vector<std::string> expected = {
        "block2.trigger0", "block2.flows", "block2.moveX", "blockX", "block2.moveY", "blockY",
        "hero.trigger0", "hero.flows", "hero.moveX", "blockX", "hero.moveY", "blockY",
        "chara1.trigger0", "chara1.flows", "chara1.moveX", "blockX", "chara1.moveY", "blockY",
        "contact", "heroItems", "draw"};
    EXPECT_EQ(expected, g_Log);
}

TEST_F(PlaySceneTest, LogicStepsPerFrameAndOneDraw)
{
    for (int nLevel : {1, 3}) {
        CurrentStage.SetHitLevel(nLevel);
        PlayScene& s = Start();
        s.Play();
        EXPECT_EQ(nLevel, Count("hero.flows")) << nLevel;
        EXPECT_EQ(1, Count("draw")) << nLevel;
        EXPECT_EQ(nLevel, s.m_nStepCount);
        EXPECT_EQ(nLevel, s.m_nLogicStep);
    }
    // no logic steps: the frame is drawn and nothing runs
    PlayScene& s = Start();
    CurrentStage.m_nSubSteps = 0;
    s.Play();
    EXPECT_EQ((std::vector<std::string>{"draw"}), g_Log);
}

TEST_F(PlaySceneTest, StepThatEndsTheStageSkipsTheDraw)
{
    CurrentStage.SetHitLevel(3);
    g_Answers.m_Rows = {{"contact", 1}};
    PlayScene& s = Start();
    s.Play();
    EXPECT_EQ(1, Count("finish"));
    EXPECT_EQ(0, Count("draw"));
    EXPECT_EQ(1, Count("hero.flows"));  // the remaining steps do not run
    EXPECT_EQ(PLAY_RESULT, s.m_nState);
    // a defeat by contact: sound 8 and Die, the stage ends when Die answers 1
    g_Answers.m_Rows = {{"contact", 2}, {"hero.die", 1}};
    PlayScene& t = Start();
    t.Play();
    const std::vector<std::string> tail(g_Log.end() - 4, g_Log.end());
    EXPECT_EQ((std::vector<std::string>{"contact", "sound8", "hero.die", "finish"}), tail);
    EXPECT_EQ(0, Count("draw"));
}

TEST_F(PlaySceneTest, HeroDefeatChecksEndTheFrame)
{
    struct Row { const char* szPass; int32_t nResult; } rows[] = {{"blockX", 2}, {"hero.moveY", 7}, {"blockY", 2}};
    for (const Row& r : rows) {
        g_Answers.m_Rows = {{r.szPass, r.nResult}};
        PlayScene& s = Start();
        s.Play();
        EXPECT_EQ(1, Count("sound8")) << r.szPass;
        EXPECT_EQ(1, Count("hero.die")) << r.szPass;
        EXPECT_EQ(0, Count("contact")) << r.szPass;
        EXPECT_EQ(0, Count("draw")) << r.szPass;
        EXPECT_EQ(PLAY_PLAY, s.m_nState);  // Die answered 0: the defeat animation plays on
    }
}

TEST_F(PlaySceneTest, DecideHeldClearsButtonsUntilNoneIsDown)
{
    PlayScene& s = Start();
    InputState& input = PlayerInputs[0];
    s.m_bDecideHeld = 1;
    input.m_nButtonWord = 1;
    s.Play();
    EXPECT_EQ(0, input.m_nButtonWord);
    EXPECT_EQ(1, s.m_bDecideHeld);
    input.m_nButtonWord = 0;
    s.Play();
    EXPECT_EQ(0, s.m_bDecideHeld);
    input.m_nButtonWord = 2;
    s.Play();
    EXPECT_EQ(2, input.m_nButtonWord);
}

TEST_F(PlaySceneTest, TimeLimit)
{
    // none: 999 that never counts
    PlayScene& s = Start();
    EXPECT_EQ(999, s.m_nTimeLeft);
    for (int i = 0; i < 180; ++i) s.Play();
    EXPECT_EQ(999, s.m_nTimeLeft);
    EXPECT_EQ(0, Count("hero.die"));

    // 2 s: the hero is defeated on the 120th frame, which draws nothing
    CurrentStage.m_bTimeLimit = 1;
    CurrentStage.m_nTimeLimit = 2;
    PlayScene& t = Start();
    EXPECT_EQ(2, t.m_nTimeLeft);
    for (int i = 0; i < 119; ++i) t.Play();
    EXPECT_EQ(1, t.m_nTimeLeft);
    EXPECT_EQ(0, Count("hero.die"));
    g_Log.clear();
    t.Play();
    EXPECT_EQ(0, t.m_nTimeLeft);
    EXPECT_EQ((std::vector<std::string>{"sound8", "hero.die"}), g_Log);

    // the hero already defeated: the count stops at 0 and nothing more happens
    PlayerHero()->m_bDead = 1;
    g_Log.clear();
    for (int i = 0; i < 60; ++i) t.Play();
    EXPECT_EQ(0, t.m_nTimeLeft);
    EXPECT_EQ(0, Count("hero.die"));
}

TEST_F(PlaySceneTest, PlayTimeInHundredthsStopsAtItsMaximum)
{
    PlayScene& s = Start();
    for (int i = 0; i < 61; ++i) s.CountPlayTime();
    EXPECT_EQ(101, s.m_nPlayTime);
    s.m_nPlayFrames = 359999;
    s.m_nPlayTime = 599998;
    s.CountPlayTime();
    EXPECT_EQ(599999, s.m_nPlayTime);
    s.CountPlayTime();
    EXPECT_EQ(360000, s.m_nPlayFrames);
}

TEST_F(PlaySceneTest, AbortClosesAndRunsNothing)
{
    PlayScene& s = Start();
    s.m_bAbort = 1;
    s.Play();
    s.Play();
    EXPECT_EQ(2, g_nCloses);
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(PlaySceneTest, PauseKeySavesTheStateAndPlaysTheSound)
{
    RecordingScene& s = Start();
    s.m_nSubStep = 3;
    s.m_bPause = true;
    s.Play();
    EXPECT_EQ(PLAY_PAUSE, s.m_nState);
    EXPECT_EQ(PLAY_PLAY, s.m_nSavedState);
    EXPECT_EQ(3, s.m_nSavedSubStep);
    EXPECT_EQ(0, s.m_nSubStep);
    EXPECT_EQ((std::vector<std::string>{"sound4"}), g_Log);
}

TEST_F(PlaySceneTest, RemovalAreasOnTheFirstStepOnly)
{
    CurrentStage.SetSize(100, 15, 0, 0);
    CurrentStage.SetHitLevel(2);
    CurrentStage.m_VanishRule[VANISH_ENEMY].m_bRight = 1;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1);
    PlayScene& s = Start();
    ASSERT_EQ(1u, CharaList.size());
    NpcCharacter& c = *CharaList.front();
    c.m_dSpeedX = 600.0;  // 480 -> 1080: beyond the right edge (view 320..960) in the first step
    s.Play();
    // it was on screen when the step began, and an object on screen is never outside
    ASSERT_EQ(1u, CharaList.size());
    c.m_dSpeedX = 0.0;
    s.Play();
    EXPECT_EQ(0u, CharaList.size());

    // leaving during the second step: kept until the first step of the next frame
    PlayScene& t = Start();
    NpcCharacter& d = *CharaList.front();
    d.m_dSpeedX = 300.0;  // 480 -> 780 (inside) -> 1080 (beyond 960)
    t.Play();
    ASSERT_EQ(1u, CharaList.size());
    EXPECT_GE(d.m_dX, 960.0);
    d.m_dSpeedX = 0.0;
    t.Play();
    EXPECT_EQ(0u, CharaList.size());
}

TEST_F(PlaySceneTest, OutsideAreaTable)
{
    CurrentStage.SetSize(200, 50, 0, 0);
    PlayScene& s = Start();
    s.m_ScrollX.m_dPos = 1000.0;
    s.m_ScrollY.m_dPos = 500.0;
    StageSubRecord all;
    all.Set(1, 2);  // every edge, two cells of margin
    struct Row { double l, t; int bOutside; const char* szWhy; } rows[] = {
        {1000.0, 600.0, 0, "on screen"},
        {1000.0 - 64 - 30, 600.0, 0, "right edge just past the left margin"},
        {1000.0 - 64 - 31, 600.0, 1, "right edge at the left margin"},
        {1000.0 + 640 + 64, 600.0, 1, "at the right margin"},
        {1000.0 + 640 + 63, 600.0, 0, "inside the right margin"},
        {1000.0, 500.0 - 64 - 32 - 1, 1, "above the top margin"},
        {1000.0, 500.0 + 480 + 64, 1, "below the bottom margin"},
        {0.0, 600.0, 1, "at the world's left"},
    };
    GameObject o;
    o.m_nWidth = o.m_nHeight = 32;
    for (const Row& r : rows) {
        o.m_dX = r.l;
        o.m_dRight = r.l + 31;
        o.m_dY = r.t;
        o.m_dBottom = r.t + 31;
        EXPECT_EQ(r.bOutside, o.IsOutsideArea(all) ? 1 : 0) << r.szWhy;
    }
    StageSubRecord none;
    o.m_dX = 5000;
    o.m_dY = 600;
    o.m_dRight = 5031;
    o.m_dBottom = 631;
    EXPECT_FALSE(o.IsOutsideArea(none));
    MoveBy(o, -5000 + 200 * 32 + 640 - 32, 0);  // touches the world's right
    EXPECT_TRUE(o.IsOutsideArea(none));
    o.m_bOnScreen = 1;  // an object on screen is never outside
    EXPECT_FALSE(o.IsOutsideArea(none));
}

TEST_F(PlaySceneTest, GroundBlockActions)
{
    CurrentStage.SetHitLevel(2);
    CurrentStage.m_dGravity = 0.4;
    PlayScene& s = Start();
    Hero& hero = *PlayerHero();
    MapCell cell;
    cell.m_Block.m_cBlockType = 1;
    hero.m_lpGroundBlock = &cell.m_Block;

    // spring: sound 10, the jump speed of the amount, hold steps from g'
    cell.m_Block.m_cAction = 1;
    cell.m_Block.m_nActionX = 6;
    s.ApplyGroundBlock(hero);
    EXPECT_EQ((std::vector<std::string>{"sound10"}), g_Log);
    const double dSpring = hero.JumpSpeedHbl(6);
    EXPECT_LT(dSpring, 0.0);
    EXPECT_DOUBLE_EQ(dSpring, hero.m_dSpeedY);
    EXPECT_EQ(1, hero.m_bJumping);
    EXPECT_EQ(0, hero.m_bJumpReady);
    EXPECT_EQ(static_cast<int32_t>(2 - dSpring / (0.4 / 4)), hero.m_nJumpHoldSteps);

    // no jump, and any other block clears it
    cell.m_Block.m_cAction = 2;
    s.ApplyGroundBlock(hero);
    EXPECT_EQ(1, hero.m_bJumpForbidden);
    hero.m_lpGroundBlock = nullptr;
    s.ApplyGroundBlock(hero);
    EXPECT_EQ(1, hero.m_bJumpForbidden);
    hero.m_lpGroundBlock = &cell.m_Block;
    cell.m_Block.m_cAction = 0;
    s.ApplyGroundBlock(hero);
    EXPECT_EQ(0, hero.m_bJumpForbidden);

    // friction and the conveyors over the frame's logic steps
    struct Row { int8_t cAction; int32_t nAmount; double dSpeedX, dCmd, dOutX, dOutCmd; } rows[] = {
        {3, 50, 4.0, 0.0, 2.0, 0.0},
        {4, 10, 0.0, 3.0, -0.5, 0.0},
        {5, 10, 0.0, -3.0, 0.5, 0.0},
        {5, 10, 0.0, 3.0, 0.5, 3.0},
    };
    for (const Row& r : rows) {
        cell.m_Block.m_cAction = r.cAction;
        cell.m_Block.m_nActionX = r.nAmount;
        hero.m_bOnActionBlock = 0;
        hero.m_dSpeedX = r.dSpeedX;
        hero.m_dCmdSpeedX = r.dCmd;
        hero.m_dSpeedY = 0.0;
        s.ApplyGroundBlock(hero);
        EXPECT_DOUBLE_EQ(r.dOutX, hero.m_dSpeedX) << int(r.cAction);
        EXPECT_DOUBLE_EQ(r.dOutCmd, hero.m_dCmdSpeedX) << int(r.cAction);
        EXPECT_EQ(1, hero.m_bOnActionBlock);  // two steps given, one used
        EXPECT_DOUBLE_EQ(0.0, hero.m_dSpeedY);
        hero.m_lpGroundBlock = nullptr;
        s.ApplyGroundBlock(hero);  // the last step presses the hero to the ground
        EXPECT_DOUBLE_EQ(1.0, hero.m_dSpeedY);
        hero.m_lpGroundBlock = &cell.m_Block;
    }

    // a flying hero and a block of another group's exception are left alone
    g_Log.clear();
    cell.m_Block.m_cAction = 1;
    hero.m_bFlying = 1;
    s.ApplyGroundBlock(hero);
    hero.m_bFlying = 0;
    cell.m_Block.m_cImmuneFaction = static_cast<int8_t>(hero.m_nGroup);
    s.ApplyGroundBlock(hero);
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(PlaySceneTest, SetUpHoldsGravityAndFrameRate)
{
    struct Row { double dIn, dOut; int32_t nRate, nRateOut; } rows[] = {
        {0.0, 0.1, 200, 120}, {2.5, 1.0, 10, 30}, {0.4, 0.4, 60, 60}};
    for (const Row& r : rows) {
        CurrentStage.m_dGravity = r.dIn;
        CurrentStage.m_nFrameRate = r.nRate;
        PlayScene& s = Start();
        EXPECT_DOUBLE_EQ(r.dOut, CurrentStage.m_dGravity);
        EXPECT_GT(CurrentStage.m_dGravityPerStep, 0.0);
        EXPECT_EQ(r.nRateOut, g_SceneManager.m_nFrameRate);
        EXPECT_EQ(r.nRateOut, s.StageFrameRate());
    }
}

TEST_F(PlaySceneTest, ClonesOutsideTheWorldAreDroppedAndSerialsStayDense)
{
    cEdChara cloned = CharaOf(1, 2);
    cloned.m_nShiftXPerClone = -200;  // clone 1 at the margin, clone 2 beyond the world
    CurrentStage.m_cgChara[CurrentStage.CellIndex(0, 0)] = cloned;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(4, 0)] = CharaOf(1);
    PlayScene& s = Start();
    std::vector<int32_t> serials;
    for (auto& p : CharaList) serials.push_back(p->m_nId);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), serials);  // the hero is 0
    EXPECT_EQ(4, s.m_nNextCharaSerial);
    EXPECT_EQ(0, g_nCloses);
    // every character is in its group list; the hero in its own
    size_t nListed = 0;
    for (auto& g : s.m_GroupLists) nListed += g.Count();
    EXPECT_EQ(4u, nListed);
}

// The hero stands on its cell as every placed character does: its collision box
// at the cell's offsets, half a dot in from the left, then the placement's shift;
// an enlarged hero keeps its feet on the cell's bottom.
TEST_F(PlaySceneTest, TheHeroStandsOnItsCell)
{
    struct Case {
        int8_t cGiant;
        int16_t nShiftX, nShiftY;
    } cases[] = {{1, 0, 0}, {1, 5, -3}, {2, 0, 0}};
    for (const Case& c : cases) {
        cEdChara hero = CharaOf(0);
        hero.m_cGiant = c.cGiant;
        hero.m_nShiftX = c.nShiftX;
        hero.m_nShiftY = c.nShiftY;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = hero;
        Start();
        const Hero& h = *PlayerHero();
        const DrawRect& r = h.m_Draw.m_Rect;
        // Enlarged by d: moved back by d half widths, and by d cells less the offset
        // above its box, so that the feet stay where they were.
        const int32_t d = c.cGiant - 1;
        EXPECT_DOUBLE_EQ((2 + 10) * 32 + r.m_nBaseDrawOffX + 0.5 - d * (h.m_nBaseWidth >> 1) + c.nShiftX, h.m_dX)
            << int(c.cGiant) << " " << c.nShiftX;
        EXPECT_DOUBLE_EQ((3 + 10) * 32 + r.m_nBaseDrawOffY + d * (r.m_nBaseDrawOffY - 32) + c.nShiftY, h.m_dY)
            << int(c.cGiant) << " " << c.nShiftY;
    }
}

// "右向き配置なら反転": a definition placed or summoned facing right moves each copy
// by its offset mirrored on the axes whose box is ticked; facing left, or without
// the tick, by the offset as it is. Positions are taken against the same placement
// without offsets.
struct MirrorCase {
    const char* szName;
    int8_t bFaceRight, bMirrorX, bMirrorY;
    std::vector<double> dX, dY;  // the offset of each copy
};
const MirrorCase MIRROR_CASES[] = {
    {"right, X mirrored", 1, 1, 0, {-16, -24, -32, -40}, {4, 6, 8, 10}},
    {"right, both mirrored", 1, 1, 1, {-16, -24, -32, -40}, {-4, -6, -8, -10}},
    {"right, not mirrored", 1, 0, 0, {16, 24, 32, 40}, {4, 6, 8, 10}},
    {"left, mirrored", 0, 1, 1, {16, 24, 32, 40}, {4, 6, 8, 10}},
};

cEdChara OffsetChara(int nControl, const MirrorCase& c, int nClones, bool bOffsets)
{
    cEdChara def = CharaOf(nControl, nClones);
    def.m_bFaceRight = c.bFaceRight;
    def.m_bMirrorShiftX = c.bMirrorX;
    def.m_bMirrorShiftY = c.bMirrorY;
    if (bOffsets) {
        def.m_nShiftX = 16;
        def.m_nShiftXPerClone = 8;
        def.m_nShiftY = 4;
        def.m_nShiftYPerClone = 2;
    }
    return def;
}

TEST_F(PlaySceneTest, MirroredOffsetsOfTheHeroPlacedClonesAndSummons)
{
    CurrentStage.SetSize(30, 15, 0, 0);
    for (const MirrorCase& c : MIRROR_CASES) {
        SCOPED_TRACE(c.szName);
        // Where each object stands without offsets, then with them.
        auto hero = [&](bool bOffsets) {
            CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = cEdChara();
            CurrentStage.m_cgChara[CurrentStage.CellIndex(10, 8)] = OffsetChara(0, c, 0, bOffsets);
            CurrentStage.m_cgChara[CurrentStage.CellIndex(20, 8)] = cEdChara();
            Start();
            return std::make_pair(PlayerHero()->m_dX, PlayerHero()->m_dY);
        };
        const auto heroAt = hero(false), heroShifted = hero(true);
        EXPECT_DOUBLE_EQ(heroAt.first + c.dX[0], heroShifted.first);
        EXPECT_DOUBLE_EQ(heroAt.second + c.dY[0], heroShifted.second);

        auto placed = [&](bool bOffsets) {
            CurrentStage.m_cgChara[CurrentStage.CellIndex(20, 8)] = OffsetChara(1, c, 3, bOffsets);
            Start();
            std::vector<std::pair<double, double>> at;
            for (auto& p : CharaList) at.emplace_back(p->m_dX, p->m_dY);
            return at;
        };
        const auto placedAt = placed(false), placedShifted = placed(true);
        ASSERT_EQ(4u, placedAt.size());
        ASSERT_EQ(4u, placedShifted.size());
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(placedAt[i].first + c.dX[i], placedShifted[i].first) << "clone " << i;
            EXPECT_DOUBLE_EQ(placedAt[i].second + c.dY[i], placedShifted[i].second) << "clone " << i;
        }

        // A summon takes the facing the command gives, whatever the definition's.
        auto summoned = [&](bool bOffsets) {
            CurrentStage.m_cgChara[CurrentStage.CellIndex(20, 8)] = cEdChara();
            PlayScene& s = Start();
            cEdShot shot;
            cEdChara def = OffsetChara(1, c, 3, bOffsets);
            def.m_bFaceRight = static_cast<int8_t>(!c.bFaceRight);
            int32_t nSerial = 5;
            s.SpawnCharacter(640.0, 500.0, 1, c.bFaceRight, 0, shot, def, nSerial);
            std::vector<std::pair<double, double>> at;
            for (auto& p : CharaList) at.emplace_back(p->m_dX, p->m_dY);
            return at;
        };
        const auto summonedAt = summoned(false), summonedShifted = summoned(true);
        ASSERT_EQ(4u, summonedAt.size());
        ASSERT_EQ(4u, summonedShifted.size());
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(summonedAt[i].first + c.dX[i], summonedShifted[i].first) << "summoned " << i;
            EXPECT_DOUBLE_EQ(summonedAt[i].second + c.dY[i], summonedShifted[i].second) << "summoned " << i;
        }
    }
}

TEST_F(PlaySceneTest, HeldItemsAndPlacedItems)
{
    cEdItem item;
    item.m_nGraphicNo = 3;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(1, 1)] = item;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(7, 1)] = item;
    cEdChara holder = CharaOf(1);
    holder.m_nHeldItem = 1;  // the second placed item
    CurrentStage.m_cgChara[CurrentStage.CellIndex(9, 2)] = holder;
    Start();
    ASSERT_EQ(1u, CharaList.size());
    ASSERT_NE(nullptr, CharaList.front()->m_pHeldItem.get());
    EXPECT_EQ(0, CharaList.front()->m_pHeldItem->m_nId);
    ASSERT_EQ(1u, ItemList.size());
    EXPECT_EQ(1, ItemList.front()->m_nId);
    // The item's box (the stage's item box) is centred in its 32-dot cell, half a
    // dot in as every object placed at a cell.
    EXPECT_DOUBLE_EQ(11 * 32 + 16 - CurrentStage.m_nHitRange[HIT_ITEM_CHARA_W] / 2 + 0.5, ItemList.front()->m_dX);
    EXPECT_DOUBLE_EQ(11 * 32 + 16 - CurrentStage.m_nHitRange[HIT_ITEM_CHARA_H] / 2, ItemList.front()->m_dY);
}

TEST_F(PlaySceneTest, MusicRequests)
{
    struct Row { int32_t bKeepProgress, bKeepMusic, nPlaying, nStage; const char* szExpected; } rows[] = {
        {1, 0, 3, 3, "bgm 4 3"},  // keep-progress without the keep setting: always asked
        {1, 1, 3, 3, ""},         // the same music kept
        {1, 1, 0, 0, "bgm 4 0"},  // no music: asked again
        {1, 1, 2, 3, "bgm 4 3"},
        {0, 0, 3, 3, ""},         // a restart keeps the music that plays
        {0, 0, 2, 3, "bgm 4 3"},
    };
    for (const Row& r : rows) {
        m_pScene.reset(new RecordingScene());
        g_pPlayScene = m_pScene.get();
        CurrentStage.m_nBgm = r.nStage;
        CurrentStage.m_bBgmKeep = r.bKeepMusic;
        StageTemplate = CurrentStage;
        g_SaveData.nStageBgm = r.nPlaying;
        g_Requests.clear();
        m_pScene->SetStage(0, r.bKeepProgress);
        std::string got;
        for (auto& s : g_Requests)
            if (s.compare(0, 3, "bgm") == 0) got += s;
        EXPECT_EQ(r.szExpected, got) << r.bKeepProgress << r.bKeepMusic << r.nPlaying << r.nStage;
        EXPECT_EQ(r.nStage, g_SaveData.nStageBgm);
    }
}

TEST_F(PlaySceneTest, BlockSummons)
{
    PlayScene& s = Start();
    cEdShot shot;
    cEdBlock block;
    block.m_nGraphicNo = 9;
    // cell (20, 13) of the map from the summoning point's map dots
    const double dX = 20 * 32 + 5, dY = 13 * 32 - 10;
    const int32_t nCell = 20 + (13 << s.m_ScrollX.m_nShift);
    s.SpawnBlock(dX, dY, 0, shot, block);
    EXPECT_EQ(9, MapCells[nCell].m_Block.m_nGraphicNo);
    EXPECT_EQ(CONTACT_SOLID, CellContactMode(nCell, 1));
    EXPECT_EQ(0, MarksOutOfStep());
    // erase: the block probes see the cell empty at once
    shot.m_summonType = 1;
    s.SpawnBlock(dX, dY, 0, shot, block);
    EXPECT_EQ(0, MapCells[nCell].m_nBlock);
    EXPECT_EQ(CONTACT_NONE, CellContactMode(nCell, 1));
    EXPECT_EQ(0, MarksOutOfStep());
    // toggle: once per cell
    shot.m_summonType = 2;
    s.SpawnBlock(dX, dY, 0, shot, block);
    EXPECT_NE(0, MapCells[nCell].m_nBlock);
    EXPECT_EQ(CONTACT_SOLID, CellContactMode(nCell, 1));
    EXPECT_EQ(0, MarksOutOfStep());
    s.SpawnBlock(dX, dY, 0, shot, block);
    EXPECT_NE(0, MapCells[nCell].m_nBlock);
    // a fixed cell is left
    shot.m_summonType = 1;
    MapCells[nCell].m_nRunWords[2] = 1;
    s.SpawnBlock(dX, dY, 0, shot, block);
    EXPECT_NE(0, MapCells[nCell].m_nBlock);

    // off the map, or a column past the row: ignored
    const std::vector<MapCell> before = MapCells;
    shot.m_summonType = 0;
    for (double x : {-100.0, s.m_ScrollX.m_nPitch * 32.0, 1e7}) s.SpawnBlock(x, dY, 0, shot, block);
    s.SpawnBlock(dX, 1e7, 0, shot, block);
    s.SpawnBlock(dX, -100.0, 0, shot, block);
    int nChanged = 0;
    for (int32_t i = 0; i < MapCells.Count(); ++i) nChanged += MapCells[i].m_nBlock != before[i].m_nBlock;
    EXPECT_EQ(0, nChanged);
    EXPECT_EQ(0, g_nCloses);

    // a block put over the hero gives it grace; with cancel-on-hero the cell is restored
    Hero& hero = *PlayerHero();
    const double hx = hero.m_dX, hy = hero.m_dY;
    const int32_t nHeroCell = (static_cast<int32_t>(hx + 16.5) >> 5) + ((static_cast<int32_t>(hy + 16.5) >> 5) << s.m_ScrollX.m_nShift);
    block.m_cBlockType = 1;
    shot.m_failOnHero = 1;
    s.SpawnBlock(hx, hy, 0, shot, block);
    EXPECT_EQ(2, hero.m_nStepCounter);
    EXPECT_EQ(0, MapCells[nHeroCell].m_nBlock);
    EXPECT_EQ(0, MarksOutOfStep());
    shot.m_failOnHero = 0;
    s.SpawnBlock(hx, hy, 0, shot, block);
    EXPECT_NE(0, MapCells[nHeroCell].m_nBlock);
    EXPECT_EQ(0, MarksOutOfStep());
}

// "ブロック召喚を無効化": a locked block stays in its cell whatever a block summon
// does there (put, erase, toggle), also a locked block that a summon put in; an
// unlocked block beside it is changed.
TEST_F(PlaySceneTest, ALockedBlockIsLeftByEveryBlockSummon)
{
    cEdBlock locked;
    locked.m_nGraphicNo = 7;
    locked.m_bNoSummon = 1;
    cEdBlock free;
    free.m_nGraphicNo = 8;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(5, 5)] = locked;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(6, 5)] = free;
    cEdBlock other;
    other.m_nGraphicNo = 9;
    for (int8_t nMode : {0, 1, 2}) {
        SCOPED_TRACE(int(nMode));
        PlayScene& s = Start();
        cEdShot shot;
        shot.m_summonType = nMode;
        const int32_t nLocked = s.MapCellIndex(5, 5), nFree = s.MapCellIndex(6, 5);
        const MapCell before = MapCells[nLocked];
        // the summoning point of a cell: its map dots less half a cell
        s.SpawnBlock((5 + 10) * 32 - 16.0, (5 + 10) * 32 - 16.0, 0, shot, other);
        s.SpawnBlock((6 + 10) * 32 - 16.0, (5 + 10) * 32 - 16.0, 0, shot, other);
        EXPECT_EQ(7, MapCells[nLocked].m_Block.m_nGraphicNo);
        EXPECT_NE(0, MapCells[nLocked].m_nBlock);
        EXPECT_TRUE(MapCells[nLocked].m_Block == before.m_Block);
        EXPECT_EQ(nMode == 0 ? 9 : 0, MapCells[nFree].m_Block.m_nGraphicNo);
        EXPECT_EQ(0, MarksOutOfStep());
    }
    // A locked block put by a summon is locked in its new cell too.
    PlayScene& s = Start();
    cEdShot shot;
    const double dX = (8 + 10) * 32 - 16.0, dY = (5 + 10) * 32 - 16.0;
    s.SpawnBlock(dX, dY, 0, shot, locked);
    shot.m_summonType = 1;
    s.SpawnBlock(dX, dY, 0, shot, other);
    EXPECT_EQ(7, MapCells[s.MapCellIndex(8, 5)].m_Block.m_nGraphicNo);
}

TEST_F(PlaySceneTest, SummonedCharactersAndItems)
{
    PlayScene& s = Start();
    cEdShot shot;
    shot.m_useRange = 1;
    shot.m_range = 10;  // 1 s
    cEdChara def = CharaOf(1, 1);
    def.m_nShiftXPerClone = -30000;  // the clone is outside the world
    int32_t nSerial = 5;
    // A point in map dots: the character stands on it (not ten cells further on).
    s.SpawnCharacter(384.0, 384.0, 3, 1, 0, shot, def, nSerial);
    ASSERT_EQ(1u, CharaList.size());
    const NpcCharacter& c = *CharaList.front();
    EXPECT_EQ(5, c.m_nId);
    EXPECT_EQ(6, nSerial);
    EXPECT_EQ(3, c.m_nGroup);
    EXPECT_EQ(1, c.m_Def.m_bFaceRight);
    EXPECT_DOUBLE_EQ(384 + c.m_Draw.m_Rect.m_nDrawOffX, c.m_dX);
    EXPECT_EQ(10 * 6 * s.LogicSteps(), c.m_nLifetime);
    EXPECT_EQ(1, s.m_GroupLists[3].Count());

    cEdItem item;
    item.m_nGraphicNo = 2;
    s.SpawnItem(500.0, 500.0, 0, shot, item, nSerial);
    s.SpawnItem(-500.0, 500.0, 0, shot, item, nSerial);
    EXPECT_EQ(1u, ItemList.size());
    EXPECT_EQ(7, nSerial);
    // An item, too, stands with its 32-dot cell on the point.
    const ItemObject& summoned = *ItemList.front();
    EXPECT_DOUBLE_EQ(500 + summoned.m_Draw.m_Rect.m_nDrawOffX, summoned.m_dX);
    EXPECT_DOUBLE_EQ(500 + summoned.m_Draw.m_Rect.m_nDrawOffY, summoned.m_dY);
}

// "獲得スコアを0にする": the summoned character's defeat adds nothing to the score;
// without the option it pays its definition's score.
TEST_F(PlaySceneTest, ASummonMarkedZeroScorePaysNoScore)
{
    for (int8_t bZero : {1, 0}) {
        PlayScene& s = Start();
        cEdShot shot;
        shot.m_zeroScore = bZero;
        cEdChara def = CharaOf(1);
        def.m_nScore = 50;
        int32_t nSerial = 5;
        s.SpawnCharacter(384.0, 384.0, 3, 0, 0, shot, def, nSerial);
        ASSERT_EQ(1u, CharaList.size());
        g_SaveData.m_nScore = 120;
        EXPECT_EQ(0, s.PlayScene::DefeatCharacter(*CharaList.front()));
        EXPECT_EQ(bZero ? 120 : 170, g_SaveData.m_nScore) << int(bZero);
    }
}

TEST_F(PlaySceneTest, StageVariable255AndCharactersDefeatedBeforeStart)
{
    cEdChara weak = CharaOf(1);
    weak.m_nHP = 0;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(8, 8)] = weak;
    PlayScene& s = Start();
    EXPECT_EQ(256, s.m_vStageVars.Count());
    s.m_vStageVars[255] = 7;
    EXPECT_EQ(7, s.m_vStageVars[255]);
    EXPECT_EQ(0, g_nCloses);
    EXPECT_TRUE(CharaList.empty());
}

TEST_F(PlaySceneTest, LifeUse)
{
    PlayScene& s = Start();
    g_SaveData.m_nLivesLeft = 2;
    EXPECT_TRUE(s.UseLife());
    EXPECT_EQ(1, g_SaveData.m_nLivesLeft);
    g_SaveData.m_nLivesLeft = 0;
    EXPECT_FALSE(s.UseLife());
    g_SaveData.m_nLivesLeft = UNLIMITED_LIVES;
    EXPECT_TRUE(s.UseLife());
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLivesLeft);
}

TEST_F(PlaySceneTest, TwoRunsOfTheSameInputGiveTheSameTrace)
{
    CurrentStage.SetHitLevel(2);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1, 1);
    std::vector<std::string> traces[2];
    for (auto& trace : traces) {
        PlayScene& s = Start();
        s.m_pTraceLines = &trace;
        for (int i = 0; i < 600; ++i) s.Play();
    }
    ASSERT_EQ(600u, traces[0].size());
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0].front(), traces[0].back());  // the generator and the hero move
    g_nClock = 999;  // another seed, another run
    std::vector<std::string> other;
    PlayScene& s = Start();
    s.m_pTraceLines = &other;
    for (int i = 0; i < 600; ++i) s.Play();
    EXPECT_NE(traces[0], other);
    g_nClock = 12345;
}

TEST_F(PlaySceneTest, TwoRunsOfTheSampleStageGiveTheSameTrace)
{
    PaletteData palette;
    BuildSamplePalette(palette);
    SampleCommonPaletteScope scope(palette);
    BuildSampleStage(CurrentStage, palette);
    std::vector<std::string> traces[2];
    for (auto& trace : traces) {
        PlayScene& s = Start();
        s.m_pTraceLines = &trace;
        for (int i = 0; i < 600; ++i) s.Play();
    }
    ASSERT_EQ(600u, traces[0].size());
    EXPECT_EQ(traces[0], traces[1]);
    // the hero starts on its cell (the recording hero then wanders at random), and
    // every frame is one of the play state
    char szHero[64];
    const DrawRect& heroDraw = PlayerHero()->m_Draw.m_Rect;
    snprintf(szHero, sizeof szHero, "0 2 %.3f %.3f ", (SAMPLE_HERO_CELL.x + 10) * 32.0 + heroDraw.m_nDrawOffX + 0.5,
             (SAMPLE_HERO_CELL.y + 10) * 32.0 + heroDraw.m_nDrawOffY);
    EXPECT_EQ(0u, traces[0].front().find(szHero)) << traces[0].front();
    for (const std::string& line : traces[0]) ASSERT_NE(std::string::npos, line.find(" 2 ")) << line;
    EXPECT_EQ(0, g_nCloses);
    EXPECT_EQ(SAMPLE_WALKER_COUNT + 0u, CharaList.size());
}

}  // namespace
