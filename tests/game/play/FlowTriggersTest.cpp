// Triggers, flow conditions and key conditions of flows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "game/play/FlowConditions.h"
#include "game/play/FlowInstance.h"
#include "game/play/Hero.h"
#include "game/play/KeyConditions.h"
#include "game/play/PlayObjects.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

using flowtest::Cmd;
using flowtest::Flow;

ConditionRecord Condition(int8_t nKind, int16_t nVar, int8_t nCompare, int32_t nValue, int8_t nDistance = 0)
{
    ConditionRecord c;
    c.m_kind = nKind;
    c.m_leftVar = nVar;
    c.m_compare = nCompare;
    c.m_value = nValue;
    c.m_distanceMeasure = nDistance;
    return c;
}

// Started and Running read m_vFlows in order and give one character per flow, so an expected
// string such as "1010" reads flow 0 first. Each test makes its character through the fixture's
// MakeCharacter and reads its flows back through these helpers.
class FlowTriggersTest : public flowtest::FlowFixture {
protected:
    // Which flows started in the last frame, as "1" / "0" per flow.
    static std::string Started(const Character& chara)
    {
        std::string s;
        for (const FlowInstance& f : chara.m_vFlows) s += f.m_bStartedThisFrame ? "1" : "0";
        return s;
    }
    static std::string Running(const Character& chara)
    {
        std::string s;
        for (const FlowInstance& f : chara.m_vFlows) s += f.m_bRunning ? "1" : "0";
        return s;
    }
    // Player 1's input of one more frame.
    static void Input(uint16_t nDirection, uint16_t nButtons)
    {
        // Writes player 1's direction and button words, then calls UpdateKeyRuns so the key state
        // moves on by one frame. Call it once per frame, before Frame, or the key conditions see a
        // stale press or hold.
        InputState& input = PlayerInputs[0];
        input.m_nDirectionWord = nDirection;
        input.m_nButtonWord = nButtons;
        input.UpdateKeyRuns();
    }
};

TEST_F(FlowTriggersTest, VariableConditionsByKindAndComparison)
{
    // The same value, 5, goes into a common, a stage and a character variable, so one table of
    // expected rows serves all three condition kinds.
    g_SaveData.m_vCommonVars[3] = 5;
    m_pScene->m_vStageVars[255] = 5;
    NpcCharacter& chara = MakeCharacter({});
    chara.m_vVars[8] = 5;
    const struct {
        int8_t nKind;
        int16_t nVar;
    } kinds[] = {{CONDITION_COMMON_VAR, 3}, {CONDITION_STAGE_VAR, 255}, {CONDITION_CHARA_VAR, 8}};
    // Comparison rows against values 4, 5 and 6 of a variable that is 5.
    const char* const expected[] = {"010", "101", "110", "011", "100", "001", "000", "000"};
    // Row n of the expected table is comparison n tried against the values 4, 5 and 6. Traced
    // against the variable's 5: row 0 "010" holds only at 5, row 2 "110" holds for 4 and 5
    // (variable at least the value), row 4 "100" only for 4 (variable above it), and rows 6 and 7
    // never hold.
    for (const auto& k : kinds) {
        for (int8_t nCompare = 0; nCompare < 8; ++nCompare) {
            std::string got;
            for (int32_t nValue = 4; nValue <= 6; ++nValue)
                got += EvaluateCondition(m_pScene.get(), Condition(k.nKind, k.nVar, nCompare, nValue), chara) ? "1" : "0";
            EXPECT_EQ(expected[nCompare], got) << "kind " << int(k.nKind) << ", comparison " << int(nCompare);
        }
    }
    // Kind 0 and unknown kinds do not hold (the status kinds have tests of their own).
    for (int8_t nKind : {0, 8, -1})
        EXPECT_FALSE(EvaluateCondition(m_pScene.get(), Condition(nKind, 3, 0, 0), chara)) << int(nKind);
}

TEST_F(FlowTriggersTest, ConditionListsModesAndLatch)
{
    NpcCharacter& chara = MakeCharacter({});
    chara.m_vVars[1] = 1;
    // yes compares character variable 1 with 1, which matches the 1 set just above; no compares it
    // with 2, which fails.
    const ConditionRecord yes = Condition(CONDITION_CHARA_VAR, 1, 0, 1);
    const ConditionRecord no = Condition(CONDITION_CHARA_VAR, 1, 0, 2);
    struct Case {
        std::vector<ConditionRecord> conds;
        int32_t nMode;
        bool bExpected;
    } cases[] = {
        {{}, 0, true},          {{}, 1, false},          {{}, 2, false},
        {{yes, yes}, 0, true},  {{yes, no}, 0, false},   {{no, yes}, 1, true},
        {{no, no}, 1, false},   {{yes}, 2, false},       {{yes}, -1, false},
    };
    // Read from the table: mode 0 needs every condition and an empty list holds; mode 1 needs any
    // condition and an empty list fails; modes 2 and -1 fail even with one condition that holds.
    for (const Case& c : cases) {
        CheckedVector<ConditionRecord> list;
        for (const ConditionRecord& r : c.conds) list.push_back(r);
        EXPECT_EQ(c.bExpected, EvaluateConditions(m_pScene.get(), list, c.nMode, chara))
            << c.conds.size() << " conditions, mode " << c.nMode;
    }

    // A flow without conditions holds in either mode; the latch keeps a list that
    // held once.
    for (int8_t nMode : {0, 1}) {
        FlowRecord flow = Flow({Cmd(CMD_WAIT, 1)});
        flow.m_conditionJudge = nMode;
        NpcCharacter& c = MakeCharacter({flow});
        // FlowConditionsHold differs from EvaluateConditions here: a flow with no conditions holds
        // in mode 1 as well, though an empty list in mode 1 fails above.
        EXPECT_TRUE(FlowConditionsHold(m_pScene.get(), c.m_vFlows[0], c)) << int(nMode);
    }
    for (int8_t bLatch : {0, 1}) {
        FlowRecord flow = Flow({Cmd(CMD_WAIT, 1)});
        flow.m_conditions.push_back(yes);
        flow.m_latch = bLatch;
        NpcCharacter& c = MakeCharacter({flow});
        c.m_vVars[1] = 1;
        // First check with the variable at 1, so the condition holds once and a latched flow keeps
        // that result.
        EXPECT_TRUE(FlowConditionsHold(m_pScene.get(), c.m_vFlows[0], c));
        c.m_vVars[1] = 0;
        // After the variable drops to 0, only the latched flow still holds.
        EXPECT_EQ(bLatch != 0, FlowConditionsHold(m_pScene.get(), c.m_vFlows[0], c)) << int(bLatch);
    }
}

TEST_F(FlowTriggersTest, TriggerStartsIdleFlowsOfItsKind)
{
    // Flows 0, 2 and 3 all carry 7, the value fired below, and flow 1 carries 8. Flow 2 also needs
    // stage variable 9 to equal 1, and flow 3 is paused before the first fire.
    FlowRecord guarded = Flow({Cmd(CMD_WAIT, 1)}, 7);
    guarded.m_conditions.push_back(Condition(CONDITION_STAGE_VAR, 9, 0, 1));
    NpcCharacter& chara = MakeCharacter(
        {Flow({Cmd(CMD_WAIT, 1)}, 7), Flow({Cmd(CMD_WAIT, 1)}, 8), guarded, Flow({Cmd(CMD_WAIT, 1)}, 7)});
    chara.m_vFlows[3].m_bPaused = 1;
    chara.ResetFlowFlags();
    chara.FireTrigger(7);
    // Only flow 0 starts: flow 1 has the other value, flow 2's condition fails while stage
    // variable 9 is 0, and flow 3 is paused.
    EXPECT_EQ("1000", Started(chara));
    // FireTrigger leaves the scene's current-character and current-flow pointers null afterwards.
    EXPECT_EQ(nullptr, m_pScene->m_pCurChara);
    EXPECT_EQ(nullptr, m_pScene->m_pCurFlow);
    m_pScene->m_vStageVars[9] = 1;
    chara.FireTrigger(7);  // the running one is skipped
    EXPECT_EQ("1010", Started(chara));
    // Started this frame: not again in this frame, whatever the logic steps.
    chara.m_vFlows[0].Stop(&chara);
    // Flow 0 is stopped but still marked as started this frame, so this fire does not restart it.
    // Only ResetFlowFlags, which starts the next frame, lets it run again.
    chara.FireTrigger(7);
    EXPECT_EQ(0, chara.m_vFlows[0].m_bRunning);
    chara.ResetFlowFlags();
    chara.FireTrigger(7);
    EXPECT_EQ(1, chara.m_vFlows[0].m_bRunning);
}

TEST_F(FlowTriggersTest, OneAlwaysFlowPerGroup)
{
    // The third argument puts flows 0 and 1 in group 3 and flows 2 and 3 in group 0. Flow 0's
    // condition, stage variable 1 equal to 0, holds at the start.
    FlowRecord first = Flow({Cmd(CMD_WAIT, 1)}, 0, 3);
    first.m_conditions.push_back(Condition(CONDITION_STAGE_VAR, 1, 0, 0));
    NpcCharacter& chara = MakeCharacter({first, Flow({Cmd(CMD_WAIT, 1)}, 0, 3), Flow({Cmd(CMD_WAIT, 1)}, 0, 0),
                                         Flow({Cmd(CMD_WAIT, 1)}, 0, 0)});
    Frame(chara);
    // Group 3 admits only its first flow, while both group-0 flows run together.
    EXPECT_EQ("1011", Running(chara));
    // The first runs its 6 steps; meanwhile the second never starts.
    m_pScene->m_vStageVars[1] = 1;  // the first will not start again
    for (int i = 0; i < 5; ++i) {
        Frame(chara);
        EXPECT_EQ(0, chara.m_vFlows[1].m_bRunning) << i;
    }
    EXPECT_EQ("0000", Running(chara));  // all ended in the sixth step; the group is clear
    // Once its one running flow has ended, group 3's running count is back to 0, so flow 1 may
    // start on the next frame.
    EXPECT_EQ(0, chara.m_vGroupRunning[3]);
    Frame(chara);
    EXPECT_EQ("0111", Running(chara));
}

TEST_F(FlowTriggersTest, GroupStartedThisFrameBlocksTheGroupUntilTheNextFrame)
{
    // Two logic steps per frame, so a trigger can fire again within the same frame after a run.
    SetLogicSteps(2);
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(CMD_WAIT, 0)}, 0, 3), Flow({Cmd(CMD_WAIT, 0)}, 0, 3)});
    chara.ResetFlowFlags();
    chara.FireTrigger(0);
    chara.RunFlowsOnce(0, 1);  // the first ran and ended; its group is clear again
    EXPECT_EQ(0, chara.m_vGroupRunning[3]);
    chara.FireTrigger(0);
    // Flow 0 is still marked as started this frame, and flow 1 is held back because its group had
    // a start this frame, even though m_vGroupRunning[3] is already 0.
    EXPECT_EQ("00", Running(chara));  // started this frame: neither starts
}

TEST_F(FlowTriggersTest, StartRecordsTheFirstHeldDirection)
{
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(CMD_WAIT, 1)}, 4)});
    Input(DIR_DOWN | DIR_LEFT, 0);
    chara.ResetFlowFlags();
    chara.FireTrigger(4);
    // Down plus left is recorded as 6 in the new flow's m_nInputDir, taken from the input state at
    // the moment the trigger fires.
    EXPECT_EQ(6, chara.m_vFlows[0].m_nInputDir);
}

TEST_F(FlowTriggersTest, KeyConditionStartsOncePerPressUnlessHeldRepeats)
{
    KeyConditionRecord button1;
    button1.m_keys[11] = KEY_PRESSED;
    button1.m_holdUnbounded = 1;
    // Both flows wait 0 steps, so each ends within its frame and could start again on the next
    // one. Only repeat has m_allowHoldRepeat set.
    FlowRecord once = Flow({Cmd(CMD_WAIT, 0)}, 0);
    once.m_keyConditions.push_back(button1);
    FlowRecord repeat = once;
    repeat.m_allowHoldRepeat = 1;
    // A computer-controlled character answers to player 1's keys.
    NpcCharacter& chara = MakeCharacter({once, repeat});
    const uint16_t script[] = {0, 1, 1, 1, 0, 0, 1, 1};
    std::string starts;
    for (uint16_t nButtons : script) {
        Input(0, nButtons);
        Frame(chara);
        starts += Started(chara) + " ";
    }
    // Traced by frame: on the press both flows start ("11"); on the two held frames only the
    // repeating flow starts again ("01"); on release neither starts; the second press and hold
    // repeat the pattern.
    EXPECT_EQ("00 11 01 01 00 00 11 01 ", starts);
}

TEST_F(FlowTriggersTest, HeldKeysKeepTheGroupBusyForTheFrame)
{
    KeyConditionRecord button1;
    button1.m_keys[11] = KEY_PRESSED;
    button1.m_holdUnbounded = 1;
    FlowRecord keyed = Flow({Cmd(CMD_WAIT, 0)}, 0, 2);
    keyed.m_keyConditions.push_back(button1);
    // Both flows are in group 2; only the first has the key condition.
    NpcCharacter& chara = MakeCharacter({keyed, Flow({Cmd(CMD_WAIT, 0)}, 0, 2)});
    Input(0, 1);
    Frame(chara);
    EXPECT_EQ("10", Started(chara));
    Input(0, 1);
    chara.ResetFlowFlags();
    chara.FireTrigger(0);
    // Held: no new start, and the group stays busy for this frame only.
    EXPECT_EQ("00", Started(chara));
    // The held key starts nothing, yet it marks group 2 as running and ended for this frame, which
    // keeps the unkeyed flow from starting.
    EXPECT_EQ(1, chara.m_vGroupRunning[2]);
    EXPECT_EQ(1, chara.m_vGroupEnded[2]);
    chara.RunFlowsOnce(0, 1);
    // RunFlowsOnce clears the running mark the hold left on group 2.
    EXPECT_EQ(0, chara.m_vGroupRunning[2]);
    Input(0, 1);
    Frame(chara);
    // Even on a fresh frame the unkeyed flow in group 2 does not start while the key stays held.
    EXPECT_EQ("00", Started(chara));
}

TEST_F(FlowTriggersTest, RunEndsAtOnceWhenTheCharacterIsOutAndClearsTheCurrentPointers)
{
    FlowRecord killer = Flow({Cmd(CMD_WAIT, 1)}, 0);
    // Flows 0 and 1 share the trigger fired below and both start; flow 2 carries 3 and stays idle.
    NpcCharacter& chara = MakeCharacter({killer, Flow({Cmd(CMD_WAIT, 1)}, 0), Flow({Cmd(CMD_WAIT, 1)}, 3)});
    chara.ResetFlowFlags();
    chara.FireTrigger(0);
    chara.m_vFlows[1].m_bDeletePending = 1;
    chara.m_bFlowsToDelete = 1;
    chara.m_nHp = 0;
    // With HP at 0 the run returns 1 right after stepping flow 0. Flow 1 keeps its pending
    // deletion, and the scene's current pointers are cleared on the way out.
    EXPECT_EQ(1, chara.RunFlowsOnce(0, 1));
    EXPECT_EQ(1, chara.m_vFlows[0].m_nTicks);
    EXPECT_EQ(0, chara.m_vFlows[1].m_nTicks);  // not reached
    EXPECT_EQ(3, chara.m_vFlows.Count());      // no clean-up on the way out
    EXPECT_EQ(nullptr, m_pScene->m_pCurChara);
    EXPECT_EQ(nullptr, m_pScene->m_pCurFlow);
    EXPECT_EQ(nullptr, m_pScene->m_pCurCommand);
    // The death run steps only death flows and does not stop for the HP.
    chara.FireTrigger(TRIGGER_DEATH);
    // This run returns 0 and removes flow 1. Index 1 now holds the former flow 2, which the death
    // run stepped once, while flow 0 keeps its single tick from before.
    EXPECT_EQ(0, chara.RunFlowsOnce(1, 1));
    ASSERT_EQ(2, chara.m_vFlows.Count());  // the deletion waited for a whole run
    EXPECT_EQ(1, chara.m_vFlows[0].m_nTicks);
    EXPECT_EQ(1, chara.m_vFlows[1].m_nTicks);
    // A vanished character's run ends too (when the caller asks for it).
    chara.m_nHp = 5;
    chara.m_bVanished = 1;
    EXPECT_EQ(1, chara.RunFlowsOnce(0, 1));
    EXPECT_EQ(nullptr, m_pScene->m_pCurChara);
    // The second argument decides whether a vanished character's run ends early; with 0 it runs
    // through and returns 0.
    EXPECT_EQ(0, chara.RunFlowsOnce(0, 0));
}

// The distance conditions: the character's drawn box at (300, 200), 32 x 32; the
// hero's at an offset from it; value 2 (32 dots) unless given.
TEST_F(FlowTriggersTest, DistanceConditions)
{
    PlayerHeroes.clear();
    // The distance conditions measure against PlayerHeroes, so a fresh single hero replaces
    // whatever the fixture left there.
    PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
    Hero& hero = *PlayerHeroes[0];
    NpcCharacter& chara = MakeCharacter({});
    // Both the drawn size and the object size are set to 32, so whichever one a condition reads
    // gives the same 32-dot box.
    for (GameObject* p : {static_cast<GameObject*>(&hero), static_cast<GameObject*>(&chara)}) {
        p->m_Draw.m_Rect.m_nDrawWidth = 32;
        p->m_Draw.m_Rect.m_nDrawHeight = 32;
        p->m_nWidth = 32;
        p->m_nHeight = 32;
    }
    chara.m_dX = 300;
    chara.m_dY = 200;
    const bool L = false, R = true;
    struct Case {
        int8_t nKind;
        bool bFacingRight;
        int32_t dx, dy;
        int32_t nValue;
        int8_t nCompare;
        bool bExpected;
    } cases[] = {
        {0, L, -63, 0, 2, 0, true},   {0, L, -64, 0, 2, 0, false}, {0, R, 64, 0, 2, 0, true},
        {0, R, 65, 0, 2, 0, false},   {0, L, 0, 300, 2, 0, true},  // same column, any height
        {0, L, -31, 0, 0, 0, true},   {0, L, -32, 0, 0, 0, false}, // distance 0: its own width
        {0, L, 32, 0, 0, 0, true},    {0, L, 33, 0, 0, 0, false},
        {1, L, -40, 0, 2, 0, true},   {1, L, 17, 0, 2, 0, false},  {1, L, 16, 0, 2, 0, true},
        {1, R, -40, 0, 2, 0, false},  {1, R, 40, 0, 2, 0, true},
        {2, L, 40, 0, 2, 0, true},    {2, L, -40, 0, 2, 0, false},
        {2, R, -40, 0, 2, 0, true},   {2, R, 40, 0, 2, 0, false},
        {3, L, 0, -63, 2, 0, true},   {3, L, 0, -64, 2, 0, false}, {3, R, 0, 64, 2, 0, true},
        {3, R, 0, 65, 2, 0, false},
        {4, L, 0, -40, 2, 0, true},   {4, L, 0, 40, 2, 0, false},
        {4, R, 0, 40, 2, 0, true},    {4, R, 0, -40, 2, 0, false},
        {5, L, 0, 40, 2, 0, true},    {5, L, 0, -40, 2, 0, false},
        {5, R, 0, -40, 2, 0, true},   {5, R, 0, 40, 2, 0, false},
        {6, L, 32, 0, 2, 0, true},    {6, L, 33, 0, 2, 0, false},  {6, R, -20, 24, 2, 0, true},
        {0, L, -64, 0, 2, 1, true},   {0, L, -63, 0, 2, 1, false}, // outside
        {0, L, 0, 0, 2, 2, false},    {6, L, 0, 0, 2, 2, false},   // no such comparison
        {7, L, 0, 0, 2, 0, false},                                   // no such distance
    };
    // The rows step one dot across each boundary; for example, with kind 0 facing left, -63 holds
    // and -64 does not. Kinds 1, 2, 4 and 5 move the accepted side when the facing flips.
    // UpdateScreenRect refreshes the hero's drawn rectangle from its new position before each
    // check.
    for (const Case& c : cases) {
        chara.m_bFacingRight = c.bFacingRight;
        hero.m_dX = 300 + c.dx;
        hero.m_dY = 200 + c.dy;
        hero.UpdateScreenRect();
        ConditionRecord cond = Condition(CONDITION_DISTANCE, 0, c.nCompare, c.nValue, c.nKind);
        EXPECT_EQ(c.bExpected, EvaluateCondition(m_pScene.get(), cond, chara))
            << "kind " << int(c.nKind) << (c.bFacingRight ? " right" : " left") << " at " << c.dx << ", " << c.dy
            << " value " << c.nValue << " comparison " << int(c.nCompare);
    }
    // Without a hero nothing is near.
    PlayerHeroes.clear();
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), Condition(CONDITION_DISTANCE, 0, 0, 2, 0), chara));
}

}  // namespace
