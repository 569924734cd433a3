/*
 * Wraps a scroll bar for a dialog. Attach copies the description, sets the range and page, and
 * subclasses the control so that ScrollBarSubclassProc sees its messages first. The subclass finds
 * its object through a window property, which Attach rewrites when the same control is attached
 * again. SetPosition, ScrollBy and SetPos act on the bar that BarWindow and BarType choose, while
 * StepBy acts only on the control's own bar.
 */
#include "library/window/ScrollBarControl.h"

const char* const SCROLL_BAR_PROPERTY = "CTRL_SCROLL_CLASS";

void ScrollBarControl::Attach(DialogBase* lpDialog, const ScrollBarDesc& desc)
{
    BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
    m_lpTargetWnd = desc.lpTargetWnd;
    m_nBarType = desc.nBarType;
    m_nValue = desc.nValue;
    m_nMin = desc.nMin;
    m_nMax = desc.nMax;
    m_nPage = desc.nPage;
    m_bRedraw = desc.bRedraw;

    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = m_nMin;
    si.nMax = m_nMax;
    si.nPage = static_cast<UINT>(m_nPage);
    SetScrollInfo(BarWindow(), BarType(), &si, m_bRedraw);

    if (!m_hWnd) return;
    // Checking the current procedure keeps a second Attach from storing ScrollBarSubclassProc as
    // the old procedure, which would make the subclass call itself for every message.
    WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    ScrollBarControl* pOwner = static_cast<ScrollBarControl*>(GetPropA(m_hWnd, SCROLL_BAR_PROPERTY));
    if (pfnCurrent == ScrollBarSubclassProc && pOwner) {
        // Attached again: the bar stays subclassed once, now for this object.
        m_lpfnOldWndProc = pOwner->m_lpfnOldWndProc;
        SetPropA(m_hWnd, SCROLL_BAR_PROPERTY, this);
        return;
    }
    SetPropA(m_hWnd, SCROLL_BAR_PROPERTY, this);
    m_lpfnOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollBarSubclassProc)));
}

HWND ScrollBarControl::BarWindow() const
{
    // With a target, the bar belongs to the window the target handle points to, read at each call,
    // so that handle can change after Attach.
    return m_lpTargetWnd ? *m_lpTargetWnd : m_hWnd;
}

int ScrollBarControl::BarType() const
{
    return m_lpTargetWnd ? m_nBarType : SB_CTL;
}

bool ScrollBarControl::GetInfo(SCROLLINFO& info, UINT fMask) const
{
    info = SCROLLINFO{};
    info.cbSize = sizeof info;
    info.fMask = fMask;
    return GetScrollInfo(BarWindow(), BarType(), &info) != FALSE;
}

int32_t ScrollBarControl::SetPosition(int32_t nPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(BarWindow(), BarType(), &si, TRUE);
    // The position is read back because the system clamps it into the range: with range 0..100 and
    // page 10 it keeps at most 91.
    GetInfo(si, SIF_POS);
    return si.nPos;
}

LRESULT CALLBACK ScrollBarSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ScrollBarControl* pBar = static_cast<ScrollBarControl*>(GetPropA(hWnd, SCROLL_BAR_PROPERTY));
    WNDPROC pfnOld = pBar ? pBar->m_lpfnOldWndProc : nullptr;
    // A bar with no object, or one already unhooked, falls back to the default procedure.
    if (!pfnOld) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_DESTROY:
        // On destruction the original procedure comes back and the property goes, and the message
        // still reaches the original procedure below.
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        RemovePropA(hWnd, SCROLL_BAR_PROPERTY);
        pBar->m_lpfnOldWndProc = nullptr;
        break;
    case WM_RBUTTONUP:
        // The bar's own context menu never opens.
        return 0;
    default:
        break;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

int32_t ScrollBarControl::ScrollBy(int32_t nDelta)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    GetInfo(si, SIF_POS);
    return SetPosition(si.nPos + nDelta);
}

BOOL ScrollBarControl::StepBy(int32_t nDelta)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    int32_t nOld = si.nPos;
    si.fMask = SIF_POS;
    si.nPos = nOld + nDelta;
    SetScrollInfo(m_hWnd, SB_CTL, &si, TRUE);
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    return si.nPos != nOld;
}

void ScrollBarControl::SetPos(int32_t nPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(BarWindow(), BarType(), &si, TRUE);
}
