#pragma once
// OneFieldDialog: the shared form of the small dialogs that ask for one value in one
// control: the caller's title, the field's text selected on opening, OK stores the
// field, Cancel, Escape and the close box end with 0 and store nothing.
#include <cstdint>

#include "editor/controls/SmallDialogIds.h"
#include "library/window/DialogBase.h"

template <class T, class TControl>
class OneFieldDialog : public DialogOf<T> {
public:
    OneFieldDialog(WORD wResourceId, WindowBase* lpOwner, WindowGroup* lpGroup, int32_t x, int32_t y)
        : DialogOf<T>(wResourceId, lpOwner, 1, lpGroup, x, y)
    {
    }

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        int32_t nHandled = this->HandleMessage(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_CLOSE) {
            this->End(0);
            return 1;
        }
        // The dialog manager then puts the focus on the field, whose text stays selected.
        if (uMsg == WM_INITDIALOG) return TRUE;
        return nHandled ? 1 : 0;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (!this->AcceptCommand(wParam)) return;
        DialogBase::OnCommand(wParam, lParam);
        switch (LOWORD(wParam)) {
        case IDC_SMALL_OK:
            this->StoreControls();
            this->End(IDOK);
            break;
        case IDC_SMALL_CANCEL:
        case IDCANCEL: this->End(0); break;
        default: break;
        }
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        SetWindowTextA(this->m_hWnd, m_szTitle);
        this->AttachOne(&m_Field);
        this->LoadControls();
        const WPARAM SELECT_ALL_END = 99;
        SendMessageA(m_Field.m_Ctrl.m_hWnd, EM_SETSEL, 0, SELECT_ALL_END);
        this->m_bInitialised = 1;
    }

    ControlGroup<TControl> m_Field;
    const char* m_szTitle = "";
};
