// What the Game's start-up does without a screen: the folders, the
// database load for play, the effect copies, the sound table and the master volume,
// the options file, the command-line path, the fonts on the Null back end, and the
// long-lived objects with their reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/shell/CommandLinePath.h"
#include "game/base/GameDatabases.h"
#include "game/base/GameGlobals.h"
#include "game/shell/GameSoundTable.h"
#include "game/shell/GameStartup.h"
#include "game/base/GameWindow.h"
#include "game/base/OptionRecord.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemIniSettings.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ByteBuilder;
using kstest::FileExists;
using kstest::MessageBoxLog;
using kstest::ReadFileBytes;

// The data version and the Game's globals are reset both before and after each test, so values one
// test sets never reach the next.
class GameStartupTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        ResetGameGlobals();
    }
    void TearDown() override
    {
        ResetGameGlobals();
        SetDataVersion(DATA_VERSION, 0);
        kstest::TempDirTest::TearDown();
    }
};

// ---- The back end guessed before the project is read

// System.ini read with the keys of a new project: DirectDraw only for a plain 0;
// Direct3D for 1, for "ask" (the start-up dialog's default) and without a file.
TEST_F(GameStartupTest, TheExpectedBackEndComesFromSystemIniWithTheDefaultKeys)
{
    // A null szIni means no file is written. Each round deletes System.ini first so the previous
    // case's file does not carry over.
    struct Case {
        const char* szIni;  // null: no file
        int32_t nBackEnd;
    } cases[] = {
        {nullptr, DDBACKEND_DIRECT3D},
        {"Direct3D=0\r\nWindowMode=1\r\nExit\r\n", DDBACKEND_DIRECTDRAW},
        {"Direct3D=1\r\nExit\r\n", DDBACKEND_DIRECT3D},
        {"Direct3D=2\r\nExit\r\n", DDBACKEND_DIRECT3D},
        {"Direct3D=0\r\n", DDBACKEND_DIRECT3D},  // no "Exit": the file is not taken
        {"D3D=0\r\nExit\r\n", DDBACKEND_DIRECT3D},  // a renamed key: only the project knows it
    };
    for (const Case& c : cases) {
        DeleteFileA("System.ini");
        // Writes the text's bytes without the terminating zero.
        if (c.szIni) { ASSERT_TRUE(kstest::WriteFileBytes("System.ini", std::vector<uint8_t>(c.szIni, c.szIni + strlen(c.szIni)))); }
        EXPECT_EQ(c.nBackEnd, ExpectedBackEnd()) << (c.szIni ? c.szIni : "(none)");
    }
}

// ---- Folders

TEST_F(GameStartupTest, TheTwentyTwoFoldersInOrder)
{
    // The order must match GameFolders index by index. Each parent comes before its subfolders,
    // for example user_data before user_data\story.
    const std::vector<std::string> expected = {
        "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4", "data",
        "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
        "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt",
        "wave", "bgm"};
    ASSERT_EQ(expected.size(), static_cast<size_t>(GAME_FOLDER_COUNT));
    for (int i = 0; i < GAME_FOLDER_COUNT; ++i) EXPECT_EQ(expected[i], GameFolders[i]) << i;
    CreateGameFolders();
    // CreateGameFolders returns nothing, so the second call is checked only by every folder still
    // existing as a directory afterwards.
    CreateGameFolders();  // existing folders are fine
    for (const std::string& folder : expected) {
        const DWORD attr = GetFileAttributesA(folder.c_str());
        EXPECT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) << folder;
    }
}

TEST_F(GameStartupTest, AFolderThatCannotBeMadeStopsNothingElse)
{
    ASSERT_TRUE(kstest::WriteFileBytes("bmp", {1}));  // a file where the folder goes
    CreateGameFolders();
    EXPECT_FALSE(GetFileAttributesA("bmp") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("bmp\\back"));
    for (const char* folder : {"user_data\\rpl4", "data\\plt4", "wave", "bgm"})
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder)) << folder;
}

// ---- Databases for play

// Ten database files in data\database: every list a few records; a carriage return
// in a sound's path; entry 0 of both effect lists with a kind.
void WriteDatabases(const char* szFolder)
{
    DatabaseSet set;
    set.m_cgSound.Resize(3);
    // The embedded carriage return lets the load test check that it is removed from the path.
    set.m_cgSound[1].m_strPath = "wave\\jump\r.wav";
    set.m_cgSound[2].m_strPath = "wave\\coin.wav";
    set.m_cgCharaEffect.Resize(3);
    // Giving entry 0 of both effect lists a kind lets the load test check that entry 0 comes back
    // with kind 0.
    set.m_cgCharaEffect[0].m_nKind = 4;
    set.m_cgCharaEffect[2].m_strName = "flash";
    set.m_cgCharaEffect[2].m_nParam[0] = 30;
    set.m_cgScrEffect[0].m_nKind = 6;
    set.m_cgScrEffect[1].m_nKind = 2;
    CreateDirectoryA(szFolder, nullptr);
    CreateDirectoryA((std::string(szFolder) + "\\database").c_str(), nullptr);
    const std::string strFolder = szFolder;
    // Each list is saved at its PathTable path with everything before the first backslash replaced
    // by szFolder. So with "default", data\database\Sound.dat is written as
    // default\database\Sound.dat.
    set.ForEachList([&](auto& list, int32_t nDataPath, int32_t) {
        std::string strPath = PathTable[nDataPath];
        strPath = strFolder + strPath.substr(strPath.find('\\'));
        ASSERT_TRUE(SaveDatabaseFile(list, strPath.c_str())) << strPath;
    });
}

// Reads every database file at its PathTable path, in ForEachList order. It is used to show that a
// load leaves the data folder byte for byte unchanged.
std::vector<std::vector<uint8_t>> DataDatabaseBytes()
{
    std::vector<std::vector<uint8_t>> files;
    DatabaseSet().ForEachList(
        [&](auto&, int32_t nDataPath, int32_t) { files.push_back(ReadFileBytes(PathTable[nDataPath])); });
    return files;
}

TEST_F(GameStartupTest, DatabasesAreReadFromDataWithoutCarriageReturnsAndNeverWritten)
{
    SetDataVersion(DATA_VERSION, 1);
    WriteDatabases("data");
    const auto before = DataDatabaseBytes();
    DatabaseSet set;
    ASSERT_EQ(1, LoadGameDatabases(set));
    EXPECT_EQ(3, set.m_cgSound.Count());
    EXPECT_EQ("wave\\jump.wav", set.m_cgSound[1].m_strPath);
    EXPECT_EQ(3, set.m_cgCharaEffect.Count());
    EXPECT_EQ(0, set.m_cgCharaEffect[0].m_nKind);  // entry 0 is the empty effect
    EXPECT_EQ(0, set.m_cgScrEffect[0].m_nKind);
    EXPECT_EQ(2, set.m_cgScrEffect[1].m_nKind);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    // The unchanged bytes show nothing was written back, and the missing "default" shows no
    // template folder was made.
    EXPECT_EQ(before, DataDatabaseBytes());
    EXPECT_FALSE(FileExists("default"));
}

struct BrokenDatabaseCase {
    const char* szName;
    bool bDamaged;  // false: the file is missing
};

class BrokenDatabase : public GameStartupTest, public ::testing::WithParamInterface<BrokenDatabaseCase> {};

// A missing or damaged file stops the load with its box; the template folder is
// never read and nothing is written into data.
TEST_P(BrokenDatabase, StopsTheLoadWithItsPathAndWritesNothing)
{
    const BrokenDatabaseCase c = GetParam();
    WriteDatabases("data");
    // The template folder is also complete, so a load that fell back to it would succeed; the
    // expected failure shows it is never read.
    WriteDatabases("default");
    const std::string strPath = std::string("data\\database\\") + c.szName;
    if (c.bDamaged) {
        std::vector<uint8_t> bytes = ReadFileBytes(strPath);
        // Cutting the last three bytes keeps the file present but damaged.
        bytes.resize(bytes.size() - 3);
        ASSERT_TRUE(kstest::WriteFileBytes(strPath, bytes));
    } else {
        ASSERT_TRUE(DeleteFileA(strPath.c_str()));
    }
    const auto before = DataDatabaseBytes();
    DatabaseSet set;
    EXPECT_EQ(0, LoadGameDatabases(set));
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    // The box text is the file's path followed by the failure text. The same text must also be the
    // last line of the report log.
    EXPECT_EQ(strPath + " のロードに失敗！", MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ("エラー", MessageBoxLog::Get().Boxes()[0].caption);
    const std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("Report_Test.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(strPath + " のロードに失敗！", lines.back());
    EXPECT_EQ(before, DataDatabaseBytes());
    // A damaged file is still there and a missing one has not been recreated.
    EXPECT_EQ(c.bDamaged, FileExists(strPath));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenDatabase,
                         ::testing::Values(BrokenDatabaseCase{"Sound.dat", false},
                                           BrokenDatabaseCase{"Sound.dat", true},
                                           BrokenDatabaseCase{"AnimeSet.dat", false},
                                           BrokenDatabaseCase{"Bgm.dat", true}),
                         [](const ::testing::TestParamInfo<BrokenDatabaseCase>& info) {
                             // Builds names such as SoundMissing or BgmDamaged from the file name
                             // before the dot and how it was broken.
                             std::string strName = info.param.szName;
                             const char* szHow = info.param.bDamaged ? "Damaged" : "Missing";
                             return strName.substr(0, strName.find('.')) + szHow;
                         });

TEST_F(GameStartupTest, EffectCopiesMatchTheirDatabases)
{
    DatabaseSet set;
    set.m_cgCharaEffect.Resize(4);
    set.m_cgCharaEffect[3].m_strName = "glow";
    set.m_cgCharaEffect[3].m_nParam[4] = 9;
    set.m_cgScrEffect.Resize(1);
    CheckedVector<CharaEffectRecord> chara(7);
    // After the copy, chara holds exactly the set's four records, so its seven earlier ones are
    // gone. screen starts empty and receives the set's single record.
    chara[6].m_nKind = 3;  // an earlier copy is replaced whole
    CheckedVector<ScrEffectRecord> screen;
    CopyEffectRecords(set, chara, screen);
    ASSERT_EQ(4, chara.Count());
    ASSERT_EQ(1, screen.Count());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, SerializableRecord::IsEqual(set.m_cgCharaEffect[i], chara[i])) << i;
    EXPECT_EQ("glow", chara[3].m_strName);
    EXPECT_EQ(9, chara[3].m_nParam[4]);
}

// ---- Sound table and volume

struct SoundTableCase {
    int nRecords;
    int nEntries;
};

class SoundTableSize : public ::testing::TestWithParam<SoundTableCase> {};

TEST_P(SoundTableSize, SystemSoundsThenTheDatabaseFromRecordOne)
{
    const SoundTableCase c = GetParam();
    SystemData sys;
    // Each system sound's path carries its index, so the source of every table slot can be seen.
    for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) sys.m_cgSoundFiles[i] = "wave\\sys" + std::to_string(i) + ".wav";
    CheckedVector<SoundRecord> sounds(static_cast<size_t>(c.nRecords));
    for (int k = 0; k < c.nRecords; ++k) sounds[k].m_strPath = "wave\\user" + std::to_string(k) + ".wav";
    CheckedVector<SoundEntry> entries(3);
    // entries starts with three elements, one of them with a count, to show the table is rebuilt.
    // Every entry must end with count 0 and no buffers.
    entries[0].m_nCount = 5;
    CheckedVector<SoundDefinition> defs;
    BuildGameSoundTable(sys, sounds, entries, defs);
    // The size is the system sounds plus the database records from record 1 on. With 20 records
    // that gives 17 + 19 = 36; 0 records and 1 record both give 17.
    EXPECT_EQ(c.nEntries, GameSoundTableSize(c.nRecords));
    ASSERT_EQ(c.nEntries, entries.Count());
    ASSERT_EQ(c.nEntries, defs.Count());
    for (int i = 0; i < c.nEntries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, entries[i].m_nCount);
        EXPECT_EQ(nullptr, entries[i].m_lplpBuffers);
        EXPECT_EQ(1, defs[i].m_nBufferCount);
        EXPECT_EQ(0, defs[i].m_nVolume);
        EXPECT_EQ(1, defs[i].m_nFlag);
        std::string expected;
        if (i < SYSTEM_SOUND_COUNT) expected = "wave\\sys" + std::to_string(i) + ".wav";
        else expected = "wave\\user" + std::to_string(i - 16) + ".wav";
        EXPECT_EQ(expected, defs[i].m_szFileName);
    }
}

// Record 0 is "no sound": entry 16 stays the seventeenth system sound.
INSTANTIATE_TEST_SUITE_P(Records, SoundTableSize,
                         ::testing::Values(SoundTableCase{0, 17}, SoundTableCase{1, 17}, SoundTableCase{2, 18},
                                           SoundTableCase{20, 36}),
                         [](const ::testing::TestParamInfo<SoundTableCase>& info) {
                             // Names each case after its record count, for example 20Records.
                             return std::to_string(info.param.nRecords) + "Records";
                         });

TEST(MasterVolume, StepsAndClamps)
{
    // The setting picks one of eleven steps, from -10000 at step 0 to 0 at step 10. Anything below
    // 0, including INT32_MIN, gives -10000, and anything above 10 gives 0; 5 gives -500.
    const std::vector<std::pair<int, int>> cases = {{-1, -10000}, {0, -10000}, {1, -3000}, {5, -500},
                                                    {9, -30},     {10, 0},      {11, 0},    {1000000, 0},
                                                    {INT32_MIN, -10000}};
    for (const auto& c : cases) EXPECT_EQ(c.second, MasterVolume(c.first)) << c.first;
    // The table is copied out so all eleven values are compared in one check.
    const std::vector<int> table(MasterVolumeTable, MasterVolumeTable + VOLUME_STEP_COUNT);
    EXPECT_EQ((std::vector<int>{-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0}), table);
}

// ---- Options

TEST_F(GameStartupTest, OptionsDefaultsAndRoundTrip)
{
    OptionRecord options;
    EXPECT_EQ(0, options.m_nColor);
    EXPECT_EQ(1, options.m_bMusic);
    EXPECT_EQ(7, options.m_nVolume);
    EXPECT_EQ(0, options.m_nRegisterMode);
    EXPECT_EQ("aaa", options.m_strRegisterName);
    // The file: version, 4 int32, one string.
    options.m_nColor = 23;
    options.m_bMusic = 0;
    options.m_nVolume = 10;
    options.m_nRegisterMode = 3;
    options.m_strRegisterName = "あb";
    ASSERT_EQ(1, options.Save("Option.dat"));
    const auto expected = ByteBuilder().I32(501).I32(4).I32(23).I32(0).I32(10).I32(3).I32(1).Str("あb").Data();
    // Compared as hex text so a mismatch shows where the bytes differ.
    EXPECT_EQ(kstest::Hex(expected), kstest::Hex(ReadFileBytes("Option.dat")));
    OptionRecord read;
    ASSERT_EQ(1, read.LoadOptions("Option.dat"));
    EXPECT_EQ(1, SerializableRecord::IsEqual(options, read));
}

struct OptionFileCase {
    int nColor, nMusic, nVolume, nMode;
    std::string strName;
    int nColorRead, nMusicRead, nVolumeRead, nModeRead;
    std::string strNameRead;
};

class OptionFile : public GameStartupTest, public ::testing::WithParamInterface<OptionFileCase> {};

TEST_P(OptionFile, ValuesAreBroughtIntoRange)
{
    const OptionFileCase c = GetParam();
    // The file is built by hand with the same layout Save wrote above, so out-of-range values can
    // be put in.
    ASSERT_TRUE(ByteBuilder().I32(501).I32(4).I32(c.nColor).I32(c.nMusic).I32(c.nVolume).I32(c.nMode).I32(1)
                    .Str(c.strName).WriteTo("Option.dat"));
    OptionRecord options;
    ASSERT_EQ(1, options.LoadOptions("Option.dat"));
    EXPECT_EQ(c.nColorRead, options.m_nColor);
    EXPECT_EQ(c.nMusicRead, options.m_bMusic);
    EXPECT_EQ(c.nVolumeRead, options.m_nVolume);
    EXPECT_EQ(c.nModeRead, options.m_nRegisterMode);
    EXPECT_EQ(c.strNameRead, options.m_strRegisterName);
}

// Colour is clamped to 0 to 23, music to 0 or 1, volume to 0 to 10, and mode to 0 to 3. The name
// is cut to three characters, with a double-byte character counting as one, so "aあbc" becomes
// "aあb". A lone lead byte at the end is dropped, and a trail byte equal to a backslash stays part
// of its character.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionFile,
    ::testing::Values(OptionFileCase{5, 1, 3, 2, "xyz", 5, 1, 3, 2, "xyz"},
                      OptionFileCase{24, 2, 11, 4, "abcd", 23, 1, 10, 3, "abc"},
                      OptionFileCase{-1, -1, -1, -1, "", 0, 0, 0, 0, ""},
                      OptionFileCase{0, 1, 7, 0, "あいうえ", 0, 1, 7, 0, "あいう"},
                      OptionFileCase{0, 1, 7, 0, "aあbc", 0, 1, 7, 0, "aあb"},
                      OptionFileCase{0, 1, 7, 0, "ab\x82", 0, 1, 7, 0, "ab"},      // a lone lead byte
                      OptionFileCase{0, 1, 7, 0, "表示中", 0, 1, 7, 0, "表示中"}),  // trail byte '\\'
    [](const ::testing::TestParamInfo<OptionFileCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(GameStartupTest, MissingOrDamagedOptionsKeepTheDefaults)
{
    OptionRecord options;
    // A missing file reads as 0. A file cut off after two values also reads as 0, and afterwards
    // options still equals a default record.
    EXPECT_EQ(0, options.LoadOptions("Option.dat"));
    ASSERT_TRUE(ByteBuilder().I32(501).I32(4).I32(3).I32(0).WriteTo("Option.dat"));
    EXPECT_EQ(0, options.LoadOptions("Option.dat"));
    EXPECT_EQ(1, SerializableRecord::IsEqual(OptionRecord(), options));
}

// ---- Command line

TEST(CommandLineToPath, QuotesAndBlanksAreDropped)
{
    struct Case {
        std::string strLine;
        int nResult;
        std::string strPath;
    };
    // Blanks and tabs around the path and one pair of quotes are removed. An empty, blank or
    // empty-quoted line gives 0. 259 characters fit in MAX_PATH with the terminator; 260 would
    // not, so that case gives 0 and an empty string.
    const std::vector<Case> cases = {
        {"", 0, ""},
        {"   \t ", 0, ""},
        {"\"\"", 0, ""},
        {"data\\stg4\\a.stg4", 1, "data\\stg4\\a.stg4"},
        {"\"C:\\My Game\\data\\stg4\\a b.stg4_501\"", 1, "C:\\My Game\\data\\stg4\\a b.stg4_501"},
        {"  \"data\\stg4\\a.stg4\"  ", 1, "data\\stg4\\a.stg4"},
        {" data\\stg4\\表.stg4\t", 1, "data\\stg4\\表.stg4"},
        {std::string(259, 'a'), 1, std::string(259, 'a')},
        {std::string(260, 'a'), 0, ""},  // would be cut: no path at all
    };
    for (const Case& c : cases) {
        char szPath[MAX_PATH];
        // Filling with 'x' shows that every case, 0 results included, writes a terminated string.
        memset(szPath, 'x', sizeof szPath);
        EXPECT_EQ(c.nResult, CommandLineToPath(c.strLine.c_str(), szPath, sizeof szPath)) << c.strLine;
        EXPECT_EQ(c.strPath, szPath) << c.strLine;
    }
    char szPath[4] = "abc";
    // A null line also returns 0 and empties the buffer.
    EXPECT_EQ(0, CommandLineToPath(nullptr, szPath, sizeof szPath));
    EXPECT_STREQ("", szPath);
}

// ---- Fonts on the Null back end

class GameFontsTest : public GameStartupTest {
protected:
    void SetUp() override
    {
        GameStartupTest::SetUp();
        // A 640 by 480, 32-bit Null screen with the Game's surface tables gives font creation its
        // surfaces without a window.
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
    }
    void TearDown() override
    {
        // The screen is released before the parent's TearDown resets the globals.
        ReleaseScreen();
        GameStartupTest::TearDown();
    }
};

TEST_F(GameFontsTest, FourFontsWithTheirDigitStrips)
{
    ProjectSystemData.m_nFont = 59;
    ProjectSystemData.m_bSymbolImages = 1;
    ProjectSystemData.m_bEvenCharSpacing = 1;
    ASSERT_TRUE(CreateGameFonts());
    // Each digit strip is ten characters of the font's height, so 16 high is 160 wide. Font 2
    // takes colour 242 and the others 241, and all four share surface 45 as frame and surface 50
    // as letters.
    const int sizes[GAME_FONT_COUNT][2] = {{100, 10}, {160, 16}, {160, 16}, {320, 32}};
    const int colours[GAME_FONT_COUNT] = {241, 241, 242, 241};
    for (int i = 0; i < GAME_FONT_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sizes[i][0], DigitSurfaces[i].nWidth);
        EXPECT_EQ(sizes[i][1], DigitSurfaces[i].nHeight);
        EXPECT_STREQ("ＭＳ ゴシック", GameFontDefs[i].szFaceName);
        EXPECT_EQ(colours[i], GameFonts[i].m_nColor);
        EXPECT_EQ(&GameSurfaces[45], GameFonts[i].m_lpFrame);
        EXPECT_EQ(&GameSurfaces[50], GameFonts[i].m_lpLetters);
        // The others keep what their creation gave them.
        if (i != 1) {
            EXPECT_EQ(1, GameFonts[i].m_bLetterPictures);
            EXPECT_EQ(0, GameFonts[i].m_bCentre);
        }
    }
    // The menu font follows the project's text settings, both ways.
    EXPECT_EQ(1, GameFonts[1].m_bLetterPictures);
    EXPECT_EQ(1, GameFonts[1].m_bCentre);
    // The screen is made again before the second creation, which shows that both menu-font
    // settings follow the project when turned off too.
    ReleaseScreen();
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    ProjectSystemData.m_bSymbolImages = 0;
    ProjectSystemData.m_bEvenCharSpacing = 0;
    ASSERT_TRUE(CreateGameFonts());
    EXPECT_EQ(0, GameFonts[1].m_bLetterPictures);
    EXPECT_EQ(0, GameFonts[1].m_bCentre);
}

TEST_F(GameFontsTest, TheFaceComesFromTheFontTable)
{
    // Font 3's face comes from the table entry for m_nFont. -1 and 122 get the same face as 60.
    for (const auto& c : std::vector<std::pair<int, std::string>>{
             {60, "ＭＳ Ｐゴシック"}, {0, "System"}, {121, "Sydnie"}, {-1, "ＭＳ Ｐゴシック"}, {122, "ＭＳ Ｐゴシック"}}) {
        ProjectSystemData.m_nFont = c.first;
        ASSERT_TRUE(CreateGameFonts());
        EXPECT_EQ(c.second, GameFontDefs[3].szFaceName) << c.first;
        // Each round releases and recreates the screen so every creation starts on fresh surfaces.
        ReleaseScreen();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
    }
}

// ---- Long-lived objects

TEST_F(GameStartupTest, GlobalsStartEmptyWithTheirTables)
{
    // Checked right after the ResetGameGlobals in SetUp, so these are the start values.
    for (const Scene* p : {g_SceneManager.m_pTitle, g_SceneManager.m_pWorldMap, g_SceneManager.m_pWorldMapMenu,
                           g_SceneManager.m_pChallenge, g_SceneManager.m_pOption, g_SceneManager.m_pPlay})
        EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0, g_SceneManager.m_nScene);
    // The menu cursor starts with one level.
    EXPECT_EQ(1, GameMenuCursor.Depth());
    for (const WorkerThread* th : {&thGame, &thPause, &RankingThread}) EXPECT_EQ(nullptr, th->Handle());
    EXPECT_EQ(0, SystemIni.nDirect3D);
    EXPECT_STREQ("", SystemIni.szFreeStage);
    for (int i = 0; i < GAME_FONT_COUNT; ++i) {
        EXPECT_STREQ("", DigitSurfaceDefs[i].szFileName);
        EXPECT_EQ(1, DigitSurfaceDefs[i].nColorKey);
        EXPECT_EQ(0, DigitSurfaceDefs[i].nMemoryKind + DigitSurfaceDefs[i].nSubstitute + DigitSurfaceDefs[i].nWidth);
        EXPECT_EQ(nullptr, DigitSurfaces[i].lpDD);
        EXPECT_EQ(nullptr, GameFonts[i].m_hFont);
    }
    EXPECT_TRUE(GameSounds.empty());
    EXPECT_TRUE(GameSoundDefs.empty());
    EXPECT_FALSE(GameBgm.IsInitialised());
    // Only slot 0 has tracks at the start, the title's ogg and mid files.
    EXPECT_STREQ("bgm\\Title.ogg", BgmOggTracks[0]);
    EXPECT_STREQ("bgm\\Title.mid", BgmMidiTracks[0]);
    for (int i = 1; i < BGM_SLOT_COUNT; ++i) {
        EXPECT_STREQ("", BgmOggTracks[i]);
        EXPECT_STREQ("", BgmMidiTracks[i]);
    }
    EXPECT_TRUE(PlayCharaEffects.empty());
    EXPECT_EQ(1, SerializableRecord::IsEqual(OptionRecord(), GameOptions));
}

TEST_F(GameStartupTest, ResetReturnsEverythingToTheStartState)
{
    // Changes a value in each group of globals. The reset below must return each one, the
    // project's system record and databases included.
    g_SceneManager.m_nScene = 4;
    g_SceneManager.m_nGameType = 3;
    g_SceneManager.m_nFrameRate = 60;
    GameMenuCursor.Push(1);
    SystemIni.nDirect3D = 1;
    strcpy(SystemIni.szFreeStage, "data\\stg4\\a.stg4");
    BuildGameSoundTable(ProjectSystemData, ProjectDatabases.m_cgSound, GameSounds, GameSoundDefs);
    strcpy(BgmOggTracks[0], "bgm\\Other.ogg");
    strcpy(BgmMidiTracks[4], "bgm\\Stage.mid");
    GameSurfaceDefs[55].nOptional = 0;
    strcpy(GameSurfaceDefs[54].szFileName, "bmp\\back\\Map.bmp");
    GameSurfaces[3].lpRedirect = nullptr;
    GameOptions.m_nVolume = 2;
    PlayScrEffects.Resize(3);
    ProjectSystemData.m_strGameTitle = "changed";
    ProjectDatabases.m_cgSound.Resize(9);

    ResetGameGlobals();
    EXPECT_EQ(0, g_SceneManager.m_nScene);
    EXPECT_EQ(0, g_SceneManager.m_nGameType);
    EXPECT_EQ(0, g_SceneManager.m_nFrameRate);
    EXPECT_EQ(1, GameMenuCursor.Depth());
    EXPECT_EQ(0, SystemIni.nDirect3D);
    EXPECT_STREQ("", SystemIni.szFreeStage);
    EXPECT_TRUE(GameSounds.empty());
    EXPECT_STREQ("bgm\\Title.ogg", BgmOggTracks[0]);
    EXPECT_STREQ("", BgmMidiTracks[4]);
    EXPECT_EQ(1, GameSurfaceDefs[55].nOptional);
    EXPECT_STREQ("bmp\\WorldBack.bmp", GameSurfaceDefs[54].szFileName);
    // Surface 3 is redirected to surface 2 again, and surface 54 gets its default file name back.
    EXPECT_EQ(&GameSurfaces[2], GameSurfaces[3].lpRedirect);
    EXPECT_EQ(7, GameOptions.m_nVolume);
    EXPECT_TRUE(PlayScrEffects.empty());
    EXPECT_EQ(SystemData().m_strGameTitle, ProjectSystemData.m_strGameTitle);
    EXPECT_EQ(DatabaseSet().m_cgSound.Count(), ProjectDatabases.m_cgSound.Count());
}

// A start that failed before the screen existed still shuts down cleanly, and a
// second shut-down finds nothing left to release.
TEST_F(GameStartupTest, ShutDownWithoutAStartReleasesNothing)
{
    // Called twice with nothing started. Neither call may fail, and afterwards no surface, music
    // manager or scene is left.
    UnInitGame();
    UnInitGame();
    EXPECT_FALSE(GameBgm.IsInitialised());
    for (const DDSURFACEDATA& sd : GameSurfaces) EXPECT_EQ(nullptr, sd.lpDD);
    EXPECT_EQ(nullptr, g_SceneManager.CurrentScene());
}

// ---- Test-play-only flows

// The project read for play loses the flows marked "テストプレイ専用", here in the
// common palette's character, unless the Game runs a test play started from the
// Editor or the System record keeps them in every play.
TEST_F(GameStartupTest, TestPlayOnlyFlowsAreGoneOutsideATestPlayUnlessTheSystemKeepsThem)
{
    // Each case gives bTestPlay, the System record's keep flag, and the flows expected. Only with
    // both 0 does the marked flow go, leaving 1 of 2.
    struct Case {
        int32_t bTestPlay, bAlways;
        int32_t nFlows;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}};
    for (const Case& c : cases) {
        SetDataVersion(DATA_VERSION, 0);
        WriteDatabases("data");
        SystemData system;
        system.m_bTestFlowsAlways = c.bAlways;
        ASSERT_TRUE(system.Save(PathTable[PATH_SYSTEM]));
        ASSERT_TRUE(WorldMapData().Save(PathTable[PATH_WORLD_MAP]));
        PaletteData palette;
        palette.m_cgChara.Resize(2);
        palette.m_cgChara[1].m_nGraphicNo = 1;
        // Each flow with a condition: a flow without conditions and commands is
        // dropped as empty when it is written.
        palette.m_cgChara[1].m_cgFlow.Resize(2);
        for (FlowRecord& flow : palette.m_cgChara[1].m_cgFlow) flow.m_conditions.Resize(1);
        // Flow 0 is marked, so flow 1 is the unmarked one kept in every case.
        palette.m_cgChara[1].m_cgFlow[0].m_testPlayOnly = 1;
        ASSERT_TRUE(palette.Save(PathTable[PATH_COMMON_PALETTE]));
        SetDataVersion(DATA_VERSION, 1);
        // bTestPlay is global. It and the removal setting are put back right after the load so the
        // next round and later tests start from 0.
        bTestPlay = c.bTestPlay;
        ASSERT_TRUE(LoadProjectForPlay());
        ASSERT_TRUE(LoadWorldAndPalette());
        bTestPlay = 0;
        SetTestPlayOnlyRemoval(0);
        ASSERT_EQ(2, ProjectCommonPalette.m_cgChara.Count());
        ASSERT_EQ(c.nFlows, ProjectCommonPalette.m_cgChara[1].m_cgFlow.Count()) << c.bTestPlay << c.bAlways;
        // With one flow left the marked one was removed. With two, the unmarked flow is in the
        // last place, so the last flow is unmarked either way.
        EXPECT_EQ(0, ProjectCommonPalette.m_cgChara[1].m_cgFlow.back().m_testPlayOnly);
    }
}

// ---- Palette and transparent colour

// Where the palette bitmap is needed (Direct3D, 8-bit DirectDraw) a missing one
// ends the start with a line in the report and no box of its own; elsewhere the
// Game starts with the default palette and transparent colour.
TEST_F(GameStartupTest, AMissingPaletteBitmapStopsOnlyWhereItIsNeeded)
{
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    EXPECT_FALSE(PaletteBitmapRequired());
    // The temporary folder has no Palette.bmp. When it is not required the start still succeeds
    // and the report names the file. When it is required the start fails with the load failure in
    // the report, and no message box appears either way.
    EXPECT_TRUE(LoadPaletteAndTransparency(false));
    EXPECT_NE(std::string::npos, kstest::ReadFileText(ReportLogPath()).find("Palette.bmp"));
    EXPECT_FALSE(LoadPaletteAndTransparency(true));
    EXPECT_NE(std::string::npos, kstest::ReadFileText(ReportLogPath()).find("DDLoadPaletteFromFile失敗"));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    // The fixture's TearDown does not release the screen, so it is released here.
    DDReleaseAll();
}

}  // namespace
