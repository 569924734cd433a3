/*
 * Runs a stage character's life as an object. Placement resets its motion, status, flow flags and
 * effect from a copy of its definition, CopyFrom clones another character's state, and the
 * position setters move it by its draw centre or by a stage cell. Links between a character, its
 * target and the shots aimed at it sit in unordered vectors whose entries remember their own
 * index, so SwapRemove drops an entry in constant time. Flow instances point into the character's
 * own m_Def records, so AssignFlows relinks them after every copy.
 */
#include "game/play/Character.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/SystemData.h"
#include "game/play/CharacterLists.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotObject.h"
#include "game/base/StageLoading.h"

namespace {
// Logic steps per frame squared; 1 before a stage sets it.
double LogicStepsSquared()
{
    // A stage value of 0 or less counts as 1, so the deceleration divided by it in
    // InitFromPlacement never divides by zero or flips sign.
    return CurrentStage.m_dSubStepsSquared > 0.0 ? CurrentStage.m_dSubStepsSquared : 1.0;
}

// Removes entry nSlot of an unordered link list by moving the last entry into it;
// the moved entry learns its new slot.
template <class T, class SlotOf>
void SwapRemove(std::vector<T*>& v, int32_t nSlot, const T* p, SlotOf slotOf)
{
    // Fast path: the remembered slot is in range and still holds p; otherwise a linear scan finds
    // it, and a pointer that is not listed leaves the vector and every slot untouched.
    if (nSlot < 0 || nSlot >= static_cast<int32_t>(v.size()) || v[nSlot] != p) {
        // A slot that does not hold the entry: find it (links are kept so that
        // this does not happen; the scan keeps the list sound if it does).
        nSlot = -1;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) nSlot = static_cast<int32_t>(i);
        if (nSlot < 0) return;
    }
    // Example: v = {A, B, C}, removing A at slot 0 moves C into slot 0, C's slot becomes 0, and
    // the pop leaves {C, B}; when p is itself last it is written over itself and popped, and
    // callers then reset its slot to -1.
    T* pLast = v.back();
    v[nSlot] = pLast;
    slotOf(pLast) = nSlot;
    v.pop_back();
}
}  // namespace

Character::Character()
{
    // Sized at construction so flow group indices 0..26 and variables v0..v8 are valid before any
    // placement.
    m_vGroupRunning.assign(FLOW_GROUP_SLOTS, 0);
    m_vGroupEnded.assign(FLOW_GROUP_SLOTS, 0);
    m_vGroupStarted.assign(FLOW_GROUP_SLOTS, 0);
    m_vVars.assign(CHARA_VARIABLES, 0);
}

Character::~Character()
{
    // Links go first so no other character or shot keeps a pointer to this one, then the character
    // leaves the group list that holds it, if any.
    ReleaseLinks();
    if (m_pGroupList) m_pGroupList->Remove(this);
}

void Character::SetTarget(Character* pTarget)
{
    // Rejoining the same target would list this character twice in its m_vTargetedBy, so an
    // unchanged target is a no-op.
    if (m_lpTarget == pTarget) return;
    if (m_lpTarget)
        SwapRemove(m_lpTarget->m_vTargetedBy, m_nTargetSlot, this,
                   [](Character* p) -> int32_t& { return p->m_nTargetSlot; });
    m_lpTarget = pTarget;
    m_nTargetSlot = -1;
    if (!pTarget) return;
    // The slot is the index the push below gives it, which SwapRemove later relies on.
    m_nTargetSlot = static_cast<int32_t>(pTarget->m_vTargetedBy.size());
    pTarget->m_vTargetedBy.push_back(this);
}

void Character::AddTargetingShot(ShotObject* pShot)
{
    // A null shot, or one already aimed here, changes nothing, so a shot is never listed twice.
    if (!pShot || pShot->m_lpTarget == this) return;
    // A shot sits in at most one character's list, so it leaves its old target before joining this
    // one.
    if (pShot->m_lpTarget) pShot->m_lpTarget->RemoveTargetingShot(pShot);
    pShot->m_lpTarget = this;
    pShot->m_nTargetSlot = static_cast<int32_t>(m_vTargetingShots.size());
    m_vTargetingShots.push_back(pShot);
}

void Character::RemoveTargetingShot(ShotObject* pShot)
{
    // Shots aimed at another character are ignored, so this list never loses an entry it does not
    // own.
    if (!pShot || pShot->m_lpTarget != this) return;
    SwapRemove(m_vTargetingShots, pShot->m_nTargetSlot, pShot,
               [](ShotObject* p) -> int32_t& { return p->m_nTargetSlot; });
    pShot->m_lpTarget = nullptr;
    pShot->m_nTargetSlot = -1;
}

void Character::ReleaseLinks()
{
    // The outgoing link goes through SetTarget so the old target's list stays compact and its
    // other slots stay right.
    SetTarget(nullptr);
    // Incoming links are cut directly, without swap-removal, because the whole list is emptied;
    // each character that aimed here is left with no target and slot -1.
    for (Character* p : m_vTargetedBy) {
        p->m_lpTarget = nullptr;
        p->m_nTargetSlot = -1;
    }
    m_vTargetedBy.clear();
    for (ShotObject* p : m_vTargetingShots) {
        p->m_lpTarget = nullptr;
        p->m_nTargetSlot = -1;
    }
    m_vTargetingShots.clear();
}

void Character::InitFromPlacement(const cEdChara* pDef, double dX, double dY, int16_t sCloneIndex)
{
    m_sCloneIndex = sCloneIndex;
    // Whatever targeted this object before lets go of it.
    ReleaseLinks();
    // When PlayerHero gives null the character is left with no target.
    SetTarget(PlayerHero());
    m_nFlowSerial = 0;
    m_vGroupRunning.assign(FLOW_GROUP_SLOTS, 0);
    m_vGroupEnded.assign(FLOW_GROUP_SLOTS, 0);
    m_vGroupStarted.assign(FLOW_GROUP_SLOTS, 0);
    m_bGroupsEnded = 0;
    m_bFlowsToDelete = 0;
    m_dHomeX = dX;
    m_dHomeY = dY;
    m_dImpactX = m_dImpactY = 0.0;
    m_bImpacted = 0;
    m_dPrevImpactY = 0.0;
    m_bMoveDisabled = 0;
    m_nLastBlockSide = -1;
    m_bFalling = 1;
    m_bJumpStarted = m_bJumping = m_bRiseOver = m_nAirSteps = 0;
    m_lpGroundBlock = m_lpLastGroundBlock = m_lpPrevLastGroundBlock = nullptr;
    m_nStepCounter = 0;
    m_bDead = m_nDeathFrames = 0;
    m_bContactL = m_bContactR = m_bContactU = m_bContactD = 0;
    m_bLeftBlockChara = m_bOnBlockChara = m_nRiddenId = 0;
    m_nHp = m_nSp = 0;
    m_HpGauge = GaugeAnim();
    m_SpGauge = GaugeAnim();
    m_vVars.assign(CHARA_VARIABLES, 0);
    // A null definition keeps the current m_Def, with HP and SP left at the 0 set above.
    if (pDef) {
        m_Def = *pDef;
        m_nHp = pDef->m_nHP;
        m_nSp = pDef->m_nSP;
    }
    // These read m_Def, so they apply equally to a new definition or a kept one.
    m_bScrollSync = m_Def.m_bScrollSync;
    m_bVanished = 0;
    m_bAppearLatched = 0;
    // Example: a sight range of 5 gives 80 dots.
    m_nSightDots = m_Def.m_cSightRange * 16;
    // Example: inertia stop 50 with a squared sub-step value of 4.0 gives 50 × 0.01 / 4.0 = 0.125.
    m_dDecel = m_Def.m_nInertiaStop * 0.01 / LogicStepsSquared();
    m_Effect = EffectState();
    if (m_Def.m_nStartEffect != 0) m_Effect.Start(m_Def.m_nStartEffect, m_Def.m_cStartEffectRun, m_Def.m_bStartEffectLoop);
    m_nInvincible = 0;
    m_lsRecentAttackers.clear();
    // Forced so the patterns are rebuilt even when the index equals the stored one.
    SetBasicAnimeSet(m_Def.m_nAnimeSet, 1);
    m_lsAnimeRuns.clear();
}

void Character::CopyFrom(const Character& o)
{
    // Copying onto itself returns before any field is touched.
    if (&o == this) return;
    GameObject::CopyFrom(o);
    // The copy aims at the source's target through a link of its own; the source's
    // registrations (who targets it, which shots aim at it) stay with the source.
    SetTarget(o.m_lpTarget);
    // m_Def is copied before AssignFlows so RelinkFlows points the copied instances at this
    // object's own records, not the source's.
    m_Def = o.m_Def;
    m_nFlowSerial = o.m_nFlowSerial;
    AssignFlows(o.m_vFlows);
    m_vGroupRunning = o.m_vGroupRunning;
    m_vGroupEnded = o.m_vGroupEnded;
    m_vGroupStarted = o.m_vGroupStarted;
    m_bGroupsEnded = o.m_bGroupsEnded;
    m_bFlowsToDelete = o.m_bFlowsToDelete;
    m_dHomeX = o.m_dHomeX;
    m_dHomeY = o.m_dHomeY;
    m_bMovedThisFrame = o.m_bMovedThisFrame;
    m_dImpactX = o.m_dImpactX;
    m_dImpactY = o.m_dImpactY;
    m_bImpacted = o.m_bImpacted;
    m_dPrevImpactY = o.m_dPrevImpactY;
    m_bMoveDisabled = o.m_bMoveDisabled;
    m_nLastBlockSide = o.m_nLastBlockSide;
    m_bFalling = o.m_bFalling;
    m_bJumpStarted = o.m_bJumpStarted;
    m_bJumping = o.m_bJumping;
    m_bRiseOver = o.m_bRiseOver;
    m_nAirSteps = o.m_nAirSteps;
    // Block pointers are copied as they are, so both characters refer to the same blocks.
    m_lpGroundBlock = o.m_lpGroundBlock;
    m_lpLastGroundBlock = o.m_lpLastGroundBlock;
    m_lpPrevLastGroundBlock = o.m_lpPrevLastGroundBlock;
    m_nStepCounter = o.m_nStepCounter;
    m_bDead = o.m_bDead;
    m_nDeathFrames = o.m_nDeathFrames;
    m_bContactL = o.m_bContactL;
    m_bContactR = o.m_bContactR;
    m_bContactU = o.m_bContactU;
    m_bContactD = o.m_bContactD;
    m_bLeftBlockChara = o.m_bLeftBlockChara;
    m_bOnBlockChara = o.m_bOnBlockChara;
    m_nRiddenId = o.m_nRiddenId;
    m_dRiddenX = o.m_dRiddenX;
    m_dRiddenY = o.m_dRiddenY;
    m_dRiddenRight = o.m_dRiddenRight;
    m_dRiddenBottom = o.m_dRiddenBottom;
    m_PrevRect = o.m_PrevRect;
    m_nHp = o.m_nHp;
    m_HpGauge = o.m_HpGauge;
    m_nSp = o.m_nSp;
    m_SpGauge = o.m_SpGauge;
    m_vVars = o.m_vVars;
    m_nInvincible = o.m_nInvincible;
    m_lsRecentAttackers = o.m_lsRecentAttackers;
    m_lsAnimeRuns = o.m_lsAnimeRuns;
    m_Effect = o.m_Effect;
    m_bVanished = o.m_bVanished;
    m_bAppearLatched = o.m_bAppearLatched;
    m_nSightDots = o.m_nSightDots;
    m_BodyBox = o.m_BodyBox;
    m_ShotBox = o.m_ShotBox;
    NoteCharacterIdsChanged();
}

void Character::AssignFlows(const CheckedVector<FlowInstance>& cgFlows)
{
    m_vFlows = cgFlows;
    RelinkFlows();
}

void Character::RelinkFlows()
{
    CheckedVector<FlowRecord>& cgDefs = m_Def.m_cgFlow;
    for (int32_t i = 0; i < m_vFlows.Count(); ++i) {
        FlowInstance& flow = m_vFlows[i];
        // Instances are renumbered by position, so indices stay dense after deletions or copies.
        flow.m_nIndex = i;
        // An instance beyond the record count has its record, key conditions and command records
        // cleared.
        if (i >= cgDefs.Count()) {
            // An instance without its record (the two vectors disagree) runs nothing.
            flow.Link(nullptr);
            flow.m_vKeyConds.clear();
            for (CommandInstance& cmd : flow.m_vCommands) cmd.m_lpCommand = nullptr;
            continue;
        }
        FlowRecord& def = cgDefs[i];
        flow.Link(&def);
        // One key-condition pointer per record entry, each into this character's m_Def.
        flow.m_vKeyConds.Resize(def.m_keyConditions.Count());
        for (int32_t j = 0; j < flow.m_vKeyConds.Count(); ++j) flow.m_vKeyConds[j] = &def.m_keyConditions[j];
        // Commands beyond the record's command count get a null record.
        for (int32_t j = 0; j < flow.m_vCommands.Count(); ++j)
            flow.m_vCommands[j].m_lpCommand = j < def.m_commands.Count() ? &def.m_commands[j] : nullptr;
    }
    // The trigger mask is rebuilt because the newly linked records decide each flow's trigger.
    NoteFlowTriggers();
}

void Character::NoteFlowTriggers()
{
    m_nFlowTriggers = 0;
    // Example: flows with triggers 1 and 70 set bits 1 and 63.
    for (const FlowInstance& flow : m_vFlows) m_nFlowTriggers |= FlowTriggerBit(flow.Trigger());
}

void Character::AdjustForScale(int32_t nNewSize, int32_t nOldSize)
{
    if (nNewSize == nOldSize) return;
    // Example: scaling from size 1 to 3 gives d = 2.
    const int32_t d = nNewSize - nOldSize;
    // With the project flag set, Y rises by d base heights; otherwise it shifts by d × (base draw
    // Y offset − base draw height), e.g. offset 0 and height 32 with d = 2 moves it up 64.
    if (ProjectSystemData.m_bOldGiantFlyStart)
        m_dY -= static_cast<double>(d) * m_nBaseHeight;
    else
        m_dY += static_cast<double>(d) * m_Draw.m_Rect.m_nBaseDrawOffY - static_cast<double>(d) * m_Draw.m_Rect.m_nBaseDrawHeight;
    OnMovedY();
}

void Character::SetCentre(int32_t nX, int32_t nY)
{
    SetCentreX(nX);
    SetCentreY(nY);
}

namespace {
// A move command restarts its path from a new position: its facing request, step
// counter, started flag and last seen facing start over.
void ClearMoveProgress(CommandInstance* pCmd)
{
    // A null command is accepted, so position-only moves can pass none.
    if (!pCmd) return;
    pCmd->m_nFacingRequest = 0;
    pCmd->m_nStepCount = 0;
    pCmd->m_bStarted = 0;
    pCmd->m_nLastFacing = 0;
}
}  // namespace

void Character::MoveCentreTo(int32_t nX, int32_t nY, CommandInstance* pCmd)
{
    SetCentre(nX, nY);
    ClearMoveProgress(pCmd);
}

void Character::SetCentreX(int32_t nX)
{
    // Example: screen left 100 and draw width 32 give centre 116; asking for 120 adds 4 to m_dX.
    // Both branches add nX − centre, computed in double.
    const int32_t nCentre = m_Draw.m_Rect.m_nScrLeft + (m_Draw.m_Rect.m_nDrawWidth >> 1);
    if (nCentre < nX) m_dX += static_cast<double>(nX) - nCentre;
    else m_dX -= static_cast<double>(nCentre) - nX;
    OnMovedX();
}

void Character::MoveCentreXTo(int32_t nX, CommandInstance* pCmd)
{
    SetCentreX(nX);
    ClearMoveProgress(pCmd);
}

void Character::SetCentreY(int32_t nY)
{
    const int32_t nCentre = m_Draw.m_Rect.m_nScrTop + (m_Draw.m_Rect.m_nDrawHeight >> 1);
    if (nCentre < nY) m_dY += static_cast<double>(nY) - nCentre;
    else m_dY -= static_cast<double>(nCentre) - nY;
    OnMovedY();
}

void Character::MoveCentreYTo(int32_t nY, CommandInstance* pCmd)
{
    SetCentreY(nY);
    ClearMoveProgress(pCmd);
}

void Character::SetBodyBoxOffsets(int32_t bBottomAligned, int32_t nWidth, int32_t nHeight)
{
    const DrawRect& r = m_Draw.m_Rect;
    HitBox& box = m_BodyBox;
    // Offsets are from the draw offset so the box sits in the 32-dot cell; example: width 20 with
    // draw offset 0 gives 16 − 0 − 10 = 6. The base fields get the same values.
    box.m_nOffX = box.m_nBaseOffX = 16 - r.m_nDrawOffX - (nWidth >> 1);
    // Example, height 24 and draw offset 0: bottom-aligned gives 32 − 24 = 8, centred gives 16 −
    // 12 = 4.
    box.m_nOffY = box.m_nBaseOffY = bBottomAligned ? 32 - r.m_nDrawOffY - nHeight : 16 - r.m_nDrawOffY - (nHeight >> 1);
    box.m_nWidth = box.m_nBaseWidth = nWidth;
    box.m_nHeight = box.m_nBaseHeight = nHeight;
}

void Character::PlaceAt(int32_t nColumn, int32_t nRow)
{
    SetCellX(nColumn);
    SetCellY(nRow);
}

void Character::SetCellX(int32_t nColumn)
{
    // Without a play scene the map margin constant stands in for the scroll margin.
    const int32_t nMargin = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_nMargin : MAP_MARGIN_CELLS;
    // Example: column 3, margin 2, draw offset 0 gives (3 + 2) × 32 + 0.5 = 160.5.
    m_dX = (static_cast<double>(nColumn) + nMargin) * 32 + m_Draw.m_Rect.m_nBaseDrawOffX + 0.5;
    RecentreX(m_Def.m_cGiant, 1);
    OnMovedX();
}

void Character::SetCellY(int32_t nRow)
{
    const int32_t nMargin = g_pPlayScene ? g_pPlayScene->m_ScrollY.m_nMargin : MAP_MARGIN_CELLS;
    // Unlike X there is no half-dot added; the scale adjustment then runs from size 1 to the
    // definition's giant value.
    m_dY = (static_cast<double>(nRow) + nMargin) * 32 + m_Draw.m_Rect.m_nBaseDrawOffY;
    AdjustForScale(m_Def.m_cGiant, 1);
    OnMovedY();
}

void Character::SetBasicAnimeSet(int16_t nIndex, int32_t bForce)
{
    // An unforced call with the current index does nothing; a forced one always rebuilds.
    if (!bForce && nIndex == m_Def.m_nAnimeSet) return;
    m_Def.m_nAnimeSet = nIndex;
    CheckedVector<CheckedVector<AnimeFrame>> cgPatterns;
    const CheckedVector<AnimeSetRecord>& cgSets = ProjectDatabases.m_cgAnimeSet;
    // Without any AnimeSet record (no project read yet) there is nothing to build.
    if (!cgSets.empty()) {
        const AnimeSetRecord& set = cgSets[nIndex];
        for (const AnimeRecord& anime : set.m_cgAnime) {
            CheckedVector<AnimeFrame> cgFrames;
            // Record times are multiplied by 6; example: time 5 becomes 30.
            for (const AnimeFrameRecord& f : anime.m_cgFrame) cgFrames.push_back(AnimeFrame{f.m_nFrame, f.m_nTime * 6, 1});
            // Each pattern ends with an ANIME_LOOP entry.
            cgFrames.push_back(AnimeFrame{ANIME_LOOP, 0, 1});
            cgPatterns.push_back(cgFrames);
        }
    }
    // With no AnimeSet records the animation gets an empty pattern list.
    m_Draw.m_Anime.SetPatterns(cgPatterns);
}
