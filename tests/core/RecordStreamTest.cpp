/*
 * Checks the byte layout and the reading rules of record files written and read through
 * SerializableRecord. A file holds an int32 data version, then the count and values of the fixed
 * fields in registration order, then the count of strings and each string as an int32 length that
 * counts a terminating zero, followed by its bytes. Load puts the file's version in
 * FileDataVersion, registers the fields for that version and reads them; when the version is
 * older, it registers the current layout again, so a later Save writes that. Every test starts in
 * a temporary folder with SetDataVersion(DATA_VERSION, 0), so carriage returns are kept unless a
 * test switches stripping on.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/core/RecordFile.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

// The worked example: an int32, an array of two int16, a string and an empty string.
class ExampleRecord : public SerializableRecord {
public:
    int32_t m_nValue = 5;
    int16_t m_sPair[2] = {1, 2};
    std::string m_strName = "ab";
    std::string m_strEmpty;
    ExampleRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t) override
    {
        ClearFields();
        AddField4(&m_nValue, 1);
        AddString(&m_strName, 1);  // strings go after all fixed fields whatever the order
        AddField2(m_sPair, 2);
        AddString(&m_strEmpty, 1);
    }
};

// Registers nothing, so its file is the version followed by two zero counts.
class EmptyRecord : public SerializableRecord {};

// A record whose layout changed: version 300 added a byte flag and a second text
// and widened nothing; older files lack them.
class VersionedRecord : public SerializableRecord {
public:
    int32_t m_nId = 0;
    int8_t m_cFlag = 7;  // since 300
    double m_dScale = 1.5;
    std::string m_strName;
    std::string m_strNote = "default";  // since 300
    // Counts RegisterFields calls, so the tests can see how often Load registers.
    int m_nRegistrations = 0;
    VersionedRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t nVersion) override
    {
        ++m_nRegistrations;
        ClearFields();
        AddField4(&m_nId, 1);
        // Fields added in 300 are registered only for versions from 300 on, which lets one class
        // read files of both layouts.
        if (nVersion >= 300) AddField1(&m_cFlag, 1);
        AddField8(&m_dScale, 1);
        AddString(&m_strName, 1);
        if (nVersion >= 300) AddString(&m_strNote, 1);
    }
};

class RecordStreamTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    std::vector<uint8_t> SavedBytes(SerializableRecord& r)
    {
        EXPECT_EQ(1, r.Save("rec.dat"));
        return ReadFileBytes("rec.dat");
    }
};

TEST_F(RecordStreamTest, WorkedExampleLayout)
{
    ExampleRecord r;
    // F5 01 00 00 is 501, then a fixed-field count of 2 (the array counts as one field), 5, the
    // pair 1 and 2 as int16, a string count of 2, the length 3 for "ab" and its zero, and the
    // empty string as the length 1 with no bytes after it.
    std::vector<uint8_t> expected = ByteBuilder()
        .I32(501)
        .Bytes({0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x01, 0, 0x02, 0, 0x02, 0, 0, 0,
                0x03, 0, 0, 0, 0x61, 0x62, 0x00, 0x01, 0, 0, 0})
        .Data();
    EXPECT_EQ(Hex(expected), Hex(SavedBytes(r)));
}

TEST_F(RecordStreamTest, EmptyRecordAndStringForms)
{
    EmptyRecord e;
    EXPECT_EQ("F5 01 00 00 00 00 00 00 00 00 00 00", Hex(SavedBytes(e)));

    ExampleRecord r;
    r.m_strName = "abc";
    std::vector<uint8_t> bytes = SavedBytes(r);
    // The last 12 bytes are "abc" with length 4 and its trailing zero, then the empty string's
    // length 1 alone.
    std::vector<uint8_t> tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ("04 00 00 00 61 62 63 00 01 00 00 00", Hex(tail));
}

TEST_F(RecordStreamTest, RoundTripAtCurrentVersionRegistersOnce)
{
    VersionedRecord a;
    a.m_nId = 42;
    a.m_cFlag = 3;
    a.m_dScale = -0.25;
    a.m_strName = "名前表";
    a.m_strNote = "note";
    ASSERT_EQ(1, a.Save("rec.dat"));

    VersionedRecord b;
    // The count is reset after construction, so the 1 expected below is the single registration
    // Load makes for a file of the current version.
    b.m_nRegistrations = 0;
    ASSERT_EQ(1, b.Load("rec.dat"));
    EXPECT_EQ(501, FileDataVersion);
    EXPECT_EQ(1, b.m_nRegistrations);
    EXPECT_EQ(42, b.m_nId);
    EXPECT_EQ(3, b.m_cFlag);
    EXPECT_EQ(-0.25, b.m_dScale);
    EXPECT_EQ("名前表", b.m_strName);
    EXPECT_EQ("note", b.m_strNote);
}

TEST_F(RecordStreamTest, OlderVersionReadsItsOwnFieldsAndWritesCurrentLayout)
{
    // A version-250 file: two fixed fields (9 and 2.0) and one string, without the byte flag and
    // the note.
    ByteBuilder()
        .I32(250)
        .I32(2).I32(9).F64(2.0)
        .I32(1).Str("old")
        .WriteTo("old.dat");
    VersionedRecord r;
    r.m_nRegistrations = 0;
    ASSERT_EQ(1, r.Load("old.dat"));
    EXPECT_EQ(250, FileDataVersion);
    EXPECT_EQ(2, r.m_nRegistrations);  // the file's version, then the current one
    EXPECT_EQ(9, r.m_nId);
    EXPECT_EQ(7, r.m_cFlag);  // not in the file: keeps its value
    EXPECT_EQ(2.0, r.m_dScale);
    EXPECT_EQ("old", r.m_strName);
    EXPECT_EQ("default", r.m_strNote);

    // Saving after the old load writes 501 and the current layout: three fixed fields with the
    // kept flag 7 between id and scale, then both strings.
    std::vector<uint8_t> expected = ByteBuilder()
        .I32(501)
        .I32(3).I32(9).I8(7).F64(2.0)
        .I32(2).Str("old").Str("default")
        .Data();
    EXPECT_EQ(Hex(expected), Hex(SavedBytes(r)));
}

TEST_F(RecordStreamTest, FewerFieldsThanRegisteredLeaveTheRestUnchanged)
{
    // Counts of one fixed field and no strings: Load reads only the id, still returns 1 and leaves
    // the other members as they were.
    ByteBuilder().I32(501).I32(1).I32(77).I32(0).WriteTo("short.dat");
    VersionedRecord r;
    ASSERT_EQ(1, r.Load("short.dat"));
    EXPECT_EQ(77, r.m_nId);
    EXPECT_EQ(7, r.m_cFlag);
    EXPECT_EQ(1.5, r.m_dScale);
    EXPECT_EQ("default", r.m_strNote);
}

struct CrCase {
    int32_t strip;
    std::vector<uint8_t> stored;
    std::string expected;
};

TEST_F(RecordStreamTest, CarriageReturnsAreStrippedOnlyWhenSwitchedOn)
{
    // With stripping on, every 0x0D byte is removed wherever it stands, not only before 0x0A, so
    // the third case keeps only "c".
    const CrCase cases[] = {
        {1, {0x61, 0x0D, 0x0A, 0x62}, "a\nb"},
        {0, {0x61, 0x0D, 0x0A, 0x62}, "a\r\nb"},
        {1, {0x0D, 0x0D, 0x0D, 0x63, 0x0D}, "c"},
    };
    for (const CrCase& c : cases) {
        std::vector<uint8_t> str(c.stored);
        str.push_back(0);
        ByteBuilder b;
        // No fixed fields and one string whose length counts the appended zero, so it lands in
        // m_strName, the first registered string.
        b.I32(501).I32(0).I32(1).I32(static_cast<int32_t>(str.size())).Append(str).WriteTo("cr.dat");
        SetDataVersion(DATA_VERSION, c.strip);
        ExampleRecord r;
        ASSERT_EQ(1, r.Load("cr.dat"));
        EXPECT_EQ(c.expected, r.m_strName) << "strip=" << c.strip;
    }
}

TEST_F(RecordStreamTest, MissingFileChangesNothing)
{
    FileDataVersion = 123;
    ExampleRecord r;
    r.m_nValue = 99;
    EXPECT_EQ(0, r.Load("nothing-here.dat"));
    // Null and empty paths fail like a missing file, and no failure changes the record or
    // FileDataVersion.
    EXPECT_EQ(0, r.Load(nullptr));
    EXPECT_EQ(0, r.Load(""));
    EXPECT_EQ(99, r.m_nValue);
    EXPECT_EQ(123, FileDataVersion);
}

TEST_F(RecordStreamTest, ClearZeroesWholeArraysAndEmptiesStrings)
{
    ExampleRecord r;
    r.m_strEmpty = "x";
    // Clear zeroes every element of a registered array, not only the first, and empties each
    // registered string.
    r.Clear();
    EXPECT_EQ(0, r.m_nValue);
    EXPECT_EQ(0, r.m_sPair[0]);
    EXPECT_EQ(0, r.m_sPair[1]);
    EXPECT_EQ("", r.m_strName);
    EXPECT_EQ("", r.m_strEmpty);
}

TEST_F(RecordStreamTest, StringWithNulIsStoredUpToIt)
{
    ExampleRecord r;
    r.m_strName = std::string("ab\0cd", 5);
    std::vector<uint8_t> bytes = SavedBytes(r);
    // Saving cuts the member itself at the embedded zero, so the record and the file agree on
    // "ab".
    EXPECT_EQ("ab", r.m_strName);
    ExampleRecord back;
    ASSERT_EQ(1, back.Load("rec.dat"));
    EXPECT_EQ("ab", back.m_strName);
}

TEST_F(RecordStreamTest, CopiesPointIntoThemselves)
{
    // True only if each field and string descriptor names r as its owner and points inside r's own
    // bytes.
    auto inside = [](const SerializableRecord& r) {
        const char* lo = reinterpret_cast<const char*>(&r);
        const char* hi = lo + sizeof(ExampleRecord);
        for (const FieldDesc& d : r.Fields()) {
            const char* a = static_cast<const char*>(d.address);
            if (d.owner != &r || a < lo || a >= hi) return false;
        }
        for (const StringDesc& d : r.Strings()) {
            const char* a = reinterpret_cast<const char*>(d.address);
            if (d.owner != &r || a < lo || a >= hi) return false;
        }
        return true;
    };
    ExampleRecord* third = new ExampleRecord();
    third->m_nValue = 11;
    ExampleRecord copy(*third);
    delete third;  // the copy must not point into it
    EXPECT_TRUE(inside(copy));
    EXPECT_EQ(11, copy.m_nValue);

    ExampleRecord assigned;
    // Assignment must rebind the descriptors as copy construction does; the save below then writes
    // the assigned record's changed name while copy keeps "ab".
    assigned = copy;
    EXPECT_TRUE(inside(assigned));
    EXPECT_EQ(11, assigned.m_nValue);
    assigned.m_strName = "changed";
    EXPECT_EQ(1, assigned.Save("rec.dat"));
    ExampleRecord back;
    ASSERT_EQ(1, back.Load("rec.dat"));
    EXPECT_EQ("changed", back.m_strName);
    EXPECT_EQ("ab", copy.m_strName);
}

TEST_F(RecordStreamTest, CopyFromCopiesEveryField)
{
    VersionedRecord a, b;
    a.m_nId = 5;
    a.m_cFlag = 1;
    a.m_strNote = "n";
    b.CopyFrom(a);
    EXPECT_EQ(5, b.m_nId);
    EXPECT_EQ(1, b.m_cFlag);
    EXPECT_EQ("n", b.m_strNote);
}

// Reads are served from a buffer of the file: values that straddle its refills,
// a block and a string longer than the buffer and the file's end must read as
// without one.
TEST_F(RecordStreamTest, ReadsAcrossTheReadBufferMatchTheFile)
{
    const int32_t nInts = 30000;  // 120,000 bytes: the buffer is refilled midway
    std::string strLong(100000, 'x');
    strLong[RECORD_STRING_MAX - 1] = 'z';
    strLong[99999] = 'y';
    std::string strBlock(100000, 'b');
    strBlock[99999] = 'e';
    ByteBuilder b;
    b.I32(501).I8(7);  // every later int32 sits off a 4-byte boundary
    for (int32_t i = 0; i < nInts; ++i) b.I32(i * 7);
    b.Raw(strBlock.data(), strBlock.size());
    b.Str(strLong).I32(-5).I16(3);
    ASSERT_TRUE(b.WriteTo("buf.dat"));

    RecordFile file = OpenRecordFileRead("buf.dat");
    ASSERT_TRUE(file.IsOpen());
    int8_t cFirst = 0;
    ASSERT_TRUE(file.ReadInt8(cFirst));
    EXPECT_EQ(7, cFirst);
    int32_t nBad = 0;
    for (int32_t i = 0; i < nInts; ++i) {
        int32_t n = -1;
        ASSERT_TRUE(file.ReadInt32(n)) << i;
        if (n != i * 7) ++nBad;
    }
    EXPECT_EQ(0, nBad);
    std::string strReadBlock(strBlock.size(), '\0');
    ASSERT_TRUE(file.ReadBytes(&strReadBlock[0], strReadBlock.size()));
    EXPECT_EQ(strBlock, strReadBlock);
    std::string strRead;
    ASSERT_TRUE(file.ReadString(strRead));
    EXPECT_EQ(strLong.substr(0, RECORD_STRING_MAX), strRead);  // the whole string is read, and cut
    int32_t nLast = 0;
    ASSERT_TRUE(file.ReadInt32(nLast));
    EXPECT_EQ(-5, nLast);
    EXPECT_EQ(b.Size() - 2, file.Position());
    EXPECT_FALSE(file.ReadInt32(nLast));  // two bytes left
    EXPECT_EQ("ends too early", file.Error());
    CloseRecordFile(file);
}

// Cells of a grid are read and written with field lists lent by a store: the
// record reads and writes as with lists of its own and keeps none afterwards.
TEST_F(RecordStreamTest, BorrowedFieldListsReadAndWriteLikeOwnOnes)
{
    ExampleRecord source;
    source.m_nValue = 77;
    source.m_strName = "borrowed";
    std::vector<uint8_t> expected = SavedBytes(source);

    FieldListStore store;
    for (int i = 0; i < 3; ++i) {
        ExampleRecord r;
        // Later records release their own lists first, so borrowing is checked both with and
        // without lists of the record's own.
        if (i > 0) r.ReleaseFields();  // the first still holds lists of its own
        r.BorrowFields(store);
        ASSERT_EQ(1, r.Load("rec.dat")) << i;
        // After ReturnFields the record holds no lists, as the counts below check, so the Save
        // that follows needs a new BorrowFields.
        r.ReturnFields(store);
        EXPECT_EQ(77, r.m_nValue) << i;
        EXPECT_EQ("borrowed", r.m_strName) << i;
        EXPECT_EQ(0, r.Fields().Count()) << i;
        EXPECT_EQ(0, r.Strings().Count()) << i;

        r.BorrowFields(store);
        EXPECT_EQ(1, r.Save("again.dat")) << i;
        r.ReturnFields(store);
        EXPECT_EQ(Hex(expected), Hex(ReadFileBytes("again.dat"))) << i;
        EXPECT_EQ(0, r.Fields().Count()) << i;
    }
}

}  // namespace
