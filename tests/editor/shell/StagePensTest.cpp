// The stage editor's pens and area operations on a stage of their own, without a
// window: the brush clipped at the stage's edge, the line's brush columns, the
// rectangle's tiling, the fill of a large area, the one-hero rule, pick-up, clearing
// and turning, the placed-object kind search and the wheel.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datamodel/StageData.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StagePens.h"

namespace {

// Builds a CellPoint from a column and a row, in that order, so each check can name a cell as
// At(column, row).
CellPoint At(int32_t nColumn, int32_t nRow)
{
    CellPoint p;
    p.nColumn = nColumn;
    p.nRow = nRow;
    return p;
}

// Returns a default record of any kind with only its graphic number set; the helpers below count a
// cell as occupied when that number is nonzero.
template <class T>
T WithGraphic(int32_t n)
{
    T r;
    r.m_nGraphicNo = static_cast<int16_t>(n);
    return r;
}

class StagePensTest : public ::testing::Test {
protected:
    // Every test starts from the stage's defaults and a reset document, so brushes, brush size and
    // the current palette kind carry nothing over.
    void SetUp() override
    {
        m_Stage.SetDefaults();
        m_Doc.Reset();
    }
    // A block brush of w x h whose element i has graphic i + 1.
    void BlockBrush(int32_t w, int32_t h)
    {
        m_Doc.m_cgBrushBlocks.clear();
        // Elements are stored row by row, so a 2 x 2 brush has 1, 2 on its top row and 3, 4 below;
        // the placement checks read their expected numbers off this layout.
        for (int32_t i = 0; i < w * h; ++i) m_Doc.m_cgBrushBlocks.push_back(WithGraphic<cEdBlock>(i + 1));
        m_Doc.m_nBrushWidth = w;
        m_Doc.m_nBrushHeight = h;
    }
    // Reads the block graphic number at a cell through the const grid; 0 means the cell is empty.
    int32_t Block(int32_t c, int32_t r) const
    {
        const CellGrid<cEdBlock>& cells = m_Stage.m_cgBlock;
        return cells[m_Stage.CellIndex(c, r)].m_nGraphicNo;
    }
    // Counts nonempty block cells over the whole stage, so a check can prove that nothing was
    // placed outside the cells it names.
    int32_t OccupiedBlocks() const
    {
        int32_t n = 0;
        for (int32_t r = 0; r < m_Stage.m_nHeight; ++r)
            for (int32_t c = 0; c < m_Stage.m_nWidth; ++c) n += Block(c, r) != 0;
        return n;
    }

    StageData m_Stage;
    StageDocument m_Doc;
};

TEST_F(StagePensTest, BrushAtTheRightEdgePlacesOnlyTheColumnsInside)
{
    m_Stage.SetSize(10, 5, 0, 0);
    BlockBrush(2, 2);
    // A 2 x 2 brush at (9, 3) on a stage 10 wide: brush column 1 would land in column 10, past the
    // edge, so only elements 1 and 3 of column 0 are placed, at rows 3 and 4.
    PlaceBrushAt(m_Doc, m_Stage, At(9, 3), false);
    EXPECT_EQ(1, Block(9, 3));
    EXPECT_EQ(3, Block(9, 4));
    EXPECT_EQ(2, OccupiedBlocks());
    // Only the current kind, unless Shift is held.
    m_Doc.m_cgBrushItems.assign(4, WithGraphic<cEdItem>(7));
    PlaceBrushAt(m_Doc, m_Stage, At(0, 0), false);
    EXPECT_EQ(0, static_cast<const StageData&>(m_Stage).m_cgItem[0].m_nGraphicNo);
    PlaceBrushAt(m_Doc, m_Stage, At(0, 0), true);
    // With Shift the item brush is placed as well, its fourth element landing at offset (1, 1)
    // from the cell clicked.
    EXPECT_EQ(7, static_cast<const StageData&>(m_Stage).m_cgItem[m_Stage.CellIndex(1, 1)].m_nGraphicNo);
}

TEST_F(StagePensTest, LineTakesTheBrushColumnsInTurn)
{
    m_Stage.SetSize(20, 10, 0, 0);
    BlockBrush(3, 1);
    std::vector<std::pair<int32_t, int32_t>> cells;
    // From (0, 0) to (5, 2) the line moves five columns but only two rows, so it visits one cell
    // per column, six in all, both end cells included; the third callback argument is not used
    // here.
    ForEachLineCell(At(0, 0), At(5, 2), 3, [&](int32_t c, int32_t r, int32_t) { cells.emplace_back(c, r); });
    ASSERT_EQ(6u, cells.size());
    EXPECT_EQ(std::make_pair(0, 0), cells.front());
    EXPECT_EQ(std::make_pair(5, 2), cells.back());
    PlaceLine(m_Doc, m_Stage, At(0, 0), At(5, 2), false);
    std::vector<int32_t> placed;
    for (const auto& cell : cells) placed.push_back(Block(cell.first, cell.second));
    // Cell k of the line takes brush column k mod 3, giving 1, 2, 3 and then 1, 2, 3 again.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 1, 2, 3}), placed);
    EXPECT_EQ(6, OccupiedBlocks());

    // A line that starts and ends in one cell places brush column 0 there, once.
    m_Stage.m_cgBlock.Reset(m_Stage.CellCount(), cEdBlock());
    PlaceLine(m_Doc, m_Stage, At(7, 7), At(7, 7), false);
    EXPECT_EQ(1, Block(7, 7));
    EXPECT_EQ(1, OccupiedBlocks());

    // A long line stops after its 200th cell.
    m_Stage.SetSize(300, 10, 0, 0);
    m_Stage.m_cgBlock.Reset(m_Stage.CellCount(), cEdBlock());
    PlaceLine(m_Doc, m_Stage, At(0, 0), At(299, 0), false);
    EXPECT_EQ(200, OccupiedBlocks());
}

TEST_F(StagePensTest, RectangleTilesTheBrushFromItsTopLeftCorner)
{
    m_Stage.SetSize(10, 10, 0, 0);
    BlockBrush(2, 2);
    // The corners come in reverse order; the area is still columns 1 to 5 and rows 1 to 3, 15
    // cells in all.
    PlaceRectangle(m_Doc, m_Stage, At(5, 3), At(1, 1), false);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 5; ++j) EXPECT_EQ((i % 2) * 2 + j % 2 + 1, Block(1 + j, 1 + i)) << j << "," << i;
    EXPECT_EQ(15, OccupiedBlocks());
    // Clipped at the stage's last column and row.
    PlaceRectangle(m_Doc, m_Stage, At(8, 8), At(12, 12), false);
    EXPECT_EQ(19, OccupiedBlocks());
}

TEST_F(StagePensTest, FillReachesEveryCellOfALargeAreaWithTheElementOfItsOffset)
{
    m_Stage.SetSize(100, 100, 0, 0);
    BlockBrush(3, 2);
    // The seed is at (50, 40) on an empty 100 x 100 stage, so all 10000 cells match it and must be
    // filled.
    PatternFill(m_Doc, m_Stage, At(50, 40));
    int32_t nWrong = 0;
    for (int32_t r = 0; r < 100; ++r)
        for (int32_t c = 0; c < 100; ++c) {
            // Adding 3 before the second modulo keeps the remainder nonnegative for cells left of
            // the seed: column 49 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2.
            const int32_t k = ((c - 50) % 3 + 3) % 3;
            const int32_t m = ((r - 40) % 2 + 2) % 2;
            // The expected element is row m and column k of the 3 x 2 brush; cell (49, 39) has k =
            // 2 and m = 1 and so expects 1 * 3 + 2 + 1 = 6.
            nWrong += Block(c, r) != m * 3 + k + 1;
        }
    EXPECT_EQ(0, nWrong);
}

TEST_F(StagePensTest, FillStopsAtCellsThatDifferFromTheSeed)
{
    m_Stage.SetSize(10, 10, 0, 0);
    // A wall in column 4 splits the stage; the seed's side is filled.
    for (int32_t r = 0; r < 10; ++r) m_Stage.m_cgBlock[m_Stage.CellIndex(4, r)] = WithGraphic<cEdBlock>(9);
    BlockBrush(1, 1);
    // The empty seed at (1, 1) fills columns 0 to 3 on all 10 rows, 40 cells, which with the 10
    // wall cells gives 50; the wall keeps its 9 and column 5 stays empty.
    PatternFill(m_Doc, m_Stage, At(1, 1));
    EXPECT_EQ(1, Block(0, 9));
    EXPECT_EQ(9, Block(4, 5));
    EXPECT_EQ(0, Block(5, 5));
    EXPECT_EQ(50, OccupiedBlocks());
}

TEST_F(StagePensTest, HeroFillLeavesOneHero)
{
    m_Stage.SetSize(12, 6, 0, 0);
    cEdChara hero = WithGraphic<cEdChara>(1);
    // A nonzero graphic with m_cControl 0 is what the count below treats as a hero.
    hero.m_cControl = 0;
    m_Doc.m_nPaletteKind = PALETTE_KIND_CHARA;
    m_Doc.m_cgBrushCharas.assign(1, hero);
    // The whole 12 x 6 stage matches the empty seed, yet only one hero may be left on it.
    PatternFill(m_Doc, m_Stage, At(3, 3));
    int32_t nHeroes = 0;
    const CellGrid<cEdChara>& cells = m_Stage.m_cgChara;
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t c = 0; c < 12; ++c) {
            const cEdChara& chara = cells[m_Stage.CellIndex(c, r)];
            nHeroes += chara.m_nGraphicNo != 0 && chara.m_cControl == 0;
        }
    EXPECT_EQ(1, nHeroes);
    // The normal pen places a hero through the one-hero rule too.
    PlaceBrushAt(m_Doc, m_Stage, At(0, 0), false);
    POINT pt;
    // HasHero writes the hero's cell into pt; after the placement it reports (0, 0).
    ASSERT_TRUE(m_Stage.HasHero(pt));
    EXPECT_EQ(0, pt.x);
    EXPECT_EQ(0, pt.y);
}

TEST_F(StagePensTest, ShiftPickUpMakesABrushOfEveryKind)
{
    m_Stage.SetSize(10, 10, 0, 0);
    m_Stage.m_cgBlock[m_Stage.CellIndex(2, 2)] = WithGraphic<cEdBlock>(5);
    m_Stage.m_cgChara[m_Stage.CellIndex(3, 3)] = WithGraphic<cEdChara>(6);
    m_Stage.m_cgItem[m_Stage.CellIndex(4, 2)] = WithGraphic<cEdItem>(7);
    // The corners (4, 3) and (2, 2) span columns 2 to 4 and rows 2 and 3, so each kind's brush
    // becomes 3 x 2 with six elements, read row by row.
    PickUpArea(m_Doc, m_Stage, At(4, 3), At(2, 2), true);
    EXPECT_EQ(3, m_Doc.m_nBrushWidth);
    EXPECT_EQ(2, m_Doc.m_nBrushHeight);
    ASSERT_EQ(6, m_Doc.m_cgBrushBlocks.Count());
    ASSERT_EQ(6, m_Doc.m_cgBrushCharas.Count());
    ASSERT_EQ(6, m_Doc.m_cgBrushItems.Count());
    // The block at (2, 2) is the area's top-left cell, element 0; the character at (3, 3) is row
    // 1, column 1, element 1 * 3 + 1 = 4; the item at (4, 2) is row 0, column 2, element 2.
    EXPECT_EQ(5, m_Doc.m_cgBrushBlocks[0].m_nGraphicNo);
    EXPECT_EQ(6, m_Doc.m_cgBrushCharas[4].m_nGraphicNo);
    EXPECT_EQ(7, m_Doc.m_cgBrushItems[2].m_nGraphicNo);
    // Without Shift only the current kind's brush changes.
    m_Doc.m_cgBrushItems.assign(1, cEdItem());
    // The default kind is blocks, so the block brush takes the 2 x 2 area's four cells while the
    // one-element item brush is kept.
    PickUpArea(m_Doc, m_Stage, At(9, 9), At(8, 8), false);
    EXPECT_EQ(4, m_Doc.m_cgBrushBlocks.Count());
    EXPECT_EQ(1, m_Doc.m_cgBrushItems.Count());
    // Cells past the stage stay default records.
    PickUpArea(m_Doc, m_Stage, At(9, 9), At(10, 10), false);
    EXPECT_EQ(4, m_Doc.m_cgBrushBlocks.Count());
}

TEST_F(StagePensTest, ClearAndTurnActOnTheAreaOnly)
{
    m_Stage.SetSize(10, 10, 0, 0);
    m_Doc.m_nPaletteKind = PALETTE_KIND_CHARA;
    cEdChara free = WithGraphic<cEdChara>(3);
    cEdChara locked = free;
    // Element 5 of m_bbInherit set on a copy of the same character; the turn below leaves this one
    // facing as it was.
    locked.m_bbInherit.assign(37, 0);
    locked.m_bbInherit[5] = 1;
    m_Stage.m_cgChara[m_Stage.CellIndex(1, 1)] = free;
    m_Stage.m_cgChara[m_Stage.CellIndex(2, 1)] = locked;
    m_Stage.m_cgChara[m_Stage.CellIndex(6, 6)] = free;
    // The area from (0, 0) to (3, 3) holds the free and the marked character; the one at (6, 6)
    // lies outside and must not turn.
    ToggleFacingInStageArea(m_Doc, m_Stage, At(0, 0), At(3, 3), false);
    const CellGrid<cEdChara>& cells = m_Stage.m_cgChara;
    EXPECT_EQ(1, cells[m_Stage.CellIndex(1, 1)].m_bFaceRight);
    EXPECT_EQ(0, cells[m_Stage.CellIndex(2, 1)].m_bFaceRight);
    EXPECT_EQ(0, cells[m_Stage.CellIndex(6, 6)].m_bFaceRight);
    // Blocks current: characters turn only with Shift.
    m_Doc.m_nPaletteKind = PALETTE_KIND_BLOCK;
    ToggleFacingInStageArea(m_Doc, m_Stage, At(0, 0), At(3, 3), false);
    EXPECT_EQ(1, cells[m_Stage.CellIndex(1, 1)].m_bFaceRight);
    // With Shift the characters turn although blocks are current; a second turn takes the free
    // character back to 0.
    ToggleFacingInStageArea(m_Doc, m_Stage, At(0, 0), At(3, 3), true);
    EXPECT_EQ(0, cells[m_Stage.CellIndex(1, 1)].m_bFaceRight);

    m_Stage.m_cgBlock[m_Stage.CellIndex(1, 1)] = WithGraphic<cEdBlock>(2);
    // With blocks current and no Shift, clearing removes the block at (1, 1) and keeps the
    // character in the same cell.
    ClearStageArea(m_Doc, m_Stage, At(3, 3), At(0, 0), false);
    EXPECT_EQ(0, Block(1, 1));
    EXPECT_EQ(3, cells[m_Stage.CellIndex(1, 1)].m_nGraphicNo);
    // With Shift the character is cleared too, while the one at (6, 6), outside the area, keeps
    // its graphic.
    ClearStageArea(m_Doc, m_Stage, At(3, 3), At(0, 0), true);
    EXPECT_EQ(0, cells[m_Stage.CellIndex(1, 1)].m_nGraphicNo);
    EXPECT_EQ(3, cells[m_Stage.CellIndex(6, 6)].m_nGraphicNo);
}

TEST_F(StagePensTest, PlacedObjectKindFollowsTheSearchOrder)
{
    m_Stage.SetSize(10, 10, 0, 0);
    m_Stage.m_cgItem[m_Stage.CellIndex(1, 1)] = WithGraphic<cEdItem>(1);
    m_Stage.m_cgChara[m_Stage.CellIndex(2, 1)] = WithGraphic<cEdChara>(1);
    m_Stage.m_cgItem[m_Stage.CellIndex(2, 1)] = WithGraphic<cEdItem>(1);
    m_Stage.m_cgBlock[m_Stage.CellIndex(3, 1)] = WithGraphic<cEdBlock>(1);
    m_Stage.m_cgItem[m_Stage.CellIndex(3, 1)] = WithGraphic<cEdItem>(1);
    // The current kind is taken when its grid has an object at the cell; otherwise these cases
    // show characters chosen before items and items before blocks.
    EXPECT_EQ(PALETTE_KIND_ITEM, PlacedObjectKindAt(m_Stage, At(1, 1), PALETTE_KIND_BLOCK));
    EXPECT_EQ(PALETTE_KIND_CHARA, PlacedObjectKindAt(m_Stage, At(2, 1), PALETTE_KIND_BLOCK));
    EXPECT_EQ(PALETTE_KIND_ITEM, PlacedObjectKindAt(m_Stage, At(3, 1), PALETTE_KIND_CHARA));
    EXPECT_EQ(PALETTE_KIND_BLOCK, PlacedObjectKindAt(m_Stage, At(3, 1), PALETTE_KIND_BLOCK));
    EXPECT_EQ(PALETTE_KIND_ITEM, PlacedObjectKindAt(m_Stage, At(2, 1), PALETTE_KIND_ITEM));
    EXPECT_EQ(-1, PlacedObjectKindAt(m_Stage, At(5, 5), PALETTE_KIND_BLOCK));
    // Column 10 is past the last column of a stage 10 wide and, like an empty cell, gives -1.
    EXPECT_EQ(-1, PlacedObjectKindAt(m_Stage, At(10, 5), PALETTE_KIND_BLOCK));
}

TEST(WheelTest, OneCellPerNotchAwayFromTheUserScrollsBack)
{
    // The wheel delta is in the high word; each notch of 120 away from the user gives -1, so 240
    // gives -2.
    EXPECT_EQ(-1, WheelScrollCells(MAKEWPARAM(0, 120)));
    EXPECT_EQ(-2, WheelScrollCells(MAKEWPARAM(0, 240)));
    // Casting -120 to WORD stores the negative delta in the high word, and a notch toward the user
    // scrolls one cell forward.
    EXPECT_EQ(1, WheelScrollCells(MAKEWPARAM(0, static_cast<WORD>(-120))));
}

}  // namespace
