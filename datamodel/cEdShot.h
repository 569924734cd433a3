#pragma once
// cEdShot: the parameter block of the commands that create objects: the shot
// (character command kind 11), the sword (12) and the block, character and item
// summons (13 to 15). A command record owns at most one and writes it inside its
// own record. One layout serves all five kinds; each uses a subset of the members
// and a few change meaning with the kind (the sword reads m_moveType as its
// SwordType index; the character and item summons read m_range / m_useRange as
// their lifetime in 1/10 s).
//
// Stream: 58 fixed fields (two of them triples of int16), 91 bytes, no strings.
// The file order differs from the declaration order below: m_range is stored
// before m_useRange, and the last eight members are stored as m_summonType,
// m_failOnHero, m_failOnEnemy, m_summonPaletteKind, m_summonIndex,
// m_summonForceMode, m_zeroScore, m_reverseFacing. Members added later are stored
// from the data version in brackets.
#include <cstdint>

#include "library/core/SerializableRecord.h"

const int32_t SHOT_FIELD_PARAM_COUNT = 3;  // elements of m_formationParams and m_moveParams

class cEdShot : public SerializableRecord {
public:
    cEdShot();
    cEdShot(const cEdShot& src) = default;
    cEdShot& operator=(const cEdShot& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // A size factor below 1 becomes 1; an effect index outside the project's Effect
    // database (ProjectDatabases) becomes 0, the empty effect.
    void Validate();

    int8_t m_count = 0;             // "発射数" / "数", 1..127
    int8_t m_formation = 0;         // row of ShotFormationNames
    int16_t m_formationParams[SHOT_FIELD_PARAM_COUNT] = {};  // 0..999, see ShotFormationParam
    int8_t m_direction = 0;         // row of MoveDirectionNames
    int8_t m_aimAtTarget = 0;       // "ターゲットを狙って角度を設定"
    int16_t m_angle = 0;            // "角度のズレ", -7200..7200
    int16_t m_angleClone = 0;       // added per clone
    int8_t m_mirrorRotation = 0;    // [158] "使用者が右向きなら逆回転"
    int16_t m_spread = 0;           // "分散角度", 0..180
    int8_t m_posByAngle = 0;        // "角度に応じて発射位置を変更"
    int8_t m_clones = 0;            // "分身数", 0..20
    int16_t m_offsetX = 0;          // firing or summoning position, dots, -640..640
    int16_t m_offsetXClone = 0;
    int16_t m_offsetY = 0;
    int16_t m_offsetYClone = 0;
    int8_t m_mirrorOffsetX = 0;     // "右向きなら反転"
    int8_t m_mirrorOffsetY = 0;
    int16_t m_graphic = 0;          // "グラフィック", 1..120
    int8_t m_z = 0;                 // "Z座標", 0..7
    int8_t m_transparent = 0;       // "透明"
    int8_t m_forceOfUser = 0;       // "使用者と同じ": the user's force instead of m_force
    int8_t m_force = 0;             // "勢力", 0..7 (0..8 for a summoned character)
    int8_t m_reserved1 = 0;         // set by no control; kept as read
    int8_t m_giant = 0;             // "巨大化", 1..10: drawn n times larger each way
    int8_t m_reserved2 = 0;         // set by no control; kept as read
    int8_t m_moveType = 0;          // shot: row of ShotMoveTypeNames; sword: SwordType index
    int16_t m_moveParams[SHOT_FIELD_PARAM_COUNT] = {};  // 0..999, see ShotMoveTypeParam
    int8_t m_syncScroll = 0;        // [211] move with the auto-scroll
    int16_t m_speed = 0;            // -200..200
    int16_t m_speedClone = 0;
    int8_t m_useAccel = 0;          // [213] "加速度"
    int16_t m_accel = 0;            // [213] -200..200
    int16_t m_accelClone = 0;       // [213]
    int8_t m_useRange = 0;          // the flight distance (summons: the lifetime) applies
    int16_t m_range = 0;            // "飛距離(hbl)" 0..64; summons: "存在時間(1/10s)" 1..9999
    int16_t m_rangeClone = 0;       // -40..40
    int8_t m_noVanishAtEnd = 0;     // "最後に消滅しない"
    int8_t m_useLifetime = 0;       // "存在時間(1/10s)"
    int16_t m_lifetime = 0;         // 1..999
    int16_t m_lifetimeClone = 0;    // -99..99
    int8_t m_passBlocks = 0;        // "ブロックを貫通"
    int8_t m_passCharas = 0;        // "キャラを貫通"
    int8_t m_vanishOnShot = 0;      // "ショットに当たると消滅"
    int8_t m_vanishValue = 0;       // "消滅値", 1..9
    int32_t m_power = 0;            // "威力", -999999..999999
    int16_t m_reserved3 = 0;        // set by no control; kept as read
    int8_t m_impact = 0;            // "衝撃(hbl)", -20..20
    int16_t m_effect = 0;           // "エフェクト": index into the Effect database
    int8_t m_itemPaletteKind = 0;   // "取得アイテム": 0 none, 1 common, 2 stage palette
    int16_t m_itemIndex = 0;        // index in that item palette
    int8_t m_summonType = 0;        // block summon: row of BlockSummonTypeNames
    int8_t m_summonPaletteKind = 0; // 0 common palette, 1 stage palette
    int16_t m_summonIndex = 0;      // index in that palette
    int8_t m_summonForceMode = 0;   // row of SummonForceModeNames
    int8_t m_failOnHero = 0;        // block summon fails on a hero in the way
    int8_t m_failOnEnemy = 0;       // [197] block summon fails on an enemy in the way
    int8_t m_zeroScore = 0;         // "獲得スコアを0にする"
    int8_t m_reverseFacing = 0;     // "向き反転（使用者の逆の向きになる）"

private:
    void ApplyMigrations(int32_t nVersion);
};

// Equal when every registered field is (SerializableRecord::IsEqual).
bool operator==(const cEdShot& a, const cEdShot& b);
inline bool operator!=(const cEdShot& a, const cEdShot& b) { return !(a == b); }
