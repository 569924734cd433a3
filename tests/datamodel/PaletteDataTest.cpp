// The common palette file and stage palette files: golden bytes, the
// normalisation on reading (entry 0 empty, entry 1 from the project's defaults,
// no inherit flags), the palette sizes that commands are checked against, the
// stage palette round trip with the refresh of placed objects, and damaged files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectDefaults.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/datamodel/FlowFixtures.h"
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

// The project databases, the common palette, the open stage and the recorded palette sizes are all
// global, so each is reset before and after every test.
class PaletteTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        SetTestPlayOnlyRemoval(0);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        TempDirTest::TearDown();
    }
    static void Reset()
    {
        ProjectDatabases.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        OpenStage.SetDefaults();
        // Clears the recorded palette sizes, so every size reads PALETTE_NOT_LOADED until a
        // palette load records it.
        ForgetPaletteSizes();
    }
};

// The streams of a palette's entry 0 and entry 1 as written: an empty block is
// not solid.
Bytes BlockEntries()
{
    Block empty;
    empty.blockType = 0;
    Block first;
    first.graphicNo = 1;
    ByteBuilder b;
    b.I32(2).Append(BlockStream(empty)).Append(BlockStream(first));
    return b.Data();
}

Bytes CharaEntries()
{
    ByteBuilder b;
    // Entry 0 is a default character and entry 1 has graphic 1, both written at version 501.
    b.I32(2).Append(CharaStream(Chara(), 501)).Append(CharaStream(Chara().Set("graphicNo", 1), 501));
    return b.Data();
}

Bytes ItemEntries()
{
    Item first;
    first.graphicNo = 1;
    ByteBuilder b;
    b.I32(2).Append(ItemStream(Item())).Append(ItemStream(first));
    return b.Data();
}

Bytes DefaultCommonPaletteFile()
{
    // Version 501 and two zero 32-bit values, followed by the block, character and item lists in
    // that order.
    return ByteBuilder().I32(501).I32(0).I32(0).Append(BlockEntries()).Append(CharaEntries()).Append(ItemEntries()).Data();
}

TEST_F(PaletteTest, NewCommonPaletteGoldenBytes)
{
    PaletteData palette;
    // Saving normalises the palette in memory: the one block entry is written as two, and
    // afterwards the item list also has two entries.
    EXPECT_EQ(1, palette.m_cgBlock.Count());  // entry 0 only, until normalised
    ASSERT_EQ(1, palette.Save("CommonPalette.cplt4"));
    EXPECT_EQ(Hex(DefaultCommonPaletteFile()), Hex(kstest::ReadFileBytes("CommonPalette.cplt4")));
    EXPECT_EQ(2, palette.m_cgItem.Count());
}

TEST_F(PaletteTest, OneEntryPaletteReadsAsTwoWithTheProjectDefault)
{
    cEdBlock projectBlock;
    projectBlock.m_nGraphicNo = 7;
    projectBlock.m_strName = "標準";
    // The previous defaults source is kept and put back right after the load, so the checks and
    // later tests use it again.
    ProjectDefaultsSource previous = SetProjectDefaultsSource({&projectBlock, nullptr, nullptr});

    Block saved0;
    saved0.graphicNo = 9;  // entry 0 is the empty definition whatever was stored
    saved0.name = "stored";
    // The file has a block list with one stored entry, an empty character list (count 0) and the
    // default item list.
    Bytes file = ByteBuilder()
                     .I32(501).I32(0).I32(0)
                     .I32(1).Append(BlockStream(saved0))
                     .I32(0)
                     .Append(ItemEntries())
                     .Data();
    ASSERT_TRUE(ByteBuilder().Append(file).WriteTo("p.cplt4"));
    PaletteData palette;
    ASSERT_EQ(1, palette.Load("p.cplt4"));
    SetProjectDefaultsSource(previous);

    ASSERT_EQ(2, palette.m_cgBlock.Count());
    EXPECT_EQ(0, palette.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ("", palette.m_cgBlock[0].m_strName);
    // Entry 1 is added from the project's default block (graphic 7 and its name). With no
    // character default given, character entry 1 gets graphic 1.
    EXPECT_EQ(7, palette.m_cgBlock[1].m_nGraphicNo);
    EXPECT_EQ("標準", palette.m_cgBlock[1].m_strName);
    ASSERT_EQ(2, palette.m_cgChara.Count());  // an empty palette gets both entries
    EXPECT_EQ(1, palette.m_cgChara[1].m_nGraphicNo);
    EXPECT_EQ(2, palette.m_cgItem.Count());
}

TEST_F(PaletteTest, CommonEntriesAreReadWithoutInheritFlags)
{
    Block b1;
    b1.graphicNo = 3;
    b1.inherit = std::vector<int8_t>(11, 1);
    Chara c1;
    c1.Set("graphicNo", 4);
    c1.inherit = std::vector<int8_t>(37, 1);
    Bytes file = ByteBuilder()
                     .I32(501).I32(0).I32(0)
                     .I32(3).Append(BlockStream(Block())).Append(BlockStream(b1)).Append(BlockStream(b1))
                     .I32(2).Append(CharaStream(Chara(), 501)).Append(CharaStream(c1, 501))
                     .Append(ItemEntries())
                     .Data();
    ASSERT_TRUE(ByteBuilder().Append(file).WriteTo("p.cplt4"));
    ASSERT_EQ(1, ProjectCommonPalette.Load("p.cplt4"));
    // The stored flags were all 1, but every entry reads with 11 (block) or 37 (character) zero
    // flags.
    for (const cEdBlock& b : ProjectCommonPalette.m_cgBlock)
        EXPECT_EQ(std::vector<int8_t>(11, 0), std::vector<int8_t>(b.m_bbInherit));
    for (const cEdChara& c : ProjectCommonPalette.m_cgChara)
        EXPECT_EQ(std::vector<int8_t>(37, 0), std::vector<int8_t>(c.m_bbInherit));
    EXPECT_EQ(3, ProjectCommonPalette.m_cgBlock[2].m_nGraphicNo);
    // The palette in use gives commands their palette sizes.
    EXPECT_EQ(3, LoadedPaletteSizes.m_nCount[PALETTE_BLOCK][PALETTE_COMMON]);
    EXPECT_EQ(2, LoadedPaletteSizes.m_nCount[PALETTE_CHARA][PALETTE_COMMON]);
    EXPECT_EQ(2, LoadedPaletteSizes.m_nCount[PALETTE_ITEM][PALETTE_COMMON]);
    EXPECT_EQ(PALETTE_NOT_LOADED, LoadedPaletteSizes.m_nCount[PALETTE_ITEM][PALETTE_STAGE]);

    // Another palette read on the side changes neither.
    PaletteData other;
    ASSERT_EQ(1, other.Load("p.cplt4"));
    // The sizes are recorded only when the project palette is loaded. Loading another palette or
    // resizing the list in memory leaves the block size at 3.
    ProjectCommonPalette.m_cgBlock.Resize(5);
    EXPECT_EQ(3, LoadedPaletteSizes.m_nCount[PALETTE_BLOCK][PALETTE_COMMON]);
}

TEST_F(PaletteTest, NormalisingRepairsReferencesAgainstThePalettesRead)
{
    // A block giving item 3 of a common item palette of two entries; a character
    // whose flow gets item 5 of it; both are repaired on reading.
    Block b1;
    b1.graphicNo = 1;
    b1.takeItemKind = 1;
    b1.takeItemIndex = 3;
    flowfix::Cmd getItem;
    getItem.kind = CMD_GET_ITEM;
    getItem.params = {0, 5};
    flowfix::Flow flow;
    flow.commands = {flowfix::CommandStream(getItem)};
    Chara c1;
    c1.Set("graphicNo", 1);
    c1.flows = {flowfix::FlowStream(flow)};
    Bytes file = ByteBuilder()
                     .I32(501).I32(0).I32(0)
                     .I32(2).Append(BlockStream(Block())).Append(BlockStream(b1))
                     .I32(2).Append(CharaStream(Chara(), 501)).Append(CharaStream(c1, 501))
                     .Append(ItemEntries())
                     .Data();
    ASSERT_TRUE(ByteBuilder().Append(file).WriteTo("p.cplt4"));
    // Against two item entries, the block's take-item kind and index are reset to 0, and the flow
    // command's item parameter 5 becomes 1.
    ASSERT_EQ(1, ProjectCommonPalette.Load("p.cplt4"));
    EXPECT_EQ(0, ProjectCommonPalette.m_cgBlock[1].m_cTakeItemKind);
    EXPECT_EQ(0, ProjectCommonPalette.m_cgBlock[1].m_nTakeItemIndex);
    ASSERT_EQ(1, ProjectCommonPalette.m_cgChara[1].m_cgFlow.Count());
    EXPECT_EQ(1, ProjectCommonPalette.m_cgChara[1].m_cgFlow[0].m_commands[0].m_params[1]);
}

TEST_F(PaletteTest, MissingOrDamagedCommonPaletteChangesNothing)
{
    ProjectCommonPalette.m_cgBlock.Resize(4);
    // A missing file, a file with one extra byte and a file cut short all return 0. The four block
    // entries set beforehand remain.
    EXPECT_EQ(0, ProjectCommonPalette.Load("none.cplt4"));
    Bytes file = DefaultCommonPaletteFile();
    file.push_back(0);  // a byte after the item palette
    ASSERT_TRUE(ByteBuilder().Append(file).WriteTo("p.cplt4"));
    EXPECT_EQ(0, ProjectCommonPalette.Load("p.cplt4"));
    file.resize(file.size() - 10);
    ASSERT_TRUE(ByteBuilder().Append(file).WriteTo("p.cplt4"));
    EXPECT_EQ(0, ProjectCommonPalette.Load("p.cplt4"));
    EXPECT_EQ(4, ProjectCommonPalette.m_cgBlock.Count());
    // The failed read is reported in the report log under the file's name.
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("p.cplt4"));
}

// --- Stage palette files -------------------------------------------------------

TEST_F(PaletteTest, StagePaletteFileRoundTripRefreshesPlacedObjects)
{
    // The common palette is normalised first, so the stage palette round trip starts from a common
    // palette in its read form.
    ProjectCommonPalette.Normalize();
    OpenStage.m_cgBlockPalette.resize(3);
    OpenStage.m_cgBlockPalette[2].m_nGraphicNo = 12;
    OpenStage.m_cgBlockPalette[2].m_strName = "壁";
    OpenStage.m_cgCharaPalette.resize(2);
    OpenStage.m_cgCharaPalette[1].m_nGraphicNo = 3;
    OpenStage.m_cgCharaPalette[1].m_cgFlow.resize(1);
    OpenStage.m_cgCharaPalette[1].m_cgFlow[0].m_commands.resize(1);
    OpenStage.m_cgItemPalette.clear();  // an empty palette stays empty
    ASSERT_EQ(1, OpenStage.SavePaletteFile("s.plt4"));
    Bytes bytes = kstest::ReadFileBytes("s.plt4");
    // The file starts with version 501 and a block count of 3.
    EXPECT_EQ(Hex(ByteBuilder().I32(501).I32(3).Data()), Hex(Bytes(bytes.begin(), bytes.begin() + 8)));

    StageData stage;
    stage.m_cgBlock[1].m_nGraphicNo = 1;  // inherits the name from stage entry 2
    stage.m_cgBlock[1].m_cInheritKind = 2;
    stage.m_cgBlock[1].m_nInheritIndex = 2;
    // Flag 0 is set. After the stage palette loads, object 1 takes its name from stage entry 2,
    // while object 2, which inherits from the common palette, keeps an empty name.
    stage.m_cgBlock[1].m_bbInherit[0] = 1;
    stage.m_cgBlock[2] = stage.m_cgBlock[1];
    stage.m_cgBlock[2].m_cInheritKind = 1;  // from the common palette: not refreshed here
    ASSERT_EQ(1, stage.LoadPaletteFile("s.plt4", 0));
    EXPECT_EQ(3, stage.m_cgBlockPalette.Count());
    EXPECT_TRUE(stage.m_cgBlockPalette == OpenStage.m_cgBlockPalette);
    EXPECT_TRUE(stage.m_cgCharaPalette == OpenStage.m_cgCharaPalette);
    EXPECT_EQ(0, stage.m_cgItemPalette.Count());
    EXPECT_EQ("壁", stage.m_cgBlock[1].m_strName);
    EXPECT_EQ("", stage.m_cgBlock[2].m_strName);
    EXPECT_EQ(1, stage.SavePaletteFile("again.plt4"));
    // Saving the loaded stage palette reproduces the first file byte for byte.
    EXPECT_EQ(Hex(bytes), Hex(kstest::ReadFileBytes("again.plt4")));
}

TEST_F(PaletteTest, StagePaletteFileOptionsAndFailures)
{
    OpenStage.m_cgBlockPalette.resize(2);
    OpenStage.m_cgBlockPalette[1].m_nGraphicNo = 2;
    // A name containing a carriage return and line feed tests the second argument of
    // LoadPaletteFile.
    OpenStage.m_cgBlockPalette[1].m_strName = "a\r\nb";
    ASSERT_EQ(1, OpenStage.SavePaletteFile("s.plt4"));

    // With 0 the name reads back unchanged and the stage block size is recorded as 2. With 1 the
    // carriage return is removed.
    ASSERT_EQ(1, OpenStage.LoadPaletteFile("s.plt4", 0));
    EXPECT_EQ("a\r\nb", OpenStage.m_cgBlockPalette[1].m_strName);
    EXPECT_EQ(2, LoadedPaletteSizes.m_nCount[PALETTE_BLOCK][PALETTE_STAGE]);
    ASSERT_EQ(1, OpenStage.LoadPaletteFile("s.plt4", 1));
    EXPECT_EQ("a\nb", OpenStage.m_cgBlockPalette[1].m_strName);

    // A missing file, a file one byte short and a folder that does not exist all return 0. The
    // name from the last good load stays "a\nb".
    EXPECT_EQ(0, OpenStage.LoadPaletteFile("missing.plt4", 0));
    Bytes bytes = kstest::ReadFileBytes("s.plt4");
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("short.plt4"));
    EXPECT_EQ(0, OpenStage.LoadPaletteFile("short.plt4", 0));
    EXPECT_EQ("a\nb", OpenStage.m_cgBlockPalette[1].m_strName);
    EXPECT_EQ(0, OpenStage.SavePaletteFile("no\\such\\folder\\s.plt4"));
}

// --- Damaged files -----------------------------------------------------------------

Bytes RichStagePalettes()
{
    // One entry of each kind uses every reference the readers handle: inheritance flags, a take
    // item, conditions, two flows with commands, and item commands. This gives the mutated copies
    // many fields to break.
    ConditionRecord condition;
    condition.m_kind = 4;
    Bytes conditionStream = flowfix::RecordStreamAt(condition, 501);
    Block b1;
    b1.graphicNo = 3;
    b1.inheritKind = 1;
    b1.inheritIndex = 1;
    b1.inherit[0] = 1;
    b1.takeItemKind = 2;
    b1.takeItemIndex = 1;
    b1.conditions = {conditionStream};
    flowfix::Cmd wait;
    wait.kind = CMD_WAIT;
    wait.params = {0};
    flowfix::Flow flow;
    flow.conditions = {conditionStream};
    flow.commands = {flowfix::CommandStream(wait)};
    Chara c1;
    c1.Set("graphicNo", 4).Set("inheritKind", 1).Set("inheritIndex", 1);
    c1.name = "c";
    c1.inherit[36] = 1;
    c1.flows = {flowfix::FlowStream(flow), flowfix::FlowStream(flow)};
    Item t1;
    t1.graphicNo = 5;
    t1.commands = {flowfix::CommandStream(wait)};
    ByteBuilder b;
    b.I32(2).Append(BlockStream(Block())).Append(BlockStream(b1));
    b.I32(2).Append(CharaStream(Chara(), 501)).Append(CharaStream(c1, 501));
    b.I32(2).Append(ItemStream(Item())).Append(ItemStream(t1));
    return b.Data();
}

// Feeds 600 mutated copies of the valid file to the loader. At least 150 must be refused, every
// refusal must be reported, and no main-window close may be requested. The loader adds to nBad
// each broken rule it finds.
template <class Loader>
void FeedPaletteFiles(const Bytes& valid, Loader load)
{
    kstest::MainWindowProbe probe;
    int nBad = 0;
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        return load(path, nBad);
    }, 600);
    EXPECT_GT(stats.nRefused, 150);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nBad);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

TEST_F(PaletteTest, DamagedCommonPaletteFiles)
{
    Bytes valid = ByteBuilder().I32(501).I32(0).I32(0).Append(RichStagePalettes()).Data();
    FeedPaletteFiles(valid, [](const char* path, int& nBad) {
        // Before each load, entry 0 is renamed "keep", so a failed load can be shown to have left
        // the palette untouched.
        ProjectCommonPalette.SetDefaults();
        ProjectCommonPalette.m_cgBlock[0].m_strName = "keep";
        bool ok = ProjectCommonPalette.Load(path) == 1;
        if (!ok && (ProjectCommonPalette.m_cgBlock.Count() != 1 || ProjectCommonPalette.m_cgBlock[0].m_strName != "keep"))
            ++nBad;
        if (ok) {
            // A successful load must leave at least two entries in each list and no character
            // inherit flags set.
            if (ProjectCommonPalette.m_cgBlock.Count() < 2 || ProjectCommonPalette.m_cgChara.Count() < 2 ||
                ProjectCommonPalette.m_cgItem.Count() < 2)
                ++nBad;
            for (const cEdChara& c : ProjectCommonPalette.m_cgChara)
                for (int8_t f : c.m_bbInherit)
                    if (f) ++nBad;
        }
        return ok;
    });
}

TEST_F(PaletteTest, DamagedStagePaletteFiles)
{
    ProjectCommonPalette.Normalize();
    Bytes valid = ByteBuilder().I32(501).Append(RichStagePalettes()).Data();
    FeedPaletteFiles(valid, [](const char* path, int& nBad) {
        OpenStage.SetDefaults();
        OpenStage.m_cgBlockPalette[0].m_strName = "keep";
        bool ok = OpenStage.LoadPaletteFile(path, 0) == 1;
        if (!ok && (OpenStage.m_cgBlockPalette.Count() != 1 || OpenStage.m_cgBlockPalette[0].m_strName != "keep"))
            ++nBad;
        if (ok)
            for (const cEdChara& c : OpenStage.m_cgCharaPalette)
                if (!IsTableRow(c.m_nAnimeSet, ProjectDatabases.m_cgAnimeSet.Count())) ++nBad;
        return ok;
    });
}

TEST_F(PaletteTest, DamagedStagePaletteFilesOfAnOldVersion)
{
    ProjectCommonPalette.Normalize();
    Chara c1;
    c1.Set("graphicNo", 4).Set("bodyHitRange", 2);
    // At version 167 a character stores 34 inherit flags.
    c1.inherit.assign(34, 1);
    Block b1;
    b1.graphicNo = 2;
    b1.graphicKind = 3;
    ByteBuilder b;
    b.I32(167);
    b.I32(2).Append(BlockStream(Block())).Append(BlockStream(b1));
    b.I32(2).Append(CharaStream(Chara(), 167)).Append(CharaStream(c1, 167));
    b.I32(1).Append(ItemStream(Item()));
    FeedPaletteFiles(b.Data(), [](const char* path, int& nBad) {
        OpenStage.SetDefaults();
        bool ok = OpenStage.LoadPaletteFile(path, 1) == 1;
        if (ok)
            for (const cEdChara& c : OpenStage.m_cgCharaPalette)
                if (c.m_bbInherit.Count() != 37) ++nBad;
        return ok;
    });
}

}  // namespace
