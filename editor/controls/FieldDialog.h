#pragma once
// FieldDialog: the shared form of the modal dialogs that edit one record through a
// field table: OnInitDialog hides the dialog's picture 1006, binds the table
// (BindFields), attaches and loads the controls, runs UpdateEnables and becomes
// initialised; "OK" (1000) ends every edit, stores every control into the record and
// ends with IDOK; "ｷｬﾝｾﾙ" (1001), Escape and the close box end with 0 and store
// nothing. Once initialised, a command that changed a bound control runs
// UpdateEnables, and every handled message ends with OnPaint.
//
// A dialog class T derives from FieldDialog<T>, binds its table in BindFields and
// writes UpdateEnables, OnOwnCommand and OnPaint where it needs them.
#include <windows.h>

#include <cstdint>

#include "editor/controls/FieldBinding.h"
#include "library/window/DialogBase.h"

const WORD FIELD_DIALOG_OK = 1000;
const WORD FIELD_DIALOG_CANCEL = 1001;
const WORD FIELD_DIALOG_PICTURE = 1006;

template <class T>
class FieldDialog : public DialogOf<T> {
public:
    using DialogOf<T>::DialogOf;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        const int32_t nHandled = this->HandleMessage(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_CLOSE) {
            this->End(0);
            return 1;
        }
        if (uMsg == WM_INITDIALOG) return TRUE;
        if (!nHandled) return 0;
        if (this->m_bInitialised && this->HasWindow()) this->OnPaint();
        return 1;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (!this->AcceptCommand(wParam)) return;
        DialogBase::OnCommand(wParam, lParam);
        switch (LOWORD(wParam)) {
        case FIELD_DIALOG_OK:
            if (!CanStore()) return;
            m_Fields.EndEdits();
            this->StoreControls();
            this->End(IDOK);
            return;
        case FIELD_DIALOG_CANCEL:
        case IDCANCEL:
            this->End(0);
            return;
        default:
            break;
        }
        OnOwnCommand(wParam, lParam);
        if (this->m_bInitialised && this->HasWindow() && this->ChangedControlId(wParam)) UpdateEnables();
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        ShowWindow(GetDlgItem(this->m_hWnd, FIELD_DIALOG_PICTURE), SW_HIDE);
        BindFields();
        m_Fields.Attach(this);
        AttachOwnControls();
        this->LoadControls();
        UpdateEnables();
        this->m_bInitialised = 1;
    }

    // Enabling and ranges from the current states of the controls.
    virtual void UpdateEnables() {}

protected:
    // Binds m_Fields on the record (and the dialog's own values).
    virtual void BindFields() = 0;
    // Controls that no table row describes (buttons, labels, pictures).
    virtual void AttachOwnControls() {}
    // The dialog's own commands, after the bound control took its notification.
    virtual void OnOwnCommand(WPARAM wParam, LPARAM lParam) {}
    // A check before OK stores; false keeps the dialog open with nothing stored.
    virtual bool CanStore() { return true; }

    FieldBinding m_Fields;
};
