/*
 * Builds command and flow records for the flow tests and runs the fixture that holds a play scene
 * and its characters. Cmd and Flow produce the records that MakeCharacter copies into a fresh
 * character's definition before BuildFlows links instances to them. SetUp resets the shared
 * globals (stage defaults, save data, key runs) and publishes its scene as g_pPlayScene; TearDown
 * frees the characters before the scene and then clears the global. Frame drives one frame the way
 * play does: flags reset once, then a trigger and a flow run for each logic step.
 */
#include "tests/game/play/FlowTestSupport.h"

#include "datamodel/StageData.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"

namespace flowtest {

CommandRecord Cmd(int8_t nKind, int16_t nTime, int8_t bParallel)
{
    CommandRecord cmd;
    cmd.m_kind = nKind;
    // Time and parallel are set after Validate, so the test's values are the ones the record
    // keeps.
    cmd.Validate();  // the parameters of the kind
    cmd.m_time = nTime;
    cmd.m_parallel = bParallel;
    return cmd;
}

FlowRecord Flow(std::vector<CommandRecord> commands, int8_t nTrigger, int8_t nGroup)
{
    FlowRecord flow;
    flow.m_trigger = nTrigger;
    flow.m_group = nGroup;
    // The commands are copied in order into the flow's own command list.
    for (CommandRecord& c : commands) flow.m_commands.push_back(c);
    return flow;
}

namespace {
// An axis over nStageCells cells after the 10-cell margin, its view at the stage's
// first cell.
void FitAxis(ScrollAxis& axis, int32_t nStageCells, int32_t nWorldCells, int32_t nCells)
{
    // 320 is the 10-cell margin at 32 units a cell, so a 40-cell stage spans 320 to 1600 and a
    // 15-cell one 320 to 800.
    axis.m_nAreaStart = 320;
    axis.m_nAreaEnd = 320 + nStageCells * 32;
    axis.m_nWorldSize = nWorldCells * 32;
    axis.m_nMin = axis.m_nAreaStart;
    axis.m_nMax = axis.m_nAreaEnd;
    // The view starts at the area's start, the stage's first cell.
    axis.m_dPos = 320;
    axis.m_nCells = nCells;
}
}  // namespace

void ViewTopLeftOf40x15(PlayScene& scene)
{
    // Shift 6 goes with the pitch of 64 (2 to the 6th).
    scene.m_ScrollX.m_nShift = 6;
    scene.m_ScrollX.m_nPitch = 64;
    FitAxis(scene.m_ScrollX, 40, 64, 60);
    scene.m_ScrollY.m_nViewSize = 480;
    FitAxis(scene.m_ScrollY, 15, 35, 35);
}

void FlowFixture::SetUp()
{
    TempDirTest::SetUp();
    CurrentStage.SetDefaults();
    SetLogicSteps(1);
    g_SaveData.Reset();
    PlayerInputs[0].ResetKeyRuns();
    m_pScene.reset(new PlayScene());
    // The scene is published globally, so the code under test finds this fixture's scene.
    g_pPlayScene = m_pScene.get();
    // Stage variables start as PLAY_STAGE_VARIABLES zeros.
    m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
}

void FlowFixture::TearDown()
{
    // Characters go first, while the scene they were built under still exists.
    m_Characters.clear();
    m_pScene.reset();
    g_pPlayScene = nullptr;
    CurrentStage.SetDefaults();
    PlayerInputs[0].ResetKeyRuns();
    TempDirTest::TearDown();
}

void FlowFixture::SetLogicSteps(int32_t nSteps)
{
    CurrentStage.SetHitLevel(nSteps);
}

NpcCharacter& FlowFixture::MakeCharacter(const std::vector<FlowRecord>& flows)
{
    // Characters are held by unique_ptr, so the returned reference stays valid as later characters
    // are added, until TearDown.
    m_Characters.emplace_back(new NpcCharacter());
    NpcCharacter& chara = *m_Characters.back();
    chara.m_nController = 1;
    chara.m_nHp = 10;
    // 27 entries each, so group indexes 0 to 26 can be used.
    chara.m_vGroupRunning.assign(27, 0);
    chara.m_vGroupEnded.assign(27, 0);
    chara.m_vGroupStarted.assign(27, 0);
    chara.m_vVars.assign(9, 0);
    chara.m_Def.m_cgFlow.clear();
    for (const FlowRecord& f : flows) chara.m_Def.m_cgFlow.push_back(f);
    chara.BuildFlows(chara.m_Def.m_cgFlow, 0, 0, 0);
    return chara;
}

void FlowFixture::Frame(Character& chara)
{
    chara.ResetFlowFlags();
    // The start flags are reset once per frame, not per logic step.
    for (int32_t i = 0; i < CurrentStage.m_nSubSteps; ++i) {
        chara.FireTrigger(0);
        chara.RunFlowsOnce(0, 1);
    }
}

}  // namespace flowtest
