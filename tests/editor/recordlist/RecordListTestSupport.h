#pragma once
// The record list tests' stand-ins: an owner dialog of two list boxes that routes its
// commands to whatever lists the test gives it, and an element editor that ends by a
// timer with the result the test chose.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/recordlist/RecordListTypes.h"
#include "tests/editor/recordlist/RecordListTestIds.h"

namespace kstest {

class ListOwner : public DialogOf<ListOwner> {
public:
    ListOwner() : DialogOf(IDD_LIST_OWNER, nullptr, 1, nullptr) {}
    // The lists must outlive the window: their list boxes reach them until WM_DESTROY.
    ~ListOwner() override
    {
        if (HasWindow()) DestroyWindow(m_hWnd);
    }
    // Created modeless and shown; false when the window could not be made.
    bool Create();
    HWND Item(int nId) const { return GetDlgItem(m_hWnd, nId); }

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What the owner does with each command after the base routing (an owner asks its
    // lists' handlers here).
    std::function<void(WPARAM)> m_fnCommand;
    std::vector<WORD> m_Commands;
};

class StandInEditor : public DialogOf<StandInEditor> {
public:
    StandInEditor(WORD wId, WindowBase* lpOwner, int32_t nKind, WindowGroup* lpGroup, BoundControl* lpPlace,
                  BOOL bCentre);
    StandInEditor(WORD wId, WindowBase* lpOwner, int32_t nKind, EditContext* lpContext, WindowGroup* lpGroup,
                  BoundControl* lpPlace, BOOL bCentre);
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // The result every stand-in ends with, what it runs just before it ends, and how
    // many have been opened.
    static INT_PTR s_nResult;
    static std::function<void(StandInEditor&)> s_fnBeforeEnd;
    static int s_nOpened;
    EditContext* m_lpContext = nullptr;
};

// The rows of a list box as Shift-JIS texts.
std::vector<std::string> ListRows(HWND hList);
// The rows that the list box shows selected.
std::vector<int> SelectedRows(HWND hList);

}  // namespace kstest
