// The small shared dialogs on their own templates, driven from inside their modal
// loops: the value and text inputs (selected text on opening, OK stores, Cancel and
// the close box keep the caller's value), the message dialog (one at a time, the group
// disabled while it shows, closed on every way out of a scope) and the edit options.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/controls/MessageDialog.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/controls/StringInputDialog.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/shell/EditOptionsDialog.h"
#include "library/window/BoundEdit.h"
#include "library/window/WindowGroup.h"
#include "tests/support/TestSupport.h"

namespace {

// What runs once from the modal loop shortly after the dialog opened.
std::function<void()> g_fnStep;

void CALLBACK StepTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    KillTimer(nullptr, idEvent);
    std::function<void()> fnStep;
    fnStep.swap(g_fnStep);
    if (fnStep) fnStep();
}

void RunSoon(std::function<void()> fnStep)
{
    g_fnStep = std::move(fnStep);
    SetTimer(nullptr, 0, 50, StepTimer);
}

std::string Text(HWND hWnd)
{
    char sz[256] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

void Click(HWND hDlg, int nId)
{
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

// The selection of an edit as (start, end).
std::pair<DWORD, DWORD> Selection(HWND hEdit)
{
    DWORD nStart = 0, nEnd = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    return {nStart, nEnd};
}

// Characters of a Shift-JIS text, a double-byte pair counting as one.
int32_t CountDbcsChars(const std::string& str)
{
    int32_t n = 0;
    for (size_t i = 0; i < str.size(); ++i, ++n)
        if (IsDBCSLeadByteEx(932, static_cast<BYTE>(str[i])) && i + 1 < str.size()) ++i;
    return n;
}

// A modeless window of the group, which the message and options dialogs disable.
class GroupMember : public DialogOf<GroupMember> {
public:
    explicit GroupMember(WindowGroup* lpGroup) : DialogOf(IDD_EDIT_OPTIONS, nullptr, 1, lpGroup) {}
    ~GroupMember() override { DestroyModeless(); }
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }
    bool Disabled() const { return (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_DISABLED) != 0; }
};

struct ValueCase {
    const char* szName;
    const char* szTyped;  // null: nothing typed
    int nButton;          // the button pressed, or 0 for the close box
    INT_PTR nResult;
    int32_t nValue;
};

TEST(ValueInputDialogTest, OkStoresTheClampedValueAndCancelKeepsIt)
{
    const ValueCase cases[] = {
        {"OK stores what was typed", "77", IDC_SMALL_OK, IDOK, 77},
        {"OK holds the value to the maximum", "5000", IDC_SMALL_OK, IDOK, 100},
        {"OK untouched stores the same value", nullptr, IDC_SMALL_OK, IDOK, 42},
        {"Cancel keeps the value", "77", IDC_SMALL_CANCEL, 0, 42},
        {"the close box keeps the value", "77", 0, 0, 42},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.szName);
        int32_t nValue = 42;
        std::string strShown, strTitle;
        std::pair<DWORD, DWORD> sel{0, 2};
        RunSoon([&] {
            ValueInputDialog* lpDialog = ValueInputDialog::Live();
            ASSERT_NE(nullptr, lpDialog);
            HWND hDlg = lpDialog->m_hWnd;
            HWND hEdit = GetDlgItem(hDlg, IDC_INPUT_EDIT);
            strShown = Text(hEdit);
            strTitle = Text(hDlg);
            // Leaving the field shows its value afresh (and drops the selection): on
            // the shared test display another program's window may have taken the
            // focus meanwhile, so the selection counts while the value has it.
            if (GetFocus() == hEdit) sel = Selection(hEdit);
            if (c.szTyped) SetWindowTextA(hEdit, c.szTyped);
            if (c.nButton) Click(hDlg, c.nButton);
            else SendMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        INT_PTR nResult = ValueInputDialog::Run(nullptr, nullptr, &nValue, 1, 100, "データ数",
                                                DialogPlacement::AtPoint(120, 80));
        EXPECT_EQ(c.nResult, nResult);
        EXPECT_EQ(c.nValue, nValue);
        EXPECT_EQ("42", strShown);
        EXPECT_EQ("データ数", strTitle);
        EXPECT_EQ(0u, sel.first);  // the whole text selected, so typing replaces it
        EXPECT_EQ(2u, sel.second);
        EXPECT_EQ(nullptr, ValueInputDialog::Live());
    }
}

TEST(ValueInputDialogTest, OpensAtTheGivenScreenPoint)
{
    int32_t nValue = 3;
    RECT rc = {};
    RunSoon([&] {
        GetWindowRect(ValueInputDialog::Live()->m_hWnd, &rc);
        Click(ValueInputDialog::Live()->m_hWnd, IDC_SMALL_CANCEL);
    });
    ValueInputDialog::Run(nullptr, nullptr, &nValue, 0, 9, "x", DialogPlacement::AtPoint(130, 90));
    EXPECT_EQ(130, rc.left);
    EXPECT_EQ(90, rc.top);
}

TEST(StringInputDialogTest, TheTextStartsSelectedAndOnlyOkStoresIt)
{
    struct Case {
        int nButton;
        INT_PTR nResult;
        const char* szAfter;
    };
    for (const Case& c : {Case{IDC_SMALL_OK, IDOK, "変数B"}, Case{IDC_SMALL_CANCEL, 0, "変数A"}}) {
        SCOPED_TRACE(c.nButton);
        std::string strName = "変数A";
        std::string strTitle;
        std::pair<DWORD, DWORD> sel{9, 9};
        RunSoon([&] {
            HWND hDlg = StringInputDialog::Live()->m_hWnd;
            HWND hEdit = GetDlgItem(hDlg, IDC_INPUT_EDIT);
            strTitle = Text(hDlg);
            sel = Selection(hEdit);
            SetWindowTextA(hEdit, "変数B");
            Click(hDlg, c.nButton);
        });
        EXPECT_EQ(c.nResult, StringInputDialog::Run(nullptr, nullptr, &strName, 12, 1, "変数名の入力", nullptr, FALSE));
        EXPECT_EQ(c.szAfter, strName);
        EXPECT_EQ("変数名の入力", strTitle);
        EXPECT_EQ(0u, sel.first);
        EXPECT_EQ(static_cast<DWORD>(BytesToEditPos("変数A", 5)), sel.second);
    }
}

TEST(StringInputDialogTest, TheLengthLimitHoldsWhatIsStored)
{
    for (const char* szTyped : {"abcdefghijkl", "abcdefghijklmnop", "あいうえおかきくけこさしすせ"}) {
        SCOPED_TRACE(szTyped);
        std::string strName = "ab";
        std::string strShown;
        RunSoon([&] {
            HWND hDlg = StringInputDialog::Live()->m_hWnd;
            HWND hEdit = GetDlgItem(hDlg, IDC_INPUT_EDIT);
            SetWindowTextA(hEdit, szTyped);
            strShown = Text(hEdit);
            Click(hDlg, IDC_SMALL_OK);
        });
        EXPECT_EQ(IDOK, StringInputDialog::Run(nullptr, nullptr, &strName, 12, 1, "名前", nullptr, FALSE));
        EXPECT_EQ(strShown, strName);
        EXPECT_LE(CountDbcsChars(strName), 12);
    }
}

// The dialog windows of this thread whose caption is the text.
struct CaptionSearch {
    const char* szCaption;
    int n;
};

BOOL CALLBACK CountCaption(HWND hWnd, LPARAM lParam)
{
    CaptionSearch* s = reinterpret_cast<CaptionSearch*>(lParam);
    if (IsWindow(hWnd) && Text(hWnd) == s->szCaption) ++s->n;
    return TRUE;
}

int CountDialogs(const char* szCaption)
{
    CaptionSearch search{szCaption, 0};
    EnumThreadWindows(GetCurrentThreadId(), CountCaption, reinterpret_cast<LPARAM>(&search));
    return search.n;
}

TEST(MessageDialogTest, ASecondShowReplacesTheFirstAndCloseEnablesTheGroup)
{
    WindowGroup group;
    GroupMember member(&group);
    member.CreateModeless(0, TRUE);
    ASSERT_TRUE(member.HasWindow());
    MessageDialog::Show(nullptr, &group, "ステージを読み込んでいます...", "ステージの読み込み", nullptr,
                        MESSAGE_CENTRED, 1);
    ASSERT_NE(nullptr, MessageDialog::Current());
    EXPECT_TRUE(member.Disabled());
    EXPECT_EQ(1, CountDialogs("ステージの読み込み"));
    MessageDialog::Show(nullptr, &group, "ステージを保存しています...", "ステージの保存", &member,
                        MESSAGE_CENTRED, 1);
    EXPECT_EQ(0, CountDialogs("ステージの読み込み"));
    ASSERT_EQ(1, CountDialogs("ステージの保存"));
    HWND hDlg = MessageDialog::Current()->m_hWnd;
    EXPECT_EQ("ステージを保存しています...", Text(GetDlgItem(hDlg, IDC_MESSAGE_TEXT)));
    EXPECT_TRUE(member.Disabled());  // still disabled: the first one's end gave it back only for a moment

    MessageDialog::Close();
    EXPECT_EQ(nullptr, MessageDialog::Current());
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_EQ(0, CountDialogs("ステージの保存"));
    EXPECT_FALSE(member.Disabled());
    EXPECT_EQ(1, group.m_cgWindows.Count());  // the member alone
    MessageDialog::Close();  // nothing open: harmless
    EXPECT_FALSE(member.Disabled());
}

// Saving with an early return on failure, as the stage commands do.
int32_t SaveWithMessage(WindowGroup* lpGroup, bool bFail, bool* lpShown)
{
    MessageDialogScope message(nullptr, lpGroup, "ステージを保存しています...", "ステージの保存", nullptr,
                               MESSAGE_CENTRED, 1);
    *lpShown = MessageDialog::Current() != nullptr && CountDialogs("ステージの保存") == 1;
    if (bFail) return 0;
    return 1;
}

TEST(MessageDialogTest, TheScopeClosesTheMessageOnEveryWayOut)
{
    WindowGroup group;
    GroupMember member(&group);
    member.CreateModeless(0, TRUE);
    for (bool bFail : {true, false}) {
        SCOPED_TRACE(bFail);
        bool bShown = false;
        EXPECT_EQ(bFail ? 0 : 1, SaveWithMessage(&group, bFail, &bShown));
        EXPECT_TRUE(bShown);
        EXPECT_EQ(nullptr, MessageDialog::Current());
        EXPECT_EQ(0, CountDialogs("ステージの保存"));
        EXPECT_FALSE(member.Disabled());
    }
}

TEST(EditOptionsDialogTest, OkAndCancelEndItWithTheGroupDisabledMeanwhile)
{
    WindowGroup group;
    GroupMember member(&group);
    member.CreateModeless(0, TRUE);
    for (int nButton : {IDC_SMALL_OK, IDC_SMALL_CANCEL}) {
        bool bDisabled = false;
        std::string strTitle;
        RunSoon([&] {
            bDisabled = member.Disabled();
            strTitle = Text(EditOptionsDialog::Live()->m_hWnd);
            Click(EditOptionsDialog::Live()->m_hWnd, nButton);
        });
        EXPECT_EQ(nButton == IDC_SMALL_OK ? IDOK : 0, EditOptionsDialog::Run(nullptr, &group));
        EXPECT_TRUE(bDisabled);
        EXPECT_EQ("エディットオプション", strTitle);
        EXPECT_FALSE(member.Disabled());
    }
}

}  // namespace
