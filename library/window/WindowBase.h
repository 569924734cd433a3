#pragma once
// WindowBase: the root of the window toolkit. Every top-level window and every
// dialog of both programs is an object derived from it. It keeps the window handle
// and the geometry the toolkit computes itself (frame widths, a view area below
// optional tool rows, track sizes, placement), routes the common messages to virtual
// handlers, guards the command handler against re-entry, keeps the window's mouse
// state and can trace every message into the debug log.
//
// Each window class has one live object, kept in a global of the deriving code, and a
// static window (or dialog) procedure that forwards every message to the object's
// MsgProc. Every MsgProc calls HandleMessage first and then handles its own messages;
// the deriving class decides what its procedure returns.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "library/core/CheckedContainers.h"
#include "library/window/GdiSurface.h"
#include "library/window/MouseButtons.h"
#include "library/window/ToolbarButton.h"

class BoundControl;
class WindowGroup;

// Heights the toolkit reserves above and below the view, unless the program gives
// others: the layouts read ToolRowHeight() and StatusBarHeight().
const int32_t TOOL_ROW_HEIGHT = 28;
const int32_t STATUS_BAR_HEIGHT = 20;
const int32_t MAX_BAR_HEIGHT = 240;
// The heights of a tool row and of the status bar in every layout computed from now
// on (the Editor gives those its stage window's bars had at the last run); a height
// outside 1..MAX_BAR_HEIGHT keeps the default.
void SetBarHeights(int32_t nToolRow, int32_t nStatusBar);
int32_t ToolRowHeight();
int32_t StatusBarHeight();

// Scroll-bar flags of Configure: the toolkit's own scroll bars beside the view.
const int32_t TOOLKIT_HSCROLL = 1;
const int32_t TOOLKIT_VSCROLL = 2;

// The bitmap belongs to the window from now on: it is deleted once the window is
// gone (after the window's own destruction, which may still draw with it). FALSE,
// with the bitmap still the caller's, when the window cannot take it.
BOOL DeleteBitmapWithWindow(HWND hWnd, HBITMAP hBitmap);

// A saved placement coordinate that means "none".
const int32_t NO_SAVED_POSITION = -1000;


// One accelerator table that the Editor's message routing translates for a window.
struct AccelEntry {
    HACCEL hAccel;
    HWND hWnd;
};

class WindowBase {
public:
    WindowBase();
    // Placed at a saved screen point.
    WindowBase(int32_t x, int32_t y);
    // Placed over an owner window or an owner control: centred in it when bCenter is
    // set, else at its top-left corner.
    WindowBase(WindowBase* lpOwnerWindow, BOOL bCenter);
    WindowBase(BoundControl* lpOwnerCtrl, BOOL bCenter);
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    virtual void OnIdle() {}
    virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
    virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) {}
    virtual LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return 0; }
    // The common handling; 1 when the message was handled, else 0.
    virtual int32_t HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    virtual void Refresh() {}
    virtual void OnPaint() {}

    // Binds the resource, the owner window and the owner's group. The instance is the
    // main window's (the program's own while there is no main window yet).
    void Init(WORD wResourceId, HWND hOwnerWnd, WindowGroup* lpGroup);

    // Records the layout and computes the sizes: the client size the view needs, track
    // limits, the toolkit's tool rows (ToolRowHeight() each), status bar (kind 1 or 2,
    // StatusBarHeight()) and scroll bars (TOOLKIT_HSCROLL, TOOLKIT_VSCROLL).
    void Configure(int32_t nClientWidth, int32_t nClientHeight, int32_t nMinWidth, int32_t nMinHeight,
                   int32_t nMaxWidth, int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu, int32_t nToolRows,
                   int32_t nStatusBarKind, int32_t nValue, int32_t nScrollBarFlags);
    // Configure for a window that keeps its template's size (its client rectangle as
    // it is now, also as the least and the most), with no menu, rows or bars.
    void ConfigureTemplateSize(DWORD dwStyle);
    // Frame widths, window size, view origin and view size from the style and the
    // client rectangle.
    void ComputeFrame();
    // Reads the style and client rectangle back from the window, then ComputeFrame.
    void UpdateStyle();
    void GetMinMaxInfo(MINMAXINFO* lpInfo) const;
    POINT GetWindowPos() const;
    void Move(int32_t x, int32_t y);
    // Over the owner window object, else over the owner control, else at the saved
    // position; always inside the work area.
    void Place();
    void CenterOnDesktop();
    // The window's client rectangle into *lpRect; null (and *lpRect unchanged) when
    // there is no window.
    RECT* GetClientRect(RECT* lpRect) const;
    void SetClientSize(int32_t nWidth, int32_t nHeight);
    // Set or clear style bits and recompute the geometry (WindowGroup::Enable uses
    // these with WS_DISABLED; no WM_ENABLE is sent).
    void AddStyle(DWORD dwBits);
    void RemoveStyle(DWORD dwBits);
    // The same change of the window's style without any recomputation.
    void SetWindowStyleBits(DWORD dwBits);
    void ClearWindowStyleBits(DWORD dwBits);
    // Reads the cursor into the mouse state in view coordinates. Returns 0 (changing
    // nothing) when the cursor lies outside the view and bAlways is 0, else 1.
    int32_t GetMousePos(int32_t bAlways, int32_t nButtonFlags);
    void EndCommand() { m_bInCommand = 0; }
    // Command filter that dialogs call at the head of their OnCommand.
    int32_t AcceptCommand(WPARAM wParam) { return 1; }

    // The WM_ name of a message number, else its decimal text (kept in one static
    // buffer that the next unknown number overwrites).
    static const char* MessageName(UINT uMsg);

    // TRUE once per right click on this window while it is the active one.
    BOOL IsActiveClick();
    // The popup menu at the screen point of the last GetMousePos.
    BOOL TrackPopupMenuAt(HMENU hMenu);
    // Appends the instance's accelerator table wTableId for the target window.
    void AddAccelerators(HWND hTarget, WORD wTableId);
    // Toolbar buttons: lpButtons points at count records of TBBUTTON each followed by
    // the button's tooltip text pointer (ToolbarButton). Bitmap indices are moved in place.
    void AddToolbarButtons(ToolbarButton* lpButtons, int32_t nCount);
    void AddToolbarBitmap(ToolbarButton* lpButtons, int32_t nCount, const char* szFileName);
    // A tooltip window of its own for the button (-1: the last button).
    void AddButtonTooltip(ToolbarButton* lpButton, int32_t nIndex);
    void Show(BOOL bShow);
    // WS_DISABLED off (on) or on (off) in the style, without EnableWindow.
    void SetEnabledStyle(BOOL bEnabled);
    void CheckMenu(WORD wItemId, BOOL bChecked);
    static BOOL IsShiftDown();

    int32_t m_nWindowKind = 0;  // caller value (dialogs: their kind, 2 = property-sheet page)
    HWND m_hWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    WORD m_wResourceId = 0;
    HWND m_hOwnerWnd = nullptr;
    DLGPROC m_lpfnDlgProc = nullptr;        // the deriving class's procedure (modal runs)
    WindowBase* m_lpRegistered = nullptr;   // self pointer of a registered modeless dialog
    WindowGroup* m_lpGroup = nullptr;       // the owner's group, or null
    GdiSurface m_Surface;
    GdiSurface m_BackSurface;
    int32_t m_nWindowX = 0;  // screen position of the window's top-left corner
    int32_t m_nWindowY = 0;
    int32_t m_nViewX = 0;
    int32_t m_nViewY = 0;
    int32_t m_nViewWidth = 0;
    int32_t m_nViewHeight = 0;
    MouseButtons m_Mouse;
    int32_t m_nCursorX = 0;  // window left + view x
    int32_t m_nCursorY = 0;  // window top + view y + top frame + view origin y
    MouseButtons m_PrevMouse;
    int32_t m_bRightUpAtInit = 0;
    int32_t m_nConfClientWidth = 0;  // client size with the toolkit's bars and rows
    int32_t m_nConfClientHeight = 0;
    RECT m_rcClient = {};
    int32_t m_nMinTrackWidth = 0;
    int32_t m_nMinTrackHeight = 0;
    int32_t m_nMaxTrackWidth = 0;
    int32_t m_nMaxTrackHeight = 0;
    int32_t m_nCfgClientWidth = 0;  // as given to Configure
    int32_t m_nCfgClientHeight = 0;
    int32_t m_nCfgMinWidth = 0;
    int32_t m_nCfgMinHeight = 0;
    int32_t m_nCfgMaxWidth = 0;
    int32_t m_nCfgMaxHeight = 0;
    int32_t m_nWindowLeft = 0;
    int32_t m_nWindowTop = 0;
    int32_t m_nWindowWidth = 0;
    int32_t m_nWindowHeight = 0;
    DWORD m_dwStyle = 0;
    int32_t m_bMenu = 0;
    int32_t m_nToolRows = 0;
    int32_t m_nStatusBarKind = 0;
    int32_t m_nConfigValue = 0;
    int32_t m_nScrollBarFlags = 0;
    HWND m_hToolBar = nullptr;
    HWND m_hStatusBar = nullptr;
    int32_t m_nFrameLeft = 0;
    int32_t m_nFrameRight = 0;
    int32_t m_nFrameTop = 0;
    int32_t m_nFrameBottom = 0;
    CheckedVector<AccelEntry> m_cgAccel;
    int32_t m_bInitialised = 0;
    int32_t m_bInCommand = 0;
    std::string m_strName;
    int32_t m_bTrace = 0;
    int32_t m_nInitCounter = 0;
    int32_t m_nSavedX = NO_SAVED_POSITION;
    int32_t m_nSavedY = NO_SAVED_POSITION;
    BoundControl* m_lpOwnerCtrl = nullptr;
    WindowBase* m_lpOwnerWindow = nullptr;
    int32_t m_bCenter = 0;
    HWND m_hSheetWnd = nullptr;  // a property-sheet page's sheet window
    int32_t m_bClickArmed = 0;   // a right click counts once the button was seen up while ready

protected:
    // Position clamped into the work area: never left of or above 0, never past the
    // right or bottom edge of the work area.
    POINT ClampToWorkArea(POINT pt) const;
    int32_t ClientWidth() const { return m_rcClient.right - m_rcClient.left; }
    int32_t ClientHeight() const { return m_rcClient.bottom - m_rcClient.top; }

private:
    void TraceMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) const;
    void OnSize(WPARAM wParam, LPARAM lParam);
    void StoreWindowPosition();
};
