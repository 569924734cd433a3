// The Editor's window members: toolbar buttons with one tooltip each, the right-click
// test and the enabled style.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "library/window/WindowBase.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

// The owner to match, and a running count of the tooltip windows found.
struct TipCount {
    HWND hOwner;
    int n;
};

// A callback for EnumThreadWindows that counts windows of class tooltips_class32, compared without
// regard to case, that are owned by hOwner. It always returns TRUE, so the enumeration visits
// every top-level window of the thread.
BOOL CALLBACK CountTips(HWND hWnd, LPARAM lParam)
{
    auto* p = reinterpret_cast<TipCount*>(lParam);
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (GetWindow(hWnd, GW_OWNER) == p->hOwner && lstrcmpiA(szClass, "tooltips_class32") == 0) ++p->n;
    return TRUE;
}

// The fixture gives each test a hidden STATIC popup as the main window, with a toolbar child.
// TearDown destroys the popup, which takes the toolbar with it.
class ToolbarTest : public testing::Test {
protected:
    void SetUp() override
    {
        kstest::InitEditorControlClasses();
        m_Window.m_hInstance = GetModuleHandleA(nullptr);
        m_Window.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr,
                                          m_Window.m_hInstance, nullptr);
        m_Window.m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 28,
                                              m_Window.m_hWnd, nullptr, m_Window.m_hInstance, nullptr);
        // The toolbar control needs TB_BUTTONSTRUCTSIZE before any buttons are added to it.
        SendMessageA(m_Window.m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    }
    void TearDown() override { DestroyWindow(m_Window.m_hWnd); }
    // Counts the tooltip windows on this thread that are owned by the main window, so the
    // toolbar's tooltips are told apart from those of other windows.
    int Tips()
    {
        TipCount tc = {m_Window.m_hWnd, 0};
        EnumThreadWindows(GetCurrentThreadId(), CountTips, reinterpret_cast<LPARAM>(&tc));
        return tc.n;
    }
    int Buttons() { return static_cast<int>(SendMessageA(m_Window.m_hToolBar, TB_BUTTONCOUNT, 0, 0)); }
    static ToolbarButton Button(int nImage, int nCommand, BYTE bStyle, const char* szTip)
    {
        // Every test button starts enabled. Only the image, the command, the style and the tip
        // text vary.
        return ToolbarButton(nImage, nCommand, TBSTATE_ENABLED, bStyle, szTip);
    }
    WindowBase m_Window;
};

// AddToolbarButtons shifts the image index of each standard button by the same offset, so two
// buttons keep their distance (STD_FILEOPEN - STD_FILENEW). A separator's index stays 0. The
// toolbar's own copy of button 2 must show command 101 and the shifted index.
TEST_F(ToolbarTest, StandardButtonsMoveTheirImagesAndSeparatorsStay)
{
    ToolbarButton buttons[] = {Button(STD_FILENEW, 100, TBSTYLE_BUTTON, "新規"), Button(0, 0, TBSTYLE_SEP, ""),
                               Button(STD_FILEOPEN, 101, TBSTYLE_BUTTON, "開く")};
    m_Window.AddToolbarButtons(buttons, 3);
    EXPECT_EQ(Buttons(), 3);
    EXPECT_EQ(Tips(), 3);  // one tooltip window per button
    EXPECT_EQ(buttons[1].m_Button.iBitmap, 0);
    EXPECT_EQ(buttons[2].m_Button.iBitmap - buttons[0].m_Button.iBitmap, STD_FILEOPEN - STD_FILENEW);
    TBBUTTON tb = {};
    SendMessageA(m_Window.m_hToolBar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&tb));
    EXPECT_EQ(tb.idCommand, 101);
    EXPECT_EQ(tb.iBitmap, buttons[2].m_Button.iBitmap);
}

// When the bitmap file cannot be loaded, no buttons and no tooltips are added, and the image
// indexes are left as given (1 stays 1).
TEST_F(ToolbarTest, AMissingBitmapFileAddsNoButtons)
{
    ToolbarButton buttons[] = {Button(0, 200, TBSTYLE_BUTTON, "一"), Button(1, 201, TBSTYLE_BUTTON, "二")};
    m_Window.AddToolbarBitmap(buttons, 2, "Z:\\no\\such\\toolbar.bmp");
    EXPECT_EQ(Buttons(), 0);
    EXPECT_EQ(Tips(), 0);
    EXPECT_EQ(buttons[1].m_Button.iBitmap, 1);
}

// A toolbar bitmap of n cells of 16 x 15 dots, written to the temporary folder.
std::string WriteToolbarBitmap(int nCells)
{
    // Each 24-bit row is rounded up to a multiple of 4 bytes. Three cells give 48 dots, which is
    // 144 bytes, already a multiple of 4.
    int nWidth = nCells * 16, nStride = (nWidth * 3 + 3) & ~3;
    BITMAPFILEHEADER bf = {};
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = nWidth;
    bi.biHeight = 15;
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    bf.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the dots follow the two headers directly.
    bf.bfOffBits = sizeof bf + sizeof bi;
    bf.bfSize = bf.bfOffBits + nStride * 15;
    std::string data(reinterpret_cast<const char*>(&bf), sizeof bf);
    data.append(reinterpret_cast<const char*>(&bi), sizeof bi);
    // Every dot byte holds the same value; only the size of the bitmap matters to these tests.
    data.append(static_cast<size_t>(nStride) * 15, '\x40');
    char szDir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, szDir);
    // The name is fixed, and CREATE_ALWAYS overwrites any earlier copy.
    std::string path = std::string(szDir) + "ks_toolbar_test.bmp";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dw = 0;
    WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &dw, nullptr);
    CloseHandle(h);
    return path;
}

// After one standard button, the file's three images must be numbered after the standard images.
// The first file button's index is above the standard one, the separator gets the same index as
// the first file button (its 0 plus the offset), and image 2 gets that index plus 2. Four buttons
// and four tooltips result.
TEST_F(ToolbarTest, AFileBitmapFollowsTheStandardImages)
{
    ToolbarButton standard[] = {Button(STD_FILENEW, 100, TBSTYLE_BUTTON, "新規")};
    m_Window.AddToolbarButtons(standard, 1);
    ToolbarButton own[] = {Button(0, 200, TBSTYLE_BUTTON, "一"), Button(0, 0, TBSTYLE_SEP, ""),
                           Button(2, 201, TBSTYLE_BUTTON, "二")};
    std::string path = WriteToolbarBitmap(3);
    m_Window.AddToolbarBitmap(own, 3, path.c_str());
    // The file is deleted right after the call, so AddToolbarBitmap must already have read it.
    DeleteFileA(path.c_str());
    EXPECT_EQ(Buttons(), 4);
    EXPECT_EQ(Tips(), 4);
    int nFirst = own[0].m_Button.iBitmap;
    EXPECT_GT(nFirst, standard[0].m_Button.iBitmap);  // the file's images come after the standard ones
    EXPECT_EQ(own[1].m_Button.iBitmap, nFirst);       // separators move too
    EXPECT_EQ(own[2].m_Button.iBitmap, nFirst + 2);
}

// A tool bar's own bitmap goes with the tool bar, once its window is gone.
TEST_F(ToolbarTest, AnOwnedBitmapIsDeletedWithItsToolbar)
{
    HBITMAP hBitmap = CreateBitmap(32, 15, 1, 32, nullptr);
    ASSERT_NE(nullptr, hBitmap);
    // Once DeleteBitmapWithWindow returns TRUE, the bitmap stays valid for as long as the toolbar
    // lives.
    ASSERT_TRUE(DeleteBitmapWithWindow(m_Window.m_hToolBar, hBitmap));
    EXPECT_EQ(OBJ_BITMAP, static_cast<DWORD>(GetObjectType(hBitmap)));
    DestroyWindow(m_Window.m_hToolBar);
    // GetObjectType returns 0 once the handle no longer names an object, which shows the bitmap
    // went with the toolbar.
    EXPECT_EQ(0u, static_cast<DWORD>(GetObjectType(hBitmap)));
    // Without a window the bitmap stays the caller's.
    HBITMAP hKept = CreateBitmap(16, 15, 1, 32, nullptr);
    EXPECT_FALSE(DeleteBitmapWithWindow(nullptr, hKept));
    EXPECT_EQ(OBJ_BITMAP, static_cast<DWORD>(GetObjectType(hKept)));
    DeleteObject(hKept);
}

// The fields are set by hand before each call. Only the last step may count, and only if the
// window really is active, so bExpected is taken from GetActiveWindow when the table is built,
// right after SetActiveWindow. Along the way, the first release after the button was seen down
// arms the click, and a release with the left button down does not count. The armed flag is still
// 1 at the end.
TEST(WindowMembersTest, RightClickCountsOnlyAfterTheButtonWasSeenUpWhileReady)
{
    WindowBase w;
    w.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
    SetActiveWindow(w.m_hWnd);
    struct Step {
        int32_t bReady, bRightDown, bRightReleased, bLeftDown;
        BOOL bExpected;
    } steps[] = {
        {0, 0, 1, 0, FALSE},  // not ready
        {1, 1, 0, 0, FALSE},  // button already down: not armed
        {1, 0, 1, 0, FALSE},  // its release only arms
        {1, 1, 0, 0, FALSE},  // the next click: down
        {1, 0, 1, 1, FALSE},  // released with the left button down
        {1, 0, 1, 0, GetActiveWindow() == w.m_hWnd},  // released: counts on the active window
    };
    for (const Step& s : steps) {
        w.m_bInitialised = s.bReady;
        w.m_Mouse.m_bRightDown = s.bRightDown;
        w.m_Mouse.m_bRightReleased = s.bRightReleased;
        w.m_Mouse.m_bLeftDown = s.bLeftDown;
        EXPECT_EQ(w.IsActiveClick(), s.bExpected);
    }
    EXPECT_EQ(w.m_bClickArmed, 1);
    DestroyWindow(w.m_hWnd);
}

// SetEnabledStyle must set and clear WS_DISABLED in the window's style.
TEST(WindowMembersTest, EnabledStyleChangesOnlyTheStyleBit)
{
    WindowBase w;
    w.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    w.SetEnabledStyle(FALSE);
    EXPECT_TRUE(GetWindowLongA(w.m_hWnd, GWL_STYLE) & WS_DISABLED);
    w.SetEnabledStyle(TRUE);
    EXPECT_FALSE(GetWindowLongA(w.m_hWnd, GWL_STYLE) & WS_DISABLED);
    DestroyWindow(w.m_hWnd);
}

// The two-argument template constructor forwards both arguments to DialogOf, with IDD_STAND_IN as
// the resource. The tests below check the placement that each pair of argument types chooses.
class PlacedDialog : public DialogOf<PlacedDialog> {
public:
    template <class TA, class TB>
    PlacedDialog(TA a, TB b) : DialogOf(IDD_STAND_IN, nullptr, 1, nullptr, a, b)
    {
    }
};

// Two ints are stored as the saved position. A WindowBase pointer with TRUE sets the owner window
// and centring. A BoundControl pointer with FALSE sets the owner control without centring. In the
// last two cases both saved coordinates are NO_SAVED_POSITION.
TEST(WindowMembersTest, PlacementConstructorsChooseTheirPlacement)
{
    WindowBase owner;
    BoundControl list;
    PlacedDialog atPoint(120, 80);
    PlacedDialog overOwner(&owner, TRUE);
    PlacedDialog overList(&list, FALSE);
    struct Case {
        WindowBase* p;
        int32_t x, y;
        WindowBase* lpOwner;
        BoundControl* lpCtrl;
        int32_t bCenter;
    } cases[] = {
        {&atPoint, 120, 80, nullptr, nullptr, 0},
        {&overOwner, NO_SAVED_POSITION, NO_SAVED_POSITION, &owner, nullptr, 1},
        {&overList, NO_SAVED_POSITION, NO_SAVED_POSITION, nullptr, &list, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p->m_nSavedX, c.x);
        EXPECT_EQ(c.p->m_nSavedY, c.y);
        EXPECT_EQ(c.p->m_lpOwnerWindow, c.lpOwner);
        EXPECT_EQ(c.p->m_lpOwnerCtrl, c.lpCtrl);
        EXPECT_EQ(c.p->m_bCenter, c.bCenter);
        EXPECT_EQ(c.p->m_wResourceId, IDD_STAND_IN);
    }
    // Live is expected to return overList, the last of the three constructed.
    EXPECT_EQ(PlacedDialog::Live(), &overList);
}


// A window with a menu of two items, as the Editor's windows have.
class MenuWindowTest : public testing::Test {
protected:
    // The menu is handed to CreateWindowExA in the menu slot, so it becomes the window's menu and
    // is destroyed with the window in TearDown.
    void SetUp() override
    {
        m_hMenu = CreateMenu();
        AppendMenuA(m_hMenu, MF_STRING, 300, "表示");
        AppendMenuA(m_hMenu, MF_STRING, 301, "格子");
        m_Window.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, m_hMenu,
                                          nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(m_Window.m_hWnd); }
    // Reads the check mark by command id, not by position.
    bool Checked(UINT uId) { return (GetMenuState(m_hMenu, uId, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    WindowBase m_Window;
    HMENU m_hMenu = nullptr;
};

// Each step touches one item and must leave the other as it was. Clearing an item that is already
// clear (the fourth step) changes nothing.
TEST_F(MenuWindowTest, CheckMenuSetsAndClearsOnlyItsItem)
{
    struct Step {
        WORD wId;
        BOOL bOn;
        bool b300, b301;
    } steps[] = {
        {300, TRUE, true, false}, {301, TRUE, true, true}, {300, FALSE, false, true},
        {300, FALSE, false, true}, {301, FALSE, false, false},
    };
    for (const Step& s : steps) {
        m_Window.CheckMenu(s.wId, s.bOn);
        EXPECT_EQ(Checked(300), s.b300) << s.wId << " " << s.bOn;
        EXPECT_EQ(Checked(301), s.b301) << s.wId << " " << s.bOn;
    }
}

// Where the popup menu opened, then its first item chosen with the keyboard.
POINT g_PopupAt = {-1, -1};
// A thread timer callback, which still fires during the modal loop of the popup menu. It polls for
// the menu window of class "#32768" until that window is visible, then stops the timer, records
// the window's top-left corner, and posts Down then Return to choose the first item.
void CALLBACK ChooseFirstItem(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    HWND hPopup = FindWindowA("#32768", nullptr);
    if (!hPopup || !IsWindowVisible(hPopup)) return;
    KillTimer(nullptr, uTimer);
    RECT rc = {};
    GetWindowRect(hPopup, &rc);
    g_PopupAt = {rc.left, rc.top};
    PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hPopup, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(MenuWindowTest, PopupMenuOpensAtTheStoredPointAndSendsItsCommand)
{
    ShowWindow(m_Window.m_hWnd, SW_SHOW);
    // The window is made foreground so that the popup menu gets the posted keys and closes once an
    // item is chosen.
    SetForegroundWindow(m_Window.m_hWnd);
    HMENU hPopup = CreatePopupMenu();
    AppendMenuA(hPopup, MF_STRING, 777, "挿入");
    AppendMenuA(hPopup, MF_STRING, 778, "削除");
    // TrackPopupMenuAt opens the menu at these stored coordinates; the test expects the menu
    // window's top-left to land exactly there.
    m_Window.m_nCursorX = 230;
    m_Window.m_nCursorY = 170;
    g_PopupAt = {-1, -1};
    UINT_PTR uTimer = SetTimer(nullptr, 0, 50, ChooseFirstItem);
    EXPECT_TRUE(m_Window.TrackPopupMenuAt(hPopup));
    KillTimer(nullptr, uTimer);
    EXPECT_EQ(g_PopupAt.x, 230);
    EXPECT_EQ(g_PopupAt.y, 170);
    MSG msg;
    // The chosen item must arrive as a WM_COMMAND waiting in this window's queue, with 777 in the
    // low word of wParam.
    ASSERT_TRUE(PeekMessageA(&msg, m_Window.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 777);
    DestroyMenu(hPopup);
}

TEST(WindowMembersTest, ShiftDownFollowsTheKey)
{
    // The test assumes Shift is up when it starts. SendInput changes the real key state, and
    // PumpMessages lets the change take effect before each read.
    EXPECT_FALSE(WindowBase::IsShiftDown());
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_SHIFT;
    SendInput(1, &in, sizeof in);
    kstest::PumpMessages();
    EXPECT_TRUE(WindowBase::IsShiftDown());
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
    kstest::PumpMessages();
    EXPECT_FALSE(WindowBase::IsShiftDown());
}

// MoveWindowKeepSize takes coordinates in the parent's client area and keeps the 50 x 20 size. It
// must store the client position in m_nRelX and m_nRelY, and the screen position of the top-left
// corner in m_nLeft and m_nTop. The point 0, 0 checks the corner of the client area.
TEST(WindowMembersTest, MoveWindowKeepSizeMovesInTheParentsClientAreaAndRemembers)
{
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                                   nullptr, nullptr, nullptr);
    BoundControl ctrl;
    ctrl.m_hParentWnd = hParent;
    ctrl.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, hParent, nullptr, nullptr,
                                  nullptr);
    for (POINT to : {POINT{30, 40}, POINT{0, 0}, POINT{120, 7}}) {
        ctrl.MoveWindowKeepSize(to.x, to.y);
        RECT rc = {};
        GetWindowRect(ctrl.m_hWnd, &rc);
        POINT inClient = {rc.left, rc.top};
        ScreenToClient(hParent, &inClient);
        EXPECT_EQ(inClient.x, to.x);
        EXPECT_EQ(inClient.y, to.y);
        EXPECT_EQ(rc.right - rc.left, 50);
        EXPECT_EQ(rc.bottom - rc.top, 20);
        EXPECT_EQ(ctrl.m_nRelX, to.x);
        EXPECT_EQ(ctrl.m_nRelY, to.y);
        EXPECT_EQ(ctrl.m_nLeft, rc.left);
        EXPECT_EQ(ctrl.m_nTop, rc.top);
    }
    DestroyWindow(hParent);
}

}  // namespace
