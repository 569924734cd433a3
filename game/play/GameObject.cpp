/*
 * Implements the shared motion of stage objects: set-up and copying, rescaling, clamping to the
 * view, the stage proper or the world, applying step speeds, the on-screen and area tests, and a
 * block test at the corner cells. Free helpers cover per-step conversion, wave motion, span
 * overlap, aiming with auto-scroll compensation and the surface choice for shots. All of them read
 * shared state: the play scene's two scroll axes, the current stage's step rate, speed limit and
 * gravity, and the map cells. Every clamp ends by rebuilding the right or bottom edge, the hit
 * boxes and the 32-dot cell indices from the new position. Every write of the screen rectangle
 * ends with ScreenRectWritten, so the group list's nearest-character index stays filed correctly.
 */
#include "game/play/GameObject.h"

#include <cmath>
#include <cstdlib>

#include "datamodel/CommandRecord.h"
#include "datamodel/SystemData.h"
#include "datamodel/cEdMove.h"
#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/FlowInstance.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawDevice.h"

namespace {
const double PI = 3.14159265358979323846;

// The stage's logic steps per frame as a double; 1 before a stage sets it.
double LogicRate()
{
    // The fallback of 1 keeps PerStep and the wave and impact formulas from dividing by zero
    // before a stage sets its rate.
    return CurrentStage.m_dSubSteps > 0.0 ? CurrentStage.m_dSubSteps : 1.0;
}

// Null without a play scene; callers then skip clamping, or treat the view as sitting at (0, 0).
const ScrollAxis* AxisX()
{
    return g_pPlayScene ? &g_pPlayScene->m_ScrollX : nullptr;
}

const ScrollAxis* AxisY()
{
    return g_pPlayScene ? &g_pPlayScene->m_ScrollY : nullptr;
}

// An auto-scroll speed that counts: non-zero on an axis that is not held at a limit.
double CountedAutoSpeed(const ScrollAxis* pAxis)
{
    if (!pAxis || pAxis->m_dAutoSpeed == 0.0 || pAxis->m_bAtLimit) return 0.0;
    return pAxis->m_dAutoSpeed;
}

// Characters and shots other than the hero move with the auto-scroll.
bool ScrollCarriesHero()
{
    return ProjectSystemData.m_bOldAutoScrollChase != 0;
}

// Null when the instance has no command or the command has no move block; callers then read every
// move flag as off.
const cEdMove* MoveOf(const CommandInstance& cmd)
{
    return cmd.m_lpCommand ? cmd.m_lpCommand->m_move.get() : nullptr;
}

int32_t DirOf(double dVx)
{
    // 2 moving right, 1 moving left, 0 for zero speed; the homing steps use the same codes.
    return dVx > 0 ? 2 : dVx < 0 ? 1 : 0;
}

// The contact mode of a map cell's block for a group: 0 without a block, when its
// appearance conditions do not hold or when the group is its exception group.
int32_t CellContactMode(int32_t nCellX, int32_t nCellY, int32_t nGroup)
{
    // Negative or out-of-range cells count as empty, so objects partly off the map never collide
    // there.
    if (!g_pPlayScene || nCellX < 0 || nCellY < 0) return 0;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    if (nCellX >= ax.m_nPitch || nCellY >= g_pPlayScene->m_ScrollY.m_nCells) return 0;
    // Rows are 1 << m_nShift cells apart while columns are checked against m_nPitch, so a cell
    // past m_nPitch never wraps into the next row.
    const int32_t nCell = nCellX + (nCellY << ax.m_nShift);
    if (nCell >= MapCells.Count()) return 0;
    if (MapCellMarkedEmpty(nCell)) return 0;
    const MapCell& cell = MapCells[nCell];
    if (!cell.m_nBlock || !BlockConditionsHold(nCell)) return 0;
    if (cell.m_Block.m_cImmuneFaction == nGroup) return 0;
    return cell.m_Block.m_cBlockType;
}
}  // namespace

GameObject::~GameObject() = default;

void GameObject::CopyFrom(const GameObject& o)
{
    // m_nSpareWord and m_pIndexedAs are not copied; the copy keeps its own group-list filing and
    // refreshes it at the end.
    m_nId = o.m_nId;
    m_nLimit = o.m_nLimit;
    m_bFacingRight = o.m_bFacingRight;
    m_sCloneIndex = o.m_sCloneIndex;
    m_Draw = o.m_Draw;
    m_nController = o.m_nController;
    m_nAttr = o.m_nAttr;
    m_nGroup = o.m_nGroup;
    m_dX = o.m_dX;
    m_dY = o.m_dY;
    m_dRight = o.m_dRight;
    m_dBottom = o.m_dBottom;
    m_nCellLeft = o.m_nCellLeft;
    m_nCellTop = o.m_nCellTop;
    m_nCellRight = o.m_nCellRight;
    m_nCellBottom = o.m_nCellBottom;
    m_dSpeedX = o.m_dSpeedX;
    m_dSpeedY = o.m_dSpeedY;
    m_dCmdSpeedX = o.m_dCmdSpeedX;
    m_dCmdSpeedY = o.m_dCmdSpeedY;
    m_dDecel = o.m_dDecel;
    m_dSpare1 = o.m_dSpare1;
    m_dSpare2 = o.m_dSpare2;
    m_bScrollSync = o.m_bScrollSync;
    m_nWidth = o.m_nWidth;
    m_nHeight = o.m_nHeight;
    m_nBaseWidth = o.m_nBaseWidth;
    m_nBaseHeight = o.m_nBaseHeight;
    m_bFlying = o.m_bFlying;
    m_cBlockMode = o.m_cBlockMode;
    m_bActive = o.m_bActive;
    m_bOnScreen = o.m_bOnScreen;
    m_bWasActive = o.m_bWasActive;
    ScreenRectWritten();
}

void GameObject::Setup(int32_t nId, int32_t nController, int32_t nAttr, int32_t nGroup, int32_t nGraphic,
                       const CheckedVector<CheckedVector<AnimeFrame>>* pPatterns, int32_t nStartPattern,
                       int32_t nDrawOffX, int32_t nDrawOffY, int32_t nWidth, int32_t nHeight, int32_t nDrawWidth,
                       int32_t nDrawHeight, int32_t bFacingRight, int32_t nMoveMode, int16_t sCloneIndex)
{
    m_nId = nId;
    m_nController = nController;
    m_nAttr = nAttr;
    m_nGroup = nGroup;
    // The position is not touched here; the caller must set m_dX and m_dY and clamp, so that
    // m_dRight, m_dBottom and the cells agree.
    m_nLimit = OBJECT_LIMIT_NONE;
    m_Draw.m_nGraphic = nGraphic;
    if (pPatterns) {
        m_Draw.m_Anime.SetPatterns(*pPatterns);
        // The start pattern is set only when a pattern table is given; otherwise the animation
        // keeps whatever it held.
        m_Draw.m_Anime.Set(nStartPattern, 1);
    }
    DrawRect& r = m_Draw.m_Rect;
    r.m_nDrawOffX = r.m_nBaseDrawOffX = nDrawOffX;
    r.m_nDrawOffY = r.m_nBaseDrawOffY = nDrawOffY;
    r.m_nDrawWidth = r.m_nBaseDrawWidth = nDrawWidth;
    r.m_nDrawHeight = r.m_nBaseDrawHeight = nDrawHeight;
    m_nWidth = m_nBaseWidth = nWidth;
    m_nHeight = m_nBaseHeight = nHeight;
    // Speeds and visibility flags start cleared, so a reused object does not carry motion from its
    // previous life.
    m_dSpeedX = m_dSpeedY = m_dCmdSpeedX = m_dCmdSpeedY = 0.0;
    m_bActive = m_bOnScreen = 0;
    m_bWasActive = 0;
    m_bFacingRight = bFacingRight;
    m_sCloneIndex = sCloneIndex;
    // An out-of-range mode leaves m_bFlying and m_cBlockMode as they were.
    SetMoveMode(nMoveMode);
    NoteCharacterIdsChanged();
    ScreenRectWritten();
}

void GameObject::SetMoveMode(int32_t nMode)
{
    static const int32_t FLYING[4] = {0, 1, 1, 1};
    static const uint8_t BLOCK_MODE[4] = {1, 0, 1, 2};
    // For example, mode 2 reads index 2 of both tables: flying 1, block mode 1.
    if (nMode < 0 || nMode > 3) return;
    m_bFlying = FLYING[nMode];
    m_cBlockMode = BLOCK_MODE[nMode];
}

void GameObject::SetScale(int32_t nNewMul, int32_t nOldMul)
{
    // Equal multipliers change nothing, which also avoids a recentre of zero.
    if (nNewMul == nOldMul) return;
    DrawRect& r = m_Draw.m_Rect;
    // The sizes are rebuilt from the multiplier-1 values, so repeated rescaling never compounds
    // rounding. They must be set before ApplyScaleShift, because its clamp uses the new m_nWidth.
    m_nWidth = m_nBaseWidth * nNewMul;
    m_nHeight = m_nBaseHeight * nNewMul;
    r.m_nDrawOffX = r.m_nBaseDrawOffX * nNewMul;
    r.m_nDrawOffY = r.m_nBaseDrawOffY * nNewMul;
    r.m_nDrawWidth = r.m_nBaseDrawWidth * nNewMul;
    r.m_nDrawHeight = r.m_nBaseDrawHeight * nNewMul;
    ScreenRectWritten();
    ApplyScaleShift(nNewMul, nOldMul);
    ScaleHitBoxes(nNewMul);
}

void GameObject::ApplyScaleShift(int32_t nNewMul, int32_t nOldMul)
{
    if (nNewMul == nOldMul) return;
    RecentreX(nNewMul, nOldMul);
    AdjustForScale(nNewMul, nOldMul);
}

void GameObject::RecentreX(int32_t nNewMul, int32_t nOldMul)
{
    if (nNewMul == nOldMul) return;
    // Moves left by half the base width for each step of multiplier. For example, base width 32
    // going from 1 to 2: m_dX drops by 16 and the width grows from 32 to 64, so the centre stays
    // put. The world clamp then keeps the grown box inside the map.
    m_dX -= static_cast<double>(nNewMul - nOldMul) * (m_nBaseWidth >> 1);
    ClampX(2);
}

// Right edge, hit boxes and cells after a horizontal clamp.
void GameObject::ClampEdgesX()
{
    m_dRight = m_nWidth + m_dX - 1.0;
    UpdateHitBoxesX();
    // A cell is 32 dots: with x = 100 and width 32, the right edge is 131, giving cells 3 to 4.
    m_nCellLeft = TruncateToInt(m_dX) >> 5;
    m_nCellRight = TruncateToInt(m_dRight) >> 5;
}

void GameObject::ClampEdgesY()
{
    m_dBottom = m_nHeight + m_dY - 1.0;
    UpdateHitBoxesY();
    m_nCellTop = TruncateToInt(m_dY) >> 5;
    m_nCellBottom = TruncateToInt(m_dBottom) >> 5;
}

// Mode 2 codes: 0 inside the view limits, 1 beyond a view limit, 2 outside the
// stage proper, 3 held at the world's left or right edge.
int32_t GameObject::ClampX(int32_t nMode)
{
    int32_t nResult = 0;
    const ScrollAxis* a = AxisX();
    // With no axis, or a mode outside 0..2, the position is left as is and the result is 0; the
    // edges are still refreshed below.
    if (a && nMode >= 0 && nMode <= 2) {
        const double dW = m_nWidth;
        const double dR = m_dX + dW - 1;
        if (nMode == 0) {
            // The right edge must stay below m_nMax. For example, min 320, max 960, width 32 and x
            // = 950 give dR = 981, so x becomes 928.
            if (a->m_nMin > m_dX) m_dX = a->m_nMin;
            else if (dR >= a->m_nMax) m_dX = a->m_nMax - dW;
        } else if (nMode == 1) {
            if (a->m_nAreaStart > m_dX) m_dX = a->m_nAreaStart;
            else if (dR >= a->m_nAreaEnd) m_dX = a->m_nAreaEnd - dW;
            else nResult = (a->m_nMin > m_dX || dR >= a->m_nMax) ? 1 : 0;
        } else if (m_dX < 0) {
            m_dX = 0;
            nResult = 3;
        } else if (dR >= a->m_nWorldSize) {
            m_dX = a->m_nWorldSize - dW;
            nResult = 3;
        } else if (a->m_nAreaStart > m_dX || dR >= a->m_nAreaEnd) {
            nResult = 2;
        } else if (a->m_nMin > m_dX || dR >= a->m_nMax) {
            nResult = 1;
        }
    }
    ClampEdgesX();
    return nResult;
}

// Mode 2 codes: 0 inside the view limits, 1 above the view's upper limit, 2 above
// the stage proper, 3 held at the world's top, 4 below the view's lower limit, 5
// below the stage proper, 6 fell out of the world at the bottom (held there).
int32_t GameObject::ClampY(int32_t nMode)
{
    int32_t nResult = 0;
    const ScrollAxis* a = AxisY();
    if (a && nMode >= 0 && nMode <= 2) {
        const double dH = m_nHeight;
        const double dB = m_dY + dH - 1;
        if (nMode == 0) {
            if (a->m_nMin > m_dY) m_dY = a->m_nMin;
            else if (dB >= a->m_nMax) m_dY = a->m_nMax - dH;
        } else if (nMode == 1) {
            if (a->m_nAreaStart > m_dY) m_dY = a->m_nAreaStart;
            else if (dB >= a->m_nAreaEnd) m_dY = a->m_nAreaEnd - dH;
            else if (a->m_nMin > m_dY) nResult = 1;
            else if (dB >= a->m_nMax) nResult = 4;
        } else if (m_dY < 0) {
            m_dY = 0;
            nResult = 3;
        } else if (dB >= a->m_nWorldSize) {
            m_dY = a->m_nWorldSize - dH;
            nResult = 6;
        } else if (m_dY < a->m_nAreaStart) {
            nResult = 2;
        } else if (dB >= a->m_nAreaEnd) {
            nResult = 5;
        } else if (m_dY < a->m_nMin) {
            nResult = 1;
        } else if (dB >= a->m_nMax) {
            nResult = 4;
        }
    }
    ClampEdgesY();
    return nResult;
}

namespace {
// A step speed held to the stage's largest step move; a speed that is not a finite
// number stops.
void LimitSpeed(double& dSpeed)
{
    // Infinity or NaN would poison the position and every later truncation, so the speed is zeroed
    // instead.
    if (!std::isfinite(dSpeed)) {
        dSpeed = 0.0;
        return;
    }
    const double dMax = CurrentStage.m_dSpeedLimitPerStep;
    // For example, with a limit of 16, a speed of 20 becomes 16 and -20 becomes -16.
    if (dSpeed > dMax) dSpeed = dMax;
    else if (dSpeed < -dMax) dSpeed = -dMax;
}
}  // namespace

int32_t GameObject::ApplySpeedX(int32_t nMode)
{
    LimitSpeed(m_dSpeedX);
    // The limited speed is stored back into m_dSpeedX, so the object keeps the capped value for
    // later steps.
    m_dX += m_dSpeedX;
    const int32_t r = ClampX(nMode);
    // Only nonzero clamp codes pass; anything else reads as 0.
    return r >= 1 && r <= 3 ? r : 0;
}

int32_t GameObject::ApplySpeedY(int32_t nMode)
{
    LimitSpeed(m_dSpeedY);
    m_dY += m_dSpeedY;
    const int32_t r = ClampY(nMode);
    return r >= 1 && r <= 6 ? r : 0;
}

void GameObject::ApplyGravity()
{
    // Gravity is added per step to walkers only; the caller applies the speed afterwards.
    if (!m_bFlying) m_dSpeedY += CurrentStage.m_dGravityPerStep;
}

void GameObject::Decelerate(double& v, int32_t bEnabled) const
{
    if (!bEnabled) return;
    // Clamping at zero stops the sign from flipping: v = 0.3 with m_dDecel = 0.5 gives 0, not
    // -0.2.
    if (v > 0) {
        v -= m_dDecel;
        if (v < 0) v = 0;
    } else if (v < 0) {
        v += m_dDecel;
        if (v > 0) v = 0;
    }
}

double PerStep(double dPerSecond)
{
    // For example, 120 dots per second at 2 logic steps per frame is 120 / 2 / 60 = 1 dot per
    // step.
    return dPerSecond / LogicRate() / 60;
}

void GameObject::ImpactSpeeds(double& dOutX, double& dOutY, int8_t cStrength, double dX, double dY) const
{
    // A zero strength leaves both outputs as they were; a zero direction zeroes them.
    if (cStrength == 0) return;
    const double s = std::fabs(dX) + std::fabs(dY);
    if (s == 0) {
        dOutX = dOutY = 0.0;
        return;
    }
    const double dRate = LogicRate();
    auto speedOf = [dRate](double a) {
        // The strength is split over the axes in proportion to |dX| and |dY|, and each share is
        // turned into a speed. For example, strength 4 along (3, 1) at rate 1 gives shares 3 and
        // 1, so speeds of (sqrt(385) - 1) / 2 ≈ 9.31 and (sqrt(129) - 1) / 2 ≈ 5.18. Negative
        // shares mirror the result.
        if (a > 0) return (std::sqrt(1 + 128 * a * dRate) - 1) / (2 * dRate);
        if (a < 0) return -(std::sqrt(1 - 128 * a * dRate) - 1) / (2 * dRate);
        return 0.0;
    };
    dOutX = speedOf(cStrength * dX / s);
    dOutY = speedOf(cStrength * dY / s);
}

void GameObject::UpdateScreenRect()
{
    const ScrollAxis* ax = AxisX();
    const ScrollAxis* ay = AxisY();
    // The view position is truncated before subtracting, so all objects shift by the same whole
    // dot.
    const int32_t nViewX = ax ? TruncateToInt(ax->m_dPos) : 0;
    const int32_t nViewY = ay ? TruncateToInt(ay->m_dPos) : 0;
    DrawRect& r = m_Draw.m_Rect;
    // For example, x = 100, draw offset 4 and view at 64 give left 32; with draw width 40, right
    // is 71.
    r.m_nScrLeft = TruncateToInt(m_dX - r.m_nDrawOffX - nViewX);
    r.m_nScrRight = r.m_nScrLeft + r.m_nDrawWidth - 1;
    r.m_nScrTop = TruncateToInt(m_dY - r.m_nDrawOffY - nViewY);
    r.m_nScrBottom = r.m_nScrTop + r.m_nDrawHeight - 1;
    ScreenRectWritten();
}

bool GameObject::IsOnScreen() const
{
    return IsOnScreenAxes(0, 0);
}

void GameObject::ViewOrigin(double& dViewX, double& dViewY)
{
    const ScrollAxis* ax = AxisX();
    const ScrollAxis* ay = AxisY();
    dViewX = ax ? ax->m_dPos : 0.0;
    dViewY = ay ? ay->m_dPos : 0.0;
}

bool GameObject::IsOnScreenAxes(int32_t bSkipX, int32_t bSkipY) const
{
    double x, y;
    ViewOrigin(x, y);
    // The view is 640 by 480 dots; the edges are inclusive on the object side and exclusive on the
    // view side. A skipped axis counts as visible.
    if (!bSkipX && !(m_dRight >= x && x + 640 > m_dX)) return false;
    if (!bSkipY && !(m_dBottom >= y && y + 480 > m_dY)) return false;
    return true;
}

bool GameObject::IsInsideArea(int32_t bWorld) const
{
    const ScrollAxis* ax = AxisX();
    const ScrollAxis* ay = AxisY();
    // Without a play scene no object counts as inside.
    if (!ax || !ay) return false;
    if (bWorld)
        return m_dX >= 0 && m_dRight < ax->m_nWorldSize && m_dY >= 0 && m_dBottom < ay->m_nWorldSize;
    return ax->m_nAreaStart <= m_dX && m_dRight < ax->m_nAreaEnd && ay->m_nAreaStart <= m_dY &&
           m_dBottom < ay->m_nAreaEnd;
}

bool GameObject::IsOutsideArea(const StageSubRecord& area) const
{
    // An on-screen object is never outside. Each margin is in 32-dot cells beyond the view edge on
    // a side that has the check enabled.
    if (m_bOnScreen) return false;
    const ScrollAxis* ax = AxisX();
    const ScrollAxis* ay = AxisY();
    if (!ax || !ay) return false;
    const double x = ax->m_dPos, y = ay->m_dPos;
    // For example, view x = 320 and left margin 2 give 256; an object whose right edge is at or
    // left of 256 is outside.
    if (area.m_bLeft && TruncateToInt(x - 32.0 * area.m_nLeftMargin) >= m_dRight) return true;
    if (area.m_bRight && TruncateToInt(x + 32.0 * area.m_nRightMargin + 640) <= m_dX) return true;
    if (area.m_bBottom && TruncateToInt(32.0 * area.m_nBottomMargin + y + 480) <= m_dY) return true;
    if (area.m_bTop && TruncateToInt(y - 32.0 * area.m_nTopMargin) >= m_dBottom) return true;
    // Touching a world edge also counts as outside, whatever the flags.
    return m_dX <= 0 || m_dRight >= ax->m_nWorldSize - 1 || m_dY <= 0 || m_dBottom >= ay->m_nWorldSize - 1;
}

bool GameObject::CornersInBlock() const
{
    // Only the four corner cells are tested, so on an object wider or taller than two cells a
    // block lying between the corners is not seen.
    return CellContactMode(m_nCellLeft, m_nCellTop, m_nGroup) != 0 ||
           CellContactMode(m_nCellLeft, m_nCellBottom, m_nGroup) != 0 ||
           CellContactMode(m_nCellRight, m_nCellTop, m_nGroup) != 0 ||
           CellContactMode(m_nCellRight, m_nCellBottom, m_nGroup) != 0;
}

void GameObject::ScreenRectWritten()
{
    // Refiles the character in its group list's nearest-character index; does nothing for objects
    // that are not filed.
    if (m_pIndexedAs && m_pIndexedAs->m_pGroupList) m_pIndexedAs->m_pGroupList->Refile(m_pIndexedAs);
}

int32_t SpanOverlap(int32_t nPos, int32_t nSize, int32_t nLo, int32_t nHi, int32_t nMargin, int32_t nExtendBack,
                    int32_t nExtendFront, int32_t bWhole)
{
    // 64-bit arithmetic keeps extreme positions and extensions from overflowing.
    const int64_t nHalf = nSize >> 1;
    const int64_t c = static_cast<int64_t>(nPos) + nHalf;
    int64_t nStart = c, nEnd = c;
    // Without extensions the span is only the centre point. For example, pos 100 and size 32 give
    // 116..116, and with bWhole they give 100..132.
    if (nExtendBack > 0) nStart = c - nHalf;
    if (nExtendFront > 0) nEnd = c + nHalf;
    if (bWhole && nExtendBack == 0 && nExtendFront == 0) {
        nStart = nPos;
        nEnd = c + nHalf;
    }
    nStart -= nExtendBack;
    nEnd += nExtendFront;
    // The margin narrows lo..hi from both ends before the closed intervals are compared.
    return nStart <= static_cast<int64_t>(nHi) - nMargin && static_cast<int64_t>(nLo) + nMargin <= nEnd ? 1 : 0;
}

namespace {
// Adds the step to a wave phase, wrapping once past a whole turn.
void StepPhase(double& dPhase, double dStep, double dRate)
{
    dPhase += dStep;
    // The phase is kept in degrees times the logic rate; it wraps only once per call, so a step
    // above a full turn leaves it past the turn.
    if (dPhase >= 360 * dRate) dPhase -= 360 * dRate;
}
}  // namespace

double WaveVelocity(int32_t nAmplitude, int32_t nFrequency, double& dPhase, double dStep, double dOffset)
{
    const double dRate = LogicRate();
    const double k = nFrequency * PI / 180;
    // Dividing by the rate turns the stepped phase back into degrees before adding the offset.
    const double dTheta = dPhase / dRate + dOffset;
    // This is the derivative of nAmplitude·sin(k·θ), divided by the rate to get a per-step change;
    // it is taken before the phase steps.
    const double v = nAmplitude * k * std::cos(k * dTheta) / dRate;
    StepPhase(dPhase, dStep, dRate);
    return v;
}

double WaveAcceleration(int32_t nAmplitude, int32_t nFrequency, double& dPhase, double dStep, double dOffset)
{
    const double dRate = LogicRate();
    const double k = nFrequency * PI / 180;
    const double dTheta = dPhase / dRate + dOffset;
    // This is the second derivative of the same wave, divided by the rate squared.
    const double a = -nAmplitude * k * k * std::sin(k * dTheta) / (dRate * dRate);
    StepPhase(dPhase, dStep, dRate);
    return a;
}

int32_t AimSolver(double& dVx, double& dVy, int32_t& nDir, const GameObject* pTarget, double dFromX, double dFromY,
                  double dToX, double dToY, double dSpeed, int32_t bSelfSync, int32_t bNoDiagonal,
                  int32_t bCheckArrival)
{
    dVx = dVy = 0.0;
    const double Kx = CountedAutoSpeed(AxisX());
    const double Ky = CountedAutoSpeed(AxisY());
    const bool bCarries = ScrollCarriesHero();
    const int32_t bTargetSync = pTarget && pTarget->m_bScrollSync ? 1 : 0;
    auto subtract = [&]() {
        dVx -= Kx;
        dVy -= Ky;
    };
    // With diagonals allowed, a negative speed takes a fixed 45-degree velocity. Each component
    // has size |dSpeed| / sqrt(2), and its sign is picked by which side of the start the target
    // lies.
    if (!bNoDiagonal && dSpeed < 0) {
        const double t = dSpeed * (1 / std::sqrt(2.0));
        dVx = dToX <= dFromX ? -t : t;
        dVy = dToY <= dFromY ? -t : t;
        nDir = DirOf(dVx);
        if (bCarries) {
            dVx += Kx;
            dVy += Ky;
        } else if (pTarget && bSelfSync != bTargetSync) {
            subtract();
        }
        return 0;
    }
    const double dx = dToX - dFromX, dy = dToY - dFromY;
    double d = std::sqrt(dx * dx + dy * dy);
    // A zero distance uses 1 as the divisor, so the velocity is zero instead of NaN. For example,
    // dx = 3, dy = 4 and speed 2 give (1.2, 1.6).
    if (d == 0) d = 1;
    dVx = dSpeed * dx / d;
    dVy = dSpeed * dy / d;
    // When the scroll carries objects, its speed is added. Otherwise it is taken off when the
    // target does not move with the scroll, or, in the diagonal case, when the two sync flags
    // differ.
    if (bCarries) {
        dVx += Kx;
        dVy += Ky;
    } else if (pTarget && !bSelfSync && !bTargetSync) {
        subtract();
    } else if (pTarget && bSelfSync && !bTargetSync) {
        subtract();
    } else if (pTarget && !bSelfSync && bTargetSync && (Kx != 0 || Ky != 0)) {
        // Lead: the velocity that meets a target carried by the scroll.
        const double Q = Kx, O = Ky;
        // Solves a quadratic for a velocity of size dSpeed that meets a target moving with (Kx,
        // Ky), along the larger of dx and dy to avoid dividing by a small value. Any degenerate
        // case returns 0 early, leaving nDir unchanged and the velocity partly written.
        const double R = dx * dx * O * O + dy * dy * Q * Q - 2 * dx * dy * O * Q;
        if (std::fabs(dy) >= std::fabs(dx)) {
            const double dy2 = dy * dy;
            if (dy2 == 0) return 0;
            const double W = dx * dx / dy2 + 1;
            const double X = (2 * O * dx * dx - 2 * dx * dy * Q) / dy2;
            const double dDisc = X * X - 4 * W * (R / dy2 - dSpeed * dSpeed);
            if (!(dDisc >= 0)) return 0;
            dVy = (X + std::sqrt(dDisc)) / (2 * W);
            if (dy < 0) dVy = -dVy;
            if (O - dVy == 0) return 0;
            const double t = -dy / (O - dVy);
            if (t == 0) return 0;
            dVx = (dx + t * Q) / t;
        } else {
            const double dx2 = dx * dx;
            if (dx2 == 0) return 0;
            const double W = dy * dy / dx2 + 1;
            const double X = (2 * Q * dy * dy - 2 * dx * dy * O) / dx2;
            const double dDisc = X * X - 4 * W * (R / dx2 - dSpeed * dSpeed);
            if (!(dDisc >= 0)) return 0;
            dVx = (X + std::sqrt(dDisc)) / (2 * W);
            if (dx < 0) dVx = -dVx;
            if (Q - dVx == 0) return 0;
            const double t = -dx / (Q - dVx);
            if (t == 0) return 0;
            dVy = (dy + t * O) / t;
        }
    }
    nDir = DirOf(dVx);
    // Arrival needs both offsets strictly smaller than the speed.
    if (bCheckArrival && std::fabs(dx) < std::fabs(dSpeed) && std::fabs(dy) < std::fabs(dSpeed)) return 1;
    return 0;
}

void GameObject::TargetPoint(double& dX, double& dY, const CommandInstance& cmd) const
{
    const DrawRect& r = m_Draw.m_Rect;
    // Screen-rectangle centre plus the command's target offsets. With no vertical motion only dX
    // is written, and with no horizontal motion only dY; the other output keeps the caller's
    // value.
    const double x = r.m_nScrLeft + r.m_nDrawWidth / 2 + cmd.m_nTargetX;
    const double y = r.m_nScrTop + r.m_nDrawHeight / 2 + cmd.m_nTargetY;
    const cEdMove* pMove = MoveOf(cmd);
    const bool bNoVertical = pMove && pMove->m_noVertical;
    const bool bNoHorizontal = pMove && pMove->m_noHorizontal;
    if (bNoVertical) {
        dX = x;
    } else if (bNoHorizontal) {
        dY = y;
    } else {
        dX = x;
        dY = y;
    }
}

int32_t GameObject::AimedStep(CommandInstance& cmd, const GameObject* pTarget, double dToX, double dToY,
                              int32_t bSelfSync, int32_t bCheckArrival)
{
    // The aim starts from the screen centre and always allows diagonals.
    const int32_t bArrived = AimSolver(cmd.m_dVx, cmd.m_dVy, cmd.m_nFacingRequest, pTarget, ScreenCentreX(),
                                       ScreenCentreY(), dToX, dToY, cmd.m_dSpeed, bSelfSync, 0, bCheckArrival);
    const cEdMove* pMove = MoveOf(cmd);
    // On arrival, a move with the no-jitter flag snaps the centre onto the target instead of
    // overshooting.
    if (bArrived && pMove && pMove->m_noJitter) MoveCentreTo(TruncateToInt(dToX), TruncateToInt(dToY), &cmd);
    return bArrived;
}

int32_t GameObject::HomingStepX(CommandInstance& cmd, const GameObject* pTarget, double dToX, int32_t bSelfSync,
                                int32_t bCheckArrival)
{
    const double dCentre = ScreenCentreX();
    // An object at or right of the target heads left (facing request 1).
    if (dCentre >= dToX) {
        cmd.m_nFacingRequest = 1;
        cmd.m_dVx = -cmd.m_dSpeed;
    } else {
        cmd.m_nFacingRequest = 2;
        cmd.m_dVx = cmd.m_dSpeed;
    }
    // The scroll speed is added only for an unsynced mover chasing a synced target while the
    // scroll carries objects.
    if (!bSelfSync && pTarget && pTarget->m_bScrollSync && ScrollCarriesHero()) cmd.m_dVx += CountedAutoSpeed(AxisX());
    cmd.m_dVy = 0.0;
    // For example, centre 100, target 103 and speed 4 count as arrived, and with no-jitter the
    // centre snaps to 103.
    const int32_t bArrived = bCheckArrival && std::fabs(cmd.m_dSpeed) > std::fabs(dCentre - dToX) ? 1 : 0;
    const cEdMove* pMove = MoveOf(cmd);
    if (bArrived && pMove && pMove->m_noJitter) MoveCentreXTo(TruncateToInt(dToX), &cmd);
    return bArrived;
}

int32_t GameObject::HomingStepY(CommandInstance& cmd, const GameObject* pTarget, double dToY, int32_t bSelfSync,
                                int32_t bCheckArrival)
{
    const double dCentre = ScreenCentreY();
    // Vertical homing asks for no facing change.
    cmd.m_nFacingRequest = 0;
    cmd.m_dVy = dCentre >= dToY ? -cmd.m_dSpeed : cmd.m_dSpeed;
    if (!bSelfSync && pTarget && pTarget->m_bScrollSync && ScrollCarriesHero()) cmd.m_dVy += CountedAutoSpeed(AxisY());
    cmd.m_dVx = 0.0;
    const int32_t bArrived = bCheckArrival && std::fabs(cmd.m_dSpeed) > std::fabs(dCentre - dToY) ? 1 : 0;
    const cEdMove* pMove = MoveOf(cmd);
    if (bArrived && pMove && pMove->m_noJitter) MoveCentreYTo(TruncateToInt(dToY), &cmd);
    return bArrived;
}

Character* GameObject::FindNearestToMe(const CharacterGroupList& list) const
{
    return FindNearestToPoint(ScreenCentreX(), ScreenCentreY(), list);
}

int32_t AlternateSurfaceIndex(int32_t nIndex, int32_t bPreferAlternate)
{
    // A slot outside the fixed table holds nothing.
    auto loaded = [](int64_t n) {
        // A slot counts as loaded when either of its surface pointers is set.
        return n >= 0 && n < GAME_SURFACE_COUNT && (GameSurfaces[n].lpDD != nullptr || GameSurfaces[n].lpDT != nullptr);
    };
    // Without Direct3D the index is returned unchanged.
    if (!UseDirect3D) return nIndex;
    // With the preference set, the slot 18 further on is used when it is loaded. Without it, that
    // slot is used only when the given slot is empty. The 64-bit sum keeps a large index from
    // overflowing.
    if (bPreferAlternate ? loaded(static_cast<int64_t>(nIndex) + 18) : !loaded(nIndex)) return static_cast<int32_t>(static_cast<int64_t>(nIndex) + 18);
    return nIndex;
}
