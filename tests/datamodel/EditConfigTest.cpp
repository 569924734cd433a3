// The Editor's settings: the layout of EditConfig.dat, files of old versions, the
// window placements pulled onto the screen, the palette windows shown together,
// range checks, damaged files, and the variable and condition tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/EditConfig.h"
#include "datamodel/VariableVocabulary.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

// Bytes of one whole file, built in memory and compared as hex.
typedef std::vector<uint8_t> Bytes;

// One window placement as the file stores it: a stored flag, the corner, the size and a shown flag
// that starts at 1. Build writes each one as six fields framed by a count of 6 and a trailing
// zero.
struct Window {
    int stored = 0, x = 0, y = 0, w = 0, h = 0, shown = 1;
};

// EditConfig.dat written field by field in the layout of a version.
struct ConfigFile {
    // The retired string is written only for versions below 129, where it leads the strings, and
    // again at exactly 130, where it follows the palette file.
    std::string lastStage, newStageTemplate = "data\\stg4\\Default.stg4_***", paletteFile, retired = "old",
                folder = "bmp\\convert";
    int statusBar = 20, toolBar = 28, palette = 1, blockPage = 0, charaPage = 0, itemPage = 0, dirX = 0, dirY = 0;
    int editPlaced = 0, editBefore = 1, autoNumber = 1, useTrans = 1, transIndex = 0, replaceLine = 0, lineFrom = 1,
        lineTo = 15, overwrite = 0;
    // Build writes every entry of this list, in order, for versions 130 and up; earlier versions
    // store no placements.
    std::vector<Window> windows = std::vector<Window>(11);

    // Builds the layout of version v: the version, a count of fixed ints, those ints, a count of
    // strings, the strings, then the window placements. Each field is included only from the
    // version that added it. Example: v = 501 gives 2+1+3+2+5+3+1 = 17 ints and 4 strings; v = 129
    // gives 3+5+3+1 = 12 ints and 2 strings (last stage and folder).
    Bytes Build(int v) const
    {
        std::vector<int> fixed;
        if (v >= 288) fixed.insert(fixed.end(), {statusBar, toolBar});
        if (v >= 130) fixed.push_back(palette);
        if (v >= 95) fixed.insert(fixed.end(), {blockPage, charaPage, itemPage});
        if (v >= 198) fixed.insert(fixed.end(), {dirX, dirY});
        fixed.insert(fixed.end(), {editPlaced, editBefore, autoNumber, useTrans, transIndex});
        if (v >= 87) fixed.insert(fixed.end(), {replaceLine, lineFrom, lineTo});
        fixed.push_back(overwrite);
        std::vector<std::string> strings;
        // Versions below 129 put the retired string before all the others, so a reader has to skip
        // it before the last stage.
        if (v < 129) strings.push_back(retired);
        if (v >= 73) strings.push_back(lastStage);
        if (v >= 130) strings.insert(strings.end(), {newStageTemplate, paletteFile});
        if (v == 130) strings.push_back(retired);
        strings.push_back(folder);

        ByteBuilder b;
        // The header is the version and the int count, so 501 and 17 give "F5 01 00 00 11 00 00
        // 00".
        b.I32(v).I32(static_cast<int32_t>(fixed.size()));
        for (int x : fixed) b.I32(x);
        b.I32(static_cast<int32_t>(strings.size()));
        for (const std::string& s : strings) b.Str(s);
        // Each window gets a field count of 6, stored flag, x, y, width, height, shown, then a
        // zero.
        if (v >= 130)
            for (const Window& w : windows) b.I32(6).I32(w.stored).I32(w.x).I32(w.y).I32(w.w).I32(w.h).I32(w.shown).I32(0);
        return b.Data();
    }
};

// A fixed 1280 by 1024 screen makes the clamping of placements give the same numbers on any
// machine.
ScreenSize TestScreen()
{
    return ScreenSize{1280, 1024};
}

class EditConfigTest : public kstest::TempDirTest {
protected:
    // Fixes the data version and swaps in the fixed screen query; TearDown puts the previous query
    // back before the temp directory goes.
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        m_pfnOldScreen = SetScreenSizeQuery(TestScreen);
    }
    void TearDown() override
    {
        SetScreenSizeQuery(m_pfnOldScreen);
        TempDirTest::TearDown();
    }
    // Saves under the name the loader tests also read back, and returns the exact bytes written.
    Bytes Saved(EditConfig& c)
    {
        EXPECT_EQ(1, c.Save("EditConfig.dat"));
        return ReadFileBytes("EditConfig.dat");
    }
    // Writes the bytes to a file and returns Load's result: 1 when accepted, 0 when refused.
    int32_t LoadBytes(EditConfig& c, const Bytes& bytes)
    {
        EXPECT_TRUE(ByteBuilder().Append(bytes).WriteTo("in.dat"));
        return c.Load("in.dat");
    }
    ScreenSizeQuery m_pfnOldScreen = nullptr;
};

TEST_F(EditConfigTest, DefaultsAndGoldenBytes)
{
    EditConfig c;
    EXPECT_EQ("data\\stg4\\Default.stg4_***", c.m_strNewStageTemplate);
    EXPECT_EQ("bmp\\convert", c.m_strConvOutputFolder);
    EXPECT_EQ(1, c.m_nNewStagePalette);
    EXPECT_EQ(15, c.m_nConvLineTo);
    ASSERT_EQ(EDIT_WINDOW_COUNT, c.m_cgWindows.Count());
    EXPECT_EQ(0, c.m_cgWindows[EDIT_WINDOW_EVENTS].m_bStored);
    EXPECT_EQ(1, c.m_cgWindows[EDIT_WINDOW_EVENTS].m_bShown);
    Bytes saved = Saved(c);
    // A fresh config must save byte for byte as the builder's version-501 layout with all its
    // defaults.
    EXPECT_EQ(Hex(ConfigFile().Build(501)), Hex(saved));
    EXPECT_EQ("F5 01 00 00 11 00 00 00", Hex(Bytes(saved.begin(), saved.begin() + 8)));
}

TEST_F(EditConfigTest, CurrentFileRoundTrip)
{
    ConfigFile f;
    f.lastStage = "data\\stg4\\a.stg4_501";
    f.paletteFile = "data\\plt4\\p.plt4";
    f.statusBar = 22, f.toolBar = 30, f.palette = 3, f.blockPage = 4, f.charaPage = 5, f.itemPage = 6;
    f.dirX = f.dirY = 1;
    f.editPlaced = 1, f.editBefore = 0, f.autoNumber = 0, f.useTrans = 0, f.transIndex = 250;
    f.replaceLine = 1, f.lineFrom = 7, f.lineTo = 12, f.overwrite = 1;
    f.folder = "out";
    // Window i gets x = 10i and y = 20i, so each window's fields are distinct; the world map's y
    // of 160 below is 20 × 8.
    for (int i = 0; i < 11; ++i) f.windows[i] = {1, 10 * i, 20 * i, 100 + i, 200 + i, 1};
    // The three stage palettes are hidden together, so the group rule leaves them as they are and
    // the save matches the input.
    f.windows[EDIT_WINDOW_STAGE_BLOCK].shown = f.windows[EDIT_WINDOW_STAGE_CHARA].shown =
        f.windows[EDIT_WINDOW_STAGE_ITEM].shown = 0;
    EditConfig c;
    ASSERT_EQ(1, LoadBytes(c, f.Build(501)));
    EXPECT_EQ("data\\stg4\\a.stg4_501", c.m_strLastStage);
    EXPECT_EQ(250, c.m_nConvTransparentIndex);
    EXPECT_EQ(160, c.m_cgWindows[EDIT_WINDOW_WORLD_MAP].m_nY);
    EXPECT_EQ(Hex(f.Build(501)), Hex(Saved(c)));
}

// Version 129 stored no window placements (every window opens at its built-in
// place, the palettes shown), no bar heights and no resize directions.
TEST_F(EditConfigTest, Version129)
{
    ConfigFile f;
    f.lastStage = "last";
    f.blockPage = 2;
    f.lineTo = 11;
    f.folder = "conv";
    EditConfig c;
    // These are set away from their defaults so the test shows that a version-129 load resets them
    // to 0 and 20 instead of keeping them.
    c.m_nResizeDirX = 1;
    c.m_nStatusBarHeight = 5;
    ASSERT_EQ(1, LoadBytes(c, f.Build(129)));
    EXPECT_EQ("last", c.m_strLastStage);
    EXPECT_EQ(2, c.m_nBlockDataPage);
    EXPECT_EQ(11, c.m_nConvLineTo);
    EXPECT_EQ("conv", c.m_strConvOutputFolder);
    EXPECT_EQ(0, c.m_nResizeDirX);
    EXPECT_EQ(20, c.m_nStatusBarHeight);
    EXPECT_EQ(28, c.m_nToolBarHeight);
    for (const WindowPlacementRecord& w : c.m_cgWindows) {
        EXPECT_EQ(0, w.m_bStored);
        EXPECT_EQ(1, w.m_bShown);
    }
    EXPECT_EQ("data\\stg4\\Default.stg4_***", c.m_strNewStageTemplate);
}

// Version 130 stored one more string after the palette file, which is dropped.
TEST_F(EditConfigTest, Version130)
{
    ConfigFile f;
    f.paletteFile = "pal";
    f.retired = "dropped";
    f.folder = "conv";
    f.palette = 2;
    // Only the stage window is given a stored placement; the others keep the builder's zeros.
    f.windows[EDIT_WINDOW_STAGE] = {1, 50, 60, 700, 500, 1};
    EditConfig c;
    ASSERT_EQ(1, LoadBytes(c, f.Build(130)));
    EXPECT_EQ("pal", c.m_strNewStagePaletteFile);
    EXPECT_EQ("conv", c.m_strConvOutputFolder);
    EXPECT_EQ(2, c.m_nNewStagePalette);
    EXPECT_EQ(700, c.m_cgWindows[EDIT_WINDOW_STAGE].m_nWidth);
    // The file built for 501 has no retired string, so matching the re-save shows that "dropped"
    // was read past and not kept.
    ConfigFile expected = f;
    EXPECT_EQ(Hex(expected.Build(501)), Hex(Saved(c)));
}

// Versions before 129 began with a string of their own; the oldest lacked the
// stage path, the line colours and the data pages.
TEST_F(EditConfigTest, OldestLayouts)
{
    // 72 is below the stage path (73), 86 below the line range (87), and 94 below the data pages
    // (95). That is why the block page stays 0 in all three.
    for (int version : {72, 86, 94}) {
        ConfigFile f;
        f.retired = "x";
        f.lastStage = "s";
        f.lineFrom = 3;
        f.blockPage = 4;
        f.overwrite = 1;
        f.folder = "f";
        EditConfig c;
        ASSERT_EQ(1, LoadBytes(c, f.Build(version))) << version;
        EXPECT_EQ(version >= 73 ? "s" : "", c.m_strLastStage) << version;
        EXPECT_EQ(version >= 87 ? 3 : 1, c.m_nConvLineFrom) << version;
        EXPECT_EQ(0, c.m_nBlockDataPage) << version;
        EXPECT_EQ(1, c.m_bConvOverwrite) << version;
        EXPECT_EQ("f", c.m_strConvOutputFolder) << version;
    }
}

// A stored corner off the screen is pulled onto it; the size is kept.
TEST_F(EditConfigTest, PlacementsAreClampedToTheScreen)
{
    // Only the corner is clamped into 0..1280 by 0..1024. The stage's 5000 and -40 become 1280 and
    // 0; a corner exactly at the edge stays.
    ConfigFile f;
    f.windows[EDIT_WINDOW_STAGE] = {1, 5000, -40, 3000, 2000, 1};
    f.windows[EDIT_WINDOW_WORLD_MAP] = {1, -1, 1025, 10, 10, 1};
    f.windows[EDIT_WINDOW_EVENTS] = {1, 1280, 1024, 10, 10, 1};
    EditConfig c;
    ASSERT_EQ(1, LoadBytes(c, f.Build(501)));
    EXPECT_EQ(1280, c.m_cgWindows[EDIT_WINDOW_STAGE].m_nX);
    EXPECT_EQ(0, c.m_cgWindows[EDIT_WINDOW_STAGE].m_nY);
    EXPECT_EQ(3000, c.m_cgWindows[EDIT_WINDOW_STAGE].m_nWidth);
    EXPECT_EQ(2000, c.m_cgWindows[EDIT_WINDOW_STAGE].m_nHeight);
    EXPECT_EQ(0, c.m_cgWindows[EDIT_WINDOW_WORLD_MAP].m_nX);
    EXPECT_EQ(1024, c.m_cgWindows[EDIT_WINDOW_WORLD_MAP].m_nY);
    EXPECT_EQ(1280, c.m_cgWindows[EDIT_WINDOW_EVENTS].m_nX);
    EXPECT_EQ(1024, c.m_cgWindows[EDIT_WINDOW_EVENTS].m_nY);
}

TEST_F(EditConfigTest, RealScreenSize)
{
    // With no query installed, the size comes from the real display, so only its sign is checked.
    SetScreenSizeQuery(nullptr);
    ScreenSize screen = FullScreenClientSize();
    EXPECT_GT(screen.nWidth, 0);
    EXPECT_GT(screen.nHeight, 0);
}

TEST_F(EditConfigTest, RememberWindowRect)
{
    WindowPlacementRecord w;
    // Remembering a rectangle marks it stored and shown at once.
    w.RememberWindowRect(1, 2, 3, 4);
    EXPECT_EQ(1, w.m_bStored);
    EXPECT_EQ(3, w.m_nWidth);
    EXPECT_EQ(1, w.m_bShown);
}

// The layouts of old project options files: no stored flag before 72, no shown
// flag before 122; what a layout lacks keeps its value.
TEST_F(EditConfigTest, PlacementLayoutsOfOldVersions)
{
    // A version, the field count its layout writes, and the stored and shown flags expected after
    // the load.
    struct Case {
        int version, fields, stored, shown;
    };
    // Version 71 has four fields and no stored flag, so stored stays 0. Version 122 adds the shown
    // flag, which is written as 0. Versions 72 and 121 write stored = 1 and keep shown at 1.
    for (const Case& c : {Case{71, 4, 0, 1}, Case{72, 5, 1, 1}, Case{121, 5, 1, 1}, Case{122, 6, 1, 0}}) {
        ByteBuilder b;
        b.I32(c.version).I32(c.fields);
        if (c.version >= 72) b.I32(1);
        // An x of 9000 is past the 1280-wide test screen, so every case also shows clamping on
        // this path.
        b.I32(9000).I32(8).I32(300).I32(200);
        if (c.version >= 122) b.I32(0);
        // The trailing zero closes the record as in the placement streams Build writes.
        ASSERT_TRUE(b.I32(0).WriteTo("w.dat"));
        WindowPlacementRecord w;
        ASSERT_EQ(1, w.Load("w.dat")) << c.version;
        EXPECT_EQ(c.stored, w.m_bStored) << c.version;
        EXPECT_EQ(c.shown, w.m_bShown) << c.version;
        EXPECT_EQ(1280, w.m_nX) << c.version;
        EXPECT_EQ(8, w.m_nY) << c.version;
        EXPECT_EQ(200, w.m_nHeight) << c.version;
    }
}

// Each palette group is shown or hidden with its block palette.
TEST_F(EditConfigTest, PaletteWindowsAreShownTogether)
{
    EditConfig c;
    c.m_cgWindows[EDIT_WINDOW_COMMON_BLOCK].m_bShown = 1;
    c.m_cgWindows[EDIT_WINDOW_COMMON_CHARA].m_bShown = 0;
    c.m_cgWindows[EDIT_WINDOW_STAGE_BLOCK].m_bShown = 0;
    c.m_cgWindows[EDIT_WINDOW_STAGE_ITEM].m_bShown = 1;
    c.m_cgWindows[EDIT_WINDOW_GROUP_INFO].m_bShown = 0;
    Saved(c);
    EditConfig back;
    ASSERT_EQ(1, back.Load("EditConfig.dat"));
    // The shown flags expected after the round trip. Entries differ from what was set wherever a
    // window follows its group's block palette: the block palette's flag wins over the chara or
    // item setting.
    int shown[EDIT_WINDOW_COUNT] = {1, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1};
    for (int i = 0; i < EDIT_WINDOW_COUNT; ++i) EXPECT_EQ(shown[i], back.m_cgWindows[i].m_bShown) << i;

    ConfigFile f;
    f.windows[EDIT_WINDOW_COMMON_BLOCK].shown = 0;
    // The group rule is applied on load as well, not only on save: hiding the common block palette
    // in the file hides the common item palette.
    ASSERT_EQ(1, LoadBytes(back, f.Build(501)));  // also on reading
    EXPECT_EQ(0, back.m_cgWindows[EDIT_WINDOW_COMMON_ITEM].m_bShown);
}

TEST_F(EditConfigTest, ValuesOutsideTheirRangesTakeTheDefaults)
{
    // Each value is just past the accepted range. A transparent index of 250 was kept in the round
    // trip, but 256 is not. Each one falls back to its default instead of being clamped.
    ConfigFile f;
    f.palette = 4;
    f.dirX = 2;
    f.dirY = -1;
    f.transIndex = 256;
    f.lineFrom = -1;
    f.lineTo = 1000;
    EditConfig c;
    ASSERT_EQ(1, LoadBytes(c, f.Build(501)));
    EXPECT_EQ(1, c.m_nNewStagePalette);
    EXPECT_EQ(0, c.m_nResizeDirX);
    EXPECT_EQ(0, c.m_nResizeDirY);
    EXPECT_EQ(0, c.m_nConvTransparentIndex);
    EXPECT_EQ(1, c.m_nConvLineFrom);
    EXPECT_EQ(15, c.m_nConvLineTo);
}

TEST_F(EditConfigTest, MissingOrDamagedFileLeavesTheSettings)
{
    EditConfig c;
    c.m_strLastStage = "keep";
    c.m_cgWindows[0].m_nX = 33;
    EXPECT_EQ(0, c.Load("none.dat"));
    // The three damaged files are the current file cut by two bytes, the current file with an
    // extra int, and the version-130 file cut by one byte.
    Bytes valid = ConfigFile().Build(501);
    Bytes v130 = ConfigFile().Build(130);
    for (const Bytes& bad : {Bytes(valid.begin(), valid.end() - 2), ByteBuilder().Append(valid).I32(0).Data(),
                             Bytes(v130.begin(), v130.end() - 1)}) {
        // A refused load must change nothing already in the object, neither the strings nor a
        // placement.
        EXPECT_EQ(0, LoadBytes(c, bad));
        EXPECT_EQ("keep", c.m_strLastStage);
        EXPECT_EQ(33, c.m_cgWindows[0].m_nX);
    }
}

// Loads 500 mutated copies of a valid file, each into a fresh config whose last stage is preset. A
// refusal must leave that stage as it was, and an acceptance must still give the full window
// count. Every refusal must be reported, and the main window must get no close request. At least
// 100 refusals show that the mutations really damage the file.
void FeedConfig(const Bytes& valid)
{
    kstest::MainWindowProbe probe;
    int nChangedOnRefusal = 0;
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        EditConfig c;
        c.m_strLastStage = "keep";
        bool ok = c.Load(path) == 1;
        if (!ok && c.m_strLastStage != "keep") ++nChangedOnRefusal;
        if (ok && c.m_cgWindows.Count() != EDIT_WINDOW_COUNT) ++nChangedOnRefusal;
        return ok;
    }, 500);
    EXPECT_GT(stats.nRefused, 100);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nChangedOnRefusal);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

TEST_F(EditConfigTest, MutatedFiles)
{
    ConfigFile f;
    f.lastStage = "data\\stg4\\a.stg4_501";
    FeedConfig(f.Build(501));
}

TEST_F(EditConfigTest, MutatedFilesOfVersion129)
{
    // The version-129 layout has its own reading path: the leading retired string and no
    // placements.
    FeedConfig(ConfigFile().Build(129));
}

TEST(VariableVocabularyTest, Tables)
{
    // Row counts are checked against the matching constants, and one entry of each table is pinned
    // by index.
    EXPECT_EQ(NEW_STAGE_PALETTE_COUNT, CountTableRows(NewStagePaletteTable));
    EXPECT_STREQ("データなし", NewStagePaletteTable[1]);
    EXPECT_EQ(CHARA_VAR_COUNT, CountTableRows(CharaVarNameTable));
    EXPECT_STREQ("8 キャラ変数-8", CharaVarNameTable[7]);
    EXPECT_EQ(OPERATOR_COUNT, CountTableRows(OperatorTable));
    EXPECT_STREQ("÷ X の余り", OperatorTable[5]);
    EXPECT_STREQ("X ％", OperatorTable[6]);
    EXPECT_EQ(6, CountTableRows(ComparisonTable));
    EXPECT_STREQ("より下", ComparisonTable[5]);
    EXPECT_EQ(2, CountTableRows(ConditionWordTable));
    EXPECT_STREQ("でないなら", ConditionWordTable[1]);
}

}  // namespace
