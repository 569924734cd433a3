// Window base and frame window: geometry, the message routing and its re-entry guard,
// the message trace, placement and the mouse position.
#include <windows.h>

#include <gtest/gtest.h>

#include "library/window/BoundControl.h"
#include "library/core/Log.h"
#include "library/window/WindowBase.h"
#include "library/window/WindowMessageNames.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using kstest::TestFrame;

// GAME_STYLE has a caption but no sizing border, so its frame is measured with the dialog-frame
// metrics rather than the sizing-frame ones, as FrameWidthsFollowTheStyle expects.
const DWORD FRAME_STYLE = WS_OVERLAPPEDWINDOW;
const DWORD GAME_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The work area in screen coordinates as SystemParametersInfo reports it; the placement tests
// clamp saved corners into it.
RECT WorkArea()
{
    RECT rc = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

// One Configure variant: tool rows, status bar kind (0 for none) and scroll-bar flags. Flag value
// 1 adds a horizontal bar's height and flag value 2 a vertical bar's width.
struct LayoutCase {
    int32_t nToolRows;
    int32_t nStatusKind;
    int32_t nScrollFlags;
};

TEST(WindowBaseTest, ToolRowsStatusBarAndScrollBarsShapeTheView)
{
    // The system metrics depend on display settings, so expectations are built from them rather
    // than from fixed pixel counts.
    const int cxv = GetSystemMetrics(SM_CXVSCROLL);
    const int cyh = GetSystemMetrics(SM_CYHSCROLL);
    const LayoutCase cases[] = {
        {0, 0, 0}, {2, 1, 0}, {2, 1, TOOLKIT_HSCROLL}, {0, 2, 0}, {1, 0, TOOLKIT_VSCROLL}, {3, 2, 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nToolRows << " rows, status " << c.nStatusKind << ", bars "
                                        << c.nScrollFlags);
        WindowBase w;
        w.Configure(300, 200, 100, 80, 640, 480, FRAME_STYLE, 0, c.nToolRows, c.nStatusKind, 0, c.nScrollFlags);
        // Expected growth of the client over the requested 300 by 200. The width grows by a
        // vertical bar. The height grows by a horizontal bar, 20 pixels for any status bar and 28
        // per tool row. For {3, 2, 3}, h = cxv and v = cyh + 20 + 84.
        int h = (c.nScrollFlags & 2) ? cxv : 0;
        int v = ((c.nScrollFlags & 1) ? cyh : 0) + (c.nStatusKind ? 20 : 0) + c.nToolRows * 28;
        EXPECT_EQ(w.m_rcClient.right, 300 + h);
        EXPECT_EQ(w.m_rcClient.bottom, 200 + v);
        EXPECT_EQ(w.m_nConfClientWidth, 300 + h);
        EXPECT_EQ(w.m_nConfClientHeight, 200 + v);
        EXPECT_EQ(w.m_nViewX, 0);
        // The view starts below the tool rows and keeps the requested width; scroll bars take
        // their room outside it.
        EXPECT_EQ(w.m_nViewY, c.nToolRows * 28);
        EXPECT_EQ(w.m_nViewWidth, 300);
        // Status bar kind 2 reserves its 20 pixels but leaves them in the view.
        EXPECT_EQ(w.m_nViewHeight, 200 + (c.nStatusKind == 2 ? 20 : 0));
        // The track limits are the configured minimum and maximum client sizes plus the same
        // extras, so the view keeps the configured range.
        EXPECT_EQ(w.m_nMinTrackWidth, 100 + h);
        EXPECT_EQ(w.m_nMinTrackHeight, 80 + v);
        EXPECT_EQ(w.m_nMaxTrackWidth, 640 + h);
        EXPECT_EQ(w.m_nMaxTrackHeight, 480 + v);
    }
}

TEST(WindowBaseTest, TwoToolRowsAndAStatusBarPutTheViewAt56And76PixelsShorter)
{
    // With 2 tool rows and a status bar the view starts at 2 × 28 = 56, and the client is 56 + 20
    // = 76 pixels taller than the view.
    WindowBase w;
    w.Configure(400, 300, 0, 0, 800, 600, FRAME_STYLE, 0, 2, 1, 0, 0);
    EXPECT_EQ(w.m_nViewY, 56);
    EXPECT_EQ(w.m_rcClient.bottom - w.m_nViewHeight, 76);
    // Reconfiguring the same object with a horizontal bar adds the bar's height to that 76-pixel
    // gap.
    w.Configure(400, 300, 0, 0, 800, 600, FRAME_STYLE, 0, 2, 1, 0, TOOLKIT_HSCROLL);
    EXPECT_EQ(w.m_rcClient.bottom - w.m_nViewHeight, 76 + GetSystemMetrics(SM_CYHSCROLL));
}

TEST(WindowBaseTest, FrameWidthsFollowTheStyle)
{
    struct StyleCase {
        DWORD dwStyle;
        int32_t bMenu;
        int nLeft, nTop, nRight, nBottom;
    };
    const int cap = GetSystemMetrics(SM_CYCAPTION);
    const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    const int dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
    const int menu = GetSystemMetrics(SM_CYMENU);
    const int cxv = GetSystemMetrics(SM_CXVSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
    // Expected frame edges per style. Bare WS_POPUP has none. GAME_STYLE uses dialog-frame widths
    // with the caption on top. The sizable style adds the caption, the sizing frame and, with
    // bMenu set, the menu bar. A bordered popup counts the caption height on top and puts its
    // scroll bars in the right and bottom edges.
    const StyleCase cases[] = {
        {WS_POPUP, 0, 0, 0, 0, 0},
        {GAME_STYLE, 0, dx, cap + dy, dx, dy},
        {FRAME_STYLE, 1, fx, cap + fy + menu, fx, fy},
        {WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0, cap, cxv, cyh},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        WindowBase w;
        w.Configure(320, 240, 0, 0, 640, 480, c.dwStyle, c.bMenu, 0, 0, 0, 0);
        EXPECT_EQ(w.m_nFrameLeft, c.nLeft);
        EXPECT_EQ(w.m_nFrameTop, c.nTop);
        EXPECT_EQ(w.m_nFrameRight, c.nRight);
        EXPECT_EQ(w.m_nFrameBottom, c.nBottom);
        // The window size is the client size plus both opposite edges, for example 320 + fx + fx
        // for the sizable frame.
        EXPECT_EQ(w.m_nWindowWidth, 320 + c.nLeft + c.nRight);
        EXPECT_EQ(w.m_nWindowHeight, 240 + c.nTop + c.nBottom);
        MINMAXINFO mmi = {};
        // The maximum track size is reported as a window size, so the frame is added to the
        // configured 640 by 480 client maximum.
        w.GetMinMaxInfo(&mmi);
        EXPECT_EQ(mmi.ptMaxTrackSize.x, 640 + c.nLeft + c.nRight);
        EXPECT_EQ(mmi.ptMaxTrackSize.y, 480 + c.nTop + c.nBottom);
    }
}

TEST(WindowBaseTest, GameWindowGetsItsClientSizeAndIsCentred)
{
    TestFrame f;
    f.Configure(640, 480, 100, 100, 640, 480, GAME_STYLE, 0, 0, 0, 0, 0);
    ASSERT_TRUE(f.Create(100, 100));
    EXPECT_EQ(f.m_nCreates, 1);
    RECT rc = {};
    // The client rectangle, not the window, must come out at 640 by 480, which holds only if
    // Configure's frame widths match what Windows adds.
    ASSERT_TRUE(f.GetClientRect(&rc));
    EXPECT_EQ(rc.right, 640);
    EXPECT_EQ(rc.bottom, 480);

    f.CenterOnDesktop();
    RECT rcDesk = {};
    GetWindowRect(GetDesktopWindow(), &rcDesk);
    RECT rcWnd = {};
    GetWindowRect(f.m_hWnd, &rcWnd);
    // Centring uses the stored window size against the desktop window's rectangle with integer
    // division, and the new corner is recorded in m_nWindowX.
    EXPECT_EQ(rcWnd.left, (rcDesk.right - f.m_nWindowWidth) / 2);
    EXPECT_EQ(rcWnd.top, (rcDesk.bottom - f.m_nWindowHeight) / 2);
    EXPECT_EQ(f.m_nWindowX, rcWnd.left);

    // The client area, not the outer window, takes the new size.
    f.SetClientSize(500, 300);
    ASSERT_TRUE(f.GetClientRect(&rc));
    EXPECT_EQ(rc.right, 500);
    EXPECT_EQ(rc.bottom, 300);
}

TEST(WindowBaseTest, SizingMovesTheStatusBarBelowTheView)
{
    TestFrame f;
    f.Configure(300, 200, 100, 100, 800, 600, FRAME_STYLE, 0, 1, 1, 0, 0);
    ASSERT_TRUE(f.Create(50, 50));
    // Any child window in m_hStatusBar is repositioned by the frame when it is sized.
    f.m_hStatusBar = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, f.m_hWnd, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    // Growing the window by 40 by 30 makes the frame recompute its client and view from the real
    // client size.
    SetWindowPos(f.m_hWnd, nullptr, 0, 0, f.m_nWindowWidth + 40, f.m_nWindowHeight + 30, SWP_NOMOVE | SWP_NOZORDER);
    RECT rcClient = {};
    GetClientRect(f.m_hWnd, &rcClient);
    EXPECT_EQ(f.m_rcClient.right, rcClient.right);
    // The view loses the single 28-pixel tool row and the 20-pixel status bar.
    EXPECT_EQ(f.m_nViewHeight, rcClient.bottom - 28 - 20);
    RECT rcBar = {};
    GetWindowRect(f.m_hStatusBar, &rcBar);
    // A null source converts the bar's screen rectangle into the frame's client coordinates,
    // treating the RECT as two POINTs.
    MapWindowPoints(nullptr, f.m_hWnd, reinterpret_cast<POINT*>(&rcBar), 2);
    EXPECT_EQ(rcBar.left, 0);
    // The bar occupies the last 20 pixels of the client, from the left edge and as wide as the
    // view.
    EXPECT_EQ(rcBar.top, rcClient.bottom - 20);
    EXPECT_EQ(rcBar.right - rcBar.left, f.m_nViewWidth);
    EXPECT_EQ(rcBar.bottom - rcBar.top, 20);
}

TEST(WindowBaseTest, CommandWhileACommandRunsIsDroppedAndTheNextIsHandled)
{
    TestFrame f;
    f.Configure(200, 100, 0, 0, 800, 600, FRAME_STYLE, 0, 0, 0, 0, 0);
    ASSERT_TRUE(f.Create(0, 0));
    int32_t nNested = -1;
    // Nested commands are raised only for command 1, so the later command 4 runs without
    // recursion.
    f.m_fnCommand = [&](TestFrame& frame, WPARAM wParam) {
        if (wParam != 1) return;
        // A control notification raised inside the handler, both sent and handed over.
        SendMessageA(frame.m_hWnd, WM_COMMAND, 2, 0);
        // Calling HandleMessage directly returns 0 for the nested command, just as the sent one is
        // dropped.
        nNested = frame.HandleMessage(frame.m_hWnd, WM_COMMAND, 3, 0);
    };
    // While command 1 runs, m_bInCommand is set, so commands 2 and 3 are both dropped and only 1
    // is recorded.
    SendMessageA(f.m_hWnd, WM_COMMAND, 1, 0);
    EXPECT_EQ(nNested, 0);
    EXPECT_EQ(f.m_Commands, (std::vector<WPARAM>{1}));
    // The guard is cleared once the handler returns, which is what lets command 4 through.
    EXPECT_EQ(f.m_bInCommand, 0);
    SendMessageA(f.m_hWnd, WM_COMMAND, 4, 0);
    EXPECT_EQ(f.m_Commands, (std::vector<WPARAM>{1, 4}));
}

TEST(WindowBaseTest, DestroyClearsTheHandleAndMoveRemembersTheCorner)
{
    TestFrame f;
    f.Configure(200, 100, 0, 0, 800, 600, FRAME_STYLE, 0, 0, 0, 0, 0);
    HWND hWnd = f.Create(30, 40);
    ASSERT_TRUE(hWnd);
    EXPECT_EQ(f.m_hWnd, hWnd);
    // The frame records the outer window's corner, 120,90, not the client origin.
    SetWindowPos(hWnd, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(f.m_nWindowX, 120);
    EXPECT_EQ(f.m_nWindowY, 90);
    // On destruction the frame clears m_hWnd, so the object outlives its window without keeping
    // the handle.
    DestroyWindow(hWnd);
    EXPECT_EQ(f.m_hWnd, nullptr);
}

class WindowTraceTest : public kstest::TempDirTest {};

TEST_F(WindowTraceTest, TraceWritesOneLinePerMessageExceptGetText)
{
    // Tracing goes to the log set up here, and the second EcLogSetup call with 0 ends it before
    // the file is read.
    EcLogSetup(1, "EC_Test.txt");
    TestFrame f;
    f.Configure(200, 100, 0, 0, 800, 600, FRAME_STYLE, 0, 0, 0, 0, 0);
    ASSERT_TRUE(f.Create(0, 0));
    f.m_strName = "main";
    // With m_bTrace set, each handled message is logged as name, message, wParam and lParam, each
    // parameter followed by its high and low 16-bit words.
    f.m_bTrace = 1;
    // MAKEWPARAM(1, 2) is 2 × 65536 + 1 = 131073, logged as 131073(2,1) with the high word first.
    SendMessageA(f.m_hWnd, WM_USER, MAKEWPARAM(1, 2), MAKELPARAM(3, 4));
    // An lParam of -1 prints as signed -1, with both words 65535.
    SendMessageA(f.m_hWnd, WM_APP, 0, -1);
    SendMessageA(f.m_hWnd, 1234, 7, 0);
    char buf[16];
    // GetWindowText sends WM_GETTEXT, which the trace leaves out; the loop below checks that no
    // line names it.
    GetWindowTextA(f.m_hWnd, buf, sizeof buf);
    // An empty name leaves the line starting with a space before the first separator.
    f.m_strName.clear();
    SendMessageA(f.m_hWnd, WM_NULL, 0, 0);
    f.m_bTrace = 0;
    // Tracing is off here, so this WM_USER must not appear; the expected list holds only one
    // WM_USER line.
    SendMessageA(f.m_hWnd, WM_USER, 0, 0);
    EcLogSetup(0, "EC_Test.txt");

    std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("EC_Test.txt"));
    std::vector<std::string> expected = {
        "main | msg:WM_USER | wp:131073(2,1) | lp:262147(4,3)",
        "main | msg:WM_APP | wp:0(0,0) | lp:-1(65535,65535)",
        "main | msg:1234 | wp:7(0,7) | lp:0(0,0)",
        " | msg:WM_NULL | wp:0(0,0) | lp:0(0,0)",
    };
    std::vector<std::string> traced;
    // Creating the window and other traffic may log more lines, so only lines for the four sent
    // messages are kept and compared in order.
    for (const std::string& line : lines) {
        if (line.find("msg:WM_USER") != std::string::npos || line.find("msg:WM_APP") != std::string::npos ||
            line.find("msg:1234") != std::string::npos || line.find("msg:WM_NULL") != std::string::npos) {
            traced.push_back(line);
        }
        EXPECT_EQ(line.find("WM_GETTEXT"), std::string::npos) << line;
    }
    EXPECT_EQ(traced, expected);
}

TEST(WindowBaseTest, MessageNamesComeFromTheTableElseDecimal)
{
    EXPECT_STREQ(WindowBase::MessageName(WM_NULL), "WM_NULL");
    EXPECT_STREQ(WindowBase::MessageName(WM_COMMAND), "WM_COMMAND");
    EXPECT_STREQ(WindowBase::MessageName(WM_PENWINLAST), "WM_PENWINLAST");
    EXPECT_STREQ(WindowBase::MessageName(WM_USER), "WM_USER");
    EXPECT_STREQ(WindowBase::MessageName(WM_APP), "WM_APP");
    // Messages without a table entry are written in decimal, up to the largest positive 32-bit
    // value.
    EXPECT_STREQ(WindowBase::MessageName(1234), "1234");
    EXPECT_STREQ(WindowBase::MessageName(0x7FFFFFFF), "2147483647");
    // Ascending standard messages, then WM_APP and WM_USER, then the end entry.
    const int32_t n = WINDOW_MESSAGE_NAME_COUNT;
    // The table ends in an entry with a null name.
    EXPECT_EQ(WindowMessageNames[n - 1].szName, nullptr);
    EXPECT_STREQ(WindowMessageNames[n - 2].szName, "WM_USER");
    EXPECT_STREQ(WindowMessageNames[n - 3].szName, "WM_APP");
    // The standard entries are strictly ascending. WM_APP (0x8000) and WM_USER (0x0400) follow
    // them out of that order.
    for (int32_t i = 1; i < n - 3; ++i) EXPECT_LT(WindowMessageNames[i - 1].uMsg, WindowMessageNames[i].uMsg);
}

// Each placement test starts from a 200 by 150 client game window with its corner at 70,80.
class PlaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Frame.Configure(200, 150, 0, 0, 800, 600, GAME_STYLE, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m_Frame.Create(70, 80));
    }
    // The window's outer top-left corner in screen coordinates.
    POINT Corner() const
    {
        RECT rc = {};
        GetWindowRect(m_Frame.m_hWnd, &rc);
        return POINT{rc.left, rc.top};
    }
    TestFrame m_Frame;
};

TEST_F(PlaceTest, SavedPositionIsClampedIntoTheWorkArea)
{
    const RECT rcWork = WorkArea();
    struct Case {
        int32_t x, y;
        LONG nExpectX, nExpectY;
    };
    // Each row is a saved corner and the corner Place should produce. If either coordinate is
    // NO_SAVED_POSITION the window stays put. Otherwise a corner left of or above the work area
    // moves to its edge, and one that would push the window past the right or bottom edge is
    // pulled back until the whole window fits. For example, x = right - 10 becomes right - window
    // width.
    const Case cases[] = {
        {-1000, 50, 70, 80},  // no saved position: stays
        {50, -1000, 70, 80},
        {-20, 50, 0, 50},
        {30, -5, 30, 0},
        {rcWork.right - 10, 40, rcWork.right - m_Frame.m_nWindowWidth, 40},
        {20, rcWork.bottom, 20, rcWork.bottom - m_Frame.m_nWindowHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The window is put back at 70,80 before each row, so the rows do not depend on one
        // another.
        SetWindowPos(m_Frame.m_hWnd, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_Frame.m_nSavedX = c.x;
        m_Frame.m_nSavedY = c.y;
        m_Frame.Place();
        POINT pt = Corner();
        EXPECT_EQ(pt.x, c.nExpectX);
        EXPECT_EQ(pt.y, c.nExpectY);
        if (c.x != NO_SAVED_POSITION && c.y != NO_SAVED_POSITION) {
            EXPECT_EQ(m_Frame.m_nSavedX, pt.x);  // the clamped position is kept
            EXPECT_EQ(m_Frame.m_nSavedY, pt.y);
        }
    }
}

TEST_F(PlaceTest, OverAnOwnerWindowCentredOrAtItsCorner)
{
    TestFrame owner;
    owner.Configure(400, 300, 0, 0, 800, 600, GAME_STYLE, 0, 0, 0, 0, 0);
    ASSERT_TRUE(owner.Create(100, 120));
    m_Frame.m_lpOwnerWindow = &owner;
    m_Frame.m_nSavedX = 5;  // an owner takes precedence over a saved position
    m_Frame.m_nSavedY = 5;
    // With m_bCenter off the frame goes to the owner's corner, 100,120. Centred, it goes to 100 +
    // 200 - 100 = 200 and 120 + 150 - 75 = 195.
    m_Frame.Place();
    EXPECT_EQ(Corner().x, 100);
    EXPECT_EQ(Corner().y, 120);
    m_Frame.m_bCenter = 1;
    m_Frame.Place();
    EXPECT_EQ(Corner().x, 100 + 400 / 2 - 200 / 2);
    EXPECT_EQ(Corner().y, 120 + 300 / 2 - 150 / 2);
}

TEST_F(PlaceTest, OverAnOwnerControlCentredInIt)
{
    TestFrame owner;
    owner.Configure(400, 300, 0, 0, 800, 600, WS_POPUP, 0, 0, 0, 0, 0);
    ASSERT_TRUE(owner.Create(100, 100));
    BoundControl ctrl;
    ctrl.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 300, 250, owner.m_hWnd, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    m_Frame.m_lpOwnerCtrl = &ctrl;
    m_Frame.m_bCenter = 1;
    m_Frame.Place();
    // The control sits at 20,30 in a frameless popup at 100,100, so its screen corner is 120,130.
    // Centring a 200 by 150 window over 300 by 250 gives 170,180.
    EXPECT_EQ(Corner().x, 120 + 300 / 2 - 200 / 2);
    EXPECT_EQ(Corner().y, 130 + 250 / 2 - 150 / 2);
}

TEST_F(PlaceTest, StyleBitsChangeWithOrWithoutRecomputation)
{
    // AddStyle and RemoveStyle change both the window and the stored m_dwStyle, while
    // SetWindowStyleBits and ClearWindowStyleBits change only the window.
    m_Frame.AddStyle(WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(m_Frame.m_hWnd));
    EXPECT_TRUE(m_Frame.m_dwStyle & WS_DISABLED);
    m_Frame.RemoveStyle(WS_DISABLED);
    EXPECT_TRUE(IsWindowEnabled(m_Frame.m_hWnd));
    EXPECT_FALSE(m_Frame.m_dwStyle & WS_DISABLED);
    m_Frame.SetWindowStyleBits(WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(m_Frame.m_hWnd));
    EXPECT_FALSE(m_Frame.m_dwStyle & WS_DISABLED);  // the stored style is not read back
    m_Frame.ClearWindowStyleBits(WS_DISABLED);
    EXPECT_TRUE(IsWindowEnabled(m_Frame.m_hWnd));
}

TEST_F(PlaceTest, MousePositionIsTakenInViewCoordinates)
{
    POINT ptClient = {0, 0};
    ClientToScreen(m_Frame.m_hWnd, &ptClient);
    // The cursor is put 25,35 inside the client origin that ClientToScreen gave.
    ASSERT_TRUE(SetCursorPos(ptClient.x + 25, ptClient.y + 35));
    EXPECT_EQ(m_Frame.GetMousePos(0, MOUSE_ALL), 1);
    EXPECT_EQ(m_Frame.m_Mouse.m_nX, 25);
    EXPECT_EQ(m_Frame.m_Mouse.m_nY, 35);
    EXPECT_EQ(m_Frame.m_nCursorX, m_Frame.m_nWindowX + 25);
    EXPECT_EQ(m_Frame.m_nCursorY, m_Frame.m_nWindowY + 35 + m_Frame.m_nFrameTop);

    ASSERT_TRUE(SetCursorPos(ptClient.x - 10, ptClient.y + 35));
    // Outside the client, a first argument of 0 makes GetMousePos return 0 and keep the old
    // position, while 1 takes the position anyway, here -10.
    EXPECT_EQ(m_Frame.GetMousePos(0, MOUSE_ALL), 0);
    EXPECT_EQ(m_Frame.m_Mouse.m_nX, 25);  // unchanged
    EXPECT_EQ(m_Frame.GetMousePos(1, MOUSE_ALL), 1);
    EXPECT_EQ(m_Frame.m_Mouse.m_nX, -10);
}

}  // namespace
