/*
 * Runs the string input dialog modally through s_lpHeld, which holds an object only for the span
 * of one Run. The object is created, bound to the caller's string, shown, and deleted before Run
 * returns.
 */
#include "editor/controls/StringInputDialog.h"

#include <new>

#include "editor/controls/DialogHolder.h"
#include "editor/controls/SmallDialogIds.h"
#include "library/core/MessageBox.h"

namespace {
StringInputDialog* s_lpHeld = nullptr;
}  // namespace

INT_PTR StringInputDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, std::string* lpText, int32_t nLimit,
                               int32_t bCountChars, const char* szTitle, BoundControl* lpAnchor, BOOL bCenter)
{
    // Any dialog still held is deleted first, so at most one exists at a time.
    SafeDelete(&s_lpHeld);
    s_lpHeld = new (std::nothrow) StringInputDialog(lpOwner, lpGroup, DialogPlacement::NextTo(lpAnchor, bCenter));
    if (!s_lpHeld) {
        OutOfMemoryExit();
        return 0;
    }
    // The edit is bound directly to the caller's string; OneFieldDialog writes to it only on OK.
    s_lpHeld->m_Field.m_Desc.Set(IDC_INPUT_EDIT, lpText, nLimit, bCountChars);
    s_lpHeld->m_szTitle = szTitle ? szTitle : "";
    INT_PTR nResult = s_lpHeld->DoModal(0);
    SafeDelete(&s_lpHeld);
    return nResult;
}

StringInputDialog::StringInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement)
    : OneFieldDialog(IDD_STRING_INPUT, lpOwner, lpGroup, placement.x, placement.y)
{
    ApplyDialogPlacement(this, placement);
}

StringInputDialog::~StringInputDialog()
{
    if (s_lpHeld == this) s_lpHeld = nullptr;
}
