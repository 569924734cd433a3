#pragma once
// What the stage view draws, on a surface of the view's size: the placed objects of
// the cells in sight, the grid, the lines that mark the centre of a screen and the
// stage's scroll limits, and the cursor frame with the previews of a line or a
// rectangle drag. The stage window paints its off-screen surface with these and shows
// it; they touch no window, so they draw as well into any memory surface.
//
// Cost: only the cells inside the view are visited, and a preview is drawn only where
// it meets the view, so a frame costs the same on the largest stage as on the
// smallest.
#include <windows.h>

#include <cstdint>

#include "datamodel/StageData.h"
#include "editor/shell/StageDocument.h"
#include "library/core/CheckedContainers.h"
#include "library/window/GdiSurface.h"

const COLORREF STAGE_GRID_COLOUR = RGB(255, 255, 255);
const COLORREF STAGE_CENTRE_COLOUR = RGB(255, 64, 32);
const COLORREF STAGE_LIMIT_COLOUR = RGB(32, 255, 64);
const COLORREF CURSOR_COLOUR = RGB(128, 0, 255);
const COLORREF PICK_UP_CURSOR_COLOUR = RGB(255, 0, 128);

// The most cells a line drag places.
const int32_t LINE_CELL_LIMIT = 200;

// Where the view looks: the stage cell at its top-left corner and its size in dots.
struct StageViewport {
    int32_t nScrollX;
    int32_t nScrollY;
    int32_t nWidth;
    int32_t nHeight;
};

// The three brush vectors of the placement brush; element (r, c) is r x width + c.
struct BrushVectors {
    const CheckedVector<cEdBlock>* lpBlocks;
    const CheckedVector<cEdChara>* lpCharas;
    const CheckedVector<cEdItem>* lpItems;
};

// What the cursor frame and the previews need of the editing state.
struct CursorFrameState {
    int32_t nDrawTool;     // the document's: a pen's number, or DRAW_TOOL_PICK_UP
    int32_t nCursorX;      // the stage cell under the mouse
    int32_t nCursorY;
    int32_t nCornerX;      // its top-left corner in view dots
    int32_t nCornerY;
    int32_t nBrushWidth;
    int32_t nBrushHeight;
    int32_t bLeftDown;
    int32_t bDragActive;
    POINT ptLineStart;     // the line drag's first cell
    POINT ptRectOrigin;    // the rectangle drag's first cell
    POINT ptBrushOrigin;   // the pick-up drag's first cell
    int32_t nPaletteKind;  // 0 blocks, 1 characters, 2 items
    int32_t bShift;        // all three kinds of the brush, not only the current one
    BrushVectors brush;
};

// The scroll column (row) that puts the hero near the middle of a view of nViewCells:
// hero - nViewCells / 2, at most nStageCells - nViewCells and at least 0 (the lower
// bound wins on a stage narrower than the view).
int32_t HeroScrollStart(int32_t nHeroCell, int32_t nStageCells, int32_t nViewCells);

// Blocks, then characters (full size), then items (small) of every cell in sight
// that lies inside the stage and is not empty.
void DrawStageCells(GdiSurface& surface, const StageData& stage, const StageViewport& view);
// The white 32 x 32 grid over the whole view.
void DrawStageGrid(GdiSurface& surface, const StageViewport& view);
// The two columns and rows around the cell at the centre of a 640 x 480 screen.
void DrawCentreLines(GdiSurface& surface);
// One line at each scroll limit that is on, just outside the cells it keeps in sight.
void DrawScrollLimits(GdiSurface& surface, const StageData& stage, const StageViewport& view);
// The cursor frame of the current tool, with the line and rectangle previews.
void DrawCursorFrame(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                     const CursorFrameState& state);
// The brush element nIndex at (x, y): all three kinds with Shift, else the current
// kind's; blocks and characters full size, items small.
void DrawBrushCell(GdiSurface& surface, int32_t x, int32_t y, const CursorFrameState& state, int32_t nIndex);

// The whole picture of an open stage, in the view's order: black, the cells, the
// grid, the centre lines, the scroll limits and the cursor frame.
void DrawStageView(GdiSurface& surface, const StageData& stage, const StageViewport& view,
                   const CursorFrameState& state);
