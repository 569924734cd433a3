/*
 * Computes the motion numbers declared in CharacterMotion.h from a MotionStage, so the same
 * formulas serve the stage being played and a table of cases. CurrentMotionStage copies the played
 * stage's gravity per step, its gravity and its sub-step count into one, with a sub-step count of
 * 0 or less read as 1. Every other function here also guards its step count or rate the same way,
 * so none divides by zero.
 */
#include "game/play/CharacterMotion.h"

#include <cmath>

#include "game/base/StageLoading.h"

MotionStage CurrentMotionStage()
{
    MotionStage s;
    s.m_dGravityPerStep = CurrentStage.m_dGravityPerStep;
    s.m_dGravity = CurrentStage.m_dGravity;
    s.m_nLogicSteps = CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
    return s;
}

double JumpSpeedFor(double dHeight, int32_t nController, const MotionStage& stage)
{
    const double h = dHeight > 0.0 ? dHeight : 0.0;
    const double g = stage.m_dGravityPerStep > 0.0 ? stage.m_dGravityPerStep : 0.0;
    // Example: g 0.4 and h 32 give g(g + 8h) = 102.56, whose root is about 10.13, so v is about
    // -5.26.
    double v = (-g - std::sqrt(g * (g + 8.0 * h))) * 0.5;
    // With stage gravity 0.4 the factor is 0.99 - 0.01 = 0.98.
    if (nController == 0) v *= 0.99 - 0.025 * stage.m_dGravity;
    return v;
}

int32_t JumpTimeTenthsFor(int8_t cHbl, int32_t nController, const MotionStage& stage)
{
    const int32_t nSteps = stage.m_nLogicSteps > 0 ? stage.m_nLogicSteps : 1;
    // Without gravity a jump never turns back; it then lasts one frame's steps.
    int32_t t = nSteps;
    if (stage.m_dGravityPerStep > 0.0) {
        const double v = JumpSpeedFor(HblToDots(cHbl), nController, stage);
        // v is negative, so this adds the steps the rise takes. Example: 1 step, g 0.4, v -5.26
        // gives 1 + 13.15, truncated to 14.
        t = static_cast<int32_t>(nSteps - v / stage.m_dGravityPerStep);
    }
    // Integer division: 14 / 1 / 6 + 1 = 3 tenths; the +1 keeps a zero-length jump at 1.
    return t / nSteps / 6 + 1;
}

double DecelerationFor(int16_t nValue, const MotionStage& stage)
{
    const double dSteps = stage.m_nLogicSteps > 0 ? stage.m_nLogicSteps : 1;
    return nValue * 0.01 / (dSteps * dSteps);
}

double ImpactSpeed(double e, int32_t nLogicSteps)
{
    const double dRate = nLogicSteps > 0 ? nLogicSteps : 1;
    if (e > 0.0) return (std::sqrt(1.0 + 128.0 * e * dRate) - 1.0) / (2.0 * dRate);
    if (e < 0.0) return -(std::sqrt(1.0 - 128.0 * e * dRate) - 1.0) / (2.0 * dRate);
    return 0.0;
}

void ImpactVector(double& dOutX, double& dOutY, int32_t nStrength, int32_t nResist, double dx, double dy,
                  int32_t nLogicSteps)
{
    int32_t s = nStrength;
    if (s < 0) {
        s += nResist;
        // A negative strength is held in -20..0, a positive one in 0..20, so resistance can only
        // weaken it to 0, never flip its sign.
        s = s < -20 ? -20 : s > 0 ? 0 : s;
    } else {
        s -= nResist;
        s = s > 20 ? 20 : s < 0 ? 0 : s;
    }
    // A cancelled strength leaves the knock-back as it was.
    if (s == 0) return;
    const double f = std::fabs(dx) + std::fabs(dy);
    if (f == 0.0) {
        dOutX = dOutY = 0.0;
        return;
    }
    dOutX = ImpactSpeed(dx * s / f, nLogicSteps);
    dOutY = ImpactSpeed(dy * s / f, nLogicSteps);
}
