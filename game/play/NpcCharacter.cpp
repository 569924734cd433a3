/*
 * Sets up a non-hero character from its placement definition. It runs the base set-up on a copy
 * whose giant size is at least 1, then sizes the collision box and the body and shot hit boxes
 * from the stage's hit-range table. It then places the drawn cell on the placement point, takes
 * ownership of the held item and picks the axes of its action range. Block characters skip the
 * hit-range table: the whole 32×32 cell is both collision and shot box, and they have no body box.
 */
#include "game/play/NpcCharacter.h"

#include "game/base/StageLoading.h"

namespace {
int32_t HitRange(int32_t n)
{
    return CurrentStage.m_nHitRange[n];
}

// Writes both the current and the base values, so that ScaleBox can later rescale from the base
// without compounding earlier scaling.
void SetBox(HitBox& box, int32_t nOffX, int32_t nOffY, int32_t w, int32_t h)
{
    box.m_nOffX = box.m_nBaseOffX = nOffX;
    box.m_nOffY = box.m_nBaseOffY = nOffY;
    box.m_nWidth = box.m_nBaseWidth = w;
    box.m_nHeight = box.m_nBaseHeight = h;
}
}  // namespace

void NpcCharacter::InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                                     int32_t nClone)
{
    // A copy, so the caller's definition is left as it is while the set-up sees a giant size of at
    // least 1.
    cEdChara d = def;
    if (d.m_cGiant == 0) d.m_cGiant = 1;
    Character::InitFromPlacement(&d, dX, dY, static_cast<int16_t>(nClone));
    m_bBlockChara = d.m_bBlock != 0;
    m_nClone = nClone;
    const bool bFlying = d.m_cFly != 0;
    int32_t nOffX = 0, nOffY = 0, w = 32, h = 32;
    if (!m_bBlockChara) {
        w = HitRange(bFlying ? HIT_ENEMY_BLOCK_FLY_W : HIT_ENEMY_BLOCK_WALK_W);
        h = HitRange(bFlying ? HIT_ENEMY_BLOCK_FLY_H : HIT_ENEMY_BLOCK_WALK_H);
        // Example: a hit range of w 24, h 20 gives nOffX (32-24)>>1 = 4. With position 1, nOffY is
        // 32-20 = 12, at the bottom of the cell; otherwise it is (32-20)>>1 = 6, centred.
        nOffX = (32 - w) >> 1;
        nOffY = HitRange(bFlying ? HIT_ENEMY_BLOCK_FLY_POS : HIT_ENEMY_BLOCK_WALK_POS) == 1 ? 32 - h : (32 - h) >> 1;
    }
    Setup(nSerial, d.m_cControl, d.m_cPlayerNo, d.m_cFaction, d.m_nGraphicNo, nullptr, 0, nOffX, nOffY, w, h, 32, 32,
          d.m_bFaceRight, d.m_cFly, static_cast<int16_t>(nClone));
    // A block character has a zero body box and a shot box covering the full cell.
    if (m_bBlockChara) {
        SetBox(m_BodyBox, 0, 0, 0, 0);
        SetBox(m_ShotBox, 0, 0, 32, 32);
    } else {
        switch (d.m_cBodyHitRange) {
        case 0:
            SetBodyBoxOffsets(HitRange(bFlying ? HIT_ENEMY_CHARA_FLY_POS : HIT_ENEMY_CHARA_WALK_POS) == 1,
                              HitRange(bFlying ? HIT_ENEMY_CHARA_FLY_W : HIT_ENEMY_CHARA_WALK_W),
                              HitRange(bFlying ? HIT_ENEMY_CHARA_FLY_H : HIT_ENEMY_CHARA_WALK_H));
            break;
        case 1: SetBodyBoxOffsets(0, HitRange(HIT_ENEMY_SHOT_W), HitRange(HIT_ENEMY_SHOT_H)); break;
        case 2: SetBodyBoxOffsets(0, HitRange(HIT_ENEMY_SHOT_CHARA_W), HitRange(HIT_ENEMY_SHOT_CHARA_H)); break;
        default: SetBodyBoxOffsets(0, 32, 32); break;
        }
        const int32_t sw = HitRange(HIT_ENEMY_SHOT_W), sh = HitRange(HIT_ENEMY_SHOT_H);
        // The shot box is centred on the cell centre (16,16), relative to the collision box.
        // Example: sw 16 and nOffX 4 give an offset of 16-8-4 = 4.
        SetBox(m_ShotBox, 16 - (sw >> 1) - nOffX, 16 - (sh >> 1) - nOffY, sw, sh);
    }
    // The drawn cell on the placement point, the collision box inside it.
    m_dX = dX - 16 + nOffX;
    m_dY = dY - 16 + nOffY;
    ClampX(-1);
    ClampY(-1);
    SetScale(d.m_cGiant, 1);
    m_bActsThisFrame = 0;
    // The unique_ptr takes ownership, and any item it held before is deleted. m_bDirect 1 and
    // m_nBlink 0 let DrawHeldItem show the item from the start of its blink cycle.
    m_pHeldItem.reset(pHeld);
    if (pHeld) {
        pHeld->m_bDirect = 1;
        pHeld->m_nBlink = 0;
    }
    // Row by action range gives (m_bRangeFreeX, m_bRangeFreeY): 0 → (0,0), 1 → (0,1), 2 → (1,0), 3
    // → (1,1). Any value outside 0..3 is read as 0.
    static const int32_t kFree[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const int32_t nRange = d.m_cActRange >= 0 && d.m_cActRange < 4 ? d.m_cActRange : 0;
    m_bRangeFreeX = kFree[nRange][0];
    m_bRangeFreeY = kFree[nRange][1];
    m_bActedOnce = 0;
    m_bInActionRange = 0;
    // Animation 0 for a flying character, 1 for a walking one.
    m_Draw.m_Anime.Change(m_bFlying ? 0 : 1, 1);
    BuildFlows(m_Def.m_cgFlow, m_bFacingRight, 0, 0);
    SavePreviousRect();
}
