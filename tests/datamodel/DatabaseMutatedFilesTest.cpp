// Thousands of damaged database files and shot blocks: never a crash, a hang or a
// fatal container error; every refusal is in the report log and leaves the list
// as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdShot.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DatabaseFixtures.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using dbfix::Bytes;
using dbfix::ListFile;

namespace {

// Each variant rereads the growing report log, so a test stays at a few hundred.
const int kVariants = 600;

class DatabaseMutatedFilesTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The second argument 1 is the setting under which
        // CarriageReturnsAreStrippedInNestedRecordsWhenAsked sees carriage returns stripped, so
        // every mutated file here is read with stripping on.
        SetDataVersion(DATA_VERSION, 1);
    }

    // Feed first proves that the valid file loads as it is. It then hands each variant to a
    // callback that loads it into a two-record list whose second name is "keep". The callback's
    // return value is how FeedMutatedFiles tells an accepted variant from a refused one.
    template <class T>
    void Feed(const Bytes& valid)
    {
        // The probe exists before any load, so TakeCloseRequests at the end counts close requests
        // raised by every variant.
        kstest::MainWindowProbe probe;
        // The valid file itself must load, or the mutations test nothing.
        ASSERT_TRUE(kstest::ByteBuilder().Append(valid).WriteTo("valid.dat"));
        CheckedVector<T> check;
        ASSERT_EQ(1, LoadDatabaseFile(check, "valid.dat"));

        int nChangedOnRefusal = 0;
        kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
            // The list is given two records and a marked name so that a refusal which still
            // touched it can be seen: a change in count or in the name.
            CheckedVector<T> list(2);
            list[1].m_strName = "keep";
            bool ok = LoadDatabaseFile(list, path) == 1;
            if (!ok && (list.Count() != 2 || list[1].m_strName != "keep")) ++nChangedOnRefusal;
            // A variant that is accepted must leave at least one record; an empty list counts as a
            // breach as well.
            if (ok && list.empty()) ++nChangedOnRefusal;
            return ok;
        }, kVariants);
        EXPECT_GT(stats.nTried, kVariants);
        // With 600 variants this demands more than 150 refusals, so the mutations really reach the
        // loader's checks rather than only harmless bytes.
        EXPECT_GT(stats.nRefused, kVariants / 4);
        // No refusal may go unreported; the report log must hold a line for each one.
        EXPECT_EQ(0, stats.nUnreported);
        EXPECT_EQ(0, nChangedOnRefusal);
        EXPECT_EQ(0, probe.TakeCloseRequests());
    }
};

TEST_F(DatabaseMutatedFilesTest, AnimeSet)
{
    Feed<AnimeSetRecord>(ListFile(501, {dbfix::AnimeSetStream(501, "a", {"b", "c", "d", "e"}),
                                        dbfix::AnimeSetStream(501, "f", {"g", "h", "i", "j"})}));
}

TEST_F(DatabaseMutatedFilesTest, AnimeSetOfAnOldVersion)
{
    // Version 118 uses the short set header: two leading fields and no fly shift.
    Feed<AnimeSetRecord>(ListFile(118, {dbfix::AnimeSetStream(118, "a", {"b", "c"})}));
}

TEST_F(DatabaseMutatedFilesTest, Anime)
{
    Feed<AnimeRecord>(ListFile(501, {dbfix::AnimeStream(501, "a", 3), dbfix::AnimeStream(501, "b", 1)}));
}

TEST_F(DatabaseMutatedFilesTest, CharaExcBmp)
{
    Feed<CharaExcBmpRecord>(ListFile(501, {dbfix::CharaExcBmpStream(501, "a", "a.bmp", 1, 1, 3),
                                           dbfix::CharaExcBmpStream(501, "b", "b.bmp")}));
}

TEST_F(DatabaseMutatedFilesTest, SwordType)
{
    Feed<SwordTypeRecord>(ListFile(501, {dbfix::SwordTypeStream(501, "a", 2), dbfix::SwordTypeStream(501, "b", 1)}));
}

TEST_F(DatabaseMutatedFilesTest, Effect)
{
    // Record "b" holds zero frames, which an effect is allowed to have (see
    // EmptyListsKeepTheirFallbackRecord).
    Feed<EffectRecord>(ListFile(501, {dbfix::EffectStream(501, "a", 3), dbfix::EffectStream(501, "b", 0)}));
}

// Both effect-parameter record classes read this same layout.
Bytes EffectParamFile()
{
    return ListFile(501, {dbfix::EffectParamStream("a", 1, 10), dbfix::EffectParamStream("b", 2, 20)});
}

// Picture, sound and BGM records share this layout.
Bytes NamedFileFile()
{
    return ListFile(501, {dbfix::NamedFileStream(501, "a", "a.x", 1), dbfix::NamedFileStream(501, "b", "b.x")});
}

TEST_F(DatabaseMutatedFilesTest, CharaEffect) { Feed<CharaEffectRecord>(EffectParamFile()); }
TEST_F(DatabaseMutatedFilesTest, ScrEffect) { Feed<ScrEffectRecord>(EffectParamFile()); }
TEST_F(DatabaseMutatedFilesTest, Picture) { Feed<PictureRecord>(NamedFileFile()); }
TEST_F(DatabaseMutatedFilesTest, Sound) { Feed<SoundRecord>(NamedFileFile()); }
TEST_F(DatabaseMutatedFilesTest, Bgm) { Feed<BgmRecord>(NamedFileFile()); }

// The shot block is saved and loaded through cEdShot itself, not through a database list. Power 7
// marks a block that no refused variant may change.
TEST_F(DatabaseMutatedFilesTest, ShotBlock)
{
    kstest::MainWindowProbe probe;
    cEdShot good;
    good.m_power = 12345;
    ASSERT_EQ(1, good.Save("valid.dat"));
    int nChangedOnRefusal = 0;
    kstest::MutationStats stats = kstest::FeedMutatedFiles(kstest::ReadFileBytes("valid.dat"), [&](const char* path) {
        cEdShot s;
        s.m_power = 7;
        bool ok = s.Load(path) == 1;
        if (!ok && s.m_power != 7) ++nChangedOnRefusal;
        if (ok && s.m_giant < 1) ++nChangedOnRefusal;  // a loaded block is always valid
        return ok;
    }, kVariants);
    EXPECT_GT(stats.nRefused, kVariants / 4);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nChangedOnRefusal);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

// A name of 6,000 bytes in a database file from elsewhere reads as at most 5,119
// bytes, never half a character, and is written back so.
TEST_F(DatabaseMutatedFilesTest, OverlongNameIsCutAndWrittenBackCut)
{
    std::string strLong;
    while (strLong.size() < 6000) strLong += "効果音";
    // The string is cut at 6,000 bytes whatever character that splits.
    strLong.resize(6000);
    ASSERT_TRUE(kstest::ByteBuilder()
                    .Append(ListFile(501, {dbfix::NamedFileStream(501, strLong, "a.wav", 1),
                                           dbfix::NamedFileStream(501, "b", "b.wav")}))
                    .WriteTo("long.dat"));
    CheckedVector<SoundRecord> list;
    ASSERT_EQ(1, LoadDatabaseFile(list, "long.dat"));
    ASSERT_EQ(2, list.Count());
    const size_t nKept = list[0].m_strName.size();
    EXPECT_EQ(RECORD_STRING_MAX - 1, nKept);  // 5,119 would end inside a two-byte character
    EXPECT_EQ(strLong.substr(0, nKept), list[0].m_strName);
    EXPECT_EQ("a.wav", list[0].m_strPath);
    EXPECT_EQ("b", list[1].m_strName);

    // Saving and comparing against a file built from the cut name proves that the cut name, and
    // nothing longer, is what gets written back.
    ASSERT_EQ(1, SaveDatabaseFile(list, "again.dat"));
    Bytes expected = ListFile(501, {dbfix::NamedFileStream(501, strLong.substr(0, nKept), "a.wav", 1),
                                    dbfix::NamedFileStream(501, "b", "b.wav")});
    Bytes again = kstest::ReadFileBytes("again.dat");
    // The sizes are compared first so that a mismatch reports two lengths rather than only an
    // unequal-bytes failure.
    EXPECT_EQ(expected.size(), again.size());
    EXPECT_TRUE(expected == again);
}

}  // namespace
