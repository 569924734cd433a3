/*
 * Turns movement directions into per-step velocities and facing requests. ResolveDirectionFor maps
 * the relative directions (front, back, their Y forms, input) onto absolute ones by the facing,
 * using InputDirectionCode for a flow's input number. DirectionVelocityFor or AngledVelocityFor
 * then split speed s over the axes, and TargetVelocityFor aims at a point. All three write into a
 * MoveVelocity.
 */
#include "game/play/MoveVelocity.h"

#include <cmath>

namespace {
const double PI = 3.14159265358979323846;

// Left-going directions request facing left and right-going ones facing right; up, down and the
// rest request none.
int32_t RequestOf(int32_t nResolved)
{
    switch (nResolved) {
    case DIR_LEFT: case DIR_UP_LEFT: case DIR_DOWN_LEFT: return FACE_LEFT;
    case DIR_RIGHT: case DIR_UP_RIGHT: case DIR_DOWN_RIGHT: return FACE_RIGHT;
    default: return FACE_NONE;
    }
}
}  // namespace

int32_t InputDirectionCode(int32_t nInput, int32_t bFacingRight)
{
    static const int32_t kCodes[10] = {-1, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN,
                                       DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT, DIR_FRONT};
    // A value outside 0..9 is returned unchanged.
    if (nInput < 0 || nInput > 9) return nInput;
    // Input 0 means ahead, so it follows the facing.
    if (nInput == 0) return bFacingRight ? DIR_RIGHT : DIR_LEFT;
    return kCodes[nInput];
}

int32_t ResolveDirectionFor(int32_t nDir, int32_t bFacingRight, int32_t bFlying, int32_t nInputDir)
{
    switch (nDir) {
    case DIR_FRONT: return bFacingRight ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return bFacingRight ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return bFacingRight ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return bFacingRight ? DIR_UP : DIR_DOWN;
    case DIR_INPUT: {
        int32_t d = InputDirectionCode(nInputDir, bFacingRight);
        // A walking character keeps only the horizontal part of a diagonal input.
        if (!bFlying) {
            if (d == DIR_UP_LEFT || d == DIR_DOWN_LEFT) d = DIR_LEFT;
            else if (d == DIR_UP_RIGHT || d == DIR_DOWN_RIGHT) d = DIR_RIGHT;
        }
        return d;
    }
    default: return nDir;
    }
}

void DirectionVelocityFor(MoveVelocity& v, double s, int32_t nResolved, int32_t bFlying, int32_t bFixedFacing)
{
    v.m_dVx = v.m_dVy = 0.0;
    // Only DIR_LEFT..DIR_DOWN_RIGHT in enum order move. Any other value gives zero velocity and
    // leaves the facing request as it was.
    if (nResolved < DIR_LEFT || nResolved > DIR_DOWN_RIGHT) return;
    // A diagonal splits s over both axes so the total stays s: s = 2 gives about 1.414 on each.
    const double k = s / std::sqrt(2.0);
    double vx = 0.0, vy = 0.0;
    switch (nResolved) {
    case DIR_LEFT: vx = -s; break;
    case DIR_RIGHT: vx = s; break;
    case DIR_UP: vy = -s; break;
    case DIR_DOWN: vy = s; break;
    case DIR_UP_LEFT: vx = -k; vy = -k; break;
    case DIR_DOWN_LEFT: vx = -k; vy = k; break;
    case DIR_UP_RIGHT: vx = k; vy = -k; break;
    case DIR_DOWN_RIGHT: vx = k; vy = k; break;
    default: break;  // front and back Y are resolved before
    }
    v.m_dVx = vx;
    // A walker on a diagonal keeps only the reduced horizontal part k, not s.
    v.m_dVy = bFlying ? vy : 0.0;
    if (!bFixedFacing) v.m_nRequest = RequestOf(nResolved);
}

void AngledVelocityFor(MoveVelocity& v, double s, int32_t nResolved, int32_t nAngle, int32_t bFlying,
                       int32_t bFixedFacing)
{
    // Base angles are set so that -cos and -sin give the direction. Left has base 0 and gives vx =
    // -s; right, 180, gives vx = +s; up, 90, gives vy = -s. Unlisted directions also take base 0.
    int32_t nBase = 0;
    switch (nResolved) {
    case DIR_RIGHT: nBase = 180; break;
    case DIR_UP: nBase = 90; break;
    case DIR_DOWN: nBase = 270; break;
    case DIR_UP_LEFT: nBase = 45; break;
    case DIR_DOWN_LEFT: nBase = 315; break;
    case DIR_UP_RIGHT: nBase = 135; break;
    case DIR_DOWN_RIGHT: nBase = 225; break;
    default: break;
    }
    // The facing request follows the resolved direction, not the turned angle.
    if (!bFixedFacing && nResolved >= DIR_LEFT && nResolved <= DIR_DOWN_RIGHT) v.m_nRequest = RequestOf(nResolved);
    const double theta = (nAngle + nBase) * PI / 180.0;
    v.m_dVx = -std::cos(theta) * s;
    v.m_dVy = bFlying ? -std::sin(theta) * s : 0.0;
}

void TargetVelocityFor(MoveVelocity& v, double s, double dx, double dy, int32_t bNoHorizontal,
                       int32_t bNoVertical, int32_t bFixedFacing, int32_t bStop, int32_t* pRemaining)
{
    const double dist = std::sqrt(dx * dx + dy * dy);
    // A zero distance gives zero velocity instead of a division by 0.
    if (dist == 0.0) {
        v.m_dVx = v.m_dVy = 0.0;
    } else {
        v.m_dVx = bNoHorizontal ? 0.0 : dx / dist * s;
        v.m_dVy = bNoVertical ? 0.0 : dy / dist * s;
    }
    // Components within 1e-8 of zero request no facing.
    if (!bFixedFacing) v.m_nRequest = v.m_dVx < -1e-8 ? FACE_LEFT : v.m_dVx > 1e-8 ? FACE_RIGHT : FACE_NONE;
    // Steps to arrive are the floor of distance over speed: 10 dots at speed 3 gives 3.
    if (bStop && s != 0.0 && pRemaining) *pRemaining = static_cast<int32_t>(std::floor(std::fabs(dist) / std::fabs(s)));
}
