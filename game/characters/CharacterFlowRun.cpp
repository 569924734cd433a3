// The parts of a flow run that the hero and the other characters share: the step
// of every running flow, and what follows the run (deletions, group flags, the
// resting animation).
#include "game/characters/Character.h"
#include "game/play/PlayScene.h"

int32_t Character::StepFlows(int32_t bDeathOnly, bool bVanishEnds)
{
    // A flow may change the flow list; the index is checked on every round.
    for (int32_t i = 0; i < m_vFlows.Count(); ++i) {
        FlowInstance& flow = m_vFlows[i];
        if (!flow.m_bRunning) continue;
        if (!flow.HasCommands()) {
            flow.Stop(this);
            continue;
        }
        if (flow.m_bPaused || flow.m_bHalted || (bDeathOnly && flow.Trigger() != 3)) continue;
        if (g_pPlayScene) g_pPlayScene->m_pCurFlow = &flow;
        const int32_t nTrigger = flow.Trigger();
        if (flow.Step()) flow.Stop(this);
        if (bVanishEnds && m_bVanished) return 1;
        if (!bDeathOnly && nTrigger != 3 && m_nHp <= 0) return 1;
    }
    if (g_pPlayScene) {
        g_pPlayScene->m_pCurChara = nullptr;
        g_pPlayScene->m_pCurFlow = nullptr;
        g_pPlayScene->m_pCurCommand = nullptr;
    }
    return 0;
}

void Character::FinishFlowRun()
{
    if (m_bFlowsToDelete) {
        for (int32_t i = m_vFlows.Count() - 1; i >= 0; --i)
            if (m_vFlows[i].m_bDeletePending) DeleteFlow(i);
        m_bFlowsToDelete = 0;
    }
    if (m_bGroupsEnded) {
        for (int32_t g = 0; g < m_vGroupEnded.Count() && g < m_vGroupRunning.Count(); ++g) {
            if (!m_vGroupEnded[g]) continue;
            m_vGroupRunning[g] = 0;
            m_vGroupEnded[g] = 0;
        }
        m_bGroupsEnded = 0;
    }
    if (!m_bMovedThisFrame && m_dCmdSpeedX == 0.0 && m_dCmdSpeedY == 0.0)
        m_Draw.m_Anime.Change(m_bFlying ? 2 : 0, 1);
}
