/*
 * Shows one graphic sheet in a modal dialog and returns the cell the user clicks. OnInitDialog
 * sizes the client area to the sheet and puts the picture at its top-left corner, so mouse
 * coordinates are sheet coordinates. MsgProc records the pointer and repaints, OnPaint draws the
 * sheet with the cell under the pointer framed, and OnClick turns a click into a cell number
 * through CellAt.
 */
#include "editor/dataeditors/GraphicDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/dataeditors/GraphicDialogIds.h"
#include "library/core/MessageBox.h"
#include "library/window/GlobalPalette.h"

namespace {
// A cell's side in dots, and the cells stacked in one column; CellAt and OnPaint both use them, so
// cells are numbered down each column first.
const int32_t CELL = 32;
const int32_t SHEET_ROWS = 15;
const int32_t FRAME_PEN_WIDTH = 2;
const COLORREF WHITE = RGB(255, 255, 255);
}  // namespace

GraphicDialog::GraphicDialog(WindowBase* lpOwner, WindowGroup* lpGroup, BoundControl* lpAnchor, int16_t* lpResult,
                             int32_t nSheet)
    : DialogOf(IDD_GRAPHIC, lpOwner, 1, lpGroup, lpAnchor, FALSE), m_lpResult(lpResult), m_nSheet(nSheet)
{
}

int32_t GraphicDialog::CellAt(int32_t x, int32_t y)
{
    // The negative tests are needed because integer division truncates toward zero: x = -5 would
    // otherwise give column 0.
    if (x < 0 || x >= STANDARD_SHEET_WIDTH || y < 0 || y >= STANDARD_SHEET_HEIGHT) return -1;
    // Example: x = 70, y = 100 gives column 2 and row 3, so cell 2 x 15 + 3 = 33.
    return (x / CELL) * SHEET_ROWS + y / CELL;
}

LRESULT GraphicDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // For messages that reach the end of the switch, this answer decides whether the sheet is
    // repainted.
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_INITDIALOG:
        return TRUE;
    case WM_MOUSEMOVE:
        // The coordinates go through SHORT so that positions left of or above the client area stay
        // negative and CellAt rejects them.
        m_Mouse = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        break;
    case WM_LBUTTONDOWN:
        OnClick(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return 1;
    case WM_DRAWITEM:
        // The picture's own paint: the sheet is drawn again over it.
        OnPaint();
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, TRUE);
        return 1;
    default:
        break;
    }
    if (!nHandled) return 0;
    OnPaint();
    return 1;
}

void GraphicDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    // Cancel, which Escape sends, ends with 0 and leaves the result untouched.
    if (LOWORD(wParam) == IDCANCEL) End(0);
}

void GraphicDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetClientSize(STANDARD_SHEET_WIDTH, STANDARD_SHEET_HEIGHT);
    m_Picture.m_Desc.Set(IDC_DATA_PICTURE, STANDARD_SHEET_WIDTH, STANDARD_SHEET_HEIGHT);
    AttachOne(&m_Picture);
    m_Picture.m_Ctrl.MoveWindowKeepSize(0, 0);
    LoadControls();
    // Set last, so paints that arrive while the picture is attached and loaded return early in
    // OnPaint.
    m_bInitialised = 1;
}

void GraphicDialog::OnClick(int32_t x, int32_t y)
{
    m_Mouse = POINT{x, y};
    const int32_t nCell = CellAt(x, y);
    if (nCell < 0) return;
    if (m_lpResult) *m_lpResult = static_cast<int16_t>(nCell);
    End(IDOK);
}

void GraphicDialog::OnPaint()
{
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& s = m_Picture.m_Ctrl.m_Surface;
    if (!s.m_hDC) return;
    s.FillRgb(&GlobalPalette.m_Entries[0]);
    const GdiSurface& sheet = StandardSurfaces[STANDARD_SHEET_BLOCK + m_nSheet];
    if (sheet.m_hDC) s.BltMasked(0, 0, sheet.m_nWidth, sheet.m_nHeight, sheet, 0, 0, 1);
    const int32_t nCell = CellAt(m_Mouse.x, m_Mouse.y);
    if (nCell >= 0) {
        s.SetPen(PS_SOLID, FRAME_PEN_WIDTH, WHITE);
        // The inverse of CellAt: cell 33 is framed at x = 2 x 32 = 64, y = 3 x 32 = 96.
        s.Frame((nCell / SHEET_ROWS) * CELL, (nCell % SHEET_ROWS) * CELL, CELL, CELL);
        s.ReleaseExtra();
    }
    const GdiSurface& shown = m_Picture.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
}

INT_PTR OpenGraphicDialog(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor)
{
    if (nSheet < 0 || nSheet >= GRAPHIC_SHEET_COUNT) return 0;
    DialogHolder holder;
    WindowGroup* lpGroup = lpOwner ? lpOwner->m_lpGroup : nullptr;
    GraphicDialog* lpDialog = new (std::nothrow) GraphicDialog(lpOwner, lpGroup, lpAnchor, lpResult, nSheet);
    if (!lpDialog) {
        OutOfMemoryExit();
        return 0;
    }
    holder.m_lpDialog = lpDialog;
    INT_PTR nResult = lpDialog->DoModal(0);
    SafeDelete(&holder.m_lpDialog);
    // Any other outcome, such as the close box, is reported as 0.
    return nResult == IDOK ? IDOK : 0;
}

INT_PTR OpenGraphicDialogForKind(int16_t* lpResult, int32_t nKind, WindowBase* lpOwner, BoundControl* lpAnchor)
{
    if (nKind < GRAPHIC_SHEET_BLOCK || nKind >= GRAPHIC_KIND_CHARA_EXC) return 0;
    return OpenGraphicDialog(lpResult, nKind, lpOwner, lpAnchor);
}
