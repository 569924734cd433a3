#pragma once
// GameObject: the base of every run-time object that moves on a stage (characters,
// items, shots and swords). It holds the position in double precision, the step
// speeds, the main box with its cell indices, the draw state and the box sizes at
// multiplier 1, and the shared motion helpers: clamping, the on-screen and area
// tests, speed limits, gravity and deceleration, the per-step conversion, the aim
// solver with the straight and homing steps, and the character searches.
//
// Positions are map dots (the map includes the 10 margin cells of ScrollAxis);
// speeds are dots per logic step. Everything runs on the game thread.
#include <windows.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "datamodel/StageSubRecord.h"

// The Win32 name DrawState (a macro for DrawStateA) would take the name of the
// object's draw part; the Game never calls that function.
#ifdef DrawState
#undef DrawState
#endif
#include "library/core/AnimePattern.h"

const int32_t UNLIMITED_LIFETIME = INT32_MAX;
const int32_t GROUP_COUNT = 8;
const int32_t OBJECT_LIMIT_NONE = 2147483647;

class Character;
class CharacterGroupList;
struct CommandInstance;

// A double truncated toward zero into an int32, saturating at the int32 range; NaN
// gives 0. Every truncation of a position or speed goes through it (inline: the
// play step calls it for every object on every step).
inline int32_t TruncateToInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

// The screen rectangle and the display offsets and sizes of an object.
struct DrawRect {
    int32_t m_nScrLeft = 0, m_nScrTop = 0, m_nScrRight = 0, m_nScrBottom = 0;  // inclusive
    int32_t m_nDrawOffX = 0, m_nDrawOffY = 0;        // image top-left from the main box's, scaled
    int32_t m_nDrawWidth = 0, m_nDrawHeight = 0;     // drawn size, scaled
    int32_t m_nBaseDrawOffX = 0, m_nBaseDrawOffY = 0;  // the same four at multiplier 1
    int32_t m_nBaseDrawWidth = 0, m_nBaseDrawHeight = 0;
};

// The draw part of an object, copied as one block.
struct DrawState {
    int32_t m_nGraphic = 0;      // graphic number
    int32_t m_nGraphicKind = 0;  // kind of graphic source
    AnimePattern m_Anime;        // pattern table, current pattern, entry and tick
    DrawRect m_Rect;
    int32_t m_nSpare = 0;        // copied only
};

// An extra collision box of a character or a shot.
struct HitBox {
    double m_dLeft = 0.0, m_dTop = 0.0, m_dRight = 0.0, m_dBottom = 0.0;  // inclusive
    int32_t m_nOffX = 0, m_nOffY = 0;        // from the owner's m_dX, m_dY, scaled
    int32_t m_nWidth = 0, m_nHeight = 0;     // scaled
    int32_t m_nBaseOffX = 0, m_nBaseOffY = 0, m_nBaseWidth = 0, m_nBaseHeight = 0;  // at multiplier 1

    // Edges from the owner's position: left = truncate(x) + offset, right = left + width - 1
    // (every move of an object asks them: inline).
    void UpdateX(double dOwnerX)
    {
        const int64_t nLeft = static_cast<int64_t>(TruncateToInt(dOwnerX)) + m_nOffX;
        m_dLeft = static_cast<double>(nLeft);
        m_dRight = static_cast<double>(nLeft + m_nWidth - 1);
    }
    void UpdateY(double dOwnerY)
    {
        const int64_t nTop = static_cast<int64_t>(TruncateToInt(dOwnerY)) + m_nOffY;
        m_dTop = static_cast<double>(nTop);
        m_dBottom = static_cast<double>(nTop + m_nHeight - 1);
    }
};

class GameObject {
public:
    GameObject() = default;
    virtual ~GameObject();

    // Copies every member but the spare first word.
    virtual void CopyFrom(const GameObject& other);
    // Rescales every scaled size, then ApplyScaleShift and ScaleHitBoxes.
    virtual void SetScale(int32_t nNewMul, int32_t nOldMul);
    virtual void ScaleHitBoxes(int32_t nMul) {}
    virtual void AdjustForScale(int32_t nNewMul, int32_t nOldMul) {}
    virtual void UpdateHitBoxesX() {}
    virtual void UpdateHitBoxesY() {}
    virtual void SetCentre(int32_t nX, int32_t nY) {}
    virtual void MoveCentreTo(int32_t nX, int32_t nY, CommandInstance* pCmd) {}
    virtual void SetCentreX(int32_t nX) {}
    virtual void MoveCentreXTo(int32_t nX, CommandInstance* pCmd) {}
    virtual void SetCentreY(int32_t nY) {}
    virtual void MoveCentreYTo(int32_t nY, CommandInstance* pCmd) {}

    // Set-up: id, control, groups, graphic and patterns (null: none), display and
    // main box sizes at multiplier 1, facing, move mode and clone index. The
    // position is the caller's.
    void Setup(int32_t nId, int32_t nController, int32_t nAttr, int32_t nGroup, int32_t nGraphic,
               const CheckedVector<CheckedVector<AnimeFrame>>* pPatterns, int32_t nStartPattern, int32_t nDrawOffX,
               int32_t nDrawOffY, int32_t nWidth, int32_t nHeight, int32_t nDrawWidth, int32_t nDrawHeight,
               int32_t bFacingRight, int32_t nMoveMode, int16_t sCloneIndex);
    // The flying setting: 0 walks, 1 flies through blocks, 2 flies into blocks, 3
    // flies and dies on blocks; others change nothing.
    void SetMoveMode(int32_t nMode);
    void ApplyScaleShift(int32_t nNewMul, int32_t nOldMul);
    // Keeps the horizontal centre when the multiplier changes.
    void RecentreX(int32_t nNewMul, int32_t nOldMul);

    // Clamp modes: 0 the view limits, 1 the stage proper, 2 the world. The result
    // codes are those of the mode (see ClampX / ClampY in GameObject.cpp).
    int32_t ClampX(int32_t nMode);
    int32_t ClampY(int32_t nMode);
    // The step speed (limited to the stage's largest step move; not finite: 0),
    // then the clamp of the mode.
    int32_t ApplySpeedX(int32_t nMode);
    int32_t ApplySpeedY(int32_t nMode);
    void ApplyGravity();
    // Brings v toward 0 by m_dDecel, not past it.
    void Decelerate(double& v, int32_t bEnabled) const;
    int32_t FacingSign() const { return m_bFacingRight ? 1 : -1; }
    // The knock-back speeds of an impact of a strength along (dx, dy).
    void ImpactSpeeds(double& dOutX, double& dOutY, int8_t cStrength, double dX, double dY) const;

    // The screen rectangle from the view position.
    void UpdateScreenRect();
    bool IsOnScreen() const;
    // The same for a view whose top left corner is at (dViewX, dViewY): a walk of
    // many objects takes the corner once (ViewOrigin).
    bool IsOnScreenAt(double dViewX, double dViewY) const
    {
        return m_dRight >= dViewX && dViewX + 640 > m_dX && m_dBottom >= dViewY && dViewY + 480 > m_dY;
    }
    // The top left corner of the play view; (0, 0) without a play scene.
    static void ViewOrigin(double& dViewX, double& dViewY);
    bool IsOnScreenAxes(int32_t bSkipX, int32_t bSkipY) const;
    bool IsInsideArea(int32_t bWorld) const;
    bool IsOutsideArea(const StageSubRecord& area) const;
    bool CornersInBlock() const;
    bool CornersInBlock(const HitBox& ignored) const { return CornersInBlock(); }

    // The centre of the screen rectangle (the point the searches and aims use).
    int32_t ScreenCentreX() const { return m_Draw.m_Rect.m_nScrLeft + (m_Draw.m_Rect.m_nDrawWidth >> 1); }
    int32_t ScreenCentreY() const { return m_Draw.m_Rect.m_nScrTop + (m_Draw.m_Rect.m_nDrawHeight >> 1); }
    // To be called after every write of m_Draw.m_Rect or m_bOnScreen: keeps the
    // nearest-character index of the object's group list in step (nothing for
    // objects that are in no group list).
    void ScreenRectWritten();

    // Aiming and homing: the move state is the command instance (its speed,
    // velocity, facing request, offsets and its move block's flags).
    void TargetPoint(double& dX, double& dY, const CommandInstance& cmd) const;
    int32_t AimedStep(CommandInstance& cmd, const GameObject* pTarget, double dToX, double dToY, int32_t bSelfSync,
                      int32_t bCheckArrival);
    int32_t HomingStepX(CommandInstance& cmd, const GameObject* pTarget, double dToX, int32_t bSelfSync,
                        int32_t bCheckArrival);
    int32_t HomingStepY(CommandInstance& cmd, const GameObject* pTarget, double dToY, int32_t bSelfSync,
                        int32_t bCheckArrival);

    // The nearest character of a list to the own screen centre.
    Character* FindNearestToMe(const CharacterGroupList& list) const;

    int32_t m_nSpareWord = 0;    // not copied
    int32_t m_nId = 0;           // the serial of the character, item or shot
    int32_t m_nLimit = 0;
    int32_t m_bFacingRight = 0;
    int16_t m_sCloneIndex = 0;   // index among the copies of a volley or placement
    DrawState m_Draw;
    int32_t m_nController = 0;   // 0 player, 1 computer
    int32_t m_nAttr = 0;         // the definition byte after the controller byte
    int32_t m_nGroup = 0;        // 0..7
    double m_dX = 0.0, m_dY = 0.0;            // left and top edge
    double m_dRight = 0.0, m_dBottom = 0.0;   // m_dX + m_nWidth - 1, m_dY + m_nHeight - 1
    int32_t m_nCellLeft = 0, m_nCellTop = 0, m_nCellRight = 0, m_nCellBottom = 0;
    double m_dSpeedX = 0.0, m_dSpeedY = 0.0;        // displacement per logic step
    double m_dCmdSpeedX = 0.0, m_dCmdSpeedY = 0.0;  // move-command share (shots: acceleration)
    double m_dDecel = 0.0;
    double m_dSpare1 = 0.0, m_dSpare2 = 0.0;        // copied only
    int32_t m_bScrollSync = 0;   // moves with the auto-scroll
    int32_t m_nWidth = 0, m_nHeight = 0;          // main box, scaled
    int32_t m_nBaseWidth = 0, m_nBaseHeight = 0;  // main box at multiplier 1
    int32_t m_bFlying = 0;
    uint8_t m_cBlockMode = 0;    // 0 passes blocks, 1 is stopped, 2 is destroyed
    int32_t m_bActive = 0;
    int32_t m_bOnScreen = 0;
    uint8_t m_bWasActive = 0;

    // Bookkeeping (never copied): the character this object is filed as in a group
    // list's nearest-character index, or null.
    Character* m_pIndexedAs = nullptr;

private:
    void ClampEdgesX();
    void ClampEdgesY();
};

// Dots per logic step of a value per second.
double PerStep(double dPerSecond);
// Whether the span of an object (position and size, extended back and front)
// overlaps lo..hi less a margin.
int32_t SpanOverlap(int32_t nPos, int32_t nSize, int32_t nLo, int32_t nHi, int32_t nMargin, int32_t nExtendBack,
                    int32_t nExtendFront, int32_t bWhole);
// Wave speed and acceleration at a phase; both step the phase.
double WaveVelocity(int32_t nAmplitude, int32_t nFrequency, double& dPhase, double dStep, double dOffset);
double WaveAcceleration(int32_t nAmplitude, int32_t nFrequency, double& dPhase, double dStep, double dOffset);
// The velocity toward a point at a speed, with the auto-scroll compensation; 1 on
// arrival.
int32_t AimSolver(double& dVx, double& dVy, int32_t& nDir, const GameObject* pTarget, double dFromX, double dFromY,
                  double dToX, double dToY, double dSpeed, int32_t bSelfSync, int32_t bNoDiagonal,
                  int32_t bCheckArrival);
// Shot surfaces: the Direct3D alternative (index + 18) where it applies.
int32_t AlternateSurfaceIndex(int32_t nIndex, int32_t bPreferAlternate);
