/*
 * Runs the probe's frame window through one global object. That object registers the class,
 * creates the window with its menu, tool bar and accelerators, and handles its messages through a
 * static procedure. Frame commands toggle menu checks, run a modal dialog, open the sheet and the
 * tool dialog, step the sheet's pages and close the window, and each command is logged. A right
 * click on the active frame shows a popup menu. The tool bar's buttons and tooltips can be logged
 * with their screen rectangles.
 */
#include "tools/editorprobe/ProbeFrame.h"

#include <commctrl.h>

#include "editor/shell/ToolbarButton.h"
#include "library/window/WindowGroup.h"
#include "tools/editorprobe/ProbeApp.h"
#include "tools/editorprobe/ProbeIds.h"
#include "tools/editorprobe/ProbeLog.h"
#include "tools/editorprobe/ProbeWindows.h"

// WndProc sends every message of the class to this one object, so only one frame window can be
// served.
ProbeFrame g_ProbeFrame;

namespace {
const char* const FRAME_CLASS = "KsEditorProbe";

// Passed through EnumThreadWindows: the frame whose tooltips count, and the number found so far.
struct TipCount {
    HWND hOwner;
    int32_t n;
};

// Counts the frame's tooltip windows and logs the tool of each: "tip N tools COUNT
// rect L T R B" (the rectangle in the tool bar's client area).
BOOL CALLBACK CountTip(HWND hWnd, LPARAM lParam)
{
    auto* p = reinterpret_cast<TipCount*>(lParam);
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    // Windows of another owner or class are skipped; returning TRUE continues the enumeration.
    if (GetWindow(hWnd, GW_OWNER) != p->hOwner || lstrcmpiA(szClass, TOOLTIPS_CLASSA) != 0) return TRUE;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    // Index 0 fills the structure with the first tool only, so the logged rectangle is that
    // tool's.
    SendMessageA(hWnd, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti));
    ProbeLog("tip %d tools %d rect %ld %ld %ld %ld", p->n, static_cast<int>(SendMessageA(hWnd, TTM_GETTOOLCOUNT, 0, 0)),
             ti.rect.left, ti.rect.top, ti.rect.right, ti.rect.bottom);
    ++p->n;
    return TRUE;
}
}  // namespace

bool ProbeFrame::Create(HINSTANCE hInstance, WindowGroup* lpGroup, const char* szToolbarBitmap)
{
    m_strToolbarBitmap = szToolbarBitmap;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = FRAME_CLASS;
    // A second Create fails here, because the class is already registered.
    if (!RegisterClassA(&wc)) return false;
    Init(0, nullptr, lpGroup);
    m_hInstance = hInstance;
    HMENU hMenu = LoadMenuA(hInstance, MAKEINTRESOURCEA(IDR_PROBE_MENU));
    // A view of 480 x 200 dots under one tool row; the frame may grow to the screen.
    Configure(480, 200, 240, 100, 1024, 768, WS_OVERLAPPEDWINDOW, 1, 1, 0, 0, 0);
    // The size comes from Configure just above, so Configure must run first; the loaded menu
    // becomes the window's menu.
    HWND hWnd = CreateWindowExA(0, FRAME_CLASS, "EditorProbe", WS_OVERLAPPEDWINDOW, 0, 0, m_nWindowWidth,
                                m_nWindowHeight, nullptr, hMenu, hInstance, nullptr);
    if (!hWnd) return false;
    AddAccelerators(m_hWnd, IDR_FRAME_KEYS);
    // Reached only when the window was created; a failed creation returns false with the flag
    // unset.
    m_bInitialised = 1;
    return true;
}

LRESULT CALLBACK ProbeFrame::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Every window of the class goes to the global object, including messages sent during
    // creation.
    return g_ProbeFrame.MsgProc(hWnd, uMsg, wParam, lParam);
}

LRESULT ProbeFrame::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Handled first, so the mouse state checked below already includes this message.
    HandleMessage(hWnd, uMsg, wParam, lParam);
    // After every message's mouse update: once per right click on the active frame,
    // the view's popup menu (the first calls arm the test).
    if (uMsg != WM_DESTROY && uMsg != WM_NCDESTROY && IsActiveClick()) ShowPopup();
    // Both messages are handled by HandleMessage; returning 0 keeps them away from DefWindowProcA.
    switch (uMsg) {
    case WM_COMMAND:
    case WM_PAINT:
        return 0;
    case WM_PROBE_PING:
        ProbeLog("frame ping %u", static_cast<unsigned>(wParam));
        return 0;
    case WM_CLOSE:
        ProbeLog("frame close");
        // Destroys the window directly; WM_DESTROY then posts the quit that ends the message loop.
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

void ProbeFrame::OnCreate(WPARAM, LPARAM)
{
    // Created with zero size; TB_AUTOSIZE below gives it its place and size across the top.
    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP, 0, 0, 0, 0, m_hWnd,
                                 nullptr, m_hInstance, nullptr);
    if (!m_hToolBar) return;
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ToolbarButton standard[] = {
        ToolbarButton(STD_FILENEW, CMD_NEW, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "新規作成"),
        ToolbarButton(STD_FILEOPEN, CMD_OPEN, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "開く"),
        ToolbarButton(STD_FILESAVE, CMD_SAVE, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "上書き保存"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
        ToolbarButton(STD_UNDO, CMD_UNDO, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "元に戻す"),
    };
    // These images are stock indexes, such as STD_FILENEW, not cells of the bitmap file.
    AddToolbarButtons(standard, sizeof standard / sizeof standard[0]);
    // One cell of the file per entry, the separator's cell included.
    ToolbarButton own[] = {
        ToolbarButton(0, CMD_RED, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "赤"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
        ToolbarButton(2, CMD_GREEN, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "緑"),
        ToolbarButton(3, CMD_BLUE, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "青"),
    };
    AddToolbarBitmap(own, sizeof own / sizeof own[0], m_strToolbarBitmap.c_str());
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

void ProbeFrame::OnCommand(WPARAM wParam, LPARAM)
{
    WORD wId = LOWORD(wParam);
    ProbeLog("frame command %u %u", wId, HIWORD(wParam));
    switch (wId) {
    case CMD_GRID:
        Toggle(wId, m_bGrid);
        break;
    case CMD_RULER:
        Toggle(wId, m_bRuler);
        break;
    case CMD_MODAL: {
        // The dialog object lasts only for this block; its DoModal result is logged when the call
        // returns.
        ProbeModal dlg(this, m_lpGroup);
        ProbeLog("modal end %d", static_cast<int>(dlg.DoModal(DIALOG_DISABLE_OWNER)));
        break;
    }
    case CMD_OPEN_SHEET:
        ProbeOpenSheet();
        break;
    case CMD_OPEN_DIALOG:
        ProbeOpenDialog();
        break;
    case CMD_NEXT_PAGE:
        if (g_pProbeSheet) {
            // Wraps to page 0 after the last one, e.g. from page 2 of 3 back to 0.
            int32_t nPage = (g_pProbeSheet->GetActivePage() + 1) % g_pProbeSheet->m_cgPages.Count();
            g_pProbeSheet->SetActivePage(nPage);
            ProbeLog("sheet page %d", g_pProbeSheet->GetActivePage());
        }
        break;
    case CMD_EXIT:
        // Destroys the window without WM_CLOSE, so "frame close" is not logged for this command.
        DestroyWindow(m_hWnd);
        break;
    default:
        break;
    }
}

void ProbeFrame::ShowPopup()
{
    HMENU hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PROBE_POPUP));
    if (!hMenu) return;
    ProbeLog("popup at %d %d", m_nCursorX, m_nCursorY);
    TrackPopupMenuAt(GetSubMenu(hMenu, 0));
    // The menu is loaded for each popup and destroyed once TrackPopupMenuAt returns.
    DestroyMenu(hMenu);
}

void ProbeFrame::Toggle(WORD wItemId, int32_t& bState)
{
    bState = !bState;
    CheckMenu(wItemId, bState);
    // Reads the check back from the menu itself, so the log shows the menu's state rather than the
    // flag.
    UINT uState = GetMenuState(GetMenu(m_hWnd), wItemId, MF_BYCOMMAND);
    ProbeLog("frame check %u %d", wItemId, (uState & MF_CHECKED) ? 1 : 0);
}

int32_t ProbeFrame::CountTooltips() const
{
    TipCount tc = {m_hWnd, 0};
    // Only top-level windows of this thread are visited; CountTip keeps those owned by the frame.
    EnumThreadWindows(GetCurrentThreadId(), CountTip, reinterpret_cast<LPARAM>(&tc));
    return tc.n;
}

void ProbeFrame::LogToolbar()
{
    // Separators count as buttons and are logged like them.
    int32_t nButtons = static_cast<int32_t>(SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0));
    ProbeLog("toolbar buttons %d tips %d", nButtons, CountTooltips());
    for (int32_t i = 0; i < nButtons; ++i) {
        TBBUTTON tb = {};
        RECT rc = {};
        SendMessageA(m_hToolBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&tb));
        SendMessageA(m_hToolBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        // Maps both corners of the rectangle to screen coordinates.
        MapWindowPoints(m_hToolBar, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        ProbeLog("button %d command %d image %d style %u rect %ld %ld %ld %ld", i, tb.idCommand, tb.iBitmap,
                 static_cast<unsigned>(tb.fsStyle), rc.left, rc.top, rc.right, rc.bottom);
    }
}
