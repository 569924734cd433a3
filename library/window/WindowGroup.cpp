/*
 * Acts on a group's two lists, window objects and registered sheet entries, to show, hide or
 * disable them together and to route each queued message. RouteMessage tries, in order,
 * accelerators of the active window, then deletes at most one sheet the user has closed, then
 * dialog keys of the listed windows, then dialog keys of the sheets. Show and Enable skip sheet
 * entries whose handle variable is missing or still null.
 */
#include "library/window/WindowGroup.h"

#include <prsht.h>

#include "library/window/PropertySheetWindow.h"
#include "library/window/WindowBase.h"

namespace {
// Gives null both when no handle variable was registered and when the window does not exist yet,
// so callers need one test.
HWND ExistingWindow(const GroupSheetEntry& entry)
{
    return entry.lpWnd ? *entry.lpWnd : nullptr;
}
}  // namespace

void WindowGroup::Show(int32_t bShow)
{
    int nCmd = bShow ? SW_SHOW : SW_HIDE;
    for (WindowBase* pWindow : m_cgWindows) {
        if (pWindow) ShowWindow(pWindow->m_hWnd, nCmd);
    }
    for (const GroupSheetEntry& entry : m_cgSheets) {
        if (HWND hWnd = ExistingWindow(entry)) ShowWindow(hWnd, nCmd);
    }
}

void WindowGroup::Enable(int32_t bEnable)
{
    for (WindowBase* pWindow : m_cgWindows) {
        if (!pWindow) continue;
        if (bEnable) pWindow->RemoveStyle(WS_DISABLED);
        else pWindow->AddStyle(WS_DISABLED);
    }
    for (const GroupSheetEntry& entry : m_cgSheets) {
        HWND hWnd = ExistingWindow(entry);
        if (!hWnd) continue;
        // Writes the style directly, so no WM_ENABLE is sent and child controls are not notified.
        LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
        SetWindowLongA(hWnd, GWL_STYLE, bEnable ? (lStyle & ~static_cast<LONG>(WS_DISABLED)) : (lStyle | WS_DISABLED));
    }
}

void WindowGroup::RegisterDataWindow(PropertySheetWindow* lpSheet, void* lpHolder, HWND* lpSheetWnd)
{
    // Only the three pointers are stored; the caller must keep the sheet, the holder variable and
    // the handle variable alive while the entry is listed.
    m_cgSheets.push_back(GroupSheetEntry{lpSheetWnd, lpSheet, lpHolder});
}

namespace {
// Whether a window's accelerators apply now: the window (for a sheet page, its sheet
// with the page current) is the active one.
bool IsActiveForKeys(WindowBase* pWindow, HWND hActive)
{
    // A page takes keys only when its sheet is the active window and the page is the sheet's
    // current one.
    if (pWindow->m_nWindowKind == 2) {
        if (!pWindow->m_hSheetWnd || pWindow->m_hSheetWnd != hActive) return false;
        return reinterpret_cast<HWND>(SendMessageA(pWindow->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
               pWindow->m_hWnd;
    }
    return pWindow->m_hWnd && pWindow->m_hWnd == hActive;
}

// Windows are tried in list order and each window's tables in the order they were added; the first
// table that translates the message ends the search.
BOOL TranslateAccelerators(CheckedVector<WindowBase*>& windows, MSG* lpMsg)
{
    HWND hActive = GetActiveWindow();
    for (int32_t i = 0; i < windows.Count(); ++i) {
        WindowBase* pWindow = windows[i];
        if (!pWindow) continue;
        for (int32_t j = 0; j < pWindow->m_cgAccel.Count(); ++j) {
            const AccelEntry& entry = pWindow->m_cgAccel[j];
            if (!entry.hAccel || !IsActiveForKeys(pWindow, hActive)) continue;
            // A table whose target is not the window itself applies only while its target has the
            // focus. The translation still goes to pWindow->m_hWnd, so the command always reaches
            // the owning window.
            if (entry.hWnd != pWindow->m_hWnd && entry.hWnd != GetFocus()) continue;
            if (TranslateAcceleratorA(pWindow->m_hWnd, entry.hAccel, lpMsg)) return TRUE;
        }
    }
    return FALSE;
}
}  // namespace

BOOL WindowGroup::RouteMessage(MSG* lpMsg)
{
    if (TranslateAccelerators(m_cgWindows, lpMsg)) return TRUE;
    // A sheet the user closed is deleted (one per message) and the message goes on.
    for (GroupSheetEntry& entry : m_cgSheets) {
        PropertySheetWindow* pSheet = entry.lpSheet;
        if (!pSheet || !pSheet->m_hSheetWnd) continue;
        // A modeless sheet reports no current page once the user has closed it, which is how a
        // closed sheet is detected here.
        if (SendMessageA(pSheet->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) continue;
        PropertySheetWindow** lpHolder = static_cast<PropertySheetWindow**>(entry.lpHolder);
        pSheet->Destroy();
        if (lpHolder) {
            // The destructor takes the entry out of this list.
            delete *lpHolder;
            *lpHolder = nullptr;
        }
        // Deleting the sheet removes its entry from m_cgSheets while it is being iterated, so the
        // loop must stop here.
        break;
    }
    for (int32_t i = 0; i < m_cgWindows.Count(); ++i) {
        WindowBase* pWindow = m_cgWindows[i];
        // IsDialogMessageA returns TRUE when it handled the message, such as tab or arrow
        // navigation, so it must not also be dispatched.
        if (pWindow && pWindow->m_hWnd && IsDialogMessageA(pWindow->m_hWnd, lpMsg)) return TRUE;
    }
    for (const GroupSheetEntry& entry : m_cgSheets) {
        PropertySheetWindow* pSheet = entry.lpSheet;
        if (pSheet && pSheet->m_hSheetWnd &&
            SendMessageA(pSheet->m_hSheetWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(lpMsg)))
            return TRUE;
    }
    return FALSE;
}
