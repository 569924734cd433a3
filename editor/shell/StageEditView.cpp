// The stage view's picture: the view is black until the cells are drawn into it;
// the status bar shows the cell under the mouse.
#include <cstdio>

#include "editor/shell/StageEditWindow.h"
#include "library/core/MenuCursor.h"
#include "editor/shell/EditorObjects.h"

void StageEditWindow::OnPaint()
{
    if (!m_bInitialised) return;
    BitmapControl& view = m_View.m_Ctrl;
    if (view.m_Surface.m_hDC) {
        view.m_Surface.Fill(RGB(0, 0, 0));
        ShowView(view.m_WindowSurface.m_hDC);
    }
    char szStatus[64];
    const CursorLevel& cell = EditCursor.Current();
    snprintf(szStatus, sizeof szStatus, "座標 (%d,%d)", static_cast<int>(cell.m_nColumn), static_cast<int>(cell.m_nRow));
    if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(szStatus));
}
