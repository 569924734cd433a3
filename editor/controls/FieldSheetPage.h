#pragma once
// FieldSheetPage: the common form of a property-sheet page bound through a field
// table: the table bound on OnInitDialog, the enables worked out before and after
// loading and after every change of a bound control, each change reported to the
// sheet (PSM_CHANGED, which enables its Apply button). The sheet's own messages
// (apply, activation, destruction) stay with the page that knows its sheet.
#include <windows.h>

#include "editor/controls/FieldBinding.h"
#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"

class FieldSheetPage : public DialogBase {
public:
    FieldSheetPage(WORD wTemplateId, WindowGroup* lpGroup);

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    virtual void UpdateEnables() {}
    // Every bound control into its field (nothing while the page was never shown).
    void Store();

    FieldBinding m_Fields;

protected:
    virtual void BindFields() = 0;
    virtual void AttachOwnControls() {}
    virtual void AfterLoad() {}
    virtual void OnOwnCommand(WPARAM, LPARAM) {}
    // After a command was handled and the enables followed it, before the sheet hears.
    virtual void AfterCommand() {}
};
