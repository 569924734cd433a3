/*
 * Holds an AppearanceConditionList on a modeless dialog page and drives it by sending messages, as
 * a data window's page would. Open stores the conditions and setup, then creates the window; its
 * WM_INITDIALOG reaches OnInitDialog, which attaches m_List to them. Command sends WM_COMMAND
 * synchronously, and OnCommand records what the list answered. SelectRow sets the list box
 * selection and then sends the change notification itself. Destroying the window releases the list
 * before the page object goes.
 */
#include "tests/editor/dataeditors/ConditionTestPage.h"

#include "tests/editor/dataeditors/DataEditorTestIds.h"
#include "tests/editor/recordlist/RecordListTestSupport.h"

namespace dataeditortest {

ConditionTestPage::ConditionTestPage() : DialogOf(IDD_TEST_CONDITION_PAGE, nullptr, 1, nullptr) {}

ConditionTestPage::~ConditionTestPage()
{
    // The window is destroyed here so that WM_DESTROY reaches m_List.OnDestroy while m_List is
    // still alive.
    Close();
}

bool ConditionTestPage::Open(CheckedVector<ConditionRecord>* lpConditions, const ConditionListSetup& setup)
{
    m_lpConditions = lpConditions;
    m_lpSetup = &setup;
    // Creation runs OnInitDialog, which dereferences m_lpSetup, so both fields must be set before
    // this call.
    CreateModeless(0, TRUE);
    return HasWindow();
}

void ConditionTestPage::Close()
{
    if (HasWindow()) DestroyWindow(m_hWnd);
}

LRESULT ConditionTestPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    // For WM_INITDIALOG, returning TRUE lets the dialog manager set the default focus.
    case WM_INITDIALOG: return TRUE;
    case WM_CONTEXTMENU: return m_List.OnContextMenu(hWnd, wParam, lParam);
    case WM_DESTROY: m_List.OnDestroy(); break;
    default: break;
    }
    return nHandled;
}

void ConditionTestPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    m_List.Attach(this, m_lpConditions, *m_lpSetup);
    m_bInitialised = 1;
}

void ConditionTestPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    // Each answer is appended; Command reports only the last one recorded while its message was
    // being sent.
    m_Answers.push_back(m_List.OnCommand(wParam));
}

ListAnswer ConditionTestPage::Command(WORD wId, WORD wCode)
{
    // Clearing first means a command the list never answers comes back as LIST_NOT_MINE.
    m_Answers.clear();
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(wId, wCode), reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, wId)));
    return m_Answers.empty() ? LIST_NOT_MINE : m_Answers.back();
}

std::vector<std::string> ConditionTestPage::Rows() const
{
    return kstest::ListRows(ListBox());
}

std::vector<int> ConditionTestPage::SelectedRows() const
{
    return kstest::SelectedRows(ListBox());
}

void ConditionTestPage::SelectRow(int nRow)
{
    HWND hList = ListBox();
    SetFocus(hList);
    // Index -1 clears every selection in the multi-select box. Caret and anchor are then set so
    // that a later extended selection starts at this row. Programmatic LB_SETSEL sends no
    // LBN_SELCHANGE, so the notification is sent by hand.
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    SendMessageA(hList, LB_SETSEL, TRUE, nRow);
    SendMessageA(hList, LB_SETCARETINDEX, nRow, 0);
    SendMessageA(hList, LB_SETANCHORINDEX, nRow, 0);
    Command(IDC_CONDITION_LIST, LBN_SELCHANGE);
}

}  // namespace dataeditortest
