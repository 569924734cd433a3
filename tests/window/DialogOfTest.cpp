// The dialog template: one static procedure and one live instance per class, the
// procedure forwarding every message to the live instance's message handler, so a
// dialog class writes only its handler.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"
#include "tests/window/WindowTestSupport.h"

namespace {

const UINT_PTR END_TIMER = 1;
const UINT_PTR GUARD_TIMER = 2;

// A dialog as a dialog class of the programs writes it: its handler and nothing
// else. It ends itself with its result shortly after it is up.
template <class Self>
class EndingDialog : public DialogOf<Self> {
public:
    explicit EndingDialog(INT_PTR nResult, WindowGroup* lpGroup = nullptr)
        : DialogOf<Self>(IDD_PLAIN, nullptr, 1, lpGroup), m_nResult(nResult)
    {
    }

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        m_Messages.push_back(uMsg);
        if (uMsg == WM_COMMAND) m_Commands.push_back(wParam);
        int32_t nHandled = this->HandleMessage(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_TIMER && (wParam == END_TIMER || wParam == GUARD_TIMER)) {
            KillTimer(hWnd, END_TIMER);
            KillTimer(hWnd, GUARD_TIMER);
            this->End(wParam == END_TIMER ? m_nResult : -2);
            return TRUE;
        }
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        if (!this->m_bModeless) SetTimer(this->m_hWnd, END_TIMER, 20, nullptr);
        SetTimer(this->m_hWnd, GUARD_TIMER, 5000, nullptr);
        this->m_bInitialised = 1;
    }

    int Count(UINT uMsg) const { return static_cast<int>(std::count(m_Messages.begin(), m_Messages.end(), uMsg)); }

    INT_PTR m_nResult;
    std::vector<UINT> m_Messages;
    std::vector<WPARAM> m_Commands;
};

class NameDialog : public EndingDialog<NameDialog> {
public:
    using EndingDialog::EndingDialog;
};

class OptionDialog : public EndingDialog<OptionDialog> {
public:
    using EndingDialog::EndingDialog;
};

TEST(DialogOfTest, EachClassHasItsOwnProcedureAndLiveInstance)
{
    EXPECT_EQ(NameDialog::Live(), nullptr);
    NameDialog name(5);
    OptionDialog option(6);
    EXPECT_EQ(NameDialog::Live(), &name);
    EXPECT_EQ(OptionDialog::Live(), &option);
    EXPECT_EQ(name.m_lpfnDlgProc, &NameDialog::DlgProc);
    EXPECT_EQ(option.m_lpfnDlgProc, &OptionDialog::DlgProc);
    EXPECT_NE(name.m_lpfnDlgProc, option.m_lpfnDlgProc);

    // Each modal run reaches its own class's instance only.
    EXPECT_EQ(name.DoModal(0), 5);
    EXPECT_EQ(option.DoModal(0), 6);
    EXPECT_EQ(name.Count(WM_INITDIALOG), 1);
    EXPECT_EQ(option.Count(WM_INITDIALOG), 1);
    EXPECT_EQ(name.m_hWnd, nullptr);

    // The same instance runs again.
    EXPECT_EQ(name.DoModal(0), 5);
    EXPECT_EQ(name.Count(WM_INITDIALOG), 2);
}

TEST(DialogOfTest, TheInstanceMadeLastIsLiveUntilItGoes)
{
    NameDialog first(1);
    {
        NameDialog second(2);
        EXPECT_EQ(NameDialog::Live(), &second);
        EXPECT_EQ(second.DoModal(0), 2);
        EXPECT_EQ(first.Count(WM_INITDIALOG), 0);
    }
    // With the live instance gone the class has none: the procedure leaves every
    // message to the dialog manager and reaches no object.
    EXPECT_EQ(NameDialog::Live(), nullptr);
    EXPECT_EQ(NameDialog::DlgProc(nullptr, WM_COMMAND, IDOK, 0), FALSE);
    EXPECT_TRUE(first.m_Messages.empty());
}

TEST(DialogOfTest, ModelessDialogCreatedWithTheClassProcedureJoinsItsGroup)
{
    WindowGroup group;
    OptionDialog option(0, &group);
    option.m_bModeless = 1;
    HWND hWnd = CreateDialogParamA(option.m_hInstance, MAKEINTRESOURCEA(IDD_PLAIN), nullptr, option.m_lpfnDlgProc, 0);
    ASSERT_TRUE(hWnd);
    EXPECT_EQ(option.m_hWnd, hWnd);
    EXPECT_EQ(group.m_cgWindows, (CheckedVector<WindowBase*>{&option}));
    SendMessageA(hWnd, WM_COMMAND, 4321, 0);
    EXPECT_EQ(std::count(option.m_Commands.begin(), option.m_Commands.end(), 4321u), 1);
    option.End(0);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_GE(option.Count(WM_DESTROY), 1);
}

}  // namespace
