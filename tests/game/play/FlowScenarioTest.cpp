// Flows on a set-up stage: the hero and other characters run their flows for a
// few hundred frames with key input, flows replaced and characters removed; the
// links of stage play and the flows' links into their definitions hold after every
// step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/KeyConditionRecord.h"
#include "game/play/FlowInstance.h"
#include "game/base/GameGlobals.h"
#include "tests/game/play/FlowTestSupport.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using flowtest::Cmd;
using flowtest::Flow;

// Every instance points at its own record of the character's definition.
std::string AuditFlows(const Character& chara)
{
    const CheckedVector<FlowRecord>& defs = chara.m_Def.m_cgFlow;
    if (chara.m_vFlows.Count() != defs.Count()) return "flow count";
    for (int32_t i = 0; i < defs.Count(); ++i) {
        const FlowInstance& flow = chara.m_vFlows[i];
        if (flow.m_nIndex != i || flow.m_lpFlow != &defs[i]) return "flow " + std::to_string(i);
        if (flow.m_vCommands.Count() != defs[i].m_commands.Count()) return "commands of flow " + std::to_string(i);
        for (int32_t j = 0; j < flow.m_vCommands.Count(); ++j)
            if (flow.m_vCommands[j].m_lpCommand != &defs[i].m_commands[j]) return "command of flow " + std::to_string(i);
        for (int32_t j = 0; j < flow.m_vKeyConds.Count(); ++j)
            if (flow.m_vKeyConds[j] != &defs[i].m_keyConditions[j]) return "key of flow " + std::to_string(i);
    }
    return "";
}

class FlowScenarioTest : public PlayFixture {};

TEST_F(FlowScenarioTest, FlowsRunWithReplacementsAndRemovals)
{
    KeyConditionRecord button1;
    button1.m_keys[11] = KEY_PRESSED;
    button1.m_holdUnbounded = 1;
    cEdChara hero = PlacedChara(0);
    FlowRecord keyed = Flow({Cmd(CMD_WAIT, 1)});
    keyed.m_keyConditions.push_back(button1);
    hero.m_cgFlow.push_back(keyed);
    hero.m_cgFlow.push_back(Flow({Cmd(CMD_WAIT, 2)}, 0, 1));
    hero.m_cgFlow.push_back(Flow({Cmd(CMD_WAIT, 0)}, 0, 1));
    cEdChara other = PlacedChara(1);
    other.m_cgFlow.push_back(Flow({Cmd(CMD_WAIT, 3, 1), Cmd(CMD_WAIT, 1)}, 0, 2));
    other.m_cgFlow.push_back(Flow({Cmd(CMD_WAIT, 1)}));
    other.m_cgFlow.back().m_id = 5;
    other.m_cgFlow.push_back(Flow({Cmd(CMD_WAIT, 1)}, TRIGGER_DEATH));
    CurrentStage.SetHitLevel(2);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = hero;
    for (int32_t x = 5; x <= 10; ++x) CurrentStage.m_cgChara[CurrentStage.CellIndex(x, 3)] = other;
    PlayScene& scene = Start();
    ASSERT_EQ("", AuditLinks());
    std::vector<Character*> all;
    auto collect = [&]() {
        all.clear();
        all.push_back(PlayerHero());
        for (auto& p : CharaList) all.push_back(p.get());
    };
    collect();
    ASSERT_EQ(7u, all.size());
    // Placement builds the flows once the characters' own placement does; until
    // then the scenario builds them.
    for (Character* p : all)
        if (p->m_vFlows.Count() != p->m_Def.m_cgFlow.Count()) p->BuildFlows(p->m_Def.m_cgFlow, 0, 0, 0);
    PlayerInputs[0].ResetKeyRuns();

    int32_t nHeroKeyStarts = 0;
    for (int32_t frame = 0; frame < 300; ++frame) {
        InputState& input = PlayerInputs[0];
        input.m_nButtonWord = (frame / 7) % 2 ? 1 : 0;
        input.UpdateKeyRuns();
        collect();
        if (frame % 40 == 39 && all.size() > 1) {
            // A flow change: the flows of ID 5 replaced in place.
            Character& c = *all[1];
            const int32_t nAt = c.DeleteFlows(5);
            CheckedVector<FlowRecord> added;
            added.push_back(Flow({Cmd(CMD_WAIT, 2), Cmd(CMD_WAIT, 1, 1)}));
            added.back().m_id = 5;
            c.BuildFlows(added, 0, 1, nAt);
        }
        if (frame % 75 == 74 && all.size() > 1) {
            scene.RemoveCharacter(static_cast<NpcCharacter*>(all[1]));
            collect();
        }
        for (Character* p : all) p->ResetFlowFlags();
        for (int32_t step = 0; step < CurrentStage.m_nSubSteps; ++step) {
            for (Character* p : all) {
                p->FireTrigger(0);
                if (p == all[0] && p->m_vFlows[0].m_bStartedThisFrame && step == 0) ++nHeroKeyStarts;
                EXPECT_EQ(0, p->RunFlowsOnce(0, p != all[0]));
                ASSERT_EQ("", AuditFlows(*p)) << "frame " << frame;
            }
            ASSERT_EQ("", AuditLinks()) << "frame " << frame << ", step " << step;
            ASSERT_EQ(nullptr, scene.m_pCurChara);
            ASSERT_EQ(nullptr, scene.m_pCurFlow);
            ASSERT_EQ(nullptr, scene.m_pCurCommand);
        }
        // One "always" flow of group 1 at a time on the hero.
        ASSERT_FALSE(all[0]->m_vFlows[1].m_bRunning && all[0]->m_vFlows[2].m_bRunning) << "frame " << frame;
    }
    // Button 1 went down 21 times in 300 frames; the keyed flow (6 frames long)
    // started on each press.
    EXPECT_EQ(21, nHeroKeyStarts);
    EXPECT_EQ(2u, CharaList.size());  // four removals
    EXPECT_EQ(0, playfixture::CloseCount());
}

}  // namespace
