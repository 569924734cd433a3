/*
 * Implements the shot parameter block, following the same pattern as the move block. Fields are
 * registered by data version. Read applies migrations to files of version 500 or older, then
 * validates. Write validates before storing, and equality compares the registered fields.
 */
#include "datamodel/cEdShot.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/ShotVocabulary.h"
#include "datamodel/VocabularyTable.h"

namespace {
// The versions from which later members are stored or have their meaning.
const int32_t VERSION_MIRROR_ROTATION = 158;
const int32_t VERSION_FAIL_ON_ENEMY = 197;
const int32_t VERSION_SYNC_SCROLL = 211;          // stored from here...
const int32_t VERSION_SYNC_SCROLL_CHOSEN = 212;   // ...but chosen by the user only from here
const int32_t VERSION_ACCEL = 213;
// Files of this version or older go through ApplyMigrations. Each step there tests its own
// version, so an old file receives every migration newer than itself.
const int32_t LAST_MIGRATED_VERSION = 500;
}  // namespace

cEdShot::cEdShot()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

cEdShot& cEdShot::operator=(const cEdShot& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);  // every member is a registered field
    }
    return *this;
}

void cEdShot::SetDefaults()
{
    Clear();
    // Clear zeroes every member; only these defaults differ from 0.
    m_forceOfUser = 1;
    m_mirrorRotation = 1;
    m_mirrorOffsetX = 1;
    m_mirrorOffsetY = 0;
    m_giant = 1;
}

void cEdShot::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField1(&m_count, 1);
    AddField1(&m_formation, 1);
    // The formation parameters are registered as one array of SHOT_FIELD_PARAM_COUNT int16 values;
    // the move parameters below are registered the same way.
    AddField2(m_formationParams, SHOT_FIELD_PARAM_COUNT);
    AddField1(&m_direction, 1);
    AddField1(&m_aimAtTarget, 1);
    AddField2(&m_angle, 1);
    AddField2(&m_angleClone, 1);
    if (nVersion >= VERSION_MIRROR_ROTATION) AddField1(&m_mirrorRotation, 1);
    AddField2(&m_spread, 1);
    AddField1(&m_posByAngle, 1);
    AddField1(&m_clones, 1);
    AddField2(&m_offsetX, 1);
    AddField2(&m_offsetXClone, 1);
    AddField2(&m_offsetY, 1);
    AddField2(&m_offsetYClone, 1);
    AddField1(&m_mirrorOffsetX, 1);
    AddField1(&m_mirrorOffsetY, 1);
    AddField2(&m_graphic, 1);
    AddField1(&m_z, 1);
    AddField1(&m_transparent, 1);
    AddField1(&m_forceOfUser, 1);
    AddField1(&m_force, 1);
    AddField1(&m_reserved1, 1);
    AddField1(&m_giant, 1);
    AddField1(&m_reserved2, 1);
    AddField1(&m_moveType, 1);
    AddField2(m_moveParams, SHOT_FIELD_PARAM_COUNT);
    if (nVersion >= VERSION_SYNC_SCROLL) AddField1(&m_syncScroll, 1);
    AddField2(&m_speed, 1);
    AddField2(&m_speedClone, 1);
    // The acceleration switch, value and per-clone step are gated by one version, so they are
    // always all present or all absent.
    if (nVersion >= VERSION_ACCEL) {
        AddField1(&m_useAccel, 1);
        AddField2(&m_accel, 1);
        AddField2(&m_accelClone, 1);
    }
    AddField2(&m_range, 1);
    AddField1(&m_useRange, 1);
    AddField2(&m_rangeClone, 1);
    AddField1(&m_noVanishAtEnd, 1);
    AddField1(&m_useLifetime, 1);
    AddField2(&m_lifetime, 1);
    AddField2(&m_lifetimeClone, 1);
    AddField1(&m_passBlocks, 1);
    AddField1(&m_passCharas, 1);
    AddField1(&m_vanishOnShot, 1);
    AddField1(&m_vanishValue, 1);
    AddField4(&m_power, 1);
    AddField2(&m_reserved3, 1);
    AddField1(&m_impact, 1);
    AddField2(&m_effect, 1);
    AddField1(&m_itemPaletteKind, 1);
    AddField2(&m_itemIndex, 1);
    AddField1(&m_summonType, 1);
    AddField1(&m_failOnHero, 1);
    if (nVersion >= VERSION_FAIL_ON_ENEMY) AddField1(&m_failOnEnemy, 1);
    AddField1(&m_summonPaletteKind, 1);
    AddField2(&m_summonIndex, 1);
    AddField1(&m_summonForceMode, 1);
    AddField1(&m_zeroScore, 1);
    AddField1(&m_reverseFacing, 1);
}

bool cEdShot::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Migrations run before Validate, so migrated values are validated as well.
    if (FileDataVersion <= LAST_MIGRATED_VERSION) ApplyMigrations(FileDataVersion);
    Validate();
    return true;
}

bool cEdShot::Write(RecordFile& file)
{
    Validate();
    return SerializableRecord::Write(file);
}

// Older files behave as they did when they were written: no mirrored rotation, a
// block summon that failed on the hero also failed on enemies, homing shots always
// moved with the auto-scroll, and there was no acceleration.
void cEdShot::ApplyMigrations(int32_t nVersion)
{
    if (nVersion < VERSION_MIRROR_ROTATION) m_mirrorRotation = 0;
    // Example: a version-190 file whose hero flag is 1 gets 1 for enemies too.
    if (nVersion < VERSION_FAIL_ON_ENEMY) m_failOnEnemy = m_failOnHero;
    // Keyed on 212, not 211: a version-211 file stored a value the user could not choose, so that
    // value is replaced from the move type.
    if (nVersion < VERSION_SYNC_SCROLL_CHOSEN) m_syncScroll = IsHomingMoveType(m_moveType) ? 1 : 0;
    if (nVersion < VERSION_ACCEL) {
        m_useAccel = 0;
        m_accel = 0;
        m_accelClone = 0;
    }
}

void cEdShot::Validate()
{
    // A zero or negative size becomes 1, the normal size.
    if (m_giant <= 0) m_giant = 1;
    // An effect index outside the project's effect database becomes 0.
    if (!IsTableRow(m_effect, ProjectDatabases.m_cgEffect.Count())) m_effect = 0;
}

bool operator==(const cEdShot& a, const cEdShot& b)
{
    return SerializableRecord::IsEqual(a, b) != 0;
}
