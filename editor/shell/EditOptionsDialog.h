#pragma once
// EditOptionsDialog ("エディットオプション"): the edit options, which hold no
// settings of their own yet; OK ends with IDOK and stores nothing, Cancel with 0.
#include "library/window/DialogBase.h"

class EditOptionsDialog : public DialogOf<EditOptionsDialog> {
public:
    // Runs the dialog modally with the owner's group disabled and deletes it; its
    // result.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup);

    EditOptionsDialog(WindowBase* lpOwner, WindowGroup* lpGroup);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
