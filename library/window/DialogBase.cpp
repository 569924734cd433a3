#include "library/window/DialogBase.h"

#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

// The name of the window property under which Subclass stores the DialogBase pointer;
// DialogSubclassProc and the destructor read it back from the window.
const char* const DIALOG_PROPERTY = "DLG_CLASS";

// Read by OnInitDialog when it attaches the dialog's own scroll bars; they stay 0 until
// SetScrollBarIds runs.
WORD DialogHScrollBarId = 0;
WORD DialogVScrollBarId = 0;

void SetScrollBarIds(WORD wHorizontal, WORD wVertical)
{
    DialogHScrollBarId = wHorizontal;
    DialogVScrollBarId = wVertical;
}

// Builds dialogs on a template: a subclassed window whose listed controls are loaded from and
// stored to bound values, and which receive command, notify, scroll and key messages. DoModal and
// End run the dialog and clear the control list. OnInitDialog registers a modeless dialog in its
// owner's group, subclasses the window and lays out the optional scroll bars. HandleMessage
// dispatches through WindowBase first and then by message. DialogSubclassProc finds the object
// through a window property and passes every message on to the previous procedure, restoring it on
// WM_NCDESTROY.
DialogBase::DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup)
{
    Init(wResourceId, lpOwner, nWindowKind, lpGroup);
}

DialogBase::~DialogBase()
{
    // A window that outlives its object must not reach it through the subclass.
    if (m_hSubclassedWnd && IsWindow(m_hSubclassedWnd) && GetPropA(m_hSubclassedWnd, DIALOG_PROPERTY) == this) {
        SetWindowLongPtrA(m_hSubclassedWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldWndProc));
        RemovePropA(m_hSubclassedWnd, DIALOG_PROPERTY);
    }
}

void DialogBase::Init(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup)
{
    m_bInitialised = 0;
    m_bModeless = 0;
    m_nDlgFlags = 0;
    m_nUserValue = 0;
    m_nWindowKind = nWindowKind;
    m_lpOwner = lpOwner;
    m_lpfnOldWndProc = nullptr;
    m_hSubclassedWnd = nullptr;
    WindowBase::Init(wResourceId, lpOwner ? lpOwner->m_hWnd : nullptr, lpGroup);
}

INT_PTR DialogBase::DoModal(int32_t nFlags)
{
    // A window that still exists means the dialog is already running, so it is not started a
    // second time.
    if (HasWindow()) return 0;
    // Clears the control list and resets the end result before the run, so no pointers are left
    // over from a previous run.
    End(0);
    m_bModeless = 0;
    m_nDlgFlags = nFlags;
    if (m_lpGroup && (nFlags & DIALOG_HIDE_OWNER)) m_lpGroup->Show(0);
    if (m_lpGroup && (nFlags & DIALOG_DISABLE_OWNER)) m_lpGroup->Enable(0);
    // Blocks until the dialog ends; the owner's group stays hidden or disabled for that whole
    // time.
    INT_PTR nResult = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_wResourceId), m_hOwnerWnd, m_lpfnDlgProc, 0);
    // The window is gone once DialogBoxParamA returns, so the handle is cleared and HasWindow is
    // false for the next run.
    m_hWnd = nullptr;
    if (m_lpGroup && (nFlags & DIALOG_HIDE_OWNER)) m_lpGroup->Show(1);
    if (m_lpGroup && (nFlags & DIALOG_DISABLE_OWNER)) m_lpGroup->Enable(1);
    return nResult;
}

void DialogBase::End(INT_PTR nResult)
{
    m_nEndResult = nResult;
    // The list is emptied before the window ends, so a control walk that runs during the ending
    // finds no controls.
    m_cgControls.clear();
    if (!HasWindow()) return;
    if (m_bModeless) DestroyWindow(m_hWnd);
    else EndDialog(m_hWnd, nResult);
}

void DialogBase::DestroyModeless()
{
    if (m_bModeless != 1 || !HasWindow()) return;
    End(0);
    // Looks for the same pointer that OnInitDialog pushed into the group.
    WindowBase* lpSelf = m_lpRegistered ? m_lpRegistered : this;
    if (m_lpGroup) {
        CheckedVector<WindowBase*>& windows = m_lpGroup->m_cgWindows;
        for (auto it = windows.begin(); it != windows.end(); ++it) {
            if (*it != lpSelf) continue;
            windows.erase(it);
            // Returns right after the erase, because the iterator is no longer valid.
            return;
        }
    }
    // Reached only when the group is missing or does not hold the dialog; the window has already
    // been ended by then.
    ErrorBoxF("ウインドウの破棄に失敗！");
}

void DialogBase::RestoreOwner()
{
    if (!m_lpGroup) return;
    if (m_nDlgFlags & DIALOG_HIDE_OWNER) m_lpGroup->Show(1);
    if (m_nDlgFlags & DIALOG_DISABLE_OWNER) m_lpGroup->Enable(1);
}

// The walks below index the list afresh on every step: a control's handler may end
// the dialog, which empties the list.
void DialogBase::LoadControls()
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) m_cgControls[i]->LoadToControl();
}

void DialogBase::StoreControls()
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) m_cgControls[i]->StoreFromControl();
}

void DialogBase::RefreshLists()
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        if (m_cgControls[i]->m_nKind == CTRL_KIND_LIST) m_cgControls[i]->RestoreSelection();
    }
}

namespace {
// Passes a notification to the control when its kind takes it; true when it did.
bool RouteNotification(BoundControl* pControl, WORD wCode)
{
    switch (pControl->m_nKind) {
    case CTRL_KIND_VALUE_EDIT:
    case CTRL_KIND_EDIT:
        // For example, EN_UPDATE on an edit runs its filter through OnChange and counts as
        // handled. Any other code from an edit, apart from EN_KILLFOCUS, is declined.
        if (wCode == EN_UPDATE) pControl->OnChange();
        else if (wCode == EN_KILLFOCUS) pControl->OnEndEdit();
        else return false;
        return true;
    case CTRL_KIND_COMBO:
        if (wCode != CBN_SELCHANGE) return false;
        pControl->OnChange();
        return true;
    case CTRL_KIND_LIST:
        if (wCode == LBN_SELCHANGE) pControl->OnChange();
        else if (wCode == LBN_KILLFOCUS) pControl->OnEndEdit();
        else return false;
        return true;
    default:
        return false;
    }
}
}  // namespace

void DialogBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        BoundControl* pControl = m_cgControls[i];
        // Stops at the first control with this identifier that takes the code; controls with the
        // same identifier whose kind declines the code are passed over.
        if (pControl->m_wId == wId && RouteNotification(pControl, wCode)) break;
    }
    // Runs on every command whatever its identifier: each list control has drawing switched off
    // and then its Redraw called.
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        BoundControl* pControl = m_cgControls[i];
        if (pControl->m_nKind != CTRL_KIND_LIST) continue;
        SendMessageA(pControl->m_hWnd, WM_SETREDRAW, FALSE, 0);
        pControl->Redraw();
    }
}

void DialogBase::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // Starts from an empty list; the deriving class fills it after this call.
    m_cgControls.clear();
    if (m_bModeless) {
        m_lpRegistered = this;
        if (m_lpGroup) m_lpGroup->m_cgWindows.push_back(this);
    }
    // Subclass comes before the layout calls, so the property and the procedure are in place for
    // the messages those calls cause.
    Subclass();
    m_nInitCounter = 0;
    UpdateStyle();
    if (m_nConfClientWidth != 0) SetClientSize(m_nConfClientWidth, m_nConfClientHeight);
    // The own scroll bars are attached only when the flags ask for them, with the identifiers set
    // through SetScrollBarIds, and are added to the control list.
    if (m_nScrollBarFlags & TOOLKIT_HSCROLL) AttachOwnScrollBar(m_cgHScroll, DialogHScrollBarId, SB_HORZ);
    if (m_nScrollBarFlags & TOOLKIT_VSCROLL) AttachOwnScrollBar(m_cgVScroll, DialogVScrollBarId, SB_VERT);
    LayOutScrollBars();
    // Both bars start at position 0 once they are in place.
    if (m_cgHScroll.m_Ctrl.m_hWnd) m_cgHScroll.m_Ctrl.SetPosition(0);
    if (m_cgVScroll.m_Ctrl.m_hWnd) m_cgVScroll.m_Ctrl.SetPosition(0);
    Place();
    if (!m_Hook.KeyboardHook(m_hWnd, m_bModeless)) ErrorBoxF("KeyboardHookに失敗!");
    GetMousePos(0, MOUSE_ALL);
    m_PrevMouse = m_Mouse;
    // Remembers whether the right button was up when the dialog opened, so a press still held from
    // before can be told apart.
    m_bRightUpAtInit = m_PrevMouse.m_bRightDown ? 0 : 1;
}

void DialogBase::AttachOwnScrollBar(ControlGroup<ScrollBarControl>& bar, WORD wId, int32_t nBarType)
{
    // No bound value: the bar's position is managed here by OnOwnScroll.
    bar.m_Desc = ScrollBarDesc{wId, nullptr, nBarType, 0, 0, 0, 0, 0};
    bar.Attach(this);
    AddControl(&bar.m_Ctrl);
}

void DialogBase::LayOutScrollBars()
{
    if (HWND hBar = m_cgHScroll.m_Ctrl.m_hWnd) {
        // The horizontal bar lies just below the view and has the view's width, and the vertical
        // bar lies just to its right. For example, a view at (10, 20) of 300 × 200 puts the
        // horizontal bar at (10, 220) with width 300, and the vertical bar at (310, 20) with
        // height 200.
        SetWindowPos(hBar, nullptr, m_nViewX, m_nViewY + m_nViewHeight, m_nViewWidth, GetSystemMetrics(SM_CYHSCROLL),
                     SWP_NOZORDER);
    }
    if (HWND hBar = m_cgVScroll.m_Ctrl.m_hWnd) {
        SetWindowPos(hBar, nullptr, m_nViewX + m_nViewWidth, m_nViewY, GetSystemMetrics(SM_CXVSCROLL), m_nViewHeight,
                     SWP_NOZORDER);
    }
}

void DialogBase::Subclass()
{
    // A window that is already subclassed by this object is left alone, so the saved previous
    // procedure is not overwritten.
    if (!m_hWnd || (m_hSubclassedWnd == m_hWnd && m_lpfnOldWndProc)) return;
    // If DialogSubclassProc were stored as the previous procedure, it would forward messages to
    // itself without end.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == DialogSubclassProc) return;
    // The property is set before the procedure is swapped, so the first message that reaches
    // DialogSubclassProc already finds the object.
    SetPropA(m_hWnd, DIALOG_PROPERTY, this);
    m_lpfnOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DialogSubclassProc)));
    m_hSubclassedWnd = m_hWnd;
}

int32_t DialogBase::HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nResult = WindowBase::HandleMessage(hWnd, uMsg, wParam, lParam);
    // Runs after every message once initialised, so the focus never stays on one of the own scroll
    // bars.
    if (m_bInitialised && m_cgFocus.m_Ctrl.m_hWnd) KeepFocusOffScrollBars();
    switch (uMsg) {
    case WM_DESTROY:
        RestoreOwner();
        break;
    case WM_SIZE:
        LayOutScrollBars();
        break;
    case WM_NOTIFY:
        for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
            if (!m_cgControls[i]->OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam))) continue;
            // The control answered: the sender gets TRUE (an up-down control then leaves
            // its position and its buddy's text to the control that stepped the value).
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, TRUE);
            nResult = 1;
            break;
        }
        break;
    case WM_KEYDOWN:
        OnKeyDown(wParam, lParam);
        break;
    case WM_INITDIALOG:
        OnInitDialog(wParam, lParam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScrollMessage(uMsg, wParam, lParam);
        break;
    case WM_HOOKKEY:
        // Keys caught by the keyboard hook are sent again as WM_KEYDOWN, so they go through the
        // same OnKeyDown path as ordinary key strokes.
        SendMessageA(hWnd, WM_KEYDOWN, wParam, lParam);
        break;
    default:
        break;
    }
    return nResult;
}

void DialogBase::KeepFocusOffScrollBars()
{
    HWND hFocus = GetFocus();
    if (!hFocus) return;
    if (hFocus == m_cgVScroll.m_Ctrl.m_hWnd || hFocus == m_cgHScroll.m_Ctrl.m_hWnd) {
        SetFocus(m_cgFocus.m_Ctrl.m_hWnd);
    }
}

void DialogBase::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    struct ScrollKey {
        WPARAM wKey;
        UINT uMsg;
        WORD wCode;
    };
    static const ScrollKey s_Keys[] = {
        {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},     {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
        {VK_END, WM_HSCROLL, SB_PAGERIGHT},   {VK_HOME, WM_HSCROLL, SB_PAGELEFT},
        {VK_LEFT, WM_HSCROLL, SB_LINELEFT},   {VK_UP, WM_VSCROLL, SB_LINEUP},
        {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
    };
    for (const ScrollKey& key : s_Keys) {
        if (key.wKey != wParam) continue;
        HWND hBar = key.uMsg == WM_VSCROLL ? m_cgVScroll.m_Ctrl.m_hWnd : m_cgHScroll.m_Ctrl.m_hWnd;
        // Posted rather than sent, so the scroll runs after the current message. The bar handle in
        // lParam lets OnScrollMessage recognise its own bar; without that bar the handle is null
        // and only the listed controls see the scroll.
        PostMessageA(m_hWnd, key.uMsg, key.wCode, reinterpret_cast<LPARAM>(hBar));
        break;
    }
    // Modeless dialogs pass no keys on to their controls.
    if (m_bModeless) return;
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) m_cgControls[i]->OnKeyDown(wParam, lParam, cHook::IsCtrlDown());
}

void DialogBase::OnScrollMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hBar = reinterpret_cast<HWND>(lParam);
    ScrollBarControl& own = uMsg == WM_HSCROLL ? m_cgHScroll.m_Ctrl : m_cgVScroll.m_Ctrl;
    // A scroll from a dialog's standard scroll bar has a null lParam and never matches an own bar.
    if (hBar && hBar == own.m_hWnd) OnOwnScroll(own, wParam);
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        // The controls are asked in list order until one of them returns non-zero.
        if (m_cgControls[i]->OnScroll(wParam, lParam)) break;
    }
}

void DialogBase::OnOwnScroll(ScrollBarControl& bar, WPARAM wParam)
{
    SCROLLINFO si;
    // The bar's current position, page size and range come from GetInfo; if it fails, nothing
    // moves.
    if (!bar.GetInfo(si, SIF_ALL)) return;
    int32_t nPos = si.nPos;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        nPos -= 1;
        break;
    case SB_LINEDOWN:
        nPos += 1;
        break;
    case SB_PAGEUP:
        // For example, position 10 with a page of 5 becomes 5 on SB_PAGEUP and 15 on SB_PAGEDOWN.
        nPos -= static_cast<int32_t>(si.nPage);
        break;
    case SB_PAGEDOWN:
        nPos += static_cast<int32_t>(si.nPage);
        break;
    case SB_THUMBTRACK:
        nPos = si.nTrackPos;
        break;
    case SB_TOP:
        nPos = si.nMin;
        break;
    case SB_BOTTOM:
        nPos = si.nMax;
        break;
    // Any other code, SB_THUMBPOSITION and SB_ENDSCROLL among them, leaves the position unchanged.
    default:
        break;
    }
    // Repaints only when the position that SetPosition returns differs from the one read before.
    if (bar.SetPosition(nPos) != si.nPos) OnPaint();
}

LRESULT CALLBACK DialogSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    DialogBase* pDialog = static_cast<DialogBase*>(GetPropA(hWnd, DIALOG_PROPERTY));
    WNDPROC pfnOld = pDialog ? pDialog->m_lpfnOldWndProc : nullptr;
    // A window without a dialog object or a saved procedure falls back to the default dialog
    // procedure.
    if (!pfnOld) return DefDlgProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCDESTROY) {
        // The object may run again with a new window, which it subclasses afresh.
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        RemovePropA(hWnd, DIALOG_PROPERTY);
        pDialog->m_lpfnOldWndProc = nullptr;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}
