// A character's side of the movement commands (direction, velocity, facing, the
// move application and the aiming helpers) and of its motion (jump numbers,
// landing, ceilings, gravity, knock-back).
#include <cmath>

#include "datamodel/cEdMove.h"
#include "game/play/Character.h"
#include "game/play/CharacterMotion.h"
#include "game/play/Hero.h"
#include "game/play/MoveVelocity.h"
#include "game/play/BlockContact.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"

namespace {
const FlowInstance* CurrentFlow()
{
    // Null when no play scene exists, so callers fall back to defaults.
    return g_pPlayScene ? g_pPlayScene->m_pCurFlow : nullptr;
}
}  // namespace

int32_t Character::ResolveDirection(int32_t nDir) const
{
    const FlowInstance* pFlow = CurrentFlow();
    // Without a running flow the input direction is read as 0.
    return ResolveDirectionFor(nDir, m_bFacingRight, m_bFlying, pFlow ? pFlow->m_nInputDir : 0);
}

void Character::DirectionVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nDir) const
{
    MoveVelocity v;
    v.m_nRequest = nRequest;
    DirectionVelocityFor(v, s, ResolveDirection(nDir), m_bFlying, FacingFixed());
    vx = v.m_dVx;
    vy = v.m_dVy;
    // The facing request goes in and comes back through MoveVelocity, so the helper can keep or
    // replace one already pending.
    nRequest = v.m_nRequest;
}

void Character::AngledVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nDir,
                               int32_t nAngle) const
{
    MoveVelocity v;
    v.m_nRequest = nRequest;
    AngledVelocityFor(v, s, ResolveDirection(nDir), nAngle, m_bFlying, FacingFixed());
    vx = v.m_dVx;
    vy = v.m_dVy;
    nRequest = v.m_nRequest;
}

void Character::TargetVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nTx, int32_t nTy,
                               const cEdMove& mv, int32_t& nRemaining) const
{
    const DrawRect& r = m_Draw.m_Rect;
    // The screen centre of the drawn rectangle; adding the scroll position gives its world centre.
    const int32_t nScrCx = r.m_nScrLeft + r.m_nDrawWidth / 2, nScrCy = r.m_nScrTop + r.m_nDrawHeight / 2;
    const ScrollAxis* pX = g_pPlayScene ? &g_pPlayScene->m_ScrollX : nullptr;
    const ScrollAxis* pY = g_pPlayScene ? &g_pPlayScene->m_ScrollY : nullptr;
    const double cx = nScrCx + (pX ? pX->m_dPos : 0.0), cy = nScrCy + (pY ? pY->m_dPos : 0.0);
    const int32_t nMarginX = pX ? pX->m_nMargin : MAP_MARGIN_CELLS, nMarginY = pY ? pY->m_nMargin : MAP_MARGIN_CELLS;
    double dx = 0.0, dy = 0.0;
    // Target types: 0 is relative to the home position, 1 is the offset itself, 2 is a map
    // position in dots shifted by the margin cells and half a cell, and 3 is a screen position
    // measured from the screen centre. Example for 2: margin 2 and nTx 64 give 64 + 64 + 16 = 144,
    // minus cx.
    switch (mv.m_targetType) {
    case 0: dx = m_dHomeX + nTx - cx; dy = m_dHomeY + nTy - cy; break;
    case 1: dx = nTx; dy = nTy; break;
    case 2: dx = nMarginX * 32 + nTx + 16 - cx; dy = nMarginY * 32 + nTy + 16 - cy; break;
    case 3: dx = nTx + 16 - nScrCx; dy = nTy + 16 - nScrCy; break;
    default: break;
    }
    // An axis the move does not use gets no component, so TargetVelocityFor sees the target as
    // already reached on it.
    if (!mv.m_useTargetX) dx = 0.0;
    if (!mv.m_useTargetY) dy = 0.0;
    MoveVelocity v;
    v.m_nRequest = nRequest;
    TargetVelocityFor(v, s, dx, dy, mv.m_noHorizontal, mv.m_noVertical, FacingFixed(), mv.m_stopAtTarget,
                      &nRemaining);
    vx = v.m_dVx;
    vy = v.m_dVy;
    nRequest = v.m_nRequest;
}

void Character::ApplyMove(double vx, double vy, int32_t nRequest, CommandInstance& cmd, const cEdMove& mv,
                          int32_t bForce)
{
    // Facing follows the request only when it is not fixed (or bForce is set) and the move does
    // not keep facing.
    if ((!FacingFixed() || bForce) && !mv.m_keepFacing) {
        if (nRequest == FACE_LEFT) m_bFacingRight = 0;
        else if (nRequest == FACE_RIGHT) m_bFacingRight = 1;
    }
    if (mv.m_inertia) {
        const auto build = [&cmd, &mv](double& dCmd, double v, int32_t& bDecel) {
            // Against the current command speed, the step is scaled by the turn factor and the
            // deceleration flag is left alone. Otherwise the flag is cleared and the full step is
            // added.
            if ((dCmd < 0 && v > 0) || (dCmd > 0 && v < 0)) {
                dCmd += PerStep(v) * mv.m_turnSpeedFactor;
            } else {
                bDecel = 0;
                dCmd += PerStep(v);
            }
            const double dMax = std::fabs(cmd.m_dMaxSpeed);
            // Held within the absolute maximum speed: with a maximum of 3, a value of 3.5 becomes
            // 3.
            dCmd = dCmd > dMax ? dMax : dCmd < -dMax ? -dMax : dCmd;
        };
        build(m_dCmdSpeedX, vx, m_bDecelX);
        build(m_dCmdSpeedY, vy, m_bDecelY);
    } else {
        // Without inertia the velocity goes straight into the speed and no cap applies.
        m_dSpeedX += vx;
        m_dSpeedY += vy;
    }
    if (!mv.m_noMoveAnime) {
        m_bMovedThisFrame = 1;
        // Animation 3 when flying and 1 otherwise; SettleAnimation switches to 2 or 0 when the
        // character is idle.
        m_Draw.m_Anime.Change(m_bFlying ? 3 : 1, 1);
    }
}

void Character::AimAt(CommandInstance& cmd, const cEdMove& mv, Character* pTarget, double dX, double dY)
{
    // Both axes free use AimedStep and only vertical free uses HomingStepY. Every other case,
    // including both axes blocked, uses HomingStepX.
    if (!mv.m_noHorizontal && !mv.m_noVertical)
        AimedStep(cmd, pTarget, dX, dY, m_bScrollSync, mv.m_noJitter);
    else if (mv.m_noHorizontal && !mv.m_noVertical)
        HomingStepY(cmd, pTarget, dY, m_bScrollSync, mv.m_noJitter);
    else
        HomingStepX(cmd, pTarget, dX, m_bScrollSync, mv.m_noJitter);
}

void Character::AvoidOffscreen(CommandInstance& cmd, const cEdMove& mv)
{
    int32_t d = mv.m_direction;
    // Every direction but DIR_INPUT is first resolved against facing and input; DIR_INPUT is
    // tested as it stands.
    if (d != DIR_INPUT) d = ResolveDirection(d);
    const bool bLeft = d == DIR_LEFT || d == DIR_UP_LEFT || d == DIR_DOWN_LEFT;
    const bool bRight = d == DIR_RIGHT || d == DIR_UP_RIGHT || d == DIR_DOWN_RIGHT;
    const bool bUp = d == DIR_UP || d == DIR_UP_LEFT || d == DIR_UP_RIGHT;
    const bool bDown = d == DIR_DOWN || d == DIR_DOWN_LEFT || d == DIR_DOWN_RIGHT;
    const double s = cmd.m_dSpeed;
    // Cleared first, so a character that is not past an edge gets no velocity, and none when there
    // is no scene.
    cmd.m_dVx = cmd.m_dVy = 0.0;
    if (!g_pPlayScene) return;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    const DrawRect& r = m_Draw.m_Rect;
    // A still view (no auto speed, or at its limit) on a 640 x 480 screen: a character whose left
    // edge is past 608 and that moves left gets -s. The same holds at the other three edges.
    if (ax.m_dAutoSpeed == 0.0 || ax.m_bAtLimit) {
        if (bLeft && r.m_nScrLeft > 608) cmd.m_dVx = -s;
        else if (bRight && r.m_nScrRight < 32) cmd.m_dVx = s;
        if (bUp && r.m_nScrTop > 448) cmd.m_dVy = -s;
        else if (bDown && r.m_nScrBottom < 32) cmd.m_dVy = s;
        return;
    }
    // The view moves: the character keeps ahead of it.
    const auto axis = [s](const ScrollAxis& a, bool bBack, bool bFore, int32_t nLow, int32_t nHigh, int32_t nEdge,
                          int32_t nView, double& v) {
        const double c = a.m_dAutoSpeed, p = a.m_dPos;
        const double W = a.m_nWorldSize;
        // Against a moving view, the speed is the view's speed plus or minus s. This applies only
        // near the trailing or leading edge and while the view still has room to scroll that way.
        if (bBack && nLow > nEdge - std::fabs(c + 1) && p > 0 && c + p <= W - nView) v = c - s;
        else if (bFore && nHigh < std::fabs(c + 1) + 32 && c + p > 0 && p < W - nView) v = c + s;
    };
    axis(ax, bLeft, bRight, r.m_nScrLeft, r.m_nScrRight, 608, 640, cmd.m_dVx);
    axis(ay, bUp, bDown, r.m_nScrTop, r.m_nScrBottom, 448, 480, cmd.m_dVy);
}

namespace {
// The cast of std::floor(d) to int32, without the library call for a d well inside
// the range (every walker asks it every step); anything else goes the library way.
int32_t FloorToInt32(double d)
{
    // The negated test also sends NaN to std::floor.
    if (!(d > -2147483647.0 && d < 2147483647.0)) return static_cast<int32_t>(std::floor(d));
    const int32_t n = static_cast<int32_t>(d);
    // The cast truncates toward zero, so a negative fraction needs one less: -2.5 casts to -2 and
    // becomes -3.
    return static_cast<double>(n) > d ? n - 1 : n;
}
}  // namespace

void Character::GroundTurnCheck(CommandInstance& cmd, const cEdMove&)
{
    // By default the character walks its facing way at the command speed, with no turn requested.
    cmd.m_dVx = FacingSign() * cmd.m_dSpeed;
    cmd.m_dVy = 0.0;
    cmd.m_nFacingRequest = FACE_NONE;
    // Just off a block character: turn round and add how far the first block character with the
    // ridden id has moved since the ride. The distance counts double when it moved the way the
    // character now walks.
    if (m_bLeftBlockChara) {
        cmd.m_nFacingRequest = m_bFacingRight ? FACE_LEFT : FACE_RIGHT;
        cmd.m_dVx = -cmd.m_dVx;
        for (const auto& p : CharaList) {
            if (p->m_nId != m_nRiddenId || !p->m_bBlockChara) continue;
            const double d = p->m_dX - m_dRiddenX;
            cmd.m_dVx += ((m_bFacingRight && d < 0) || (!m_bFacingRight && d > 0)) ? 2 * d : d;
            break;
        }
        // Cleared so that the next call makes the normal ground check.
        m_bLeftBlockChara = 0;
        return;
    }
    if (!g_pPlayScene) return;
    // The row 1.1 dots below the bottom, held inside the map: bottom 63.5 gives 64.6 / 32, which
    // is row 2.
    int32_t nRow = FloorToInt32((m_dBottom + 1.1) / 32);
    const int32_t nRows = g_pPlayScene->m_ScrollY.m_nCells;
    if (nRow >= nRows) nRow = nRows - 1;
    if (nRow < 0) nRow = 0;
    const int32_t nShift = g_pPlayScene->m_ScrollX.m_nShift;
    // Cell index is column plus row shifted by the row width's bit count. When exactly one side
    // has a contacting cell, the request faces that side; both or neither leave FACE_NONE.
    const bool bLeft = CellContactMode(m_nCellLeft + (nRow << nShift), m_nGroup) != CONTACT_NONE;
    const bool bRight = CellContactMode(m_nCellRight + (nRow << nShift), m_nGroup) != CONTACT_NONE;
    if (bLeft && !bRight) cmd.m_nFacingRequest = FACE_LEFT;
    else if (bRight && !bLeft) cmd.m_nFacingRequest = FACE_RIGHT;
}

// Motion.

double Character::JumpSpeed(double dHeight) const
{
    return JumpSpeedFor(dHeight, m_nController, CurrentMotionStage());
}

double Character::JumpSpeedHbl(int8_t cHbl) const
{
    return JumpSpeed(HblToDots(cHbl));
}

int32_t Character::JumpTimeTenths(int8_t cHbl) const
{
    return JumpTimeTenthsFor(cHbl, m_nController, CurrentMotionStage());
}

double Character::DecelerationFor(int16_t nValue) const
{
    return ::DecelerationFor(nValue, CurrentMotionStage());
}

void Character::ClearContactFlags()
{
    ClearContactFlagsOf(*this);
}

void Character::ApplyGravity()
{
    ApplyGravityOf(*this, CurrentMotionStage());
}

bool Character::StandsOnSomething() const
{
    return (m_lpGroundBlock && GroundContactMode(m_lpGroundBlock, m_nGroup) != CONTACT_NONE) || m_bOnBlockChara;
}

void Character::LandOnBlock()
{
    LandOnBlockOf(*this);
}

void Character::HitCeiling()
{
    HitCeilingOf(*this);
}

void Character::LeaveBlockChara(int32_t bFlag)
{
    LeaveBlockCharaOf(*this, bFlag);
}

void Character::SavePreviousRect()
{
    m_PrevRect.m_dLeft = m_dX;
    m_PrevRect.m_dTop = m_dY;
    m_PrevRect.m_dRight = m_dRight;
    m_PrevRect.m_dBottom = m_dBottom;
}

void Character::RestorePreviousRect()
{
    m_dX = m_PrevRect.m_dLeft;
    m_dY = m_PrevRect.m_dTop;
    m_dRight = m_PrevRect.m_dRight;
    m_dBottom = m_PrevRect.m_dBottom;
}

void Character::ApplyImpact(int8_t cStrength, double dx, double dy)
{
    ApplyImpactOf(*this, cStrength, dx, dy, CurrentMotionStage());
}

void Character::ImpactFromCharacter(const Character& attacker)
{
    const MotionStage s = CurrentMotionStage();
    double dy = attacker.m_dSpeedY;
    // A walking attacker's vertical speed counts only from 8 frames of gravity upward: 1 step and
    // 0.4 gravity need 3.2.
    if (!attacker.m_Def.m_cFly && attacker.m_dSpeedY < 8 * s.m_nLogicSteps * s.m_dGravityPerStep) dy = 0.0;
    ApplyImpact(attacker.m_Def.m_cBodyImpact, attacker.m_dSpeedX, dy);
}

void Character::UpdateImpactY()
{
    // Flying adds the impact every call. Walking with a downward impact while standing drops it.
    // Otherwise the last impact is swapped for the current one: speed 2, last 1 and now 0.8 give
    // 1.8.
    if (m_dImpactY != 0.0) {
        if (m_bFlying) {
            m_dSpeedY += m_dImpactY;
        } else if (m_dImpactY > 0.0 && StandsOnSomething()) {
            m_dImpactY = 0.0;
        } else {
            m_dSpeedY = m_dSpeedY - m_dPrevImpactY + m_dImpactY;
        }
    }
    m_dPrevImpactY = m_dImpactY;
}

// Most characters carry no impact: a 0 stays 0, with no need of the stage's rates.
void Character::DecayImpactX()
{
    if (m_dImpactX != 0.0) DecayToward0(m_dImpactX, CurrentMotionStage());
}

void Character::DecayImpactY()
{
    if (m_dImpactY != 0.0) DecayToward0(m_dImpactY, CurrentMotionStage());
}

// The screen rectangle snapped to whole dots of an auto-scrolling view.
void Character::UpdateScreenRectSnapped()
{
    if (!g_pPlayScene) return;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    DrawRect& r = m_Draw.m_Rect;
    // An auto-scrolling axis truncates both positions apart, so characters shift by the same whole
    // dots as the view. For x 100.3, view 50.6 and offset 0 that gives 50, where truncating the
    // difference gives 49.
    r.m_nScrLeft = ax.m_bAuto ? TruncateToInt(m_dX) - TruncateToInt(ax.m_dPos) - r.m_nDrawOffX
                              : TruncateToInt(m_dX - ax.m_dPos - r.m_nDrawOffX);
    r.m_nScrRight = r.m_nScrLeft + r.m_nDrawWidth - 1;
    r.m_nScrTop = ay.m_bAuto ? TruncateToInt(m_dY) - TruncateToInt(ay.m_dPos) - r.m_nDrawOffY
                             : TruncateToInt(m_dY - ay.m_dPos - r.m_nDrawOffY);
    r.m_nScrBottom = r.m_nScrTop + r.m_nDrawHeight - 1;
    ScreenRectWritten();
}

void Character::SettleAnimation()
{
    // Only a character that neither moved this frame nor carries command speed goes to its idle
    // animation.
    if (!m_bMovedThisFrame && m_dCmdSpeedX == 0.0 && m_dCmdSpeedY == 0.0) m_Draw.m_Anime.Change(m_bFlying ? 2 : 0, 1);
}
