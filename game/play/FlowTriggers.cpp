// Firing a trigger on a character: every idle flow of that trigger whose
// conditions and key conditions hold starts.
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowRecord.h"
#include "game/play/Character.h"
#include "game/play/FlowConditions.h"
#include "game/play/FlowInstance.h"
#include "game/play/KeyConditions.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"

namespace {

// The input of the player a character answers to: a player-controlled character's
// own player, player 1 for the others (and for a player without an input record).
const InputState& InputOfCharacter(const Character& chara)
{
    int32_t nPlayer = 0;
    if (chara.m_nController == 0) nPlayer = static_cast<uint8_t>(chara.m_Def.m_cPlayerNo);
    if (nPlayer >= PlayerInputs.Count()) nPlayer = 0;
    return PlayerInputs[nPlayer];
}

// One "always" flow per group runs at a time.
bool GroupBusy(const Character& chara, int32_t nGroup)
{
    return nGroup != 0 && (chara.m_vGroupRunning[nGroup] || chara.m_vGroupStarted[nGroup]);
}

}  // namespace

void Character::FireTrigger(int32_t nTrigger)
{
    PlayScene* pScene = g_pPlayScene;
    if (m_nFlowTriggers & FlowTriggerBit(nTrigger)) {
        if (pScene) pScene->m_pCurChara = this;
        StartFlowsOf(pScene, nTrigger);
    }
    if (pScene) {
        pScene->m_pCurChara = nullptr;
        pScene->m_pCurFlow = nullptr;
        pScene->m_pCurCommand = nullptr;
    }
}

void Character::StartFlowsOf(PlayScene* pScene, int32_t nTrigger)
{
    for (int32_t i = 0; i < m_vFlows.Count(); ++i) {
        FlowInstance& flow = m_vFlows[i];
        if (flow.m_bRunning || flow.m_bPaused || flow.m_bHalted || flow.m_bStartedThisFrame ||
            flow.Trigger() != nTrigger)
            continue;
        if (nTrigger == TRIGGER_ALWAYS && GroupBusy(*this, flow.Group())) continue;
        if (!FlowConditionsHold(pScene, flow, *this) || !FlowKeyConditionsHold(flow)) continue;
        flow.m_nInputDir = FirstHeldDirection(InputOfCharacter(*this));
        flow.Start();
    }
}

bool Character::FlowKeyConditionsHold(FlowInstance& flow)
{
    if (flow.m_vKeyConds.empty() || !flow.m_lpFlow) return true;
    const FlowRecord& rec = *flow.m_lpFlow;
    const bool bMatch = MatchKeySequence(PlayerInputs[0], flow.m_vKeyConds, static_cast<uint8_t>(rec.m_keyEase),
                                         !m_bFacingRight);
    if (rec.m_allowHoldRepeat) return bMatch;
    if (!bMatch) {
        flow.m_bKeyHeld = 0;
        return false;
    }
    // The keys still held from an earlier frame: no new start, but an "always"
    // flow keeps its group busy for this frame.
    const bool bStillHeld = flow.m_bKeyHeld != 0;
    flow.m_bKeyHeld = 1;
    if (!bStillHeld) return true;
    const int32_t nGroup = flow.Group();
    if (flow.Trigger() == TRIGGER_ALWAYS && nGroup != 0) {
        Character* pRunning = g_pPlayScene ? g_pPlayScene->m_pCurChara : nullptr;
        if (pRunning) pRunning->m_vGroupRunning[nGroup] = 1;
        m_vGroupEnded[nGroup] = 1;
        m_bGroupsEnded = 1;
    }
    return false;
}
