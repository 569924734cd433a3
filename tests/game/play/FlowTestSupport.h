#pragma once
// A play scene, a stage and characters with flows built in code, for the flow
// run-time tests.
#include <memory>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "datamodel/FlowRecord.h"
#include "game/play/Character.h"
#include "game/play/NpcCharacter.h"
#include "game/play/PlayScene.h"
#include "tests/support/TestSupport.h"

namespace flowtest {

// A command: kind, time (1/10 s), parallel flag.
CommandRecord Cmd(int8_t nKind, int16_t nTime, int8_t bParallel = 0);
// A flow of the commands with a trigger and a group.
FlowRecord Flow(std::vector<CommandRecord> commands, int8_t nTrigger = 0, int8_t nGroup = 0);

// The scene's scroll axes over a stage of 40 x 15 cells (row pitch 64) with the view
// at the stage's top left.
void ViewTopLeftOf40x15(PlayScene& scene);

// The stage's logic steps, a play scene as g_pPlayScene, and a computer-controlled
// character whose flows the test builds.
class FlowFixture : public kstest::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logic steps per frame of the stage (hit-check levels 1..10 give as many).
    void SetLogicSteps(int32_t nSteps);
    // A fresh character with these flows built (facing left).
    NpcCharacter& MakeCharacter(const std::vector<FlowRecord>& flows);
    // One frame of flows: the start flags reset, then per logic step trigger 0 and
    // one flow run.
    void Frame(Character& chara);

    std::unique_ptr<PlayScene> m_pScene;
    std::vector<std::unique_ptr<NpcCharacter>> m_Characters;
};

}  // namespace flowtest
