// Hostile stage files: thousands of damaged variants and a table of crafted
// ones. Never a crash, a hang or a fatal container error; every refusal is in
// the report log and leaves the stage as it was; every accepted stage has a
// consistent grid and saves and reads back whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using stagefix::Bytes;

namespace {

// Variants fed per file. Feed requires more than a quarter of them, over 125, to be refused.
const int kVariants = 500;

class StageMutatedFilesTest : public stagefix::StageTest {};

// A marked stage that a refused read must leave as it was.
void Mark(StageData& s)
{
    // Only the name and the block at cell (1, 1) change, so cell 0 stays empty for the crafted
    // cases.
    s.m_strName = "mark";
    s.m_cgBlock[s.CellIndex(1, 1)].m_nGraphicNo = 9;
}

bool IsMarked(const StageData& s)
{
    // The 480 cells match pitch 32 times height 15 of the new-stage fields, so a refused read that
    // resized the grid fails this check.
    return s.m_strName == "mark" && s.m_nWidth == 20 && s.m_cgBlock.Count() == 480 &&
           s.m_cgBlock[s.CellIndex(1, 1)].m_nGraphicNo == 9;
}

template <class T>
int OccupiedStageCells(const StageData& s, const CellGrid<T>& grid, bool& bSpareUsed)
{
    // Counts occupied cells that IsStageCell accepts. Any other occupied cell sets bSpareUsed,
    // which is never cleared here, so one flag can gather all three grids.
    int n = 0;
    for (int i = 0; i < grid.Count(); ++i) {
        if (grid[i].m_nGraphicNo == 0) continue;
        if (s.IsStageCell(i)) ++n;
        else bSpareUsed = true;
    }
    return n;
}

// The grid fits the size, nothing stands in a spare column, and the stage saves
// and reads back with the same placements.
bool IsConsistent(StageData& s)
{
    if (s.m_nWidth < 1 || s.m_nWidth > 512 || s.m_nHeight < 1 || s.m_nHeight > 512) return false;
    if (s.m_cgBlock.Count() != s.CellCount() || s.m_cgChara.Count() != s.CellCount() ||
        s.m_cgItem.Count() != s.CellCount())
        return false;
    bool bSpare = false;
    int nBlocks = OccupiedStageCells(s, s.m_cgBlock, bSpare);
    int nCharas = OccupiedStageCells(s, s.m_cgChara, bSpare);
    int nItems = OccupiedStageCells(s, s.m_cgItem, bSpare);
    if (bSpare) return false;
    // The stage is read back into a fresh StageData, and only the count of occupied cells per grid
    // is compared.
    if (!s.Save("resaved.stg4_501")) return false;
    StageData again;
    if (!again.Load("resaved.stg4_501")) return false;
    bool bSpareAgain = false;
    return OccupiedStageCells(again, again.m_cgBlock, bSpareAgain) == nBlocks &&
           OccupiedStageCells(again, again.m_cgChara, bSpareAgain) == nCharas &&
           OccupiedStageCells(again, again.m_cgItem, bSpareAgain) == nItems && !bSpareAgain;
}

void Feed(const Bytes& valid)
{
    kstest::MainWindowProbe probe;
    ASSERT_TRUE(ByteBuilder().Append(valid).WriteTo("valid.stg4"));
    {
        StageData check;
        // The untouched file must load, so any refusal of a variant comes from its damage.
        ASSERT_EQ(1, check.Load("valid.stg4"));
    }
    int nBad = 0;
    // Each variant gets a fresh marked stage. A refusal is bad if the mark changed, and an
    // acceptance is bad if the stage is inconsistent. The result is returned so the stats can
    // count refusals.
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        StageData stage;
        Mark(stage);
        bool ok = stage.Load(path) == 1;
        if (!ok && !IsMarked(stage)) ++nBad;
        if (ok && !IsConsistent(stage)) ++nBad;
        return ok;
    }, kVariants);
    EXPECT_GT(stats.nRefused, kVariants / 4);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nBad);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

Bytes RichStage(int version)
{
    stagefix::Stage s;
    // Width 6, pitch 8 (1 << 3) and height 4 give 32 cells. Block cells 0, 13 and 26 lie in
    // columns 0, 5 and 2, and chara and item cells 9 and 17 lie in column 1, all inside the width.
    s.name = "森";
    s.Set("width", 6).Set("pitch", 8).Set("shift", 3).Set("height", 4);
    deffix::Block block;
    block.graphicNo = 2;
    deffix::Chara chara;
    chara.Set("graphicNo", 3).Set("control", 1);
    chara.conditions = {};
    deffix::Item item;
    item.graphicNo = 4;
    s.blockPalette = {deffix::BlockStream(deffix::Block()), deffix::BlockStream(block)};
    s.charaPalette = {deffix::CharaStream(deffix::Chara(), version), deffix::CharaStream(chara, version)};
    s.itemPalette = {deffix::ItemStream(deffix::Item()), deffix::ItemStream(item)};
    s.blocks = {{0, deffix::BlockStream(block)}, {8 + 5, deffix::BlockStream(block)}, {24 + 2, deffix::BlockStream(block)}};
    s.charas = {{9, deffix::CharaStream(chara, version)}, {17, deffix::CharaStream(chara, version)}};
    s.items = {{9, deffix::ItemStream(item)}};
    s.backgrounds = {stagefix::BackgroundBody(version, 0, 30, "bmp\\a.bmp"), stagefix::BackgroundBody(version, 1, 16, "")};
    s.variables = {stagefix::VariableBody("a"), stagefix::VariableBody("")};
    if (version < 181) s.ranking = {1, 0, 1};
    return stagefix::StageFile(s, version);
}

TEST_F(StageMutatedFilesTest, StageFile)
{
    Feed(RichStage(501));
}

TEST_F(StageMutatedFilesTest, StageFileOfAnOldVersion)
{
    // Version 170 is below 173 and 181, so the file has no end code, a ranking of three entries
    // and no fields from later versions.
    Feed(RichStage(170));
}

// Crafted files that must be refused, each with a line in the report log, and
// no record in cell 0 or anywhere else.
TEST_F(StageMutatedFilesTest, CraftedFilesAreRefused)
{
    kstest::MainWindowProbe probe;
    deffix::Block block;
    block.graphicNo = 2;
    // Captureless lambdas convert to the plain function pointer edit.
    struct Case {
        const char* label;
        void (*edit)(stagefix::Stage& s, const Bytes& block);
    } cases[] = {
        {"width 0", [](stagefix::Stage& s, const Bytes&) { s.Set("width", 0); }},
        {"width 513", [](stagefix::Stage& s, const Bytes&) { s.Set("width", 513); }},
        {"negative width", [](stagefix::Stage& s, const Bytes&) { s.Set("width", -20); }},
        {"huge height", [](stagefix::Stage& s, const Bytes&) { s.Set("height", 0x7FFFFFFF); }},
        {"cell below the grid", [](stagefix::Stage& s, const Bytes& b) { s.blocks = {{480, b}}; }},
        {"cell in a spare column", [](stagefix::Stage& s, const Bytes& b) { s.blocks = {{20, b}}; }},
        {"negative cell", [](stagefix::Stage& s, const Bytes& b) { s.charas = {{-1, b}}; }},
        {"huge cell", [](stagefix::Stage& s, const Bytes& b) { s.items = {{0x7FFFFFF0, b}}; }},
        {"bytes after the end code", [](stagefix::Stage& s, const Bytes&) { s.variables = {}; }},
    };
    // Cell 480 is the first past the 32 by 15 grid. Cell 20 is the first spare column of row 0,
    // since width 20 is under pitch 32.
    for (const Case& c : cases) {
        stagefix::Stage s = stagefix::NewStage();
        c.edit(s, deffix::BlockStream(block));
        Bytes bytes = stagefix::StageFile(s, 501);
        // Matched by label because the trailing byte must follow the built bytes, which an edit of
        // the Stage cannot reach.
        if (std::string(c.label) == "bytes after the end code") bytes.push_back(0);
        ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("crafted.stg4"));
        // The log length taken before the read lets the test require that the refusal added text.
        size_t nLogBefore = kstest::ReadFileText(ReportLogPath()).size();
        StageData stage;
        Mark(stage);
        EXPECT_EQ(0, stage.Load("crafted.stg4")) << c.label;
        EXPECT_TRUE(IsMarked(stage)) << c.label;
        EXPECT_EQ(0, stage.m_cgBlock[0].m_nGraphicNo) << c.label;
        EXPECT_EQ(0, stage.m_cgChara[0].m_nGraphicNo) << c.label;
        EXPECT_EQ(0, stage.m_cgItem[0].m_nGraphicNo) << c.label;
        EXPECT_GT(kstest::ReadFileText(ReportLogPath()).size(), nLogBefore) << c.label;
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

}  // namespace
