#pragma once
// The numbers of a character's motion: jump speed for a height, the time of a
// jump, half blocks in dots and the deceleration of a definition. Each takes the
// stage's values (gravity per logic step, the stage gravity, the logic steps per
// frame) so that a table of cases can give them; the forms without them read the
// stage being played.
#include <cstdint>

struct MotionStage {
    double m_dGravityPerStep = 0.4;  // the stage gravity / LogicSteps squared
    double m_dGravity = 0.4;         // the stage gravity
    int32_t m_nLogicSteps = 1;
};

// The values of the stage being played.
MotionStage CurrentMotionStage();

// n half blocks in dots.
inline int32_t HblToDots(int8_t n)
{
    return n * 16;
}

// The initial vertical speed (negative, upward) that rises dHeight dots under the
// stage's gravity; the player's characters jump a little lower, by a factor that
// falls with the gravity. A height below 0 counts as 0, and so does a gravity
// below 0, so the root never sees a negative number.
double JumpSpeedFor(double dHeight, int32_t nController, const MotionStage& stage);
// The time of a jump of n half blocks in tenths of a second (at least 1).
int32_t JumpTimeTenthsFor(int8_t cHbl, int32_t nController, const MotionStage& stage);
// A definition's stopping value in dots per logic step per logic step.
double DecelerationFor(int16_t nValue, const MotionStage& stage);

// The rules below are templates over the character (its fields by their names)
// so that the hero, the other characters and the small characters of the tests
// meet blocks, gravity and knock-back alike.

// Triggers of landing and ceiling hits.
const int32_t TRIGGER_ON_BLOCK = 9, TRIGGER_ON_BLOCK_VERTICAL = 13, TRIGGER_ON_BLOCK_ABOVE = 14,
              TRIGGER_ON_BLOCK_BELOW = 15;

// Landing on a map block: the fall ends, the bottom is put just above the cell
// boundary the character sank into, and the landing triggers fire.
template <class C>
void LandOnBlockOf(C& ch)
{
    ch.m_dSpeedY = 0.0;
    ch.m_dCmdSpeedY = 0.0;
    ch.m_bContactD = 1;
    ch.m_nAirSteps = 0;
    ch.m_bFalling = 0;
    ch.m_bJumping = 0;
    ch.m_bJumpStarted = 0;
    ch.m_bImpacted = 0;
    // The hero keeps its rise-over state until its jump key logic clears it.
    if (ch.m_nController != 0) ch.m_bRiseOver = 0;
    ch.m_dY -= (static_cast<int32_t>(ch.m_dBottom) & 31) + 1;
    ch.OnMovedY();
    ch.FireTrigger(TRIGGER_ON_BLOCK);
    ch.FireTrigger(TRIGGER_ON_BLOCK_VERTICAL);
    ch.FireTrigger(TRIGGER_ON_BLOCK_BELOW);
}

// Hitting a block above: the rise is over and the top goes to the next cell
// boundary below.
template <class C>
void HitCeilingOf(C& ch)
{
    ch.m_bJumpStarted = 1;
    ch.m_bJumping = 1;
    ch.m_bContactU = 1;
    ch.m_bRiseOver = 1;
    ch.m_dSpeedY = 0.0;
    ch.m_dCmdSpeedY = 0.0;
    ch.m_dY += 32 - (static_cast<int32_t>(ch.m_dY) & 31);
    ch.OnMovedY();
    ch.FireTrigger(TRIGGER_ON_BLOCK);
    ch.FireTrigger(TRIGGER_ON_BLOCK_VERTICAL);
    ch.FireTrigger(TRIGGER_ON_BLOCK_ABOVE);
}

template <class C>
void ClearContactFlagsOf(C& ch)
{
    ch.m_bContactL = ch.m_bContactR = ch.m_bContactU = ch.m_bContactD = 0;
}

template <class C>
void ApplyGravityOf(C& ch, const MotionStage& stage)
{
    if (!ch.m_bFlying && !ch.m_bOnBlockChara && !ch.m_bMoveDisabled && ch.m_dImpactY >= 0.0)
        ch.m_dSpeedY += stage.m_dGravityPerStep;
}

// Leaving a block character: the ride ends; the vertical speed it gave is gone.
template <class C>
void LeaveBlockCharaOf(C& ch, int32_t bFlag)
{
    ch.m_bOnBlockChara = 0;
    if (ch.m_dImpactY == 0.0) ch.m_dSpeedY = 0.0;
    if (bFlag) ch.m_bLeftBlockChara = 1;
}

// The speed of a knock-back that slides 16 x |e| dots while it decays by
// 1 / LogicSteps a step, signed like e.
double ImpactSpeed(double e, int32_t nLogicSteps);
// The knock-back of strength s (half blocks) in direction (dx, dy), after the
// resistance r: a strength the resistance cancels adds none (the outputs keep
// their values), and the strength is held within -20..20.
void ImpactVector(double& dOutX, double& dOutY, int32_t nStrength, int32_t nResist, double dx, double dy,
                  int32_t nLogicSteps);

// Opposed signs beyond a small tolerance.
inline bool Opposed(double a, double b)
{
    return (a > 1e-8 && b < -1e-8) || (a < -1e-8 && b > 1e-8);
}

template <class C>
void ApplyImpactOf(C& ch, int8_t cStrength, double dx, double dy, const MotionStage& stage)
{
    if (cStrength == 0) return;
    ImpactVector(ch.m_dImpactX, ch.m_dImpactY, cStrength, ch.m_Def.m_cImpactResist, dx, dy, stage.m_nLogicSteps);
    if (ch.m_dCmdSpeedX != 0.0 && Opposed(ch.m_dCmdSpeedX, ch.m_dImpactX)) ch.m_dCmdSpeedX = 0.0;
    if (ch.m_dCmdSpeedY != 0.0 && Opposed(ch.m_dCmdSpeedY, ch.m_dImpactY)) ch.m_dCmdSpeedY = 0.0;
    if (ch.m_dSpeedY != 0.0 && Opposed(ch.m_dSpeedY, ch.m_dImpactY)) ch.m_dSpeedY = 0.0;
    ch.m_bImpacted = 1;
}

// A value decays toward 0 by 1 / LogicSteps; one that crosses 0 is 0.
inline void DecayToward0(double& d, const MotionStage& stage)
{
    const double dStep = 1.0 / (stage.m_nLogicSteps > 0 ? stage.m_nLogicSteps : 1);
    if (d > 0.0) d = d - dStep < 0.0 ? 0.0 : d - dStep;
    else if (d < 0.0) d = d + dStep > 0.0 ? 0.0 : d + dStep;
}
