/*
 * Asks for one integer within a range through a modal dialog and writes it to the caller's int
 * only on OK. Run releases any dialog left from an earlier run, creates a new one and binds its
 * value edit and spin control to the caller's pointer and limits. It then sets the title, runs the
 * dialog modally and deletes it afterwards. OnInitDialog attaches and loads the control and
 * selects its text. OK stores the control before ending with IDOK; every other way out ends with
 * 0.
 */
#include "editor/shell/ValueInputDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/shell/SmallDialogIds.h"
#include "library/core/MessageBox.h"

namespace {
// The dialog still held from an earlier run (none once a run has ended).
ValueInputDialog* s_lpHeld = nullptr;
const WPARAM SELECT_ALL_END = 99;
}  // namespace

INT_PTR ValueInputDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t* lpValue, int32_t nMin,
                              int32_t nMax, const char* szTitle, const DialogPlacement& placement)
{
    SafeDelete(&s_lpHeld);
    s_lpHeld = new (std::nothrow) ValueInputDialog(lpOwner, lpGroup, placement);
    if (!s_lpHeld) {
        OutOfMemoryExit();
        return 0;
    }
    s_lpHeld->m_Value.m_Desc.Set(IDC_INPUT_EDIT, lpValue, nMin, nMax, IDC_INPUT_SPIN, 1);
    s_lpHeld->m_szTitle = szTitle ? szTitle : "";
    INT_PTR nResult = s_lpHeld->DoModal(0);
    SafeDelete(&s_lpHeld);
    return nResult;
}

ValueInputDialog::ValueInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement)
    : DialogOf(IDD_VALUE_INPUT, lpOwner, 1, lpGroup, placement.x, placement.y)
{
    ApplyDialogPlacement(this, placement);
}

ValueInputDialog::~ValueInputDialog()
{
    // Clears the shared pointer so that s_lpHeld never points at a deleted dialog.
    if (s_lpHeld == this) s_lpHeld = nullptr;
}

LRESULT ValueInputDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // The close box ends like Cancel, after the base has handled the message.
    if (uMsg == WM_CLOSE) {
        End(0);
        return 1;
    }
    // The dialog manager then puts the focus on the value, whose text stays selected.
    if (uMsg == WM_INITDIALOG) return TRUE;
    return nHandled ? 1 : 0;
}

void ValueInputDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SMALL_OK:
        // Stores before End, so the caller's int changes only on this path.
        StoreControls();
        End(IDOK);
        break;
    case IDC_SMALL_CANCEL:
    case IDCANCEL: End(0); break;
    default: break;
    }
}

void ValueInputDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_szTitle);
    AttachOne(&m_Value);
    LoadControls();
    // Selecting the shown text lets typing replace it at once.
    SendMessageA(m_Value.m_Ctrl.m_hWnd, EM_SETSEL, 0, SELECT_ALL_END);
    m_bInitialised = 1;
}
