#pragma once
// The velocity a movement command asks for in one logic step: from a direction
// (with or without an angle) or toward a point, with the facing it requests.
// These take the character's state as values; the character's members pass
// their own.
#include <cstdint>

// Move directions after resolution.
enum MoveDirection : int32_t {
    DIR_FRONT, DIR_BACK, DIR_LEFT, DIR_RIGHT, DIR_FRONT_Y, DIR_BACK_Y, DIR_UP, DIR_DOWN,
    DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT, DIR_INPUT
};
// Facing requests: none, face left, face right.
const int32_t FACE_NONE = 0, FACE_LEFT = 1, FACE_RIGHT = 2;

struct MoveVelocity {
    double m_dVx = 0.0;
    double m_dVy = 0.0;
    int32_t m_nRequest = FACE_NONE;
};

// The direction of a flow's input direction (0..9): 0 ahead, 1..8 the eight
// directions, 9 none (0 "front").
int32_t InputDirectionCode(int32_t nInput, int32_t bFacingRight);
// "front", "back", "front Y", "back Y" by the facing, the input direction by the
// flow's input (diagonals flattened for a walking character); others unchanged.
int32_t ResolveDirectionFor(int32_t nDir, int32_t bFacingRight, int32_t bFlying, int32_t nInputDir);
// The velocity for a resolved direction at speed s (vertical parts only when
// flying). The facing request is left alone while the facing is fixed.
void DirectionVelocityFor(MoveVelocity& v, double s, int32_t nResolved, int32_t bFlying, int32_t bFixedFacing);
// The same turned by nAngle degrees.
void AngledVelocityFor(MoveVelocity& v, double s, int32_t nResolved, int32_t nAngle, int32_t bFlying,
                       int32_t bFixedFacing);
// Toward a point (dx, dy) away at speed s; with bStop and s non-zero *pRemaining
// becomes the steps to arrive.
void TargetVelocityFor(MoveVelocity& v, double s, double dx, double dy, int32_t bNoHorizontal,
                       int32_t bNoVertical, int32_t bFixedFacing, int32_t bStop, int32_t* pRemaining);
