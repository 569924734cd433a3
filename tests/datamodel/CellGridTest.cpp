// The grid of stage cells: cells are built on first write, a cell not built reads
// as the empty record, and copies, swaps and resets keep exactly the built cells.
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CellGrid.h"
#include "datamodel/cEdChara.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace {

class CellGridTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        m_Empty.SetEmpty();
    }
    static std::vector<int32_t> Built(CellGrid<cEdChara>& grid)
    {
        std::vector<int32_t> cells;
        grid.ForEachBuilt([&cells](int32_t nIndex, cEdChara&) { cells.push_back(nIndex); });
        return cells;
    }
    cEdChara m_Empty;
};

TEST_F(CellGridTest, ReadingBuildsNothingAndWritingBuildsOneCell)
{
    CellGrid<cEdChara> grid;
    const int32_t nCells = 3 * CELL_BLOCK_LENGTH + 5;  // a last block only partly used
    grid.Reset(nCells, m_Empty);
    EXPECT_EQ(nCells, grid.Count());
    const CellGrid<cEdChara>& view = grid;
    EXPECT_EQ(0, view[nCells - 1].m_nGraphicNo);
    EXPECT_EQ(1, view[7].m_cControl);  // the empty record's defaults
    EXPECT_EQ(0, view[7].m_cgFlow.Count());
    EXPECT_TRUE(Built(grid).empty());

    grid[nCells - 1].m_nGraphicNo = 4;
    grid[2].m_nGraphicNo = 9;
    EXPECT_EQ(0, grid[3].m_nGraphicNo);  // built by the write access, still empty
    EXPECT_EQ((std::vector<int32_t>{2, 3, nCells - 1}), Built(grid));
    EXPECT_EQ(4, view[nCells - 1].m_nGraphicNo);
    EXPECT_EQ(9, view[2].m_nGraphicNo);
    EXPECT_EQ(0, grid[2].Fields().Count());  // cells are kept without field lists
    EXPECT_EQ(&grid[2], &view[2]);          // a built cell stays where it is

    grid.Reset(10, m_Empty);
    EXPECT_EQ(10, grid.Count());
    EXPECT_TRUE(Built(grid).empty());
    EXPECT_EQ(0, view[2].m_nGraphicNo);
    grid.clear();
    EXPECT_EQ(0, grid.Count());
    EXPECT_TRUE(grid.empty());
}

TEST_F(CellGridTest, CopiesAndSwapsKeepTheBuiltCells)
{
    CellGrid<cEdChara> a;
    a.Reset(50, m_Empty);
    a[10].m_nGraphicNo = 1;
    a[10].m_strName = "hero";
    a[10].m_cgFlow.resize(2);

    CellGrid<cEdChara> copy(a);
    a[10].m_strName = "changed";
    EXPECT_EQ("hero", copy[10].m_strName);
    EXPECT_EQ(2, copy[10].m_cgFlow.Count());
    EXPECT_EQ(std::vector<int32_t>{10}, Built(copy));

    CellGrid<cEdChara> b;
    b.Reset(3, m_Empty);
    b[0].m_nGraphicNo = 5;
    b.swap(a);
    EXPECT_EQ(3, a.Count());
    EXPECT_EQ(5, a[0].m_nGraphicNo);
    EXPECT_EQ(50, b.Count());
    EXPECT_EQ("changed", b[10].m_strName);

    copy = a;
    EXPECT_EQ(3, copy.Count());
    EXPECT_EQ(std::vector<int32_t>{0}, Built(copy));
}

TEST_F(CellGridTest, BadIndexIsReportedAndYieldsCellZero)
{
    kstest::MainWindowProbe probe;
    CellGrid<cEdChara> grid;
    grid.Reset(4, m_Empty);
    grid[0].m_nGraphicNo = 3;
    const int cases[] = {-1, 4, 1000000};
    for (int nIndex : cases) {
        EXPECT_EQ(&grid[0], &grid[nIndex]) << nIndex;
        EXPECT_EQ(1, probe.TakeCloseRequests()) << nIndex;
    }
    CellGrid<cEdChara> none;
    EXPECT_THROW(none[0], std::out_of_range);
    probe.TakeCloseRequests();
}

}  // namespace
