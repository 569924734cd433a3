/*
 * Support code for the flow tests: it builds command and flow records, sets a scene's scroll axes
 * to the top-left view of a 40 x 15 cell stage, and provides a fixture that installs a fresh
 * PlayScene as the global scene. MakeCharacter and Frame need SetUp to have run first. TearDown
 * empties the characters before dropping the scene and then resets the shared stage and input
 * globals.
 */
#include "tests/game/characters/FlowTestSupport.h"

#include "datamodel/StageData.h"
#include "game/play/StageLoading.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SaveData.h"

namespace flowtest {

CommandRecord Cmd(int8_t nKind, int16_t nTime, int8_t bParallel)
{
    CommandRecord cmd;
    cmd.m_kind = nKind;
    // Validate runs when only the kind is set. The time and parallel flag are written after it.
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
    for (CommandRecord& c : commands) flow.m_commands.push_back(c);
    return flow;
}

// Each axis starts 10 cells (320) in, which matches the 10-cell offset of stage coordinates. For
// example, the x area ends at 320 + 40 * 32 = 1600, inside a world of 64 * 32 = 2048.
void ViewTopLeftOf40x15(PlayScene& scene)
{
    ScrollAxis& x = scene.m_ScrollX;
    x.m_nShift = 6;
    x.m_nPitch = 64;
    x.m_nAreaStart = 320;
    x.m_nAreaEnd = 320 + 40 * 32;
    x.m_nWorldSize = 64 * 32;
    x.m_nMin = x.m_nAreaStart;
    x.m_nMax = x.m_nAreaEnd;
    x.m_dPos = 320;
    x.m_nCells = 60;
    ScrollAxis& y = scene.m_ScrollY;
    y.m_nViewSize = 480;
    y.m_nAreaStart = 320;
    y.m_nAreaEnd = 320 + 15 * 32;
    y.m_nWorldSize = 35 * 32;
    y.m_nMin = y.m_nAreaStart;
    y.m_nMax = y.m_nAreaEnd;
    y.m_dPos = 320;
    y.m_nCells = 35;
}

void FlowFixture::SetUp()
{
    TempDirTest::SetUp();
    CurrentStage.SetDefaults();
    SetLogicSteps(1);
    g_SaveData.Reset();
    PlayerInputs[0].ResetKeyRuns();
    m_pScene.reset(new PlayScene());
    g_pPlayScene = m_pScene.get();
    // Every stage variable starts at zero for each test.
    m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
}

void FlowFixture::TearDown()
{
    // The characters go before the scene that they were made under.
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
    m_Characters.emplace_back(new NpcCharacter());
    NpcCharacter& chara = *m_Characters.back();
    chara.m_nController = 1;
    chara.m_nHp = 10;
    // The three group tables get 27 slots each, and the character gets 9 variables, all zeroed.
    chara.m_vGroupRunning.assign(27, 0);
    chara.m_vGroupEnded.assign(27, 0);
    chara.m_vGroupStarted.assign(27, 0);
    chara.m_vVars.assign(9, 0);
    chara.m_Def.m_cgFlow.clear();
    for (const FlowRecord& f : flows) chara.m_Def.m_cgFlow.push_back(f);
    // The flows are built from the definition's copies, not from the caller's vector.
    chara.BuildFlows(chara.m_Def.m_cgFlow, 0, 0, 0);
    return chara;
}

void FlowFixture::Frame(Character& chara)
{
    // The flags are reset once per frame. The trigger and the run then repeat once for each of the
    // stage's sub-steps.
    chara.ResetFlowFlags();
    for (int32_t i = 0; i < CurrentStage.m_nSubSteps; ++i) {
        chara.FireTrigger(0);
        chara.RunFlowsOnce(0, 1);
    }
}

}  // namespace flowtest
