// The stage settings' size change and memory report, headless: the smallest size,
// the size the stage has, the memory check of a larger size, a failed allocation,
// the directions, and figures beyond 4 GB.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "datamodel/DatabaseSet.h"
#include "datamodel/StageData.h"
#include "editor/shell/StageResize.h"
#include "editor/shell/StageUndo.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace {

// What both memory queries return, and how many times they were asked; a count of 0 proves that no
// memory check was made.
uint64_t g_nFree = 0;
int g_nAsked = 0;
uint64_t CountedFree()
{
    ++g_nAsked;
    return g_nFree;
}
// 4 GB, enough that a growing resize passes its memory check unless a test lowers g_nFree.
const uint64_t PLENTY = uint64_t(1) << 32;
// The box text expected whenever a resize is refused for memory.
const char* const NO_MEMORY = "メモリ不足により、サイズの変更に失敗しました！";

class StageResizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes are logged, so the tests can read Boxes() for the texts shown.
        kstest::InstallMessageBoxRecorder();
        UndoMemorySource source;
        source.m_pfnFreePhysical = CountedFree;
        source.m_pfnFreeAddressSpace = CountedFree;
        // Both queries go to CountedFree; the previous source is kept for TearDown to put back.
        m_Previous = SetUndoMemorySource(source);
        Reset();
    }
    // A 30 x 20 stage with a block and an item; no boxes shown yet.
    void Reset()
    {
        kstest::MessageBoxLog::Get().Clear();
        g_nFree = PLENTY;
        g_nAsked = 0;
        m_Stage.SetDefaults();
        m_Stage.SetSize(30, 20, 0, 0);
        m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo = 4;
        m_Stage.m_cgItem[m_Stage.CellIndex(29, 19)].m_nGraphicNo = 6;
    }
    void TearDown() override
    {
        // Removes a throwing allocation hook so that it cannot reach the grids of a later test.
        StageData::GridAllocationHook = nullptr;
        SetUndoMemorySource(m_Previous);
    }
    StageResizeResult Resize(int32_t nWidth, int32_t nHeight, int32_t nDirX = 0, int32_t nDirY = 0)
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        // ResizeStage writes the size it actually used back into m_nWidth and m_nHeight, which is
        // why they are members: 5 x 3 comes back as 20 x 15.
        return ResizeStage(m_Stage, m_Undo, m_nWidth, m_nHeight, nDirX, nDirY, nullptr, nullptr);
    }
    const std::vector<kstest::ShownBox>& Boxes() { return kstest::MessageBoxLog::Get().Boxes(); }

    StageData m_Stage;
    StageUndo m_Undo;
    UndoMemorySource m_Previous;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

TEST_F(StageResizeTest, ASizeBelowOneScreenIsRaisedToIt)
{
    EXPECT_EQ(RESIZE_DONE, Resize(5, 3));
    EXPECT_EQ(20, m_nWidth);
    EXPECT_EQ(15, m_nHeight);
    EXPECT_EQ(20, m_Stage.m_nWidth);
    EXPECT_EQ(15, m_Stage.m_nHeight);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StageResizeTest, TheSizeTheStageHasChangesNothingAndChecksNoMemory)
{
    m_Undo.Setup(2, m_Stage);
    m_Undo.Push(UNDO_ALL_KINDS, m_Stage);
    g_nAsked = 0;
    // A full copy to compare against with SerializableRecord::IsEqual after the call.
    const StageData before = m_Stage;
    EXPECT_EQ(RESIZE_UNCHANGED, Resize(30, 20));
    EXPECT_EQ(0, g_nAsked);
    EXPECT_EQ(1, m_Undo.UndoCount());  // not even the history was touched
    EXPECT_TRUE(SerializableRecord::IsEqual(m_Stage, before));
}

// A larger size needs twice its grids free; a smaller one needs nothing.
TEST_F(StageResizeTest, OnlyALargerSizeNeedsFreeMemory)
{
    struct Case {
        int32_t nWidth, nHeight;
        uint64_t nFree;
        StageResizeResult eResult;
        int32_t nWidthAfter, nHeightAfter;
    };
    // 40 x 20 needs twice the bytes of its grids; the first two cases sit one byte below that
    // threshold and exactly on it.
    const uint64_t nNeed = 2 * StageData::GridBytes(40, 20);
    const Case cases[] = {
        {40, 20, nNeed - 1, RESIZE_NO_MEMORY, 30, 20},
        {40, 20, nNeed, RESIZE_DONE, 40, 20},
        {30, 25, 2 * StageData::GridBytes(30, 25) - 1, RESIZE_NO_MEMORY, 30, 20},
        {25, 18, 0, RESIZE_DONE, 25, 18},
    };
    for (const Case& c : cases) {
        // Reset clears the box log and restores the 30 x 20 stage between cases, so each refusal
        // must show exactly one box.
        Reset();
        g_nFree = c.nFree;
        EXPECT_EQ(c.eResult, Resize(c.nWidth, c.nHeight)) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(c.nWidthAfter, m_Stage.m_nWidth);
        EXPECT_EQ(c.nHeightAfter, m_Stage.m_nHeight);
        if (c.eResult == RESIZE_NO_MEMORY) {
            ASSERT_EQ(1u, Boxes().size());
            EXPECT_EQ(NO_MEMORY, Boxes()[0].text);
            EXPECT_EQ(4, m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo);
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
    }
}

TEST_F(StageResizeTest, AFailedAllocationLeavesTheStageAndTellsTheUser)
{
    const StageData before = m_Stage;
    // Every grid allocation throws, so the resize fails after its memory check has passed.
    StageData::GridAllocationHook = [](uint64_t) { throw std::bad_alloc(); };
    EXPECT_EQ(RESIZE_NO_MEMORY, Resize(60, 40, 1, 1));
    EXPECT_TRUE(SerializableRecord::IsEqual(m_Stage, before));
    EXPECT_EQ(30, m_Stage.m_nWidth);
    EXPECT_EQ(4, m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo);
    EXPECT_EQ(6, m_Stage.m_cgItem[m_Stage.CellIndex(29, 19)].m_nGraphicNo);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(NO_MEMORY, Boxes()[0].text);
}

TEST_F(StageResizeTest, GrowingLeftAndUpMovesTheObjects)
{
    // With both directions 1 the five new columns and two new rows go on the left and top: the
    // block moves from (2, 3) to (7, 5) and the item from (29, 19) to (34, 21).
    EXPECT_EQ(RESIZE_DONE, Resize(35, 22, 1, 1));
    EXPECT_EQ(4, m_Stage.m_cgBlock[m_Stage.CellIndex(7, 5)].m_nGraphicNo);
    EXPECT_EQ(6, m_Stage.m_cgItem[m_Stage.CellIndex(34, 21)].m_nGraphicNo);
    EXPECT_EQ(0, m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo);
}

// 6 GB free: the figures do not wrap at 4 GB; the possible depth is the one the
// history would settle on with what is left.
TEST_F(StageResizeTest, MemoryFiguresAboveFourGigabytes)
{
    g_nFree = uint64_t(6) << 30;
    m_Stage.m_nUndoDepth = 9;
    const StageMemoryFigures figures = StageMemoryReport(m_Stage, 512, 512);
    EXPECT_EQ(2 * StageData::GridBytes(512, 512), figures.nNeed);
    // The limit counts the stage's current grids as available as well as the free memory.
    EXPECT_EQ(StageData::GridBytes(30, 20) + g_nFree, figures.nLimit);
    // The depth reported is what DepthFor gives for the stage's depth of 9 with the limit less the
    // need left over.
    EXPECT_EQ(StageUndo::DepthFor(9, figures.nLimit - figures.nNeed, m_Stage), figures.nPossible);
    char szExpected[96];
    // Both figures are shown in KB, right-aligned in nine characters, one per line.
    std::snprintf(szExpected, sizeof szExpected, "%9llu KB\r\n%9llu KB\r\n",
                  static_cast<unsigned long long>(figures.nNeed >> 10),
                  static_cast<unsigned long long>(figures.nLimit >> 10));
    EXPECT_EQ(szExpected, MemoryReportText(figures));
    EXPECT_GT(figures.nLimit >> 10, uint64_t(4) << 20);  // above 4 GB in KB
    EXPECT_EQ("", UndoWarningText(figures, 9));

    // Less than the new grids: no history at all, and the warning shows both depths.
    g_nFree = StageData::GridBytes(512, 512);
    const StageMemoryFigures tight = StageMemoryReport(m_Stage, 512, 512);
    EXPECT_EQ(0, tight.nPossible);
    EXPECT_EQ("※元に戻せる回数 9 → 0", UndoWarningText(tight, 9));
}

}  // namespace
