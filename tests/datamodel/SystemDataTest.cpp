// The game-system settings: the layout of a new System.dat, the defaults, the
// migration chain of old files, the fitting of fixed-length lists, the check of
// the menu music against the music database, and damaged files.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/SystemData.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/SystemDataFixtures.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;
using sysfix::Bytes;
using sysfix::SystemFile;

namespace {

// Every test runs in the temporary directory of TempDirTest. SetUp and TearDown both put
// ProjectDatabases back to its defaults, because some tests resize the music database and the next
// test must not inherit that size.
class SystemDataTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The second argument starts at 0 for every test. CarriageReturns sets it to 1 to turn on
        // the line-end conversion of strings inside records.
        SetDataVersion(DATA_VERSION, 0);
        ProjectDatabases.SetDefaults();
    }
    void TearDown() override
    {
        ProjectDatabases.SetDefaults();
        TempDirTest::TearDown();
    }

    // Writes the record to System.dat and returns the bytes on disk. EXPECT rather than ASSERT
    // lets a failed save still return whatever the file holds, so the byte comparison that follows
    // reports the difference.
    Bytes Saved(SystemData& s)
    {
        EXPECT_EQ(1, s.Save("System.dat"));
        return ReadFileBytes("System.dat");
    }
    // An ASSERT in a void helper returns only from the helper, not from the test. A failed write
    // or load is reported here, and the calling test goes on to check a record that was never
    // loaded.
    void Load(SystemData& s, const Bytes& bytes)
    {
        ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, s.Load("in.dat"));
    }
    // Used for files that are meant to be refused. It hands back the result of Load instead of
    // requiring 1.
    int32_t LoadResult(SystemData& s, const Bytes& bytes)
    {
        EXPECT_TRUE(ByteBuilder().Append(bytes).WriteTo("in.dat"));
        return s.Load("in.dat");
    }
};

// Gathers the menu texts into one vector, so that a single EXPECT_EQ compares a whole menu and
// prints it on failure.
std::vector<std::string> Texts(const CheckedVector<SystemMenuItem>& menu)
{
    std::vector<std::string> out;
    for (const SystemMenuItem& m : menu) out.push_back(m.m_strText);
    return out;
}

// Widens int8_t to int so that gtest prints failing flags as numbers rather than as characters.
std::vector<int> Ints(const CheckedVector<int8_t>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

// Every list at its fixed length: what the rest of both programs relies on.
void ExpectListLengths(const SystemData& s)
{
    EXPECT_EQ(25, s.m_cgStock.Count());
    EXPECT_EQ(25, s.m_cgStockResetOnDeath.Count());
    EXPECT_EQ(5, s.m_cgStatusItems.Count());
    EXPECT_EQ(7, s.m_cgTitleMenu.Count());
    EXPECT_EQ(4, s.m_cgMapMenu.Count());
    EXPECT_EQ(6, s.m_cgOptionMenu.Count());
    EXPECT_EQ(4, s.m_cgStartLives.Count());
    EXPECT_EQ(4, s.m_cgInfiniteLives.Count());
    EXPECT_EQ(4, s.m_cgRankings.Count());
    // Each of the four ranking entries carries its own list of five kind flags, so those are
    // checked one by one.
    for (const RankingFlagsEntry& r : s.m_cgRankings) EXPECT_EQ(5, r.m_cgKinds.Count());
    EXPECT_EQ(17, s.m_cgSoundFiles.Count());
    EXPECT_EQ(4, s.m_cgMenuBgm.Count());
    EXPECT_EQ(4, s.m_cgMenuBgmLoop.Count());
    EXPECT_EQ(28, s.m_cgTerms.Count());
    EXPECT_EQ(6, s.m_cgIniKeys.Count());
}

// The whole default file is compared as hex text against the fixture's builder at version 501, so
// a mismatch shows the differing bytes.
TEST_F(SystemDataTest, NewFileGoldenBytes)
{
    SystemData s;
    Bytes saved = Saved(s);
    EXPECT_EQ(Hex(sysfix::DefaultFile().Build(501)), Hex(saved));
    // The version, 33 fixed fields of 123 bytes, then the one string: the title.
    ASSERT_GT(saved.size(), 4u + 4 + 123 + 8);
    // The first int32 is 501 in little-endian order (0x01F5). The second is 33, the count of fixed
    // fields.
    EXPECT_EQ("F5 01 00 00 21 00 00 00", Hex(Bytes(saved.begin(), saved.begin() + 8)));
    // Offset 131 is 4 bytes of version, 4 of field count and 123 of fixed fields: the first bytes
    // after the fixed block.
    EXPECT_EQ("01 00 00 00 01 00 00 00", Hex(Bytes(saved.begin() + 131, saved.begin() + 139)));

    // A multibyte title changes only the trailing string. The expected file is the default file
    // with nothing but the title replaced.
    s.m_strGameTitle = "アクション";
    saved = Saved(s);
    SystemFile f = sysfix::DefaultFile();
    f.title = "アクション";
    EXPECT_EQ(Hex(f.Build(501)), Hex(saved));
}

TEST_F(SystemDataTest, Defaults)
{
    SystemData s;
    ExpectListLengths(s);
    // One flag per stock target, for all 25 places. Ints makes the comparison print numbers.
    EXPECT_EQ(std::vector<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}),
              Ints(s.m_cgStock));
    EXPECT_EQ(1, s.m_cgStockResetOnDeath[11]);
    EXPECT_EQ(1, s.m_cgStockResetOnDeath[12]);
    EXPECT_EQ(0, s.m_cgStockResetOnDeath[10]);
    EXPECT_EQ(60, s.m_nFont);
    EXPECT_EQ("人", s.m_cgStatusItems[STATUS_LIVES].m_strCaption);
    EXPECT_EQ(2, s.m_cgStatusItems[STATUS_LIVES].m_nDigits);
    for (const StatusItemEntry& item : s.m_cgStatusItems) {
        EXPECT_EQ(1, item.m_bShow);
        EXPECT_EQ(1, item.m_bShowValue);  // the number is shown, as in every file before the switch
    }
    EXPECT_EQ(std::vector<std::string>({"セーブ", "オートセーブ", "もどる", "タイトルへ"}), Texts(s.m_cgMapMenu));
    EXPECT_EQ(0, s.m_cgRankings[3].m_bEnabled);
    EXPECT_EQ(1, s.m_cgRankings[GAME_CHALLENGE].m_cgKinds[4]);
    EXPECT_EQ("FreeStage", s.m_cgIniKeys[5].m_strKey);
    EXPECT_EQ(INI_KEY_TEXT, s.m_cgIniKeys[5].m_nKind);
    EXPECT_STREQ("F3キーでランキングへ登録", s.m_cgTerms[27].c_str());
    EXPECT_EQ(99, s.m_cgStartLives[3]);
    // The name tables end with an empty string at exactly the list lengths: 25 stock targets and
    // 17 system sounds.
    EXPECT_STREQ("BGM", StockTargetNames[24]);
    EXPECT_STREQ("", StockTargetNames[25]);
    EXPECT_STREQ("ランキング登録", SystemSoundNames[16]);
    EXPECT_STREQ("", SystemSoundNames[17]);
}

TEST_F(SystemDataTest, CurrentFileRoundTrip)
{
    // With ten entries in the music database, the stored menu music 9, 8, 7 and 6 are valid and
    // survive the load. Out-of-range values would become 0, as
    // MenuMusicOutsideTheDatabaseBecomesZero shows.
    ProjectDatabases.m_cgBgm.Resize(10);
    SystemFile f = sysfix::DefaultFile();
    int n = 2;
    // Each fixed field gets a different number, counting from 2 in the order of kFixedFields. A
    // field read into the wrong member therefore shows up. For example, m_nExtraLifeScore reading
    // 3 means it is the second entry.
    for (const sysfix::FixedField& field : sysfix::kFixedFields) f.fixed[field.name] = n++;
    f.title = "題名";
    f.stock.assign(25, 0);
    f.stock[24] = 1;
    f.stockReset.assign(25, 1);
    f.stockReset[0] = 0;
    f.status[STATUS_HP] = {0, 1, "体力", 7, 0};
    f.startLives = {1, 2, 3, 4};
    f.infiniteLives = {0, 1, 0, 1};
    f.rankings[GAME_FREE] = {0, {0, 1, 0, 1, 0}};
    f.terms[27] = "F3";
    f.sounds[16] = "wave\\rank.wav";
    f.menuBgm = {9, 8, 7, 6};
    f.menuBgmLoop = {0, 1, 0, 1};
    f.titleMenu[6] = {0, "おわり"};
    // The ini key default holds the stage extension with the data version, in the form that
    // PathTables builds from ExtensionTable.
    f.iniKeys[5] = {1, "FreeStage", 0, "stage.stg4_501"};

    SystemData s;
    Load(s, f.Build(501));
    EXPECT_EQ("題名", s.m_strGameTitle);
    EXPECT_EQ(3, s.m_nExtraLifeScore);
    EXPECT_EQ(35, s.m_bColourCycle8Bit);
    EXPECT_EQ(29, s.m_cTransBlue);
    EXPECT_EQ("体力", s.m_cgStatusItems[STATUS_HP].m_strCaption);
    EXPECT_EQ(0, s.m_cgStatusItems[STATUS_HP].m_bShowValue);
    EXPECT_EQ(6, s.m_cgMenuBgm[3]);
    EXPECT_EQ("stage.stg4_501", s.m_cgIniKeys[5].m_strDefault);
    // Nothing read is lost or moved: the file written back is the file read.
    EXPECT_EQ(Hex(f.Build(501)), Hex(Saved(s)));
}

// The oldest layout takes every step of the chain: each setting that did not
// exist gets the value that keeps the old behaviour, whatever the record held.
TEST_F(SystemDataTest, Version112TakesEveryMigration)
{
    // The file's own ExtraLifeScore must survive every migration step, while the members that
    // version 112 lacked are overwritten.
    SystemFile f = sysfix::OldFile(112);
    f.fixed["ExtraLifeScore"] = 250;
    SystemData s;
    // Each preset differs from the value the migration gives. Every check below therefore fails if
    // Load left the member as it was.
    s.m_bTestFlowsAlways = 1;
    s.m_bEvenCharSpacing = 1;
    s.m_bReplaySaveKeys = 0;
    s.m_nFont = 3;
    s.m_nBitmapMode = 1;
    s.m_bStatusDeathEffect = 1;
    s.m_cgMenuBgmLoop.assign(4, 0);
    Load(s, f.Build(112));

    EXPECT_EQ(250, s.m_nExtraLifeScore);
    EXPECT_EQ(0, s.m_bTestFlowsAlways);
    EXPECT_EQ(0, s.m_bTitleImage);
    EXPECT_EQ(1, s.m_bStoryHighScore);
    EXPECT_EQ(1, s.m_bChallengeTotalScore);
    EXPECT_EQ(0, s.m_bEvenCharSpacing);
    EXPECT_EQ(1, s.m_bReplaySaveKeys);
    EXPECT_EQ(1, s.m_bExtraLifeOnClear);
    EXPECT_EQ(0, s.m_nBitmapMode);
    EXPECT_EQ(0, s.m_cTransRed);
    EXPECT_EQ(177, s.m_cTransGreen);
    EXPECT_EQ(0, s.m_cTransBlue);
    EXPECT_EQ(1, s.m_bFreeResetVars);
    EXPECT_EQ(std::vector<int32_t>({0, 0, 0, 1}), std::vector<int32_t>(s.m_cgInfiniteLives.begin(), s.m_cgInfiniteLives.end()));
    EXPECT_EQ(0, s.m_bReturnToMapOnDeath);
    EXPECT_EQ(0, s.m_bShowLivesOnMap);
    EXPECT_EQ(1, s.m_bTestPlayResetVars);
    EXPECT_EQ(std::vector<int>({1, 1, 1, 1}), Ints(s.m_cgMenuBgmLoop));
    EXPECT_EQ(60, s.m_nFont);
    EXPECT_EQ(1, s.m_bOldAutoScrollChase);
    EXPECT_EQ(0, s.m_bStoryPauseRetry);
    EXPECT_EQ(0, s.m_bChallengePauseRetry);
    EXPECT_EQ(1, s.m_bOldGiantFlyStart);
    EXPECT_EQ(0, s.m_bStatusDeathEffect);
    EXPECT_EQ(1, s.m_bInvincibleEffect);
    EXPECT_EQ(1, s.m_bColourCycle8Bit);
    EXPECT_EQ(std::vector<int>(25, 0), Ints(s.m_cgStockResetOnDeath));
    // The stock list gained 16 (carried), then 14 and 9 (not carried).
    std::vector<int> stock(25, 1);
    stock[9] = stock[15] = 0;
    EXPECT_EQ(stock, Ints(s.m_cgStock));
    EXPECT_EQ(std::vector<std::string>({"セーブ", "オートセーブ", "もどる", "タイトルへ"}), Texts(s.m_cgMapMenu));
    EXPECT_EQ("Direct3D", s.m_cgIniKeys[0].m_strKey);
    EXPECT_EQ(1, s.m_cgIniKeys[0].m_nDefault);
    // Kinds 3 and 4 end off, as for the version-180 file in Version180GainsTheHpAndSpRankings,
    // while the first three stay on.
    EXPECT_EQ(std::vector<int>({1, 1, 1, 0, 0}), Ints(s.m_cgRankings[GAME_STORY].m_cgKinds));
    // Even the oldest layout ends with every list at its fixed length.
    ExpectListLengths(s);
}

// A file of 168 held 21 terms; it ends with the 28 of today, its own texts where
// it had them and the new texts where later versions opened places.
TEST_F(SystemDataTest, Version168TermsAndStock)
{
    SystemData s;
    Load(s, sysfix::OldFile(168).Build(168));
    // The places that later versions opened in the term list. At those places the default text
    // from kTerms is expected instead of one of the file's own texts.
    std::vector<int> added = sysfix::TermsAddedAfter(168);
    std::vector<std::string> own = sysfix::OwnTerms(168);
    ASSERT_EQ(21u, own.size());
    size_t nOwn = 0;
    for (int i = 0; i < 28; ++i) {
        bool bAdded = std::find(added.begin(), added.end(), i) != added.end();
        // nOwn moves only past the file's own texts. Each own text therefore lands one place
        // further on for every added place before it.
        EXPECT_EQ(bAdded ? sysfix::kTerms[i] : own[nOwn++], s.m_cgTerms[i]) << i;
    }
    std::vector<int> stock(25, 1);
    stock[9] = stock[15] = 0;
    EXPECT_EQ(stock, Ints(s.m_cgStock));
    EXPECT_EQ("オートセーブ", s.m_cgMapMenu[1].m_strText);  // 168 already had it
}

TEST_F(SystemDataTest, Version180GainsTheHpAndSpRankings)
{
    SystemData s;
    Load(s, sysfix::OldFile(180).Build(180));
    // Places 8 and 9 receive the default names. The file's own text at 7 stays, and its next own
    // text, own8, moves from 8 to 10.
    EXPECT_EQ("残りHP", s.m_cgTerms[8]);
    EXPECT_EQ("残りSP", s.m_cgTerms[9]);
    EXPECT_EQ("own7", s.m_cgTerms[7]);
    EXPECT_EQ("own8", s.m_cgTerms[10]);
    // The two new kinds start off in all four game modes. The kinds the file already had keep
    // their stored flags, as the Story check shows.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(0, s.m_cgRankings[i].m_cgKinds[3]) << i;
        EXPECT_EQ(0, s.m_cgRankings[i].m_cgKinds[4]) << i;
    }
    EXPECT_EQ(1, s.m_cgRankings[GAME_STORY].m_cgKinds[2]);
}

// Only versions 221 to 259 stored one more int32 after the auto-scroll switch: it
// is read with them and dropped, and never written.
TEST_F(SystemDataTest, RetiredFieldOf221To259)
{
    // 220 and 260 lie just outside the range of versions that stored the retired int32, and 221,
    // 240 and 259 lie inside it. The 77 would surface in a neighbouring field if the loader read
    // or skipped wrongly for any of them.
    for (int version : {220, 221, 240, 259, 260}) {
        SystemFile f = sysfix::OldFile(version);
        f.fixed["OldAutoScrollChase"] = 0;
        f.fixed["Retired"] = 77;
        f.fixed["AllWorldsOpen"] = 0;
        SystemData s;
        Load(s, f.Build(version));
        EXPECT_EQ(0, s.m_bOldAutoScrollChase) << version;
        EXPECT_EQ(0, s.m_bAllWorldsOpen) << version;
        EXPECT_EQ(1, s.m_bOldGiantFlyStart) << version;  // migrated, not read from the retired field
        Bytes saved = Saved(s);
        // Byte 4 is the low byte of the little-endian fixed-field count. It is 33 for every
        // version, so the retired field is never written.
        EXPECT_EQ(33, saved[4]) << version;
    }
}

TEST_F(SystemDataTest, Version285GainsTheDirect3DKey)
{
    // Whatever VSync the version-285 file stored, here 2, 3 or 9, its default ends as 2 at its new
    // place 3 behind the inserted Direct3D key.
    for (int vsync : {2, 3, 9}) {
        SystemFile f = sysfix::OldFile(285);
        f.iniKeys[2].number = vsync;  // "VSync" before the new key
        SystemData s;
        Load(s, f.Build(285));
        std::vector<std::string> keys;
        for (const IniKeyEntry& k : s.m_cgIniKeys) keys.push_back(k.m_strKey);
        EXPECT_EQ(std::vector<std::string>({"Direct3D", "WindowMode", "Bpp", "VSync", "ShowFps", "FreeStage"}), keys);
        EXPECT_EQ(1, s.m_cgIniKeys[0].m_nDefault);
        EXPECT_EQ(INI_KEY_NUMBER, s.m_cgIniKeys[0].m_nKind);
        // VSync moved from place 2 to place 3 because Direct3D now comes first.
        EXPECT_EQ(2, s.m_cgIniKeys[3].m_nDefault) << vsync;
    }
}

TEST_F(SystemDataTest, Version400ResetsTheStockResetFlagsAndWrites501)
{
    SystemData s;
    Load(s, sysfix::OldFile(400).Build(400));
    // A version-400 file's reset-on-death flags all become 0. The saved file is the same file in
    // the 501 layout with only those flags changed.
    EXPECT_EQ(std::vector<int>(25, 0), Ints(s.m_cgStockResetOnDeath));
    EXPECT_EQ(0, s.m_bColourCycle8Bit);  // stored since 289
    SystemFile expected = sysfix::OldFile(400);
    expected.stockReset.assign(25, 0);
    EXPECT_EQ(Hex(expected.Build(501)), Hex(Saved(s)));
}

// Files below version 289 store no colour-cycle flag, so it is derived from the bitmap mode: mode
// 0 gives 1, and mode 1 gives 0.
TEST_F(SystemDataTest, ColourCycleFollowsTheBitmapModeOfOldFiles)
{
    for (int mode : {0, 1}) {
        SystemFile f = sysfix::OldFile(288);
        f.fixed["BitmapMode"] = mode;
        SystemData s;
        Load(s, f.Build(288));
        EXPECT_EQ(mode == 0 ? 1 : 0, s.m_bColourCycle8Bit) << mode;
    }
}

// Every step of the chain sits at its own threshold: a file of the version just
// below takes it, a file of the threshold does not.
TEST_F(SystemDataTest, MigrationThresholds)
{
    // threshold is the first version that stores the member. member points at the int32_t setting,
    // and migrated is the value a file of the version below must produce.
    struct Case {
        int threshold;
        int32_t SystemData::*member;
        int migrated;
    };
    const Case cases[] = {
        {113, &SystemData::m_bTestFlowsAlways, 0},   {157, &SystemData::m_bTitleImage, 0},
        {167, &SystemData::m_bStoryHighScore, 1},    {170, &SystemData::m_bEvenCharSpacing, 0},
        {184, &SystemData::m_bReplaySaveKeys, 1},    {185, &SystemData::m_bExtraLifeOnClear, 1},
        {188, &SystemData::m_bFreeResetVars, 1},     {191, &SystemData::m_bShowLivesOnMap, 0},
        {192, &SystemData::m_bTestPlayResetVars, 1}, {205, &SystemData::m_nFont, 60},
        {214, &SystemData::m_bOldAutoScrollChase, 1}, {224, &SystemData::m_bStoryPauseRetry, 0},
        {261, &SystemData::m_bOldGiantFlyStart, 1},  {272, &SystemData::m_bStatusDeathEffect, 0},
        {287, &SystemData::m_bInvincibleEffect, 1},  {289, &SystemData::m_bColourCycle8Bit, 1},
    };
    for (const Case& c : cases) {
        SystemData below;
        // 5 is none of the migrated values. A 5 that survives the load of the older file therefore
        // means the migration step did not run.
        below.*c.member = 5;
        Load(below, sysfix::OldFile(c.threshold - 1).Build(c.threshold - 1));
        EXPECT_EQ(c.migrated, below.*c.member) << c.threshold;

        SystemFile f = sysfix::OldFile(c.threshold);
        // Every stored fixed field is 5, so at the threshold the member must come from the file
        // and not from a migration.
        for (const sysfix::FixedField& field : sysfix::kFixedFields) f.fixed[field.name] = 5;
        f.fixed["BitmapMode"] = 1;
        SystemData at;
        Load(at, f.Build(c.threshold));
        EXPECT_EQ(5, at.*c.member) << c.threshold;
    }
}

TEST_F(SystemDataTest, MenuMusicOutsideTheDatabaseBecomesZero)
{
    // Three entries make 0 to 2 the valid music indices. Here 3 and -1 become 0, while 2 and 1
    // stay.
    ProjectDatabases.m_cgBgm.Resize(3);
    SystemFile f = sysfix::DefaultFile();
    f.menuBgm = {3, -1, 2, 1};
    SystemData s;
    Load(s, f.Build(501));
    EXPECT_EQ(std::vector<int32_t>({0, 0, 2, 1}), std::vector<int32_t>(s.m_cgMenuBgm.begin(), s.m_cgMenuBgm.end()));

    // Save checks the menu music too and writes the correction into the record itself, so the
    // member reads 0 afterwards.
    s.m_cgMenuBgm[1] = 100;
    Saved(s);
    EXPECT_EQ(0, s.m_cgMenuBgm[1]);  // checked before writing, too
}

// A list holding another count than its fixed length is cut, or completed with
// the defaults at the missing places.
TEST_F(SystemDataTest, FixedLengthListsAreFitted)
{
    // Each list below is shorter or longer than its fixed length, so both the cutting and the
    // completing with defaults are exercised in one load.
    SystemFile f = sysfix::DefaultFile();
    f.terms.resize(20);
    f.terms[0] = "mine";
    f.sounds.assign(30, "a.wav");
    f.stock.assign(40, 1);
    f.stockReset.resize(3);
    f.status.resize(2);
    f.status[1].caption = "pts";
    f.rankings.resize(1);
    f.rankings[0].kinds.assign(9, 1);
    f.menuBgm = {0};
    f.menuBgmLoop.assign(8, 0);
    f.titleMenu.resize(9, {0, "x"});
    f.mapMenu.resize(1);
    f.iniKeys.resize(2);
    SystemData s;
    Load(s, f.Build(501));
    ExpectListLengths(s);
    EXPECT_EQ("mine", s.m_cgTerms[0]);
    // Place 20 is the first one missing from the 20-term list, so it takes the default text
    // kTerms[20].
    EXPECT_STREQ(sysfix::kTerms[20], s.m_cgTerms[20].c_str());
    // Thirty sounds are cut to 17. Place 16, the last one kept, holds the stored text.
    EXPECT_EQ("a.wav", s.m_cgSoundFiles[16]);
    EXPECT_EQ("pts", s.m_cgStatusItems[1].m_strCaption);
    // Only two status items were stored, so place 4 takes the default caption.
    EXPECT_EQ("人", s.m_cgStatusItems[4].m_strCaption);
    EXPECT_EQ(1, s.m_cgRankings[GAME_FREE].m_bEnabled);
    // The nine kind flags of ranking 0 are cut to five. The missing rankings, GAME_FREE among
    // them, take their defaults.
    EXPECT_EQ(std::vector<int>({1, 1, 1, 1, 1}), Ints(s.m_cgRankings[0].m_cgKinds));
    // Only three reset flags were stored, so place 12 takes its default of 1.
    EXPECT_EQ(1, s.m_cgStockResetOnDeath[12]);
    EXPECT_EQ("オートセーブ", s.m_cgMapMenu[1].m_strText);
    EXPECT_EQ("FreeStage", s.m_cgIniKeys[5].m_strKey);
}

// Strings inside records follow the carriage-return switch; the term and sound
// lists keep their texts as stored.
TEST_F(SystemDataTest, CarriageReturns)
{
    SystemFile f = sysfix::DefaultFile();
    f.title = "a\r\nb";
    f.terms[0] = "c\r\nd";
    f.titleMenu[0].text = "e\r\nf";
    // The switch is on only for this test, since SetUp sets it back to 0.
    SetDataVersion(DATA_VERSION, 1);
    SystemData s;
    Load(s, f.Build(501));
    EXPECT_EQ("a\nb", s.m_strGameTitle);
    EXPECT_EQ("c\r\nd", s.m_cgTerms[0]);
    EXPECT_EQ("e\nf", s.m_cgTitleMenu[0].m_strText);
}

TEST_F(SystemDataTest, MissingOrDamagedFileLeavesTheRecord)
{
    SystemData s;
    s.m_strGameTitle = "keep";
    s.m_cgTerms[3] = "keep";
    // A file that does not exist is refused with 0.
    EXPECT_EQ(0, s.Load("none.dat"));
    Bytes valid = sysfix::DefaultFile().Build(501);
    // One file is a byte short and the other has one extra byte. Both are refused, and neither
    // changes the title or term 3 that were set before.
    for (const Bytes& bad : {Bytes(valid.begin(), valid.end() - 1), ByteBuilder().Append(valid).I8(0).Data()}) {
        EXPECT_EQ(0, LoadResult(s, bad));
        EXPECT_EQ("keep", s.m_strGameTitle);
        EXPECT_EQ("keep", s.m_cgTerms[3]);
    }
    // The refusal of the extra byte is written to the report file with that wording.
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("bytes after the last list"));
}

// Loads each mutated variant of a valid file into a fresh record. It counts refusals that still
// changed the title, and accepted files whose lists are not at their fixed lengths. All counts
// must stay 0.
void FeedSystemFile(const Bytes& valid)
{
    // Collects requests to close the main window. None may arise from any damaged file.
    kstest::MainWindowProbe probe;
    int nChangedOnRefusal = 0;
    int nBadAccepted = 0;
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        SystemData s;
        s.m_strGameTitle = "keep";
        bool ok = s.Load(path) == 1;
        if (!ok && s.m_strGameTitle != "keep") ++nChangedOnRefusal;
        if (ok && (s.m_cgTerms.Count() != 28 || s.m_cgIniKeys.Count() != 6 || s.m_cgRankings[3].m_cgKinds.Count() != 5))
            ++nBadAccepted;
        return ok;
    }, 500);
    // More than 100 refused variants show that the mutations really reach the checks of Load.
    EXPECT_GT(stats.nRefused, 100);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nChangedOnRefusal);
    EXPECT_EQ(0, nBadAccepted);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

TEST_F(SystemDataTest, MutatedFiles)
{
    // The current layout, read without any migration.
    FeedSystemFile(sysfix::DefaultFile().Build(501));
}

TEST_F(SystemDataTest, MutatedFilesOfAnOldVersion)
{
    // A version-168 file, so the damaged bytes also pass through the migration chain.
    FeedSystemFile(sysfix::OldFile(168).Build(168));
}

}  // namespace
