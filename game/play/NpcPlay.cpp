// Other characters in play: their action range, their moves and jump, their flow
// run and the item they show above their heads.
#include "datamodel/SystemData.h"
#include "game/play/GraphicSource.h"
#include "game/play/CharacterMotion.h"
#include "game/play/NpcCharacter.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "library/sound/SoundRequest.h"

// The margins come from the play scene's scroll axes, or MAP_MARGIN_CELLS when no scene exists.
// Example: column 3 with margin 2 gives x = 5*32 = 160, plus the base draw offset and 0.5. The
// scale shift uses giant size 1 for values below 1, and OnMovedX/OnMovedY then clamp the result.
void NpcCharacter::PlaceAtCell(int32_t nColumn, int32_t nRow)
{
    const int32_t nMarginX = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_nMargin : MAP_MARGIN_CELLS;
    const int32_t nMarginY = g_pPlayScene ? g_pPlayScene->m_ScrollY.m_nMargin : MAP_MARGIN_CELLS;
    m_dX = (nColumn + nMarginX) * 32 + m_Draw.m_Rect.m_nBaseDrawOffX + 0.5;
    m_dY = (nRow + nMarginY) * 32 + m_Draw.m_Rect.m_nBaseDrawOffY;
    ApplyScaleShift(m_Def.m_cGiant < 1 ? 1 : m_Def.m_cGiant, 1);
    OnMovedX();
    OnMovedY();
}

namespace {
void ScaleBox(HitBox& box, int32_t nSize)
{
    box.m_nOffX = nSize * box.m_nBaseOffX;
    box.m_nOffY = nSize * box.m_nBaseOffY;
    box.m_nWidth = nSize * box.m_nBaseWidth;
    box.m_nHeight = nSize * box.m_nBaseHeight;
}
}  // namespace

void NpcCharacter::ScaleHitBoxes(int32_t nSize)
{
    // For a block character nSize is ignored: both boxes copy the current collision size with zero
    // offsets.
    if (m_Def.m_bBlock) {
        // A block character is hit on its whole collision box.
        for (HitBox* p : {&m_BodyBox, &m_ShotBox}) {
            p->m_nOffX = p->m_nOffY = 0;
            p->m_nWidth = m_nWidth;
            p->m_nHeight = m_nHeight;
        }
        return;
    }
    // Scales from the base values set at placement, so repeated calls do not compound. Example:
    // base width 16 with size 2 gives 32 every time.
    ScaleBox(m_BodyBox, nSize);
    ScaleBox(m_ShotBox, nSize);
}

void NpcCharacter::UpdateHitBoxesX()
{
    m_BodyBox.UpdateX(m_dX);
    m_ShotBox.UpdateX(m_dX);
}

void NpcCharacter::UpdateHitBoxesY()
{
    m_BodyBox.UpdateY(m_dY);
    m_ShotBox.UpdateY(m_dY);
}

int32_t NpcCharacter::OnMovedX()
{
    return ClampX(2);
}

int32_t NpcCharacter::OnMovedY()
{
    return ClampY(2);
}

int32_t NpcCharacter::MoveX()
{
    // An impact speed replaces the speed outright. Otherwise the decelerated command speed is
    // added on top of the base speed that RunFlows set for this frame.
    if (m_dImpactX != 0.0) {
        m_dSpeedX = m_dImpactX;
    } else if (m_dCmdSpeedX != 0.0) {
        Decelerate(m_dCmdSpeedX, m_bDecelX);
        m_dSpeedX += m_dCmdSpeedX;
    }
    const int32_t r = ApplySpeedX(2);
    OnMovedX();
    // Result 3 of ApplySpeedX is reported as 4; every other result passes unchanged.
    return r == 3 ? 4 : r;
}

int32_t NpcCharacter::MoveY()
{
    UpdateImpactY();
    // The vertical command speed applies only to flying characters, and only when no vertical
    // impact remains after UpdateImpactY.
    if (m_dImpactY == 0.0 && m_bFlying && m_dCmdSpeedY != 0.0) {
        Decelerate(m_dCmdSpeedY, m_bDecelY);
        m_dSpeedY += m_dCmdSpeedY;
    }
    const int32_t r = ApplySpeedY(2);
    OnMovedY();
    // Results are remapped by kind: a flying character's 3 or 6 becomes 8, a walking character's 5
    // or 6 becomes 7.
    if (m_bFlying && (r == 3 || r == 6)) return 8;
    if (!m_bFlying && (r == 5 || r == 6)) return 7;
    return r;
}

void NpcCharacter::Jump(CommandInstance* pCmd)
{
    // The jump is refused without a command, or while the character is falling, rising over,
    // impacted or has air steps left.
    if (!pCmd || m_bFalling || m_bRiseOver || m_bImpacted || m_nAirSteps) return;
    if (pCmd->m_lpCommand) PlayUserSound(pCmd->m_lpCommand->m_sound);
    m_dSpeedY = pCmd->m_dSpeed;
    m_bJumping = 1;
    m_bJumpStarted = 1;
    m_bOnBlockChara = 0;
}

int32_t NpcCharacter::RunFlows(int32_t bDeathOnly)
{
    // Makes this the scene's current character. Scroll-synced characters (unless the old chase
    // option is set) take the auto-scroll speed of each axis not at its limit, Y only when flying;
    // all others start from 0. Without a scene the speeds are left as they were.
    if (g_pPlayScene) {
        g_pPlayScene->m_pCurChara = this;
        g_pPlayScene->m_bCheckHp = 0;
        const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
        const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
        if (!ProjectSystemData.m_bOldAutoScrollChase && m_Def.m_bScrollSync) {
            m_dSpeedX = ax.m_bAtLimit ? 0.0 : ax.m_dAutoSpeed;
            if (m_bFlying) m_dSpeedY = ay.m_bAtLimit ? 0.0 : ay.m_dAutoSpeed;
        } else {
            m_dSpeedX = 0.0;
            if (m_bFlying) m_dSpeedY = 0.0;
        }
    }
    // Per-frame movement flags are reset before the flows run, so each frame starts clean.
    m_bMoveDisabled = 0;
    m_bDecelX = m_bDecelY = 1;
    m_bMovedThisFrame = 0;
    if (m_nStepCounter > 0) --m_nStepCounter;
    // A nonzero StepFlows returns 1 at once and skips EndFlowRun and SettleAnimation. Otherwise
    // the result is 1 only when HP is at or below 0.
    if (StepFlows(bDeathOnly, 1)) return 1;
    EndFlowRun();
    SettleAnimation();
    return m_nHp <= 0 ? 1 : 0;
}

int32_t NpcCharacter::CheckActionRange(CheckedVector<uint8_t>& cgGroups)
{
    // Group flags are only ever set here, never cleared, so one member in range marks its whole
    // group for IsActive.
    if (IsOnScreenAxes(m_bRangeFreeX, m_bRangeFreeY)) {
        m_bInActionRange = 1;
        if (m_Def.m_bGroup && m_Def.m_nGroupNo >= 0 && m_Def.m_nGroupNo < cgGroups.Count())
            cgGroups[m_Def.m_nGroupNo] = 1;
        return 1;
    }
    m_bInActionRange = 0;
    return 0;
}

int32_t NpcCharacter::IsActive(const CheckedVector<uint8_t>& cgGroups)
{
    // ActsByGroup checks the index bounds first, so cgGroups is indexed only with a valid group
    // number.
    const bool bGroup = ActsByGroup(cgGroups) && cgGroups[m_Def.m_nGroupNo];
    bool bActs = m_bInActionRange || bGroup;
    // A walking character also keeps acting out of range while jumping, or while falling once it
    // has acted.
    if (!m_bFlying && (m_bJumping || (m_bFalling && m_bActedOnce))) bActs = true;
    if (!bActs) return 0;
    m_bActedOnce = 1;
    // Action judge 1 makes both axes free after the first action, and this stays so from then on.
    if (m_Def.m_cActJudge == 1) m_bRangeFreeX = m_bRangeFreeY = 1;
    UpdateScreenRect();
    return 1;
}

bool NpcCharacter::OverlapsRect(double dX1, double dY1, double dX2, double dY2) const
{
    // Inclusive bounds: rectangles that only touch at an edge count as overlapping.
    return m_dX <= dX2 && m_dRight >= dX1 && m_dY <= dY2 && m_dBottom >= dY1;
}

void NpcCharacter::DrawHeldItem(DDSURFACEDATA* pSurface)
{
    ItemObject* pItem = m_pHeldItem.get();
    if (!pItem || !pItem->m_bDirect || !m_bOnScreen || m_Def.m_bTransparent || pItem->m_Def.m_bTransparent) return;
    // The blink counter cycles 1..95 and then 0. The item is drawn only at 64..95, 32 frames of
    // each 96.
    if (++pItem->m_nBlink >= 96) pItem->m_nBlink = 0;
    if (pItem->m_nBlink >= 64) {
        const DrawRect& r = m_Draw.m_Rect;
        const DrawRect& ir = pItem->m_Draw.m_Rect;
        // Drawn half an item height above the character's top. x is the character's centre minus a
        // quarter of the item's width.
        DrawCharacterChip(pSurface, r.m_nScrLeft + (r.m_nDrawWidth >> 1) - (ir.m_nDrawWidth >> 2),
                          r.m_nScrTop - (ir.m_nDrawHeight >> 1), pItem->m_Def.m_cGraphicKind,
                          pItem->m_Def.m_nGraphicNo, 0);
    }
}
