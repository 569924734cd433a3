#pragma once
// A page that holds an appearance-condition list as the data windows' first pages do
// (DataEditorTestResources.rc): made modeless and shown, its commands routed to the
// list first, each answer kept.
#include <windows.h>

#include <string>
#include <vector>

#include "editor/dataeditors/AppearanceConditionList.h"
#include "library/window/DialogBase.h"

namespace dataeditortest {

class ConditionTestPage : public DialogOf<ConditionTestPage> {
public:
    ConditionTestPage();
    // The list goes with the window: its list box reaches it until WM_DESTROY.
    ~ConditionTestPage() override;
    // Made modeless and shown over the conditions; false when it could not be made.
    bool Open(CheckedVector<ConditionRecord>* lpConditions, const ConditionListSetup& setup);
    void Close();

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // A command as a button, a key or a menu item sends it; the list's answer.
    ListAnswer Command(WORD wId, WORD wCode = BN_CLICKED);
    // The rows as the list box shows them, and the rows it shows selected.
    std::vector<std::string> Rows() const;
    std::vector<int> SelectedRows() const;
    // Makes one row current and alone selected, as a click on it does.
    void SelectRow(int nRow);
    HWND ListBox() const { return GetDlgItem(m_hWnd, IDC_CONDITION_LIST); }

    AppearanceConditionList m_List;
    std::vector<ListAnswer> m_Answers;

private:
    CheckedVector<ConditionRecord>* m_lpConditions = nullptr;
    const ConditionListSetup* m_lpSetup = nullptr;
};

}  // namespace dataeditortest
