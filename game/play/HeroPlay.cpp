// The hero in play: its flying setting and boxes, the view that follows it, its
// moves, its jump and its flow run, the items it touches and its box display.
#include <algorithm>
#include <cmath>

#include "datamodel/SystemData.h"
#include "game/play/CharacterMotion.h"
#include "game/play/FlowCommands.h"
#include "game/play/Hero.h"
#include "game/play/KeyConditions.h"
#include "game/play/ItemCommands.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/StageReports.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/InputState.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/sound/SoundRequest.h"

// The entries are 4 apart, matching the 0..3 phase step that DrawWithHitBoxes adds to a box's
// colour.
const int32_t HitBoxColours[HIT_BOX_COLOUR_COUNT] = {208, 212, 216, 220, 224, 228, 232, 236};

void HitBoxDisplayOf(int32_t nModeSetting, int32_t nColourSetting, int32_t& nMode, int32_t& nColour)
{
    // The setting's rows: "表示しない", "表示する" (a filled box), "枠のみ表示" (an outline).
    static const int32_t s_nModes[3] = {HIT_BOX_HIDDEN, HIT_BOX_FILLED, HIT_BOX_OUTLINE};
    // Both settings must be in range: a colour outside 0..7 hides the box even when the mode is
    // valid, and the colour then falls back to the first entry.
    const bool bValid = nModeSetting >= 0 && nModeSetting <= 2 && nColourSetting >= 0 &&
                        nColourSetting < HIT_BOX_COLOUR_COUNT;
    nMode = bValid ? s_nModes[nModeSetting] : HIT_BOX_HIDDEN;
    nColour = bValid ? HitBoxColours[nColourSetting] : HitBoxColours[0];
}

namespace {
int32_t HitRange(int32_t n)
{
    // No range check is done here; n must be one of the stage's hit-range indices.
    return CurrentStage.m_nHitRange[n];
}

int32_t StepsOf()
{
    // Sub-steps below 1 count as 1, so the per-step divisions never divide by zero.
    return CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
}

// A box of size w x h centred in the 32 x 32 cell, relative to the collision box.
void CentreBox(HitBox& box, int32_t w, int32_t h, int32_t nOffX, int32_t nOffY)
{
    box.m_nBaseWidth = box.m_nWidth = w;
    box.m_nBaseHeight = box.m_nHeight = h;
    // Offsets are relative to the collision box. For example, w 20 and nOffX 6 give 16 - 10 - 6 =
    // 0. The base values are kept so ScaleBox can rescale later.
    box.m_nBaseOffX = box.m_nOffX = 16 - (w >> 1) - nOffX;
    box.m_nBaseOffY = box.m_nOffY = 16 - (h >> 1) - nOffY;
}

void ScaleBox(HitBox& box, int32_t nSize)
{
    // Scaling always starts from the base values, so repeated calls with different sizes do not
    // compound.
    box.m_nOffX = nSize * box.m_nBaseOffX;
    box.m_nOffY = nSize * box.m_nBaseOffY;
    box.m_nWidth = nSize * box.m_nBaseWidth;
    box.m_nHeight = nSize * box.m_nBaseHeight;
}

const FlowInstance* CurrentFlow()
{
    return g_pPlayScene ? g_pPlayScene->m_pCurFlow : nullptr;
}
}  // namespace

void Hero::HitSize(int32_t bFlying, int32_t& nOffX, int32_t& nOffY, int32_t& nWidth, int32_t& nHeight) const
{
    nWidth = HitRange(bFlying ? HIT_HERO_BLOCK_FLY_W : HIT_HERO_BLOCK_WALK_W);
    nHeight = HitRange(bFlying ? HIT_HERO_BLOCK_FLY_H : HIT_HERO_BLOCK_WALK_H);
    const int32_t nPos = HitRange(bFlying ? HIT_HERO_BLOCK_FLY_POS : HIT_HERO_BLOCK_WALK_POS);
    // The box is always centred across. A position setting of 1 sets it on the cell's bottom; for
    // example, height 24 gives offset 8 instead of 4.
    nOffX = (32 - nWidth) >> 1;
    nOffY = nPos == 1 ? 32 - nHeight : (32 - nHeight) >> 1;
}

void Hero::SetFlyKind(int32_t nKind, int32_t bApplySize)
{
    const int32_t bWasFlying = m_bFlying;
    m_Def.m_cFly = static_cast<int8_t>(nKind);
    SetMoveMode(nKind);
    // Switching between walking and flying sets the step counter to 2, and RunFlows counts it
    // down. Leaving flight also zeroes every speed.
    if (bWasFlying != m_bFlying) {
        m_nStepCounter = 2;
        if (bWasFlying) m_dSpeedX = m_dSpeedY = m_dCmdSpeedX = m_dCmdSpeedY = 0.0;
    }
    int32_t nOffX, nOffY, w, h;
    HitSize(m_bFlying, nOffX, nOffY, w, h);
    DrawRect& r = m_Draw.m_Rect;
    // Current and base values are both set, so later scaling starts from these unscaled sizes.
    r.m_nDrawOffX = r.m_nBaseDrawOffX = nOffX;
    r.m_nDrawOffY = r.m_nBaseDrawOffY = nOffY;
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    r.m_nDrawWidth = r.m_nBaseDrawWidth = 32;
    r.m_nDrawHeight = r.m_nBaseDrawHeight = 32;
    // Body-range setting 0 uses the hero-character sizes for the current mode, with bottom
    // alignment when that mode's position setting is 1. Settings 1 and 2 use shot sizes, and any
    // other value uses the full cell.
    switch (m_Def.m_cBodyHitRange) {
    case 0: {
        const bool f = m_bFlying != 0;
        SetBodyBoxOffsets(HitRange(f ? HIT_HERO_CHARA_FLY_POS : HIT_HERO_CHARA_WALK_POS) == 1,
                          HitRange(f ? HIT_HERO_CHARA_FLY_W : HIT_HERO_CHARA_WALK_W),
                          HitRange(f ? HIT_HERO_CHARA_FLY_H : HIT_HERO_CHARA_WALK_H));
        break;
    }
    case 1: SetBodyBoxOffsets(0, HitRange(HIT_HERO_SHOT_W), HitRange(HIT_HERO_SHOT_H)); break;
    case 2: SetBodyBoxOffsets(0, HitRange(HIT_HERO_SHOT_CHARA_W), HitRange(HIT_HERO_SHOT_CHARA_H)); break;
    default: SetBodyBoxOffsets(0, 32, 32); break;
    }
    // The shot and item boxes are centred in the cell relative to the new collision offsets, so
    // they must follow HitSize.
    CentreBox(m_ShotBox, HitRange(HIT_HERO_SHOT_W), HitRange(HIT_HERO_SHOT_H), nOffX, nOffY);
    CentreBox(m_ItemBox, HitRange(HIT_HERO_ITEM_W), HitRange(HIT_HERO_ITEM_H), nOffX, nOffY);
    if (bApplySize) {
        // A giant size below 1 counts as 1. Only the draw rectangle, the collision size and the
        // body and shot boxes are multiplied here.
        const int32_t k = m_Def.m_cGiant < 1 ? 1 : m_Def.m_cGiant;
        r.m_nDrawOffX *= k;
        r.m_nDrawOffY *= k;
        r.m_nDrawWidth *= k;
        r.m_nDrawHeight *= k;
        m_nWidth *= k;
        m_nHeight *= k;
        ScaleBox(m_BodyBox, k);
        ScaleBox(m_ShotBox, k);
    }
    // The display is rebuilt because the box sizes it copies have just changed.
    BuildHitBoxDisplay();
}

void Hero::ScaleHitBoxes(int32_t nSize)
{
    ScaleBox(m_BodyBox, nSize);
    ScaleBox(m_ShotBox, nSize);
    ScaleBox(m_ItemBox, nSize);
}

void Hero::UpdateHitBoxesX()
{
    m_BodyBox.UpdateX(m_dX);
    m_ShotBox.UpdateX(m_dX);
    m_ItemBox.UpdateX(m_dX);
}

void Hero::UpdateHitBoxesY()
{
    m_BodyBox.UpdateY(m_dY);
    m_ShotBox.UpdateY(m_dY);
    m_ItemBox.UpdateY(m_dY);
}

namespace {
// The view centred on the hero: raised to the axis minimum, then lowered so that
// it ends at the axis maximum at most.
void Centre(ScrollAxis& axis, double dEdge, int32_t nSize, int32_t nHalfView, int32_t nView)
{
    // The hero's centre is placed at the view's centre. For example, x 1000 and width 24 give 1000
    // - (320 - 12) = 692. The maximum is applied last, so an axis narrower than the view can end
    // below its minimum.
    double p = dEdge - (nHalfView - (nSize >> 1));
    if (p < axis.m_nMin) p = axis.m_nMin;
    if (p + nView > axis.m_nMax) p = axis.m_nMax - nView;
    axis.m_dPos = p;
}
}  // namespace

int32_t Hero::OnMovedX()
{
    // Only an axis that is not auto-scrolling follows the hero, with a 640-dot view and 320 for
    // its half.
    if (g_pPlayScene && !g_pPlayScene->m_ScrollX.m_bAuto) Centre(g_pPlayScene->m_ScrollX, m_dX, m_nWidth, 320, 640);
    const int32_t r = ClampX(m_bFlying ? 0 : 1);
    // The right edge is taken after the clamp, so it matches the clamped position.
    m_dRight = m_nWidth + m_dX - 1;
    return r;
}

int32_t Hero::OnMovedY()
{
    if (g_pPlayScene && !g_pPlayScene->m_ScrollY.m_bAuto) Centre(g_pPlayScene->m_ScrollY, m_dY, m_nHeight, 240, 480);
    return ClampY(m_bFlying ? 0 : 1);
}

int32_t Hero::MoveX()
{
    // An impact speed replaces the speed outright. Otherwise the decelerated command speed is
    // added on each step.
    if (m_dImpactX != 0.0) {
        m_dSpeedX = m_dImpactX;
    } else if (m_dCmdSpeedX != 0.0) {
        Decelerate(m_dCmdSpeedX, m_bDecelX);
        if (m_bOnActionBlock && m_nBlockAction == 3) {
            // Block action 3 changes the command speed's size by a. For example, with 1 sub-step
            // and a value of 2, a is 4/60, so the command speed grows by about 0.067; values below
            // 1 slow it. The clamp at 0 keeps the direction from ever flipping.
            const double a = m_dBlockAccel / StepsOf() * (1.0 / 60) * (m_dBlockActionValue - 1.0);
            if (m_dCmdSpeedX > 0) m_dCmdSpeedX = std::max(0.0, m_dCmdSpeedX + a);
            else if (m_dCmdSpeedX < 0) m_dCmdSpeedX = std::min(0.0, m_dCmdSpeedX - a);
        }
        m_dSpeedX += m_dCmdSpeedX;
    }
    const double dLimit = CurrentStage.m_dSpeedLimitPerStep;
    // The per-step limit applies to both directions, and only when it is positive.
    if (dLimit > 0) m_dSpeedX = std::max(-dLimit, std::min(dLimit, m_dSpeedX));
    m_dX += m_dSpeedX;
    OnMovedX();
    return 0;
}

int32_t Hero::MoveY()
{
    UpdateImpactY();
    // Vertical command speed is used only while flying and only when no impact is acting.
    if (m_dImpactY == 0.0 && m_bFlying && m_dCmdSpeedY != 0.0) {
        Decelerate(m_dCmdSpeedY, m_bDecelY);
        m_dSpeedY += m_dCmdSpeedY;
    }
    const int32_t r = ApplySpeedY(m_bFlying ? 0 : 2);
    OnMovedY();
    // For a walking hero, results 5 and 6 from ApplySpeedY are both reported as 7.
    if (!m_bFlying && (r == 5 || r == 6)) return 7;
    return r;
}

void Hero::Jump(CommandInstance* pCmd)
{
    // At most one jump step runs per frame, because RunFlows clears m_bJumpedThisFrame. There is
    // no jump while flying or without a command record.
    if (!pCmd || !pCmd->m_lpCommand || m_bFlying || m_bJumpedThisFrame) return;
    const CommandRecord& rec = *pCmd->m_lpCommand;
    // Missing parameters read as 0.
    const auto param = [&rec](int32_t n) { return n < rec.m_params.Count() ? rec.m_params[n] : 0; };
    const int32_t nKind = param(0);
    const FlowInstance* pFlow = CurrentFlow();
    const bool bHasKeys = pFlow && !pFlow->m_vKeyConds.empty();
    // Kind 0 counts as always held. Other kinds count as held only when the current flow's last
    // key condition holds, so with no key conditions or no input they count as released.
    bool bHeld = nKind == 0;
    if (nKind != 0 && bHasKeys && m_lpInput)
        bHeld = KeyConditionHolds(*m_lpInput, *pFlow->m_vKeyConds[pFlow->m_vKeyConds.Count() - 1]);
    const int32_t nSteps = StepsOf();
    if (nKind == 2) {
        // The height follows the run speed between the two thresholds.
        const double v = std::fabs(m_dCmdSpeedX);
        // The thresholds are divided by 10 times the sub-steps; for example, 2 sub-steps and a
        // parameter of 40 give 2.0. Between the thresholds the height is interpolated: with
        // heights 10 and 4, s1 2 and v 1, h = (10 - 4) * 1 / 2 + 4 = 7.
        const double s1 = param(1) / (10.0 * nSteps), s3 = param(3) / (10.0 * nSteps);
        int32_t h;
        if (v >= s1) h = param(2);
        else if (v <= s3) h = param(4);
        else h = static_cast<int32_t>((param(2) - param(4)) * v / s1 + param(4));
        pCmd->m_dSpeed = JumpSpeed(16.0 * h);
    }
    if (bHeld && !m_bJumpForbidden) {
        ++m_nJumpHoldSteps;
        const bool bFree = !m_bJumpStarted || m_bOnBlockChara;
        // Once the hold reaches the command's duration, the rise counts as started and no new jump
        // can begin until the key is released.
        if (m_nJumpHoldSteps >= pCmd->m_nDuration && bFree && m_bJumpReady && !m_bRiseOver &&
            (m_dSpeedY < 0 || m_bOnBlockChara)) {
            m_bJumpStarted = 1;
            m_bJumpReady = 0;
        } else if (!m_bFalling && m_nJumpHoldSteps <= nSteps && bFree && m_bJumpReady && !m_bRiseOver &&
                   !m_bImpacted && !pCmd->m_bStarted) {
            m_bJumping = 1;
            if (!m_bOnBlockChara) {
                m_dSpeedY = pCmd->m_dSpeed;
                pCmd->m_bStarted = 1;
                PlayUserSound(rec.m_sound);
            } else if (g_pPlayScene && g_pPlayScene->m_nLogicStep == nSteps) {
                // Off a block character the jump starts in the frame's last step,
                // a little stronger.
                m_dSpeedY = pCmd->m_dSpeed * static_cast<double>(1.02f);
                m_bOnBlockChara = 0;
                pCmd->m_bStarted = 1;
                PlayUserSound(rec.m_sound);
            }
        }
    } else {
        // Releasing before the duration while still rising cuts upward speed to 30%, so a short
        // press gives a lower jump. Any release clears the hold count and makes the jump ready
        // again.
        if (m_nJumpHoldSteps > 0 && m_nJumpHoldSteps < pCmd->m_nDuration && !m_bJumpStarted && !m_bRiseOver &&
            !m_bJumpForbidden && !m_bImpacted) {
            if (m_bOnBlockChara) LeaveBlockChara(0);
            if (m_dSpeedY < 0) m_dSpeedY *= 0.3;
            m_bJumpStarted = 1;
        }
        m_nJumpHoldSteps = 0;
        m_bJumpReady = 1;
        m_bRiseOver = 0;
    }
    // Standing and not moving up resets the jump. Without key conditions this clears m_bStarted so
    // the next jump can start. With key conditions it happens only after release and clears
    // m_nRemaining instead.
    if (StandsOnSomething() && m_dSpeedY >= 0) {
        if (!bHasKeys) {
            m_nJumpHoldSteps = 0;
            m_bJumpReady = 1;
            m_bRiseOver = 0;
            m_bImpacted = 0;
            pCmd->m_bStarted = 0;
        } else if (!bHeld) {
            m_nJumpHoldSteps = 0;
            m_bJumpReady = 1;
            m_bRiseOver = 0;
            m_bImpacted = 0;
            pCmd->m_nRemaining = 0;
        }
    }
    m_bJumpedThisFrame = 1;
}

namespace {
// The frame's share of an axis's auto-scroll (none while the axis is held).
double ShareOf(const ScrollAxis& axis)
{
    // An axis at its limit contributes nothing.
    return axis.m_bAtLimit ? 0.0 : axis.m_dAutoSpeed;
}
}  // namespace

int32_t Hero::RunFlows(int32_t bDeathOnly)
{
    if (g_pPlayScene) {
        // Each run makes this hero the scene's current character and clears the HP-check flag
        // before the flows run.
        g_pPlayScene->m_pCurChara = this;
        g_pPlayScene->m_bCheckHp = 0;
        const double dShareX = ShareOf(g_pPlayScene->m_ScrollX), dShareY = ShareOf(g_pPlayScene->m_ScrollY);
        // With old auto-scroll chase, a flying hero takes both shares while a walking one has only
        // its X speed zeroed. Scroll sync gives X the share and Y only when flying; otherwise the
        // same speeds are zeroed.
        if (ProjectSystemData.m_bOldAutoScrollChase) {
            if (m_bFlying) {
                m_dSpeedX = dShareX;
                m_dSpeedY = dShareY;
            } else {
                m_dSpeedX = 0.0;
            }
        } else if (m_Def.m_bScrollSync) {
            m_dSpeedX = dShareX;
            if (m_bFlying) m_dSpeedY = dShareY;
        } else {
            m_dSpeedX = 0.0;
            if (m_bFlying) m_dSpeedY = 0.0;
        }
    }
    m_bMoveDisabled = 0;
    m_bDecelX = m_bDecelY = 1;
    // This counts down the 2 set by SetFlyKind on a mode change.
    if (m_nStepCounter > 0) --m_nStepCounter;
    m_bMovedThisFrame = 0;
    m_bJumpedThisFrame = 0;
    // When StepFlows returns nonzero the run stops at once, leaving queued commands for a later
    // run.
    if (StepFlows(bDeathOnly, 0)) return 1;
    // Flow changes of items taken while the flows ran apply now that they are over.
    std::vector<CommandRecord> vQueued;
    // Swapping first leaves the member empty while the copies run. So anything queued into it
    // during the loop waits for the next run instead of running now.
    vQueued.swap(m_vQueuedCommands);
    for (const CommandRecord& rec : vQueued) DoItemFlowChange(this, rec, 1);
    EndFlowRun();
    SettleAnimation();
    // No jump step ran this frame, so the hold state resets and the next press starts a fresh
    // jump.
    if (!m_bJumpedThisFrame) {
        m_nJumpHoldSteps = 0;
        m_bJumpReady = 1;
        m_bRiseOver = 0;
    }
    return m_nHp <= 0 ? 1 : 0;
}

namespace {
// Item command lists run inside each other when an item acquires an item; an item
// that acquires itself (or two that acquire each other) would never end.
const int32_t ITEM_NESTING_LIMIT = 8;
// The depth counter is global, so nesting through any hero counts toward one limit.
int32_t g_nItemNesting = 0;

// The destructor decrements on every return path, including the early returns inside the loop.
struct ItemNesting {
    ItemNesting() { ++g_nItemNesting; }
    ~ItemNesting() { --g_nItemNesting; }
};
}  // namespace

int32_t Hero::RunItemCommands(const CheckedVector<CommandRecord>& cgCommands)
{
    // At the limit the list is skipped with result 0, so the outer list carries on; the report is
    // made once per stage.
    if (g_nItemNesting >= ITEM_NESTING_LIMIT) {
        ReportOncePerStage(STAGE_REPORT_ITEM_DEPTH, "Items acquired %d deep: the deeper acquisition is skipped",
                           ITEM_NESTING_LIMIT);
        return 0;
    }
    ItemNesting nesting;
    // Clearing the flag makes this item's first message open its window afresh.
    if (g_pPlayScene) g_pPlayScene->m_bItemFlag = 0;
    for (const CommandRecord& rec : cgCommands) {
        const int32_t r = RunItemCommand(this, rec);
        // HP is checked before the command's result, so a hero out of HP returns 2 even when the
        // command also asked to end.
        if (m_nHp < 1) return 2;
        if (r) return r;
    }
    return m_nHp < 1 ? 2 : 0;
}

bool Hero::IsNewContact(int32_t nId) const
{
    // An id that is still listed is not new; ForgetContact removes it once the contact ends.
    return std::find(m_lsTouchedItems.begin(), m_lsTouchedItems.end(), nId) == m_lsTouchedItems.end();
}

void Hero::ForgetContact(int32_t nId)
{
    // Every copy of the id is removed.
    m_lsTouchedItems.remove(nId);
}

void Hero::BuildHitBoxDisplay()
{
    m_vHitBoxDisplay.clear();
    // Kind 0 has no HitBox of its own and uses the hero's collision size. The array is indexed by
    // display kind, not by setting order.
    const HitBox* boxes[4] = {nullptr, &m_BodyBox, &m_ItemBox, &m_ShotBox};
    // The stage keeps the settings in the order block, character, shot, item.
    static const int32_t s_nSetting[4] = {0, 1, 3, 2};
    for (int32_t k = 0; k < 4; ++k) {
        HitBoxDisplayEntry e;
        e.m_nKind = k;
        const int32_t n = s_nSetting[k];
        // The display and colour settings are consecutive ranges, each indexed by the setting
        // number.
        HitBoxDisplayOf(HitRange(HIT_HERO_BLOCK_DISPLAY + n), HitRange(HIT_HERO_BLOCK_COLOUR + n), e.m_nMode,
                        e.m_nColour);
        e.m_nWidth = boxes[k] ? boxes[k]->m_nWidth : m_nWidth;
        e.m_nHeight = boxes[k] ? boxes[k]->m_nHeight : m_nHeight;
        m_vHitBoxDisplay.push_back(e);
    }
    // Largest area first; boxes of equal area keep their order.
    std::stable_sort(m_vHitBoxDisplay.begin(), m_vHitBoxDisplay.end(),
                     [](const HitBoxDisplayEntry& a, const HitBoxDisplayEntry& b) {
                         // A strict greater-than keeps boxes of equal area in kind order.
                         return a.m_nWidth * a.m_nHeight > b.m_nWidth * b.m_nHeight;
                     });
}

void Hero::DrawWithHitBoxes(DDSURFACEDATA* pSurface, int32_t bFrozen)
{
    Draw(pSurface, bFrozen);
    const DrawRect& r = m_Draw.m_Rect;
    // With 8-bit colour cycling the base colour is drawn as is. Otherwise the phase adds 0..3,
    // stepping every 8 draws and repeating every 32.
    const bool bCycling = ColorDepth == 8 && ProjectSystemData.m_bColourCycle8Bit;
    for (HitBoxDisplayEntry& e : m_vHitBoxDisplay) {
        if (e.m_nMode == HIT_BOX_HIDDEN) continue;
        const HitBox* pBox = e.m_nKind == 1 ? &m_BodyBox : e.m_nKind == 2 ? &m_ItemBox : e.m_nKind == 3 ? &m_ShotBox
                                                                                                : nullptr;
        // Screen positions are worked out on every draw from the current screen rectangle; kind 0
        // sits at the draw offset itself.
        e.m_nX = r.m_nScrLeft + (pBox ? r.m_nDrawOffX + pBox->m_nOffX : r.m_nDrawOffX);
        e.m_nY = r.m_nScrTop + (pBox ? r.m_nDrawOffY + pBox->m_nOffY : r.m_nDrawOffY);
        const uint32_t nColour = bCycling ? e.m_nColour : e.m_nColour + (e.m_nPhase >> 3);
        if (pSurface) {
            if (e.m_nMode == HIT_BOX_OUTLINE) DDFrameRect(pSurface, e.m_nX, e.m_nY, e.m_nWidth, e.m_nHeight, 1, nColour);
            else DDFillRect(pSurface, e.m_nX, e.m_nY, e.m_nWidth, e.m_nHeight, nColour);
        }
        // The phase advances for each visible box even when no surface is given.
        e.m_nPhase = (e.m_nPhase + 1) & 31;
    }
}

void Hero::DrawSightMask(DDSURFACEDATA* pSurface)
{
    if (m_Def.m_cSightShape == 0 || !pSurface || !g_pPlayScene || !g_pPlayScene->m_pSightMask) return;
    DDSURFACEDATA& mask = *g_pPlayScene->m_pSightMask;
    const DrawRect& r = m_Draw.m_Rect;
    const int32_t nMaskW = mask.nWidth, nMaskH = mask.nHeight;
    // This lines the mask's centre up with the hero's centre on screen. Shapes 2 and 4 shift it
    // toward the facing by half the draw width minus the sight distance.
    int32_t sx = (nMaskW >> 1) - (r.m_nDrawWidth >> 1) - r.m_nScrLeft;
    if (m_Def.m_cSightShape == 2 || m_Def.m_cSightShape == 4)
        sx += FacingSign() * ((r.m_nDrawWidth >> 1) - m_nSightDots);
    int32_t sy = (nMaskH >> 1) - (r.m_nDrawHeight >> 1) - r.m_nScrTop;
    // The source is clamped so the 640 x 480 window stays inside the mask; a mask smaller than the
    // screen clamps to 0.
    sx = std::max(0, std::min(sx, std::max(0, nMaskW - 640)));
    sy = std::max(0, std::min(sy, std::max(0, nMaskH - 480)));
    DDBlt(pSurface, 0, 0, 640, 480, &mask, sx, sy, 1);
}
