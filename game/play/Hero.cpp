/*
 * Places the hero at a map point. It copies the placement so that a giant size of 0 becomes 1,
 * runs the base placement, and sets up the collision box from the stage's walking or flying range.
 * It binds one player's input, using player 0 when the number is out of range. The position is set
 * after SetFlyKind because it uses the draw offsets that call computes. Jump, block-action and
 * item-contact state are reset before the flows are built.
 */
#include "game/play/Hero.h"

#include "game/play/PlayObjects.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"

void Hero::InitFromPlacement(const cEdChara& def, int32_t nSerial, double dX, double dY)
{
    cEdChara d = def;
    if (d.m_cGiant == 0) d.m_cGiant = 1;
    Character::InitFromPlacement(&d, dX, dY, 0);
    int32_t nOffX, nOffY, w, h;
    HitSize(m_bFlying, nOffX, nOffY, w, h);
    Setup(nSerial, d.m_cControl, d.m_cPlayerNo, d.m_cFaction, d.m_nGraphicNo, nullptr, 0, nOffX, nOffY, w, h, 32, 32,
          1, 0, 0);
    const int32_t nPlayer = d.m_cPlayerNo;
    m_lpInput = nPlayer >= 0 && nPlayer < PlayerInputs.Count() ? &PlayerInputs[nPlayer] : &PlayerInputs[0];
    SetFlyKind(d.m_cFly, 0);
    // The drawn cell on the placement point, the collision box inside it.
    m_dX = dX - 16 + m_Draw.m_Rect.m_nDrawOffX;
    m_dY = dY - 16 + m_Draw.m_Rect.m_nDrawOffY;
    ClampX(-1);
    ClampY(-1);
    SetScale(d.m_cGiant, 1);
    m_bFacingRight = d.m_bFaceRight;
    const int32_t nSteps = CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
    m_dBlockAccel = 4.0 / nSteps;
    m_bRiseOver = m_bJumpForbidden = m_nJumpHoldSteps = 0;
    m_nBlockAction = 0;
    m_dBlockActionValue = 0.0;
    m_bOnActionBlock = m_nItemBlockPause = 0;
    m_bJumpReady = 1;
    BuildHitBoxDisplay();
    m_lsTouchedItems.clear();
    BuildFlows(m_Def.m_cgFlow, m_bFacingRight, 0, 0);
    SavePreviousRect();
}
