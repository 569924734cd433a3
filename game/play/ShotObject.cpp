// Shots and swords: set-up, the step of their motion, their moves, the block test
// and the draw. The move kinds are in ShotMoveKinds.cpp.
#include "game/play/ShotObject.h"

#include <cmath>
#include <cstdlib>

#include "datamodel/SystemData.h"
#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/BlockContact.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotLaunch.h"
#include "game/base/StageLoading.h"
#include "game/base/GameDatabases.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBlit.h"

namespace {

// The shot sheet's surface slot, facing left (the right-facing mirror follows it).
const int32_t SURFACE_SHOT_LEFT = 20;
// Drawn frames of each of the two cells of a shot's animation.
const int32_t SHOT_CELL_FRAMES = 8;

// Logic sub-steps per frame as a double, taken as 1 when the stage holds 0 or less, so the
// divisions by it stay finite.
double LogicRate()
{
    return CurrentStage.m_dSubSteps > 0.0 ? CurrentStage.m_dSubSteps : 1.0;
}

// The same count as an integer, also at least 1; lifetimes and sword frame times are multiplied by
// it.
int32_t LogicSteps()
{
    return CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
}

// The largest horizontal move of one logic step; MoveX clamps the speed to plus or minus this.
double MaxStepMove()
{
    return CurrentStage.m_dSpeedLimitPerStep;
}

// The auto-scroll speed of an axis, 0 while it is held at a limit.
double ScrollShare(const ScrollAxis& axis)
{
    return axis.m_bAtLimit ? 0.0 : axis.m_dAutoSpeed;
}

// The sword type is the block's move type, both in Init and in SwordStep and Draw.
const SwordFrameRecord& SwordFrame(int32_t nType, int32_t nFrame)
{
    // Bad indices meet the checked vectors' rule (reported, element 0).
    const SwordTypeRecord& type = ProjectDatabases.m_cgSwordType[nType];
    return type.m_cgFrame[nFrame];
}

// SwordStep ends the sword once its frame index reaches this count.
int32_t SwordFrameCount(int32_t nType)
{
    return ProjectDatabases.m_cgSwordType[nType].m_cgFrame.Count();
}

// Current and base values are written together, so ScaleHitBoxes can later rescale from the base
// without compounding.
void SetBox(HitBox& box, int32_t nOffX, int32_t nOffY, int32_t nWidth, int32_t nHeight)
{
    box.m_nOffX = box.m_nBaseOffX = nOffX;
    box.m_nOffY = box.m_nBaseOffY = nOffY;
    box.m_nWidth = box.m_nBaseWidth = nWidth;
    box.m_nHeight = box.m_nBaseHeight = nHeight;
}

}  // namespace

// The block of a shot not yet set up: one for all (a block registers its fields
// when it is made, which costs more than the rest of a shot).
const std::shared_ptr<const cEdShot>& DefaultShotBlock()
{
    // A function-local static is built once, on first call, and every shot made by the constructor
    // shares it.
    static const std::shared_ptr<const cEdShot> s_pDefault = std::make_shared<const cEdShot>();
    return s_pDefault;
}

// m_Params holds an object from construction on, so Step and Draw can dereference it even before
// Init.
ShotObject::ShotObject() : m_Params(DefaultShotBlock()) {}

// Clearing the target and leaving the group list first keeps the character and the list from
// holding this shot after it is gone.
ShotObject::~ShotObject()
{
    SetTarget(nullptr);
    if (m_pGroupList) m_pGroupList->Remove(this);
}

// An unchanged target returns at once, so a character is not asked to add the same shot twice;
// otherwise the old target drops the shot before the new one adds it.
void ShotObject::SetTarget(Character* pTarget)
{
    if (m_lpTarget == pTarget) return;
    if (m_lpTarget) m_lpTarget->RemoveTargetingShot(this);
    if (pTarget) pTarget->AddTargetingShot(this);
}

// Scaling always starts from the base values: a base width of 12 gives 24 at 2 and 36 at 3,
// whatever the previous scale was.
void ShotObject::ScaleHitBoxes(int32_t nMul)
{
    m_CharaBox.m_nOffX = m_CharaBox.m_nBaseOffX * nMul;
    m_CharaBox.m_nOffY = m_CharaBox.m_nBaseOffY * nMul;
    m_CharaBox.m_nWidth = m_CharaBox.m_nBaseWidth * nMul;
    m_CharaBox.m_nHeight = m_CharaBox.m_nBaseHeight * nMul;
}

// Moving up half the base height per multiplier step keeps the centre in place: base height 16
// going from 1 to 2 moves up 8 while the height grows by 16.
void ShotObject::AdjustForScale(int32_t nNewMul, int32_t nOldMul)
{
    m_dY -= (nNewMul - nOldMul) * (m_nBaseHeight / 2);
    ClampY(2);
}

void ShotObject::UpdateHitBoxesX()
{
    m_CharaBox.UpdateX(m_dX);
}

void ShotObject::UpdateHitBoxesY()
{
    m_CharaBox.UpdateY(m_dY);
}

void ShotObject::Init(int32_t nId, const Character& user, int32_t nCommandKind, std::shared_ptr<const cEdShot> pParams,
                      const ShotLaunch& launch)
{
    // A null block falls back to the shared default, so every later use of m_Params has an object.
    if (!pParams) pParams = DefaultShotBlock();
    m_Params = std::move(pParams);
    const cEdShot& p = *m_Params;
    // A size below 1 is taken as 1, so scaling never shrinks or zeroes the boxes.
    m_nSize = p.m_giant < 1 ? 1 : p.m_giant;
    m_nMoveKind = p.m_moveType;
    // Facing follows the launch's horizontal velocity; a purely vertical launch keeps the user's
    // facing.
    const int32_t bFacingRight = launch.m_dVx > 0 ? 1 : launch.m_dVx < 0 ? 0 : user.m_bFacingRight;

    int32_t nW, nH, nDrawOffX = 0, nDrawOffY = 0, nCharaW, nCharaH, nCharaOffX = 0, nCharaOffY = 0;
    m_bIsShot = nCommandKind == SWORD_COMMAND_KIND ? 0 : 1;
    if (!m_bIsShot) {
        const SwordFrameRecord& frame = SwordFrame(p.m_moveType, 0);
        nW = nCharaW = frame.m_nWidth;
        nH = nCharaH = frame.m_nHeight;
    } else {
        // A user with controller 0 takes the hero rows of the stage's hit ranges, any other user
        // the enemy rows.
        const bool bHero = user.m_nController == 0;
        const int32_t* r = CurrentStage.m_nHitRange;
        nW = r[bHero ? HIT_HERO_SHOT_SHOT_W : HIT_ENEMY_SHOT_SHOT_W];
        nH = r[bHero ? HIT_HERO_SHOT_SHOT_H : HIT_ENEMY_SHOT_SHOT_H];
        nCharaW = r[bHero ? HIT_HERO_SHOT_CHARA_W : HIT_ENEMY_SHOT_CHARA_W];
        nCharaH = r[bHero ? HIT_HERO_SHOT_CHARA_H : HIT_ENEMY_SHOT_CHARA_H];
        // The 16-dot picture is centred on both boxes.
        nDrawOffX = 8 - nW / 2;
        nDrawOffY = 8 - nH / 2;
        // For example, a chara box 10 wide gets offset 3, covering dots 3 to 12 of the picture.
        nCharaOffX = 8 - nCharaW / 2;
        nCharaOffY = 8 - nCharaH / 2;
    }
    // Shots are drawn as the 16 by 16 picture whatever their box; swords are drawn at their
    // frame's size.
    const int32_t nDrawW = m_bIsShot ? 16 : nW, nDrawH = m_bIsShot ? 16 : nH;
    Setup(nId, user.m_nController, user.m_nAttr, p.m_force, p.m_graphic, nullptr, 0, nDrawOffX, nDrawOffY, nW, nH,
          nDrawW, nDrawH, bFacingRight, 1, launch.m_sCloneIndex);
    m_nOwnerId = user.m_nId;
    // Otherwise the group given by Setup stays.
    if (p.m_forceOfUser) m_nGroup = user.m_nGroup;
    SetBox(m_CharaBox, nCharaOffX, nCharaOffY, nCharaW, nCharaH);
    // The scale is applied after the boxes, so it works from the base values just set.
    SetScale(m_nSize, 1);

    // The launch gives stage dots; each axis is clamped to the stage at once.
    m_dX = launch.m_nX;
    ClampXToStage();
    m_dY = launch.m_nY;
    ClampY(2);

    const double dRate = LogicRate();
    // Launch velocities are per frame and are split over the sub-steps: 4 dots per frame at 2
    // sub-steps becomes 2 per step.
    m_dVx = launch.m_dVx / dRate;
    m_dVy = launch.m_dVy / dRate;
    m_dCmdSpeedX = m_dCmdSpeedY = 0.0;
    m_bAccel = 0;
    m_dAccel = 0.0;
    if (p.m_useAccel) {
        m_bAccel = 1;
        // For example, accel 30 and accelClone 5 on clone 2 give (30 + 10) × 0.1 = 4, then 2 at 2
        // sub-steps; SetAccelVector divides again and points it along the launch velocity.
        m_dAccel = (p.m_accel + p.m_accelClone * launch.m_sCloneIndex) * 0.1 / dRate;
        SetAccelVector(m_dCmdSpeedX, m_dCmdSpeedY, launch.m_dVx, launch.m_dVy);
    }
    m_dSpeedX = m_dSpeedY = 0.0;
    m_bScrollSync = p.m_syncScroll;
    // Life is in tenths of a second, 6 frames each: life 5 at 2 sub-steps lasts 5 × 2 × 6 = 60
    // steps.
    if (p.m_useLifetime) m_nLifeSteps = launch.m_nLife * LogicSteps() * 6;
    if (p.m_useRange) SetRange(launch);
    // Tick 0 makes the move kinds and SwordStep redo their first-step set-up.
    m_nTick = m_nSwordFrame = m_nAimStart = m_nAimEnd = m_bAimDone = 0;
    SetTarget(nullptr);
}

// The range in logic steps; a shot too slow to cover its range within one frame
// is slowed to cover it in exactly one frame.
void ShotObject::SetRange(const ShotLaunch& launch)
{
    const double dRate = LogicRate();
    // The range in dots, less the shot's own width: range 10 with width 16 leaves 160 − 16 = 144.
    double dDist = launch.m_nRange * 16.0 - m_nWidth;
    if (dDist < 0) dDist = 0;
    const double dSpeed = std::fabs(launch.m_dSpeed / dRate);
    if (dDist > 0 && dSpeed > 0) {
        // For example, 144 dots at 2 dots per step gives 72 steps.
        m_nRangeSteps = TruncateToInt(dDist / dSpeed);
    } else {
        // With no distance or no speed, one frame's worth of steps is used, or fewer when one
        // frame at this speed would pass the shot's width.
        m_nRangeSteps = TruncateToInt(dRate);
        if (dSpeed > 0 && TruncateToInt(dRate * dSpeed) > m_nWidth) m_nRangeSteps = TruncateToInt(m_nWidth / dSpeed);
    }
    // When the range ends within a frame, the velocity is rescaled so that one frame covers
    // exactly dDist: dDist 6 at 2 sub-steps with launch velocity (4, 0) gives 3 per step over 2
    // steps.
    if (m_nRangeSteps < dRate) {
        const double dSum = std::fabs(launch.m_dVx) + std::fabs(launch.m_dVy);
        if (dSum > 0) {
            m_dVx = (dDist / dRate) * launch.m_dVx / dSum;
            m_dVy = (dDist / dRate) * launch.m_dVy / dSum;
        }
        m_nRangeSteps = TruncateToInt(dRate);
    }
}

void ShotObject::SetAccelVector(double& dAx, double& dAy, double dVx, double dVy) const
{
    // The per-step acceleration magnitude is divided by both the sub-step rate and 60.
    const double dA = m_dAccel / LogicRate() / 60.0;
    // The acceleration points along (dVx, dVy); the axis cases skip the square root, and a zero
    // velocity gets no acceleration. With (3, 4) the length is 5 and the result is dA × (0.6,
    // 0.8).
    if (dVx == 0 && dVy == 0) {
        dAx = dAy = 0.0;
    } else if (dVx == 0) {
        dAx = 0.0;
        dAy = dVy > 0 ? dA : -dA;
    } else if (dVy == 0) {
        dAx = dVx > 0 ? dA : -dA;
        dAy = 0.0;
    } else {
        const double dLen = std::sqrt(dVx * dVx + dVy * dVy);
        dAx = dVx / dLen * dA;
        dAy = dVy / dLen * dA;
    }
}

int32_t ShotObject::Step()
{
    // Swords do not fly; they follow their owner.
    if (!m_bIsShot) return SwordStep();
    const cEdShot& p = *m_Params;
    const PlayScene* pScene = g_pPlayScene;
    // The auto-scroll's share of the displacement.
    if (ProjectSystemData.m_bOldAutoScrollChase || !m_bScrollSync || !pScene) {
        m_dSpeedX = 0.0;
        if (m_bFlying) m_dSpeedY = 0.0;
    } else {
        m_dSpeedX = ScrollShare(pScene->m_ScrollX);
        if (m_bFlying) m_dSpeedY = ScrollShare(pScene->m_ScrollY);
    }
    // The move kind runs before the velocity is added, so an aim or a homing step changes this
    // step's displacement.
    RunShotMoveKind(*this);
    if (m_bAccel) {
        m_dVx += m_dCmdSpeedX;
        if (m_bFlying) m_dVy += m_dCmdSpeedY;
        else m_dSpeedY += m_dCmdSpeedY;
    }
    m_dSpeedX += m_dVx;
    if (m_bFlying) m_dSpeedY += m_dVy;
    if (p.m_useLifetime) {
        // A return of 1 means the shot has ended; with lifetime on, the step with 0 left returns
        // before counting down.
        if (m_nLifeSteps <= 0) return 1;
        --m_nLifeSteps;
    }
    // A zero horizontal displacement keeps the current facing.
    if (m_dSpeedX != 0) m_bFacingRight = m_dSpeedX > 0 ? 1 : 0;
    if (p.m_useRange) {
        if (m_nRangeSteps > 0) {
            --m_nRangeSteps;
        } else if (!p.m_noVanishAtEnd) {
            return 1;
        } else {
            // Kept at its range's end: it stops, moving with the auto-scroll only.
            m_dVx = m_dVy = 0.0;
            // Move kind 0 is the straight kind, so no aiming or homing acts on the parked shot.
            m_nMoveKind = 0;
            if (m_bScrollSync && pScene) {
                if (!pScene->m_ScrollX.m_bAtLimit) m_dSpeedX = pScene->m_ScrollX.m_dAutoSpeed;
                if (m_bFlying && !pScene->m_ScrollY.m_bAtLimit) m_dSpeedY = pScene->m_ScrollY.m_dAutoSpeed;
            } else {
                m_dSpeedX = m_dSpeedY = 0.0;
            }
        }
    }
    return 0;
}

int32_t ShotObject::SwordStep()
{
    Character* pOwner = FindCharacterById(m_nOwnerId);
    // A sword whose owner is no longer found ends.
    if (!pOwner) return 1;
    // The owner's screen rectangle is refreshed first, because the placement below reads it.
    pOwner->UpdateScreenRect();
    m_bFacingRight = pOwner->m_bFacingRight;
    const cEdShot& p = *m_Params;
    const SwordFrameRecord& frame = SwordFrame(p.m_moveType, m_nSwordFrame);
    DrawRect& r = m_Draw.m_Rect;
    // Tick 0 starts each sword frame: the boxes and draw size are reset from that frame's record
    // and scaled by the size.
    if (m_nTick == 0) {
        m_nBaseWidth = r.m_nBaseDrawWidth = frame.m_nWidth;
        m_nBaseHeight = r.m_nBaseDrawHeight = frame.m_nHeight;
        SetBox(m_CharaBox, 0, 0, frame.m_nWidth, frame.m_nHeight);
        m_nWidth = r.m_nDrawWidth = m_nBaseWidth * m_nSize;
        m_nHeight = r.m_nDrawHeight = m_nBaseHeight * m_nSize;
        ScaleHitBoxes(m_nSize);
    }
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    // Screen rectangles plus the scroll position give stage dots.
    const int32_t nSX = TruncateToInt(ax.m_dPos), nSY = TruncateToInt(ay.m_dPos);
    const DrawRect& o = pOwner->m_Draw.m_Rect;
    const int32_t w = r.m_nDrawWidth, h = r.m_nDrawHeight;
    const bool bRight = pOwner->m_bFacingRight != 0;
    double x = m_dX, y = m_dY;
    // Direction 0 is in front at mid-height, 1 is behind with the facing flipped, 2 is above and 3
    // below, both centred; other values keep the position.
    switch (frame.m_nDirection) {
    case 0:
        // For example, facing right with screen right 100 and scroll 200, x is 301.
        x = bRight ? o.m_nScrRight + nSX + 1 : o.m_nScrLeft + nSX - w;
        y = o.m_nScrTop + o.m_nDrawHeight / 2 + nSY - h / 2;
        break;
    case 1:
        m_bFacingRight = !m_bFacingRight;
        x = bRight ? o.m_nScrLeft + nSX - w : o.m_nScrRight + nSX + 1;
        y = o.m_nScrTop + o.m_nDrawHeight / 2 + nSY - h / 2;
        break;
    case 2:
        x = o.m_nScrLeft + o.m_nDrawWidth / 2 + nSX - w / 2;
        y = o.m_nScrTop + nSY - h;
        break;
    case 3:
        x = o.m_nScrLeft + o.m_nDrawWidth / 2 + nSX - w / 2;
        y = o.m_nScrBottom + nSY + 1;
        break;
    default:
        break;
    }
    // Shifts scale with the size, and a mirror flag negates its shift when the owner faces right.
    const int32_t nShiftX = frame.m_nShiftX * m_nSize, nShiftY = frame.m_nShiftY * m_nSize;
    x += bRight && frame.m_bMirrorShiftX ? -nShiftX : nShiftX;
    y += bRight && frame.m_bMirrorShiftY ? -nShiftY : nShiftY;
    m_dX = x;
    m_dY = y;
    ClampXToStage();
    ClampY(2);
    ++m_nTick;
    // A frame lasts its time in tenths: time 2 at 1 sub-step moves on at the 13th step, and the
    // sword ends after its last frame.
    if (m_nTick > frame.m_nTime * LogicSteps() * 6) {
        m_nTick = 0;
        if (++m_nSwordFrame >= SwordFrameCount(p.m_moveType)) return 1;
    }
    return 0;
}

void ShotObject::StepSpeeds()
{
    ApplyGravity();
    MoveY();
    MoveX();
}

void ShotObject::MoveY()
{
    if (m_dCmdSpeedY != 0) m_dSpeedY += m_dCmdSpeedY;
    // With no speed, the move and the clamp are skipped.
    if (m_dSpeedY == 0) return;
    ApplySpeedY(2);
    ClampY(2);
}

void ShotObject::MoveX()
{
    if (m_dCmdSpeedX != 0) m_dSpeedX += m_dCmdSpeedX;
    if (m_dSpeedX == 0) return;
    const double dMax = MaxStepMove();
    // A non-finite speed is zeroed rather than clamped.
    if (!std::isfinite(m_dSpeedX)) m_dSpeedX = 0.0;
    else if (m_dSpeedX > dMax) m_dSpeedX = dMax;
    else if (m_dSpeedX < -dMax) m_dSpeedX = -dMax;
    m_dX += m_dSpeedX;
    ClampXToStage();
}

void ShotObject::ClampXToStage()
{
    const int32_t nWorld = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_nWorldSize : 0;
    // A right edge at or past the world width pushes the shot back inside; a negative x becomes 0.
    if (m_dX >= 0 && m_dX + m_nWidth - 1 >= nWorld) m_dX = nWorld - m_nWidth;
    if (m_dX < 0) m_dX = 0;
    m_dRight = m_dX + m_nWidth - 1;
    UpdateHitBoxesX();
    // Cells are 32 dots wide: x 70 lies in cell 2.
    m_nCellLeft = TruncateToInt(m_dX) >> 5;
    m_nCellRight = TruncateToInt(m_dRight) >> 5;
}

int32_t ShotObject::HitsBlock()
{
    // Blocks are skipped when the pass flag is 1 or there is no scene.
    if (m_Params->m_passBlocks == 1 || !g_pPlayScene) return 0;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    auto stops = [&](int32_t nCol, int32_t nRow) {
        // Cells outside the map never stop the shot.
        if (nCol < 0 || nRow < 0 || nCol >= ax.m_nPitch || nRow >= ay.m_nCells) return false;
        // Rows are 1 << m_nShift cells apart.
        const int32_t nCell = nCol + (nRow << ax.m_nShift);
        return nCell < MapCells.Count() && CellContactMode(nCell, m_nGroup) != 0;
    };
    // A box up to 32 wide is tested only at the cells of its four corners.
    if (m_nWidth <= 32) {
        return stops(m_nCellLeft, m_nCellTop) || stops(m_nCellLeft, m_nCellBottom) ||
                       stops(m_nCellRight, m_nCellTop) || stops(m_nCellRight, m_nCellBottom)
                   ? 1
                   : 0;
    }
    const int32_t nX = TruncateToInt(m_dX), nY = TruncateToInt(m_dY);
    // Wider boxes are sampled every 32 dots, with a last sample on the far edge, so each cell they
    // span is tested: width 70 samples offsets 0, 32, 64 and 69.
    for (int32_t j = 0;; j += 32) {
        const int32_t nDy = j < m_nHeight - 1 ? j : m_nHeight - 1;
        for (int32_t i = 0;; i += 32) {
            const int32_t nDx = i < m_nWidth - 1 ? i : m_nWidth - 1;
            if (stops((nX + nDx) >> 5, (nY + nDy) >> 5)) return 1;
            if (nDx == m_nWidth - 1) break;
        }
        if (nDy >= m_nHeight - 1) break;
    }
    return 0;
}

void ShotObject::Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen)
{
    const cEdShot& p = *m_Params;
    // A transparent shot draws nothing and its animation does not advance.
    if (p.m_transparent) return;
    const DrawRect& r = m_Draw.m_Rect;
    if (m_bIsShot) {
        // While frozen the animation stands still; otherwise it cycles over 16 frames, two cells
        // of 8.
        if (!bFrozen && ++m_nAnimeTick >= 2 * SHOT_CELL_FRAMES) m_nAnimeTick = 0;
        const int32_t c = m_nAnimeTick / SHOT_CELL_FRAMES;
        const int32_t g = m_Draw.m_nGraphic < 0 ? 0 : m_Draw.m_nGraphic;
        // The graphic picks a column pair (g / 30) and a row (g % 30): g 31 in cell 1 reads x 48
        // and y 16.
        const int32_t sx = (2 * (g / 30) + c) * 16, sy = (g % 30) * 16;
        // The left sheet is slot 20 and the right sheet slot 21; sizes above 1 use the alternate
        // surface.
        DDSURFACEDATA* lpSheet = &GameSurfaces[AlternateSurfaceIndex(SURFACE_SHOT_LEFT + (m_bFacingRight ? 1 : 0),
                                                                      m_nSize > 1)];
        // Size 1 copies at 16 by 16; larger sizes stretch the 16 by 16 source.
        if (m_nSize <= 1) DDBlt(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, lpSheet, sx, sy, 1);
        else DDBltCore(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, lpSheet, sx, sy, 16, 16, 1);
        return;
    }
    // Each sword type has 4 surfaces, with +1 for facing right and +2 for large: type 3, facing
    // right and large, is surface 15.
    const size_t nSurface = static_cast<size_t>(p.m_moveType) * 4 + (m_bFacingRight ? 1 : 0) + (m_nSize > 1 ? 2 : 0);
    if (p.m_moveType < 0 || nSurface >= SwordSurfaces.size()) return;
    const SwordFrameRecord& frame = SwordFrame(p.m_moveType, m_nSwordFrame);
    DDSURFACEDATA* lpSheet = &SwordSurfaces[nSurface];
    if (m_nSize <= 1)
        DDBlt(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, lpSheet, frame.m_nSrcX,
              frame.m_nSrcY, 1);
    else
        DDBltCore(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, lpSheet, frame.m_nSrcX,
                  frame.m_nSrcY, r.m_nBaseDrawWidth, r.m_nBaseDrawHeight, 1);
}
