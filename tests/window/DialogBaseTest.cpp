// Dialog base: modal runs with the owner's group hidden or disabled, subclassing and
// hooking, routing of notifications, keys and scroll messages to the bound controls,
// the dialog's own scroll bars.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using kstest::PumpMessages;
using kstest::ScriptedDialog;
using kstest::TestFrame;

// A control that records which of its handlers ran, with a settable answer for
// OnNotify and OnScroll.
class RecordingControl : public BoundControl {
public:
    // Kind and id are set directly on the base fields. The log and the name are kept as pointers,
    // so both must outlive the control.
    RecordingControl(int32_t nKind, WORD wId, std::vector<std::string>* pLog, const char* szName)
        : m_pLog(pLog), m_szName(szName)
    {
        m_nKind = nKind;
        m_wId = wId;
    }
    void LoadToControl() override { Log("load"); }
    void StoreFromControl() override { Log("store"); }
    void OnChange() override { Log("change"); }
    void OnEndEdit() override { Log("endedit"); }
    void Redraw() override { Log("redraw"); }
    void RestoreSelection() override { Log("restore"); }
    // Returns m_nAnswer so a test can make one control claim a notification. In the
    // notify-and-scroll test, a nonzero answer is what stops the dialog from offering it to later
    // controls.
    int32_t OnNotify(WPARAM, NMHDR*) override
    {
        Log("notify");
        return m_nAnswer;
    }
    int32_t OnScroll(WPARAM, LPARAM) override
    {
        Log("scroll");
        return m_nAnswer;
    }
    // The entry carries the key code in decimal, so VK_F5 (116) logs as "a:key116".
    void OnKeyDown(WPARAM wKey, LPARAM, int32_t) override { Log(("key" + std::to_string(wKey)).c_str()); }

    // The default 0 declines, so the dialog moves on to the next control.
    int32_t m_nAnswer = 0;

private:
    // Each entry is "name:what", so one shared log keeps the order of calls across all controls.
    void Log(const char* szWhat) { m_pLog->push_back(std::string(m_szName) + ":" + szWhat); }
    std::vector<std::string>* m_pLog;
    const char* m_szName;
};

TEST(DialogBaseTest, ModalDialogShowsItsJapaneseCaptionIsHookedAndReturnsItsResult)
{
    ScriptedDialog dlg(IDD_PLAIN);
    std::string strCaption;
    bool bSubclassed = false;
    bool bHooked = false;
    INT_PTR nAgain = -1;
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        strCaption = kstest::WindowText(d.m_hWnd);
        // Subclassed means two things: the window property points back to this dialog object, and
        // the window procedure has been replaced by DialogSubclassProc.
        bSubclassed = GetPropA(d.m_hWnd, DIALOG_PROPERTY) == &d &&
                      reinterpret_cast<WNDPROC>(GetWindowLongPtrA(d.m_hWnd, GWLP_WNDPROC)) == DialogSubclassProc;
        // The hook property must hold this dialog's own hook, which is bound to this window in
        // mode 0. The modeless test expects mode 1.
        bHooked = GetPropA(d.m_hWnd, KEYBOARD_HOOK_PROPERTY) == &d.m_Hook && cHook::IsInstalled() &&
                  d.m_Hook.m_hWnd == d.m_hWnd && d.m_Hook.m_nMode == 0;
        // The nested call returns 0 at once instead of opening a second window while this one
        // runs.
        nAgain = d.DoModal(0);  // a dialog runs once at a time
        // This value is what Run returns and what m_nEndResult keeps.
        d.End(7);
    };
    EXPECT_EQ(dlg.Run(), 7);
    EXPECT_EQ(strCaption, "ランキング入力～表示");
    EXPECT_TRUE(bSubclassed);
    EXPECT_TRUE(bHooked);
    EXPECT_EQ(nAgain, 0);
    // The handle is cleared when the run ends, which lets the same object run again below.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_nEndResult, 7);
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());

    // The same object runs again, and its new window is subclassed afresh.
    bSubclassed = false;
    EXPECT_EQ(dlg.Run(), 7);
    EXPECT_TRUE(bSubclassed);
    // UnhookAll removes whatever hook the two runs left, so later tests start with none installed.
    cHook::UnhookAll();
    EXPECT_FALSE(cHook::IsInstalled());
}

// Two windows of a group's first list and one of its second list, plus a second-list
// entry whose window does not exist yet.
struct GroupFixture {
    // The sheet entries hold the address of an HWND rather than a handle. The second entry
    // therefore follows sheet's handle as it is created, and the first one points at a null handle
    // that the dialog has to pass over.
    explicit GroupFixture(bool bVisible)
    {
        for (TestFrame* f : {&a, &b, &sheet}) {
            f->Configure(120, 80, 0, 0, 800, 600, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
            f->Create(10, 10, bVisible);
        }
        group.m_cgWindows.push_back(&a);
        group.m_cgWindows.push_back(&b);
        group.m_cgSheets.push_back(GroupSheetEntry{&hNoWindow, nullptr, nullptr});
        group.m_cgSheets.push_back(GroupSheetEntry{&sheet.m_hWnd, nullptr, nullptr});
    }
    // Counts only the three real windows: 3 when all are visible, 0 when all are hidden.
    int Visible() const
    {
        return !!IsWindowVisible(a.m_hWnd) + !!IsWindowVisible(b.m_hWnd) + !!IsWindowVisible(sheet.m_hWnd);
    }
    int Enabled() const
    {
        return !!IsWindowEnabled(a.m_hWnd) + !!IsWindowEnabled(b.m_hWnd) + !!IsWindowEnabled(sheet.m_hWnd);
    }
    TestFrame a, b, sheet;
    HWND hNoWindow = nullptr;
    WindowGroup group;
};

TEST(DialogBaseTest, ModalDialogHidesItsOwnersGroupAndShowsItAgain)
{
    GroupFixture g(true);
    ASSERT_EQ(g.Visible(), 3);
    int nVisible = -1;
    int nEnabled = -1;
    ScriptedDialog dlg(IDD_PLAIN, nullptr, &g.group);
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        nVisible = g.Visible();
        nEnabled = g.Enabled();
        d.End(IDOK);
    };
    // With DIALOG_HIDE_OWNER the three windows are hidden during the run (0 visible) but stay
    // enabled (3). They are shown again afterwards.
    EXPECT_EQ(dlg.Run(DIALOG_HIDE_OWNER), IDOK);
    EXPECT_EQ(nVisible, 0);
    EXPECT_EQ(nEnabled, 3);
    EXPECT_EQ(g.Visible(), 3);
    // The entry without a window is left as it was; no handle is written into it.
    EXPECT_EQ(g.hNoWindow, nullptr);
}

TEST(DialogBaseTest, ModalDialogDisablesItsOwnersGroupAndEnablesItAgain)
{
    // The frames are created hidden, so Visible stays 0 throughout and only the enabled state
    // changes.
    GroupFixture g(false);
    int nVisible = -1;
    int nEnabled = -1;
    ScriptedDialog dlg(IDD_PLAIN, nullptr, &g.group);
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        nVisible = g.Visible();
        nEnabled = g.Enabled();
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(DIALOG_DISABLE_OWNER), IDOK);
    EXPECT_EQ(nVisible, 0);
    EXPECT_EQ(nEnabled, 0);
    EXPECT_EQ(g.Enabled(), 3);
    // Re-enabling also leaves the frame's kept style without WS_DISABLED.
    EXPECT_FALSE(g.a.m_dwStyle & WS_DISABLED);

    // Without flags the group is left alone.
    ScriptedDialog plain(IDD_PLAIN, nullptr, &g.group);
    plain.m_fnStep = [&](ScriptedDialog& d) {
        nEnabled = g.Enabled();
        d.End(IDOK);
    };
    // A run with flags 0 leaves all three windows enabled.
    EXPECT_EQ(plain.Run(0), IDOK);
    EXPECT_EQ(nEnabled, 3);
}

TEST(DialogBaseTest, ModelessDialogJoinsItsOwnersGroupAndKeepsKeysFromItsControls)
{
    WindowGroup group;
    std::vector<std::string> log;
    RecordingControl ctrl(CTRL_KIND_EDIT, IDC_NAME, &log, "edit");
    ScriptedDialog dlg(IDD_PLAIN, nullptr, &group);
    dlg.m_fnInit = [&](ScriptedDialog& d) { d.AddControl(&ctrl); };
    HWND hWnd = dlg.CreateModeless(nullptr);
    ASSERT_TRUE(hWnd);
    EXPECT_EQ(group.m_cgWindows, (CheckedVector<WindowBase*>{&dlg}));
    EXPECT_EQ(dlg.m_lpRegistered, &dlg);
    // Mode 1 here, against 0 for a modal run.
    EXPECT_EQ(dlg.m_Hook.m_nMode, 1);
    SendMessageA(hWnd, WM_KEYDOWN, 'A', 0);
    // A key sent to a modeless dialog reaches none of its controls, unlike the modal case further
    // down.
    EXPECT_TRUE(log.empty());

    dlg.End(0);  // a modeless dialog ends by being destroyed
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // Destroying the dialog also empties its control list, so the stack-held control is no longer
    // referenced.
    EXPECT_TRUE(dlg.m_cgControls.empty());
}

TEST(DialogBaseTest, NotificationGoesToTheFirstControlOfItsIdWhoseKindTakesIt)
{
    struct Case {
        WORD wCode;
        const char* szExpect;  // the first entry of the log
    };
    const Case cases[] = {
        {EN_UPDATE, "edit:change"},          {EN_KILLFOCUS, "edit:endedit"}, {EN_CHANGE, ""},
        {CBN_SELCHANGE, "list:change"},      // LBN_SELCHANGE and CBN_SELCHANGE share 1: the list comes first
        {LBN_KILLFOCUS, "list:endedit"},     {BN_CLICKED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wCode);
        std::vector<std::string> log;
        RecordingControl check(CTRL_KIND_CHECK, 5, &log, "check");
        RecordingControl list(CTRL_KIND_LIST, 5, &log, "list");
        RecordingControl combo(CTRL_KIND_COMBO, 5, &log, "combo");
        RecordingControl edit(CTRL_KIND_EDIT, 5, &log, "edit");
        RecordingControl other(CTRL_KIND_EDIT, 6, &log, "other");
        DialogBase dlg;
        // Four controls share id 5 in the order check, list, combo, edit. The fifth control has id
        // 6 and must never be reached.
        for (BoundControl* p : std::initializer_list<BoundControl*>{&check, &list, &combo, &edit, &other}) {
            dlg.AddControl(p);
        }
        // Called directly on a dialog with no window, so only the routing itself is exercised.
        dlg.OnCommand(MAKEWPARAM(5, c.wCode), 0);
        // After the routing, every list is redrawn.
        std::vector<std::string> expect;
        // For example, EN_UPDATE logs "edit:change" and then "list:redraw", while BN_CLICKED
        // reaches no control and logs only the redraw. The combo is never redrawn.
        if (*c.szExpect) expect.push_back(c.szExpect);
        expect.push_back("list:redraw");
        EXPECT_EQ(log, expect);
    }
}

TEST(DialogBaseTest, ControlsLoadStoreAndRefreshInListOrder)
{
    std::vector<std::string> log;
    RecordingControl a(CTRL_KIND_EDIT, 1, &log, "a");
    RecordingControl b(CTRL_KIND_LIST, 2, &log, "b");
    DialogBase dlg;
    dlg.AddControl(&a);
    dlg.AddControl(&b);
    dlg.LoadControls();
    dlg.StoreControls();
    dlg.Refresh();
    // Refresh restores the selection on the list control (b) only, not on the edit.
    EXPECT_EQ(log, (std::vector<std::string>{"a:load", "b:load", "a:store", "b:store", "b:restore"}));
    // End on a dialog without a window still clears the controls and records the result.
    dlg.End(3);
    EXPECT_TRUE(dlg.m_cgControls.empty());
    EXPECT_EQ(dlg.m_nEndResult, 3);
}

TEST(DialogBaseTest, NotifyAndScrollStopAtTheFirstControlThatHandlesThem)
{
    std::vector<std::string> log;
    RecordingControl a(CTRL_KIND_EDIT, 1, &log, "a");
    RecordingControl b(CTRL_KIND_EDIT, 2, &log, "b");
    RecordingControl c(CTRL_KIND_EDIT, 3, &log, "c");
    b.m_nAnswer = 1;
    ScriptedDialog dlg(IDD_PLAIN);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        d.AddControl(&a);
        d.AddControl(&b);
        d.AddControl(&c);
    };
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        NMHDR hdr = {d.m_hWnd, 1, 0};
        SendMessageA(d.m_hWnd, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr));
        SendMessageA(d.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    // a declines and b answers 1, so c is never asked, for both WM_NOTIFY and WM_VSCROLL. b
    // receives a notification whose idFrom is 1 even though its own id is 2, so the order of the
    // list decides, not the id.
    EXPECT_EQ(log, (std::vector<std::string>{"a:notify", "b:notify", "a:scroll", "b:scroll"}));
}

TEST(DialogBaseTest, KeysReachEveryControlAndTheHookMessageBecomesASentKeyDown)
{
    std::vector<std::string> log;
    RecordingControl a(CTRL_KIND_EDIT, 1, &log, "a");
    RecordingControl b(CTRL_KIND_LIST, 2, &log, "b");
    ScriptedDialog dlg(IDD_PLAIN);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        d.AddControl(&a);
        d.AddControl(&b);
    };
    std::vector<UINT> after;
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        // The message is posted rather than sent, so PumpMessages is needed to have it handled
        // before End.
        PostMessageA(d.m_hWnd, WM_HOOKKEY, VK_F5, 0);
        PumpMessages();
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(dlg.m_KeyDowns, (std::vector<WPARAM>{VK_F5}));
    // Keeps only the key entries and drops anything else the controls logged during the run.
    log.erase(std::remove_if(log.begin(), log.end(),
                             [](const std::string& e) { return e.find(":key") == std::string::npos; }),
              log.end());
    // Both controls receive the key in list order.
    EXPECT_EQ(log, (std::vector<std::string>{"a:key116", "b:key116"}));
}

class OwnScrollBarTest : public testing::Test {
protected:
    // The ids make the dialogs of these tests create their own bars. TearDown sets them back to 0
    // so the setting does not carry into other tests.
    void SetUp() override { SetScrollBarIds(IDC_HSCROLL, IDC_VSCROLL); }
    void TearDown() override { SetScrollBarIds(0, 0); }
};

TEST_F(OwnScrollBarTest, BarsSitAtTheViewEdgesAndScrollTheView)
{
    ScriptedDialog dlg(IDD_SCROLL);
    // A view of 240 by 160 with both scroll flags set.
    dlg.Configure(240, 160, 0, 0, 800, 600, 0, 0, 0, 0, 0, TOOLKIT_HSCROLL | TOOLKIT_VSCROLL);
    dlg.m_fnInit = [](ScriptedDialog& d) {
        // A focus control gives the dialog somewhere to move the focus off its bars.
        d.m_cgFocus.m_Desc.nId = IDC_FOCUS;
        d.m_cgFocus.Attach(&d);
    };
    dlg.m_fnStep = [](ScriptedDialog& d) {
        ScrollBarControl& h = d.m_cgHScroll.m_Ctrl;
        ScrollBarControl& v = d.m_cgVScroll.m_Ctrl;
        ASSERT_TRUE(h.m_hWnd && v.m_hWnd);
        RECT rc = {};
        GetClientRect(d.m_hWnd, &rc);
        // The client area is the view plus one bar's thickness on each axis, for example 240 plus
        // the SM_CXVSCROLL width.
        EXPECT_EQ(rc.right, 240 + GetSystemMetrics(SM_CXVSCROLL));
        EXPECT_EQ(rc.bottom, 160 + GetSystemMetrics(SM_CYHSCROLL));
        GetWindowRect(h.m_hWnd, &rc);
        MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 160);
        EXPECT_EQ(rc.right, 240);
        EXPECT_EQ(rc.bottom - rc.top, GetSystemMetrics(SM_CYHSCROLL));
        GetWindowRect(v.m_hWnd, &rc);
        MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, 240);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.bottom, 160);
        EXPECT_EQ(d.m_cgControls.Count(), 2);  // both bars are listed

        // Range 0 to 10 with a page of 2, so the highest position is 10 - 2 + 1 = 9.
        SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE, 0, 10, 2, 0, 0};
        SetScrollInfo(v.m_hWnd, SB_CTL, &si, TRUE);
        struct Step {
            WORD wCode;
            int nPos;
            int nPaints;
        };
        // Counts are cumulative from nBase. A request that leaves the position unchanged, such as
        // SB_LINEDOWN at 9 or SB_ENDSCROLL, adds no paint. SB_PAGEDOWN from 1 moves by one page to
        // 3.
        const Step steps[] = {
            {SB_LINEUP, 0, 0},   // at the minimum: no move, no paint
            {SB_LINEDOWN, 1, 1}, {SB_PAGEDOWN, 3, 2}, {SB_BOTTOM, 9, 3},  // the range ends at max - page + 1
            {SB_LINEDOWN, 9, 3}, {SB_PAGEUP, 7, 4},   {SB_TOP, 0, 5},     {SB_ENDSCROLL, 0, 5},
        };
        // Painting done while the dialog was being shown is excluded by taking this baseline.
        const int nBase = d.m_nPaints;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.wCode);
            SendMessageA(d.m_hWnd, WM_VSCROLL, s.wCode, reinterpret_cast<LPARAM>(v.m_hWnd));
            EXPECT_EQ(GetScrollPos(v.m_hWnd, SB_CTL), s.nPos);
            EXPECT_EQ(d.m_nPaints - nBase, s.nPaints);
        }

        // Page Down scrolls through a posted scroll request.
        SendMessageA(d.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
        PumpMessages();
        // The position was 0 after SB_TOP, so one page down gives 2.
        EXPECT_EQ(GetScrollPos(v.m_hWnd, SB_CTL), 2);

        // The focus never stays on the dialog's own bars.
        SetFocus(v.m_hWnd);
        // A message is passed through the dialog; by then the test expects the focus to have moved
        // to the focus control.
        SendMessageA(d.m_hWnd, WM_NULL, 0, 0);
        EXPECT_EQ(GetFocus(), d.m_cgFocus.m_Ctrl.m_hWnd);

        // Resizing lays the bars out again along the new view.
        d.SetClientSize(300, 200);
        GetWindowRect(h.m_hWnd, &rc);
        MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        // The new size includes the bars, unlike the view size given to Configure, so each bar now
        // lies one thickness inside the client edge.
        EXPECT_EQ(rc.top, 200 - GetSystemMetrics(SM_CYHSCROLL));
        EXPECT_EQ(rc.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
}

}  // namespace
