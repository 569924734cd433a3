/*
 * Runs the integer input dialog. Each run frees any dialog left from before, builds a new one and
 * binds its single edit to the caller's int, with the range and an up-down step of 1. It then
 * frees the dialog once the modal loop returns. The static pointer is cleared by the destructor,
 * so a dialog deleted by other code is not freed twice.
 */
#include "editor/controls/ValueInputDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/controls/SmallDialogIds.h"
#include "library/core/MessageBox.h"

namespace {
// The dialog still held from an earlier run (none once a run has ended).
ValueInputDialog* s_lpHeld = nullptr;
}  // namespace

INT_PTR ValueInputDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t* lpValue, int32_t nMin,
                              int32_t nMax, const char* szTitle, const DialogPlacement& placement)
{
    SafeDelete(&s_lpHeld);
    s_lpHeld = new (std::nothrow) ValueInputDialog(lpOwner, lpGroup, placement);
    // On a failed allocation nothing is shown and the caller's value stays untouched.
    if (!s_lpHeld) {
        OutOfMemoryExit();
        return 0;
    }
    s_lpHeld->m_Field.m_Desc.Set(IDC_INPUT_EDIT, lpValue, nMin, nMax, IDC_INPUT_SPIN, 1);
    // A null title is kept as empty text.
    s_lpHeld->m_szTitle = szTitle ? szTitle : "";
    INT_PTR nResult = s_lpHeld->DoModal(0);
    SafeDelete(&s_lpHeld);
    return nResult;
}

ValueInputDialog::ValueInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement)
    : OneFieldDialog(IDD_VALUE_INPUT, lpOwner, lpGroup, placement.x, placement.y)
{
    ApplyDialogPlacement(this, placement);
}

ValueInputDialog::~ValueInputDialog()
{
    // Only the held dialog clears the pointer; any other instance leaves it alone.
    if (s_lpHeld == this) s_lpHeld = nullptr;
}
