/*
 * Builds a modeless property sheet from DialogBase pages and routes each page's messages to its
 * object's MsgProc through a window property. Create links the pages to the sheet, makes one page
 * handle per page and opens the sheet. Destroy closes the sheet and takes the pages out of their
 * group's window list. The destructor also drops the sheet's entry from the group.
 */
#include "library/window/PropertySheetWindow.h"

#include <new>

#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
const char* const PAGE_PROPERTY = "KS_SHEET_PAGE";
}

PropertySheetWindow::PropertySheetWindow(int32_t bModeless, WindowBase* lpParent, WindowGroup* lpGroup)
    : m_bModeless(bModeless), m_hParentWnd(lpParent ? lpParent->m_hWnd : nullptr), m_lpParent(lpParent),
      m_lpGroup(lpGroup)
{
}

PropertySheetWindow::~PropertySheetWindow()
{
    // A sheet deleted while its window is open must not leave pages running.
    Destroy();
    delete[] m_lpPageHandles;
    m_lpPageHandles = nullptr;
    // The group's sheet list is searched by m_lpKey. A sheet with no group, or one missing from
    // the list, raises the error box.
    bool bFound = false;
    if (m_lpGroup) {
        for (auto it = m_lpGroup->m_cgSheets.begin(); it != m_lpGroup->m_cgSheets.end(); ++it) {
            if (it->lpSheet == m_lpKey) {
                m_lpGroup->m_cgSheets.erase(it);
                bFound = true;
                break;
            }
        }
    }
    if (!bFound) ErrorBoxF("ウインドウの破棄に失敗！");
    ReleaseVectorStorage(m_cgPages);
}

void PropertySheetWindow::Create()
{
    m_bModeless = 1;
    int32_t nPages = m_cgPages.Count();
    // The links are set before any page window exists, so they are in place from each page's first
    // message.
    for (int32_t i = 0; i < nPages; ++i) {
        DialogBase* pPage = m_cgPages[i];
        pPage->m_bModeless = m_bModeless;
        pPage->m_lpSheet = this;
        pPage->m_lpOwner = m_lpParent;
    }
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hParentWnd, GWLP_HINSTANCE));
    // A null parent, or one with no instance, falls back to the executable's module.
    if (!hInst) hInst = GetModuleHandleA(nullptr);
    delete[] m_lpPageHandles;
    // At least one element is made, so an empty sheet still gets an array to pass.
    m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[nPages > 0 ? nPages : 1];
    if (!m_lpPageHandles) {
        OutOfMemoryExit();
        return;
    }
    PROPSHEETPAGEA psp = {};
    psp.dwSize = sizeof psp;
    psp.hInstance = hInst;
    for (int32_t i = 0; i < nPages; ++i) {
        psp.pszTemplate = MAKEINTRESOURCEA(m_cgPages[i]->m_wResourceId);
        psp.pfnDlgProc = PropertySheetPageProc;
        // lParam carries the page object, and PropertySheetPageProc reads it back from the
        // PROPSHEETPAGEA it receives at WM_INITDIALOG.
        psp.lParam = reinterpret_cast<LPARAM>(m_cgPages[i]);
        m_lpPageHandles[i] = CreatePropertySheetPageA(&psp);
    }
    PROPSHEETHEADERA psh = {};
    psh.dwSize = sizeof psh;
    // With PSH_MODELESS, PropertySheetA returns the sheet's window instead of running its own
    // message loop.
    psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
    psh.hwndParent = m_hParentWnd;
    psh.hInstance = hInst;
    psh.nPages = static_cast<UINT>(nPages);
    psh.phpage = m_lpPageHandles;
    psh.pfnCallback = PropertySheetCallback;
    m_hSheetWnd = reinterpret_cast<HWND>(PropertySheetA(&psh));
    if (!m_hSheetWnd) {
        ErrorBox("ウインドウの生成に失敗！");
        // On failure the parent is asked to close as well.
        PostMessageA(m_hParentWnd, WM_CLOSE, 0, 0);
        return;
    }
    for (int32_t i = 0; i < nPages; ++i) m_cgPages[i]->m_hSheetWnd = m_hSheetWnd;
}

LRESULT PropertySheetWindow::SetActivePage(int32_t nIndex)
{
    return SendMessageA(m_hSheetWnd, PSM_SETCURSEL, static_cast<WPARAM>(nIndex), -1);
}

int32_t PropertySheetWindow::GetActivePage()
{
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0));
    if (!hTab) return -1;
    // TCM_GETCURSEL gives -1 when no tab is selected. Tabs follow page order, so the index also
    // picks the page from m_cgPages.
    return static_cast<int32_t>(SendMessageA(hTab, TCM_GETCURSEL, 0, 0));
}

void PropertySheetWindow::PaintActivePage()
{
    // No selected tab is an ordinary state of a closing sheet, not an error.
    int32_t nIndex = GetActivePage();
    if (nIndex < 0) return;
    m_cgPages[nIndex]->OnPaint();
}

void PropertySheetWindow::Destroy()
{
    if (!m_bModeless || !m_hSheetWnd) return;
    if (IsWindow(m_hSheetWnd)) DestroyWindow(m_hSheetWnd);
    m_hSheetWnd = nullptr;
    // The pages entered their group's window list when they initialised; with their
    // windows gone they leave it, so that the routing never reaches a deleted page.
    for (int32_t i = 0; i < m_cgPages.Count(); ++i) LeaveWindowList(m_cgPages[i]);
}

void PropertySheetWindow::LeaveWindowList(DialogBase* lpPage)
{
    if (!lpPage || !lpPage->m_lpGroup) return;
    CheckedVector<WindowBase*>& windows = lpPage->m_lpGroup->m_cgWindows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (*it != lpPage) continue;
        windows.erase(it);
        return;
    }
}

int CALLBACK PropertySheetCallback(HWND hWnd, UINT uMsg, LPARAM)
{
    if (uMsg == PSCB_INITIALIZED) {
        LONG_PTR lExStyle = GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
        // Clearing WS_EX_CONTEXTHELP removes the question-mark button from the sheet's caption.
        SetWindowLongPtrA(hWnd, GWL_EXSTYLE, lExStyle & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP));
    }
    return 0;
}

INT_PTR CALLBACK PropertySheetPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    DialogBase* pPage = nullptr;
    if (uMsg == WM_INITDIALOG) {
        const PROPSHEETPAGEA* psp = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        pPage = reinterpret_cast<DialogBase*>(psp->lParam);
        SetPropA(hWnd, PAGE_PROPERTY, pPage);
    } else {
        // Messages that arrive before WM_INITDIALOG find no property and return FALSE without
        // reaching a page.
        pPage = static_cast<DialogBase*>(GetPropA(hWnd, PAGE_PROPERTY));
    }
    if (!pPage) return FALSE;
    INT_PTR nResult = static_cast<INT_PTR>(pPage->MsgProc(hWnd, uMsg, wParam, lParam));
    // WM_NCDESTROY is the window's last message, so the property is removed only after the page
    // has handled it.
    if (uMsg == WM_NCDESTROY) RemovePropA(hWnd, PAGE_PROPERTY);
    return nResult;
}
