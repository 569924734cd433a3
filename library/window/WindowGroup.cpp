#include "library/window/WindowGroup.h"

#include "library/window/WindowBase.h"

namespace {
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
        LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
        SetWindowLongA(hWnd, GWL_STYLE, bEnable ? (lStyle & ~static_cast<LONG>(WS_DISABLED)) : (lStyle | WS_DISABLED));
    }
}

void WindowGroup::RegisterDataWindow(PropertySheetWindow* lpSheet, void* lpHolder, HWND* lpSheetWnd)
{
    m_cgSheets.push_back(GroupSheetEntry{lpSheetWnd, lpSheet, lpHolder});
}
