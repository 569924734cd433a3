// The move parameter block: its stream at the current version, old versions read
// with their own field lists and migrated, and the bytes written back at 501.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/cEdMove.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

// The stored fields in stream order: width in bytes and the version from which the
// field is stored (0: always). Written down from the record's field list, apart
// from the class, so that a moved or re-typed field fails these tests.
struct FieldSpec {
    int width;
    int from;
};
const FieldSpec kMoveFields[32] = {
    {1, 0},    // specType
    {1, 0},    // direction
    {2, 0},    // angle
    {2, 0},    // angleClone
    {1, 158},  // mirrorRotation
    {1, 0},    // useTargetX
    {1, 0},    // useTargetY
    {2, 0},    // targetX
    {2, 0},    // targetY
    {2, 0},    // targetXDot
    {2, 0},    // targetYDot
    {1, 0},    // targetType
    {1, 0},    // stopAtTarget
    {1, 0},    // noHorizontal
    {1, 0},    // noVertical
    {1, 0},    // mirrorX
    {1, 0},    // mirrorY
    {1, 0},    // reverseOnTurn
    {1, 0},    // noJitter
    {1, 162},  // keepFacing
    {1, 0},    // settingType
    {2, 0},    // speed
    {2, 0},    // speedClone
    {2, 0},    // distance
    {2, 0},    // distanceClone
    {1, 159},  // distanceUnit
    {2, 0},    // extra
    {2, 0},    // extraClone
    {1, 0},    // inertia
    {2, 0},    // maxSpeed
    {8, 0},    // turnSpeedFactor
    {1, 162},  // noMoveAnime
};
const int MIRROR_ROTATION = 4, KEEP_FACING = 19, DISTANCE_UNIT = 25, NO_MOVE_ANIME = 31, TURN_FACTOR = 30;

// One value per field (the double as its value).
typedef std::vector<double> MoveValues;

// A distinct, valid value for every field, so that a misaligned read shows.
MoveValues SampleValues()
{
    return {1, 12, -7200, 45, 1, 0, 1, -640, 320, 17, -16, 3, 0, 1, 1, 0, 1, 0, 1, 1,
            2, -200, 7, 64, -40, 1, 20, -20, 1, 200, 2.5, 1};
}

// A file of the given version holding one block with the fields that version stored.
std::vector<uint8_t> MoveFile(int version, const MoveValues& v)
{
    ByteBuilder b;
    b.I32(version);
    int n = 0;
    for (const FieldSpec& f : kMoveFields) n += version >= f.from ? 1 : 0;
    b.I32(n);
    for (size_t i = 0; i < 32; ++i) {
        const FieldSpec& f = kMoveFields[i];
        if (version < f.from) continue;
        if (f.width == 1) b.I8(static_cast<int8_t>(v[i]));
        else if (f.width == 2) b.I16(static_cast<int16_t>(v[i]));
        else b.F64(v[i]);
    }
    b.I32(0);  // no strings
    return b.Data();
}

class MoveTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    std::vector<uint8_t> Saved(cEdMove& m)
    {
        EXPECT_EQ(1, m.Save("move.dat"));
        return ReadFileBytes("move.dat");
    }
};

TEST_F(MoveTest, DefaultBlockGoldenBytes)
{
    cEdMove m;
    std::vector<uint8_t> expected = ByteBuilder()
        .I32(501)
        .I32(32)
        .I8(0).I8(0).I16(0).I16(0)
        .I8(1)                      // mirrorRotation
        .I8(1).I8(1)                // both target flags
        .I16(0).I16(0).I16(0).I16(0)
        .I8(0)                      // targetType
        .I8(1)                      // stopAtTarget
        .I8(0).I8(0)
        .I8(1).I8(0)                // mirrorX, mirrorY
        .I8(1)                      // reverseOnTurn
        .I8(0).I8(0).I8(0)          // noJitter, keepFacing, settingType
        .I16(10).I16(0).I16(0).I16(0)
        .I8(0)                      // distanceUnit
        .I16(0).I16(0)
        .I8(0).I16(0)
        .F64(1.0)
        .I8(0)
        .I32(0)
        .Data();
    EXPECT_EQ(4u + 4 + 52 + 4, expected.size());
    EXPECT_EQ(Hex(expected), Hex(Saved(m)));
}

TEST_F(MoveTest, CurrentVersionRoundTripsEveryField)
{
    MoveValues v = SampleValues();
    ASSERT_TRUE(ByteBuilder().Append(MoveFile(501, v)).WriteTo("in.dat"));
    cEdMove m;
    ASSERT_EQ(1, m.Load("in.dat"));
    EXPECT_EQ(12, m.m_direction);
    EXPECT_EQ(-7200, m.m_angle);
    EXPECT_EQ(-640, m.m_targetX);
    EXPECT_EQ(2, m.m_settingType);
    EXPECT_EQ(-200, m.m_speed);
    EXPECT_EQ(-40, m.m_distanceClone);
    EXPECT_EQ(200, m.m_maxSpeed);
    EXPECT_EQ(2.5, m.m_turnSpeedFactor);
    EXPECT_EQ(1, m.m_noMoveAnime);
    EXPECT_EQ(Hex(MoveFile(501, v)), Hex(Saved(m)));
}

// Each threshold: the file one version below and at it. Members the file did not
// store read as 0 (even where a new block has 1), everything else stays aligned,
// and the block writes back in the 501 layout.
TEST_F(MoveTest, OldVersionsMigrateAndWriteBackAtCurrentVersion)
{
    const int versions[] = {100, 157, 158, 159, 161, 162, 500};
    for (int version : versions) {
        SCOPED_TRACE(version);
        MoveValues v = SampleValues();
        ASSERT_TRUE(ByteBuilder().Append(MoveFile(version, v)).WriteTo("old.dat"));
        cEdMove m;
        m.m_keepFacing = 1;
        m.m_distanceUnit = 1;
        m.m_noMoveAnime = 1;
        ASSERT_EQ(1, m.Load("old.dat"));
        EXPECT_EQ(version, FileDataVersion);

        MoveValues expected = v;
        if (version < 158) expected[MIRROR_ROTATION] = 0;
        if (version < 159) expected[DISTANCE_UNIT] = 0;
        if (version < 162) expected[KEEP_FACING] = expected[NO_MOVE_ANIME] = 0;
        EXPECT_EQ(expected[MIRROR_ROTATION], m.m_mirrorRotation);
        EXPECT_EQ(expected[DISTANCE_UNIT], m.m_distanceUnit);
        EXPECT_EQ(expected[KEEP_FACING], m.m_keepFacing);
        EXPECT_EQ(expected[NO_MOVE_ANIME], m.m_noMoveAnime);
        EXPECT_EQ(v[TURN_FACTOR], m.m_turnSpeedFactor);
        EXPECT_EQ(200, m.m_maxSpeed);
        EXPECT_EQ(Hex(MoveFile(501, expected)), Hex(Saved(m)));
    }
}

TEST_F(MoveTest, Version157BlockHasTheLaterFlagsOff)
{
    cEdMove fresh;
    ASSERT_EQ(1, fresh.m_mirrorRotation);
    MoveValues v(32, 0);
    v[TURN_FACTOR] = 1.0;
    ASSERT_TRUE(ByteBuilder().Append(MoveFile(157, v)).WriteTo("old.dat"));
    cEdMove m;
    ASSERT_EQ(1, m.Load("old.dat"));
    EXPECT_EQ(0, m.m_mirrorRotation);
    EXPECT_EQ(0, m.m_distanceUnit);
    EXPECT_EQ(0, m.m_keepFacing);
    EXPECT_EQ(0, m.m_noMoveAnime);
}

TEST_F(MoveTest, DamagedStreamFailsAndLeavesTheBlock)
{
    std::vector<uint8_t> good = MoveFile(501, SampleValues());
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    std::vector<uint8_t> tooMany = ByteBuilder().I32(501).I32(33).Data();
    tooMany.resize(tooMany.size() + 80, 0);
    for (const std::vector<uint8_t>* bytes : {&truncated, &tooMany}) {
        ASSERT_TRUE(ByteBuilder().Append(*bytes).WriteTo("bad.dat"));
        cEdMove m;
        EXPECT_EQ(0, m.Load("bad.dat"));
        EXPECT_EQ(10, m.m_speed);
        EXPECT_EQ(0, m.m_direction);
        EXPECT_EQ(1.0, m.m_turnSpeedFactor);
    }
}

// Row numbers outside every table the member can index are reset; values that are
// valid for some movement kind stay.
TEST_F(MoveTest, StoredRowsOutsideTheirTablesAreReset)
{
    MoveValues v = SampleValues();
    v[0] = 3;    // specType: warp has rows 0..2
    v[1] = 13;   // direction: rows 0..12
    v[11] = -1;  // targetType
    v[20] = 3;   // settingType: rows 0..2
    v[DISTANCE_UNIT] = 2;
    ASSERT_TRUE(ByteBuilder().Append(MoveFile(501, v)).WriteTo("in.dat"));
    cEdMove m;
    ASSERT_EQ(1, m.Load("in.dat"));
    EXPECT_EQ(0, m.m_specType);
    EXPECT_EQ(0, m.m_direction);
    EXPECT_EQ(0, m.m_targetType);
    EXPECT_EQ(0, m.m_settingType);
    EXPECT_EQ(0, m.m_distanceUnit);

    v[0] = 2;
    v[1] = 12;
    v[11] = 3;
    v[20] = 2;
    ASSERT_TRUE(ByteBuilder().Append(MoveFile(501, v)).WriteTo("in.dat"));
    ASSERT_EQ(1, m.Load("in.dat"));
    EXPECT_EQ(2, m.m_specType);
    EXPECT_EQ(12, m.m_direction);
    EXPECT_EQ(3, m.m_targetType);
    EXPECT_EQ(2, m.m_settingType);
}

TEST_F(MoveTest, CopiesCarryEveryMemberAndDescribeThemselves)
{
    cEdMove a;
    a.m_angle = 90;
    a.m_turnSpeedFactor = 0.5;
    a.m_noMoveAnime = 1;
    cEdMove b(a);
    cEdMove c;
    c = b;
    for (cEdMove* p : {&b, &c}) {
        EXPECT_EQ(90, p->m_angle);
        EXPECT_EQ(0.5, p->m_turnSpeedFactor);
        EXPECT_EQ(1, p->m_noMoveAnime);
        ASSERT_EQ(32, p->Fields().Count());
        for (const FieldDesc& d : p->Fields()) EXPECT_EQ(p, d.owner);
    }
    c.m_angle = 5;
    EXPECT_EQ(90, b.m_angle);
    EXPECT_EQ(Hex(Saved(a)), Hex(Saved(b)));
}

TEST_F(MoveTest, CloneDistanceInDots)
{
    cEdMove m;
    m.m_distance = 3;
    m.m_distanceClone = 2;
    EXPECT_EQ(48, m.CloneDistanceDots(0));
    EXPECT_EQ(112, m.CloneDistanceDots(2));  // (3 + 4) x 16
    m.m_distanceUnit = 1;
    EXPECT_EQ(7, m.CloneDistanceDots(2));
}

}  // namespace
