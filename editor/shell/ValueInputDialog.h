#pragma once
// ValueInputDialog ("値の入力"): asks for one integer within a range, in a value edit
// with an up-down control, and stores it into the caller's int only on OK.
#include <cstdint>

#include "editor/controls/ValueEditCtrl.h"
#include "editor/shell/DialogPlacement.h"
#include "library/window/DialogBase.h"

class ValueInputDialog : public DialogOf<ValueInputDialog> {
public:
    // Opens the dialog modally over the owner (its group stays as it is): IDOK with
    // the value stored, or 0 with the value untouched.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t* lpValue, int32_t nMin, int32_t nMax,
                       const char* szTitle, const DialogPlacement& placement);

    ValueInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement);
    ~ValueInputDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    ControlGroup<ValueEditCtrl32> m_Value;
    const char* m_szTitle = "";
};
