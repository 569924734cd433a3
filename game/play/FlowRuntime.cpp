// A character's flow instances: building them from its definition's flows,
// deleting them, the command animations they start ahead of their commands, and
// one flow run of the character (one logic step of every running flow).
#include <algorithm>
#include <climits>

#include "datamodel/AnimeRecord.h"
#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/StageData.h"
#include "game/play/Character.h"
#include "game/play/FlowCommands.h"
#include "game/play/FlowInstance.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"

namespace {

// The stage's logic steps per frame; 1 before a stage is set up.
int32_t FlowLogicSteps()
{
    return CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
}

int32_t SaturateToInt(int64_t n)
{
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(n, INT_MIN), INT_MAX));
}

int16_t SaturateToShort(int64_t n)
{
    return static_cast<int16_t>(std::min<int64_t>(std::max<int64_t>(n, SHRT_MIN), SHRT_MAX));
}

bool IsParallel(const CommandRecord& cmd)
{
    return cmd.m_parallel == 1;
}

// Ticks of an animation before its run-command frame (all its ticks when no frame
// runs the command): 6 x the display times, 1/10 s each.
int64_t TicksBeforeCommandFrame(const AnimeRecord& anime)
{
    int64_t nTenths = 0;
    for (const AnimeFrameRecord& frame : anime.m_cgFrame) {
        if (frame.m_bRunCommand) break;
        nTenths += frame.m_nTime;
    }
    return 6 * nTenths;
}

// The commands' durations, move speeds and move starts of one new instance.
void PrepareCommands(FlowInstance& flow, Character* pChara, int32_t nFacing)
{
    // Both factors are 64-bit so that the products below cannot overflow before SaturateToInt
    // clamps them.
    const int64_t nSteps = FlowLogicSteps();
    const int64_t nClone = pChara->m_sCloneIndex;
    for (CommandInstance& cmd : flow.m_vCommands) {
        CommandRecord& rec = *cmd.m_lpCommand;
        // Worked example: time 5, clone time 1, clone index 2 and 2 steps per frame give (1 x 2 +
        // 5) x 2 x 6 = 84 logic steps.
        cmd.m_nDuration = SaturateToInt((rec.m_cloneTime * nClone + rec.m_time) * nSteps * 6);
        if (const cEdMove* pMove = rec.GetMove()) {
            // The record's speed is taken in tenths and spread over the frame's steps: speed 30 at
            // clone index 0 with 2 steps gives 30 x 0.1 / 2 = 1.5 dots per step.
            cmd.m_dSpeed = static_cast<double>(pMove->m_speedClone * nClone + pMove->m_speed) * 0.1 / nSteps;
            // Only inertia moves get a maximum speed; every other command keeps 0.
            if (pMove->m_inertia) cmd.m_dMaxSpeed = pMove->m_maxSpeed * 0.1 / nSteps;
            cmd.m_cDirection = pMove->m_direction;
        }
        // This runs for every command, move or not, with the facing given to BuildFlows, after its
        // duration and speed are set.
        RunMoveStart(&cmd, pChara, nFacing);
    }
}

// The command animations of a new instance: each starts so many ticks before its
// command that its run-command frame comes as the command starts; one that would
// start before the flow starts at tick 0 with its first ticks skipped.
void BuildPreRoll(FlowInstance& flow)
{
    const int64_t nSteps = FlowLogicSteps();
    // Cleared so that a rebuild does not keep the entries of an earlier build.
    flow.m_vPreRoll.clear();
    int64_t nStart = 0;  // S: the non-parallel durations before command c
    for (int32_t c = 0; c < flow.m_vCommands.Count(); ++c) {
        const CommandRecord& rec = *flow.m_vCommands[c].m_lpCommand;
        // Anime index 0 means the command has no animation, so it gets no entry.
        if (rec.m_anime != 0) {
            const int64_t nLead = TicksBeforeCommandFrame(ProjectDatabases.m_cgAnime[rec.m_anime]);
            // The lead is converted from animation ticks to logic steps, the unit of the flow's
            // m_nTicks.
            int64_t nRest = nLead * nSteps;
            PreRollEntry entry;
            entry.m_sAnime = rec.m_anime;
            // Only the record's base time counts here, without the clone term or the steps per
            // frame.
            entry.m_sCmdTicks = SaturateToShort(static_cast<int64_t>(rec.m_time) * 6);
            // Sword and jump animations never hold their run-command frame.
            entry.m_bStretch = (rec.m_kind == CMD_SWORD || rec.m_kind == CMD_JUMP) ? 0 : 1;
            bool bPlaced = false;
            // This walks back over the earlier non-parallel commands until their durations cover
            // the lead. Example at 1 step per frame: command A runs 60 steps and command B has a
            // lead of 30. Then nRest = 30 - 60 <= 0, so B's animation starts at tick 60 - 30 = 30
            // with nothing skipped.
            for (int32_t b = c - 1; b >= 0 && !bPlaced; --b) {
                const CommandInstance& before = flow.m_vCommands[b];
                if (IsParallel(*before.m_lpCommand)) continue;
                nRest -= before.m_nDuration;
                if (nRest <= 0) {
                    entry.m_nStartTick = SaturateToInt(nStart - nLead * nSteps);
                    entry.m_sSkip = 0;
                    entry.m_sLead = SaturateToShort(nLead);
                    bPlaced = true;
                }
            }
            if (!bPlaced) {
                // With a lead of 90 in that example, nRest stays at 30. The animation then starts
                // at tick 0 with 30 ticks skipped and 60 still to play. A first command skips its
                // whole lead.
                const int64_t nSkip = std::min(nRest / nSteps, nLead);
                entry.m_nStartTick = 0;
                entry.m_sSkip = SaturateToShort(nSkip);
                entry.m_sLead = SaturateToShort(nLead - nSkip);
            }
            flow.m_vPreRoll.push_back(entry);
        }
        // Parallel durations are never summed, so they move no later command's start.
        if (!IsParallel(rec)) nStart += flow.m_vCommands[c].m_nDuration;
    }
}

void RemoveRunsOf(std::list<AnimeRun>& runs, int32_t nKey)
{
    // This drops every animation run keyed by one flow's serial, the key that StartPreRollAnimes
    // gives its runs.
    runs.remove_if([nKey](const AnimeRun& run) { return run.m_nKey == nKey; });
}

}  // namespace

void Character::BuildFlows(const CheckedVector<FlowRecord>& cgFlows, int32_t nFacing, int32_t bInsert,
                           int32_t nPosition)
{
    CheckedVector<FlowRecord>& cgDefs = m_Def.m_cgFlow;
    int32_t nFirst = 0;
    int32_t nCount = cgFlows.Count();
    if (!bInsert) {
        // The instances always point into the definition copy.
        if (&cgFlows != &cgDefs) cgDefs = cgFlows;
        nCount = cgDefs.Count();
        m_vFlows.clear();
        m_vFlows.Resize(nCount);
    } else {
        // Copied first, because inserting into the definition can move the elements that cgFlows
        // itself refers to.
        const CheckedVector<FlowRecord> cgNew(cgFlows);  // the given list may be the definition's own
        // A negative or too-large position appends: position -1 with 4 flows gives nFirst = 4.
        nFirst = (nPosition >= 0 && nPosition < cgDefs.Count()) ? nPosition : cgDefs.Count();
        cgDefs.insert(cgDefs.begin() + nFirst, cgNew.begin(), cgNew.end());
        m_vFlows.insert(m_vFlows.begin() + std::min(nFirst, m_vFlows.Count()), nCount, FlowInstance());
    }
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t n = nFirst + i;
        FlowRecord& rec = cgDefs[n];
        FlowInstance& flow = m_vFlows[n];
        flow = FlowInstance();
        flow.m_nIndex = n;
        flow.Link(&rec);
        flow.m_nSerial = m_nFlowSerial++;
        // These pointers go into the record and stay right only until the definition's vectors
        // change.
        for (const KeyConditionRecord& key : rec.m_keyConditions) flow.m_vKeyConds.push_back(&key);
        flow.m_vCommands.Resize(rec.m_commands.Count());
        for (int32_t j = 0; j < rec.m_commands.Count(); ++j) flow.m_vCommands[j].m_lpCommand = &rec.m_commands[j];
        PrepareCommands(flow, this, nFacing);
        BuildPreRoll(flow);
    }
    // An insert shifts the existing records and may move them, so every instance is pointed again.
    if (bInsert) RelinkFlows();
    else NoteFlowTriggers();
}

void Character::DeleteFlow(int32_t nIndex)
{
    FlowInstance& flow = m_vFlows[nIndex];
    if (nIndex < 0 || nIndex >= m_vFlows.Count()) return;  // reported by the access above
    // The flow is stopped before erasing, so its group's end is still noted on the character.
    flow.Stop(this);
    RemoveRunsOf(m_lsAnimeRuns, flow.m_nSerial);
    // Both vectors are erased at the same index, which keeps instance n paired with record n.
    m_vFlows.EraseAt(static_cast<uint32_t>(nIndex));
    m_Def.m_cgFlow.EraseAt(static_cast<uint32_t>(nIndex));
    RelinkFlows();
}

int32_t Character::DeleteFlows(int32_t nId)
{
    // Id 0 deletes every flow and returns 0, even when there were none.
    if (nId == 0) {
        for (FlowInstance& flow : m_vFlows) flow.Stop(this);
        m_vFlows.clear();
        m_Def.m_cgFlow.clear();
        m_lsAnimeRuns.clear();
        RelinkFlows();
        return 0;
    }
    int32_t nFirst = -1;
    // i does not advance after a delete, because the next flow slides into slot i. The result is
    // the first deleted index, or -1 when no flow has the id.
    for (int32_t i = 0; i < m_vFlows.Count();) {
        const FlowRecord* pRec = m_vFlows[i].m_lpFlow;
        if (!pRec || pRec->m_id != nId) {
            ++i;
            continue;
        }
        if (nFirst < 0) nFirst = i;
        DeleteFlow(i);
    }
    return nFirst;
}

void Character::StartPreRollAnimes()
{
    for (const FlowInstance& flow : m_vFlows) {
        if (!flow.m_bRunning || flow.m_bPaused) continue;
        for (const PreRollEntry& entry : flow.m_vPreRoll) {
            // An entry fires only on the step whose m_nTicks equals its start tick.
            if (entry.m_nStartTick != flow.m_nTicks) continue;
            m_lsAnimeRuns.push_front(AnimeRun());
            AnimeRun& run = m_lsAnimeRuns.front();
            run.m_Anime.SetPatterns(CheckedVector<CheckedVector<AnimeFrame>>(1, AnimePatternTables[entry.m_sAnime]));
            run.m_bExtend = 1;
            // The run holds for the lead and lasts the command's ticks.
            run.m_nHold = entry.m_sLead;
            run.m_nLength = entry.m_sCmdTicks;
            run.m_nKey = flow.m_nSerial;
            run.m_bPaused = 0;
            run.m_Anime.Set(0, 1);
            // Skipped ticks are the part of the lead that the flow's start cut off.
            if (entry.m_sSkip != 0) run.m_Anime.Advance(entry.m_sSkip);
            if (entry.m_sCmdTicks < 2 || !entry.m_bStretch) continue;
            // Hold the run-command frame while the command runs.
            const CheckedVector<AnimeFrame>& frames = run.m_Anime.Patterns()[0];
            for (int32_t j = 0; j < frames.Count(); ++j) {
                if (!frames[j].m_cLock) continue;
                // Only the first frame with m_cLock set is lengthened, by the command's ticks less
                // one: 4 ticks with 30 command ticks give 33.
                run.m_Anime.SetEntryDuration(0, j, frames[j].m_nDuration + entry.m_sCmdTicks - 1);
                break;
            }
        }
    }
}

void Character::ResetFlowFlags()
{
    // These are the per-frame marks that StartFlowsOf and GroupBusy test before starting a flow.
    for (FlowInstance& flow : m_vFlows) flow.m_bStartedThisFrame = 0;
    m_vGroupStarted.Fill(0);
}

int32_t Character::StepFlows(int32_t bDeathRun, int32_t bVanishEnds)
{
    PlayScene* pScene = g_pPlayScene;
    // The command handlers run with this character as the scene's current one.
    if (pScene) pScene->m_pCurChara = this;
    // Animations due at this tick start before the flows step.
    StartPreRollAnimes();
    int32_t bOut = 0;
    for (int32_t i = 0; i < m_vFlows.Count(); ++i) {
        FlowInstance& flow = m_vFlows[i];
        if (!flow.m_bRunning) continue;
        // A running flow without commands is stopped without being stepped.
        if (!flow.HasCommands()) {
            flow.Stop(this);
            continue;
        }
        const int32_t nTrigger = flow.Trigger();
        // A death run steps only the death-trigger flows.
        if (flow.m_bPaused || flow.m_bHalted || (bDeathRun && nTrigger != TRIGGER_DEATH)) continue;
        if (flow.Step()) m_vFlows[i].Stop(this);
        // The run breaks off once the character vanished (when asked), or once a non-death flow of
        // a normal run left it at 0 HP or less.
        if ((bVanishEnds && m_bVanished) || (!bDeathRun && nTrigger != TRIGGER_DEATH && m_nHp <= 0)) {
            bOut = 1;
            break;
        }
    }
    // On every way out: the character may be removed next.
    if (pScene) {
        pScene->m_pCurChara = nullptr;
        pScene->m_pCurFlow = nullptr;
        pScene->m_pCurCommand = nullptr;
    }
    return bOut;
}

void Character::EndFlowRun()
{
    // Deletions wait until every flow has stepped, so StepFlows' indexes stay valid while it
    // loops.
    if (m_bFlowsToDelete) {
        for (int32_t i = 0; i < m_vFlows.Count();) {
            if (m_vFlows[i].m_bDeletePending) DeleteFlow(i);
            else ++i;
        }
        m_bFlowsToDelete = 0;
    }
    if (m_bGroupsEnded) {
        for (int32_t g = 0; g < m_vGroupEnded.Count(); ++g) {
            if (!m_vGroupEnded[g]) continue;
            m_vGroupEnded[g] = 0;
            m_vGroupRunning[g] = 0;
        }
        m_bGroupsEnded = 0;
    }
}

int32_t Character::RunFlowsOnce(int32_t bDeathRun, int32_t bVanishEnds)
{
    // After a broken-off run, EndFlowRun is skipped, so pending deletions and group ends stay
    // flagged.
    if (StepFlows(bDeathRun, bVanishEnds)) return 1;
    EndFlowRun();
    return 0;
}
