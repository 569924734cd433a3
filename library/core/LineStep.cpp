/*
 * Moves a fractional cell position towards a target cell in up to ten small steps per call, with a
 * Bresenham error term deciding when the minor axis moves too.
 */
#include "library/core/LineStep.h"

#include <cstdlib>

namespace {

const int LINE_STEPS_PER_CALL = 10;

bool AtTarget(double x, double y, int nTargetX, int nTargetY)
{
    return static_cast<int>(x) == nTargetX && static_cast<int>(y) == nTargetY;
}

}  // namespace

bool LineReachesCell(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed)
{
    // The differences come from the truncated start position and stay fixed for the whole call.
    const int dx = nTargetX - static_cast<int>(*lpX);
    const int dy = nTargetY - static_cast<int>(*lpY);
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const double dStepX = dx < 0 ? -0.1 * dSpeed : 0.1 * dSpeed;
    const double dStepY = dy < 0 ? -0.1 * dSpeed : 0.1 * dSpeed;
    if (adx > ady) {
        // Starting the error at half the major length spaces the minor steps evenly: with dx 4 and
        // dy 2, y moves on steps one and three.
        int nError = adx / 2;
        for (int i = 0; i < LINE_STEPS_PER_CALL; ++i) {
            nError += ady;
            if (nError >= adx) {
                *lpY += dStepY;
                nError -= adx;
            }
            *lpX += dStepX;
            // The check follows each step, so the position stops inside the target cell.
            if (AtTarget(*lpX, *lpY, nTargetX, nTargetY)) return true;
        }
    } else {
        int nError = ady / 2;
        for (int i = 0; i < LINE_STEPS_PER_CALL; ++i) {
            nError += adx;
            if (nError >= ady) {
                *lpX += dStepX;
                nError -= ady;
            }
            *lpY += dStepY;
            if (AtTarget(*lpX, *lpY, nTargetX, nTargetY)) return true;
        }
    }
    return false;
}
