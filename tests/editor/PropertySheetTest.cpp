// The Editor's property sheets: pages found through their own sheet page, the active
// page, a closed sheet deleted by the message routing, and the failure paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core/MessageBox.h"
#include "library/window/PropertySheetWindow.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

std::vector<std::string> g_SheetBoxes;
// Stands in for the message box: it records "caption|text" and answers IDOK without showing
// anything.
int RecordSheetBox(const char* szText, const char* szCaption, UINT)
{
    g_SheetBoxes.push_back(std::string(szCaption) + "|" + szText);
    return IDOK;
}

class CountingPage : public DialogBase {
public:
    explicit CountingPage(WORD wResourceId, WindowGroup* lpGroup = nullptr)
        : DialogBase(wResourceId, nullptr, 2, lpGroup)
    {
    }
    // Counts each WM_INITDIALOG and answers TRUE to it whatever HandleMessage returned; every
    // other message gets HandleMessage's result.
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_INITDIALOG) ++m_nInits;
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }
    void OnPaint() override { ++m_nPaints; }
    int m_nInits = 0;
    int m_nPaints = 0;
};

// Two pages of one class: each must reach its own object.
class TwoPageSheet : public PropertySheetWindow {
public:
    // The pages are listed in order, so page 0 is m_One and page 1 is m_Two. wSecond lets a test
    // give the second page a template that cannot load.
    TwoPageSheet(WindowBase* lpParent, WindowGroup* lpGroup, WORD wSecond, WindowGroup* lpPageGroup = nullptr)
        : PropertySheetWindow(0, lpParent, lpGroup), m_One(IDD_PAGE_ONE, lpPageGroup), m_Two(wSecond, lpPageGroup)
    {
        m_lpKey = this;
        m_cgPages.push_back(&m_One);
        m_cgPages.push_back(&m_Two);
    }
    ~TwoPageSheet() override { Destroy(); }
    CountingPage m_One;
    CountingPage m_Two;
};

// A registered window without a window handle, which the routing passes over.
class StandInWindow : public WindowBase {};

class PropertySheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        kstest::InitEditorControlClasses();
        m_Parent.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
        m_pfnOld = SetMessageBoxHandler(RecordSheetBox);
        g_SheetBoxes.clear();
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_pfnOld);
        DestroyWindow(m_Parent.m_hWnd);
    }
    // Removes a WM_CLOSE queued for the parent and reports whether one was there.
    bool ParentCloseQueued()
    {
        MSG msg;
        return PeekMessageA(&msg, m_Parent.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
    }
    WindowBase m_Parent;
    WindowGroup m_Group;
    MessageBoxHandler m_pfnOld = nullptr;
};

TEST_F(PropertySheetTest, PagesReachTheirObjectsAndTheClosedSheetIsDeletedByTheRouting)
{
    TwoPageSheet* pSheet = new TwoPageSheet(&m_Parent, &m_Group, IDD_PAGE_TWO);
    // The group gets the addresses of pSheet and of the sheet handle, so the routing can delete
    // the sheet and null pSheet, as checked below.
    m_Group.RegisterDataWindow(pSheet, &pSheet, &pSheet->m_hSheetWnd);
    pSheet->Create();
    ASSERT_NE(pSheet->m_hSheetWnd, nullptr);
    EXPECT_EQ(pSheet->m_bModeless, 1);  // flag 0 still makes a modeless sheet
    EXPECT_EQ(pSheet->m_One.m_hSheetWnd, pSheet->m_hSheetWnd);
    EXPECT_EQ(pSheet->m_Two.m_lpSheet, pSheet);
    // Page 1 is m_Two, so the active-page check and the paint count that follow concern m_Two.
    EXPECT_EQ(pSheet->SetActivePage(1), TRUE);
    kstest::PumpMessages();
    EXPECT_EQ(pSheet->m_One.m_nInits, 1);
    EXPECT_EQ(pSheet->m_Two.m_nInits, 1);
    EXPECT_EQ(pSheet->GetActivePage(), 1);
    int nBefore = pSheet->m_Two.m_nPaints;
    pSheet->PaintActivePage();
    EXPECT_EQ(pSheet->m_Two.m_nPaints, nBefore + 1);

    // The user closes the sheet; the next routed message deletes it and goes on.
    SendMessageA(pSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    kstest::PumpMessages();
    MSG msg = {};
    msg.hwnd = m_Parent.m_hWnd;
    msg.message = WM_KEYUP;
    msg.wParam = VK_SPACE;
    // The key is not taken, yet routing it deletes the closed sheet and clears it from m_cgSheets.
    EXPECT_FALSE(m_Group.RouteMessage(&msg));
    EXPECT_EQ(pSheet, nullptr);
    EXPECT_EQ(m_Group.m_cgSheets.Count(), 0);
    EXPECT_TRUE(g_SheetBoxes.empty());
}

TEST_F(PropertySheetTest, ASheetWithoutATabPaintsNothing)
{
    TwoPageSheet sheet(&m_Parent, &m_Group, IDD_PAGE_TWO);
    // Never created, so there is no tab and the active page reads -1. Being registered, its
    // destructor raises no box, unlike the next test.
    m_Group.RegisterDataWindow(&sheet, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), -1);
    sheet.PaintActivePage();
    EXPECT_EQ(sheet.m_One.m_nPaints + sheet.m_Two.m_nPaints, 0);
    EXPECT_TRUE(g_SheetBoxes.empty());
}

TEST_F(PropertySheetTest, AnUnregisteredSheetGivesOneBoxAtDestruction)
{
    { TwoPageSheet sheet(&m_Parent, &m_Group, IDD_PAGE_TWO); }
    ASSERT_EQ(g_SheetBoxes.size(), 1u);
    EXPECT_EQ(g_SheetBoxes[0], "エラー|ウインドウの破棄に失敗！");
}

TEST_F(PropertySheetTest, ABadTemplateGivesTheBoxAndClosesTheParent)
{
    // 4321 is a template id no page has; the sheet is left with that page alone.
    TwoPageSheet sheet(&m_Parent, &m_Group, 4321);
    sheet.m_cgPages.clear();
    sheet.m_cgPages.push_back(&sheet.m_Two);
    m_Group.RegisterDataWindow(&sheet, nullptr);
    sheet.Create();
    if (sheet.m_hSheetWnd) GTEST_SKIP() << "this system opens a sheet whose only page has no template";
    ASSERT_EQ(g_SheetBoxes.size(), 1u);
    EXPECT_EQ(g_SheetBoxes[0], "エラー|ウインドウの生成に失敗！");
    // When creation fails, one box is shown, a WM_CLOSE is queued for the parent and the page is
    // given no sheet handle.
    EXPECT_TRUE(ParentCloseQueued());
    EXPECT_EQ(sheet.m_Two.m_hSheetWnd, nullptr);
}

TEST_F(PropertySheetTest, TheCallbackTakesOffTheContextHelpStyle)
{
    HWND h = CreateWindowExA(WS_EX_CONTEXTHELP, "STATIC", "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    // PSCB_PRECREATE leaves the extended style alone; only PSCB_INITIALIZED removes
    // WS_EX_CONTEXTHELP. Both return 0.
    EXPECT_EQ(PropertySheetCallback(h, PSCB_PRECREATE, 0), 0);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    EXPECT_EQ(PropertySheetCallback(h, PSCB_INITIALIZED, 0), 0);
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    DestroyWindow(h);
}


TEST_F(PropertySheetTest, AnOpenSheetTakesItsOwnDialogKeysAndNoOthers)
{
    TwoPageSheet* pSheet = new TwoPageSheet(&m_Parent, &m_Group, IDD_PAGE_TWO);
    m_Group.RegisterDataWindow(pSheet, &pSheet, &pSheet->m_hSheetWnd);
    pSheet->Create();
    ASSERT_NE(pSheet->m_hSheetWnd, nullptr);
    kstest::PumpMessages();
    HWND hEdit = GetDlgItem(pSheet->m_One.m_hWnd, IDC_E_PAGE_VALUE);
    ASSERT_NE(hEdit, nullptr);
    // The pages have no group here, so only the sheet's own step can take a key.
    ASSERT_EQ(m_Group.m_cgWindows.Count(), 0);
    struct Case {
        HWND hWnd;
        UINT uMsg;
        WPARAM wKey;
        BOOL bTaken;
    } cases[] = {
        {hEdit, WM_KEYDOWN, VK_TAB, TRUE},            // the sheet moves the focus
        {hEdit, WM_CHAR, 'a', TRUE},                  // and passes characters to its control
        {m_Parent.m_hWnd, WM_KEYDOWN, VK_TAB, FALSE}, // a window outside the sheet
    };
    // A Tab or a character sent to the page's edit box is taken by the sheet; a Tab sent to the
    // parent, outside the sheet, is not.
    for (const Case& c : cases) {
        MSG msg = {};
        msg.hwnd = c.hWnd;
        msg.message = c.uMsg;
        msg.wParam = c.wKey;
        EXPECT_EQ(m_Group.RouteMessage(&msg), c.bTaken) << c.uMsg << " " << c.wKey;
    }
    ASSERT_NE(pSheet, nullptr);  // an open sheet stays
    // Deleting the sheet directly also removes it from the group's sheet list.
    delete pSheet;
    EXPECT_EQ(m_Group.m_cgSheets.Count(), 0);
    EXPECT_TRUE(g_SheetBoxes.empty());
}


TEST_F(PropertySheetTest, TheDeletedSheetsPagesLeaveTheWindowList)
{
    StandInWindow other;
    m_Group.m_cgWindows.push_back(&other);
    TwoPageSheet* pSheet = new TwoPageSheet(&m_Parent, &m_Group, IDD_PAGE_TWO, &m_Group);
    m_Group.RegisterDataWindow(pSheet, &pSheet, &pSheet->m_hSheetWnd);
    pSheet->Create();
    ASSERT_NE(pSheet->m_hSheetWnd, nullptr);
    pSheet->SetActivePage(1);
    kstest::PumpMessages();
    EXPECT_EQ(m_Group.m_cgWindows.Count(), 3);  // both pages entered the list
    SendMessageA(pSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    kstest::PumpMessages();
    MSG msg = {};
    msg.hwnd = m_Parent.m_hWnd;
    msg.message = WM_NULL;
    m_Group.RouteMessage(&msg);
    EXPECT_EQ(pSheet, nullptr);
    ASSERT_EQ(m_Group.m_cgWindows.Count(), 1);
    EXPECT_EQ(m_Group.m_cgWindows[0], &other);
    EXPECT_FALSE(m_Group.RouteMessage(&msg));  // nothing of the pages is reached any more
    EXPECT_TRUE(g_SheetBoxes.empty());
}

}  // namespace
