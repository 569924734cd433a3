// The database set: its defaults, the three sources of every file (data, the
// template under default, the built-in defaults) with the write-back to data, the
// refusal of files that exist but cannot be read, and saving.
#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DatabaseFixtures.h"
#include "tests/support/TestSupport.h"

using dbfix::Bytes;
using kstest::ByteBuilder;
using kstest::Hex;
using kstest::MessageBoxLog;
using kstest::ReadFileBytes;
using kstest::ReadFileText;

namespace {

const int kFallbackCounts[DATABASE_COUNT] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};

int32_t VersionOf(const char* szPath)
{
    Bytes b = ReadFileBytes(szPath);
    return b.size() < 4 ? -1 : static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
}

bool IsFolder(const char* szPath)
{
    DWORD a = GetFileAttributesA(szPath);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

class DatabaseSetTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }

    void MakeFolders()
    {
        for (const char* dir : {"data", "data\\database", "default", "default\\database"})
            ASSERT_TRUE(CreateDirectoryA(dir, nullptr)) << dir;
    }

    // A database file of n default records named prefix + number, written by the
    // given data version.
    template <class T>
    void WriteNamed(const char* szPath, int n, const std::string& prefix, int32_t version)
    {
        CheckedVector<T> list(n);
        for (int i = 0; i < n; ++i) list[i].m_strName = prefix + std::to_string(i);
        SetDataVersion(version, 0);
        EXPECT_EQ(1, SaveDatabaseFile(list, szPath));
        SetDataVersion(DATA_VERSION, 0);
    }

    template <class T>
    CheckedVector<T> ReadBack(const char* szPath)
    {
        CheckedVector<T> list;
        EXPECT_EQ(1, LoadDatabaseFile(list, szPath)) << szPath;
        return list;
    }

    std::string Log() { return ReadFileText("Report_Test.txt"); }
};

template <class List>
using RecordOf = typename std::decay<List>::type::value_type;

TEST_F(DatabaseSetTest, DefaultsHoldTheFallbackRecords)
{
    DatabaseSet db;
    int i = 0;
    db.ForEachList([&](auto& list, int32_t nPath, int32_t nCount) {
        EXPECT_EQ(kFallbackCounts[i], list.Count()) << PathTable[nPath];
        EXPECT_EQ(kFallbackCounts[i], nCount);
        EXPECT_EQ(PATH_ANIME_SET + 2 * i, nPath);
        ++i;
    });
    EXPECT_EQ(DATABASE_COUNT, i);
    ASSERT_EQ(4, db.m_cgAnimeSet[0].m_cgAnime.Count());
    const char* names[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
    for (int a = 0; a < 4; ++a) EXPECT_EQ(names[a], db.m_cgAnimeSet[0].m_cgAnime[a].m_strName);
    EXPECT_EQ(4, db.m_cgAnimeSet[0].m_nInvincibleFrameShift);
    EXPECT_EQ(8, db.m_cgAnimeSet[0].m_nBlockFrameShift);
    EXPECT_EQ("なし", db.m_cgAnime[0].m_strName);
    EXPECT_EQ("アクションA", db.m_cgAnime[1].m_strName);
    EXPECT_EQ(1, db.m_cgSwordType[0].m_cgFrame[0].m_nTime);
    EXPECT_EQ(32, db.m_cgEffect[1].m_nWidth);
    EXPECT_EQ(2, db.m_cgCharaExcBmp[1].m_nGiantSize);
    EXPECT_EQ(0, db.Fields().Count());
    EXPECT_EQ(0, db.Strings().Count());

    db.m_cgSound.Resize(9);
    db.SetDefaults();
    EXPECT_EQ(2, db.m_cgSound.Count());
    EXPECT_EQ(2, ProjectDatabases.m_cgEffect.Count());  // the program's set starts with the defaults too
}

// Neither folder holds a file: the defaults are written to data, folders included,
// and AnimeSet.dat holds the one set with its four animations.
TEST_F(DatabaseSetTest, NoFilesAnywhereWritesTheDefaults)
{
    DatabaseSet db;
    EXPECT_EQ(1, db.LoadAll());
    EXPECT_TRUE(IsFolder("data\\database"));
    Bytes animeSet = dbfix::ListFile(501, {dbfix::AnimeSetStream(501, "", {"立ち", "立ち移動", "飛行", "飛行移動"})});
    EXPECT_EQ(Hex(animeSet), Hex(ReadFileBytes("data\\database\\AnimeSet.dat")));
    int i = 0;
    db.ForEachList([&](auto& list, int32_t nPath, int32_t) {
        SCOPED_TRACE(PathTable[nPath]);
        EXPECT_EQ(501, VersionOf(PathTable[nPath]));
        EXPECT_EQ(kFallbackCounts[i++], ReadBack<RecordOf<decltype(list)>>(PathTable[nPath]).Count());
        EXPECT_FALSE(kstest::FileExists(PathTable[nPath + 1]));
    });
    EXPECT_EQ(0, db.m_cgCharaEffect[0].m_nKind);
    EXPECT_EQ(0, db.m_cgScrEffect[0].m_nKind);
    EXPECT_EQ(1, db.m_cgScrEffect[1].m_nKind);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

// Each file from its own source: data (read, not written back: the version-300 file
// stays), the template (read and written to data at 501 with the same records) or
// neither (the defaults written to data).
TEST_F(DatabaseSetTest, EachFileComesFromDataTemplateOrDefaults)
{
    enum Source { DATA, TEMPLATE, NONE };
    const Source sources[DATABASE_COUNT] = {NONE, DATA, TEMPLATE, NONE, DATA, TEMPLATE, DATA, NONE, DATA, TEMPLATE};
    MakeFolders();
    DatabaseSet fixture;
    int i = 0;
    fixture.ForEachList([&](auto& list, int32_t nPath, int32_t) {
        typedef RecordOf<decltype(list)> T;
        if (sources[i] == DATA) WriteNamed<T>(PathTable[nPath], 3, "data", 300);
        if (sources[i] == TEMPLATE) WriteNamed<T>(PathTable[nPath + 1], 4, "default", 300);
        ++i;
    });
    Bytes dataSound = ReadFileBytes("data\\database\\Sound.dat");

    DatabaseSet db;
    EXPECT_EQ(1, db.LoadAll());
    i = 0;
    db.ForEachList([&](auto& list, int32_t nPath, int32_t) {
        typedef RecordOf<decltype(list)> T;
        SCOPED_TRACE(PathTable[nPath]);
        const char* szData = PathTable[nPath];
        CheckedVector<T> written = ReadBack<T>(szData);
        switch (sources[i]) {
        case DATA:
            ASSERT_EQ(3, list.Count());
            EXPECT_EQ("data2", list[2].m_strName);
            EXPECT_EQ(300, VersionOf(szData));
            break;
        case TEMPLATE:
            ASSERT_EQ(4, list.Count());
            EXPECT_EQ("default3", list[3].m_strName);
            EXPECT_EQ(501, VersionOf(szData));
            ASSERT_EQ(4, written.Count());
            for (int r = 0; r < 4; ++r) EXPECT_EQ(list[r].m_strName, written[r].m_strName);
            EXPECT_EQ(300, VersionOf(PathTable[nPath + 1]));
            break;
        case NONE:
            EXPECT_EQ(kFallbackCounts[i], list.Count());
            EXPECT_EQ(501, VersionOf(szData));
            EXPECT_EQ(kFallbackCounts[i], written.Count());
            break;
        }
        ++i;
    });
    EXPECT_EQ(dataSound, ReadFileBytes("data\\database\\Sound.dat"));
    EXPECT_EQ("default0", db.m_cgBgm[0].m_strName);
    EXPECT_EQ(0, db.m_cgCharaEffect[0].m_nKind);  // entry 0 is the empty effect whatever the file says
    EXPECT_EQ(1, db.m_cgCharaEffect[1].m_nKind);
}

// A file that exists in data but cannot be read is never replaced: its list keeps
// the defaults, the file is named in the log, and the load fails so that the
// project does not go on to overwrite it. The other lists load and write as usual.
TEST_F(DatabaseSetTest, UnreadableDataFileFailsTheLoadAndStaysAsItIs)
{
    MakeFolders();
    Bytes damaged = ByteBuilder().I32(501).I32(-1).Data();
    ASSERT_TRUE(ByteBuilder().Append(damaged).WriteTo("data\\database\\Sound.dat"));
    WriteNamed<SoundRecord>("default\\database\\Sound.dat", 3, "template", 501);
    ASSERT_TRUE(CreateDirectoryA("data\\database\\Bgm.dat", nullptr));  // not a file

    DatabaseSet db;
    EXPECT_EQ(0, db.LoadAll());
    EXPECT_EQ(damaged, ReadFileBytes("data\\database\\Sound.dat"));
    EXPECT_TRUE(IsFolder("data\\database\\Bgm.dat"));
    ASSERT_EQ(2, db.m_cgSound.Count());
    EXPECT_EQ("", db.m_cgSound[0].m_strName);
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("data\\database\\Sound.dat: negative count"));
    EXPECT_NE(std::string::npos, log.find("Database data\\database\\Sound.dat: cannot be read"));
    EXPECT_NE(std::string::npos, log.find("Database data\\database\\Bgm.dat: cannot be read"));
    EXPECT_TRUE(kstest::FileExists("data\\database\\Anime.dat"));
    EXPECT_TRUE(kstest::FileExists("data\\database\\Picture.dat"));
    EXPECT_EQ(0, db.m_cgScrEffect[0].m_nKind);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());  // the caller reports the failed load
}

TEST_F(DatabaseSetTest, UnreadableTemplateFailsTheLoadAndWritesNothingForIt)
{
    MakeFolders();
    ASSERT_TRUE(ByteBuilder().I32(501).I32(2).Append(dbfix::NamedFileStream(501, "a", "a.bmp")).WriteTo(
        "default\\database\\Picture.dat"));
    DatabaseSet db;
    EXPECT_EQ(0, db.LoadAll());
    EXPECT_FALSE(kstest::FileExists("data\\database\\Picture.dat"));
    EXPECT_EQ(2, db.m_cgPicture.Count());
    EXPECT_NE(std::string::npos, Log().find("Database default\\database\\Picture.dat: cannot be read"));
    EXPECT_TRUE(kstest::FileExists("data\\database\\Bgm.dat"));
}

// The lists are loaded even when data cannot take the write-back; each failed
// write is logged.
TEST_F(DatabaseSetTest, FailedWriteBackIsLoggedAndTheListsStayLoaded)
{
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(ByteBuilder().I32(0).WriteTo("data\\database"));  // a file where the folder belongs
    DatabaseSet db;
    EXPECT_EQ(1, db.LoadAll());
    EXPECT_EQ(4, db.m_cgAnimeSet[0].m_cgAnime.Count());
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("Database data\\database\\AnimeSet.dat: cannot be written"));
    EXPECT_NE(std::string::npos, log.find("Database data\\database\\Bgm.dat: cannot be written"));
}

TEST_F(DatabaseSetTest, SaveAllWritesTheTenFilesWithTheEmptyEffects)
{
    DatabaseSet db;
    db.m_cgSound.Resize(3);
    db.m_cgSound[2].m_strName = "足音";
    db.m_cgCharaEffect[0].m_nKind = 7;
    EXPECT_EQ(1, db.SaveAll());
    EXPECT_EQ(0, db.m_cgCharaEffect[0].m_nKind);
    db.ForEachList([&](auto& list, int32_t nPath, int32_t) {
        SCOPED_TRACE(PathTable[nPath]);
        EXPECT_EQ(501, VersionOf(PathTable[nPath]));
        EXPECT_EQ(list.Count(), ReadBack<RecordOf<decltype(list)>>(PathTable[nPath]).Count());
    });
    EXPECT_EQ("足音", ReadBack<SoundRecord>("data\\database\\Sound.dat")[2].m_strName);
    EXPECT_EQ(0, ReadBack<CharaEffectRecord>("data\\database\\CharaEffect.dat")[0].m_nKind);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());

    DatabaseSet again;
    EXPECT_EQ(1, again.LoadAll());
    EXPECT_EQ(3, again.m_cgSound.Count());
}

// A file that cannot be written keeps what it held; the others are written; the
// failure is logged, shown once, and returned.
TEST_F(DatabaseSetTest, FailedSaveIsReportedAndReturnsZero)
{
    MakeFolders();
    ASSERT_TRUE(CreateDirectoryA("data\\database\\Sound.dat", nullptr));
    WriteNamed<PictureRecord>("data\\database\\Picture.dat", 5, "old", 501);
    DatabaseSet db;
    EXPECT_EQ(0, db.SaveAll());
    EXPECT_TRUE(IsFolder("data\\database\\Sound.dat"));
    EXPECT_EQ(2, ReadBack<PictureRecord>("data\\database\\Picture.dat").Count());
    EXPECT_TRUE(kstest::FileExists("data\\database\\Bgm.dat"));
    EXPECT_NE(std::string::npos, Log().find("Database data\\database\\Sound.dat: cannot be written"));
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    const kstest::ShownBox& box = MessageBoxLog::Get().Boxes()[0];
    EXPECT_EQ("エラー", box.caption);
    EXPECT_EQ("データベースの保存に失敗しました！\ndata\\database\\Sound.dat", box.text);
}

TEST_F(DatabaseSetTest, EmptyEffectListsAreLeftAlone)
{
    DatabaseSet db;
    db.m_cgCharaEffect.clear();
    db.m_cgScrEffect.clear();
    db.FixEffectNoneEntries();
    EXPECT_TRUE(db.m_cgCharaEffect.empty());
}

}  // namespace
