/*
 * Runs the edit-options dialog. Run shows it modally through RunHeldDialog, and OnCommand ends it
 * with IDOK or 0 depending on the button. MsgProc ends it with 0 on WM_CLOSE and repaints it after
 * each handled command.
 */
#include "editor/shell/EditOptionsDialog.h"

#include "editor/controls/DialogHolder.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageEditWindow.h"

INT_PTR EditOptionsDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return RunHeldDialog<EditOptionsDialog>(DIALOG_DISABLE_OWNER, lpOwner, lpGroup);
}

EditOptionsDialog::EditOptionsDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_EDIT_OPTIONS, lpOwner, 1, lpGroup)
{
}

LRESULT EditOptionsDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // Closing the window ends the dialog with 0, as Cancel does.
    if (uMsg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (uMsg == WM_INITDIALOG) return TRUE;
    if (!nHandled) return 0;
    // A handled command may have changed what the dialog shows.
    if (uMsg == WM_COMMAND && HasWindow()) InvalidateRect(m_hWnd, nullptr, FALSE);
    return 1;
}

void EditOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SMALL_OK: End(IDOK); break;
    case IDC_SMALL_CANCEL:
    // IDCANCEL, sent by the Esc key, ends the dialog as the Cancel button does.
    case IDCANCEL: End(0); break;
    default: break;
    }
}

void EditOptionsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Set after the base initialisation has run.
    m_bInitialised = 1;
}

void RunEditOptionsDialog(StageEditWindow* lpStageWindow)
{
    EditOptionsDialog::Run(lpStageWindow, lpStageWindow ? lpStageWindow->m_lpGroup : nullptr);
}
