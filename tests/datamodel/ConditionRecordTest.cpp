// Condition records: the stream at 501, the field lists of older versions, the
// renumbering migrations at each threshold, and the repair of stored table rows.
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/ConditionRecord.h"
#include "datamodel/ConditionVocabulary.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

// The members of a condition as plain values, in stream order at 501.
struct Cond {
    int kind = 0;
    int value = 0;
    int randomMin = 0, randomMax = 0;
    int leftOwner = 0, leftStatus = 0, leftType = 0, leftVarKind = 0, leftVar = 0;
    int rightType = 0, rightOwner = 0, rightStatus = 0, rightVarKind = 0, rightVar = 0;
    int compare = 0, percent = 0, distanceMeasure = 0;
};

// One condition's stream as the given version stored it, written down from the
// record's field list: before 110 two int16 values stood where the operands are now,
// and before 43 there was no percent flag.
void AppendCondition(ByteBuilder& b, int version, const Cond& c, int16_t old1 = 0, int16_t old2 = 0)
{
    // The operands replaced the two int16 values from 110 on, and the percent flag exists from 43
    // on.
    bool bOperands = version >= 110;
    bool bPercent = version >= 43;
    // kind, value, operands or the two old values, compare, percent, distance measure
    b.I32(2 + (bOperands ? 12 : 2) + 1 + (bPercent ? 1 : 0) + 1);
    b.I8(static_cast<int8_t>(c.kind)).I32(c.value);
    if (bOperands) {
        b.I32(c.randomMin).I32(c.randomMax);
        b.I8(static_cast<int8_t>(c.leftOwner)).I8(static_cast<int8_t>(c.leftStatus));
        b.I8(static_cast<int8_t>(c.leftType)).I8(static_cast<int8_t>(c.leftVarKind));
        b.I16(static_cast<int16_t>(c.leftVar));
        b.I8(static_cast<int8_t>(c.rightType));
        b.I8(static_cast<int8_t>(c.rightOwner)).I8(static_cast<int8_t>(c.rightStatus));
        b.I8(static_cast<int8_t>(c.rightVarKind));
        b.I16(static_cast<int16_t>(c.rightVar));
    } else {
        b.I16(old1).I16(old2);
    }
    b.I8(static_cast<int8_t>(c.compare));
    if (bPercent) b.I8(static_cast<int8_t>(c.percent));
    b.I8(static_cast<int8_t>(c.distanceMeasure));
    b.I32(0);  // no strings
}

std::vector<uint8_t> ConditionFile(int version, const Cond& c, int16_t old1 = 0, int16_t old2 = 0)
{
    ByteBuilder b;
    b.I32(version);
    AppendCondition(b, version, c, old1, old2);
    return b.Data();
}

// Copies every record member back into a Cond, so a test can write the loaded state as a 501 file
// and compare bytes.
Cond Members(const ConditionRecord& r)
{
    Cond c;
    c.kind = r.m_kind;
    c.value = r.m_value;
    c.randomMin = r.m_randomMin;
    c.randomMax = r.m_randomMax;
    c.leftOwner = r.m_leftOwner;
    c.leftStatus = r.m_leftStatus;
    c.leftType = r.m_leftType;
    c.leftVarKind = r.m_leftVarKind;
    c.leftVar = r.m_leftVar;
    c.rightType = r.m_rightType;
    c.rightOwner = r.m_rightOwner;
    c.rightStatus = r.m_rightStatus;
    c.rightVarKind = r.m_rightVarKind;
    c.rightVar = r.m_rightVar;
    c.compare = r.m_compare;
    c.percent = r.m_percent;
    c.distanceMeasure = r.m_distanceMeasure;
    return c;
}

class ConditionTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    // Reads a one-condition file into a fresh record.
    ConditionRecord ReadFixture(const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(ByteBuilder().Append(bytes).WriteTo("cond.dat"));
        ConditionRecord r;
        EXPECT_EQ(1, r.Load("cond.dat"));
        return r;
    }
    std::vector<uint8_t> Saved(ConditionRecord& r)
    {
        EXPECT_EQ(1, r.Save("out.dat"));
        return ReadFileBytes("out.dat");
    }
};

TEST_F(ConditionTest, DefaultConditionGoldenBytes)
{
    ConditionRecord r;
    // The 17 fields take 28 bytes: kind 1, value 4, the random range 8, the left operand 4 + 2,
    // the right type 1, the right operand 3 + 2, and compare, percent and distance 1 each.
    std::vector<uint8_t> expected = ByteBuilder().I32(501).I32(17).Raw(std::vector<uint8_t>(28, 0).data(), 28).I32(0).Data();
    EXPECT_EQ(Hex(expected), Hex(Saved(r)));
    // The fixture writer must produce the same bytes as the record, or the byte comparisons below
    // would prove nothing.
    EXPECT_EQ(Hex(ConditionFile(501, Cond())), Hex(expected));
}

TEST_F(ConditionTest, StatusConditionRoundTripsAtCurrentVersion)
{
    Cond c;
    c.kind = 4;
    // Extremes and negatives of each width, so a member written with the wrong width or sign shows
    // in the bytes.
    c.value = -999999;
    c.randomMin = -5;
    c.randomMax = 999999;
    c.leftOwner = 1;
    c.leftStatus = 14;
    c.leftType = 0;
    c.leftVarKind = 1;
    c.leftVar = 300;
    c.rightType = 2;
    c.rightOwner = 2;
    c.rightStatus = 4;
    c.rightVarKind = 1;
    c.rightVar = -2;
    c.compare = 5;
    c.percent = 1;
    c.distanceMeasure = 6;
    ConditionRecord r = ReadFixture(ConditionFile(501, c));
    EXPECT_EQ(-999999, r.m_value);
    EXPECT_EQ(300, r.m_leftVar);
    EXPECT_EQ(2, r.m_rightOwner);
    EXPECT_EQ(-2, r.m_rightVar);
    EXPECT_EQ(5, r.m_compare);
    EXPECT_EQ(Hex(ConditionFile(501, c)), Hex(Saved(r)));
}

struct MigrationCase {
    const char* what;
    int version;
    Cond in;
    Cond out;
};

// Sets only kind, left owner, left status and comparison; every other member stays 0.
Cond Make(int kind, int leftOwner, int leftStatus, int compare)
{
    Cond c;
    c.kind = kind;
    c.leftOwner = leftOwner;
    c.leftStatus = leftStatus;
    c.compare = compare;
    return c;
}

Cond Status(int leftType, int leftOwner, int leftStatus, int rightType, int rightOwner, int rightStatus)
{
    // Kind 4 compares status operands. leftType and rightType decide which side reads a status
    // row: a left type of 0 or a right type of 2 does, as the migration rows below show.
    Cond c = Make(4, leftOwner, leftStatus, 2);
    c.leftType = leftType;
    c.rightType = rightType;
    c.rightOwner = rightOwner;
    c.rightStatus = rightStatus;
    return c;
}

Cond WithValue(Cond c, int value)
{
    c.value = value;
    return c;
}

// A variable condition with every member set, and what a file of version 43 to 109
// keeps of it (the operands were stored from 110 on).
Cond AllMembers()
{
    Cond c = Make(1, 1, 3, 2);
    c.value = 500;
    c.randomMin = -4;
    c.randomMax = 9;
    c.leftType = 1;
    c.leftVarKind = 1;
    c.leftVar = 33;
    c.rightType = 3;
    c.rightOwner = 1;
    c.rightStatus = 2;
    c.rightVarKind = 1;
    c.rightVar = 44;
    c.percent = 1;
    c.distanceMeasure = 5;
    return c;
}

Cond WithoutOperands()
{
    Cond c = Make(1, 0, 0, 2);
    c.value = 500;
    c.percent = 1;
    c.distanceMeasure = 5;
    return c;
}

// One row per threshold, just below and at it.
const MigrationCase kMigrations[] = {
    // The layout: the percent flag from 43, the operands from 110.
    {"layout of 43 to 109", 43, AllMembers(), WithoutOperands()},
    {"layout from 110", 110, AllMembers(), AllMembers()},
    // The two state kinds were inserted before the distance kind in 160.
    {"old distance kind", 159, WithValue(Make(5, 0, 0, 1), 12), WithValue(Make(7, 0, 0, 1), 12)},
    {"an old kind past the table is repaired", 159, Make(6, 0, 0, 0), Make(0, 0, 0, 0)},
    {"kind 5 at 160 stays", 160, Make(5, 0, 1, 0), Make(5, 0, 1, 0)},
    {"variable kinds unchanged", 159, Make(3, 0, 0, 4), Make(3, 0, 0, 4)},
    // "ステータス条件3" on state 2 was inverted in 161.
    {"state 2 inverted", 160, Make(6, 0, 2, 0), Make(6, 0, 2, 1)},
    {"state 2 inverted back", 160, Make(6, 1, 2, 1), Make(6, 1, 2, 0)},
    {"state 1 unchanged", 160, Make(6, 0, 1, 0), Make(6, 0, 1, 0)},
    {"state 2 at 161 stays", 161, Make(6, 0, 2, 0), Make(6, 0, 2, 0)},
    // Character statuses inserted at 10 (168) and at 5 (203).
    {"both insertions, right a status", 167, Status(0, 0, 12, 2, 1, 7), Status(0, 0, 14, 2, 1, 8)},
    {"right a constant keeps its row", 167, Status(0, 0, 12, 0, 1, 7), Status(0, 0, 14, 0, 1, 7)},
    {"left a variable keeps its row", 167, Status(1, 0, 12, 2, 1, 4), Status(1, 0, 12, 2, 1, 4)},
    {"system values never moved", 167, Status(0, 2, 3, 2, 2, 4), Status(0, 2, 3, 2, 2, 4)},
    {"below both insertion points", 167, Status(0, 1, 4, 2, 0, 4), Status(0, 1, 4, 2, 0, 4)},
    {"at 168 only the insertion at 5", 168, Status(0, 0, 12, 2, 1, 7), Status(0, 0, 13, 2, 1, 8)},
    {"row 5 itself moves", 202, Status(0, 1, 5, 2, 0, 9), Status(0, 1, 6, 2, 0, 10)},
    {"at 203 nothing moves", 203, Status(0, 0, 12, 2, 1, 7), Status(0, 0, 12, 2, 1, 7)},
    // Character state inserted at 6 in 210: an older row 6 moves to 7, which lies
    // past the list and is repaired.
    {"state 6 moves", 209, Make(5, 1, 6, 0), Make(5, 1, 0, 0)},
    {"state 5 stays", 209, Make(5, 0, 5, 0), Make(5, 0, 5, 0)},
    {"system state stays", 209, Make(5, 2, 1, 0), Make(5, 2, 1, 0)},
    {"at 210 state 6 stays", 210, Make(5, 0, 6, 0), Make(5, 0, 6, 0)},
};

// Traced for "both insertions" at 167: the left row 12 passes the insertions at 10 and at 5 and
// becomes 14. The right row 7 lies below 10 and passes only the one at 5, becoming 8.
TEST_F(ConditionTest, MigrationsAtEachThresholdAndBytesWrittenBack)
{
    for (const MigrationCase& m : kMigrations) {
        SCOPED_TRACE(testing::Message() << m.what << " (version " << m.version << ")");
        ConditionRecord r = ReadFixture(ConditionFile(m.version, m.in));
        // Both the members after loading and the bytes the record itself saves must match the
        // expected condition at 501.
        EXPECT_EQ(Hex(ConditionFile(501, m.out)), Hex(ConditionFile(501, Members(r))));
        EXPECT_EQ(Hex(ConditionFile(501, m.out)), Hex(Saved(r)));
    }
}

TEST_F(ConditionTest, Version109DropsTheTwoOldValues)
{
    Cond c;
    c.kind = 2;
    c.value = 77;
    c.compare = 3;
    c.percent = 1;
    c.distanceMeasure = 0;
    ASSERT_TRUE(ByteBuilder().Append(ConditionFile(109, c, 0x1234, -1)).WriteTo("cond.dat"));

    // A record that held other values before the read.
    ConditionRecord r;
    r.m_randomMin = 5;
    r.m_leftOwner = 1;
    r.m_leftVar = 9;
    r.m_rightVar = 9;
    ASSERT_EQ(1, r.Load("cond.dat"));
    EXPECT_EQ(2, r.m_kind);
    EXPECT_EQ(77, r.m_value);
    EXPECT_EQ(3, r.m_compare);
    EXPECT_EQ(1, r.m_percent);
    Cond expected = c;  // every member stored from 110 reads as 0
    EXPECT_EQ(Hex(ConditionFile(501, expected)), Hex(Saved(r)));
}

TEST_F(ConditionTest, Version42HasNoPercentFlag)
{
    Cond c;
    c.kind = 2;
    c.value = 40;
    c.compare = 1;
    c.distanceMeasure = 6;
    ASSERT_TRUE(ByteBuilder().Append(ConditionFile(42, c)).WriteTo("cond.dat"));
    ConditionRecord r;
    r.m_percent = 1;
    ASSERT_EQ(1, r.Load("cond.dat"));
    EXPECT_EQ(0, r.m_percent);
    EXPECT_EQ(6, r.m_distanceMeasure);
    EXPECT_EQ(40, r.m_value);
    EXPECT_EQ(2, r.m_kind);
    // Version 42 still numbered the distance kind 5: it is kind 7 now.
    c.kind = 5;
    ASSERT_TRUE(ByteBuilder().Append(ConditionFile(42, c)).WriteTo("cond.dat"));
    ASSERT_EQ(1, r.Load("cond.dat"));
    EXPECT_EQ(CONDITION_DISTANCE, r.m_kind);
    EXPECT_EQ(1, r.m_compare);
}

// Rows a condition's kind reads are checked against their tables; a row outside
// becomes 0, the value of a new condition. Rows the kind does not read stay.
TEST_F(ConditionTest, StoredRowsOutsideTheirTablesAreRepaired)
{
    struct RepairCase {
        const char* what;
        Cond in;
        Cond out;
    };
    // Left is a variable and right a constant, so neither status row is read and the out-of-range
    // 99 in both is kept.
    Cond unusedLeft = Status(1, 0, 99, 0, 0, 99);  // left a variable, right a constant
    Cond kind9 = Make(9, 1, 3, 2);
    Cond kind9Out = Make(0, 1, 3, 2);
    Cond badOwner = Status(0, 3, 1, 2, -1, 1);
    Cond badOwnerOut = Status(0, 0, 1, 2, 0, 1);
    Cond badTypes = Status(2, 0, 1, 4, 0, 1);
    Cond badTypesOut = Status(0, 0, 1, 0, 0, 1);
    Cond badScopes = Status(1, 0, 0, 3, 0, 0);
    badScopes.leftVarKind = 2;
    badScopes.rightVarKind = -1;
    Cond badScopesOut = Status(1, 0, 0, 3, 0, 0);
    Cond distance = Make(7, 0, 0, 2);
    distance.distanceMeasure = 7;
    Cond distanceOut = Make(7, 0, 0, 0);
    // Limits the cases imply: character statuses 0 to 14, system statuses 0 to 4, character states
    // 0 to 6, system states 0 and 1, owners 0 to 2, left types 0 and 1, right types 0 to 3,
    // variable scopes 0 and 1, and comparisons below 6. Each value outside these becomes 0.
    const RepairCase cases[] = {
        {"unknown kind", kind9, kind9Out},
        {"negative kind", Make(-3, 0, 0, 0), Make(0, 0, 0, 0)},
        {"status past the character list", Status(0, 0, 15, 2, 1, 15), Status(0, 0, 0, 2, 1, 0)},
        {"status past the system list", Status(0, 2, 5, 2, 2, 5), Status(0, 2, 0, 2, 2, 0)},
        {"last rows are kept", Status(0, 0, 14, 2, 2, 4), Status(0, 0, 14, 2, 2, 4)},
        {"rows the kind does not read", unusedLeft, unusedLeft},
        {"owners", badOwner, badOwnerOut},
        {"operand types", badTypes, badTypesOut},
        {"variable scopes", badScopes, badScopesOut},
        {"comparison", Make(1, 0, 0, 6), Make(1, 0, 0, 0)},
        {"state past the character list", Make(5, 0, 7, 0), Make(5, 0, 0, 0)},
        {"state past the system list", Make(5, 2, 2, 0), Make(5, 2, 0, 0)},
        {"character condition", Make(6, 0, 4, 2), Make(6, 0, 0, 0)},
        {"distance words and axis", distance, distanceOut},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConditionRecord r = ReadFixture(ConditionFile(501, c.in));
        EXPECT_EQ(Hex(ConditionFile(501, c.out)), Hex(ConditionFile(501, Members(r))));
    }

    // Writing repairs as well.
    ConditionRecord w;
    w.m_kind = 4;
    w.m_leftStatus = 20;
    // Saving checks the record in memory too: the out-of-range row is set to 0 in w itself, not
    // only in the written bytes.
    Saved(w);
    EXPECT_EQ(0, w.m_leftStatus);
}

TEST_F(ConditionTest, DamagedStreamsFailAndLeaveTheRecord)
{
    Cond c = Make(1, 0, 0, 2);
    std::vector<uint8_t> good = ConditionFile(501, c);
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    std::vector<uint8_t> tooMany = ByteBuilder().I32(501).I32(18).Data();
    tooMany.resize(tooMany.size() + 40, 0);
    std::vector<uint8_t> strings = ByteBuilder().I32(501).I32(0).I32(1).Str("x").Data();
    // A cut stream, a field count of 18 where 17 are expected, and a stream carrying a string must
    // each fail with 0. The record's previous values stay, so a failed read changes nothing.
    for (const std::vector<uint8_t>* bytes : {&truncated, &tooMany, &strings}) {
        ASSERT_TRUE(ByteBuilder().Append(*bytes).WriteTo("bad.dat"));
        ConditionRecord r;
        r.m_kind = 3;
        r.m_value = 8;
        EXPECT_EQ(0, r.Load("bad.dat"));
        EXPECT_EQ(3, r.m_kind);
        EXPECT_EQ(8, r.m_value);
    }
}

TEST_F(ConditionTest, CopiesCarryEveryMember)
{
    ConditionRecord a;
    a.m_kind = 4;
    a.m_randomMax = 12345;
    a.m_rightVar = -7;
    a.m_distanceMeasure = 3;
    ConditionRecord b(a);
    ConditionRecord c;
    c = a;
    for (ConditionRecord* p : {&b, &c}) {
        EXPECT_EQ(Hex(ConditionFile(501, Members(a))), Hex(ConditionFile(501, Members(*p))));
        // The copy keeps all 17 field descriptors, each owned by the copy.
        ASSERT_EQ(17, p->Fields().Count());
        for (const FieldDesc& d : p->Fields()) EXPECT_EQ(p, d.owner);
    }
}

}  // namespace
