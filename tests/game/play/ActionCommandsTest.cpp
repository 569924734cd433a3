// The action, flow and state commands (kinds 11 to 24) on a small stage built in
// code: the launch steps of shots and the one sword per run, the flow operation,
// stage clear with the world-map warp, the game wait and pausing messages through
// the inline nested-loop host, warps, target setting, status operation 2 and item
// acquisition, with the item kinds that share the bodies.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "datamodel/CommandRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/WorldMapData.h"
#include "datamodel/cEdMove.h"
#include "datamodel/cEdShot.h"
#include "game/play/ActionCommands.h"
#include "game/play/FlowCommands.h"
#include "game/play/Hero.h"
#include "game/play/NpcCharacter.h"
#include "game/play/ItemCommands.h"
#include "game/play/NestedLoops.h"
#include "game/play/PlayObjects.h"
#include "game/base/StageLoading.h"
#include "game/play/TextObject.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "library/core/AppState.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundRequest.h"
#include "tests/game/play/FlowTestSupport.h"
#include "tests/game/play/InlineLoopHost.h"

namespace {

class SoundScene : public PlayScene {
public:
    void PlaySystemSound(int32_t nSound) override { m_vSounds.push_back(nSound); }
    std::vector<int32_t> m_vSounds;
};

// Sounds the main window is asked to play (the command sounds).
std::vector<WPARAM> g_WindowSounds;
LRESULT CALLBACK SoundWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PLAY_SOUND) {
        g_WindowSounds.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A stage of 40 x 15 cells (row pitch 64) with one logic step, the view at its top
// left, the Null drawing layer with the message font, and a recording scene.
class ActionCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDataVersion(DATA_VERSION, 0);
        CurrentStage.SetDefaults();
        CurrentStage.SetHitLevel(1);
        g_SaveData.Reset();
        m_pScene.reset(new SoundScene());
        g_pPlayScene = m_pScene.get();
        PlayScene& s = *m_pScene;
        s.m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
        s.m_GroupLists.Resize(GROUP_COUNT);
        s.m_ShotGroups.Resize(GROUP_COUNT);
        flowtest::ViewTopLeftOf40x15(s);
        ResizeMap(64 * 35);
        PlayerInputs.assign(1, InputState());
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[1].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
    }
    void TearDown() override
    {
        m_Charas.clear();
        PlayerHeroes.clear();
        m_pScene.reset();
        g_pPlayScene = nullptr;
        ClearMap();
        MessageWindowSurfaces.clear();
        MessageWindowSurfaceDefs.clear();
        GameFonts[1].Release();
        DDReleaseAll();
        CurrentStage.SetDefaults();
        ProjectWorldMap = WorldMapData();
        g_SaveData.Reset();
    }
    // A 32 x 32 character at stage cell (col, row), computer controlled, facing right.
    template <class C>
    static void SetUpBody(C& c, int32_t nCol, int32_t nRow, int32_t bFlying)
    {
        c.m_nWidth = c.m_nBaseWidth = 32;
        c.m_nHeight = c.m_nBaseHeight = 32;
        c.m_Draw.m_Rect.m_nDrawWidth = c.m_Draw.m_Rect.m_nBaseDrawWidth = 32;
        c.m_Draw.m_Rect.m_nDrawHeight = c.m_Draw.m_Rect.m_nBaseDrawHeight = 32;
        c.m_Def.m_cGiant = 1;
        c.m_nController = 1;
        c.m_nGroup = 1;
        c.SetMoveMode(bFlying ? 2 : 0);
        c.m_bFacingRight = 1;
        c.m_dX = (nCol + 10) * 32.0;
        c.m_dY = (nRow + 10) * 32.0;
        c.ClampX(2);
        c.ClampY(2);
        c.UpdateScreenRect();
    }
    NpcCharacter& Chara(int32_t nCol, int32_t nRow, int32_t nId, int32_t bFlying = 1)
    {
        m_Charas.emplace_back(new NpcCharacter());
        NpcCharacter& c = *m_Charas.back();
        SetUpBody(c, nCol, nRow, bFlying);
        c.m_nId = nId;
        c.m_bActive = 1;
        c.m_nHp = 10;
        return c;
    }
    Hero& MakeHero(int32_t nCol, int32_t nRow)
    {
        PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
        Hero& h = *PlayerHeroes.back();
        SetUpBody(h, nCol, nRow, 1);
        h.m_nController = 0;
        h.m_nId = 1;
        h.m_nHp = 10;
        return h;
    }
    static CommandRecord Command(int8_t nKind, std::vector<int32_t> vParams = {})
    {
        CommandRecord rec;
        rec.m_kind = nKind;
        rec.Validate();
        for (size_t i = 0; i < vParams.size() && static_cast<int32_t>(i) < rec.m_params.Count(); ++i)
            rec.m_params[static_cast<int32_t>(i)] = vParams[i];
        return rec;
    }
    static CommandInstance InstanceOf(CommandRecord& rec, int32_t nDuration)
    {
        CommandInstance ci;
        ci.m_lpCommand = &rec;
        ci.m_nDuration = nDuration;
        ci.Reset();
        return ci;
    }
    SoundScene& Scene() { return *m_pScene; }

    std::unique_ptr<SoundScene> m_pScene;
    std::vector<std::unique_ptr<NpcCharacter>> m_Charas;
};

// A shot command launches at step counter 0, then every 6 x LogicSteps steps: a
// time of 30 tenths with one logic step runs 180 steps and launches 30 times, at
// steps 1, 7, 13, ... (read from the command's sound, which goes with each launch).
TEST_F(ActionCommandsTest, ShotsLaunchOnTheirRepeatSteps)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SoundWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ActionCommandsSoundWindow";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hWnd);
    HWND hOld = MainWindowHandle;
    MainWindowHandle = hWnd;
    NpcCharacter& c = Chara(5, 5, 2);
    for (int32_t nSteps : {1, 2}) {
        CurrentStage.SetHitLevel(nSteps);
        for (int8_t nKind : {int8_t(11), int8_t(13), int8_t(14), int8_t(15)}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(nKind) << " steps " << nSteps);
            CommandRecord rec = Command(nKind);
            rec.m_shot = boost::make_shared<cEdShot>();
            rec.m_sound = 3;
            rec.m_soundOnScreenOnly = 0;
            CommandInstance ci = InstanceOf(rec, 30 * 6 * nSteps);
            g_WindowSounds.clear();
            std::vector<int32_t> vLaunchSteps;
            for (int32_t nStep = 1; nStep <= 30 * 6 * nSteps; ++nStep) {
                const size_t nBefore = g_WindowSounds.size();
                DispatchFlowCommand(&c, &ci);
                if (g_WindowSounds.size() > nBefore) vLaunchSteps.push_back(nStep);
            }
            ASSERT_EQ(30u, vLaunchSteps.size());
            for (size_t i = 0; i < vLaunchSteps.size(); ++i)
                EXPECT_EQ(1 + static_cast<int32_t>(i) * 6 * nSteps, vLaunchSteps[i]);
            EXPECT_EQ(static_cast<WPARAM>(3 + USER_SOUND_BASE), g_WindowSounds.front());
        }
    }
    MainWindowHandle = hOld;
    DestroyWindow(hWnd);
}

// A sword command makes one sword per run of the command, whatever its duration.
TEST_F(ActionCommandsTest, OneSwordPerRun)
{
    NpcCharacter& c = Chara(5, 5, 2);
    CommandRecord rec = Command(12);
    rec.m_shot = boost::make_shared<cEdShot>();
    CommandInstance ci = InstanceOf(rec, 600);
    for (int32_t i = 0; i < 600; ++i) DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(1u, Scene().m_ShotList.size());
    EXPECT_EQ(1, Scene().m_nNextShotSerial);
    ci.Reset();
    for (int32_t i = 0; i < 10; ++i) DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(2u, Scene().m_ShotList.size());
}

// The flow operation on its three scopes: this flow, all the others, by ID; every
// operation but "再開" ends the step of the flows it touched.
TEST_F(ActionCommandsTest, FlowOperationTable)
{
    struct Case {
        int32_t nOp, nScope, nId;
        int32_t bTouched[3];  // the current flow (id 0), a flow of ID 2, a flow of ID 0
    };
    const Case cases[] = {
        {FLOW_OP_START, FLOW_SCOPE_THIS, 0, {1, 0, 0}},   {FLOW_OP_END, FLOW_SCOPE_OTHERS, 0, {0, 1, 1}},
        {FLOW_OP_PAUSE, FLOW_SCOPE_BY_ID, 2, {0, 1, 0}},  {FLOW_OP_RESUME, FLOW_SCOPE_THIS, 0, {1, 0, 0}},
        {FLOW_OP_DELETE, FLOW_SCOPE_BY_ID, 2, {0, 1, 0}}, {FLOW_OP_HALT, FLOW_SCOPE_OTHERS, 0, {0, 1, 1}},
        {FLOW_OP_END, FLOW_SCOPE_BY_ID, 0, {0, 0, 0}},    {6, FLOW_SCOPE_THIS, 0, {0, 0, 0}},
        {FLOW_OP_END, 3, 0, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "op " << k.nOp << " scope " << k.nScope);
        NpcCharacter& c = Chara(5, 5, 2);
        c.m_vGroupRunning.assign(27, 0);
        c.m_vGroupEnded.assign(27, 0);
        c.m_vGroupStarted.assign(27, 0);
        CommandRecord wait = Command(1);
        wait.m_time = 5;
        FlowRecord flow;
        flow.m_commands.push_back(wait);
        for (int8_t nId : {int8_t(0), int8_t(2), int8_t(0)}) {
            flow.m_id = nId;
            c.m_Def.m_cgFlow.push_back(flow);
        }
        c.BuildFlows(c.m_Def.m_cgFlow, 1, 0, 0);
        ASSERT_EQ(3, c.m_vFlows.Count());
        for (FlowInstance& f : c.m_vFlows) {
            f.m_bRunning = 1;
            f.m_nCurrent = 0;
            f.m_bPaused = k.nOp == FLOW_OP_RESUME ? 1 : 0;
        }
        Scene().m_pCurChara = &c;
        Scene().m_pCurFlow = &c.m_vFlows[0];
        CommandRecord op = Command(16, {k.nOp, k.nScope, k.nId});
        CommandInstance ci = InstanceOf(op, 0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(&c.m_vFlows[0], Scene().m_pCurFlow);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const FlowInstance& f = c.m_vFlows[i];
            const int32_t t = k.bTouched[i];
            EXPECT_EQ(t && k.nOp != FLOW_OP_RESUME ? 1 : 0, f.m_bBreak);
            EXPECT_EQ(t && k.nOp == FLOW_OP_END ? 0 : 1, f.m_bRunning);  // a halt keeps the flag
            EXPECT_EQ(k.nOp == FLOW_OP_RESUME ? (t ? 0 : 1) : (t && k.nOp == FLOW_OP_PAUSE ? 1 : 0), f.m_bPaused);
            EXPECT_EQ(t && k.nOp == FLOW_OP_HALT ? 1 : 0, f.m_bHalted);
            EXPECT_EQ(t && k.nOp == FLOW_OP_DELETE ? 1 : 0, f.m_bDeletePending);
        }
        EXPECT_EQ(k.nOp == FLOW_OP_DELETE && k.bTouched[1] ? 1 : 0, c.m_bFlowsToDelete);
    }
}

// "開始" on "このフロー" restarts the flow from its first command at the next step;
// "再開" on it lets the step go on to a following parallel command.
TEST_F(ActionCommandsTest, StartAndResumeOnThisFlowInAFlowRun)
{
    NpcCharacter& c = Chara(5, 5, 2);
    c.m_vGroupRunning.assign(27, 0);
    c.m_vGroupEnded.assign(27, 0);
    c.m_vGroupStarted.assign(27, 0);
    CommandRecord wait = Command(1);
    wait.m_time = 1;
    CommandRecord restart = Command(16, {FLOW_OP_START, FLOW_SCOPE_THIS, 0});
    FlowRecord flow;
    flow.m_commands.push_back(wait);
    flow.m_commands.push_back(restart);
    flow.m_commands.push_back(wait);
    c.m_Def.m_cgFlow.push_back(flow);
    c.BuildFlows(c.m_Def.m_cgFlow, 1, 0, 0);
    auto step = [&c] {
        c.ResetFlowFlags();
        c.FireTrigger(0);
        c.RunFlowsOnce(0, 1);
    };
    // The wait lasts 6 steps; the restart takes the seventh.
    for (int32_t i = 0; i < 7; ++i) step();
    const CommandInstance& first = c.m_vFlows[0].m_vCommands[0];
    EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
    EXPECT_EQ(0, first.m_bDone);
    EXPECT_EQ(0, first.m_nRemaining);
    // The next step begins again with the first command.
    step();
    EXPECT_EQ(5, first.m_nRemaining);
    EXPECT_EQ(0, c.m_vFlows[0].m_vCommands[2].m_nRemaining);

    NpcCharacter& d = Chara(6, 5, 3);
    d.m_vGroupRunning.assign(27, 0);
    d.m_vGroupEnded.assign(27, 0);
    d.m_vGroupStarted.assign(27, 0);
    CommandRecord resume = Command(16, {FLOW_OP_RESUME, FLOW_SCOPE_THIS, 0});
    resume.m_parallel = 1;
    CommandRecord pause = resume;
    pause.m_params[0] = FLOW_OP_PAUSE;
    for (const CommandRecord* pFirst : {&resume, &pause}) {
        d.m_Def.m_cgFlow.clear();
        FlowRecord f;
        f.m_commands.push_back(*pFirst);
        f.m_commands.push_back(wait);
        d.m_Def.m_cgFlow.push_back(f);
        d.BuildFlows(d.m_Def.m_cgFlow, 1, 0, 0);
        d.ResetFlowFlags();
        d.FireTrigger(0);
        d.RunFlowsOnce(0, 1);
        const CommandInstance& w = d.m_vFlows[0].m_vCommands[1];
        // Resume: the wait started in the same step; pause: the step ended first.
        EXPECT_EQ(pFirst == &resume ? 5 : 0, w.m_nRemaining);
    }
}

// Stage clear: the next stage by its three forms; the world-map warp held to the
// map, facing 0; the character command asks for the stage's end, the item command
// returns it.
TEST_F(ActionCommandsTest, StageClearTable)
{
    ProjectWorldMap.SetSize(20, 15);
    NpcCharacter& c = Chara(5, 5, 2);
    g_SaveData.m_nSeqNo = 4;
    struct Case {
        std::vector<int32_t> vParams;
        int32_t nNext, nMapX, nMapY;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 5, 3, 3},      {{1, 12, 1, 99, 99}, 12, 19, 14}, {{2, 0, 1, -5, -5}, 0, 0, 0},
        {{1, 7, 1, 19, 14}, 7, 19, 14},  {{9, 0, 1, 20, 15}, 77, 19, 14},  {{1, 3, 1, 4, 6}, 3, 4, 6},
    };
    for (const Case& k : cases) {
        Scene().m_nNextStage = 77;
        Scene().m_nEndRequest = 0;
        g_SaveData.m_nMapX = g_SaveData.m_nMapY = 3;
        g_SaveData.m_nFacing = 2;
        CommandRecord rec = Command(17, k.vParams);
        CommandInstance ci = InstanceOf(rec, 0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(1, Scene().m_nEndRequest);
        EXPECT_EQ(k.nNext, Scene().m_nNextStage);
        EXPECT_EQ(k.nMapX, g_SaveData.m_nMapX);
        EXPECT_EQ(k.nMapY, g_SaveData.m_nMapY);
        EXPECT_EQ(k.vParams[2] ? 0 : 2, g_SaveData.m_nFacing);
        rec.m_family = 1;
        rec.m_kind = 2;
        EXPECT_EQ(1, RunItemCommand(&c, rec));
    }
    ProjectWorldMap.m_nWidth = 0;
    CommandRecord rec = Command(17, {0, 0, 1, 5, 5});
    DoStageClear(c, rec);
    EXPECT_EQ(0, g_SaveData.m_nMapX);
}

// A game wait of 2 tenths holds the game for 12 frames; its timer is gone after.
TEST_F(ActionCommandsTest, GameWaitOfTwoGivesTwelveFrames)
{
    NpcCharacter& c = Chara(5, 5, 2);
    InlineLoopHost host;
    InlineLoopHost::Scope scope(host);
    CommandRecord rec = Command(18, {2});
    CommandInstance ci = InstanceOf(rec, 0);
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(1, host.m_nRuns);
    EXPECT_EQ(0, host.m_bLastPostStart);
    EXPECT_EQ(12, host.m_nDraws);
    EXPECT_EQ(0, Scene().m_PauseWait[PAUSE_WAIT_KIND]);
    EXPECT_TRUE(Scene().m_TextList.empty());
    // The item form waits the same.
    rec.m_family = 1;
    rec.m_kind = 3;
    EXPECT_EQ(0, RunItemCommand(&c, rec));
    EXPECT_EQ(24, host.m_nDraws);
}

// A pausing message that waits for the key: without an open window the key is
// ignored for 10 frames and sound 11 plays; with one it is taken at once, silently.
// The window and its surface are gone when the wait ends. A timed one waits its
// frames; one without the pause stays on the stage.
TEST_F(ActionCommandsTest, PausingMessageWithTheWindowOpenAndClosed)
{
    NpcCharacter& c = Chara(5, 5, 2);
    MakeHero(3, 5);
    for (int32_t bOpen : {0, 1}) {
        SCOPED_TRACE(bOpen);
        Scene().m_vSounds.clear();
        InlineLoopHost host;
        InlineLoopHost::Scope scope(host);
        host.m_vButtons = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        host.m_nPassLimit = 100;
        CommandRecord rec = Command(19, {TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 1, TEXT_SHOW_UNTIL_KEY, 0, 1, 0});
        rec.m_text = "こんにちは";
        DoMessage(c, rec, bOpen);
        EXPECT_EQ(1, host.m_bLastPostStart);
        EXPECT_EQ(1, Scene().m_PauseWait[PAUSE_WAIT_KIND]);
        if (bOpen) {
            EXPECT_EQ(1, host.m_nDraws);  // the press of frame 1
            EXPECT_EQ(std::vector<int32_t>{SYSTEM_SOUND_DECIDE}, Scene().m_vSounds);
        } else {
            EXPECT_EQ(11, host.m_nDraws);  // the press of frame 1 fell in the delay
            EXPECT_EQ((std::vector<int32_t>{SYSTEM_SOUND_MESSAGE, SYSTEM_SOUND_DECIDE}), Scene().m_vSounds);
        }
        EXPECT_TRUE(Scene().m_TextList.empty());
        EXPECT_TRUE(MessageWindowSurfaces.empty());
    }
    InlineLoopHost host;
    InlineLoopHost::Scope scope(host);
    CommandRecord timed = Command(19, {0, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED, 3, 1, 0});
    timed.m_text = "A";
    CommandInstance ci = InstanceOf(timed, 0);
    Scene().m_pCurFlow = nullptr;
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(18, host.m_nDraws);
    EXPECT_TRUE(Scene().m_TextList.empty());

    CommandRecord plain = Command(19, {0, 0, 0, 0, 0, 0, TEXT_SHOW_UNTIL_END, 0, 0, 1});
    plain.m_text = "#S1.";
    Scene().m_vStageVars[1] = 42;
    DoMessage(c, plain, 0);
    EXPECT_EQ(1, host.m_nRuns);
    ASSERT_EQ(1u, Scene().m_TextList.size());
    EXPECT_STREQ("42", static_cast<TextObject&>(*Scene().m_TextList.front()).m_sText.SafeCStr());
    // The item form: the first message finds no window, the later ones find it open.
    Scene().m_bItemFlag = 0;
    plain.m_family = 1;
    plain.m_kind = 4;
    RunItemCommand(&c, plain);
    EXPECT_EQ(1, Scene().m_bItemFlag);
    // Nothing while the window closes.
    Scene().m_bAbort = 1;
    DoMessage(c, plain, 0);
    EXPECT_EQ(2u, Scene().m_TextList.size());
    Scene().m_bAbort = 0;
}

// Warps: by direction (half blocks), from the target, to a point; undone when they
// would end in a block or outside the stage, the speed then unchanged.
TEST_F(ActionCommandsTest, WarpTable)
{
    struct Case {
        const char* szName;
        int32_t nSpec, nDirection, nDistance, nTargetType, nTargetX, nTargetY, nDotX;
        bool bTarget;
        int32_t nCol, nRow;  // where the character's left-top cell ends
    };
    const Case cases[] = {
        {"right 4 hbl", 0, 3, 4, 0, 0, 0, 0, false, 7, 5},
        {"up 2 hbl", 0, 6, 2, 0, 0, 0, 0, false, 5, 4},
        {"into the block", 0, 3, 2, 0, 0, 0, 0, false, 5, 5},
        {"off the stage", 0, 2, 20, 0, 0, 0, 0, false, 5, 5},
        {"target, no target", 1, 3, 2, 0, 0, 0, 0, false, 5, 5},
        {"target right 2 hbl", 1, 3, 2, 0, 0, 0, 0, true, 21, 8},
        {"relative", 2, 0, 0, 0, 3, -2, 0, false, 8, 3},
        {"absolute", 2, 0, 0, 1, 30, 10, 0, false, 30, 10},
        {"absolute into the block", 2, 0, 0, 1, 6, 5, 0, false, 5, 5},
        {"screen", 2, 0, 0, 2, 0, 0, 64, false, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.szName);
        ResizeMap(64 * 35);
        MapCell& block = PutMapBlock((6 + 10) + ((5 + 10) << 6), cEdBlock());
        block.m_Block.m_nGraphicNo = 1;
        block.m_Block.m_cBlockType = 1;
        block.m_Block.m_cImmuneFaction = -1;
        NpcCharacter& c = Chara(5, 5, 2, 0);
        NpcCharacter& t = Chara(20, 8, 3);
        c.m_bFacingRight = 0;
        if (k.bTarget) c.SetTarget(&t);
        c.m_dSpeedY = 2.5;
        CommandRecord rec = Command(20);
        rec.m_move = boost::make_shared<cEdMove>();
        cEdMove& mv = *rec.m_move;
        mv.m_specType = static_cast<int8_t>(k.nSpec);
        mv.m_direction = static_cast<int8_t>(k.nDirection);
        mv.m_distance = static_cast<int16_t>(k.nDistance);
        mv.m_targetType = static_cast<int8_t>(k.nTargetType);
        mv.m_targetX = static_cast<int16_t>(k.nTargetX);
        mv.m_targetY = static_cast<int16_t>(k.nTargetY);
        mv.m_targetXDot = static_cast<int16_t>(k.nDotX);
        CommandInstance ci = InstanceOf(rec, 0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_NEAR((k.nCol + 10) * 32.0, c.m_dX, 0.5);  // a cell placement adds half a dot
        EXPECT_NEAR((k.nRow + 10) * 32.0, c.m_dY, 0.5);
        EXPECT_DOUBLE_EQ(c.m_dX + 31, c.m_dRight);
        const bool bMoved = k.nCol != 5 || k.nRow != 5;
        EXPECT_EQ(bMoved ? 0.0 : 2.5, c.m_dSpeedY);
    }
}

// Target setting: the hero, itself, the nearest (on screen only: nobody there
// unlinks), by ID over one group or all; the links go both ways.
TEST_F(ActionCommandsTest, SetTargetTable)
{
    Hero& hero = MakeHero(2, 5);
    NpcCharacter& c = Chara(5, 5, 2);
    NpcCharacter& nearby = Chara(8, 5, 3);
    NpcCharacter& distant = Chara(30, 5, 4);  // off the screen (the view is 20 cells wide)
    NpcCharacter& other = Chara(6, 5, 5);
    nearby.m_Def.m_cCharaId = 7;
    distant.m_Def.m_cCharaId = 9;
    PlayScene& s = Scene();
    s.m_GroupLists[0].Add(&hero);
    s.m_GroupLists[1].Add(&c);
    s.m_GroupLists[2].Add(&nearby);
    s.m_GroupLists[2].Add(&distant);
    s.m_GroupLists[3].Add(&other);
    for (Character* p : std::vector<Character*>{&hero, &c, &nearby, &distant, &other}) p->UpdateScreenRect();
    struct Case {
        const char* szName;
        std::vector<int32_t> vParams;
        Character* pExpected;
    };
    const Case cases[] = {
        {"hero", {0}, &hero},
        {"self", {1}, &c},
        {"nearest of group 2", {2, 2, 0, 1}, &nearby},
        {"nearest of all groups, not self", {2, 0, 1, 1, 1}, &other},
        {"nearest by ID 9", {2, 2, 0, 1, 0, 0, 0, 0, 1, 9}, &distant},
        {"on screen only, ID 9 off screen", {2, 2, 0, 2, 0, 0, 0, 0, 1, 9}, nullptr},
        {"on screen first, ID 9 off screen", {2, 2, 0, 0, 0, 0, 0, 0, 1, 9}, &distant},
        {"first of ID 7", {3, 2, 0, 0, 0, 0, 0, 0, 1, 7}, &nearby},
        {"first of ID 7 over all groups", {3, 0, 1, 0, 0, 0, 0, 0, 1, 0x107}, &nearby},
        {"empty group", {2, 5, 0, 1}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.szName);
        c.SetTarget(&hero);
        CommandRecord rec = Command(21, k.vParams);
        CommandInstance ci = InstanceOf(rec, 0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(k.pExpected, c.m_lpTarget);
        if (k.pExpected != &hero) {
            EXPECT_EQ(hero.m_vTargetedBy.end(), std::find(hero.m_vTargetedBy.begin(), hero.m_vTargetedBy.end(), &c));
        }
        if (k.pExpected) {
            const auto& v = k.pExpected->m_vTargetedBy;
            EXPECT_EQ(1, std::count(v.begin(), v.end(), &c));
        }
    }
    c.SetTarget(nullptr);
}

// Status operation 2 on itself, its target and the system.
TEST_F(ActionCommandsTest, StatusOperation2Table)
{
    Hero& hero = MakeHero(2, 5);
    NpcCharacter& c = Chara(5, 5, 2);
    NpcCharacter& t = Chara(7, 5, 3);
    const int32_t nFly = hero.m_bFlying;
    // Flight on a computer-controlled character changes nothing.
    DoStatusOperation2(c, Command(23, {0, 3, 1}));
    EXPECT_EQ(1, c.m_bFlying);
    DoStatusOperation2(c, Command(23, {0, 1, 1}));
    EXPECT_EQ(1, c.m_Def.m_bTransparent);
    DoStatusOperation2(c, Command(23, {0, 2, 0}));
    EXPECT_EQ(0, c.m_Def.m_bFixedDirection);
    DoStatusOperation2(c, Command(23, {0, 4, 2}));
    EXPECT_EQ(2, c.m_Def.m_cInvincible);
    DoStatusOperation2(c, Command(23, {0, 6, 0x101}));
    EXPECT_EQ(1, c.m_bScrollSync);
    // Without a target the target form does nothing.
    DoStatusOperation2(c, Command(23, {1, 0, 0}));
    EXPECT_EQ(0, t.m_bVanished);
    c.SetTarget(&t);
    Scene().m_bCheckHp = 0;
    DoStatusOperation2(c, Command(23, {1, 0, 0}));
    EXPECT_EQ(1, t.m_bVanished);
    EXPECT_EQ(1, Scene().m_bCheckHp);
    c.SetTarget(&hero);
    Scene().m_bCheckHp = 0;
    DoStatusOperation2(c, Command(23, {1, 0, 0}));
    EXPECT_EQ(0, hero.m_nHp);
    EXPECT_EQ(0, hero.m_bVanished);
    EXPECT_EQ(1, Scene().m_bCheckHp);
    EXPECT_EQ(nFly, hero.m_bFlying);
    c.SetTarget(nullptr);
    // Itself: no HP check asked for.
    Scene().m_bCheckHp = 0;
    DoStatusOperation2(c, Command(23, {0, 0, 0}));
    EXPECT_EQ(1, c.m_bVanished);
    EXPECT_EQ(0, Scene().m_bCheckHp);
    // The system: the stage's automatic scroll.
    CurrentStage.m_nAutoScrollX = 10;
    DoStatusOperation2(c, Command(23, {2, 0, 1}));
    EXPECT_EQ(1, CurrentStage.m_nScrollKindX);
    EXPECT_EQ(1, Scene().m_ScrollX.m_bAuto);
    DoStatusOperation2(c, Command(23, {2, 0, 0}));
    EXPECT_EQ(0, Scene().m_ScrollX.m_bAuto);
}

// "巨大化" outside 1..10 is kept within it: the character keeps a size, and its
// scale, its drawn size and the stored byte agree.
TEST_F(ActionCommandsTest, StatusOperation2KeepsTheSizeInItsRange)
{
    NpcCharacter& c = Chara(5, 5, 2);
    struct Case {
        int32_t nValue, nStored;
    } cases[] = {{0, 1}, {200, 10}, {-3, 1}, {3, 3}, {127, 10}, {1, 1}};
    for (const Case& k : cases) {
        DoStatusOperation2(c, Command(23, {0, 5, k.nValue}));
        EXPECT_EQ(k.nStored, c.m_Def.m_cGiant) << k.nValue;
        EXPECT_EQ(k.nStored, c.GiantSize()) << k.nValue;
        EXPECT_EQ(32 * k.nStored, c.m_nWidth) << k.nValue;
        EXPECT_EQ(32 * k.nStored, c.m_nHeight) << k.nValue;
        EXPECT_EQ(32 * k.nStored, c.m_Draw.m_Rect.m_nDrawWidth) << k.nValue;
    }
}

// Item acquisition runs the palette item's commands for the hero outside the
// flow; their result becomes the stage's end request.
TEST_F(ActionCommandsTest, AcquireItemRunsTheItemsCommands)
{
    MakeHero(2, 5);
    NpcCharacter& c = Chara(5, 5, 2);
    cEdItem item;
    CommandRecord clear = Command(17, {2});
    clear.m_family = 1;
    clear.m_kind = 2;
    item.m_cgCommand.push_back(clear);
    CurrentStage.m_cgItemPalette.assign(3, cEdItem());
    CurrentStage.m_cgItemPalette[2] = item;
    FlowInstance flow;
    Scene().m_pCurFlow = &flow;
    Scene().m_nNextStage = 5;
    CommandRecord rec = Command(24, {1, 2});
    CommandInstance ci = InstanceOf(rec, 0);
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(1, Scene().m_nEndRequest);
    EXPECT_EQ(0, Scene().m_nNextStage);
    EXPECT_EQ(&flow, Scene().m_pCurFlow);
    // Other palettes do nothing.
    Scene().m_nEndRequest = 0;
    CommandRecord odd = Command(24, {2, 2});
    CommandInstance oi = InstanceOf(odd, 0);
    DispatchFlowCommand(&c, &oi);
    EXPECT_EQ(0, Scene().m_nEndRequest);
}

}  // namespace
