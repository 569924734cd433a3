// Flow instances: building, stepping, starting and stopping, deleting and
// inserting, the command animations ahead of their commands.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "game/play/FlowInstance.h"
#include "game/play/AnimePatternTables.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

using flowtest::Cmd;
using flowtest::Flow;

const int8_t WAIT = CMD_WAIT;

class FlowRuntimeTest : public flowtest::FlowFixture {};

// Each command's remaining steps after a step, "-" when done.
std::string Remaining(const FlowInstance& flow)
{
    std::string s;
    // A command not yet begun also shows its m_nRemaining, so a later command reads 0 until it
    // starts; each entry ends with a space.
    for (const CommandInstance& c : flow.m_vCommands) s += (c.m_bDone ? std::string("-") : std::to_string(c.m_nRemaining)) + " ";
    return s;
}

// Time is in tenths and each tenth is 6 steps per logic step: WAIT 1 takes 6, WAIT 10 with two
// logic steps 120. Step returns 1 when the last command ends, even while a parallel one still runs
// (finish at 6 beside a 60-step wait). A non-parallel time-0 command takes a step of its own, so
// the next begins on step 2; a parallel time-0 one does not. With the message, m_bMessageOpen
// stays 1 while only a parallel command follows, and is 0 once a plain command starts with it.
TEST_F(FlowRuntimeTest, StepTable)
{
    CommandRecord message = Cmd(CMD_MESSAGE, 0);
    message.m_params[6] = 0;  // shown until the advance key
    struct Case {
        const char* szName;
        int32_t nLogicSteps;
        std::vector<CommandRecord> commands;
        int32_t nStepsToFinish;            // Step returns 1 on this step
        std::vector<std::string> after;    // Remaining() after steps 1, 2, ...
        std::vector<int32_t> messageOpen;  // m_bMessageOpen after steps 1, 2, ... (when given)
    } cases[] = {
        {"all parallel run in the first step", 1, {Cmd(WAIT, 1, 1), Cmd(WAIT, 2, 1), Cmd(WAIT, 1, 1)}, 6,
         {"5 11 5 ", "4 10 4 "}, {}},
        {"time 0, then the next in the next step", 1, {Cmd(WAIT, 0), Cmd(WAIT, 1)}, 7, {"- 0 ", "- 5 "}, {}},
        {"two logic steps x time 10", 2, {Cmd(WAIT, 10)}, 120, {"119 "}, {}},
        {"the last ends while a parallel one runs", 1, {Cmd(WAIT, 10, 1), Cmd(WAIT, 1)}, 6, {"59 5 "}, {}},
        {"a message left open, then a parallel command", 1, {message, Cmd(WAIT, 1, 1)}, 7, {"- 0 ", "- 5 "},
         {1, 1, 1}},
        {"a message, a parallel and a plain command", 1, {message, Cmd(WAIT, 1, 1), Cmd(WAIT, 1)}, 7,
         {"- 0 0 ", "- 5 5 "}, {1, 0}},
        {"a parallel command of time 0 first", 1, {Cmd(WAIT, 0, 1), Cmd(WAIT, 1)}, 6, {"- 5 "}, {}},
        {"negative time runs one step", 1, {Cmd(WAIT, -3), Cmd(WAIT, 0)}, 2, {"- 0 "}, {}},
    };
    for (const Case& c : cases) {
        SetLogicSteps(c.nLogicSteps);
        NpcCharacter& chara = MakeCharacter({Flow(c.commands, 19)});
        FlowInstance& flow = chara.m_vFlows[0];
        m_pScene->m_pCurChara = &chara;
        flow.Start();
        int32_t nFinishedAt = 0;
        // The 1000-step cap ends a case that never finishes, leaving nFinishedAt at 0 and failing
        // the last check.
        for (int32_t step = 1; step <= 1000 && !nFinishedAt; ++step) {
            if (flow.Step()) nFinishedAt = step;
            if (step <= static_cast<int32_t>(c.after.size())) {
                EXPECT_EQ(c.after[step - 1], Remaining(flow)) << c.szName << ", step " << step;
            }
            if (step <= static_cast<int32_t>(c.messageOpen.size())) {
                EXPECT_EQ(c.messageOpen[step - 1], flow.m_bMessageOpen) << c.szName << ", step " << step;
            }
        }
        EXPECT_EQ(c.nStepsToFinish, nFinishedAt) << c.szName;
    }
}

TEST_F(FlowRuntimeTest, StopClearsCommandsAndNotesTheGroup)
{
    // The parallel WAIT 10 takes 60 steps and the plain WAIT 1 takes 6, so after 6 steps the flow
    // reads "54 - ".
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 10, 1), Cmd(WAIT, 1)}, 0, 3)});
    FlowInstance& flow = chara.m_vFlows[0];
    m_pScene->m_pCurChara = &chara;
    flow.Start();
    EXPECT_EQ(1, chara.m_vGroupRunning[3]);
    EXPECT_EQ(1, chara.m_vGroupStarted[3]);
    for (int i = 0; i < 6; ++i) flow.Step();
    EXPECT_EQ("54 - ", Remaining(flow));
    // Stop zeroes the remaining steps of the command still running, clears the running flag and
    // records group 3 as ended on the character.
    flow.Stop(&chara);
    EXPECT_EQ(0, flow.m_bRunning);
    EXPECT_EQ("0 - ", Remaining(flow));
    EXPECT_EQ(1, chara.m_vGroupEnded[3]);
    EXPECT_EQ(1, chara.m_bGroupsEnded);
    // EndFlowRun clears the group's running and ended marks and the character's flag.
    chara.EndFlowRun();
    EXPECT_EQ(0, chara.m_vGroupRunning[3]);
    EXPECT_EQ(0, chara.m_vGroupEnded[3]);
    EXPECT_EQ(0, chara.m_bGroupsEnded);
}

TEST_F(FlowRuntimeTest, BeforeStartRunsParallelCommandsFromSixteenOnce)
{
    CommandRecord flowOp = Cmd(CMD_FLOW_OPERATION, 5, 1);
    flowOp.m_params[0] = 3;   // resume
    flowOp.m_params[1] = 2;   // by ID
    flowOp.m_params[2] = 26;  // an ID no flow has
    // All but the plain PLAY_SOUND are parallel; the flow operation resumes by an ID no flow has.
    NpcCharacter& chara = MakeCharacter({Flow(
        {Cmd(WAIT, 0, 1), Cmd(CMD_MOVE_STRAIGHT, 3, 1), Cmd(CMD_SUMMON_ITEM, 0, 1), flowOp, Cmd(CMD_PLAY_SOUND, 0),
         Cmd(CMD_PLAY_SOUND, 7, 1), Cmd(CMD_RUN_CODE, 0, 1)},
        TRIGGER_BEFORE_START)});
    chara.FireTrigger(TRIGGER_BEFORE_START);
    const FlowInstance& flow = chara.m_vFlows[0];
    std::string done;
    for (const CommandInstance& c : flow.m_vCommands) done += std::to_string(c.m_bDone);
    // Done are the flow operation, the parallel sound and the run-code command; the wait, move,
    // summon and the plain sound are not.
    EXPECT_EQ("0001011", done);
    EXPECT_EQ(0, flow.m_bRunning);
    EXPECT_EQ(1, flow.m_bStartedThisFrame);
    // The failed lookup of ID 26 opens no message box.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    // It never runs in play.
    Frame(chara);
    EXPECT_EQ(0, flow.m_bRunning);
}

TEST_F(FlowRuntimeTest, HaltedFlowNeverStepsAgain)
{
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 1)}, 0)});
    FlowInstance& flow = chara.m_vFlows[0];
    // Halt on a flow that never started leaves it stopped, and no trigger starts it after.
    flow.Halt(&chara);
    Frame(chara);
    EXPECT_EQ(0, flow.m_bRunning);  // no trigger starts it
    m_pScene->m_pCurChara = &chara;
    flow.Start();                   // the flow operation's start
    EXPECT_EQ(1, flow.m_bRunning);
    for (int i = 0; i < 20; ++i) Frame(chara);
    EXPECT_EQ(1, flow.m_bRunning);
    // Even after an explicit Start the halted flow never steps: its tick count stays 0 and its
    // wait keeps 0 remaining.
    EXPECT_EQ(0, flow.m_nTicks);
    EXPECT_EQ("0 ", Remaining(flow));
}

TEST_F(FlowRuntimeTest, HaltOfARunningFlowKeepsItsRunningFlag)
{
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 1)}, 0, 2)});
    Frame(chara);
    FlowInstance& flow = chara.m_vFlows[0];
    ASSERT_EQ(1, flow.m_bRunning);
    // Halting a running flow sets m_bHalted and zeroes its command's steps but leaves m_bRunning
    // set; group 2 is still recorded as ended.
    flow.Halt(&chara);
    EXPECT_EQ(1, flow.m_bRunning);
    EXPECT_EQ(1, flow.m_bHalted);
    EXPECT_EQ("0 ", Remaining(flow));
    EXPECT_EQ(1, chara.m_vGroupEnded[2]);
}

TEST_F(FlowRuntimeTest, PausedFlowIsSkippedUntilResumed)
{
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 1)}, 0)});
    Frame(chara);
    FlowInstance& flow = chara.m_vFlows[0];
    flow.Pause();
    for (int i = 0; i < 3; ++i) Frame(chara);
    // One tick from the first frame; the three paused frames add none.
    EXPECT_EQ(1, flow.m_nTicks);
    flow.Resume();
    Frame(chara);
    EXPECT_EQ(2, flow.m_nTicks);
}

TEST_F(FlowRuntimeTest, DeletingTheRunningFlowTakesEffectAfterTheRun)
{
    NpcCharacter& chara = MakeCharacter(
        {Flow({Cmd(WAIT, 1)}, 0), Flow({Cmd(WAIT, 1)}, 0), Flow({Cmd(WAIT, 1)}, 0)});
    // The third flow gets ID 7 so it can be followed when the flow before it is removed.
    chara.m_Def.m_cgFlow[2].m_id = 7;
    chara.ResetFlowFlags();
    chara.FireTrigger(0);
    // Marked while the run is in progress, so StepFlows still steps flow 1 and removal waits for
    // EndFlowRun.
    chara.m_vFlows[1].m_bDeletePending = 1;
    chara.m_bFlowsToDelete = 1;
    EXPECT_EQ(0, chara.StepFlows(0, 1));
    EXPECT_EQ(3, chara.m_vFlows.Count());
    EXPECT_EQ(1, chara.m_vFlows[1].m_nTicks);  // it still stepped
    chara.EndFlowRun();
    // The definition shrinks with the instances, and every remaining instance is relinked to its
    // new index, record and command records.
    ASSERT_EQ(2, chara.m_vFlows.Count());
    ASSERT_EQ(2, chara.m_Def.m_cgFlow.Count());
    EXPECT_EQ(0, chara.m_bFlowsToDelete);
    EXPECT_EQ(7, chara.m_vFlows[1].m_lpFlow->m_id);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(i, chara.m_vFlows[i].m_nIndex);
        EXPECT_EQ(&chara.m_Def.m_cgFlow[i], chara.m_vFlows[i].m_lpFlow);
        EXPECT_EQ(&chara.m_Def.m_cgFlow[i].m_commands[0], chara.m_vFlows[i].m_vCommands[0].m_lpCommand);
    }
    // DeleteFlows returns the position the deleted flow had (1, after the earlier removal), or -1
    // when no flow has the ID.
    EXPECT_EQ(1, chara.DeleteFlows(7));
    EXPECT_EQ(1, chara.m_vFlows.Count());
    EXPECT_EQ(-1, chara.DeleteFlows(7));
    // The one flow left never had its ID set; deleting by 0 removes it and returns its position 0.
    EXPECT_EQ(0, chara.DeleteFlows(0));
    EXPECT_EQ(0, chara.m_vFlows.Count());
    EXPECT_EQ(0, chara.m_Def.m_cgFlow.Count());
}

TEST_F(FlowRuntimeTest, InsertingFlowsRelinks)
{
    struct Case {
        int32_t nPosition;
        std::string ids;  // flow IDs in order afterwards
    } cases[] = {{1, "1892"}, {0, "8912"}, {-1, "1289"}, {2, "1289"}, {99, "1289"}};
    for (const Case& c : cases) {
        NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 1)}), Flow({Cmd(WAIT, 2), Cmd(WAIT, 3)})});
        chara.m_Def.m_cgFlow[0].m_id = 1;
        chara.m_Def.m_cgFlow[1].m_id = 2;
        CheckedVector<FlowRecord> added;
        added.push_back(Flow({Cmd(WAIT, 4)}));
        added.push_back(Flow({Cmd(WAIT, 5), Cmd(WAIT, 6), Cmd(WAIT, 7)}));
        added[0].m_id = 8;
        added[1].m_id = 9;
        // The two added flows go in at the case's position, and each instance must point at the
        // record now at its own index.
        chara.BuildFlows(added, 0, 1, c.nPosition);
        ASSERT_EQ(4, chara.m_vFlows.Count()) << c.nPosition;
        ASSERT_EQ(4, chara.m_Def.m_cgFlow.Count()) << c.nPosition;
        std::string ids;
        std::vector<int32_t> serials;
        for (int32_t i = 0; i < 4; ++i) {
            const FlowInstance& flow = chara.m_vFlows[i];
            const FlowRecord& rec = chara.m_Def.m_cgFlow[i];
            ids += std::to_string(rec.m_id);
            EXPECT_EQ(i, flow.m_nIndex) << c.nPosition;
            EXPECT_EQ(&rec, flow.m_lpFlow) << c.nPosition;
            ASSERT_EQ(rec.m_commands.Count(), flow.m_vCommands.Count()) << c.nPosition;
            for (int32_t j = 0; j < rec.m_commands.Count(); ++j) {
                EXPECT_EQ(&rec.m_commands[j], flow.m_vCommands[j].m_lpCommand) << c.nPosition;
                // With one logic step, duration is time times 6.
                EXPECT_EQ(rec.m_commands[j].m_time * 6, flow.m_vCommands[j].m_nDuration) << c.nPosition;
            }
            // Every instance's serial differs from the others'.
            for (int32_t s : serials) EXPECT_NE(s, flow.m_nSerial) << c.nPosition;
            serials.push_back(flow.m_nSerial);
        }
        EXPECT_EQ(c.ids, ids) << c.nPosition;
    }
}

TEST_F(FlowRuntimeTest, DurationsAndSpeedsOfClones)
{
    SetLogicSteps(3);
    CommandRecord move = Cmd(CMD_WAIT, 10);
    // With clone index 2 the clone time adds -4 times 2 to the time: 10 - 8 = 2 tenths.
    move.m_cloneTime = -4;
    move.ResetMove();
    move.m_move->m_speed = 30;
    move.m_move->m_speedClone = 6;
    move.m_move->m_inertia = 1;
    move.m_move->m_maxSpeed = 45;
    move.m_move->m_direction = 7;
    m_Characters.emplace_back(new NpcCharacter());
    NpcCharacter& chara = *m_Characters.back();
    // The character is built by hand so its clone index is set before BuildFlows runs.
    chara.m_sCloneIndex = 2;
    chara.m_Def.m_cgFlow.push_back(Flow({move}));
    chara.BuildFlows(chara.m_Def.m_cgFlow, 0, 0, 0);
    const CommandInstance& cmd = chara.m_vFlows[0].m_vCommands[0];
    // 2 tenths times 3 logic steps times 6 = 36.
    EXPECT_EQ((10 - 8) * 3 * 6, cmd.m_nDuration);
    // Speed 30 plus 6 per clone times 2 gives 42, scaled by 0.1 and divided among 3 logic steps:
    // 1.4; the maximum speed 45 gives 1.5 the same way.
    EXPECT_DOUBLE_EQ((30 + 12) * 0.1 / 3, cmd.m_dSpeed);
    EXPECT_DOUBLE_EQ(45 * 0.1 / 3, cmd.m_dMaxSpeed);
    EXPECT_EQ(7, cmd.m_cDirection);
}

TEST_F(FlowRuntimeTest, ConvertSpeedTimeStaysFinite)
{
    struct Case {
        int8_t nType;
        int16_t nDistance;
        int8_t nUnit;
        int32_t nDuration;
        double dSpeed;
        int32_t nExpectedDuration;
        double dExpectedSpeed;
    } cases[] = {
        {1, 10, 0, 40, 0.0, 40, 4.0},
        {1, 10, 0, 0, 0.0, 0, 160.0},     // duration 0: one step
        {1, 10, 0, -25, 0.0, -25, 160.0}, // negative: one step
        {1, 10, 1, 1, 0.0, 1, 10.0},
        {2, 10, 0, 99, 3.0, 53, 3.0},
        {2, 10, 0, 99, -3.0, -53, -3.0},
        {2, 10, 0, 99, 0.0, 0, 0.0},      // speed 0: no duration
        {2, 10, 1, 99, 1e-300, INT_MAX, 1e-300},
        {0, 10, 0, 7, 2.5, 7, 2.5},
    };
    for (const Case& c : cases) {
        CommandRecord rec = Cmd(CMD_MOVE_STRAIGHT, 1);
        rec.ResetMove();
        rec.m_move->m_settingType = c.nType;
        rec.m_move->m_distance = c.nDistance;
        rec.m_move->m_distanceUnit = c.nUnit;
        CommandInstance cmd;
        cmd.m_nDuration = c.nDuration;
        cmd.m_dSpeed = c.dSpeed;
        cmd.ConvertSpeedTime(&rec, 0);
        EXPECT_EQ(c.nExpectedDuration, cmd.m_nDuration) << int(c.nType) << " " << c.nDuration << " " << c.dSpeed;
        EXPECT_DOUBLE_EQ(c.dExpectedSpeed, cmd.m_dSpeed) << int(c.nType) << " " << c.nDuration << " " << c.dSpeed;
    }
    // The distance of a clone.
    CommandRecord rec = Cmd(CMD_MOVE_STRAIGHT, 1);
    rec.ResetMove();
    rec.m_move->m_settingType = 1;
    rec.m_move->m_distance = 4;
    rec.m_move->m_distanceClone = 2;
    rec.m_move->m_distanceUnit = 1;
    CommandInstance cmd;
    cmd.m_nDuration = 2;
    // Clone index 3 adds 3 times the clone distance 2 to 4, giving 10 in unit 1 over 2 steps:
    // speed 5.0.
    cmd.ConvertSpeedTime(&rec, 3);
    EXPECT_DOUBLE_EQ(5.0, cmd.m_dSpeed);
}

TEST_F(FlowRuntimeTest, HugeNegativeDurationEndsInOneStep)
{
    CommandInstance cmd;
    // INT_MIN as a duration still finishes in a single step, with 0 remaining.
    cmd.m_nDuration = INT_MIN;
    cmd.Reset();
    EXPECT_EQ(1, cmd.Step());
    EXPECT_EQ(0, cmd.m_nRemaining);
}

// The Anime database for the command animations: record 1 has frames of 1, 2 and
// 3 tenths, the last runs the command (6 + 12 = 18 ticks before it).
void SetUpAnimes()
{
    // Two records, so index 1 exists; record 0 gets no frames.
    ProjectDatabases.m_cgAnime.Resize(2);
    AnimeRecord& anime = ProjectDatabases.m_cgAnime[1];
    anime.m_cgFrame.clear();
    const int32_t times[] = {1, 2, 3};
    for (int32_t i = 0; i < 3; ++i) {
        AnimeFrameRecord frame;
        // Frames are numbered 10, 11 and 12; times of 1, 2 and 3 tenths are 6, 12 and 18 ticks.
        frame.m_nFrame = 10 + i;
        frame.m_nTime = times[i];
        frame.m_bRunCommand = i == 2;
        anime.m_cgFrame.push_back(frame);
    }
    // The pattern tables are rebuilt from the frames just set, before any flow is built.
    BuildAnimePatternTables(ProjectDatabases.m_cgAnime);
}

TEST_F(FlowRuntimeTest, PreRollEntries)
{
    SetUpAnimes();
    auto animated = [](int8_t nKind, int16_t nTime) {
        CommandRecord c = Cmd(nKind, nTime);
        c.m_anime = 1;
        return c;
    };
    struct Case {
        const char* szName;
        int32_t nLogicSteps;
        std::vector<CommandRecord> commands;
        // Start tick is where the run begins in the flow; skip is lead ticks not played, lead the
        // ticks played before the command; the command ticks and stretch flag go with it.
        int32_t nStartTick, nSkip, nLead, nCmdTicks, bStretch;
    } cases[] = {
        {"enough time before", 1, {Cmd(WAIT, 5), animated(WAIT, 2)}, 12, 0, 18, 12, 1},
        {"exactly enough", 1, {Cmd(WAIT, 3), animated(WAIT, 2)}, 0, 0, 18, 12, 1},
        {"too little: skipped at the start", 1, {Cmd(WAIT, 1), animated(WAIT, 2)}, 0, 12, 6, 12, 1},
        {"first command", 1, {animated(WAIT, 2)}, 0, 18, 0, 12, 1},
        {"parallel ones do not count", 1, {Cmd(WAIT, 5, 1), Cmd(WAIT, 1), animated(WAIT, 2)}, 0, 12, 6, 12, 1},
        {"two logic steps", 2, {Cmd(WAIT, 1), animated(WAIT, 2)}, 0, 12, 6, 12, 1},
        {"two logic steps, enough", 2, {Cmd(WAIT, 4), animated(WAIT, 2)}, 12, 0, 18, 12, 1},
        // (the jump's own start sets its time from its height)
        {"jump", 1, {Cmd(WAIT, 5), animated(CMD_JUMP, 2)}, 12, 0, 18, -1, 0},
        {"sword", 1, {Cmd(WAIT, 5), animated(CMD_SWORD, 2)}, 12, 0, 18, 12, 0},
    };
    for (const Case& c : cases) {
        SetLogicSteps(c.nLogicSteps);
        NpcCharacter& chara = MakeCharacter({Flow(c.commands)});
        const FlowInstance& flow = chara.m_vFlows[0];
        ASSERT_EQ(1, flow.m_vPreRoll.Count()) << c.szName;
        const PreRollEntry& e = flow.m_vPreRoll[0];
        EXPECT_EQ(c.nStartTick, e.m_nStartTick) << c.szName;
        EXPECT_EQ(1, e.m_sAnime) << c.szName;
        EXPECT_EQ(c.nSkip, e.m_sSkip) << c.szName;
        EXPECT_EQ(c.nLead, e.m_sLead) << c.szName;
        // The jump case gives -1 here so its command ticks go unchecked.
        if (c.nCmdTicks >= 0) {
            EXPECT_EQ(c.nCmdTicks, e.m_sCmdTicks) << c.szName;
        }
        EXPECT_EQ(c.bStretch, e.m_bStretch) << c.szName;
    }
}

TEST_F(FlowRuntimeTest, PreRollStartsItsRunSoThatTheCommandFrameMeetsTheCommand)
{
    SetUpAnimes();
    CommandRecord animated = Cmd(WAIT, 2);
    animated.m_anime = 1;
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 5), animated})});
    FlowInstance& flow = chara.m_vFlows[0];
    // Frames: 30 steps of the first command; the run starts at tick 12 and reaches
    // its run-command frame (13) 18 ticks later, when the second command starts.
    std::vector<int32_t> frames;
    // 45 steps run past the 30 of the first command and the 12 of the second.
    for (int32_t step = 0; step < 45; ++step) {
        if (step == 0) chara.ResetFlowFlags();
        if (step == 0) chara.FireTrigger(0);
        chara.StepFlows(0, 1);
        chara.EndFlowRun();
        if (step == 12) {
            ASSERT_EQ(1u, chara.m_lsAnimeRuns.size());
            const AnimeRun& run = chara.m_lsAnimeRuns.front();
            // The hold equals the 18 lead ticks, and the key is the flow's serial.
            EXPECT_EQ(18, run.m_nHold);
            EXPECT_EQ(12, run.m_nLength);
            EXPECT_EQ(flow.m_nSerial, run.m_nKey);
            EXPECT_EQ(1, run.m_bExtend);
            // The run-command frame lasts its own 18 ticks and the command's 11 more.
            EXPECT_EQ(18 + 11, run.m_Anime.EntryDuration(0, 2));
        }
        frames.push_back(static_cast<int32_t>(chara.m_lsAnimeRuns.size()));
    }
    // The run is absent through step 11 and present from step 12, the computed start tick.
    EXPECT_EQ(0, frames[11]);
    EXPECT_EQ(1, frames[12]);
    EXPECT_EQ(1, frames[44]);  // it is the flow's to remove
}

TEST_F(FlowRuntimeTest, PreRollSkipsTheTicksItCannotPlay)
{
    SetUpAnimes();
    CommandRecord animated = Cmd(WAIT, 2);
    animated.m_anime = 1;
    NpcCharacter& chara = MakeCharacter({Flow({Cmd(WAIT, 1), animated})});
    chara.ResetFlowFlags();
    chara.FireTrigger(0);
    chara.StepFlows(0, 1);
    ASSERT_EQ(1u, chara.m_lsAnimeRuns.size());
    const AnimeRun& run = chara.m_lsAnimeRuns.front();
    // 12 of the 18 lead ticks skipped: the second frame (11), 6 ticks into it.
    EXPECT_EQ(1, run.m_Anime.Entry());
    EXPECT_EQ(6, run.m_Anime.Tick());
    EXPECT_EQ(6, run.m_nHold);
}

}  // namespace
