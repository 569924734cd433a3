// Inherit flags kept inside the record: the stored form of short and long lists,
// damaged lengths, and the list operations the definitions use.
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/InheritFlags.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;

namespace {

// Saved and Load handle an InheritFlags value on its own, outside any record. Load succeeds only
// when the read succeeds and the whole file has been consumed, so trailing bytes count as a
// failure.
class InheritFlagsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    static std::vector<uint8_t> Saved(const InheritFlags& flags)
    {
        RecordFile file = OpenRecordFileWrite("flags.dat");
        EXPECT_TRUE(WriteInheritFlags(flags, file));
        EXPECT_TRUE(CloseRecordFile(file));
        return kstest::ReadFileBytes("flags.dat");
    }
    static bool Load(InheritFlags& flags, const std::vector<uint8_t>& bytes)
    {
        kstest::WriteFileBytes("flags.dat", bytes);
        RecordFile file = OpenRecordFileRead("flags.dat");
        bool bOk = ReadInheritFlags(flags, file) && file.AtEnd();
        CloseRecordFile(file);
        return bOk;
    }
};

// A list longer than the room inside the record (only from a damaged or foreign
// file) is kept whole and written back as it was read.
TEST_F(InheritFlagsTest, ShortAndLongListsRoundTripByteForByte)
{
    // The lengths cover an empty list, the two counts the definitions use (11 and 37), the exact
    // inline capacity, one past it, and a long list of 300.
    const size_t lengths[] = {0, 11, 37, static_cast<size_t>(INHERIT_FLAGS_INLINE),
                              static_cast<size_t>(INHERIT_FLAGS_INLINE) + 1, 300};
    for (size_t n : lengths) {
        std::vector<int8_t> values(n);
        // Every third flag is 1 (indexes 0, 3, 6 and so on), so an offset or reversed read changes
        // the result.
        for (size_t i = 0; i < n; ++i) values[i] = static_cast<int8_t>(i % 3 == 0);
        ByteBuilder b;
        // The stored form is the version 501, a 32-bit count and one byte per flag.
        b.I32(501).I32(static_cast<int32_t>(n));
        for (int8_t v : values) b.I8(v);
        InheritFlags flags;
        // The flags start as five 1s, so a load that appended instead of replacing would fail the
        // comparison.
        flags.assign(5, 1);
        ASSERT_TRUE(Load(flags, b.Data())) << n;
        EXPECT_EQ(values, std::vector<int8_t>(flags)) << n;
        EXPECT_EQ(static_cast<int32_t>(n), flags.Count()) << n;
        EXPECT_EQ(Hex(b.Data()), Hex(Saved(flags))) << n;

        InheritFlags copy(flags);
        InheritFlags assigned;
        assigned = flags;
        EXPECT_TRUE(copy == flags) << n;
        EXPECT_TRUE(assigned == flags) << n;
        if (n > 0) {
            // The last flag is flipped, which for long lists lies past the inline room, so the
            // comparison must cover that region too.
            copy[static_cast<int32_t>(n) - 1] ^= 1;
            EXPECT_TRUE(copy != flags) << n;
        }
    }
}

TEST_F(InheritFlagsTest, DamagedLengthsFailAndLeaveTheFlags)
{
    // The damaged files have, in order: a negative count, a count of 3 with only two bytes, the
    // largest 32-bit count with one byte, a count of 60 with 59 bytes, and a count only 2 bytes
    // wide.
    const std::vector<std::vector<uint8_t>> damaged = {
        ByteBuilder().I32(501).I32(-1).Data(),
        ByteBuilder().I32(501).I32(3).I8(1).I8(1).Data(),              // shorter than its length
        ByteBuilder().I32(501).I32(0x7FFFFFFF).I8(1).Data(),
        ByteBuilder().I32(501).I32(60).Raw(std::vector<int8_t>(59).data(), 59).Data(),
        ByteBuilder().I32(501).I16(1).Data(),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        InheritFlags flags;
        flags.assign(11, 1);
        EXPECT_FALSE(Load(flags, damaged[i])) << i;
        // Each failed read must leave the previous eleven 1s unchanged.
        EXPECT_EQ(std::vector<int8_t>(11, 1), std::vector<int8_t>(flags)) << i;
    }
}

TEST_F(InheritFlagsTest, ListOperations)
{
    InheritFlags flags;
    EXPECT_TRUE(flags.empty());
    flags.assign(3, 1);
    // Growing fills the new flags with the given value. Shrinking keeps the leading flags.
    flags.Resize(5, 7);
    EXPECT_EQ((std::vector<int8_t>{1, 1, 1, 7, 7}), std::vector<int8_t>(flags));
    flags.Resize(2);
    EXPECT_EQ((std::vector<int8_t>{1, 1}), std::vector<int8_t>(flags));
    // Growing past the inline capacity keeps the count and the fill value, which is 2 at the last
    // index.
    flags.Resize(INHERIT_FLAGS_INLINE + 4, 2);
    EXPECT_EQ(INHERIT_FLAGS_INLINE + 4, flags.Count());
    EXPECT_EQ(2, flags[INHERIT_FLAGS_INLINE + 3]);
    // The source range lies inside the list being assigned to. The result {1, 2} is the two flags
    // at indexes 1 and 2.
    flags.assign(flags.begin() + 1, flags.begin() + 3);  // a range of its own
    EXPECT_EQ((std::vector<int8_t>{1, 2}), std::vector<int8_t>(flags));

    InheritFlags other;
    other.assign(INHERIT_FLAGS_INLINE + 10, 4);
    // Swapping a long list with a short one exchanges both contents and counts. The sum over the
    // long list is 4 times its length.
    flags.swap(other);
    EXPECT_EQ(INHERIT_FLAGS_INLINE + 10, flags.Count());
    EXPECT_EQ((std::vector<int8_t>{1, 2}), std::vector<int8_t>(other));
    int nSum = 0;
    for (int8_t c : flags) nSum += c;
    EXPECT_EQ(4 * (INHERIT_FLAGS_INLINE + 10), nSum);
}

TEST_F(InheritFlagsTest, BadIndexIsReportedAndYieldsFlagZero)
{
    kstest::MainWindowProbe probe;
    InheritFlags flags;
    flags.assign(3, 0);
    // An index of 3 (past the end) or -1 gives a reference to flag 0 instead of failing, and each
    // one is reported as a close request, so two are counted.
    EXPECT_EQ(&flags[0], &flags[3]);
    EXPECT_EQ(&flags[0], &flags[-1]);
    EXPECT_EQ(2, probe.TakeCloseRequests());
    InheritFlags none;
    // An empty list has no flag 0 to fall back on, so indexing it throws std::out_of_range. The
    // last call clears the probe's count.
    EXPECT_THROW(none[0], std::out_of_range);
    probe.TakeCloseRequests();
}

}  // namespace
