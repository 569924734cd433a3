/*
 * Implements the owner dialog's message and command hooks, an editor that ends itself by a timer,
 * and two readers of a list box's rows and selection. The owner lets the base routing handle each
 * command first, then records its low word and hands the full WPARAM to the test's callback. Each
 * StandInEditor counts itself on WM_INITDIALOG and starts a 30 ms timer. On the first tick it runs
 * the shared before-end callback and ends with the shared result, so every editor a test opens
 * closes on its own.
 */
#include "tests/editor/recordlist/RecordListTestSupport.h"

namespace kstest {

bool ListOwner::Create()
{
    CreateModeless(0, TRUE);
    return HasWindow();
}

LRESULT ListOwner::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // WM_INITDIALOG answers TRUE so the system gives the default control the focus; every other
    // message returns the handler's result.
    return uMsg == WM_INITDIALOG ? TRUE : nHandled;
}

void ListOwner::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    // Recorded after the base routing and whether or not a callback is set, so the list holds
    // every command's identifier in arrival order.
    m_Commands.push_back(LOWORD(wParam));
    if (m_fnCommand) m_fnCommand(wParam);
}

INT_PTR StandInEditor::s_nResult = 1;
std::function<void(StandInEditor&)> StandInEditor::s_fnBeforeEnd;
int StandInEditor::s_nOpened = 0;

StandInEditor::StandInEditor(WORD wId, WindowBase* lpOwner, int32_t nKind, WindowGroup* lpGroup,
                             BoundControl* lpPlace, BOOL bCentre)
    : DialogOf(wId, lpOwner, nKind, lpGroup, lpPlace, bCentre)
{
}

StandInEditor::StandInEditor(WORD wId, WindowBase* lpOwner, int32_t nKind, EditContext* lpContext,
                             WindowGroup* lpGroup, BoundControl* lpPlace, BOOL bCentre)
    : DialogOf(wId, lpOwner, nKind, lpGroup, lpPlace, bCentre), m_lpContext(lpContext)
{
}

LRESULT StandInEditor::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_INITDIALOG) {
        ++s_nOpened;
        // Ending is deferred to a tick of this 30 ms timer (id 1), so the editor ends only after
        // its message loop is running.
        SetTimer(hWnd, 1, 30, nullptr);
        return TRUE;
    }
    if (uMsg == WM_TIMER && wParam == 1) {
        // The timer is stopped before the callback runs, so no second tick can end the same editor
        // again.
        KillTimer(hWnd, 1);
        if (s_fnBeforeEnd) s_fnBeforeEnd(*this);
        End(s_nResult);
        return TRUE;
    }
    return nHandled;
}

std::vector<std::string> ListRows(HWND hList)
{
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // Sized by LB_GETTEXTLEN plus one byte for the terminator; the resize at the first NUL
        // drops that byte and anything after it.
        std::string s(static_cast<size_t>(SendMessageA(hList, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
        s.resize(s.find('\0'));
        rows.push_back(s);
    }
    return rows;
}

std::vector<int> SelectedRows(HWND hList)
{
    std::vector<int> rows;
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    const bool bMulti = (GetWindowLongA(hList, GWL_STYLE) & LBS_EXTENDEDSEL) != 0;
    for (int i = 0; i < n; ++i) {
        // An extended-selection list is asked row by row; a single-selection list has one current
        // row, and with none selected LB_GETCURSEL gives -1, which matches no index.
        bool bSel = bMulti ? SendMessageA(hList, LB_GETSEL, i, 0) > 0 : SendMessageA(hList, LB_GETCURSEL, 0, 0) == i;
        if (bSel) rows.push_back(i);
    }
    return rows;
}

}  // namespace kstest
