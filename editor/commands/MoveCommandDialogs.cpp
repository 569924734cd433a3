/*
 * Computes the distance-over-speed ratio for movements given by speed and distance. The OK check
 * and the live label both go through DistanceSpeedRatio, so they always agree.
 */
#include "editor/commands/MoveCommandDialogs.h"

#include <cstdio>

namespace {
const int32_t DOTS_PER_HALF_BLOCK = 16;
const int32_t UNIT_DOTS = 1;
// Below this the movement's time rounds to nothing.
const double MIN_RATIO = 0.10;
}  // namespace

double DistanceSpeedRatio(int16_t nDistance, int16_t nSpeed, int32_t nUnit)
{
    if (nSpeed == 0) return 0.0;
    // Any unit other than 1 multiplies by 16. Example: a distance of 2 at speed 20 gives 32 / 20 =
    // 1.60.
    const double dDots = nUnit == UNIT_DOTS ? nDistance : static_cast<double>(nDistance) * DOTS_PER_HALF_BLOCK;
    return dDots / nSpeed;
}

bool IsDistanceSpeedRatioValid(int16_t nDistance, int16_t nSpeed, int32_t nUnit)
{
    const double dRatio = DistanceSpeedRatio(nDistance, nSpeed, nUnit);
    return dRatio >= MIN_RATIO || dRatio <= -MIN_RATIO;
}

void ShowDistanceSpeedRatio(HWND hLabel, int16_t nDistance, int16_t nSpeed, int32_t nUnit)
{
    char szText[96];
    std::snprintf(szText, sizeof szText, "距離(dot)÷速度　＝　%0.2lf (※分身は無視)",
                  DistanceSpeedRatio(nDistance, nSpeed, nUnit));
    SetWindowTextA(hLabel, szText);
}
