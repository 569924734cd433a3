/*
 * Runs a modal one-line text dialog through the static Run, which keeps the only instance in
 * s_lpHeld. Run frees any earlier instance, builds the dialog next to an anchor, binds the edit to
 * the caller's string with its limit, and shows it modally before freeing it. OnInitDialog loads
 * the string into the edit and selects it. OK stores the edit back before ending with IDOK, while
 * the other exits end with 0.
 */
#include "editor/shell/StringInputDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/shell/SmallDialogIds.h"
#include "library/core/MessageBox.h"

namespace {
StringInputDialog* s_lpHeld = nullptr;
// EM_SETSEL from 0 to this end selects text up to character 99, or the whole text when it is
// shorter.
const WPARAM SELECT_ALL_END = 99;
}  // namespace

INT_PTR StringInputDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, std::string* lpText, int32_t nLimit,
                               int32_t bCountChars, const char* szTitle, BoundControl* lpAnchor, BOOL bCenter)
{
    SafeDelete(&s_lpHeld);
    s_lpHeld = new (std::nothrow) StringInputDialog(lpOwner, lpGroup, DialogPlacement::NextTo(lpAnchor, bCenter));
    if (!s_lpHeld) {
        OutOfMemoryExit();
        return 0;
    }
    s_lpHeld->m_Text.m_Desc.Set(IDC_INPUT_EDIT, lpText, nLimit, bCountChars);
    s_lpHeld->m_szTitle = szTitle ? szTitle : "";
    INT_PTR nResult = s_lpHeld->DoModal(0);
    SafeDelete(&s_lpHeld);
    return nResult;
}

StringInputDialog::StringInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement)
    : DialogOf(IDD_STRING_INPUT, lpOwner, 1, lpGroup, placement.x, placement.y)
{
    ApplyDialogPlacement(this, placement);
}

StringInputDialog::~StringInputDialog()
{
    // Clears the holder so that a dialog deleted by other means leaves no stale pointer in
    // s_lpHeld.
    if (s_lpHeld == this) s_lpHeld = nullptr;
}

LRESULT StringInputDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // HandleMessage sees every message first. WM_CLOSE then ends the dialog with 0, the same
    // result as Cancel.
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (uMsg == WM_INITDIALOG) return TRUE;
    return nHandled ? 1 : 0;
}

void StringInputDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SMALL_OK:
        StoreControls();
        End(IDOK);
        break;
    case IDC_SMALL_CANCEL:
    case IDCANCEL: End(0); break;
    default: break;
    }
}

void StringInputDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_szTitle);
    AttachOne(&m_Text);
    LoadControls();
    SendMessageA(m_Text.m_Ctrl.m_hWnd, EM_SETSEL, 0, SELECT_ALL_END);
    m_bInitialised = 1;
}
