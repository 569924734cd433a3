// The Editor's window members: placement constructors, the right-click test, popup
// menus, accelerator tables, toolbar buttons with tooltips and small style helpers.
#include "library/window/WindowBase.h"

#include <prsht.h>

// Keeps the given position in m_nSavedX and m_nSavedY and leaves every other member at its
// declared default.
WindowBase::WindowBase(int32_t x, int32_t y) : m_nSavedX(x), m_nSavedY(y) {}

WindowBase::WindowBase(WindowBase* lpOwnerWindow, BOOL bCenter)
    : m_lpOwnerCtrl(nullptr), m_lpOwnerWindow(lpOwnerWindow), m_bCenter(bCenter)
{
}

WindowBase::WindowBase(BoundControl* lpOwnerCtrl, BOOL bCenter)
    : m_lpOwnerCtrl(lpOwnerCtrl), m_lpOwnerWindow(nullptr), m_bCenter(bCenter)
{
}

// Returns TRUE only when the window is initialised, armed, the left button is up, the right button
// has just been released, and this window is the active one. The first call after initialisation
// with the right button up arms the test and still returns FALSE, so it takes a later release to
// count.
BOOL WindowBase::IsActiveClick()
{
    if (!m_bInitialised) return FALSE;
    if (!m_bClickArmed) {
        // A click already under way when the window became ready does not count.
        if (!m_Mouse.m_bRightDown) m_bClickArmed = 1;
        return FALSE;
    }
    if (m_Mouse.m_bLeftDown || !m_Mouse.m_bRightReleased) return FALSE;
    HWND hActive;
    // Kind 2 is a page inside a property sheet, so the sheet's current page is compared rather
    // than the active top-level window, which would be the sheet itself.
    if (m_nWindowKind == 2) {
        hActive = reinterpret_cast<HWND>(SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    } else {
        hActive = GetActiveWindow();
    }
    return hActive == m_hWnd ? TRUE : FALSE;
}

BOOL WindowBase::TrackPopupMenuAt(HMENU hMenu)
{
    // TrackPopupMenu takes screen coordinates, so m_nCursorX and m_nCursorY must already hold the
    // cursor in screen space. Without TPM_RETURNCMD the chosen command reaches m_hWnd as
    // WM_COMMAND and the result only reports success.
    return TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, m_nCursorX, m_nCursorY, 0, m_hWnd, nullptr);
}

void WindowBase::AddAccelerators(HWND hTarget, WORD wTableId)
{
    // The load result is not checked; a null table is stored anyway, and the group's accelerator
    // routing skips null entries. hTarget limits the table to moments when that window has the
    // focus, unless it is this window itself.
    HACCEL hAccel = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(wTableId));
    m_cgAccel.push_back(AccelEntry{hAccel, hTarget});
}

namespace {
// Deletes the window's bitmap (the subclass id) once the window is gone.
LRESULT CALLBACK BitmapKeeperProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uId, DWORD_PTR)
{
    // WM_NCDESTROY is the last message a window gets, so the bitmap, carried as the subclass id,
    // is deleted only after the toolbar can no longer draw it.
    if (uMsg == WM_NCDESTROY) {
        RemoveWindowSubclass(hWnd, BitmapKeeperProc, uId);
        DeleteObject(reinterpret_cast<HBITMAP>(uId));
    }
    return DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

// The toolbar's first image index of a freshly added bitmap.
int32_t AddBitmap(HWND hToolBar, WPARAM nImages, HINSTANCE hInst, UINT_PTR nId)
{
    TBADDBITMAP ab = {hInst, nId};
    return static_cast<int32_t>(SendMessageA(hToolBar, TB_ADDBITMAP, nImages, reinterpret_cast<LPARAM>(&ab)));
}
}  // namespace

BOOL DeleteBitmapWithWindow(HWND hWnd, HBITMAP hBitmap)
{
    // On FALSE nothing owns the bitmap, so the caller must delete it, as AddToolbarBitmap does.
    if (!hWnd || !hBitmap) return FALSE;
    return SetWindowSubclass(hWnd, BitmapKeeperProc, reinterpret_cast<UINT_PTR>(hBitmap), 0);
}

void WindowBase::AddToolbarButtons(ToolbarButton* lpButtons, int32_t nCount)
{
    // TB_ADDBITMAP returns the index of the first added image, and each button's iBitmap, written
    // relative to the standard set, is shifted by it; with nFirst 15, an iBitmap of 2 becomes 17.
    int32_t nFirst = AddBitmap(m_hToolBar, 1, HINST_COMMCTRL, IDB_STD_SMALL_COLOR);
    for (int32_t i = 0; i < nCount; ++i) {
        ToolbarButton& b = lpButtons[i];
        // For a separator iBitmap is not an image index, so it is left unshifted.
        if (b.m_Button.fsStyle != TBSTYLE_SEP) b.m_Button.iBitmap += nFirst;
        SendMessageA(m_hToolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b.m_Button));
        // Passing -1 takes the toolbar's last button, which is the one just added.
        AddButtonTooltip(&b, -1);
    }
}

void WindowBase::AddToolbarBitmap(ToolbarButton* lpButtons, int32_t nCount, const char* szFileName)
{
    // The file holds one row of 16 x 15 cells, one per button. The bitmap is the
    // tool bar's own (a shared image loaded from a file would never be freed).
    HANDLE hBitmap = LoadImageA(m_hInstance, szFileName, IMAGE_BITMAP, nCount * 16, 15, LR_LOADFROMFILE);
    if (!hBitmap) return;
    // Ownership goes to the toolbar only if subclassing succeeds; otherwise the bitmap is freed
    // here and no buttons are added.
    if (!DeleteBitmapWithWindow(m_hToolBar, static_cast<HBITMAP>(hBitmap))) {
        DeleteObject(hBitmap);
        return;
    }
    // A null instance makes nId a bitmap handle. nCount images are added, so a button's own
    // iBitmap from 0 to nCount-1 picks its cell.
    int32_t nFirst = AddBitmap(m_hToolBar, nCount, nullptr, reinterpret_cast<UINT_PTR>(hBitmap));
    for (int32_t i = 0; i < nCount; ++i) {
        ToolbarButton& b = lpButtons[i];
        b.m_Button.iBitmap += nFirst;
        SendMessageA(m_hToolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b.m_Button));
        AddButtonTooltip(&b, -1);
    }
}

// Creates a separate tooltip window per button, owned by m_hWnd. The tool id is the address of the
// tip text, so the id is only unique when each button has its own string. The tool rectangle is
// the button's rectangle at the time it is added.
void WindowBase::AddButtonTooltip(ToolbarButton* lpButton, int32_t nIndex)
{
    HWND hTip = CreateWindowExA(0, "tooltips_class32", nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
    if (nIndex == -1) nIndex = static_cast<int32_t>(SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0)) - 1;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the toolbar's mouse messages itself, so no relaying is
    // needed.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = m_hToolBar;
    ti.uId = reinterpret_cast<UINT_PTR>(lpButton->m_szTip);
    ti.lpszText = const_cast<char*>(lpButton->m_szTip);
    ti.hinst = m_hInstance;
    SendMessageA(m_hToolBar, TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(&ti.rect));
    SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void WindowBase::Show(BOOL bShow)
{
    ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void WindowBase::SetEnabledStyle(BOOL bEnabled)
{
    // Only the style bit is changed, through the style helpers, rather than by calling
    // EnableWindow.
    if (bEnabled) RemoveStyle(WS_DISABLED);
    else AddStyle(WS_DISABLED);
}

void WindowBase::CheckMenu(WORD wItemId, BOOL bChecked)
{
    CheckMenuItem(GetMenu(m_hWnd), wItemId, bChecked ? MF_CHECKED : MF_UNCHECKED);
}

BOOL WindowBase::IsShiftDown()
{
    // The high bit of GetAsyncKeyState is set while the key is physically down at the time of the
    // call.
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE;
}
