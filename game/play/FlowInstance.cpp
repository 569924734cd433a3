// Starting, stepping and stopping one flow, and stepping its commands.
#include "game/play/FlowInstance.h"

#include <climits>
#include <cmath>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowRecord.h"
#include "game/play/Character.h"
#include "game/play/FlowCommands.h"
#include "game/play/PlayScene.h"
#include "library/core/MessageBox.h"

namespace {

// A message command that keeps its window open until the advance key is pressed
// (display-time choice, parameter 6, = 0).
const int32_t MESSAGE_DISPLAY_CHOICE = 6;

bool IsParallel(const CommandInstance& cmd)
{
    return cmd.m_lpCommand && cmd.m_lpCommand->m_parallel == 1;
}

bool KeepsMessageOpen(const CommandInstance& cmd)
{
    const CommandRecord* p = cmd.m_lpCommand;
    return p && p->m_kind == CMD_MESSAGE && p->m_params.Count() > MESSAGE_DISPLAY_CHOICE &&
           p->m_params[MESSAGE_DISPLAY_CHOICE] == 0;
}

// The group of a stopped flow waits for the end of the character's flow run.
void NoteGroupEnd(const FlowInstance& flow, Character* pChara)
{
    const int32_t nGroup = flow.Group();
    if (nGroup == 0 || !pChara) return;
    pChara->m_vGroupEnded[nGroup] = 1;
    pChara->m_bGroupsEnded = 1;
}

// A double truncated toward zero into an int32, saturating (NaN gives 0).
int32_t SaturateToInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int32_t>(d);
}

}  // namespace

void CommandInstance::Reset()
{
    m_nRemaining = m_nDuration;
    m_bDone = 0;
    m_bStarted = 0;
    m_nStepCount = 0;
    m_dPhaseX = 0.0;
    m_dPhaseY = 0.0;
}

int32_t CommandInstance::Step()
{
    PlayScene* pScene = g_pPlayScene;
    if (pScene) pScene->m_pCurCommand = this;
    DispatchFlowCommand(pScene ? pScene->m_pCurChara : nullptr, this);
    // A huge negative duration must not wrap round to a long one.
    if (m_nRemaining > INT_MIN) --m_nRemaining;
    if (m_nRemaining > 0) return 0;
    m_nRemaining = 0;
    return 1;
}

void CommandInstance::ConvertSpeedTime(const CommandRecord* pCommand, int32_t nClone)
{
    const cEdMove* pMove = pCommand ? pCommand->GetMove() : nullptr;
    if (!pMove) return;
    double dDistance = pMove->m_distance;
    if (pMove->m_distanceClone != 0) dDistance += static_cast<double>(pMove->m_distanceClone) * nClone;
    if (pMove->m_distanceUnit != 1) dDistance *= 16.0;
    if (pMove->m_settingType == 1) {
        // A duration of 0 or less runs one step: the distance is covered in it.
        m_dSpeed = dDistance / (m_nDuration > 1 ? m_nDuration : 1);
    } else if (pMove->m_settingType == 2) {
        m_nDuration = m_dSpeed != 0.0 ? SaturateToInt(dDistance / m_dSpeed) : 0;
    }
}

void FlowInstance::Start()
{
    m_bRunning = 1;
    m_nCurrent = 0;
    m_nTicks = 0;
    m_bMessageOpen = 0;
    for (CommandInstance& cmd : m_vCommands) cmd.m_bDone = 0;
    m_bStartedThisFrame = 1;
    PlayScene* pScene = g_pPlayScene;
    Character* pChara = pScene ? pScene->m_pCurChara : nullptr;
    const int32_t nGroup = Group();
    if (Trigger() == TRIGGER_ALWAYS && nGroup != 0 && pChara) {
        pChara->m_vGroupRunning[nGroup] = 1;
        pChara->m_vGroupStarted[nGroup] = 1;
    }
    if (!HasCommands() || Trigger() != TRIGGER_BEFORE_START) return;
    // Before the stage starts only the parallel commands from the flow operation
    // on run, each once; movement and actions never do.
    if (pScene) pScene->m_pCurFlow = this;
    m_bBreak = 0;
    for (m_nCurrent = 0; m_nCurrent < m_vCommands.Count(); ++m_nCurrent) {
        CommandInstance& cmd = m_vCommands[m_nCurrent];
        if (!cmd.m_lpCommand || cmd.m_lpCommand->m_kind < CMD_FLOW_OPERATION || !IsParallel(cmd)) continue;
        if (!cmd.Step()) DebugErrorBoxF("使用時間0なので、ここにくることはあり得ないはず！");
        if (m_bBreak) break;
        cmd.m_bDone = 1;
    }
    Stop(pChara);
}

void FlowInstance::Stop(Character* pChara)
{
    if (!m_bRunning) return;
    m_bRunning = 0;
    for (CommandInstance& cmd : m_vCommands) cmd.m_nRemaining = 0;
    NoteGroupEnd(*this, pChara);
}

void FlowInstance::Halt(Character* pChara)
{
    m_bHalted = 1;
    if (!m_bRunning) return;
    for (CommandInstance& cmd : m_vCommands) cmd.m_nRemaining = 0;
    NoteGroupEnd(*this, pChara);
}

int32_t FlowInstance::Step()
{
    if (g_pPlayScene) g_pPlayScene->m_pCurFlow = this;
    m_bBreak = 0;
    const int32_t nLast = m_vCommands.Count() - 1;
    for (int32_t i = 0; i <= m_nCurrent; ++i) {
        if (i > nLast) continue;
        CommandInstance& cmd = m_vCommands[i];
        if (cmd.m_bDone) continue;
        const bool bParallel = IsParallel(cmd);
        if (cmd.m_nRemaining == 0) {
            cmd.Reset();
            if (!KeepsMessageOpen(cmd) && !bParallel) m_bMessageOpen = 0;
        }
        if (bParallel) {
            // The next command runs in this step too.
            if (cmd.Step()) {
                cmd.m_bDone = 1;
                if (i == nLast) return 1;
            }
            if (i == m_nCurrent) m_nCurrent = i + 1;
            if (m_bBreak) return 0;
            continue;
        }
        if (cmd.Step()) {
            cmd.m_bDone = 1;
            if (KeepsMessageOpen(cmd)) m_bMessageOpen = 1;
            if (i == nLast) return 1;
            // The next command starts at the next step.
            ++m_nCurrent;
            break;
        }
        if (m_bBreak) return 0;
    }
    if (nLast >= 0 && m_vCommands[nLast].m_bDone) return 1;
    ++m_nTicks;
    return 0;
}
