// The stage window's mouse editing: the edit cursor, the five pens, the pick-up
// drag with its area keys, the placed-object editor, the wheel and the drag that
// goes on beyond the view's edge at the idle step. What each edit does to the
// stage is in StagePens; here are the messages, the undo levels and the redraws.
#include <algorithm>

#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/PaletteKindAccess.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StagePens.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/MenuCursor.h"
#include "library/window/Cursors.h"

namespace {
// Copies only the column and row of the current edit cursor level; the cursor's dot position is
// left out.
CellPoint CursorCell()
{
    const CursorLevel& c = EditCursor.Current();
    CellPoint p;
    p.nColumn = c.m_nColumn;
    p.nRow = c.m_nRow;
    return p;
}

// The result is passed as the last argument of every StagePens call made here, so each pen, fill,
// pick-up and area action sees the same shift state.
bool ShiftHeld()
{
    return WindowBase::IsShiftDown() != FALSE;
}

// The area keys in the order of the held flags.
const WPARAM AREA_KEYS[3] = {'Q', 'R', 'D'};

// Maps an area key to its index in m_bAreaKeyHeld, for example 'R' to 1, and any other key to -1,
// which callers treat as not an area key.
int32_t AreaKeySlot(WPARAM wKey)
{
    for (int32_t i = 0; i < 3; ++i)
        if (AREA_KEYS[i] == wKey) return i;
    return -1;
}
}  // namespace

// Turns a view position in dots into a stage cell by dividing by STAGE_CELL and adding the scroll.
// For example, x = 3*STAGE_CELL+5 with m_nScrollColumn 10 gives column 13 and m_nX 3*STAGE_CELL.
// m_nX and m_nY keep the cell's corner in view dots.
void StageEditWindow::UpdateEditCursor(CursorLevel& cursor, const MouseButtons& mouse)
{
    const int32_t x = mouse.m_nX;
    const int32_t y = mouse.m_nY;
    if (x >= 0 && x < m_nViewWidth && y >= 0 && y < m_nViewHeight) {
        const int32_t c = x / STAGE_CELL;
        const int32_t r = y / STAGE_CELL;
        // Inside the view but past the stage's right or bottom edge, the cursor keeps its last
        // cell, and the early return stops the clamping below from running.
        if (m_nScrollColumn + c < OpenStage.m_nWidth && m_nScrollRow + r < OpenStage.m_nHeight) {
            cursor.m_nColumn = m_nScrollColumn + c;
            cursor.m_nRow = m_nScrollRow + r;
            cursor.m_nX = c * STAGE_CELL;
            cursor.m_nY = r * STAGE_CELL;
        }
        return;
    }
    // Outside, during a drag: the nearest cell of the view.
    const int32_t cx = std::min(std::max(x, 0), std::max(m_nViewWidth - 1, 0));
    const int32_t cy = std::min(std::max(y, 0), std::max(m_nViewHeight - 1, 0));
    cursor.m_nColumn = std::min(m_nScrollColumn + cx / STAGE_CELL, OpenStage.m_nWidth - 1);
    cursor.m_nRow = std::min(m_nScrollRow + cy / STAGE_CELL, OpenStage.m_nHeight - 1);
    cursor.m_nX = (cx / STAGE_CELL) * STAGE_CELL;
    cursor.m_nY = (cy / STAGE_CELL) * STAGE_CELL;
}

void StageEditWindow::OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!StageDoc.m_bStageOpen || !m_bInitialised) return;
    // The message's own position and buttons, in view dots.
    m_Mouse.m_nX = static_cast<short>(LOWORD(lParam)) - m_nViewX;
    m_Mouse.m_nY = static_cast<short>(HIWORD(lParam)) - m_nViewY;
    m_Mouse.m_bLeftDown = (wParam & MK_LBUTTON) ? 1 : 0;
    m_Mouse.m_bRightDown = (wParam & MK_RBUTTON) ? 1 : 0;
    const bool bInside =
        m_Mouse.m_nX >= 0 && m_Mouse.m_nX < m_nViewWidth && m_Mouse.m_nY >= 0 && m_Mouse.m_nY < m_nViewHeight;
    // Outside the view only an active line, rectangle or pick-up drag is followed; other messages
    // there are dropped.
    if (!bInside && !StageDoc.m_bDragActive) return;
    UpdateEditCursor(EditCursor.Current(), m_Mouse);
    // Every left press marks the stage modified before any pen runs, even one that changes
    // nothing.
    if (uMsg == WM_LBUTTONDOWN) StageDoc.m_bStageModified = 1;
    // While the pick-up tool is active no pen runs; the pick-up handler below still sees every
    // message except the right double-click.
    if (StageDoc.m_nDrawTool != DRAW_TOOL_PICK_UP) {
        switch (StageDoc.m_nPenMode) {
        case PEN_NORMAL: PenNormal(uMsg, wParam); break;
        case PEN_LINE: PenLine(uMsg, wParam); break;
        case PEN_RECTANGLE: PenRectangle(uMsg, wParam); break;
        case PEN_FILL: PenFill(uMsg, wParam); break;
        case PEN_PARAMETER: PenEditParameters(uMsg, wParam); break;
        default: break;
        }
    }
    if (uMsg == WM_RBUTTONDBLCLK) OpenPlacedObjectEditor();
    else PickUpHandler(uMsg, wParam);
    // Focus moves to the window on a press, so the area keys that follow reach OnAreaKey.
    if (uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN) SetFocus(m_hWnd);
    OnPaint();
}

void StageEditWindow::PlaceBrushCell(int32_t nCell, int32_t nBrush)
{
    PlaceBrushElement(StageDoc, OpenStage, nCell, nBrush, ShiftHeld());
}

void StageEditWindow::PushUndoForKind(int32_t nKind)
{
    PushUndo(UndoKindsOf(nKind));
}

void StageEditWindow::PushUndoForEdit()
{
    PushUndo(UndoKindsForEdit(StageDoc, ShiftHeld()));
}

// One stroke, one undo level: taken at the press, the moves only place, and the
// release ends the edit (a stroke that changed nothing leaves no level).
void StageEditWindow::PenNormal(UINT uMsg, WPARAM wParam)
{
    if (uMsg == WM_LBUTTONDOWN) PushUndo(UNDO_ALL_KINDS);
    // Moves with the left button held also place, so a drag paints each cell it passes, all within
    // the level the press opened.
    if (uMsg == WM_LBUTTONDOWN || (uMsg == WM_MOUSEMOVE && (wParam & MK_LBUTTON))) {
        PlaceBrushAt(StageDoc, OpenStage, CursorCell(), ShiftHeld());
        RedrawPalettes();
    }
    if (uMsg == WM_LBUTTONUP) EndUndoEdit();
}

// The press only records the start cell. The undo level is opened at the release and covers only
// the kinds UndoKindsForEdit picks. A release with no active drag, for example after OnIdle
// cancelled it, places nothing.
void StageEditWindow::PenLine(UINT uMsg, WPARAM)
{
    if (uMsg == WM_LBUTTONDOWN) {
        StageDoc.m_LineStart = CursorCell();
        StageDoc.m_bDragActive = 1;
    } else if (uMsg == WM_LBUTTONUP && StageDoc.m_bDragActive) {
        SetWaitCursor();
        PushUndoForEdit();
        PlaceLine(StageDoc, OpenStage, StageDoc.m_LineStart, CursorCell(), ShiftHeld());
        EndUndoEdit();
        RedrawPalettes();
        StageDoc.m_bDragActive = 0;
        SetArrowCursor();
    }
}

// m_RectangleOrigin holds the press cell and, during the drag, the size reached so far. The press
// is turned into a held-button move so that the size is set from the press cell at once.
void StageEditWindow::PenRectangle(UINT uMsg, WPARAM wParam)
{
    const CellPoint cursor = CursorCell();
    CellRect& rect = StageDoc.m_RectangleOrigin;
    if (uMsg == WM_LBUTTONDOWN) {
        rect.nColumn = cursor.nColumn;
        rect.nRow = cursor.nRow;
        StageDoc.m_bDragActive = 1;
        uMsg = WM_MOUSEMOVE;
        wParam |= MK_LBUTTON;
    }
    CellPoint origin;
    origin.nColumn = rect.nColumn;
    origin.nRow = rect.nRow;
    if (uMsg == WM_MOUSEMOVE && (wParam & MK_LBUTTON) && StageDoc.m_bDragActive) {
        const CellRect r = RectangleBetween(origin, cursor);
        rect.nWidth = r.nWidth;
        rect.nHeight = r.nHeight;
    } else if (uMsg == WM_LBUTTONUP && StageDoc.m_bDragActive) {
        SetWaitCursor();
        PushUndoForEdit();
        PlaceRectangle(StageDoc, OpenStage, origin, cursor, ShiftHeld());
        EndUndoEdit();
        RedrawPalettes();
        StageDoc.m_bDragActive = 0;
        SetArrowCursor();
    }
}

// A fill acts on a single press and opens a level only for the current palette kind's undo kinds.
void StageEditWindow::PenFill(UINT uMsg, WPARAM)
{
    if (uMsg != WM_LBUTTONDOWN) return;
    SetWaitCursor();
    PushUndoForKind(StageDoc.m_nPaletteKind);
    PatternFill(StageDoc, OpenStage, CursorCell());
    EndUndoEdit();
    RedrawPalettes();
    SetArrowCursor();
}

void StageEditWindow::PenEditParameters(UINT uMsg, WPARAM)
{
    if (uMsg == WM_LBUTTONDOWN) OpenPlacedObjectEditor();
}

// A right press starts a pick-up drag: the origin is set, the tool becomes pick-up and the
// selection index is set to -1. The press is then handled as a move so that the brush size is set
// at once. The release copies the area into the brush and ends the drag.
void StageEditWindow::PickUpHandler(UINT uMsg, WPARAM wParam)
{
    const CellPoint cursor = CursorCell();
    if (uMsg == WM_RBUTTONDOWN) {
        StageDoc.m_BrushOrigin = cursor;
        StageDoc.m_nDrawTool = DRAW_TOOL_PICK_UP;
        StageDoc.m_Selection.nIndex = -1;
        StageDoc.m_bDragActive = 1;
        uMsg = WM_MOUSEMOVE;
    }
    if (uMsg == WM_MOUSEMOVE && StageDoc.m_nDrawTool == DRAW_TOOL_PICK_UP && StageDoc.m_bDragActive) {
        const CellRect r = RectangleBetween(StageDoc.m_BrushOrigin, cursor);
        StageDoc.m_nBrushWidth = r.nWidth;
        StageDoc.m_nBrushHeight = r.nHeight;
    } else if (uMsg == WM_RBUTTONUP && StageDoc.m_bDragActive && StageDoc.m_nDrawTool == DRAW_TOOL_PICK_UP) {
        PickUp();
        StageDoc.SetPenMode(StageDoc.m_nPenMode);
        RedrawPalettes();
        StageDoc.m_bDragActive = 0;
    }
    (void)wParam;
}

// Returns without acting unless the tool is pick-up. The area runs from m_BrushOrigin to the
// current cursor cell.
void StageEditWindow::PickUp()
{
    if (StageDoc.m_nDrawTool != DRAW_TOOL_PICK_UP) return;
    SetWaitCursor();
    PickUpArea(StageDoc, OpenStage, StageDoc.m_BrushOrigin, CursorCell(), ShiftHeld());
    SetArrowCursor();
}

void StageEditWindow::ClearArea()
{
    ClearStageArea(StageDoc, OpenStage, StageDoc.m_BrushOrigin, CursorCell(), ShiftHeld());
}

void StageEditWindow::ToggleFacingInArea()
{
    ToggleFacingInStageArea(StageDoc, OpenStage, StageDoc.m_BrushOrigin, CursorCell(), ShiftHeld());
}

// Returns true for Q, R and D even when nothing is done, and false for any other key. It acts only
// while the tool is pick-up, with each action in its own undo level.
bool StageEditWindow::OnAreaKey(WPARAM wKey)
{
    const int32_t nSlot = AreaKeySlot(wKey);
    if (nSlot < 0) return false;
    // One press reaches the window twice (the keyboard hook's copy and the key
    // itself) and repeats while held: only its first key-down acts.
    if (m_bAreaKeyHeld[nSlot]) return true;
    m_bAreaKeyHeld[nSlot] = 1;
    if (StageDoc.m_nDrawTool != DRAW_TOOL_PICK_UP) return true;
    PushUndoForEdit();
    switch (wKey) {
    case 'Q':
        ClearArea();
        break;
    case 'R':
        ToggleFacingInArea();
        break;
    default:
        // The picked area is cut into the brush; the drag ends with it.
        PickUp();
        ClearArea();
        StageDoc.SetPenMode(StageDoc.m_nPenMode);
        StageDoc.m_bDragActive = 0;
        break;
    }
    EndUndoEdit();
    StageDoc.m_bStageModified = 1;
    RedrawPalettes();
    OnPaint();
    return true;
}

void StageEditWindow::OnAreaKeyUp(WPARAM wKey)
{
    const int32_t nSlot = AreaKeySlot(wKey);
    // Releasing the key frees its slot, so the next press acts again.
    if (nSlot >= 0) m_bAreaKeyHeld[nSlot] = 0;
}

// Nothing opens when no object kind is found at the cursor or that kind has no data window.
// Otherwise the palette kind may be switched for the edit, and the target is set to 0.
void StageEditWindow::OpenPlacedObjectEditor()
{
    const CellPoint cursor = CursorCell();
    const int32_t nKind = PlacedObjectKindAt(OpenStage, cursor, StageDoc.m_nPaletteKind);
    if (nKind < 0 || !PaletteDataWindowAvailable(nKind)) return;
    if (nKind != StageDoc.m_nPaletteKind) StageDoc.SwitchPaletteKindTemporarily(nKind);
    StageDoc.m_nEditTarget = 0;
    const int32_t nCell = OpenStage.CellIndex(cursor.nColumn, cursor.nRow);
    // ForPaletteKind picks the record type from the kind, and the grid element at the cursor's
    // cell becomes that kind's edited record.
    ForPaletteKind(nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        KindPlaces<T>::Edited() = &KindPlaces<T>::Grid(OpenStage)[nCell];
    });
    // Without a data window to open, the kind returns at once.
    if (!OpenPaletteDataWindow(PaletteWindowOf(PALETTE_SCOPE_STAGE, nKind), nKind) &&
        StageDoc.m_nPreviousPaletteKind != StageDoc.m_nPaletteKind)
        StageDoc.SetPaletteKind(StageDoc.m_nPreviousPaletteKind);
}

// A wheel direction of 1 drives the vertical bar and scroll row; any other value drives the
// horizontal bar and scroll column. For example, with the bar at 10 and 3 cells it asks for 13,
// and the scroll takes whatever SetPosition returns.
void StageEditWindow::OnWheel(WPARAM wParam)
{
    if (!m_bInitialised) return;
    const int32_t nCells = WheelScrollCells(wParam);
    ScrollBarControl& bar = OpenStage.m_nWheelDirection == 1 ? m_cgVScroll.m_Ctrl : m_cgHScroll.m_Ctrl;
    if (!bar.m_hWnd || nCells == 0) return;
    const int32_t nPos = bar.SetPosition(BarPosition(bar) + nCells);
    if (OpenStage.m_nWheelDirection == 1) m_nScrollRow = nPos;
    else m_nScrollColumn = nPos;
    OnPaint();
}

// The only place where a drag beyond the view's edge goes on: the buttons are read
// with the mouse anywhere, the cursor follows at the view's edge and the view
// scrolls.
void StageEditWindow::OnIdle()
{
    if (!m_bInitialised) return;
    if (StageDoc.m_bStageOpen && m_hWnd) {
        // m_Mouse is read right after this call, with the mouse anywhere on screen.
        GetMousePos(1, MOUSE_ALL);
        const MouseButtons& mouse = m_Mouse;
        // A stroke whose release went to another window ends once the button is up.
        if (!mouse.m_bLeftDown) EndUndoEdit();
        const bool bInside =
            mouse.m_nX >= 0 && mouse.m_nX < m_nViewWidth && mouse.m_nY >= 0 && mouse.m_nY < m_nViewHeight;
        // Inside the view, OnMouse handles the drag from its messages; here only positions outside
        // the view are followed.
        if (!bInside && StageDoc.m_bDragActive) {
            UpdateEditCursor(EditCursor.Current(), mouse);
            if (StageDoc.m_nDrawTool == DRAW_TOOL_PICK_UP) {
                // A finished right click outside the view cancels the pick-up without copying
                // anything; a held button keeps sizing the area, and a release ends it as
                // WM_RBUTTONUP would.
                if (mouse.m_bRightClicked) StageDoc.m_bDragActive = 0;
                else if (mouse.m_bRightDown) PickUpHandler(WM_MOUSEMOVE, MK_RBUTTON);
                else if (mouse.m_bRightReleased) PickUpHandler(WM_RBUTTONUP, 0);
            } else if (StageDoc.m_nPenMode == PEN_LINE || StageDoc.m_nPenMode == PEN_RECTANGLE) {
                auto pen = [&](UINT uMsg, WPARAM w) {
                    if (StageDoc.m_nPenMode == PEN_LINE) PenLine(uMsg, w);
                    else PenRectangle(uMsg, w);
                };
                // A left click here cancels the line or rectangle. Because m_bDragActive is then
                // 0, a later release places nothing.
                if (mouse.m_bLeftClicked) StageDoc.m_bDragActive = 0;
                else if (mouse.m_bLeftDown) pen(WM_MOUSEMOVE, MK_LBUTTON);
                else if (mouse.m_bLeftReleased) pen(WM_LBUTTONUP, 0);
            }
            // The scroll goes through locals to AutoScroll and back, only while a button is still
            // held.
            if (mouse.m_bLeftDown || mouse.m_bRightDown) {
                int32_t nColumn = m_nScrollColumn;
                int32_t nRow = m_nScrollRow;
                AutoScroll(&nColumn, &nRow);
                m_nScrollColumn = nColumn;
                m_nScrollRow = nRow;
            }
        }
    }
    // The window repaints at every idle step once it is set up, even with no stage open.
    OnPaint();
}
