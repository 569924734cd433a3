/*
 * Binds a trackbar to an int32_t. Attach copies the range and step sizes, pushes them and the
 * current value into the control, and attaches the buddy edit to the same data and range. The data
 * changes only through StoreFromControl, which reads the thumb; scrolling updates only the buddy's
 * display.
 */
#include "editor/controls/BoundTrackbar.h"

#include <commctrl.h>

void BoundTrackbar::Attach(DialogBase* lpDialog, const TrackbarDesc& desc)
{
    BoundControl::Attach(lpDialog, desc.wId);
    m_lpData = desc.lpData;
    m_nMin = desc.nMin;
    m_nMax = desc.nMax;
    m_nPageSize = desc.nPageSize;
    m_nLineSize = desc.nLineSize;
    // With no bound data, the thumb starts at 0.
    const int32_t nValue = m_lpData ? *m_lpData : 0;
    if (m_hWnd) {
        SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(static_cast<WORD>(m_nMin), static_cast<WORD>(m_nMax)));
        SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPageSize);
        SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLineSize);
        SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nValue);
    }
    if (desc.wBuddyId != 0) {
        ValueEditDesc<int32_t> buddy = {desc.wBuddyId, m_lpData, m_nMin, m_nMax, 0, 1};
        m_Buddy.Attach(lpDialog, buddy);
        m_Buddy.SetValue(nValue);
    }
    SetPos(nValue);
}

void BoundTrackbar::SetPos(int32_t nValue)
{
    if (m_hWnd) SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nValue);
    if (m_Buddy.m_hWnd) m_Buddy.SetValue(nValue);
}

int32_t BoundTrackbar::GetPos() const
{
    return m_hWnd ? static_cast<int32_t>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)) : 0;
}

void BoundTrackbar::Enable(BOOL bEnable)
{
    if (m_hWnd) EnableWindow(m_hWnd, bEnable);
    if (m_Buddy.m_hWnd) m_Buddy.Enable(bEnable);
}

void BoundTrackbar::LoadToControl()
{
    if (m_lpData) SetPos(*m_lpData);
}

void BoundTrackbar::StoreFromControl()
{
    if (m_lpData) *m_lpData = GetPos();
}

int32_t BoundTrackbar::OnScroll(WPARAM wParam, LPARAM lParam)
{
    // The lParam of a scroll message is the sending control, so other trackbars in the dialog
    // leave this buddy alone.
    if (m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd && m_Buddy.m_hWnd) m_Buddy.SetValue(GetPos());
    return 0;
}
