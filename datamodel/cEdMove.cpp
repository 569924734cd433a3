/*
 * Implements the movement parameter block. The fields registered depend on the data version, so a
 * file's own layout can be read. Read then clears the members that version did not store and
 * validates the choices. There is one Validate for every movement kind, and CloneDistanceDots
 * turns a clone's distance into dots.
 */
#include "datamodel/cEdMove.h"

#include "datamodel/MoveVocabulary.h"
#include "datamodel/VocabularyTable.h"

namespace {
// The versions from which later members are stored.
const int32_t VERSION_MIRROR_ROTATION = 158;
const int32_t VERSION_DISTANCE_UNIT = 159;
const int32_t VERSION_KEEP_FACING = 162;

// One half block (hbl) is 16 dots.
const int32_t DOTS_PER_HBL = 16;

// The largest table each way-setting member can index.
const int32_t SPEC_TYPE_ROWS = WARP_SETTING_COUNT;
const int32_t DIRECTION_ROWS = MOVE_DIRECTION_COUNT;
const int32_t TARGET_TYPE_ROWS = MOVE_TARGET_TYPE_COUNT;
const int32_t SETTING_TYPE_ROWS = SPEED_SET_TYPE_COUNT;

}  // namespace

cEdMove::cEdMove()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

cEdMove& cEdMove::operator=(const cEdMove& src)
{
    // The base part is assigned first, then CopyFrom copies the registered fields.
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);  // every member is a registered field
    }
    return *this;
}

void cEdMove::SetDefaults()
{
    Clear();
    // Clear leaves everything at 0; only these members have non-zero defaults.
    m_mirrorRotation = 1;
    m_useTargetX = 1;
    m_useTargetY = 1;
    m_stopAtTarget = 1;
    m_mirrorX = 1;
    m_reverseOnTurn = 1;
    m_speed = 10;
    m_turnSpeedFactor = 1.0;
}

void cEdMove::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField1(&m_specType, 1);
    AddField1(&m_direction, 1);
    AddField2(&m_angle, 1);
    AddField2(&m_angleClone, 1);
    // A version-gated field shifts every later field in the stream. A version-158 file stores
    // m_mirrorRotation after m_angleClone but has neither m_keepFacing nor m_distanceUnit.
    if (nVersion >= VERSION_MIRROR_ROTATION) AddField1(&m_mirrorRotation, 1);
    AddField1(&m_useTargetX, 1);
    AddField1(&m_useTargetY, 1);
    AddField2(&m_targetX, 1);
    AddField2(&m_targetY, 1);
    AddField2(&m_targetXDot, 1);
    AddField2(&m_targetYDot, 1);
    AddField1(&m_targetType, 1);
    AddField1(&m_stopAtTarget, 1);
    AddField1(&m_noHorizontal, 1);
    AddField1(&m_noVertical, 1);
    AddField1(&m_mirrorX, 1);
    AddField1(&m_mirrorY, 1);
    AddField1(&m_reverseOnTurn, 1);
    AddField1(&m_noJitter, 1);
    // m_keepFacing and m_noMoveAnime (at the end) share version 162 and are either both present or
    // both absent.
    if (nVersion >= VERSION_KEEP_FACING) AddField1(&m_keepFacing, 1);
    AddField1(&m_settingType, 1);
    AddField2(&m_speed, 1);
    AddField2(&m_speedClone, 1);
    AddField2(&m_distance, 1);
    AddField2(&m_distanceClone, 1);
    if (nVersion >= VERSION_DISTANCE_UNIT) AddField1(&m_distanceUnit, 1);
    AddField2(&m_extra, 1);
    AddField2(&m_extraClone, 1);
    AddField1(&m_inertia, 1);
    AddField2(&m_maxSpeed, 1);
    AddField8(&m_turnSpeedFactor, 1);
    if (nVersion >= VERSION_KEEP_FACING) AddField1(&m_noMoveAnime, 1);
}

// Members that an older file did not store are cleared: they did not exist, and
// their behaviour was that of 0 (no mirrored rotation, distances in half blocks,
// facing and move animation changed as before).
bool cEdMove::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    if (FileDataVersion < VERSION_MIRROR_ROTATION) m_mirrorRotation = 0;
    if (FileDataVersion < VERSION_DISTANCE_UNIT) m_distanceUnit = 0;
    if (FileDataVersion < VERSION_KEEP_FACING) {
        m_keepFacing = 0;
        m_noMoveAnime = 0;
    }
    // Validate runs only after reading; Write stores the members as they are.
    Validate();
    return true;
}

bool cEdMove::Write(RecordFile& file)
{
    return SerializableRecord::Write(file);
}

void cEdMove::Validate()
{
    ResetOutside(m_specType, SPEC_TYPE_ROWS);
    ResetOutside(m_direction, DIRECTION_ROWS);
    ResetOutside(m_targetType, TARGET_TYPE_ROWS);
    ResetOutside(m_settingType, SETTING_TYPE_ROWS);
    ResetOutside(m_distanceUnit, DISTANCE_UNIT_COUNT);
}

int32_t cEdMove::CloneDistanceDots(int32_t nClone) const
{
    // Example: distance 4, per-clone 2 and clone 3 give 10. With unit 1 that is 10 dots; with unit
    // 0 it is 160 dots. Any unit value other than 1 counts as half blocks.
    int32_t nDistance = m_distance + nClone * m_distanceClone;
    return m_distanceUnit == 1 ? nDistance : nDistance * DOTS_PER_HBL;
}

bool operator==(const cEdMove& a, const cEdMove& b)
{
    return SerializableRecord::IsEqual(a, b) != 0;
}
