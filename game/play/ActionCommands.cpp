// The flow, stage and state commands of characters (kinds 16 to 24, but the
// status operation) and the bodies they share with the item commands 2 to 9.
#include "game/play/ActionCommands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StatusArithmetic.h"
#include "datamodel/WorldMapData.h"
#include "datamodel/cEdMove.h"
#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/FlowInstance.h"
#include "game/play/Hero.h"
#include "game/play/MoveVelocity.h"
#include "game/play/NestedLoops.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/play/TextObject.h"
#include "game/base/SaveData.h"

namespace {

// Warp distances count in steps of 16, so a distance of 3 moves 48 dots; BLOCK turns a cell count
// into dots, as in WarpToPoint's cells * 32 + dots.
const int32_t HALF_BLOCK = 16;
const int32_t BLOCK = 32;
const int32_t TENTH_FRAMES = 6;  // frames of 1/10 s

// A parameter past the record's count reads as 0, so a record with fewer parameters behaves as if
// the missing ones were zero.
int32_t ParamOf(const CommandRecord& rec, int32_t n)
{
    return n < rec.m_params.Count() ? rec.m_params[n] : 0;
}

// Every command entry checks this for null before passing the record on by reference.
const CommandRecord* RecordOf(const CommandInstance* pCmd)
{
    return pCmd ? pCmd->m_lpCommand : nullptr;
}

// Whether a flow is in the scope of a flow operation.
bool InScope(const FlowInstance& flow, const FlowInstance* pCurrent, int32_t nScope, int32_t nId)
{
    // FLOW_SCOPE_THIS and FLOW_SCOPE_OTHERS compare addresses with the flow that was current when
    // the command began; any other scope value selects nothing.
    switch (nScope) {
    case FLOW_SCOPE_THIS: return &flow == pCurrent;
    case FLOW_SCOPE_OTHERS: return &flow != pCurrent;
    case FLOW_SCOPE_BY_ID: {
        // The id is read as an unsigned byte and 0 never matches, so only ids 1..255 can select a
        // flow, and a flow without data is never selected by id.
        const int32_t nFlowId = flow.m_lpFlow ? static_cast<uint8_t>(flow.m_lpFlow->m_id) : 0;
        return nFlowId != 0 && nFlowId == nId;
    }
    default: return false;
    }
}

// Every operation except resume sets the flow's break flag. Animation runs are tied to the flow by
// its serial: start, end and halt remove them, pause and resume pause and resume them.
void OperateFlow(Character& chara, FlowInstance& flow, int32_t nOperation, PlayScene& scene)
{
    switch (nOperation) {
    case FLOW_OP_START: {
        // A flow that is already running is stopped and its animation runs are dropped before it
        // starts again.
        flow.Stop(&chara);
        chara.RemoveAnimeRuns(flow.m_nSerial);
        // A flow that starts may run its own commands at once (before the stage
        // starts); the running flow stays the current one.
        FlowInstance* pCurrent = scene.m_pCurFlow;
        flow.Start();
        scene.m_pCurFlow = pCurrent;
        flow.m_bBreak = 1;
        break;
    }
    case FLOW_OP_END:
        flow.Stop(&chara);
        chara.RemoveAnimeRuns(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    case FLOW_OP_PAUSE:
        flow.Pause();
        chara.PauseAnimeRuns(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    case FLOW_OP_RESUME:
        flow.Resume();
        chara.ResumeAnimeRuns(flow.m_nSerial);
        break;
    // Delete only marks the flow and its character; nothing is removed while CmdFlowOperation is
    // still walking m_vFlows.
    case FLOW_OP_DELETE:
        chara.m_bFlowsToDelete = 1;
        flow.m_bDeletePending = 1;
        flow.m_bBreak = 1;
        break;
    case FLOW_OP_HALT:
        flow.Halt(&chara);
        chara.RemoveAnimeRuns(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    default: break;
    }
}

// A world-map coordinate held to the map: 0 .. size - 1 (0 for an empty map).
int32_t ClampToMap(int32_t nValue, int32_t nSize)
{
    // For example, size 10 keeps 12 at 9 and -3 at 0; size 0 gives 0 for any value.
    const int32_t nLast = std::max(0, nSize - 1);
    return std::min(std::max(nValue, 0), nLast);
}

// Warp moves: each change of x or y is followed by the character's own slot.
void ShiftX(Character& c, double dx)
{
    c.m_dX += dx;
    c.OnMovedX();
}

void ShiftY(Character& c, double dy)
{
    c.m_dY += dy;
    c.OnMovedY();
}

// A resolved direction's move of distance D (diagonals h on both axes).
void MoveByDirection(Character& c, int32_t nDirection, double D, double h)
{
    // Callers pass h = D / sqrt(2), so a diagonal step covers the same distance D as a straight
    // one; an unresolved direction moves nothing.
    switch (nDirection) {
    case DIR_LEFT: ShiftX(c, -D); break;
    case DIR_RIGHT: ShiftX(c, D); break;
    case DIR_UP: ShiftY(c, -D); break;
    case DIR_DOWN: ShiftY(c, D); break;
    case DIR_UP_LEFT: ShiftX(c, -h); ShiftY(c, -h); break;
    case DIR_DOWN_LEFT: ShiftX(c, -h); ShiftY(c, h); break;
    case DIR_UP_RIGHT: ShiftX(c, h); ShiftY(c, -h); break;
    case DIR_DOWN_RIGHT: ShiftX(c, h); ShiftY(c, h); break;
    default: break;
    }
}

// Setting 1: the display rectangle centred on the target's, then the move.
void WarpFromTarget(Character& c, const cEdMove& mv, double D, double h)
{
    Character* pTarget = c.m_lpTarget;
    if (!pTarget) return;
    const DrawRect& t = pTarget->m_Draw.m_Rect;
    const DrawRect& r = c.m_Draw.m_Rect;
    // The character's display centre (x - offset + half width) is made equal to the target's. For
    // example, target x 100, offset 0, width 32 gives centre 116; a character with offset 4 and
    // width 16 gets x = 116 + 4 - 8 = 112.
    c.m_dX = pTarget->m_dX - t.m_nDrawOffX + (t.m_nDrawWidth >> 1) + r.m_nDrawOffX - (r.m_nDrawWidth >> 1);
    c.OnMovedX();
    c.m_dY = pTarget->m_dY - t.m_nDrawOffY + (t.m_nDrawHeight >> 1) + r.m_nDrawOffY - (r.m_nDrawHeight >> 1);
    c.OnMovedY();
    // The follow-up move uses the target's facing and flying state, not the warping character's.
    const int32_t nDirection = ResolveDirectionFor(mv.m_direction, pTarget->m_bFacingRight, pTarget->m_bFlying, 0);
    MoveByDirection(c, nDirection, D, h);
}

// Setting 2: a target point, relative, absolute (stage cells) or on the screen.
void WarpToPoint(Character& c, const cEdMove& mv, PlayScene& scene)
{
    // For example, 2 cells and 5 dots give 2 * 32 + 5 = 69.
    int32_t tx = mv.m_targetXDot + mv.m_targetX * BLOCK;
    int32_t ty = mv.m_targetYDot + mv.m_targetY * BLOCK;
    // Mirroring flips the offset only while the character faces right; the absolute case below
    // reads the unmirrored fields directly.
    if (c.m_bFacingRight) {
        if (mv.m_mirrorX) tx = -tx;
        if (mv.m_mirrorY) ty = -ty;
    }
    const DrawRect& r = c.m_Draw.m_Rect;
    switch (mv.m_targetType) {
    case 0:
        ShiftX(c, tx);
        ShiftY(c, ty);
        break;
    case 1:
        c.SetCellX(mv.m_targetX);
        c.SetCellY(mv.m_targetY);
        ShiftX(c, mv.m_targetXDot);
        ShiftY(c, mv.m_targetYDot);
        break;
    case 2:
        // Screen placement: the point is measured from the current scroll position, plus the
        // character's draw offset.
        c.m_dX = r.m_nDrawOffX + scene.m_ScrollX.m_dPos + tx;
        c.OnMovedX();
        c.m_dY = r.m_nDrawOffY + scene.m_ScrollY.m_dPos + ty;
        c.OnMovedY();
        break;
    default: break;
    }
}

// The nearest character of a group list from the character's screen centre.
Character* NearestIn(const CharacterGroupList& list, Character& c, const CommandRecord& rec)
{
    // Distances are taken from the centre of the character's screen rectangle; parameters 3 to 9
    // are passed through unchanged, with parameter 9 cut to its low byte.
    const DrawRect& r = c.m_Draw.m_Rect;
    return FindNearestCharacter(r.m_nScrLeft + r.m_nDrawWidth / 2, r.m_nScrTop + r.m_nDrawHeight / 2, list,
                                ParamOf(rec, 3), ParamOf(rec, 8), ParamOf(rec, 9) & 0xFF, ParamOf(rec, 4),
                                ParamOf(rec, 5), ParamOf(rec, 6), ParamOf(rec, 7), &c);
}

Character* FindFirstIn(const CharacterGroupList& list, Character& c, const CommandRecord& rec)
{
    return FindCharacter(list, ParamOf(rec, 8), ParamOf(rec, 9) & 0xFF, ParamOf(rec, 4), ParamOf(rec, 5),
                         ParamOf(rec, 6), ParamOf(rec, 7), &c);
}

Character* SearchTarget(Character& c, const CommandRecord& rec, PlayScene& scene)
{
    // Parameter 0 picks the mode: 0 the player hero, 1 the character itself, 2 the nearest match,
    // 3 the first match; any other value keeps the current target.
    const bool bAllGroups = ParamOf(rec, 2) != 0;
    switch (ParamOf(rec, 0)) {
    case 0: return PlayerHero();
    case 1: return &c;
    case 2: {
        if (!bAllGroups) return NearestIn(scene.m_GroupLists[ParamOf(rec, 1)], c, rec);
        // With all groups, the nearest match of each non-empty group is collected, and then the
        // nearest of those is chosen under the same filters.
        std::vector<Character*> vNearest;
        for (int32_t g = 0; g < GROUP_COUNT; ++g) {
            const CharacterGroupList& list = scene.m_GroupLists[g];
            if (list.empty()) continue;
            if (Character* p = NearestIn(list, c, rec)) vNearest.push_back(p);
        }
        if (vNearest.empty()) return nullptr;
        const DrawRect& r = c.m_Draw.m_Rect;
        return FindNearestCharacter(r.m_nScrLeft + r.m_nDrawWidth / 2, r.m_nScrTop + r.m_nDrawHeight / 2, vNearest,
                                    ParamOf(rec, 3), ParamOf(rec, 8), ParamOf(rec, 9) & 0xFF, ParamOf(rec, 4),
                                    ParamOf(rec, 5), ParamOf(rec, 6), ParamOf(rec, 7), &c);
    }
    case 3: {
        if (!bAllGroups) return FindFirstIn(scene.m_GroupLists[ParamOf(rec, 1)], c, rec);
        // Groups are searched in index order, and the first group that gives a match wins.
        for (int32_t g = 0; g < GROUP_COUNT; ++g) {
            if (Character* p = FindFirstIn(scene.m_GroupLists[g], c, rec)) return p;
        }
        return nullptr;
    }
    default: return c.m_lpTarget;
    }
}

// Status operation 2 on a character.
void OperateCharacter(Character& c, Character& runner, int32_t nItem, int32_t v, PlayScene& scene)
{
    // Controller 0 is treated as the player here; item 0 makes a controller-1 character vanish,
    // sets a player's HP to 0 and does nothing to any other.
    const bool bPlayer = c.m_nController == 0;
    switch (nItem) {
    case 0:
        if (c.m_nController == 1) c.m_bVanished = 1;
        else if (bPlayer) c.m_nHp = 0;
        // An HP check is requested only when the runner removed its own target, not itself.
        if (&c == runner.m_lpTarget && &c != &runner) scene.m_bCheckHp = 1;
        break;
    case 1: c.m_Def.m_bTransparent = static_cast<int8_t>(v); break;
    case 2: c.m_Def.m_bFixedDirection = static_cast<int8_t>(v); break;
    case 3:
        if (bPlayer) {
            if (Hero* pHero = PlayerHero()) pHero->SetFlyKind(v, 1);
        }
        break;
    case 4: c.m_Def.m_cInvincible = static_cast<int8_t>(v); break;
    case 5:
        // Outside 1..10 the scale would be 0 (an invisible character) or disagree
        // with the stored byte.
        v = ClampGiantSize(v);
        // SetScale receives the new size and the old stored size, so the byte must be overwritten
        // only after this call.
        c.SetScale(v, c.m_Def.m_cGiant);
        c.m_Def.m_cGiant = static_cast<int8_t>(v);
        if (bPlayer) {
            if (Hero* pHero = PlayerHero()) pHero->BuildHitBoxDisplay();
        }
        break;
    case 6:
        c.m_Def.m_bScrollSync = static_cast<int8_t>(v);
        // The value is stored both in the definition and, as its low byte, in the running state.
        c.m_bScrollSync = v & 0xFF;
        break;
    default: break;
    }
}

}  // namespace

void CmdFlowOperation(Character* pChara, CommandInstance* pCmd)
{
    const CommandRecord* pRec = RecordOf(pCmd);
    PlayScene* pScene = g_pPlayScene;
    if (!pChara || !pRec || !pScene) return;
    const int32_t nOperation = ParamOf(*pRec, 0), nScope = ParamOf(*pRec, 1), nId = ParamOf(*pRec, 2);
    // Operations outside START..HALT are ignored before any flow is touched.
    if (nOperation < FLOW_OP_START || nOperation > FLOW_OP_HALT) return;
    // Captured once, so the scope of every flow in the loop is judged against the flow running
    // this command, even after a START.
    const FlowInstance* pCurrent = pScene->m_pCurFlow;
    for (FlowInstance& flow : pChara->m_vFlows) {
        if (InScope(flow, pCurrent, nScope, nId)) OperateFlow(*pChara, flow, nOperation, *pScene);
    }
}

void CmdStageClear(Character* pChara, CommandInstance* pCmd)
{
    const CommandRecord* pRec = RecordOf(pCmd);
    if (!pChara || !pRec || !g_pPlayScene) return;
    // DoStageClear returns 1 in every case, so this always raises the end request.
    g_pPlayScene->m_nEndRequest = DoStageClear(*pChara, *pRec);
}

void CmdGameWait(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && RecordOf(pCmd)) DoGameWait(*pChara, *pCmd->m_lpCommand);
}

void CmdMessage(Character* pChara, CommandInstance* pCmd)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pChara || !RecordOf(pCmd) || !pScene) return;
    const int32_t bOpen = pScene->m_pCurFlow ? pScene->m_pCurFlow->m_bMessageOpen : 0;
    DoMessage(*pChara, *pCmd->m_lpCommand, bOpen);
}

void CmdWarp(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && RecordOf(pCmd)) DoWarp(*pChara, *pCmd->m_lpCommand);
}

void CmdSetTarget(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && RecordOf(pCmd)) DoSetTarget(*pChara, *pCmd->m_lpCommand);
}

void CmdStatusOperation2(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && RecordOf(pCmd)) DoStatusOperation2(*pChara, *pCmd->m_lpCommand);
}

void CmdAcquireItem(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && RecordOf(pCmd)) DoAcquireItem(*pChara, *pCmd->m_lpCommand);
}

int32_t DoStageClear(Character&, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    if (pScene) {
        switch (ParamOf(rec, 0)) {
        // Parameter 0: 0 goes to the next sequence number, 1 to the stage in parameter 1, 2 to
        // stage 0; any other value leaves the next stage as it is.
        case 0: pScene->m_nNextStage = g_SaveData.m_nSeqNo + 1; break;
        case 1: pScene->m_nNextStage = ParamOf(rec, 1); break;
        case 2: pScene->m_nNextStage = 0; break;
        default: break;
        }
    }
    // The world-map cursor is set even when no play scene exists.
    if (ParamOf(rec, 2)) {
        // Held to the map on both sides: a target left of or above the map, or a
        // map without cells, must not put the cursor outside it.
        g_SaveData.m_nMapX = ClampToMap(ParamOf(rec, 3), ProjectWorldMap.m_nWidth);
        g_SaveData.m_nMapY = ClampToMap(ParamOf(rec, 4), ProjectWorldMap.m_nHeight);
        g_SaveData.m_nFacing = 0;
    }
    return 1;
}

void DoGameWait(Character&, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene) return;
    // The parameter counts tenths of a second: 15 gives 15 * 6 = 90 frames.
    const int32_t nFrames = ParamOf(rec, 0) * TENTH_FRAMES;
    const int32_t nTimer = PushTextObject(
        *pScene, std::unique_ptr<TextObject>(new TextObject(TEXT_KIND_TIMER, nullptr, 0, 0, 0, TEXT_PLACE_CENTRE, 0,
                                                            0, 0, 0, 0, TEXT_SHOW_TIMED, nFrames, 1, 0, 0, 0)));
    // The pause slots are reset to a plain timed wait of nFrames before the loop runs; the timer
    // text is removed once the loop returns.
    int32_t* pWait = pScene->m_PauseWait;
    pWait[PAUSE_WAIT_KIND] = 0;
    pWait[PAUSE_WAIT_DELAY] = 0;
    pWait[PAUSE_WAIT_DECIDE] = 0;
    pWait[PAUSE_WAIT_FRAMES] = nFrames;
    RunPauseLoop(*pScene, 0);
    RemoveTextObject(*pScene, nTimer);
}

void DoMessage(Character& chara, const CommandRecord& rec, int32_t bWindowOpen)
{
    PlayScene* pScene = g_pPlayScene;
    // An aborting scene shows no message.
    if (!pScene || pScene->m_bAbort) return;
    const int32_t nPlace = ParamOf(rec, 0);
    int32_t nOwner = 0;
    // Places attached to a character record its id as owner: the runner for the plain places, the
    // first player hero for the hero places, and 0 for any other place.
    if (nPlace >= TEXT_PLACE_ABOVE && nPlace <= TEXT_PLACE_MIDDLE) {
        nOwner = chara.m_nId;
    } else if (nPlace >= TEXT_PLACE_HERO_ABOVE && nPlace <= TEXT_PLACE_HERO_MIDDLE) {
        nOwner = PlayerHeroes[0] ? PlayerHeroes[0]->m_nId : 0;
    }
    const int32_t nShowMode = ParamOf(rec, 6), nFrames = ParamOf(rec, 7) * TENTH_FRAMES;
    const int32_t bPause = ParamOf(rec, 8);
    const int32_t nWindow = PushTextObject(
        *pScene, std::unique_ptr<TextObject>(new TextObject(
                     TEXT_KIND_WINDOW, rec.m_text.c_str(), 0, 0, 0, nPlace, ParamOf(rec, 1), ParamOf(rec, 2),
                     ParamOf(rec, 3), ParamOf(rec, 4), ParamOf(rec, 5), nShowMode, nFrames, bPause, nOwner,
                     bWindowOpen, ParamOf(rec, 9))));
    // Without a pause the window is pushed and left to its show mode; it is not removed here.
    if (!bPause) return;
    if (nShowMode == TEXT_SHOW_UNTIL_KEY) {
        SetPauseWait(*pScene, 1, 1, 0, bWindowOpen);
        // The message sound plays only when no window was already open.
        if (!bWindowOpen) pScene->PlaySystemSound(SYSTEM_SOUND_MESSAGE);
    } else if (nShowMode == TEXT_SHOW_TIMED) {
        SetPauseWait(*pScene, 1, 0, nFrames, bWindowOpen);
    }
    // For a show mode other than until-key or timed, the loop runs without setting new wait
    // values.
    RunPauseLoop(*pScene, 1);
    // The window goes with its work surface.
    RemoveTextObject(*pScene, nWindow);
}

void DoWarp(Character& chara, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    const cEdMove* pMove = rec.GetMove();
    if (!pScene || !pMove) return;
    const cEdMove& mv = *pMove;
    // The position and far edges are saved so a refused warp can be undone exactly.
    const double dX = chara.m_dX, dY = chara.m_dY, dRight = chara.m_dRight, dBottom = chara.m_dBottom;
    // For example, distance 3, clone step 1 and clone index 2 give (3 + 2) * 16 = 80 dots, and a
    // diagonal h of about 56.57 on each axis.
    const double D = (static_cast<double>(mv.m_distance) + mv.m_distanceClone * chara.m_sCloneIndex) * HALF_BLOCK;
    const double h = D / std::sqrt(2.0);
    switch (mv.m_specType) {
    case 0: MoveByDirection(chara, chara.ResolveDirection(mv.m_direction), D, h); break;
    case 1:
        // Without a target nothing has moved, so the return skips the placement check.
        if (!chara.m_lpTarget) return;
        WarpFromTarget(chara, mv, D, h);
        break;
    case 2: WarpToPoint(chara, mv, *pScene); break;
    default: break;
    }
    chara.UpdateScreenRect();
    // The warp stands only if the character ends inside the area and its place is not blocked; a
    // walking character then loses its vertical speed.
    if (chara.IsInsideArea(0) && !pScene->IsPlacementBlocked(chara)) {
        if (!chara.m_bFlying) chara.m_dSpeedY = 0.0;
        return;
    }
    // Otherwise all four saved coordinates come back, the move slots run for y and then x, and the
    // screen rectangle is rebuilt.
    chara.m_dX = dX;
    chara.m_dY = dY;
    chara.m_dRight = dRight;
    chara.m_dBottom = dBottom;
    chara.OnMovedY();
    chara.OnMovedX();
    chara.UpdateScreenRect();
}

void DoSetTarget(Character& chara, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene) return;
    // The result may be null (no hero, no match), and it is still set as the target.
    Character* pTarget = SearchTarget(chara, rec, *pScene);
    // SetTarget leaves the old target's list and joins the new one's once.
    chara.SetTarget(pTarget);
}

void DoStatusOperation2(Character& chara, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene) return;
    const int32_t nItem = ParamOf(rec, 1), v = ParamOf(rec, 2);
    // Parameter 0: 0 acts on the character, 1 on its target (skipped without one), 2 on scrolling;
    // the runner passed on is always the character that runs the command.
    switch (ParamOf(rec, 0)) {
    case 0: OperateCharacter(chara, chara, nItem, v, *pScene); break;
    case 1:
        if (chara.m_lpTarget) OperateCharacter(*chara.m_lpTarget, chara, nItem, v, *pScene);
        break;
    case 2:
        if (nItem == 0) {
            // The scroll kind is stored in the stage, and the scroll is reset with the stage's
            // auto-scroll value and the scene's logic steps.
            CurrentStage.m_nScrollKindX = v;
            pScene->m_ScrollX.SetAutoScroll(v, CurrentStage.m_nAutoScrollX, pScene->LogicSteps());
        } else if (nItem == 1) {
            CurrentStage.m_nScrollKindY = v;
            pScene->m_ScrollY.SetAutoScroll(v, CurrentStage.m_nAutoScrollY, pScene->LogicSteps());
        }
        break;
    default: break;
    }
}

void DoAcquireItem(Character&, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    Hero* pHero = PlayerHero();
    if (!pScene || !pHero) return;
    const int32_t nPalette = ParamOf(rec, 0), nIndex = ParamOf(rec, 1);
    // Only palette 0 (common) and 1 (stage) are accepted; any other value does nothing.
    if (nPalette != 0 && nPalette != 1) return;
    const cEdItem& item =
        nPalette == 0 ? ProjectCommonPalette.m_cgItem[nIndex] : CurrentStage.m_cgItemPalette[nIndex];
    // The item's commands run outside any flow: they see no current flow.
    FlowInstance* pFlow = pScene->m_pCurFlow;
    pScene->m_pCurFlow = nullptr;
    // The player hero runs the item's commands whichever character ran this one, and their result
    // becomes the end request.
    pScene->m_nEndRequest = pHero->RunItemCommands(item.m_cgCommand);
    pScene->m_pCurFlow = pFlow;
}
