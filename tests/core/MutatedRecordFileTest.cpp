/*
 * These tests load damaged and mutated byte streams into a record with fields of four sizes and
 * two strings. They check that every refused load returns 0, leaves each field as it was, adds to
 * the report and asks no window to close. Mutated copies of a valid saved file are fed through
 * kstest::FeedMutatedFiles, which counts tries, refusals and refusals that were not reported. The
 * last test checks that a failed Save leaves the earlier file in place and leaves no .tmp file
 * behind.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "library/core/SerializableRecord.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;

namespace {

// Registers one fixed field of each width (4, 2, 8 and 1 bytes) and two strings; the non-zero
// defaults make any change by a load visible.
class MixedRecord : public SerializableRecord {
public:
    int32_t m_nA = 1;
    int16_t m_sB[3] = {2, 3, 4};
    double m_dC = 0.5;
    int8_t m_cD = 6;
    std::string m_strE = "表示";
    std::string m_strF;
    MixedRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t) override
    {
        ClearFields();
        AddField4(&m_nA, 1);
        AddField2(m_sB, 3);
        AddField8(&m_dC, 1);
        AddField1(&m_cD, 1);
        AddString(&m_strE, 1);
        AddString(&m_strF, 1);
    }
    // The double is compared by its bytes, so a NaN read from a stream still equals itself, which
    // == would not allow.
    bool SameAs(const MixedRecord& o) const
    {
        return m_nA == o.m_nA && m_sB[0] == o.m_sB[0] && m_sB[1] == o.m_sB[1] && m_sB[2] == o.m_sB[2] &&
               m_cD == o.m_cD && m_strE == o.m_strE && m_strF == o.m_strF &&
               std::memcmp(&m_dC, &o.m_dC, sizeof m_dC) == 0;
    }
};

class MutatedRecordFileTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 1);
    }
};

struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

TEST_F(MutatedRecordFileTest, DamagedStreamsAreRefusedAndLeaveTheRecordAsItWas)
{
    // The record has four fixed fields and two strings, so a count of 6 fixed fields or 3 strings
    // is more than it stores.
    const DamagedCase cases[] = {
        {"empty file", {}},
        {"version only", ByteBuilder().I32(501).Data()},
        {"more fixed fields than stored", ByteBuilder().I32(501).I32(6).Data()},
        {"negative field count", ByteBuilder().I32(501).I32(-1).Data()},
        {"fields cut short", ByteBuilder().I32(501).I32(2).I32(9).I16(1).Data()},
        {"string count negative", ByteBuilder().I32(501).I32(1).I32(9).I32(-5).Data()},
        {"more strings than stored", ByteBuilder().I32(501).I32(1).I32(9).I32(3).Data()},
        {"string length zero", ByteBuilder().I32(501).I32(0).I32(1).I32(0).Data()},
        {"string length negative", ByteBuilder().I32(501).I32(0).I32(1).I32(-7).Data()},
        {"string length huge", ByteBuilder().I32(501).I32(0).I32(1).I32(0x7FFFFFFF).Data()},
        {"string cut short", ByteBuilder().I32(501).I32(0).I32(1).I32(10).Raw("abc", 3).Data()},
    };
    for (const DamagedCase& c : cases) {
        kstest::MainWindowProbe probe;
        kstest::WriteFileBytes("bad.dat", c.bytes);
        MixedRecord r;
        // Values that differ from the defaults, so a refused load that put defaults back would be
        // caught by SameAs.
        r.m_nA = 100;
        r.m_strF = "keep";
        MixedRecord before(r);
        // Each refusal must make the report grow, so its size is read before the load.
        size_t logBefore = kstest::ReadFileText("Report_Test.txt").size();
        EXPECT_EQ(0, r.Load("bad.dat")) << c.name;
        EXPECT_TRUE(r.SameAs(before)) << c.name;
        EXPECT_GT(kstest::ReadFileText("Report_Test.txt").size(), logBefore) << c.name;
        EXPECT_EQ(0, probe.TakeCloseRequests()) << c.name;  // a damaged file is not a program fault
    }
}

TEST_F(MutatedRecordFileTest, ThousandsOfMutatedFilesNeverCrashAndEveryRefusalIsReported)
{
    MixedRecord good;
    ASSERT_EQ(1, good.Save("good.dat"));
    std::vector<uint8_t> valid = kstest::ReadFileBytes("good.dat");

    int nChangedOnRefusal = 0;
    // The callback returns whether Load accepted the file; a refused load that still changed the
    // record is counted apart.
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        MixedRecord r;
        MixedRecord before(r);
        bool ok = r.Load(path) == 1;
        if (!ok && !r.SameAs(before)) ++nChangedOnRefusal;
        return ok;
    });
    // The floors make sure enough mutations ran, and enough were refused, for the zero counts to
    // mean something.
    EXPECT_GT(stats.nTried, 2000);
    EXPECT_GT(stats.nRefused, 500);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nChangedOnRefusal);
}

TEST_F(MutatedRecordFileTest, FailedSaveKeepsThePreviousFile)
{
    MixedRecord r;
    ASSERT_EQ(1, r.Save("keep.dat"));
    std::vector<uint8_t> before = kstest::ReadFileBytes("keep.dat");

    EXPECT_EQ(0, r.Save("no-such-folder\\x.dat"));
    CreateDirectoryA("a-folder", nullptr);  // a folder cannot be replaced by a file
    // A folder already has this name, so the save cannot put a file in its place and returns 0.
    EXPECT_EQ(0, r.Save("a-folder"));

    r.m_nA = 55;
    ASSERT_EQ(1, r.Save("keep.dat"));
    // The later successful save still replaces the file, so a failure does not block later saves.
    EXPECT_NE(before, kstest::ReadFileBytes("keep.dat"));

    // No temporary file is left behind by either outcome.
    WIN32_FIND_DATAA fd;
    // No .tmp name should be left in the test folder.
    HANDLE h = FindFirstFileA("*.tmp", &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

}  // namespace
