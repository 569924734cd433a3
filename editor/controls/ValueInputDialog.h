#pragma once
// ValueInputDialog ("値の入力"): asks for one integer within a range, in a value edit
// with an up-down control, and stores it into the caller's int only on OK.
#include <cstdint>

#include "editor/controls/DialogPlacement.h"
#include "editor/controls/OneFieldDialog.h"
#include "editor/controls/ValueEditCtrl.h"

class ValueInputDialog : public OneFieldDialog<ValueInputDialog, ValueEditCtrl32> {
public:
    // Opens the dialog modally over the owner (its group stays as it is): IDOK with
    // the value stored, or 0 with the value untouched.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t* lpValue, int32_t nMin, int32_t nMax,
                       const char* szTitle, const DialogPlacement& placement);

    ValueInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement);
    ~ValueInputDialog() override;
};
