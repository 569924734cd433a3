#pragma once
// What the stage editor's pens and area keys do to a stage, as functions of the
// document (kind, brush), the stage, the cells given and Shift: the stage window
// calls them with the edit cursor and the state of the Shift key, and they run as
// well without a window.
//
// Brush layout: element (row r, column c) of a brush of width w is entry r x w + c
// of each kind's brush vector. With Shift every kind's brush is placed (picked up,
// cleared), else the document's current kind's only. Cells outside the stage are
// never written.
#include <windows.h>

#include <cstdint>

#include "datamodel/StageData.h"
#include "editor/shell/StageDocument.h"
#include "library/core/LineStep.h"

// The most cells a line places.
const int32_t PEN_LINE_LIMIT = 200;

// The undo kinds (1 blocks, 2 characters, 4 items) of a kind number, and of an edit
// with or without Shift.
int32_t UndoKindsOf(int32_t nKind);
int32_t UndoKindsForEdit(const StageDocument& doc, bool bShift);

// Brush element nBrush into the cell (characters through the stage's placement,
// which keeps one hero), for each kind whose brush has that element.
void PlaceBrushElement(StageDocument& doc, StageData& stage, int32_t nCell, int32_t nBrush, bool bShift);

// The normal pen: the whole brush with its top-left element at the cell.
void PlaceBrushAt(StageDocument& doc, StageData& stage, CellPoint at, bool bShift);

// The line pen's cells from the start cell towards the target, in placing order,
// each with the brush column it takes (k wraps within nBrushWidth); at most
// PEN_LINE_LIMIT of them. A line that starts and ends in one cell visits it once.
template <class F>
void ForEachLineCell(CellPoint start, CellPoint target, int32_t nBrushWidth, F fnVisit);
// The line pen: brush row 0 along the line.
void PlaceLine(StageDocument& doc, StageData& stage, CellPoint start, CellPoint target, bool bShift);

// The rectangle between two corners (any way round), as the drag made it.
CellRect RectangleBetween(CellPoint a, CellPoint b);
// The rectangle pen: the brush tiled from the rectangle's top-left corner.
void PlaceRectangle(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift);

// The fill pen: every cell joined to the seed (left, right, up, down) through cells
// equal to the seed's record of the current kind gets the brush element at its
// offset from the seed, modulo the brush size. Works with a stack of its own, so an
// area of any size is filled. After a character fill one hero is left.
void PatternFill(StageDocument& doc, StageData& stage, CellPoint seed);

// Pick-up: the brush becomes the stage's cells of the rectangle (all kinds with
// Shift), its size the rectangle's; cells outside the stage stay default records.
void PickUpArea(StageDocument& doc, const StageData& stage, CellPoint a, CellPoint b, bool bShift);
// Every cell of the rectangle (clipped to the stage) emptied.
void ClearStageArea(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift);
// Every placed character of the rectangle whose facing is not inherited turns.
void ToggleFacingInStageArea(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift);

// The kind whose object a placed-object editor opens on the cell: the current kind
// when it has one there, else the next in the kind's search order (blocks:
// characters, items; characters: items, blocks; items: characters, blocks); -1 for
// an empty cell.
int32_t PlacedObjectKindAt(const StageData& stage, CellPoint at, int32_t nKind);

// Scroll steps of a wheel message: one cell per notch of 120, towards the user down
// or right (so a notch away from the user gives -1).
int32_t WheelScrollCells(WPARAM wParam);

// ---- template bodies ----

template <class F>
void ForEachLineCell(CellPoint start, CellPoint target, int32_t nBrushWidth, F fnVisit)
{
    double x = start.nColumn + 0.5;
    double y = start.nRow + 0.5;
    const bool bPoint = start.nColumn == target.nColumn && start.nRow == target.nRow;
    int32_t k = 0;
    bool bReached = false;
    for (int32_t n = 0; n < PEN_LINE_LIMIT; ++n) {
        fnVisit(static_cast<int32_t>(x), static_cast<int32_t>(y), k);
        if (bReached || bPoint) break;
        bReached = LineReachesCell(&x, &y, target.nColumn, target.nRow, 1.0);
        k = nBrushWidth > 0 ? (k + 1) % nBrushWidth : 0;
    }
}
