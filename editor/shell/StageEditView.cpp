// The stage view's picture: black while no stage is open, else the open stage's
// cells in sight with the grid, the centre and scroll-limit lines and the cursor
// frame of the current tool; the status bar shows the cell under the mouse.
#include <cstdio>

#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageViewDraw.h"
#include "library/core/MenuCursor.h"

namespace {
POINT ToPoint(const CellPoint& cell)
{
    return POINT{cell.nColumn, cell.nRow};
}

// The document's editing state as the cursor frame and the previews read it.
CursorFrameState CursorFrameOf(const StageDocument& doc, const CursorLevel& cursor, int32_t bLeftDown)
{
    CursorFrameState state = {};
    state.nDrawTool = doc.m_nDrawTool;
    state.nCursorX = cursor.m_nColumn;
    state.nCursorY = cursor.m_nRow;
    state.nCornerX = cursor.m_nX;
    state.nCornerY = cursor.m_nY;
    state.nBrushWidth = doc.m_nBrushWidth;
    state.nBrushHeight = doc.m_nBrushHeight;
    state.bLeftDown = bLeftDown;
    state.bDragActive = doc.m_bDragActive;
    state.ptLineStart = ToPoint(doc.m_LineStart);
    state.ptRectOrigin = POINT{doc.m_RectangleOrigin.nColumn, doc.m_RectangleOrigin.nRow};
    state.ptBrushOrigin = ToPoint(doc.m_BrushOrigin);
    state.nPaletteKind = doc.m_nPaletteKind;
    state.bShift = WindowBase::IsShiftDown() ? 1 : 0;
    state.brush = BrushVectors{&doc.m_cgBrushBlocks, &doc.m_cgBrushCharas, &doc.m_cgBrushItems};
    return state;
}
}  // namespace

void StageEditWindow::OnPaint()
{
    if (!m_bInitialised) return;
    BitmapControl& view = m_View.m_Ctrl;
    GdiSurface& picture = view.m_Surface;
    const CursorLevel& cell = EditCursor.Current();
    if (picture.m_hDC) {
        if (StageDoc.m_bStageOpen) {
            const StageViewport viewport{m_nScrollColumn, m_nScrollRow, picture.m_nWidth, picture.m_nHeight};
            DrawStageView(picture, OpenStage, viewport, CursorFrameOf(StageDoc, cell, m_Mouse.m_bLeftDown));
        } else {
            picture.Fill(RGB(0, 0, 0));
            picture.ReleaseExtra();
        }
        ShowView(view.m_WindowSurface.m_hDC);
    }
    char szStatus[64];
    snprintf(szStatus, sizeof szStatus, "座標 (%d,%d)", static_cast<int>(cell.m_nColumn), static_cast<int>(cell.m_nRow));
    if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(szStatus));
}
