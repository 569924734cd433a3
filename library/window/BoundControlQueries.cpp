// The control window's rectangle, style, check state and text as the owners ask them.
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

BOOL BoundControl::ContainsPoint(const POINT* lpScreenPoint) const
{
    RECT rc;
    // A null point, a control without a window or a rectangle that cannot be read all give FALSE.
    // With a rectangle from (10, 10) to (50, 30), the point (50, 30) counts as inside.
    if (!lpScreenPoint || !m_hWnd || !GetWindowRect(m_hWnd, &rc)) return FALSE;
    // Unlike PtInRect, the far edges count as inside.
    return lpScreenPoint->x >= rc.left && lpScreenPoint->x <= rc.right && lpScreenPoint->y >= rc.top &&
           lpScreenPoint->y <= rc.bottom;
}

void BoundControl::RemoveStyle(DWORD dwBits)
{
    if (!m_hWnd) return;
    LONG lStyle = GetWindowLongA(m_hWnd, GWL_STYLE);
    // Only the given bits are cleared; every other style bit is written back unchanged.
    SetWindowLongA(m_hWnd, GWL_STYLE, lStyle & ~static_cast<LONG>(dwBits));
}

BOOL BoundControl::HasStyle(DWORD dwBits) const
{
    DWORD dwStyle = m_hWnd ? static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) : 0;
    // Without a window the style reads as 0, so any non-zero bits give false. Zero bits always
    // give true, because (x & 0) == 0.
    return (dwStyle & dwBits) == dwBits;
}

BOOL BoundControl::IsEnabled() const
{
    // A control without a window counts as enabled, because HasStyle then finds no WS_DISABLED
    // bit.
    return HasStyle(WS_DISABLED) ? FALSE : TRUE;
}

void BoundControl::SetItemText(const StringEx* lpText)
{
    // A null text clears the item.
    SetDlgItemTextA(m_hParentWnd, m_wId, lpText ? lpText->SafeCStr() : "");
}

int32_t BoundControl::GetCheckState() const
{
    return m_hWnd ? static_cast<int32_t>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0;
}
