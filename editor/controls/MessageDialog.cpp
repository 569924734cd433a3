/*
 * Keeps at most one message dialog alive through the file-level pointer s_lpOpen. Show replaces
 * any open dialog with a new modeless one and Close deletes it. The destructor unregisters only
 * the dialog that s_lpOpen names. Caption and text are copied into the object before its window
 * exists, so OnInitDialog can set them during creation.
 */
#include "editor/controls/MessageDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/controls/SmallDialogIds.h"
#include "library/core/MessageBox.h"
#include "library/window/Cursors.h"

namespace {
MessageDialog* s_lpOpen = nullptr;
}  // namespace

void MessageDialog::Show(WindowBase* lpOwner, WindowGroup* lpGroup, const char* szText, const char* szCaption,
                         WindowBase* lpAnchor, int32_t nPlacement, int32_t bWaitCursor)
{
    // A second Show while one is open replaces the open dialog rather than stacking a new window
    // on it.
    SafeDelete(&s_lpOpen);
    s_lpOpen = new (std::nothrow) MessageDialog(lpOwner, lpGroup, lpAnchor, nPlacement == MESSAGE_CENTRED);
    if (!s_lpOpen) {
        OutOfMemoryExit();
        return;
    }
    s_lpOpen->m_strText = szText ? szText : "";
    s_lpOpen->m_strCaption = szCaption ? szCaption : "";
    s_lpOpen->CreateModeless(DIALOG_DISABLE_OWNER, TRUE);
    // s_lpOpen is read again after creation because deleting the dialog clears it; UpdateWindow
    // paints the text at once rather than waiting for a later paint message.
    if (s_lpOpen && s_lpOpen->HasWindow()) {
        SetDlgItemTextA(s_lpOpen->m_hWnd, IDC_MESSAGE_TEXT, s_lpOpen->m_strText.c_str());
        UpdateWindow(s_lpOpen->m_hWnd);
    }
    if (bWaitCursor) SetWaitCursor();
}

void MessageDialog::Close()
{
    SafeDelete(&s_lpOpen);
    SetArrowCursor();
}

MessageDialog* MessageDialog::Current()
{
    return s_lpOpen;
}

MessageDialog::MessageDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WindowBase* lpAnchor, BOOL bCenter)
    : DialogOf(IDD_MESSAGE, lpOwner, 1, lpGroup, lpAnchor, bCenter)
{
}

MessageDialog::~MessageDialog()
{
    DestroyModeless();
    // Only the registered dialog unregisters itself, so deleting any other instance leaves
    // s_lpOpen alone.
    if (s_lpOpen == this) s_lpOpen = nullptr;
}

LRESULT MessageDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // The close box ends the dialog with 0; WM_INITDIALOG returns TRUE so the dialog manager sets
    // the default focus.
    if (uMsg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (uMsg == WM_INITDIALOG) return TRUE;
    return nHandled ? 1 : 0;
}

void MessageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_strCaption.c_str());
    SetDlgItemTextA(m_hWnd, IDC_MESSAGE_TEXT, m_strText.c_str());
    m_bInitialised = 1;
}
