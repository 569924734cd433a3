#pragma once
// cEdMove: the parameter block of a movement command (character command kinds 2 to
// 8) and of the warp (kind 20, item kind 5). A command record owns at most one and
// writes it inside its own record. One layout serves every movement kind; some
// members change meaning with the kind (the circle move reads the direction as its
// rotation, the distance as its end angle, m_extra as its radius; the homing move
// reads m_extra as its inaccuracy).
//
// Stream: 32 fixed fields, 52 bytes, no strings. Members added later are stored from
// the data version in brackets; older files hold only the rest, in the same order.
#include <cstdint>

#include "library/core/SerializableRecord.h"

class cEdMove : public SerializableRecord {
public:
    cEdMove();
    cEdMove(const cEdMove& src) = default;
    cEdMove& operator=(const cEdMove& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Resets a stored value that lies outside every vocabulary table it can index
    // (the same member indexes different tables for different kinds, so the largest
    // applies here; the command record knows the kind).
    void Validate();

    // The distance of clone number nClone in dots.
    int32_t CloneDistanceDots(int32_t nClone) const;

    int8_t m_specType;          // how the way is given (straight move, warp)
    int8_t m_direction;         // direction row; circle move: rotation row
    int16_t m_angle;            // -7200..7200; circle move: start angle
    int16_t m_angleClone;       // added per clone
    int8_t m_mirrorRotation;    // [158] reverse the rotation when placed facing right
    int8_t m_useTargetX;        // a target X is given
    int8_t m_useTargetY;        // a target Y is given
    int16_t m_targetX;          // blocks, -640..640; charge and homing: offset X
    int16_t m_targetY;          // blocks; charge and homing: offset Y
    int16_t m_targetXDot;       // dots added to the target X
    int16_t m_targetYDot;       // dots added to the target Y
    int8_t m_targetType;        // coordinate kind of the target
    int8_t m_stopAtTarget;      // stop when the target is reached
    int8_t m_noHorizontal;      // horizontal movement disabled
    int8_t m_noVertical;        // vertical movement disabled
    int8_t m_mirrorX;           // mirror X when placed facing right
    int8_t m_mirrorY;           // mirror Y when placed facing right
    int8_t m_reverseOnTurn;     // reverse the speed when the facing changes (fixed facing only)
    int8_t m_noJitter;          // prevent jitter (slower)
    int8_t m_keepFacing;        // [162] do not change the character's facing
    int8_t m_settingType;       // which two of time, speed and distance are given
    int16_t m_speed;            // -200..200; circle move: angle per step, -180..180
    int16_t m_speedClone;       // added per clone
    int16_t m_distance;         // 1..64 (warp 0..64); circle move: end angle
    int16_t m_distanceClone;    // added per clone
    int8_t m_distanceUnit;      // [159] 0 half blocks (16 dots), 1 dots
    int16_t m_extra;            // circle move: radius in hbl; homing move: inaccuracy
    int16_t m_extraClone;       // added per clone
    int8_t m_inertia;           // inertia on
    int16_t m_maxSpeed;         // maximum speed under inertia, 0..200
    double m_turnSpeedFactor;   // speed correction on a change of direction, 0.0..9.9
    int8_t m_noMoveAnime;       // [162] do not switch to the move animation
};

// Equal when every registered field is (SerializableRecord::IsEqual).
bool operator==(const cEdMove& a, const cEdMove& b);
inline bool operator!=(const cEdMove& a, const cEdMove& b) { return !(a == b); }
