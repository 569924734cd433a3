/*
 * Paints one frame of the stage view onto a GdiSurface in a fixed layer order, ending with the
 * cursor frame. VisibleCells turns the viewport's scroll cell and dot size into an inclusive range
 * of stage cells, and every cell loop is bounded by that range. ViewX and ViewY map a stage cell
 * back to view dots. The cursor frame switches on the draw tool, and during a line or rectangle
 * drag it draws brush elements into the affected cells through DrawBrushCell.
 */
#include "editor/shell/StageViewDraw.h"

#include <algorithm>

#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/CellDrawing.h"
#include "library/core/LineStep.h"

namespace {

// The centre lines and scroll-limit lines span this fixed screen size, not the viewport's nWidth
// and nHeight.
const int32_t SCREEN_WIDTH = 640;
const int32_t SCREEN_HEIGHT = 480;
const int32_t CURSOR_PEN_WIDTH = 2;

// The stage cells a view shows: every column and row that starts inside the view
// (the last one possibly cut by the view's edge), clipped to the stage.
struct CellRange {
    int32_t nLeft, nTop, nRight, nBottom;  // inclusive; empty when right < left
};

// Example with CELL_SIZE 32: a view 640 dots wide at scroll column 10 gives (640 - 1) / 32 = 19,
// so columns 10 to 29. A width of 650 gives 20, which adds column 30, cut by the edge. On a stage
// 25 columns wide the right end is clipped to 24.
CellRange VisibleCells(const StageData& stage, const StageViewport& view)
{
    CellRange r;
    r.nLeft = std::max(view.nScrollX, 0);
    r.nTop = std::max(view.nScrollY, 0);
    r.nRight = std::min(view.nScrollX + (view.nWidth - 1) / CELL_SIZE, stage.m_nWidth - 1);
    r.nBottom = std::min(view.nScrollY + (view.nHeight - 1) / CELL_SIZE, stage.m_nHeight - 1);
    // Integer division truncates toward zero, so a width of 0 would give (0 - 1) / 32 = 0 and
    // still show one column. Setting right below left forces a non-positive size to be empty.
    if (view.nWidth <= 0 || view.nHeight <= 0) r.nRight = r.nLeft - 1;
    return r;
}

// The part of the cell rectangle [left, right] x [top, bottom] that the view shows.
CellRange Intersect(CellRange a, const CellRange& b)
{
    // The result is empty when the ranges do not overlap, and the callers' loops then run zero
    // times.
    a.nLeft = std::max(a.nLeft, b.nLeft);
    a.nTop = std::max(a.nTop, b.nTop);
    a.nRight = std::min(a.nRight, b.nRight);
    a.nBottom = std::min(a.nBottom, b.nBottom);
    return a;
}

int32_t ViewX(const StageViewport& view, int32_t nColumn) { return (nColumn - view.nScrollX) * CELL_SIZE; }
int32_t ViewY(const StageViewport& view, int32_t nRow) { return (nRow - view.nScrollY) * CELL_SIZE; }

bool InsideStage(const StageData& stage, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < stage.m_nWidth && y < stage.m_nHeight;
}

bool InsideRange(const CellRange& r, int32_t x, int32_t y)
{
    return x >= r.nLeft && x <= r.nRight && y >= r.nTop && y <= r.nBottom;
}

// Returns 0 for a size of 0 or less instead of dividing by zero, so an empty brush dimension maps
// every cell to element 0. Callers here only pass offsets that are not negative.
int32_t Wrap(int32_t n, int32_t nSize) { return nSize > 0 ? n % nSize : 0; }

template <class TRecord, class FDraw>
void DrawGridCells(GdiSurface& surface, const StageData& stage, const StageViewport& view, const CellRange& cells,
                   const CellGrid<TRecord>& grid, FDraw fnDraw)
{
    // Cells whose index falls outside the grid's count are skipped. A record with graphic number 0
    // counts as empty and is not drawn.
    for (int32_t row = cells.nTop; row <= cells.nBottom; ++row) {
        const int32_t y = ViewY(view, row);
        for (int32_t col = cells.nLeft; col <= cells.nRight; ++col) {
            const int32_t nIndex = stage.CellIndex(col, row);
            if (nIndex < 0 || nIndex >= grid.Count()) continue;
            const TRecord& record = grid[nIndex];
            if (record.m_nGraphicNo != 0) fnDraw(surface, ViewX(view, col), y, record);
        }
    }
}

// The line drag's cells in placing order, as the line pen places them: from the
// centre of the first cell towards the cursor, brush column k with each cell.
template <class FVisit>
void ForEachLineCell(const CursorFrameState& state, FVisit fnVisit)
{
    // Starting half a cell in puts the walk on the first cell's centre, and truncating each point
    // then gives the cell under it.
    double x = state.ptLineStart.x + 0.5;
    double y = state.ptLineStart.y + 0.5;
    int32_t k = 0;
    bool bReached = false;
    // A line that starts and ends in one cell places that cell once.
    const bool bPoint = state.ptLineStart.x == state.nCursorX && state.ptLineStart.y == state.nCursorY;
    // Each pass visits a cell, then steps one unit towards the cursor cell. Once LineReachesCell
    // reports arrival, the next visit is the last one, and LINE_CELL_LIMIT caps a long line. With
    // a brush 3 wide, k runs 0, 1, 2, 0, 1, and so on.
    for (int32_t n = 0; n < LINE_CELL_LIMIT; ++n) {
        fnVisit(static_cast<int32_t>(x), static_cast<int32_t>(y), k);
        if (bReached || bPoint) break;
        bReached = LineReachesCell(&x, &y, state.nCursorX, state.nCursorY, 1.0);
        k = Wrap(k + 1, state.nBrushWidth);
    }
}

void DrawLinePreview(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                     const CursorFrameState& state)
{
    // Only the brush's first row is used, because element k of row 0 is index k. Skipped cells
    // still advance k, so the pattern stays anchored at the line's start.
    const CellRange sight = VisibleCells(stage, view);
    ForEachLineCell(state, [&](int32_t col, int32_t row, int32_t k) {
        if (!InsideStage(stage, col, row) || !InsideRange(sight, col, row)) return;
        DrawBrushCell(surface, ViewX(view, col), ViewY(view, row), state, k);
        surface.Frame(ViewX(view, col), ViewY(view, row), CELL_SIZE, CELL_SIZE);
    });
}

// The rectangle from the drag's first cell to the cursor, any way round.
CellRange DragRectangle(POINT ptOrigin, int32_t nCursorX, int32_t nCursorY)
{
    CellRange r;
    r.nLeft = std::min<int32_t>(ptOrigin.x, nCursorX);
    r.nRight = std::max<int32_t>(ptOrigin.x, nCursorX);
    r.nTop = std::min<int32_t>(ptOrigin.y, nCursorY);
    r.nBottom = std::max<int32_t>(ptOrigin.y, nCursorY);
    return r;
}

void FrameCells(GdiSurface& surface, const StageViewport& view, const CellRange& r)
{
    surface.Frame(ViewX(view, r.nLeft), ViewY(view, r.nTop), (r.nRight - r.nLeft + 1) * CELL_SIZE,
                  (r.nBottom - r.nTop + 1) * CELL_SIZE);
}

// The brush tiled from the rectangle's top-left corner, drawn only on the cells that
// are both on the stage and in sight.
void DrawRectanglePreview(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                          const CursorFrameState& state)
{
    // The whole drag rectangle is kept for the brush offsets and the frame, while only its visible
    // part is filled.
    const CellRange rect = DragRectangle(state.ptRectOrigin, state.nCursorX, state.nCursorY);
    const CellRange cells = Intersect(rect, VisibleCells(stage, view));
    for (int32_t row = cells.nTop; row <= cells.nBottom; ++row) {
        // Offsets count from the rectangle's own corner, so scrolling does not shift the pattern.
        // With a brush 3 wide and 2 high, the cell 3 rows and 4 columns in gets k = 1 and m = 1,
        // which is element 1 x 3 + 1 = 4.
        const int32_t k = Wrap(row - rect.nTop, state.nBrushHeight);
        for (int32_t col = cells.nLeft; col <= cells.nRight; ++col) {
            const int32_t m = Wrap(col - rect.nLeft, state.nBrushWidth);
            DrawBrushCell(surface, ViewX(view, col), ViewY(view, row), state, k * state.nBrushWidth + m);
        }
    }
    FrameCells(surface, view, rect);
}

}  // namespace

int32_t HeroScrollStart(int32_t nHeroCell, int32_t nStageCells, int32_t nViewCells)
{
    // Example: a hero at 95 on a 100-cell stage with a 20-cell view gives 95 - 10 = 85, which is
    // capped at 80 so the view ends at the stage edge.
    const int32_t nStart = std::min(nHeroCell - nViewCells / 2, nStageCells - nViewCells);
    return std::max(nStart, 0);
}

void DrawStageCells(GdiSurface& surface, const StageData& stage, const StageViewport& view)
{
    const CellRange cells = VisibleCells(stage, view);
    if (cells.nRight < cells.nLeft || cells.nBottom < cells.nTop) return;
    // Blocks, characters and items are painted in that order, so later layers cover earlier ones
    // within a cell.
    DrawGridCells(surface, stage, view, cells, stage.m_cgBlock,
                  [](GdiSurface& s, int32_t x, int32_t y, const cEdBlock& r) { DrawBlockCell(s, x, y, r, 0); });
    DrawGridCells(surface, stage, view, cells, stage.m_cgChara,
                  [](GdiSurface& s, int32_t x, int32_t y, const cEdChara& r) { DrawCharaCell(s, x, y, r, 0); });
    DrawGridCells(surface, stage, view, cells, stage.m_cgItem,
                  [](GdiSurface& s, int32_t x, int32_t y, const cEdItem& r) { DrawItemCell(s, x, y, r, 1); });
}

void DrawStageGrid(GdiSurface& surface, const StageViewport& view)
{
    surface.Grid(0, 0, view.nWidth, view.nHeight, CELL_SIZE, CELL_SIZE, STAGE_GRID_COLOUR);
}

void DrawCentreLines(GdiSurface& surface)
{
    // The lines at 304 and 336 lie 16 dots either side of x = 320, half of SCREEN_WIDTH. The lines
    // at 224 and 256 lie 16 dots either side of y = 240, so together they frame one 32-dot cell at
    // the screen's centre.
    surface.SetPen(PS_SOLID, 1, STAGE_CENTRE_COLOUR);
    surface.Line(304, 0, 304, SCREEN_HEIGHT - 1);
    surface.Line(336, 0, 336, SCREEN_HEIGHT - 1);
    surface.Line(0, 224, SCREEN_WIDTH - 1, 224);
    surface.Line(0, 256, SCREEN_WIDTH - 1, 256);
    surface.ReleaseExtra();
}

void DrawScrollLimits(GdiSurface& surface, const StageData& stage, const StageViewport& view)
{
    surface.SetPen(PS_SOLID, 1, STAGE_LIMIT_COLOUR);
    if (stage.m_bScrollLimitOn[EDGE_LEFT]) {
        // Left and top lines sit one dot before the limit cell's edge; right and bottom lines sit
        // one dot past the far edge of the limit cell. Example with scroll column 10: a left limit
        // of 12 draws at (12 - 10) x 32 - 1 = 63, and a right limit of 20 draws at (21 - 10) x 32
        // + 1 = 353.
        const int32_t x = ViewX(view, stage.m_nScrollLimit[EDGE_LEFT]) - 1;
        surface.Line(x, 0, x, SCREEN_HEIGHT);
    }
    if (stage.m_bScrollLimitOn[EDGE_RIGHT]) {
        const int32_t x = ViewX(view, stage.m_nScrollLimit[EDGE_RIGHT] + 1) + 1;
        surface.Line(x, 0, x, SCREEN_HEIGHT);
    }
    if (stage.m_bScrollLimitOn[EDGE_TOP]) {
        const int32_t y = ViewY(view, stage.m_nScrollLimit[EDGE_TOP]) - 1;
        surface.Line(0, y, SCREEN_WIDTH, y);
    }
    if (stage.m_bScrollLimitOn[EDGE_BOTTOM]) {
        const int32_t y = ViewY(view, stage.m_nScrollLimit[EDGE_BOTTOM] + 1) + 1;
        surface.Line(0, y, SCREEN_WIDTH, y);
    }
    surface.ReleaseExtra();
}

void DrawBrushCell(GdiSurface& surface, int32_t x, int32_t y, const CursorFrameState& state, int32_t nIndex)
{
    const BrushVectors& b = state.brush;
    const bool bAll = state.bShift != 0;
    // Each vector is drawn only when it is present and nIndex lies inside its count, so a brush
    // lacking one kind still draws the others.
    if ((bAll || state.nPaletteKind == PALETTE_KIND_BLOCK) && b.lpBlocks && nIndex >= 0 && nIndex < b.lpBlocks->Count())
        DrawBlockCell(surface, x, y, (*b.lpBlocks)[nIndex], 0);
    if ((bAll || state.nPaletteKind == PALETTE_KIND_CHARA) && b.lpCharas && nIndex >= 0 && nIndex < b.lpCharas->Count())
        DrawCharaCell(surface, x, y, (*b.lpCharas)[nIndex], 0);
    if ((bAll || state.nPaletteKind == PALETTE_KIND_ITEM) && b.lpItems && nIndex >= 0 && nIndex < b.lpItems->Count())
        DrawItemCell(surface, x, y, (*b.lpItems)[nIndex], 1);
}

void DrawCursorFrame(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                     const CursorFrameState& state)
{
    const bool bPickUp = state.nDrawTool == DRAW_TOOL_PICK_UP;
    surface.SetPen(PS_SOLID, CURSOR_PEN_WIDTH, bPickUp ? PICK_UP_CURSOR_COLOUR : CURSOR_COLOUR);
    // Line and rectangle previews need both the left button and an active drag. The pick-up frame
    // needs only bDragActive, and without it that tool draws no frame.
    const bool bDragging = state.bLeftDown && state.bDragActive;
    switch (state.nDrawTool) {
    case PEN_NORMAL:
        surface.Frame(state.nCornerX, state.nCornerY, state.nBrushWidth * CELL_SIZE, state.nBrushHeight * CELL_SIZE);
        break;
    case PEN_LINE:
        if (bDragging) DrawLinePreview(surface, stage, view, state);
        else surface.Frame(state.nCornerX, state.nCornerY, CELL_SIZE, CELL_SIZE);
        break;
    case PEN_RECTANGLE:
        if (bDragging) DrawRectanglePreview(surface, stage, view, state);
        else surface.Frame(state.nCornerX, state.nCornerY, CELL_SIZE, CELL_SIZE);
        break;
    case PEN_FILL: surface.Frame(state.nCornerX, state.nCornerY, CELL_SIZE, CELL_SIZE); break;
    case DRAW_TOOL_PICK_UP:
        if (state.bDragActive) FrameCells(surface, view, DragRectangle(state.ptBrushOrigin, state.nCursorX, state.nCursorY));
        break;
    default: break;
    }
    surface.ReleaseExtra();
}

void DrawStageView(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                   const CursorFrameState& state)
{
    // The black fill clears the previous frame, and the cursor frame is drawn last so that nothing
    // covers it.
    surface.Fill(RGB(0, 0, 0));
    DrawStageCells(surface, stage, view);
    DrawStageGrid(surface, view);
    DrawCentreLines(surface);
    DrawScrollLimits(surface, stage, view);
    DrawCursorFrame(surface, stage, view, state);
}
