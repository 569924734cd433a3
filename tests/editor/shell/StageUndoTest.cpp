// The stage history on the open stage, headless: undo and redo sequences, the kinds
// a level holds, what an empty cell restores, the inheritance of restored cells,
// the memory budget with the figures of the test, and failed allocations.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/StageUndo.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace {

// The memory the tests give the history.
uint64_t g_nFreePhysical = 0;
uint64_t g_nFreeAddress = 0;
int g_nFailAllocations = 0;  // this many level allocations throw

uint64_t TestFreePhysical()
{
    return g_nFreePhysical;
}
uint64_t TestFreeAddress()
{
    return g_nFreeAddress;
}
void TestBeforeAllocate(uint64_t)
{
    if (g_nFailAllocations > 0) {
        --g_nFailAllocations;
        throw std::bad_alloc();
    }
}

const uint64_t PLENTY = uint64_t(1) << 32;

class StageUndoTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        ProjectCommonPalette.SetDefaults();
        ProjectOptions.SetDefaults();
        OpenStage.SetDefaults();
        OpenStage.Validate();
        g_nFreePhysical = PLENTY;
        g_nFreeAddress = PLENTY;
        g_nFailAllocations = 0;
        UndoMemorySource source;
        source.m_pfnFreePhysical = TestFreePhysical;
        source.m_pfnFreeAddressSpace = TestFreeAddress;
        source.m_pfnBeforeAllocate = TestBeforeAllocate;
        m_Previous = SetUndoMemorySource(source);
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        m_Undo.Release();
        SetUndoMemorySource(m_Previous);
        EcLogSetup(0, "EC_Test.txt");
        OpenStage.SetDefaults();
        TempDirTest::TearDown();
    }

    // The graphic numbers of the first four block cells of row 0, as digits.
    static std::string Row()
    {
        std::string s;
        for (int32_t x = 0; x < 4; ++x) s += static_cast<char>('0' + OpenStage.m_cgBlock[OpenStage.CellIndex(x, 0)].m_nGraphicNo);
        return s;
    }
    // Edit k (1..9): recorded, then block cell (k - 1) % 4 of row 0 gets graphic k.
    void Edit(int32_t k)
    {
        m_Undo.Push(UNDO_BLOCKS, OpenStage);
        m_Undo.ClearRedo();
        OpenStage.m_cgBlock[OpenStage.CellIndex((k - 1) % 4, 0)].m_nGraphicNo = static_cast<int16_t>(k);
    }
    // Digits edit, 'u' undoes, 'r' redoes.
    void Play(const char* szOps)
    {
        for (const char* p = szOps; *p; ++p) {
            if (*p == 'u') m_Undo.Undo(OpenStage);
            else if (*p == 'r') m_Undo.Redo(OpenStage);
            else Edit(*p - '0');
        }
    }
    // Fills every block cell of the stage (the stage's levels then have a size
    // worth budgeting).
    static void FillBlocks(int16_t nGraphic)
    {
        for (int32_t y = 0; y < OpenStage.m_nHeight; ++y)
            for (int32_t x = 0; x < OpenStage.m_nWidth; ++x)
                OpenStage.m_cgBlock[OpenStage.CellIndex(x, y)].m_nGraphicNo = nGraphic;
    }
    static bool Shown(const std::string& strText)
    {
        for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes())
            if (box.text == strText) return true;
        return false;
    }

    StageUndo m_Undo;
    UndoMemorySource m_Previous;
};

struct SequenceCase {
    const char* szName;
    int32_t nDepth;
    const char* szOps;
    const char* szRow;
    int32_t nUndo;
    int32_t nRedo;
};

TEST_F(StageUndoTest, UndoAndRedoSequences)
{
    const SequenceCase cases[] = {
        {"depth 1: two edits, two undos give the state before the second edit", 1, "12uu", "1000", 0, 1},
        {"an edit after an undo clears the redo side", 3, "12u3", "1030", 2, 0},
        {"depth 3: five edits, four undos go back three edits", 3, "12345uuuu", "1200", 0, 3},
        {"redo gives back what undo took", 3, "123uur", "1200", 2, 1},
        {"undo after redo", 3, "123uurru", "1200", 2, 1},
        {"redo beyond the redo side does nothing", 2, "12uurrr", "1200", 2, 0},
        {"the oldest level falls off a full side", 2, "1234uuu", "1200", 0, 2},
        {"depth 0 keeps nothing", 0, "12uu", "1200", 0, 0},
        {"depth 9 goes back nine edits", 9, "123456789uuuuuuuuu", "0000", 0, 9},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FillBlocks(0);
        m_Undo.Setup(c.nDepth, OpenStage);
        Play(c.szOps);
        EXPECT_EQ(c.szRow, Row());
        EXPECT_EQ(c.nUndo, m_Undo.UndoCount());
        EXPECT_EQ(c.nRedo, m_Undo.RedoCount());
    }
}

// The two steps of an edit of the stage view: digits are edits as above, each ended;
// 'n' an edit that changes no cell; 'u' and 'r' undo and redo.
TEST_F(StageUndoTest, AnEditThatChangesNoCellRecordsNoLevel)
{
    const SequenceCase cases[] = {
        {"depth 1: an edit, one that changes nothing, an undo: the edit is undone", 1, "1nu", "0000", 0, 1},
        {"an edit that puts back the same graphic changes nothing", 1, "11u", "0000", 0, 1},
        {"edits that change nothing keep the oldest level", 3, "123nnnuuu", "0000", 0, 3},
        {"an edit that changes nothing leaves the redo side", 3, "12un", "1000", 1, 1},
        {"an edit that changes a cell still empties it", 3, "12u3", "1030", 2, 0},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FillBlocks(0);
        m_Undo.Setup(c.nDepth, OpenStage);
        for (const char* p = c.szOps; *p; ++p) {
            if (*p == 'u') {
                m_Undo.Undo(OpenStage);
            } else if (*p == 'r') {
                m_Undo.Redo(OpenStage);
            } else {
                const std::string strBefore = Row();
                m_Undo.BeginEdit(UNDO_BLOCKS, OpenStage);
                if (*p != 'n') OpenStage.m_cgBlock[OpenStage.CellIndex((*p - '1') % 4, 0)].m_nGraphicNo = *p - '0';
                EXPECT_EQ(Row() != strBefore, m_Undo.EndEdit(OpenStage)) << *p;
            }
        }
        EXPECT_EQ(c.szRow, Row());
        EXPECT_EQ(c.nUndo, m_Undo.UndoCount());
        EXPECT_EQ(c.nRedo, m_Undo.RedoCount());
    }
}

// Any field of a kept cell counts, and a cell emptied or filled; an edit still open
// is recorded before an undo undoes it.
TEST_F(StageUndoTest, AnyChangeOfACellIsAChangeAndAnOpenEditEndsBeforeAnUndo)
{
    const int32_t nCell = OpenStage.CellIndex(2, 1);
    OpenStage.m_cgChara[nCell].m_nGraphicNo = 3;
    m_Undo.Setup(3, OpenStage);
    m_Undo.BeginEdit(UNDO_CHARAS, OpenStage);
    OpenStage.m_cgChara[nCell].m_bFaceRight = 1;
    EXPECT_TRUE(m_Undo.EndEdit(OpenStage));
    m_Undo.BeginEdit(UNDO_CHARAS, OpenStage);
    OpenStage.m_cgChara[nCell].m_strName = "門番";
    EXPECT_TRUE(m_Undo.EndEdit(OpenStage));
    m_Undo.BeginEdit(UNDO_CHARAS, OpenStage);
    OpenStage.m_cgChara[OpenStage.CellIndex(3, 1)].m_nGraphicNo = 4;
    EXPECT_TRUE(m_Undo.EndEdit(OpenStage));
    // A change of another kind than the edit's is not this edit's.
    m_Undo.BeginEdit(UNDO_CHARAS, OpenStage);
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 5;
    EXPECT_FALSE(m_Undo.EndEdit(OpenStage));
    EXPECT_EQ(3, m_Undo.UndoCount());

    m_Undo.BeginEdit(UNDO_CHARAS, OpenStage);
    OpenStage.m_cgChara[nCell].m_nGraphicNo = 0;
    ASSERT_TRUE(m_Undo.EditOpen());
    EXPECT_EQ(1, m_Undo.Undo(OpenStage));
    EXPECT_FALSE(m_Undo.EditOpen());
    EXPECT_EQ(3, OpenStage.m_cgChara[nCell].m_nGraphicNo);
    EXPECT_EQ("門番", OpenStage.m_cgChara[nCell].m_strName);
    EXPECT_EQ(1, m_Undo.RedoCount());
}

TEST_F(StageUndoTest, ALevelRestoresOnlyItsKinds)
{
    const int32_t nCell = OpenStage.CellIndex(2, 3);
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 4;
    OpenStage.m_cgChara[nCell].m_nGraphicNo = 5;
    OpenStage.m_cgItem[nCell].m_nGraphicNo = 6;
    m_Undo.Setup(3, OpenStage);
    // A fill of characters records the characters alone; the blocks and items
    // that change afterwards stay as they are when it is undone.
    m_Undo.Push(UNDO_CHARAS, OpenStage);
    for (int32_t x = 0; x < OpenStage.m_nWidth; ++x) OpenStage.m_cgChara[OpenStage.CellIndex(x, 3)].m_nGraphicNo = 9;
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 7;
    OpenStage.m_cgItem[nCell].m_nGraphicNo = 0;
    ASSERT_EQ(1, m_Undo.Undo(OpenStage));
    EXPECT_EQ(5, OpenStage.m_cgChara[nCell].m_nGraphicNo);
    EXPECT_EQ(0, OpenStage.m_cgChara[OpenStage.CellIndex(0, 3)].m_nGraphicNo);
    EXPECT_EQ(7, OpenStage.m_cgBlock[nCell].m_nGraphicNo);
    EXPECT_EQ(0, OpenStage.m_cgItem[nCell].m_nGraphicNo);
    EXPECT_EQ(UNDO_CHARAS, m_Undo.NewestFlags(StageUndo::SIDE_REDO));
    // The redo level holds the characters of the fill.
    ASSERT_EQ(1, m_Undo.Redo(OpenStage));
    EXPECT_EQ(9, OpenStage.m_cgChara[OpenStage.CellIndex(0, 3)].m_nGraphicNo);
    EXPECT_EQ(7, OpenStage.m_cgBlock[nCell].m_nGraphicNo);
}

TEST_F(StageUndoTest, CellsComeBackWholeAndEmptyCellsOnlyLoseTheirGraphic)
{
    const int32_t nKept = OpenStage.CellIndex(1, 1);
    const int32_t nEmpty = OpenStage.CellIndex(2, 1);
    cEdItem& kept = OpenStage.m_cgItem[nKept];
    kept.m_nGraphicNo = 3;
    kept.m_strName = "鍵";
    kept.m_cGraphicKind = 2;
    m_Undo.Setup(1, OpenStage);
    m_Undo.Push(UNDO_ITEMS, OpenStage);
    OpenStage.m_cgItem[nKept].m_strName = "別の名前";
    OpenStage.m_cgItem[nKept].m_cGraphicKind = 0;
    OpenStage.m_cgItem[nEmpty].m_nGraphicNo = 8;
    OpenStage.m_cgItem[nEmpty].m_strName = "後から置いた";
    m_Undo.Undo(OpenStage);
    EXPECT_EQ(3, OpenStage.m_cgItem[nKept].m_nGraphicNo);
    EXPECT_EQ("鍵", OpenStage.m_cgItem[nKept].m_strName);
    EXPECT_EQ(2, OpenStage.m_cgItem[nKept].m_cGraphicKind);
    EXPECT_EQ(0, OpenStage.m_cgItem[nEmpty].m_nGraphicNo);
    EXPECT_EQ("後から置いた", OpenStage.m_cgItem[nEmpty].m_strName);
}

TEST_F(StageUndoTest, RestoredCellsShowThePaletteAsItIsNow)
{
    OpenStage.m_cgBlockPalette[1].m_nGraphicNo = 3;
    OpenStage.m_cgBlockPalette[1].m_strName = "古い壁";
    cEdBlock placed = OpenStage.m_cgBlockPalette[1];
    SetInheritSource(placed, PALETTE_BLOCK, SOURCE_STAGE, 1, ProjectOptions.m_bbStagePlaceInherit[PALETTE_BLOCK]);
    ASSERT_EQ("古い壁", placed.m_strName);
    const int32_t nCell = OpenStage.CellIndex(5, 5);
    OpenStage.m_cgBlock[nCell] = placed;
    m_Undo.Setup(1, OpenStage);
    m_Undo.Push(UNDO_BLOCKS, OpenStage);
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 0;
    // The palette entry changes while the block is gone.
    OpenStage.m_cgBlockPalette[1].m_nGraphicNo = 5;
    OpenStage.m_cgBlockPalette[1].m_strName = "新しい壁";
    m_Undo.Undo(OpenStage);
    EXPECT_EQ(5, OpenStage.m_cgBlock[nCell].m_nGraphicNo);
    EXPECT_EQ("新しい壁", OpenStage.m_cgBlock[nCell].m_strName);
}

TEST_F(StageUndoTest, NothingIsRecordedWhilePaused)
{
    m_Undo.Setup(3, OpenStage);
    m_Undo.SetPaused(true);
    Play("12");
    EXPECT_EQ(0, m_Undo.UndoCount());
    m_Undo.SetPaused(false);
    Play("3");
    EXPECT_EQ(1, m_Undo.UndoCount());
}

TEST_F(StageUndoTest, ABudgetBelowOneLevelKeepsNoLevelsAndLeavesTheStageDepth)
{
    FillBlocks(1);
    OpenStage.m_nUndoDepth = 5;
    uint64_t nLevel = StageUndo::SnapshotSize(OpenStage, UNDO_ALL_KINDS);
    g_nFreePhysical = nLevel;  // half of it is the budget
    EcLogSetup(1, "EC_Test.txt");
    m_Undo.Setup(OpenStage.m_nUndoDepth, OpenStage);
    EXPECT_EQ(0, m_Undo.UndoDepth());
    EXPECT_EQ(5, OpenStage.m_nUndoDepth);
    EXPECT_TRUE(Shown("元に戻せる回数を 0回 に強制変更！"));
    Play("12u");
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0, m_Undo.RedoCount());
    EXPECT_EQ("1211", Row());
}

TEST_F(StageUndoTest, TheSmallerFreeFigureSetsTheDepth)
{
    FillBlocks(1);
    uint64_t nLevel = StageUndo::SnapshotSize(OpenStage, UNDO_ALL_KINDS);
    // The address space, not the physical memory, holds the stage and two
    // levels on each side: the budget is half of it.
    g_nFreeAddress = 2 * (nLevel + 2 * nLevel * 2);
    m_Undo.Setup(9, OpenStage);
    EXPECT_EQ(2, m_Undo.UndoDepth());
    EXPECT_EQ(g_nFreeAddress / 2, m_Undo.Budget());
    // Without the debug switch the lowering is silent.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(StageUndoTest, LevelsThatOutgrowTheBudgetDropTheOldest)
{
    FillBlocks(1);
    uint64_t nLevel = StageUndo::SnapshotSize(OpenStage, UNDO_BLOCKS);
    // Taken while the stage is empty, the budget holds two and a half levels of
    // the full stage: the depth stays.
    g_nFreePhysical = 5 * nLevel;
    FillBlocks(0);
    m_Undo.Setup(9, OpenStage);
    ASSERT_EQ(9, m_Undo.UndoDepth());
    ASSERT_EQ(5 * nLevel / 2, m_Undo.Budget());
    FillBlocks(1);
    for (int32_t i = 0; i < 4; ++i) {
        m_Undo.Push(UNDO_BLOCKS, OpenStage);
        EXPECT_LE(m_Undo.UsedBytes(), m_Undo.Budget());
    }
    EXPECT_EQ(2, m_Undo.UndoCount());
    m_Undo.Undo(OpenStage);
    EXPECT_LE(m_Undo.UsedBytes(), m_Undo.Budget());
    EXPECT_EQ(1, m_Undo.UndoCount());
    EXPECT_EQ(1, m_Undo.RedoCount());
    // A level larger than the whole budget empties the history.
    for (int32_t y = 0; y < OpenStage.m_nHeight; ++y)
        for (int32_t x = 0; x < OpenStage.m_nWidth; ++x) {
            OpenStage.m_cgChara[OpenStage.CellIndex(x, y)].m_nGraphicNo = 1;
            OpenStage.m_cgItem[OpenStage.CellIndex(x, y)].m_nGraphicNo = 1;
        }
    ASSERT_GT(StageUndo::SnapshotSize(OpenStage, UNDO_ALL_KINDS), m_Undo.Budget());
    m_Undo.Push(UNDO_ALL_KINDS, OpenStage);
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0, m_Undo.RedoCount());
    EXPECT_EQ(0u, m_Undo.UsedBytes());
}

TEST_F(StageUndoTest, AFailedAllocationEmptiesTheHistoryAndKeepsTheEdit)
{
    m_Undo.Setup(3, OpenStage);
    Play("12");
    ASSERT_EQ(2, m_Undo.UndoCount());
    g_nFailAllocations = 1;
    EXPECT_NO_THROW(Edit(3));
    EXPECT_EQ("1230", Row());
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0u, m_Undo.UsedBytes());
    // The history starts again with the next edit.
    Play("4u");
    EXPECT_EQ("1230", Row());
    // An undo whose redo level cannot be had still undoes.
    Play("5");
    g_nFailAllocations = 1;
    EXPECT_NO_THROW(m_Undo.Undo(OpenStage));
    EXPECT_EQ("1230", Row());
    EXPECT_EQ(0, m_Undo.RedoCount());
    // Setup itself fails no further than an empty history.
    g_nFailAllocations = 1;
    EXPECT_NO_THROW(m_Undo.Setup(3, OpenStage));
}

TEST_F(StageUndoTest, SetupAndReleaseEmptyTheHistory)
{
    m_Undo.Setup(3, OpenStage);
    Play("123u");
    m_Undo.Setup(3, OpenStage);
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0, m_Undo.RedoCount());
    EXPECT_EQ(3, m_Undo.UndoDepth());
    Play("4");
    m_Undo.Release();
    EXPECT_EQ(0, m_Undo.UndoDepth());
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0, m_Undo.Undo(OpenStage));
    Play("5");
    EXPECT_EQ(0, m_Undo.UndoCount());
}

}  // namespace
