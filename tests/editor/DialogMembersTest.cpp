// The Editor's dialog members: the changed-control rule, refresh of the other
// controls, drag scrolling with its process-wide counters, and modeless dialogs that
// enter and leave their owner group.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

// A control that counts its loads.
class CountingControl : public BoundControl {
public:
    // Kind and id are set on the members directly; the kind decides which notification codes
    // ChangedControlId treats as a change.
    CountingControl(int32_t nKind, WORD wId)
    {
        m_nKind = nKind;
        m_wId = wId;
    }
    // Only counts calls, so a test can see which controls a refresh reloaded.
    void LoadToControl() override { ++m_nLoads; }
    int m_nLoads = 0;
};

std::vector<std::string> g_Boxes;
// Installed through SetMessageBoxHandler in place of the real box; it records "caption|text" and
// answers IDOK so the caller goes on as if confirmed.
int RecordBox(const char* szText, const char* szCaption, UINT)
{
    g_Boxes.push_back(std::string(szCaption) + "|" + szText);
    return IDOK;
}

TEST(DialogMembersTest, ChangedControlIdFollowsEachKindsNotification)
{
    DialogBase dlg;
    // The combo and the check share id 17, so the lookup must go past a control of that id whose
    // kind ignores the code and reach the next one.
    CountingControl button(CTRL_KIND_BUTTON, 10), value(CTRL_KIND_VALUE_EDIT, 11), text(CTRL_KIND_EDIT, 12),
        check(CTRL_KIND_CHECK, 13), combo(CTRL_KIND_COMBO, 14), list(CTRL_KIND_LIST, 15), label(CTRL_KIND_LABEL, 16),
        comboTwin(CTRL_KIND_COMBO, 17), checkTwin(CTRL_KIND_CHECK, 17);
    for (BoundControl* p : {static_cast<BoundControl*>(&button), static_cast<BoundControl*>(&value),
                            static_cast<BoundControl*>(&text), static_cast<BoundControl*>(&check),
                            static_cast<BoundControl*>(&combo), static_cast<BoundControl*>(&list),
                            static_cast<BoundControl*>(&label), static_cast<BoundControl*>(&comboTwin),
                            static_cast<BoundControl*>(&checkTwin)})
        dlg.AddControl(p);
    // Each case is split from a WM_COMMAND wParam into id (low word) and code (high word), with
    // the expected result; 0 means no change. By the table, a button counts BN_CLICKED, value and
    // text edits count EN_UPDATE, a check counts any code, a combo counts CBN_SELCHANGE, and the
    // list, the label and unknown id 99 give 0.
    struct Case {
        WORD wId;
        WORD wCode;
        WORD wExpected;
    } cases[] = {
        {10, BN_CLICKED, 10},    {10, BN_SETFOCUS, 0},     {11, EN_UPDATE, 11}, {11, EN_CHANGE, 0},
        {12, EN_UPDATE, 12},     {12, EN_KILLFOCUS, 0},    {13, 0, 13},         {13, BN_SETFOCUS, 13},
        {14, CBN_SELCHANGE, 14}, {14, CBN_DROPDOWN, 0},    {15, LBN_SELCHANGE, 0}, {16, 0, 0},
        {99, 0, 0},              {17, CBN_DROPDOWN, 17},  // the combo does not change, the check after it does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wId << " code " << c.wCode);
        EXPECT_EQ(dlg.ChangedControlId(MAKEWPARAM(c.wId, c.wCode)), c.wExpected);
    }
}

TEST(DialogMembersTest, RefreshControlsExceptSkipsEveryControlOfThatId)
{
    DialogBase dlg;
    // b and bTwin share id 2, so passing &b must skip both; the exception goes by id, not by
    // object.
    CountingControl a(CTRL_KIND_EDIT, 1), b(CTRL_KIND_EDIT, 2), bTwin(CTRL_KIND_COMBO, 2), c(CTRL_KIND_CHECK, 3);
    dlg.AddControl(&a);
    dlg.AddControl(&b);
    dlg.AddControl(&bTwin);
    dlg.AddControl(&c);
    dlg.RefreshControlsExcept(&b);
    EXPECT_EQ(a.m_nLoads, 1);
    EXPECT_EQ(b.m_nLoads, 0);
    EXPECT_EQ(bTwin.m_nLoads, 0);
    EXPECT_EQ(c.m_nLoads, 1);
    dlg.RefreshControls();
    // After the first refresh the counts are 1, 0, 0, 1; RefreshControls loads all four once more,
    // giving 2 + 1 + 1 + 2 = 6.
    EXPECT_EQ(a.m_nLoads + b.m_nLoads + bTwin.m_nLoads + c.m_nLoads, 6);
}

// A view of 100 x 80 dots with its own horizontal and vertical bar controls.
class AutoScrollTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A hidden popup that only parents the two scroll bars; TearDown destroys it and with it
        // the bars.
        m_hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        m_dlg.m_cgHScroll.m_Ctrl.m_hWnd = MakeBar(SBS_HORZ);
        m_dlg.m_cgVScroll.m_Ctrl.m_hWnd = MakeBar(SBS_VERT);
        m_dlg.m_nViewWidth = 100;
        m_dlg.m_nViewHeight = 80;
        // g_AutoScroll is process-wide, so each test starts from zero or counts left by an earlier
        // test would move the eighth call.
        g_AutoScroll = AutoScrollCounters{0, 0, 0, 0};
    }
    void TearDown() override { DestroyWindow(m_hParent); }
    HWND MakeBar(DWORD dwStyle)
    {
        HWND h = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | dwStyle, 0, 0, 50, 16, m_hParent, nullptr, nullptr,
                                 nullptr);
        // Range 0 to 20 at position 10 leaves room in both directions; the expected positions
        // below count from 10.
        SetScrollRange(h, SB_CTL, 0, 20, FALSE);
        SetScrollPos(h, SB_CTL, 10, FALSE);
        return h;
    }
    // Calls AutoScroll n times at the mouse point; how many calls wrote an output.
    int Drag(int32_t x, int32_t y, int n)
    {
        m_dlg.m_Mouse.m_nX = x;
        m_dlg.m_Mouse.m_nY = y;
        int nSteps = 0;
        for (int i = 0; i < n; ++i) {
            // -99 marks an output AutoScroll did not write, so any call that writes x or y counts
            // as one step.
            int32_t nx = -99, ny = -99;
            m_dlg.AutoScroll(&nx, &ny);
            if (nx != -99 || ny != -99) ++nSteps;
            if (nx != -99) m_nLastX = nx;
            if (ny != -99) m_nLastY = ny;
        }
        return nSteps;
    }
    int HPos() { return GetScrollPos(m_dlg.m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL); }
    int VPos() { return GetScrollPos(m_dlg.m_cgVScroll.m_Ctrl.m_hWnd, SB_CTL); }

    HWND m_hParent = nullptr;
    DialogBase m_dlg;
    int32_t m_nLastX = -1;
    int32_t m_nLastY = -1;
};

TEST_F(AutoScrollTest, NearDragStepsEveryEighthCallFarDragEveryCall)
{
    struct Case {
        int32_t x, y;
        int nCalls, nSteps, nH, nV;
    } cases[] = {
        {110, 40, 7, 0, 10, 10},  // 10 dots right: not yet
        {110, 40, 1, 1, 11, 10},  // the 8th call steps
        {140, 40, 3, 3, 14, 10},  // 40 dots right: every call
        {-40, 40, 2, 2, 12, 10},  // 40 dots left
        {50, -5, 8, 1, 12, 9},    // 5 dots up: the 8th
        {50, 120, 4, 4, 12, 13},  // 40 dots down
    };
    // The counters carry over between cases. Seven calls 10 dots right of the 100-wide view write
    // nothing and the eighth moves H from 10 to 11; at 40 dots right every call steps, 11 to 14 in
    // three calls; 40 left takes it back to 12; 5 dots above gives one step on the eighth call, V
    // 10 to 9; 40 below the 80-high view steps four times, V 9 to 13.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Drag(c.x, c.y, c.nCalls), c.nSteps);
        EXPECT_EQ(HPos(), c.nH);
        EXPECT_EQ(VPos(), c.nV);
    }
    // The last written outputs are the positions of the last horizontal case (12) and the last
    // vertical case (13).
    EXPECT_EQ(m_nLastX, 12);
    EXPECT_EQ(m_nLastY, 13);
}

TEST_F(AutoScrollTest, BackInsideStopsAndTheCounterKeepsItsCount)
{
    // Five near calls to the right leave nRight at 5 without a step.
    EXPECT_EQ(Drag(110, 40, 5), 0);
    // Inside the view nothing steps, and the right-hand counter keeps its 5 rather than being
    // reset.
    EXPECT_EQ(Drag(50, 40, 20), 0);
    EXPECT_EQ(g_AutoScroll.nRight, 5);
    EXPECT_EQ(Drag(110, 40, 3), 1);  // 5 + 3 = the 8th call
    // The step resets the counter to 0 and moves H from 10 to 11.
    EXPECT_EQ(g_AutoScroll.nRight, 0);
    EXPECT_EQ(HPos(), 11);
}

TEST_F(AutoScrollTest, AtTheRangeEndTheStepWritesTheSamePosition)
{
    SetScrollPos(m_dlg.m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL, 20, FALSE);
    // Set to the range maximum, a far drag still writes on each call, and the value written is 20
    // both times because the bar cannot pass its maximum.
    EXPECT_EQ(Drag(150, 40, 2), 2);
    EXPECT_EQ(m_nLastX, 20);
    EXPECT_EQ(HPos(), 20);
}

// A modeless dialog of the test resources.
class StandIn : public DialogOf<StandIn> {
public:
    explicit StandIn(WindowGroup* lpGroup) : DialogOf(IDD_STAND_IN, nullptr, 1, lpGroup) {}
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
        // TRUE for WM_INITDIALOG lets the dialog manager set the default focus; every other
        // message returns what HandleMessage reported.
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }
};

TEST(DialogMembersTest, ModelessDialogEntersItsGroupAndLeavesIt)
{
    kstest::InitEditorControlClasses();
    WindowGroup group;
    StandIn other(&group);
    // Created with no flags, it only joins the group as its first entry; the flags of the second
    // dialog then act on this window's style and visibility.
    other.CreateModeless(0, TRUE);
    ASSERT_TRUE(other.HasWindow());
    ASSERT_EQ(group.m_cgWindows.Count(), 1);
    EXPECT_EQ(group.m_cgWindows[0], &other);
    // Boxes are recorded instead of shown for the rest of the test; the old handler is put back at
    // the end.
    MessageBoxHandler pfnOld = SetMessageBoxHandler(RecordBox);
    g_Boxes.clear();
    {
        StandIn dlg(&group);
        // DIALOG_DISABLE_OWNER disables the other group window while this dialog exists, and
        // DestroyModeless enables it again.
        dlg.CreateModeless(DIALOG_DISABLE_OWNER, TRUE);
        ASSERT_TRUE(dlg.HasWindow());
        EXPECT_EQ(group.m_cgWindows.Count(), 2);
        EXPECT_TRUE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
        dlg.DestroyModeless();
        EXPECT_FALSE(dlg.HasWindow());
        EXPECT_FALSE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
        EXPECT_EQ(group.m_cgWindows.Count(), 1);
        EXPECT_TRUE(g_Boxes.empty());
        // The same object is created a second time; DIALOG_HIDE_OWNER hides the other window
        // instead, and destroying the dialog shows it again.
        dlg.CreateModeless(DIALOG_HIDE_OWNER, TRUE);
        EXPECT_FALSE(IsWindowVisible(other.m_hWnd));
        dlg.DestroyModeless();
        EXPECT_TRUE(IsWindowVisible(other.m_hWnd));
        EXPECT_TRUE(g_Boxes.empty());
    }
    // A dialog missing from the list: the box, and the window destroyed all the same.
    group.m_cgWindows.clear();
    other.DestroyModeless();
    EXPECT_FALSE(other.HasWindow());
    ASSERT_EQ(g_Boxes.size(), 1u);
    // RecordBox joins caption and text with "|", so the check covers both.
    EXPECT_EQ(g_Boxes[0], "エラー|ウインドウの破棄に失敗！");
    SetMessageBoxHandler(pfnOld);
}


// Counts the calls made through SetFatalCloseHandler, which take the place of the program ending
// so the test can go on.
int g_nFatalCloses = 0;
void CountFatalClose()
{
    ++g_nFatalCloses;
}

// A modeless dialog whose template does not exist.
class Missing : public DialogOf<Missing> {
public:
    // Id 4321 has no template in the test resources, so every attempt to create the window fails.
    explicit Missing(WindowGroup* lpGroup) : DialogOf(4321, nullptr, 1, lpGroup) {}
};

TEST(DialogMembersTest, AModelessDialogThatCannotBeCreatedEnablesTheGroupAndEndsTheProgram)
{
    kstest::InitEditorControlClasses();
    WindowGroup group;
    StandIn other(&group);
    other.CreateModeless(0, TRUE);
    ASSERT_TRUE(other.HasWindow());
    MessageBoxHandler pfnOldBox = SetMessageBoxHandler(RecordBox);
    FatalCloseHandler pfnOldClose = SetFatalCloseHandler(CountFatalClose);
    g_Boxes.clear();
    g_nFatalCloses = 0;
    // Each flag set, none included, must end with exactly one fatal close, the other window
    // enabled and the group back to its one entry.
    for (int32_t nFlags : {DIALOG_DISABLE_OWNER, DIALOG_DISABLE_OWNER | DIALOG_HIDE_OWNER, 0}) {
        SCOPED_TRACE(nFlags);
        Missing dlg(&group);
        int nBefore = g_nFatalCloses;
        dlg.CreateModeless(nFlags, TRUE);
        EXPECT_FALSE(dlg.HasWindow());
        EXPECT_EQ(g_nFatalCloses, nBefore + 1);  // the main window is asked to close
        EXPECT_FALSE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
        EXPECT_EQ(group.m_cgWindows.Count(), 1);
    }
    // The text of the ending shows only while the debug switch is on.
    EXPECT_EQ(g_Boxes.size(), EcLogEnabled() ? 3u : 0u);
    SetFatalCloseHandler(pfnOldClose);
    SetMessageBoxHandler(pfnOldBox);
    // Called after the handlers are restored; the group still lists this dialog, so its removal
    // succeeds.
    other.DestroyModeless();
}

}  // namespace

namespace {

// The routing's accelerator rule: the list's table only while the list has the focus,
// the dialog's own whenever the dialog is the active window.
class RoutedDialog : public DialogOf<RoutedDialog> {
public:
    explicit RoutedDialog(WindowGroup* lpGroup) : DialogOf(IDD_STAND_IN, nullptr, 1, lpGroup) {}
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        // Only the two test commands are recorded, so commands the dialog manager sends for other
        // reasons do not disturb the check.
        if (uMsg == WM_COMMAND && (LOWORD(wParam) == 501 || LOWORD(wParam) == 502)) m_Commands.push_back(LOWORD(wParam));
        int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }
    std::vector<WORD> m_Commands;
};

// A table of one entry mapping virtual key wKey to wCommand; the caller destroys it.
HACCEL OneKeyTable(WORD wKey, WORD wCommand)
{
    ACCEL a = {FVIRTKEY, wKey, wCommand};
    return CreateAcceleratorTableA(&a, 1);
}

// Builds a bare WM_KEYDOWN for hWnd and hands it to the group's RouteMessage, whose result says
// whether the group handled it.
BOOL RouteKey(WindowGroup& group, HWND hWnd, WPARAM wKey)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = wKey;
    return group.RouteMessage(&msg);
}

TEST(DialogMembersTest, RoutingTranslatesTheListsKeysOnlyWhileTheListHasTheFocus)
{
    kstest::InitEditorControlClasses();
    WindowGroup group;
    RoutedDialog dlg(&group);
    dlg.CreateModeless(0, TRUE);
    ASSERT_TRUE(dlg.HasWindow());
    HWND hEdit = GetDlgItem(dlg.m_hWnd, IDC_E_PAGE_VALUE);
    HWND hOk = GetDlgItem(dlg.m_hWnd, IDC_E_OK);
    // Each AccelEntry pairs a table with a window: the F2 table is tied to the edit and applies
    // only while the edit has the focus; the F3 table is tied to the dialog and applies while the
    // dialog is active.
    dlg.m_cgAccel.push_back(AccelEntry{OneKeyTable(VK_F2, 501), hEdit});
    dlg.m_cgAccel.push_back(AccelEntry{OneKeyTable(VK_F3, 502), dlg.m_hWnd});
    dlg.m_cgAccel.push_back(AccelEntry{nullptr, dlg.m_hWnd});  // a missing table is skipped
    SetActiveWindow(dlg.m_hWnd);
    // The routing depends on the active window, so the test is skipped rather than failed when
    // activation is refused.
    if (GetActiveWindow() != dlg.m_hWnd) GTEST_SKIP() << "the dialog could not be made active";
    SetFocus(hEdit);
    // With the edit focused both tables apply: F2 gives 501 and F3 gives 502.
    EXPECT_TRUE(RouteKey(group, hEdit, VK_F2));
    EXPECT_TRUE(RouteKey(group, hEdit, VK_F3));
    SetFocus(hOk);
    RouteKey(group, hOk, VK_F2);  // the dialog manager takes it; no command comes of it
    EXPECT_TRUE(RouteKey(group, hOk, VK_F3));
    // Lets any queued messages reach MsgProc before the recorded commands are compared.
    kstest::PumpMessages();
    // F2 and F3 from the edit and F3 alone from the OK button make three commands.
    EXPECT_EQ(dlg.m_Commands, (std::vector<WORD>{501, 502, 502}));
    for (const AccelEntry& e : dlg.m_cgAccel)
        if (e.hAccel) DestroyAcceleratorTable(e.hAccel);
    dlg.DestroyModeless();
}

}  // namespace
