// Project options: the layout of PrjOption.dat, the defaults of a new project,
// files of old versions (no flag vectors at 49, window placements up to 129, the
// groups inserted since), the project's default records in padded palettes, and
// damaged files.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using deffix::Block;
using deffix::BlockStream;
using deffix::Bytes;
using deffix::Chara;
using deffix::CharaStream;
using deffix::Item;
using deffix::ItemStream;
using kstest::ByteBuilder;
using kstest::Hex;

namespace {

// Plain vector form of the flag vectors, so results read from CheckedVector fields can be compared
// with EXPECT_EQ.
typedef std::vector<int8_t> Flags;

// PrjOption.dat written field by field in the layout of a version.
struct OptionsFile {
    // The three kinds default to 0, 1 and 2 per palette, and these are the values the golden file
    // of a new project carries.
    int stageEntryKind[3] = {0, 0, 0}, commonPlaceKind[3] = {1, 1, 1}, stagePlaceKind[3] = {2, 2, 2};
    int findGame = 1, oldVersion = 0;
    std::string program;
    Block block;
    Chara chara;
    Item item;
    Flags stageEntry[3], commonPlace[3], stagePlace[3];

    // Sets graphic number 1 in each default record so that the built records match those a new
    // ProjectOptionData saves.
    OptionsFile()
    {
        block.graphicNo = 1;
        chara.Set("graphicNo", 1);
        item.graphicNo = 1;
    }

    // Writes the version, then the count of fixed ints, then those ints. For 49 they are [77,
    // findGame], giving a count of 2. For 100 they are 77, the three groups of three kinds and
    // findGame, giving 11. For 501 the 77 is gone but oldVersion is added, which again gives 11.
    // Strings, default records, window placements and flag vectors follow, depending on the
    // version.
    Bytes Build(int v) const
    {
        std::vector<int> fixed;
        if (v < 130) fixed.push_back(77);  // a dropped value
        if (v >= 51) fixed.insert(fixed.end(), stageEntryKind, stageEntryKind + 3);
        if (v >= 70) fixed.insert(fixed.end(), commonPlaceKind, commonPlaceKind + 3);
        if (v >= 51) fixed.insert(fixed.end(), stagePlaceKind, stagePlaceKind + 3);
        fixed.push_back(findGame);
        if (v >= 142) fixed.push_back(oldVersion);
        ByteBuilder b;
        b.I32(v).I32(static_cast<int32_t>(fixed.size()));
        for (int x : fixed) b.I32(x);
        // Before 130 the file holds four strings with the program last; from 130 on it holds the
        // program alone.
        if (v < 130) b.I32(4).Str("old1").Str("old2").Str("old3").Str(program);
        else b.I32(1).Str(program);
        if (v >= 120) b.Append(BlockStream(block)).Append(CharaStream(chara, v)).Append(ItemStream(item));
        // Eleven placements, each led by a count that grows with the version: 4 at 71, 5 from 72
        // and 6 from 122. The count does not include the final 0 written after the values.
        if (v >= 71 && v <= 129) {
            for (int w = 0; w < 11; ++w) {
                b.I32(4 + (v >= 72 ? 1 : 0) + (v >= 122 ? 1 : 0));
                if (v >= 72) b.I32(1);
                b.I32(10 * w).I32(20).I32(300).I32(200);
                if (v >= 122) b.I32(1);
                b.I32(0);
            }
        }
        // Flag vectors exist from 50 on, but the common-place set exists only from 70. A 60 file
        // therefore holds only the stage-entry and stage-place sets.
        if (v >= 50) {
            for (const Flags& f : stageEntry) deffix::AppendFlags(b, f);
            if (v >= 70)
                for (const Flags& f : commonPlace) deffix::AppendFlags(b, f);
            for (const Flags& f : stagePlace) deffix::AppendFlags(b, f);
        }
        return b.Data();
    }
};

// Gives n flags of the value with zeros at the listed positions. For example, AllBut(11, {1}) is
// 1,0,1,1,1,1,1,1,1,1,1.
Flags AllBut(int n, std::vector<int> zeros, int8_t value = 1)
{
    Flags f(static_cast<size_t>(n), value);
    for (int z : zeros) f[static_cast<size_t>(z)] = 0;
    return f;
}

// The default options file of version 501.
OptionsFile NewOptions()
{
    OptionsFile o;
    // New stage entries inherit nothing, so each palette gets its group count of zeros.
    for (int k = 0; k < 3; ++k) o.stageEntry[k] = Flags(static_cast<size_t>(InheritGroupCount(k)), 0);
    o.commonPlace[0] = o.stagePlace[0] = AllBut(11, {1});
    o.commonPlace[1] = o.stagePlace[1] = AllBut(37, {4, 5, 33, 35});
    o.commonPlace[2] = o.stagePlace[2] = AllBut(13, {1});
    return o;
}

// Resets the global databases, options, common palette and open stage before each test. Options
// and palette are reset again afterwards because tests here change them.
class ProjectOptionTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        ProjectDatabases.SetDefaults();
        ProjectOptions.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        OpenStage.SetDefaults();
    }
    void TearDown() override
    {
        ProjectOptions.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        TempDirTest::TearDown();
    }
    // Writes the bytes to PrjOption.dat and requires the load to return 1. A failed ASSERT ends
    // only this helper, not the calling test.
    void Load(ProjectOptionData& options, const Bytes& bytes)
    {
        ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("PrjOption.dat"));
        ASSERT_EQ(1, options.Load("PrjOption.dat"));
    }
};

// A default-constructed ProjectOptionData must save exactly the bytes that NewOptions builds for
// 501. Hex turns a mismatch into a readable difference.
TEST_F(ProjectOptionTest, NewOptionsGoldenBytes)
{
    ProjectOptionData options;
    EXPECT_EQ(1, options.m_bFindGameProgram);
    EXPECT_EQ(OLD_VERSION_MOVE, options.m_nOldVersionHandling);
    EXPECT_EQ(0, options.m_bbStageEntryInherit[PALETTE_CHARA][4]);
    EXPECT_EQ(0, options.m_bbCommonPlaceInherit[PALETTE_CHARA][35]);
    EXPECT_EQ(1, options.m_bbStagePlaceInherit[PALETTE_CHARA][36]);
    ASSERT_EQ(1, options.Save("PrjOption.dat"));
    EXPECT_EQ(Hex(NewOptions().Build(501)), Hex(kstest::ReadFileBytes("PrjOption.dat")));
    EXPECT_STREQ("data\\PrjOption.dat", PathTable[PATH_PRJ_OPTION]);
}

TEST_F(ProjectOptionTest, Version49HasNoFlagVectorsAndMigratesTheDefaults)
{
    OptionsFile o;
    o.findGame = 0;
    o.program = "C:\\game\\Game.exe";
    ProjectOptionData options;
    // Set to 2 beforehand to show that loading a 49 file, which has no such field, replaces it
    // with OLD_VERSION_MOVE.
    options.m_nOldVersionHandling = 2;
    Load(options, o.Build(49));
    EXPECT_EQ(0, options.m_bFindGameProgram);
    EXPECT_EQ("C:\\game\\Game.exe", options.m_strGameProgram);
    EXPECT_EQ(OLD_VERSION_MOVE, options.m_nOldVersionHandling);
    EXPECT_EQ(1, options.m_DefChara.m_nGraphicNo);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Flags(static_cast<size_t>(InheritGroupCount(k)), 0), Flags(options.m_bbStageEntryInherit[k])) << k;
        // A 49 file stores no kinds, so this 2 comes from the loader.
        EXPECT_EQ(2, options.m_nStagePlaceKind[k]);
    }
    // The default placement flags went through every insertion: the characters'
    // zeros at 4 and 5 moved to 5 and 6, those at 33 and 35 dropped off the end.
    EXPECT_EQ(AllBut(11, {1}), Flags(options.m_bbCommonPlaceInherit[PALETTE_BLOCK]));
    EXPECT_EQ(AllBut(37, {5, 6}), Flags(options.m_bbCommonPlaceInherit[PALETTE_CHARA]));
    EXPECT_EQ(AllBut(37, {5, 6}), Flags(options.m_bbStagePlaceInherit[PALETTE_CHARA]));
    EXPECT_EQ(AllBut(13, {1}), Flags(options.m_bbCommonPlaceInherit[PALETTE_ITEM]));
}

// Each character vector is stored with 33 flags, 10 to 42. The loader inserts flags at 3, 27, 24
// and 21 in that order, and each later insertion shifts the earlier ones right. That leaves the
// new flags at 3, 21, 25 and 29, and stored[3] (13) ends up at index 4. Stage entries take 0 and
// placements take 1.
TEST_F(ProjectOptionTest, Version100InsertsCharacterGroups3_27_24_21)
{
    OptionsFile o;
    Flags stored;
    for (int i = 0; i < 33; ++i) stored.push_back(static_cast<int8_t>(10 + i));
    for (int k = 0; k < 3; ++k) {
        // The other palettes are written with their full group count of 5s, to show they pass
        // through untouched.
        int n = k == PALETTE_CHARA ? 33 : InheritGroupCount(k);
        o.stageEntry[k] = o.commonPlace[k] = o.stagePlace[k] = Flags(static_cast<size_t>(n), 5);
    }
    o.stageEntry[PALETTE_CHARA] = o.commonPlace[PALETTE_CHARA] = o.stagePlace[PALETTE_CHARA] = stored;
    // Kinds that differ from the defaults must survive the load as written.
    o.stageEntryKind[1] = 1;
    o.commonPlaceKind[2] = 0;
    ProjectOptionData options;
    Load(options, o.Build(100));
    auto expected = [&](int8_t inserted) {
        Flags f;
        size_t next = 0;
        for (int i = 0; i < 37; ++i)
            f.push_back(i == 3 || i == 21 || i == 25 || i == 29 ? inserted : stored[next++]);
        return f;
    };
    EXPECT_EQ(expected(0), Flags(options.m_bbStageEntryInherit[PALETTE_CHARA]));
    EXPECT_EQ(expected(1), Flags(options.m_bbCommonPlaceInherit[PALETTE_CHARA]));
    EXPECT_EQ(expected(1), Flags(options.m_bbStagePlaceInherit[PALETTE_CHARA]));
    EXPECT_EQ(Flags(11, 5), Flags(options.m_bbStageEntryInherit[PALETTE_BLOCK]));
    EXPECT_EQ(Flags(13, 5), Flags(options.m_bbStagePlaceInherit[PALETTE_ITEM]));
    EXPECT_EQ(1, options.m_nStageEntryKind[1]);
    EXPECT_EQ(0, options.m_nCommonPlaceKind[2]);
}

TEST_F(ProjectOptionTest, Version120SkipsTheWindowPlacements)
{
    OptionsFile o = NewOptions();
    o.block.graphicNo = 40;
    o.block.name = "基本ブロック";
    o.block.inherit = Flags(11, 1);  // a default record never inherits
    // The loaded character is checked only for HP. Default records are read from 120 on, and the
    // 120 window placements that follow them must be skipped.
    o.chara.Set("graphicNo", 41).Set("hp", 500);
    o.item.graphicNo = 42;
    for (int k = 0; k < 3; ++k) o.stageEntry[k] = Flags(static_cast<size_t>(InheritGroupCount(k)), 1);
    o.stageEntry[PALETTE_CHARA].resize(34);  // before the groups of 168, 201 and 210
    o.commonPlace[PALETTE_CHARA].resize(34);
    o.stagePlace[PALETTE_CHARA].resize(34);
    ProjectOptionData options;
    Load(options, o.Build(120));
    EXPECT_EQ(40, options.m_DefBlock.m_nGraphicNo);
    EXPECT_EQ("基本ブロック", options.m_DefBlock.m_strName);
    EXPECT_EQ(Flags(11, 0), Flags(options.m_DefBlock.m_bbInherit));
    EXPECT_EQ(500, options.m_DefChara.m_nHP);
    EXPECT_EQ(42, options.m_DefItem.m_nGraphicNo);
    EXPECT_EQ(Flags(11, 1), Flags(options.m_bbStageEntryInherit[PALETTE_BLOCK]));
    // 34 stored flags, and 0 inserted at 27, 24 and 21 for new stage entries.
    Flags entry = options.m_bbStageEntryInherit[PALETTE_CHARA];
    ASSERT_EQ(37u, entry.size());
    EXPECT_EQ(0, entry[21]);
    EXPECT_EQ(0, entry[25]);
    EXPECT_EQ(0, entry[29]);
    // The 34 stored ones plus the three inserted zeros make 37.
    EXPECT_EQ(34, std::count(entry.begin(), entry.end(), 1));
    // Written back in the layout of 501.
    ASSERT_EQ(1, options.Save("again.dat"));
    ProjectOptionData again;
    ASSERT_EQ(1, again.Load("again.dat"));
    EXPECT_TRUE(again.m_DefChara == options.m_DefChara);
    EXPECT_EQ(entry, Flags(again.m_bbStageEntryInherit[PALETTE_CHARA]));
}

TEST_F(ProjectOptionTest, FlagVectorsOfAnotherLengthAndBadChoicesAreFitted)
{
    OptionsFile o = NewOptions();
    // A 40-flag block vector is cut to its first 11. A 2-flag item vector keeps its two ones and
    // is padded with zeros up to 13.
    o.stageEntry[PALETTE_BLOCK] = Flags(40, 1);
    o.stagePlace[PALETTE_ITEM] = Flags(2, 1);
    o.stagePlaceKind[0] = 1;  // objects placed from the stage palette cannot take the common one
    // An old-version value of 3 is replaced by OLD_VERSION_MOVE.
    o.oldVersion = 3;
    ProjectOptionData options;
    Load(options, o.Build(501));
    EXPECT_EQ(Flags(11, 1), Flags(options.m_bbStageEntryInherit[PALETTE_BLOCK]));
    EXPECT_EQ(AllBut(13, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), Flags(options.m_bbStagePlaceInherit[PALETTE_ITEM]));
    EXPECT_EQ(2, options.m_nStagePlaceKind[0]);
    EXPECT_EQ(OLD_VERSION_MOVE, options.m_nOldVersionHandling);
}

TEST_F(ProjectOptionTest, PaddedPalettesTakeTheProjectDefaults)
{
    ProjectOptions.m_DefItem.m_nGraphicNo = 9;
    ProjectOptions.m_DefItem.m_strName = "コイン";
    PaletteData palette;
    // Normalize pads the item palette to two entries. Entry 1 then takes the project's default
    // item, while the block entry takes the default block's graphic 1.
    palette.Normalize();
    ASSERT_EQ(2, palette.m_cgItem.Count());
    EXPECT_EQ("コイン", palette.m_cgItem[1].m_strName);
    EXPECT_EQ(1, palette.m_cgBlock[1].m_nGraphicNo);
}

// Feeds mutated 501 and 120 files to the loader. A refused load must leave m_strGameProgram at
// "keep". An accepted load must leave every flag vector at its group count. The main window must
// never be asked to close.
TEST_F(ProjectOptionTest, DamagedFiles)
{
    kstest::MainWindowProbe probe;
    for (int version : {501, 120}) {
        SCOPED_TRACE(version);
        OptionsFile o = NewOptions();
        o.program = "game.exe";
        // The comma operator resizes all three character vectors to the 34 flags of a 120 file.
        if (version == 120) o.stageEntry[PALETTE_CHARA].resize(34), o.commonPlace[PALETTE_CHARA].resize(34),
                            o.stagePlace[PALETTE_CHARA].resize(34);
        int nBad = 0;
        kstest::MutationStats stats = kstest::FeedMutatedFiles(o.Build(version), [&](const char* path) {
            ProjectOptionData options;
            options.m_strGameProgram = "keep";
            bool ok = options.Load(path) == 1;
            if (!ok && options.m_strGameProgram != "keep") ++nBad;
            for (int k = 0; k < 3; ++k)
                if (ok && (options.m_bbStageEntryInherit[k].Count() != InheritGroupCount(k) ||
                           options.m_bbCommonPlaceInherit[k].Count() != InheritGroupCount(k) ||
                           options.m_bbStagePlaceInherit[k].Count() != InheritGroupCount(k)))
                    ++nBad;
            return ok;
        }, 500);
        EXPECT_GT(stats.nRefused, 100);
        EXPECT_EQ(0, stats.nUnreported);
        EXPECT_EQ(0, nBad);
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

}  // namespace
