/*
 * Holds the toolkit's shared bar heights and the behaviour common to every window object.
 * HandleMessage is the entry each MsgProc calls: it tracks the handle, guards WM_COMMAND with
 * m_bInCommand until EndCommand, refreshes the mouse state and sends the common messages to the
 * virtual handlers. Configure records a layout and derives client and track sizes. ComputeFrame
 * turns the style and m_rcClient into frame widths, window size and the view rectangle, and
 * UpdateStyle, Move and SetClientSize rerun it after changing the window. Place and
 * ClampToWorkArea position the window from an owner or a saved point.
 */
#include "library/window/WindowBase.h"

#include "library/core/AppState.h"
#include "library/window/BoundControl.h"
#include "library/core/Log.h"
#include "library/window/WindowMessageNames.h"

namespace {
// Every layout computation reads these at call time, so a change through SetBarHeights reaches
// only layouts computed afterwards.
int32_t g_nToolRowHeight = TOOL_ROW_HEIGHT;
int32_t g_nStatusBarHeight = STATUS_BAR_HEIGHT;

int32_t BarHeightOr(int32_t nHeight, int32_t nDefault)
{
    // Example: 0 or 300 give the default, while 32 stays 32.
    return nHeight >= 1 && nHeight <= MAX_BAR_HEIGHT ? nHeight : nDefault;
}
}  // namespace

void SetBarHeights(int32_t nToolRow, int32_t nStatusBar)
{
    g_nToolRowHeight = BarHeightOr(nToolRow, TOOL_ROW_HEIGHT);
    g_nStatusBarHeight = BarHeightOr(nStatusBar, STATUS_BAR_HEIGHT);
}

int32_t ToolRowHeight()
{
    return g_nToolRowHeight;
}

int32_t StatusBarHeight()
{
    return g_nStatusBarHeight;
}

WindowBase::WindowBase() = default;

WindowBase::~WindowBase() = default;

void WindowBase::Init(WORD wResourceId, HWND hOwnerWnd, WindowGroup* lpGroup)
{
    m_wResourceId = wResourceId;
    m_hOwnerWnd = hOwnerWnd;
    m_lpGroup = lpGroup;
    m_hInstance = MainWindowHandle
        ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(MainWindowHandle, GWLP_HINSTANCE))
        : nullptr;
    // Before the main window exists the program's own module serves (the same module
    // the main window is created from).
    if (!m_hInstance) m_hInstance = GetModuleHandleA(nullptr);
}

int32_t WindowBase::HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The messages that follow WM_DESTROY belong to a window that is going away; the
    // handle stays null from WM_DESTROY on.
    if (uMsg == WM_NCDESTROY) {
        m_hWnd = nullptr;
        return 0;
    }
    // The handle is taken from every message, so messages that arrive before the creating call
    // returns already see it.
    m_hWnd = hWnd;
    if (uMsg == WM_COMMAND) {
        // A command raised while OnCommand runs (a notification of a control that the
        // handler changes) is dropped, not queued.
        if (m_bInCommand) return 0;
        // EndCommand clears the flag right after OnCommand in the switch below.
        m_bInCommand = 1;
    }
    if (m_bTrace && uMsg != WM_GETTEXT) TraceMessage(uMsg, wParam, lParam);
    // With bAlways 0, the mouse state only changes while the cursor is inside the view.
    GetMousePos(0, MOUSE_ALL);

    switch (uMsg) {
    case WM_DESTROY:
        m_hWnd = nullptr;
        return 1;
    case WM_MOVE:
        StoreWindowPosition();
        return 1;
    case WM_SIZE:
        OnSize(wParam, lParam);
        return 1;
    case WM_ACTIVATEAPP:
        // Counted as handled, with nothing done.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region, so the window is not asked to paint again;
        // OnPaint gets no device context from here.
        BeginPaint(hWnd, &ps);
        OnPaint();
        EndPaint(hWnd, &ps);
        return 1;
    }
    case WM_GETMINMAXINFO:
        GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        EndCommand();
        return 1;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, lParam);
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(wParam, lParam);
        return 1;
    case WM_LBUTTONUP:
        OnLButtonUp(wParam, lParam);
        return 1;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(wParam, lParam);
        return 1;
    case WM_RBUTTONDOWN:
        OnRButtonDown(wParam, lParam);
        return 1;
    case WM_RBUTTONUP:
        OnRButtonUp(wParam, lParam);
        return 1;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(wParam, lParam);
        return 1;
    default:
        // Unlisted messages return 0 and are left to the deriving MsgProc.
        return 0;
    }
}

void WindowBase::TraceMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) const
{
    // wParam and lParam are each printed whole, then as their high and low words.
    EcLog("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), MessageName(uMsg),
          static_cast<unsigned>(wParam), static_cast<unsigned>(HIWORD(wParam)),
          static_cast<unsigned>(LOWORD(wParam)), static_cast<int>(lParam), static_cast<int>(HIWORD(lParam)),
          static_cast<int>(LOWORD(lParam)));
}

const char* WindowBase::MessageName(UINT uMsg)
{
    return FindMessageName(uMsg);
}

void WindowBase::OnSize(WPARAM wParam, LPARAM lParam)
{
    // The style and client rectangle are read back first, so the status bar is placed from the new
    // size.
    UpdateStyle();
    if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
    if (m_hStatusBar) {
        // The status bar sits at the client bottom and is as wide as the view: a 300-high client
        // with a 20-high bar puts it at y = 280.
        SetWindowPos(m_hStatusBar, nullptr, 0, ClientHeight() - StatusBarHeight(), m_nViewWidth,
                     StatusBarHeight(), SWP_NOZORDER);
        SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
    }
}

void WindowBase::StoreWindowPosition()
{
    RECT rc;
    // Nothing is stored when there is no window or its rectangle cannot be read; Place uses the
    // stored point for owned windows, and GetMousePos uses it for m_nCursorX and m_nCursorY.
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return;
    m_nWindowX = rc.left;
    m_nWindowY = rc.top;
}

void WindowBase::Configure(int32_t nClientWidth, int32_t nClientHeight, int32_t nMinWidth, int32_t nMinHeight,
                           int32_t nMaxWidth, int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu,
                           int32_t nToolRows, int32_t nStatusBarKind, int32_t nValue, int32_t nScrollBarFlags)
{
    m_nCfgClientWidth = nClientWidth;
    m_nCfgClientHeight = nClientHeight;
    m_nCfgMinWidth = nMinWidth;
    m_nCfgMinHeight = nMinHeight;
    m_nCfgMaxWidth = nMaxWidth;
    m_nCfgMaxHeight = nMaxHeight;
    m_dwStyle = dwStyle;
    m_bMenu = bMenu;
    m_nToolRows = nToolRows;
    m_nStatusBarKind = nStatusBarKind;
    m_nConfigValue = nValue;
    m_nScrollBarFlags = nScrollBarFlags;
    m_nViewX = 0;
    m_nViewY = nToolRows * ToolRowHeight();

    // h is the extra width for a vertical scroll bar, and v is the extra height for a horizontal
    // one, the status bar and the tool rows; both are added to the client size and to each track
    // limit.
    int32_t h = (nScrollBarFlags & TOOLKIT_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int32_t v = (nScrollBarFlags & TOOLKIT_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (nStatusBarKind == 1 || nStatusBarKind == 2) v += StatusBarHeight();
    v += nToolRows * ToolRowHeight();

    m_nMinTrackWidth = nMinWidth + h;
    m_nMinTrackHeight = nMinHeight + v;
    m_nMaxTrackWidth = nMaxWidth + h;
    m_nMaxTrackHeight = nMaxHeight + v;
    // Example with the default heights: client 320 x 240, TOOLKIT_VSCROLL, status kind 1 and one
    // tool row give a client of 320 plus the bar width by 240 + 20 + 28 = 288. ComputeFrame then
    // takes 28 and 20 back off, leaving a 240-high view.
    m_rcClient = {0, 0, nClientWidth + h, nClientHeight + v};
    m_nConfClientWidth = nClientWidth + h;
    m_nConfClientHeight = nClientHeight + v;
    ComputeFrame();
}

void WindowBase::ConfigureTemplateSize(DWORD dwStyle)
{
    RECT rc = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &rc);
    Configure(rc.right, rc.bottom, rc.right, rc.bottom, rc.right, rc.bottom, dwStyle, 0, 0, 0, 0, 0);
}

void WindowBase::ComputeFrame()
{
    m_nFrameLeft = m_nFrameRight = m_nFrameTop = m_nFrameBottom = 0;
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME, so either bit adds one caption height.
    if (m_dwStyle & (WS_BORDER | WS_DLGFRAME)) m_nFrameTop += GetSystemMetrics(SM_CYCAPTION);
    // A thick frame takes precedence over a dialog frame; only one of the two is counted.
    if (m_dwStyle & WS_THICKFRAME) {
        m_nFrameLeft += GetSystemMetrics(SM_CXFRAME);
        m_nFrameRight += GetSystemMetrics(SM_CXFRAME);
        m_nFrameTop += GetSystemMetrics(SM_CYFRAME);
        m_nFrameBottom += GetSystemMetrics(SM_CYFRAME);
    } else if (m_dwStyle & WS_DLGFRAME) {
        m_nFrameLeft += GetSystemMetrics(SM_CXDLGFRAME);
        m_nFrameRight += GetSystemMetrics(SM_CXDLGFRAME);
        m_nFrameTop += GetSystemMetrics(SM_CYDLGFRAME);
        m_nFrameBottom += GetSystemMetrics(SM_CYDLGFRAME);
    }
    if (m_dwStyle & WS_VSCROLL) m_nFrameRight += GetSystemMetrics(SM_CXVSCROLL);
    if (m_dwStyle & WS_HSCROLL) m_nFrameBottom += GetSystemMetrics(SM_CYHSCROLL);
    if (m_bMenu) m_nFrameTop += GetSystemMetrics(SM_CYMENU);

    m_nWindowLeft = 0;
    m_nWindowTop = 0;
    // The window origin stays at 0; only the size is derived here.
    m_nWindowWidth = ClientWidth() + m_nFrameLeft + m_nFrameRight;
    m_nWindowHeight = ClientHeight() + m_nFrameTop + m_nFrameBottom;

    m_nViewX = 0;
    m_nViewY = m_nToolRows * ToolRowHeight();
    m_nViewWidth = ClientWidth();
    if (m_nScrollBarFlags & TOOLKIT_VSCROLL) m_nViewWidth -= GetSystemMetrics(SM_CXVSCROLL);
    m_nViewHeight = ClientHeight() - m_nToolRows * ToolRowHeight();
    if (m_nScrollBarFlags & TOOLKIT_HSCROLL) m_nViewHeight -= GetSystemMetrics(SM_CYHSCROLL);
    // Kind 2 reserves the status bar's height in Configure but keeps it in the view.
    if (m_nStatusBarKind == 1) m_nViewHeight -= StatusBarHeight();
}

void WindowBase::UpdateStyle()
{
    if (!m_hWnd) return;
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    ::GetClientRect(m_hWnd, &m_rcClient);
    ComputeFrame();
}

void WindowBase::GetMinMaxInfo(MINMAXINFO* lpInfo) const
{
    if (!lpInfo) return;
    // The track limits are in client terms, so the frame widths are added to give the window sizes
    // the system expects.
    lpInfo->ptMinTrackSize.x = m_nMinTrackWidth + m_nFrameLeft + m_nFrameRight;
    lpInfo->ptMinTrackSize.y = m_nMinTrackHeight + m_nFrameTop + m_nFrameBottom;
    lpInfo->ptMaxTrackSize.x = m_nMaxTrackWidth + m_nFrameLeft + m_nFrameRight;
    lpInfo->ptMaxTrackSize.y = m_nMaxTrackHeight + m_nFrameTop + m_nFrameBottom;
}

POINT WindowBase::GetWindowPos() const
{
    return POINT{m_nWindowLeft, m_nWindowTop};
}

void WindowBase::Move(int32_t x, int32_t y)
{
    // With no flags and a null insert-after handle (HWND_TOP), the window also comes to the top
    // and takes the computed window size.
    SetWindowPos(m_hWnd, nullptr, x, y, m_nWindowWidth, m_nWindowHeight, 0);
    m_nWindowX = x;
    m_nWindowY = y;
    ComputeFrame();
}

POINT WindowBase::ClampToWorkArea(POINT pt) const
{
    RECT rcWork = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    if (pt.x < 0) pt.x = 0;
    if (pt.y < 0) pt.y = 0;
    // Example: with a work area right edge of 1920, a window 400 wide and x = 1600, 2000 >= 1920,
    // so x becomes 1520.
    if (pt.x + m_nWindowWidth >= rcWork.right) pt.x = rcWork.right - m_nWindowWidth;
    if (pt.y + m_nWindowHeight >= rcWork.bottom) pt.y = rcWork.bottom - m_nWindowHeight;
    return pt;
}

void WindowBase::Place()
{
    POINT pt;
    if (m_lpOwnerWindow) {
        pt = POINT{m_lpOwnerWindow->m_nWindowX, m_lpOwnerWindow->m_nWindowY};
        if (m_bCenter) {
            // Centring offsets by half the owner's client size minus half this window's: an owner
            // 640 wide and this window 200 wide give +220.
            pt.x += m_lpOwnerWindow->ClientWidth() / 2 - ClientWidth() / 2;
            pt.y += m_lpOwnerWindow->ClientHeight() / 2 - ClientHeight() / 2;
        }
        pt = ClampToWorkArea(pt);
    } else if (m_lpOwnerCtrl) {
        RECT rc = {};
        // A control with no window leaves rc at zero, so the point starts at the screen origin.
        if (m_lpOwnerCtrl->m_hWnd) GetWindowRect(m_lpOwnerCtrl->m_hWnd, &rc);
        pt = POINT{rc.left, rc.top};
        if (m_bCenter) {
            RECT rcClient = {};
            if (m_lpOwnerCtrl->m_hWnd) ::GetClientRect(m_lpOwnerCtrl->m_hWnd, &rcClient);
            pt.x += rcClient.right / 2 - ClientWidth() / 2;
            pt.y += rcClient.bottom / 2 - ClientHeight() / 2;
        }
        pt = ClampToWorkArea(pt);
    } else if (m_nSavedX != NO_SAVED_POSITION && m_nSavedY != NO_SAVED_POSITION) {
        pt = ClampToWorkArea(POINT{m_nSavedX, m_nSavedY});
        // The clamped saved point is written back for the next placement.
        m_nSavedX = pt.x;
        m_nSavedY = pt.y;
    } else {
        // With no owner and no saved point, the window stays where it is.
        return;
    }
    Move(pt.x, pt.y);
}

void WindowBase::CenterOnDesktop()
{
    RECT rc = {};
    GetWindowRect(GetDesktopWindow(), &rc);
    // Centred on the desktop window's rectangle, not on the work area that ClampToWorkArea uses.
    Move((rc.right - m_nWindowWidth) / 2, (rc.bottom - m_nWindowHeight) / 2);
}

RECT* WindowBase::GetClientRect(RECT* lpRect) const
{
    // The :: call reaches the system function, which this member hides.
    if (!m_hWnd || !lpRect || !::GetClientRect(m_hWnd, lpRect)) return nullptr;
    return lpRect;
}

void WindowBase::SetClientSize(int32_t nWidth, int32_t nHeight)
{
    m_rcClient = {0, 0, nWidth, nHeight};
    // Only the size changes; the frame widths from the last ComputeFrame turn the client size into
    // a window size.
    SetWindowPos(m_hWnd, nullptr, 0, 0, nWidth + m_nFrameLeft + m_nFrameRight,
                 nHeight + m_nFrameTop + m_nFrameBottom, SWP_NOMOVE | SWP_NOZORDER);
    ComputeFrame();
}

void WindowBase::AddStyle(DWORD dwBits)
{
    if (!m_hWnd) return;
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) | dwBits;
    // The bits are combined with the window's current style, not with m_dwStyle, so changes made
    // elsewhere are kept.
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
    UpdateStyle();
}

void WindowBase::RemoveStyle(DWORD dwBits)
{
    if (!m_hWnd) return;
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~dwBits;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
    UpdateStyle();
}

void WindowBase::SetWindowStyleBits(DWORD dwBits)
{
    if (!m_hWnd) return;
    // Unlike AddStyle, this leaves m_dwStyle and the computed frame as they were.
    SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) | static_cast<LONG>(dwBits));
}

void WindowBase::ClearWindowStyleBits(DWORD dwBits)
{
    if (!m_hWnd) return;
    SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~static_cast<LONG>(dwBits));
}

int32_t WindowBase::GetMousePos(int32_t bAlways, int32_t nButtonFlags)
{
    POINT pt = {};
    if (!GetCursorPos(&pt)) EcLogLine("GetCursorPos失敗！");
    // Client coordinates minus the view origin: a client point (50, 40) below one 28-high tool row
    // becomes (50, 12).
    ScreenToClient(m_hWnd, &pt);
    pt.x -= m_nViewX;
    pt.y -= m_nViewY;
    // The far edges count as outside: x must be below m_nViewWidth and y below m_nViewHeight.
    if (!bAlways && (pt.x < 0 || pt.x >= m_nViewWidth || pt.y < 0 || pt.y >= m_nViewHeight)) return 0;
    m_Mouse.m_nX = pt.x;
    m_Mouse.m_nY = pt.y;
    m_nCursorX = m_nWindowX + pt.x;
    m_nCursorY = m_nWindowY + pt.y + m_nFrameTop + m_nViewY;
    m_Mouse.Update(nButtonFlags);
    return 1;
}
