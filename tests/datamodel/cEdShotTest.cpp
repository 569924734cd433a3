// The shot parameter block: its stream in file order (which differs from the
// declaration order), old versions read with their own field lists and migrated,
// the validation against the Effect database, and the shot vocabulary tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/MoveVocabulary.h"
#include "datamodel/ShotVocabulary.h"
#include "datamodel/VocabularyTable.h"
#include "datamodel/cEdShot.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

// The stored fields in file order: element width, element count and the version
// from which the field is stored (0: always). Written down apart from the class, so
// that a moved or re-typed field fails these tests.
struct FieldLayout {
    int width;
    int count;
    int from;
};
const FieldLayout kShotFields[58] = {
    {1, 1, 0},    // 0 count
    {1, 1, 0},    // 1 formation
    {2, 3, 0},    // 2 formationParams
    {1, 1, 0},    // 3 direction
    {1, 1, 0},    // 4 aimAtTarget
    {2, 1, 0},    // 5 angle
    {2, 1, 0},    // 6 angleClone
    {1, 1, 158},  // 7 mirrorRotation
    {2, 1, 0},    // 8 spread
    {1, 1, 0},    // 9 posByAngle
    {1, 1, 0},    // 10 clones
    {2, 1, 0},    // 11 offsetX
    {2, 1, 0},    // 12 offsetXClone
    {2, 1, 0},    // 13 offsetY
    {2, 1, 0},    // 14 offsetYClone
    {1, 1, 0},    // 15 mirrorOffsetX
    {1, 1, 0},    // 16 mirrorOffsetY
    {2, 1, 0},    // 17 graphic
    {1, 1, 0},    // 18 z
    {1, 1, 0},    // 19 transparent
    {1, 1, 0},    // 20 forceOfUser
    {1, 1, 0},    // 21 force
    {1, 1, 0},    // 22 reserved1
    {1, 1, 0},    // 23 giant
    {1, 1, 0},    // 24 reserved2
    {1, 1, 0},    // 25 moveType
    {2, 3, 0},    // 26 moveParams
    {1, 1, 211},  // 27 syncScroll
    {2, 1, 0},    // 28 speed
    {2, 1, 0},    // 29 speedClone
    {1, 1, 213},  // 30 useAccel
    {2, 1, 213},  // 31 accel
    {2, 1, 213},  // 32 accelClone
    {2, 1, 0},    // 33 range
    {1, 1, 0},    // 34 useRange
    {2, 1, 0},    // 35 rangeClone
    {1, 1, 0},    // 36 noVanishAtEnd
    {1, 1, 0},    // 37 useLifetime
    {2, 1, 0},    // 38 lifetime
    {2, 1, 0},    // 39 lifetimeClone
    {1, 1, 0},    // 40 passBlocks
    {1, 1, 0},    // 41 passCharas
    {1, 1, 0},    // 42 vanishOnShot
    {1, 1, 0},    // 43 vanishValue
    {4, 1, 0},    // 44 power
    {2, 1, 0},    // 45 reserved3
    {1, 1, 0},    // 46 impact
    {2, 1, 0},    // 47 effect
    {1, 1, 0},    // 48 itemPaletteKind
    {2, 1, 0},    // 49 itemIndex
    {1, 1, 0},    // 50 summonType
    {1, 1, 0},    // 51 failOnHero
    {1, 1, 197},  // 52 failOnEnemy
    {1, 1, 0},    // 53 summonPaletteKind
    {2, 1, 0},    // 54 summonIndex
    {1, 1, 0},    // 55 summonForceMode
    {1, 1, 0},    // 56 zeroScore
    {1, 1, 0},    // 57 reverseFacing
};
enum {
    F_MIRROR_ROTATION = 7, F_FORCE_OF_USER = 20, F_GIANT = 23, F_MOVE_TYPE = 25, F_SYNC_SCROLL = 27,
    F_USE_ACCEL = 30, F_ACCEL = 31, F_ACCEL_CLONE = 32, F_MIRROR_OFFSET_X = 15, F_EFFECT = 47,
    F_FAIL_ON_HERO = 51, F_FAIL_ON_ENEMY = 52,
};

// One value per field; every element of a triple takes the field's value plus its
// position (a triple of 0 stays all 0), so that a misaligned element shows too.
typedef std::vector<int> ShotValues;

std::vector<uint8_t> ShotStream(int version, const ShotValues& v)
{
    ByteBuilder b;
    int n = 0;
    for (const FieldLayout& f : kShotFields) n += version >= f.from ? 1 : 0;
    b.I32(n);
    for (size_t i = 0; i < 58; ++i) {
        const FieldLayout& f = kShotFields[i];
        if (version < f.from) continue;
        for (int e = 0; e < f.count; ++e) {
            int value = v[i] == 0 ? 0 : v[i] + e;
            if (f.width == 1) b.I8(static_cast<int8_t>(value));
            else if (f.width == 2) b.I16(static_cast<int16_t>(value));
            else b.I32(value);
        }
    }
    b.I32(0);  // no strings
    return b.Data();
}

std::vector<uint8_t> ShotFile(int version, const ShotValues& v)
{
    return ByteBuilder().I32(version).Append(ShotStream(version, v)).Data();
}

// Field i holds i + 1 (triples i + 1, i + 2, i + 3): all distinct, and every value
// passes the validation once the Effect database holds more than 48 records.
ShotValues DistinctValues()
{
    ShotValues v(58);
    for (int i = 0; i < 58; ++i) v[i] = i + 1;
    return v;
}

ShotValues DefaultValues()
{
    ShotValues v(58, 0);
    v[F_MIRROR_ROTATION] = v[F_MIRROR_OFFSET_X] = v[F_FORCE_OF_USER] = v[F_GIANT] = 1;
    return v;
}

class ShotTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        ProjectDatabases.SetDefaults();
        ProjectDatabases.m_cgEffect.Resize(60);
    }
    void TearDown() override
    {
        ProjectDatabases.SetDefaults();
        TempDirTest::TearDown();
    }
    std::vector<uint8_t> Saved(cEdShot& s)
    {
        EXPECT_EQ(1, s.Save("shot.dat"));
        return ReadFileBytes("shot.dat");
    }
    void Load(cEdShot& s, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, s.Load("in.dat"));
    }
};

TEST_F(ShotTest, DefaultBlockGoldenBytes)
{
    cEdShot s;
    std::vector<uint8_t> expected = ShotFile(501, DefaultValues());
    EXPECT_EQ(4u + 4 + 91 + 4, expected.size());
    EXPECT_EQ(Hex(expected), Hex(Saved(s)));
    EXPECT_EQ(58, s.Fields().Count());
}

// Every member set by name to its field's position: the file must hold them in
// registration order, which puts m_range before m_useRange and the block-summon
// flags before the summon palette, unlike the declaration.
TEST_F(ShotTest, FileOrderIsTheRegistrationOrder)
{
    cEdShot s;
    s.m_count = 1;
    s.m_formation = 2;
    s.m_formationParams[0] = 3, s.m_formationParams[1] = 4, s.m_formationParams[2] = 5;
    s.m_direction = 4;
    s.m_aimAtTarget = 5;
    s.m_angle = 6;
    s.m_angleClone = 7;
    s.m_mirrorRotation = 8;
    s.m_spread = 9;
    s.m_posByAngle = 10;
    s.m_clones = 11;
    s.m_offsetX = 12;
    s.m_offsetXClone = 13;
    s.m_offsetY = 14;
    s.m_offsetYClone = 15;
    s.m_mirrorOffsetX = 16;
    s.m_mirrorOffsetY = 17;
    s.m_graphic = 18;
    s.m_z = 19;
    s.m_transparent = 20;
    s.m_forceOfUser = 21;
    s.m_force = 22;
    s.m_reserved1 = 23;
    s.m_giant = 24;
    s.m_reserved2 = 25;
    s.m_moveType = 26;
    s.m_moveParams[0] = 27, s.m_moveParams[1] = 28, s.m_moveParams[2] = 29;
    s.m_syncScroll = 28;
    s.m_speed = 29;
    s.m_speedClone = 30;
    s.m_useAccel = 31;
    s.m_accel = 32;
    s.m_accelClone = 33;
    s.m_useRange = 35;
    s.m_range = 34;
    s.m_rangeClone = 36;
    s.m_noVanishAtEnd = 37;
    s.m_useLifetime = 38;
    s.m_lifetime = 39;
    s.m_lifetimeClone = 40;
    s.m_passBlocks = 41;
    s.m_passCharas = 42;
    s.m_vanishOnShot = 43;
    s.m_vanishValue = 44;
    s.m_power = 45;
    s.m_reserved3 = 46;
    s.m_impact = 47;
    s.m_effect = 48;
    s.m_itemPaletteKind = 49;
    s.m_itemIndex = 50;
    s.m_summonType = 51;
    s.m_summonPaletteKind = 54;
    s.m_summonIndex = 55;
    s.m_summonForceMode = 56;
    s.m_failOnHero = 52;
    s.m_failOnEnemy = 53;
    s.m_zeroScore = 57;
    s.m_reverseFacing = 58;
    std::vector<uint8_t> expected = ShotFile(501, DistinctValues());
    EXPECT_EQ(Hex(expected), Hex(Saved(s)));

    cEdShot r;
    Load(r, expected);
    EXPECT_EQ(34, r.m_range);
    EXPECT_EQ(35, r.m_useRange);
    EXPECT_EQ(52, r.m_failOnHero);
    EXPECT_EQ(53, r.m_failOnEnemy);
    EXPECT_EQ(54, r.m_summonPaletteKind);
    EXPECT_EQ(55, r.m_summonIndex);
    EXPECT_EQ(45, r.m_power);
    EXPECT_EQ(29, r.m_moveParams[2]);
    EXPECT_EQ(Hex(expected), Hex(Saved(r)));
}

// Each migration at the versions around its threshold. The file's block is a
// homing shot (movement type 5) without scroll sync, with acceleration values and
// a block summon that fails on the hero only.
TEST_F(ShotTest, OldVersionsMigrateAndWriteBackAtCurrentVersion)
{
    struct Case {
        int version;
        int mirrorRotation, failOnEnemy, syncScroll, useAccel;
    };
    const Case cases[] = {
        {100, 0, 1, 1, 0}, {157, 0, 1, 1, 0}, {158, 1, 1, 1, 0}, {196, 1, 1, 1, 0},
        {197, 1, 0, 1, 0}, {210, 1, 0, 1, 0}, {211, 1, 0, 1, 0}, {212, 1, 0, 0, 0},
        {213, 1, 0, 0, 1}, {500, 1, 0, 0, 1}, {501, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ShotValues v = DistinctValues();
        v[F_MIRROR_ROTATION] = 1;
        v[F_MOVE_TYPE] = 5;
        v[F_SYNC_SCROLL] = 0;
        v[F_USE_ACCEL] = 1;
        v[F_FAIL_ON_HERO] = 1;
        v[F_FAIL_ON_ENEMY] = 0;
        cEdShot s;
        s.m_accel = 77;  // a file before 213 stores none: the member becomes 0
        Load(s, ShotFile(c.version, v));
        EXPECT_EQ(c.version, FileDataVersion);
        EXPECT_EQ(c.mirrorRotation, s.m_mirrorRotation);
        EXPECT_EQ(c.failOnEnemy, s.m_failOnEnemy);
        EXPECT_EQ(c.syncScroll, s.m_syncScroll);
        EXPECT_EQ(c.useAccel, s.m_useAccel);
        EXPECT_EQ(c.useAccel ? v[F_ACCEL] : 0, s.m_accel);
        EXPECT_EQ(c.useAccel ? v[F_ACCEL_CLONE] : 0, s.m_accelClone);
        EXPECT_EQ(5, s.m_moveType);
        EXPECT_EQ(v[F_EFFECT], s.m_effect);  // fields after the missing ones stay aligned
        EXPECT_EQ(58, s.m_reverseFacing);

        ShotValues expected = v;
        expected[F_MIRROR_ROTATION] = c.mirrorRotation;
        expected[F_FAIL_ON_ENEMY] = c.failOnEnemy;
        expected[F_SYNC_SCROLL] = c.syncScroll;
        expected[F_USE_ACCEL] = c.useAccel;
        expected[F_ACCEL] = c.useAccel ? v[F_ACCEL] : 0;
        expected[F_ACCEL_CLONE] = c.useAccel ? v[F_ACCEL_CLONE] : 0;
        EXPECT_EQ(Hex(ShotFile(501, expected)), Hex(Saved(s)));
    }
}

// Before 212 the scroll sync follows the movement type, whatever a 211 file stored.
TEST_F(ShotTest, ScrollSyncBefore212FollowsTheHomingTypes)
{
    for (int moveType = 0; moveType < SHOT_MOVE_TYPE_COUNT; ++moveType) {
        for (int stored : {0, 1}) {
            SCOPED_TRACE(moveType * 10 + stored);
            ShotValues v = DefaultValues();
            v[F_MOVE_TYPE] = moveType;
            v[F_SYNC_SCROLL] = stored;
            cEdShot s;
            Load(s, ShotFile(211, v));
            EXPECT_EQ(moveType >= 4 && moveType <= 7 ? 1 : 0, s.m_syncScroll);
            Load(s, ShotFile(212, v));
            EXPECT_EQ(stored, s.m_syncScroll);
        }
    }
}

TEST_F(ShotTest, ValidationRepairsSizeAndEffectOnReadAndWrite)
{
    ProjectDatabases.m_cgEffect.Resize(5);
    struct Case {
        int giant, effect;
        int expectGiant, expectEffect;
    };
    const Case cases[] = {
        {0, -1, 1, 0}, {-3, 5, 1, 0}, {1, 4, 1, 4}, {10, 0, 10, 0}, {-128, -32768, 1, 0}, {2, 32767, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.giant * 100000 + c.effect);
        ShotValues v = DefaultValues();
        v[F_GIANT] = c.giant;
        v[F_EFFECT] = c.effect;
        cEdShot read;
        Load(read, ShotFile(501, v));
        EXPECT_EQ(c.expectGiant, read.m_giant);
        EXPECT_EQ(c.expectEffect, read.m_effect);

        cEdShot written;
        written.m_giant = static_cast<int8_t>(c.giant);
        written.m_effect = static_cast<int16_t>(c.effect);
        ShotValues expected = DefaultValues();
        expected[F_GIANT] = c.expectGiant;
        expected[F_EFFECT] = c.expectEffect;
        EXPECT_EQ(Hex(ShotFile(501, expected)), Hex(Saved(written)));
    }
}

TEST_F(ShotTest, DamagedStreamFailsAndLeavesTheBlock)
{
    std::vector<uint8_t> good = ShotFile(501, DistinctValues());
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    std::vector<uint8_t> tooMany = ByteBuilder().I32(501).I32(59).Data();
    tooMany.resize(tooMany.size() + 120, 0);
    std::vector<uint8_t> tooManyForOldVersion = ShotFile(501, DistinctValues());
    tooManyForOldVersion[0] = 196 & 0xFF;  // 58 fields claimed by a version storing 53
    tooManyForOldVersion[1] = 0;
    for (const std::vector<uint8_t>* bytes : {&truncated, &tooMany, &tooManyForOldVersion}) {
        ASSERT_TRUE(ByteBuilder().Append(*bytes).WriteTo("bad.dat"));
        cEdShot s;
        EXPECT_EQ(0, s.Load("bad.dat"));
        EXPECT_EQ(Hex(ShotFile(501, DefaultValues())), Hex(Saved(s)));
    }
}

TEST_F(ShotTest, CopiesCarryEveryMemberAndDescribeThemselves)
{
    cEdShot a;
    Load(a, ShotFile(501, DistinctValues()));
    cEdShot b(a);
    cEdShot c;
    c = b;
    for (cEdShot* p : {&b, &c}) {
        ASSERT_EQ(58, p->Fields().Count());
        for (const FieldDesc& d : p->Fields()) EXPECT_EQ(p, d.owner);
        EXPECT_EQ(Hex(ShotFile(501, DistinctValues())), Hex(Saved(*p)));
    }
    c.m_power = 5;
    EXPECT_EQ(45, b.m_power);
}

TEST(ShotVocabulary, TablesAndTheirTerminators)
{
    struct Table {
        const char* const* names;
        int count;
        const char* first;
        const char* last;
    };
    const Table tables[] = {
        {ShotFormationNames, SHOT_FORMATION_COUNT, "直進A", "包囲"},
        {ShotMoveTypeNames, SHOT_MOVE_TYPE_COUNT, "直進", "落下"},
        {BlockSummonTypeNames, BLOCK_SUMMON_TYPE_COUNT, "ブロックを召喚", "ブロックがなければ召喚、ブロックがあれば消す"},
        {SummonPaletteNames, SUMMON_PALETTE_COUNT, "コモンパレット", "ステージパレット"},
        {SummonPaletteCommonOnlyNames, 1, "コモンパレット", "コモンパレット"},
        {SummonForceModeNames, SUMMON_FORCE_MODE_COUNT, "パレットの設定に準ずる", "番号で指定"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.first);
        EXPECT_EQ(t.count, CountTableRows(t.names));
        EXPECT_STREQ(t.first, t.names[0]);
        EXPECT_STREQ(t.last, t.names[t.count - 1]);
        EXPECT_STREQ("", t.names[t.count]);
    }
    EXPECT_STREQ("近いキャラへ誘導（対象死亡時、誘導を無効化）", ShotMoveTypeNames[5]);
    EXPECT_STREQ("近いキャラへ誘導（対象死亡時、対象を変更）", ShotMoveTypeNames[7]);
    EXPECT_EQ(7u, sizeof ShotFormationNames / sizeof ShotFormationNames[0]);
}

void ExpectRow(const ParamLabelRow& row, const char* label, int min, int max, int def)
{
    EXPECT_STREQ(label, row.m_strLabel);
    EXPECT_EQ(min, row.m_nMin);
    EXPECT_EQ(max, row.m_nMax);
    EXPECT_EQ(def, row.m_nDefault);
}

TEST(ShotVocabulary, ParameterRowsOfFormationsAndMovementTypes)
{
    EXPECT_EQ(18u, sizeof ShotFormationParams / sizeof ShotFormationParams[0]);
    EXPECT_EQ(30u, sizeof ShotMoveTypeParams / sizeof ShotMoveTypeParams[0]);
    ExpectRow(ShotFormationParam(0, 0), "間隔(hbl)", 0, 40, 0);
    ExpectRow(ShotFormationParam(2, 0), "角度", 0, 180, 30);
    ExpectRow(ShotFormationParam(3, 1), "列の数", 1, 50, 1);
    ExpectRow(ShotFormationParam(3, 2), "列の間隔(hbl)", 0, 40, 0);
    ExpectRow(ShotFormationParam(4, 0), "", 0, 0, 0);
    ExpectRow(ShotFormationParam(5, 0), "距離(hbl)", 0, 40, 6);
    ExpectRow(ShotMoveTypeParam(0, 0), "", 0, 0, 0);
    ExpectRow(ShotMoveTypeParam(2, 1), "対象勢力", 0, 7, 0);
    ExpectRow(ShotMoveTypeParam(5, 1), "誘導終了(hbl)", 0, 999, 999);
    ExpectRow(ShotMoveTypeParam(7, 2), "対象勢力", 0, 7, 0);
    ExpectRow(ShotMoveTypeParam(8, 0), "波の最大(hbl)", 0, 100, 4);
    ExpectRow(ShotMoveTypeParam(8, 2), "開始角度", 0, 359, 0);
    ExpectRow(ShotMoveTypeParam(9, 0), "軌道変更(hbl)", 0, 40, 0);

    // Every used row: default within its range; unused rows all zero.
    for (const ParamLabelRow& row : ShotMoveTypeParams) {
        if (!row.IsUsed()) ExpectRow(row, "", 0, 0, 0);
        EXPECT_LE(row.m_nMin, row.m_nDefault);
        EXPECT_LE(row.m_nDefault, row.m_nMax);
    }
    // Stored rows from a damaged file never read past the tables.
    for (int bad : {-1, 6, 127, -128}) ExpectRow(ShotFormationParam(bad, 0), "", 0, 0, 0);
    for (int bad : {-1, 10, 127}) ExpectRow(ShotMoveTypeParam(bad, 1), "", 0, 0, 0);
    ExpectRow(ShotMoveTypeParam(8, 3), "", 0, 0, 0);
    ExpectRow(ShotMoveTypeParam(8, -1), "", 0, 0, 0);
    EXPECT_EQ(MOVE_DIRECTION_COUNT, CountTableRows(MoveDirectionNames));  // the direction table shots use
}

}  // namespace
