/*
 * Runs a property-sheet page bound through its field table: it binds, attaches and loads the
 * controls on init, works out the enables around each change, and reports every change to the
 * sheet.
 */
#include "editor/controls/FieldSheetPage.h"

#include <prsht.h>

FieldSheetPage::FieldSheetPage(WORD wTemplateId, WindowGroup* lpGroup) : DialogBase(wTemplateId, nullptr, 2, lpGroup)
{
}

void FieldSheetPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    if (!m_bInitialised || !HasWindow()) return;
    OnOwnCommand(wParam, lParam);
    // OnOwnCommand can leave the page without a window, so the window is checked again before the
    // enables are updated and the sheet is told.
    if (!HasWindow()) return;
    if (ChangedControlId(wParam)) UpdateEnables();
    AfterCommand();
    SendMessageA(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void FieldSheetPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    BindFields();
    m_Fields.Attach(this);
    AttachOwnControls();
    UpdateEnables();
    LoadControls();
    AfterLoad();
    UpdateEnables();
    m_bInitialised = 1;
}

void FieldSheetPage::Store()
{
    if (!m_bInitialised || !HasWindow()) return;
    m_Fields.EndEdits();
    StoreControls();
}
