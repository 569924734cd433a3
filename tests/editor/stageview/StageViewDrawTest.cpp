// The stage view's picture: the cells in sight (and only those), an item over a block,
// the grid, the centre and scroll-limit lines, the cursor frames and the line and
// rectangle previews with their brush tiling; the hero's scroll on opening.
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/CellDrawing.h"
#include "editor/shell/ProjectLoad.h"
#include "editor/shell/StageViewDraw.h"
#include "tests/editor/stageview/StageArtFixture.h"

namespace {

using stageviewtest::BACKGROUND;
using stageviewtest::Rgb;

TEST(HeroScrollTest, TheHeroOpensNearTheMiddleWithTheLowerBoundWinning)
{
    struct Case {
        int32_t nHero, nStage, nView, nStart;
    };
    const Case cases[] = {
        {3, 20, 20, 0},    // a stage one view wide never scrolls
        {95, 100, 20, 80}, // near the right end: the last view
        {5, 10, 20, 0},    // narrower than the view: the lower bound wins
        {50, 100, 20, 40}, // in the middle: hero - 10
        {0, 512, 20, 0},
        {7, 15, 15, 0},
        {20, 30, 15, 13},
        {29, 30, 15, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nStart, HeroScrollStart(c.nHero, c.nStage, c.nView)) << c.nHero << "/" << c.nStage;
}

class StageViewDrawTest : public stageviewtest::StageArtTest {
protected:
    void SetUp() override
    {
        StageArtTest::SetUp();
        m_Stage.SetDefaults();
        MakeTarget(m_View, 640, 480);
        m_Brush.Resize(1);
        m_Charas.Resize(1);
        m_Items.Resize(1);
        m_State = CursorFrameState{};
        m_State.nBrushWidth = m_State.nBrushHeight = 1;
        m_State.brush = BrushVectors{&m_Brush, &m_Charas, &m_Items};
    }
    void Resize(int32_t w, int32_t h) { ASSERT_EQ(1, m_Stage.SetSize(w, h, 0, 0)); }
    void PlaceBlock(int32_t x, int32_t y, int16_t nGraphic)
    {
        m_Stage.m_cgBlock[m_Stage.CellIndex(x, y)].m_nGraphicNo = nGraphic;
    }
    // Mismatches of the view cell against block graphic n.
    int32_t BlockMismatches(int32_t nViewX, int32_t nViewY, int32_t n)
    {
        return Mismatches(m_View, nViewX, nViewY, StandardSurfaces[STANDARD_BLOCK], n / 15 * 32, n % 15 * 32, 32);
    }
    // A brush of blocks with graphics 1, 2, ... row by row.
    void MakeBlockBrush(int32_t w, int32_t h)
    {
        m_Brush.Resize(w * h);
        for (int32_t i = 0; i < w * h; ++i) m_Brush[i].m_nGraphicNo = static_cast<int16_t>(i + 1);
        m_State.nBrushWidth = w;
        m_State.nBrushHeight = h;
    }

    StageData m_Stage;
    GdiSurface m_View;
    CheckedVector<cEdBlock> m_Brush;
    CheckedVector<cEdChara> m_Charas;
    CheckedVector<cEdItem> m_Items;
    CursorFrameState m_State;
};

TEST_F(StageViewDrawTest, AnItemIsDrawnSmallInTheTopRightQuarterOverABlock)
{
    PlaceBlock(2, 1, 17);
    m_Stage.m_cgItem[m_Stage.CellIndex(2, 1)].m_nGraphicNo = 4;
    DrawStageCells(m_View, m_Stage, StageViewport{0, 0, 640, 480});
    const GdiSurface& block = StandardSurfaces[STANDARD_BLOCK];
    const GdiSurface& mini = StandardSurfaces[STANDARD_ITEM + 1];
    int32_t nBlockDots = 0, nItemDots = 0, nWrong = 0;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            const uint32_t nBlock = Rgb(GetPixel(block.m_hDC, 32 + x, 64 + y));
            uint32_t nExpected = nBlock;
            if (x >= 16 && y < 16 && MaskedDot(mini, x - 16, 4 * 16 + y) != Rgb(BACKGROUND))
                nExpected = MaskedDot(mini, x - 16, 4 * 16 + y);
            const uint32_t nDot = Dot(m_View, 64 + x, 32 + y);
            nWrong += nDot != nExpected;
            nBlockDots += nDot == nBlock;
            nItemDots += nDot != nBlock;
        }
    EXPECT_EQ(0, nWrong);
    EXPECT_GT(nItemDots, 0);
    EXPECT_GT(nBlockDots, 0);
    WriteShot(m_View, "stage_item_over_block.png");
}

TEST_F(StageViewDrawTest, OnlyTheCellsOfTheStageInSightAreDrawn)
{
    Resize(30, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x) PlaceBlock(x, y, static_cast<int16_t>(1 + (x + y) % 100));
    const StageViewport view{15, 10, 640, 480};
    DrawStageCells(m_View, m_Stage, view);
    // Stage columns 15..29 and rows 10..19 fill view cells 0..14 and 0..9.
    EXPECT_EQ(0, BlockMismatches(0, 0, 1 + 25 % 100));
    EXPECT_EQ(0, BlockMismatches(14 * 32, 9 * 32, 1 + (29 + 19) % 100));
    EXPECT_TRUE(Untouched(m_View, 15 * 32, 0, 640 - 15 * 32, 480));
    EXPECT_TRUE(Untouched(m_View, 0, 10 * 32, 640, 480 - 10 * 32));
    // A view of 400 x 170 dots shows the cut cells of column 12 and row 5, no more.
    MakeTarget(m_View, 640, 480);
    DrawStageCells(m_View, m_Stage, StageViewport{0, 0, 400, 170});
    EXPECT_EQ(0, BlockMismatches(12 * 32, 5 * 32, 1 + 17 % 100));
    EXPECT_TRUE(Untouched(m_View, 13 * 32, 0, 640 - 13 * 32, 480));
    EXPECT_TRUE(Untouched(m_View, 0, 6 * 32, 640, 480 - 6 * 32));
    // A scroll position past the stage draws nothing and reads no cell.
    MakeTarget(m_View, 640, 480);
    DrawStageCells(m_View, m_Stage, StageViewport{40, 30, 640, 480});
    DrawStageCells(m_View, m_Stage, StageViewport{-5, -5, 64, 64});
    EXPECT_TRUE(Untouched(m_View, 0, 64, 640, 416));
}

TEST_F(StageViewDrawTest, TheLayersComeInTheirOrderAndColours)
{
    Resize(40, 30);
    m_Stage.m_bScrollLimitOn[EDGE_LEFT] = 1;
    m_Stage.m_nScrollLimit[EDGE_LEFT] = 5;
    m_Stage.m_bScrollLimitOn[EDGE_RIGHT] = 1;
    m_Stage.m_nScrollLimit[EDGE_RIGHT] = 10;
    m_Stage.m_bScrollLimitOn[EDGE_TOP] = 1;
    m_Stage.m_nScrollLimit[EDGE_TOP] = 3;
    m_Stage.m_bScrollLimitOn[EDGE_BOTTOM] = 1;
    m_Stage.m_nScrollLimit[EDGE_BOTTOM] = 8;
    PlaceBlock(3, 2, 17);
    m_State.nCornerX = 64;
    m_State.nCornerY = 32;
    m_State.nBrushWidth = 2;
    DrawStageView(m_View, m_Stage, StageViewport{2, 1, 640, 480}, m_State);
    WriteShot(m_View, "stage_view_layers.png");
    const uint32_t nWhite = 0xFFFFFF;
    EXPECT_EQ(nWhite, Dot(m_View, 0, 100));
    EXPECT_EQ(nWhite, Dot(m_View, 160, 100));
    EXPECT_EQ(nWhite, Dot(m_View, 100, 160));
    EXPECT_EQ(0u, Dot(m_View, 100, 100));  // black between the lines
    const uint32_t nCentre = Rgb(STAGE_CENTRE_COLOUR);
    EXPECT_EQ(nCentre, Dot(m_View, 304, 100));
    EXPECT_EQ(nCentre, Dot(m_View, 336, 400));
    EXPECT_EQ(nCentre, Dot(m_View, 500, 224));  // over the grid line of row 7
    EXPECT_EQ(nCentre, Dot(m_View, 500, 256));
    // Limits: left (5 - 2) x 32 - 1, right (10 - 2 + 1) x 32 + 1, top (3 - 1) x 32 - 1,
    // bottom (8 - 1 + 1) x 32 + 1.
    const uint32_t nLimit = Rgb(STAGE_LIMIT_COLOUR);
    EXPECT_EQ(nLimit, Dot(m_View, 95, 10));
    EXPECT_EQ(nLimit, Dot(m_View, 289, 470));
    EXPECT_EQ(nLimit, Dot(m_View, 10, 63));
    EXPECT_EQ(nLimit, Dot(m_View, 630, 257));
    // The cursor frame of a 2 x 1 brush at (64, 32), 2 dots wide.
    const uint32_t nCursor = Rgb(CURSOR_COLOUR);
    EXPECT_EQ(nCursor, Dot(m_View, 100, 32));
    EXPECT_EQ(nCursor, Dot(m_View, 128, 50));
    EXPECT_EQ(nCursor, Dot(m_View, 100, 64));
    EXPECT_NE(nCursor, Dot(m_View, 140, 32));
    // The block of cell (3, 2) at view cell (1, 1), under the grid and the frame.
    EXPECT_EQ(Rgb(GetPixel(StandardSurfaces[STANDARD_BLOCK].m_hDC, 32 + 10, 64 + 10)), Dot(m_View, 42, 42));

    // Limits that are off draw nothing.
    for (int32_t& bOn : m_Stage.m_bScrollLimitOn) bOn = 0;
    MakeTarget(m_View, 640, 480);
    DrawScrollLimits(m_View, m_Stage, StageViewport{2, 1, 640, 480});
    EXPECT_TRUE(Untouched(m_View, 0, 0, 640, 480));
}

TEST_F(StageViewDrawTest, ThePickUpFrameCoversEveryCellFromTheOriginToTheCursor)
{
    Resize(40, 30);
    m_State.nDrawTool = DRAW_TOOL_PICK_UP;
    m_State.bDragActive = 1;
    m_State.ptBrushOrigin = POINT{6, 5};
    m_State.nCursorX = 3;
    m_State.nCursorY = 4;
    DrawCursorFrame(m_View, m_Stage, StageViewport{1, 1, 640, 480}, m_State);
    // Columns 3..6 and rows 4..5 at scroll (1, 1): (64, 96) to (192, 160).
    const uint32_t nPick = Rgb(PICK_UP_CURSOR_COLOUR);
    EXPECT_EQ(nPick, Dot(m_View, 100, 96));
    EXPECT_EQ(nPick, Dot(m_View, 64, 130));
    EXPECT_EQ(nPick, Dot(m_View, 192, 130));
    EXPECT_EQ(nPick, Dot(m_View, 100, 160));
    EXPECT_TRUE(Untouched(m_View, 70, 102, 116, 52));
    // Without a drag the pick-up tool draws no frame.
    MakeTarget(m_View, 640, 480);
    m_State.bDragActive = 0;
    DrawCursorFrame(m_View, m_Stage, StageViewport{1, 1, 640, 480}, m_State);
    EXPECT_TRUE(Untouched(m_View, 0, 0, 640, 480));
}

TEST_F(StageViewDrawTest, TheRectanglePreviewTilesTheBrushFromTheTopLeftCorner)
{
    Resize(40, 30);
    MakeBlockBrush(2, 2);
    m_State.nDrawTool = PEN_RECTANGLE;
    m_State.bLeftDown = 1;
    m_State.bDragActive = 1;
    m_State.ptRectOrigin = POINT{4, 3};  // dragged up and left to (1, 1)
    m_State.nCursorX = 1;
    m_State.nCursorY = 1;
    DrawCursorFrame(m_View, m_Stage, StageViewport{0, 0, 640, 480}, m_State);
    WriteShot(m_View, "stage_rectangle_preview.png");
    for (int32_t r = 1; r <= 3; ++r)
        for (int32_t c = 1; c <= 4; ++c) {
            const int32_t nElement = (r - 1) % 2 * 2 + (c - 1) % 2;
            // The frame runs over the rectangle's edge; compare the cell's inside.
            int32_t nWrong = 0;
            for (int32_t y = 2; y < 30; ++y)
                for (int32_t x = 2; x < 30; ++x)
                    nWrong += Dot(m_View, c * 32 + x, r * 32 + y) !=
                              Rgb(GetPixel(StandardSurfaces[STANDARD_BLOCK].m_hDC, x, (nElement + 1) * 32 + y));
            EXPECT_EQ(0, nWrong) << c << "," << r;
        }
    EXPECT_TRUE(Untouched(m_View, 5 * 32 + 2, 0, 640 - 5 * 32 - 2, 480));
    EXPECT_EQ(Rgb(CURSOR_COLOUR), Dot(m_View, 5 * 32, 100));
    // Without the left button the rectangle tool shows the one-cell frame.
    MakeTarget(m_View, 640, 480);
    m_State.bLeftDown = 0;
    m_State.nCornerX = 32;
    m_State.nCornerY = 32;
    DrawCursorFrame(m_View, m_Stage, StageViewport{0, 0, 640, 480}, m_State);
    EXPECT_TRUE(Untouched(m_View, 34, 34, 28, 28));
    EXPECT_EQ(Rgb(CURSOR_COLOUR), Dot(m_View, 64, 40));
    EXPECT_TRUE(Untouched(m_View, 70, 0, 570, 480));
}

TEST_F(StageViewDrawTest, AWholeStageRectangleIsDrawnOnlyWhereItMeetsTheView)
{
    Resize(512, 512);
    MakeBlockBrush(2, 2);
    m_State.nDrawTool = PEN_RECTANGLE;
    m_State.bLeftDown = 1;
    m_State.bDragActive = 1;
    m_State.ptRectOrigin = POINT{0, 0};
    m_State.nCursorX = 511;
    m_State.nCursorY = 511;
    DrawCursorFrame(m_View, m_Stage, StageViewport{101, 200, 640, 480}, m_State);
    // View cell (0, 0) is stage cell (101, 200): element (200 % 2) x 2 + 101 % 2 = 1.
    EXPECT_EQ(0, BlockMismatches(0, 0, 2));
    EXPECT_EQ(0, BlockMismatches(32, 32, 3));
    EXPECT_EQ(0, BlockMismatches(19 * 32, 14 * 32, 1));
}

TEST_F(StageViewDrawTest, TheLinePreviewPlacesTheBrushColumnsAlongTheLine)
{
    Resize(40, 30);
    MakeBlockBrush(3, 1);
    m_State.nDrawTool = PEN_LINE;
    m_State.bLeftDown = 1;
    m_State.bDragActive = 1;
    m_State.ptLineStart = POINT{0, 0};
    m_State.nCursorX = 5;
    m_State.nCursorY = 2;
    DrawCursorFrame(m_View, m_Stage, StageViewport{0, 0, 640, 480}, m_State);
    WriteShot(m_View, "stage_line_preview.png");
    // Each of the six columns holds one cell of the line with brush column c % 3.
    for (int32_t c = 0; c <= 5; ++c) {
        int32_t nFound = 0;
        for (int32_t r = 0; r <= 2; ++r) {
            int32_t nWrong = 0;
            for (int32_t y = 2; y < 30; ++y)
                for (int32_t x = 2; x < 30; ++x)
                    nWrong += Dot(m_View, c * 32 + x, r * 32 + y) !=
                              Rgb(GetPixel(StandardSurfaces[STANDARD_BLOCK].m_hDC, x, (c % 3 + 1) * 32 + y));
            if (nWrong == 0) ++nFound;
            else EXPECT_TRUE(Untouched(m_View, c * 32 + 2, r * 32 + 2, 28, 28)) << c << "," << r;
        }
        EXPECT_EQ(1, nFound) << c;
    }
    EXPECT_TRUE(Untouched(m_View, 6 * 32 + 2, 0, 640 - 6 * 32 - 2, 480));
}

TEST_F(StageViewDrawTest, ShiftDrawsEveryKindOfTheBrushElement)
{
    MakeBlockBrush(1, 1);
    m_Items[0].m_nGraphicNo = 4;
    m_State.nPaletteKind = 0;
    DrawBrushCell(m_View, 0, 0, m_State, 0);
    EXPECT_EQ(0, BlockMismatches(0, 0, 1));
    m_State.bShift = 1;
    DrawBrushCell(m_View, 0, 0, m_State, 0);
    EXPECT_GT(BlockMismatches(0, 0, 1), 0);  // the small item is over it now
    // An element past the brush draws nothing.
    MakeTarget(m_View, 640, 480);
    DrawBrushCell(m_View, 0, 0, m_State, 5);
    EXPECT_TRUE(Untouched(m_View, 0, 0, 64, 64));
}

}  // namespace
