// The Editor's dialog members: placement constructors, modeless creation and
// destruction, control refresh, the changed-control rule and drag scrolling.
#include "library/core/MessageBox.h"
#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"

// Per-direction counters for drag scrolling, shared by every dialog. Each is reset to 0 only when
// its own direction steps, so a pointer staying just outside keeps counting.
AutoScrollCounters g_AutoScroll = {0, 0, 0, 0};

// The three constructors differ only in the placement handed to WindowBase: a point, another
// window or a bound control. Each passes the same four values to Init.
DialogBase::DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup, int32_t x,
                       int32_t y)
    : WindowBase(x, y)
{
    Init(wResourceId, lpOwner, nWindowKind, lpGroup);
}

DialogBase::DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup,
                       WindowBase* lpPlaceOver, BOOL bCenter)
    : WindowBase(lpPlaceOver, bCenter)
{
    Init(wResourceId, lpOwner, nWindowKind, lpGroup);
}

DialogBase::DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup,
                       BoundControl* lpPlaceOver, BOOL bCenter)
    : WindowBase(lpPlaceOver, bCenter)
{
    Init(wResourceId, lpOwner, nWindowKind, lpGroup);
}

void DialogBase::CreateModeless(int32_t nFlags, BOOL bShow)
{
    // When HasWindow() is still true after End(0), the call returns without creating another
    // dialog.
    End(0);
    if (HasWindow()) return;
    m_bModeless = 1;
    m_nDlgFlags = nFlags;
    if (m_lpGroup && (nFlags & DIALOG_HIDE_OWNER)) m_lpGroup->Show(0);
    if (m_lpGroup && (nFlags & DIALOG_DISABLE_OWNER)) m_lpGroup->Enable(0);
    m_hWnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_wResourceId), m_hOwnerWnd, m_lpfnDlgProc, 0);
    // When creation fails, the group is enabled again before SystemResourceExit.
    if (!m_hWnd) {
        if (m_lpGroup) m_lpGroup->Enable(1);
        SystemResourceExit();
        return;
    }
    WindowBase::Show(bShow);
}

void DialogBase::RefreshControlsExcept(BoundControl* lpControl)
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        BoundControl* pCtrl = m_cgControls[i];
        // Controls are matched by id, so every entry sharing lpControl's id is skipped. lpControl
        // is read for each non-null entry and must not be null when the list has controls.
        if (pCtrl && pCtrl->m_wId != lpControl->m_wId) pCtrl->LoadToControl();
    }
}

namespace {
// Whether a notification code means a change for a control of that kind.
bool ChangesOn(int32_t nKind, WORD wCode)
{
    switch (nKind) {
    case CTRL_KIND_BUTTON: return wCode == BN_CLICKED;
    case CTRL_KIND_VALUE_EDIT:
    case CTRL_KIND_EDIT: return wCode == EN_UPDATE;
    case CTRL_KIND_CHECK: return true;
    case CTRL_KIND_COMBO: return wCode == CBN_SELCHANGE;
    default: return false;
    }
}

// One direction's step rule: a distance beyond 32 dots steps on every call, a shorter
// one on every 8th.
bool CountAndTest(int32_t& nCounter, int32_t nDistance)
{
    ++nCounter;
    return nCounter >= (nDistance > 32 ? 1 : 8);
}
}  // namespace

WORD DialogBase::ChangedControlId(WPARAM wParam)
{
    WORD wId = LOWORD(wParam);
    WORD wCode = HIWORD(wParam);
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        BoundControl* pCtrl = m_cgControls[i];
        // The first bound control with that id decides: an edit with EN_UPDATE returns its id,
        // EN_CHANGE returns 0, and a check box counts any code. 0 means no change.
        if (pCtrl && pCtrl->m_wId == wId && ChangesOn(pCtrl->m_nKind, wCode)) return wId;
    }
    return 0;
}

void DialogBase::AutoScroll(int32_t* lpNewX, int32_t* lpNewY)
{
    int32_t x = m_Mouse.m_nX;
    int32_t y = m_Mouse.m_nY;
    ScrollBarControl& hbar = m_cgHScroll.m_Ctrl;
    ScrollBarControl& vbar = m_cgVScroll.m_Ctrl;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    // Example: x = -40 is 40 dots out, beyond 32, so each call steps one position left; x = -10
    // steps only on every 8th call. SetPosition's result goes back through lpNewX.
    if (x < 0 && CountAndTest(g_AutoScroll.nLeft, -x)) {
        hbar.GetInfo(si, SIF_POS);
        *lpNewX = hbar.SetPosition(si.nPos - 1);
        g_AutoScroll.nLeft = 0;
    }
    if (x >= m_nViewWidth && CountAndTest(g_AutoScroll.nRight, x - m_nViewWidth)) {
        hbar.GetInfo(si, SIF_POS);
        *lpNewX = hbar.SetPosition(si.nPos + 1);
        g_AutoScroll.nRight = 0;
    }
    if (y < 0 && CountAndTest(g_AutoScroll.nUp, -y)) {
        vbar.GetInfo(si, SIF_POS);
        *lpNewY = vbar.SetPosition(si.nPos - 1);
        g_AutoScroll.nUp = 0;
    }
    // Downward steps use ScrollBy(1), while the other directions read the position and set it one
    // further; its result becomes the new y.
    if (y >= m_nViewHeight && CountAndTest(g_AutoScroll.nDown, y - m_nViewHeight)) {
        *lpNewY = vbar.ScrollBy(1);
        g_AutoScroll.nDown = 0;
    }
}
