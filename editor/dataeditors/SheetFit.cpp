#include "editor/dataeditors/SheetFit.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// The sheet's buttons that stand below the pages ("適用" and "ヘルプ" have these ids).
const int SHEET_BUTTON_IDS[] = {IDOK, IDCANCEL, 0x3021, IDHELP};

// The size of a dialog template in its dialog units (both forms of template).
SIZE TemplateUnits(HINSTANCE hInstance, WORD wTemplateId)
{
    SIZE size = {};
    HRSRC hInfo = FindResourceA(hInstance, MAKEINTRESOURCEA(wTemplateId), MAKEINTRESOURCEA(5));
    HGLOBAL hData = hInfo ? LoadResource(hInstance, hInfo) : nullptr;
    const BYTE* lpData = hData ? static_cast<const BYTE*>(LockResource(hData)) : nullptr;
    const DWORD dwBytes = hInfo ? SizeofResource(hInstance, hInfo) : 0;
    const DWORD EX_SIZE_OFFSET = 22;
    const DWORD SIZE_OFFSET = 14;
    if (!lpData || dwBytes < EX_SIZE_OFFSET + 4) return size;
    WORD wSignature = 0;
    memcpy(&wSignature, lpData + 2, sizeof wSignature);
    const DWORD dwOffset = wSignature == 0xFFFF ? EX_SIZE_OFFSET : SIZE_OFFSET;
    int16_t cx = 0;
    int16_t cy = 0;
    memcpy(&cx, lpData + dwOffset, sizeof cx);
    memcpy(&cy, lpData + dwOffset + 2, sizeof cy);
    size.cx = cx;
    size.cy = cy;
    return size;
}

SIZE WindowSize(HWND hWnd)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// A child of the sheet moved (bMove) or grown by dx, dy.
void ShiftChild(HWND hParent, HWND hChild, int32_t dx, int32_t dy, bool bMove)
{
    if (!hChild) return;
    RECT rc = {};
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    if (bMove) {
        SetWindowPos(hChild, nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(hChild, nullptr, 0, 0, rc.right - rc.left + dx, rc.bottom - rc.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
// Grows the sheet's window, its tabs and its buttons by dx, dy dots.
void GrowSheet(HWND hSheet, int32_t dx, int32_t dy)
{
    const SIZE sheet = WindowSize(hSheet);
    SetWindowPos(hSheet, nullptr, 0, 0, sheet.cx + dx, sheet.cy + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShiftChild(hSheet, reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0)), dx, dy, false);
    for (int nId : SHEET_BUTTON_IDS) ShiftChild(hSheet, GetDlgItem(hSheet, nId), dx, dy, true);
}
}  // namespace

void FitSheetToPage(HWND hSheet, HWND hPage, WORD wTemplateId, SIZE* lpPageSize)
{
    if (!hSheet || !hPage || !lpPageSize) return;
    const SIZE now = WindowSize(hPage);
    if (lpPageSize->cx == 0 && lpPageSize->cy == 0) *lpPageSize = now;
    const SIZE units = TemplateUnits(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hPage, GWLP_HINSTANCE)), wTemplateId);
    RECT rcNeed = {0, 0, units.cx, units.cy};
    MapDialogRect(hPage, &rcNeed);
    const int32_t dx = std::max<int32_t>(rcNeed.right - lpPageSize->cx, 0);
    const int32_t dy = std::max<int32_t>(rcNeed.bottom - lpPageSize->cy, 0);
    if (dx > 0 || dy > 0) {
        GrowSheet(hSheet, dx, dy);
        lpPageSize->cx += dx;
        lpPageSize->cy += dy;
    }
    if (now.cx != lpPageSize->cx || now.cy != lpPageSize->cy)
        SetWindowPos(hPage, nullptr, 0, 0, lpPageSize->cx, lpPageSize->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepSheetInWorkArea(HWND hSheet)
{
    if (!hSheet) return;
    RECT rcWork = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    RECT rc = {};
    GetWindowRect(hSheet, &rc);
    // The right and bottom edges come in first, so a sheet larger than the work area
    // keeps its caption on the screen.
    int32_t x = std::min<int32_t>(rc.left, rcWork.right - (rc.right - rc.left));
    int32_t y = std::min<int32_t>(rc.top, rcWork.bottom - (rc.bottom - rc.top));
    x = std::max<int32_t>(x, rcWork.left);
    y = std::max<int32_t>(y, rcWork.top);
    if (x != rc.left || y != rc.top) SetWindowPos(hSheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
