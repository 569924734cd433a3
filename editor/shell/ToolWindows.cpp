// The palette windows as windows (placement, bars, scrolling, painting, mouse and
// keys, the commands) and the group information bar.
#include "editor/shell/ToolWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "editor/controls/CellDrawing.h"
#include "editor/controls/DialogPlacement.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/PaletteKindAccess.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolbarButton.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

// The live palette windows by window index. Each constructor puts itself in its slot, and the
// destructor empties the slot only while it still holds that object, so the per-index procedures
// and PaletteWindowOf see null before a window is built and after it is gone.
PaletteWindow* PaletteWindowObjects[6] = {};

// Control id of each group's check box, indexed by group number; OnInitDialog labels the boxes and
// OnPaint checks them through this table.
const int32_t GroupCheckIds[GROUP_COUNT] = {
    1453, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426,
    1427, 1428, 1429, 1430, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441,
    1442, 1443, 1444, 1445, 1446, 1447, 1448, 1449, 1450, 1451, 1452, 1454, 1455, 1456, 1457,
    1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465, 1466, 1467, 1468, 1469, 1470, 1471, 1472,
};

namespace {
// Window captions by the constructor's nIndex; indexes below PALETTE_WINDOW_STAGE_BLOCK are the
// common palettes, the rest the stage ones.
const char* const PALETTE_CAPTIONS[PALETTE_WINDOW_COUNT] = {
    "[コモン]ブロックパレット",   "[コモン]キャラパレット",   "[コモン]アイテムパレット",
    "[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット",
};
// Distance in dots between a default-placed palette and the stage window or the palette above it.
const int32_t GAP = 8;
const int32_t CELL = 32;
const int32_t COLUMNS = 8;
// OnPaint draws at most this many rows below the top row: 30 rows of 32 dots is 960, the same as
// PALETTE_MAX_HEIGHT, so the tallest view is always filled.
const int32_t PAINTED_ROWS = 30;
// 8 columns of 32 dots gives 256. It is passed as the minimum, default and maximum width, so the
// window only changes height.
const int32_t PALETTE_WIDTH = COLUMNS * CELL;
const int32_t PALETTE_MIN_HEIGHT = 32;
const int32_t PALETTE_MAX_HEIGHT = 960;
const DWORD PALETTE_STYLE = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
const DWORD GROUP_BAR_STYLE = WS_POPUP | WS_CAPTION;
// A group bar with no stored position opens this many dots above the owner's top edge.
const int32_t GROUP_BAR_OFFSET_Y = 80;
const WORD IDC_PALETTE_TOOLBAR = 122;
// Command ids of the pen buttons, indexed by pen mode; CheckButtons maps indexes from PEN_COUNT on
// to RIGHT_CLICK_BUTTONS instead.
const WORD PEN_BUTTONS[PEN_COUNT] = {40044, 40045, 40046, 40047, 40087};
const WORD RIGHT_CLICK_BUTTONS[2] = {40139, 40140};
const int32_t SELECTION_PEN_WIDTH = 2;
const COLORREF WHITE = RGB(255, 255, 255);

// A DLGPROC carries no object pointer, so each window index gets its own instantiation that looks
// its object up on every message. While the slot is empty it returns FALSE, leaving the message to
// default dialog handling.
template <int N>
INT_PTR CALLBACK PaletteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    PaletteWindow* p = PaletteWindowObjects[N];
    return p ? static_cast<INT_PTR>(p->MsgProc(hWnd, uMsg, wParam, lParam)) : FALSE;
}
const DLGPROC PALETTE_PROCS[PALETTE_WINDOW_COUNT] = {PaletteProc<0>, PaletteProc<1>, PaletteProc<2>,
                                                     PaletteProc<3>, PaletteProc<4>, PaletteProc<5>};

// All zeros when there is no owner or no owner window, so default placement then starts near the
// screen origin.
RECT OwnerRect(WindowBase* lpOwner)
{
    RECT rc = {0, 0, 0, 0};
    if (lpOwner && lpOwner->m_hWnd) GetWindowRect(lpOwner->m_hWnd, &rc);
    return rc;
}

// 0 without an owner window, like OwnerRect.
int32_t OwnerClientWidth(WindowBase* lpOwner)
{
    RECT rc = {0, 0, 0, 0};
    if (lpOwner && lpOwner->m_hWnd) ::GetClientRect(lpOwner->m_hWnd, &rc);
    return rc.right - rc.left;
}

// Null when there is no current stage window or it has no handle yet; every forwarding path checks
// for that and then does nothing.
HWND StageWindowHandle()
{
    return CurrentStageWindow && CurrentStageWindow->m_hWnd ? CurrentStageWindow->m_hWnd : nullptr;
}

int32_t WorkAreaBottom()
{
    // Starts as the full screen, so the bottom is still the screen's bottom if
    // SystemParametersInfoA fails to fill in the work area.
    RECT rcWork = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork.bottom;
}

// The overloads let the generic paint lambda draw any record type through overload resolution on
// the record it is given.
void DrawRecordCell(GdiSurface& s, int32_t x, int32_t y, const cEdBlock& r)
{
    DrawBlockCell(s, x, y, r, 0);
}
void DrawRecordCell(GdiSurface& s, int32_t x, int32_t y, const cEdChara& r)
{
    DrawCharaCell(s, x, y, r, 0);
}
void DrawRecordCell(GdiSurface& s, int32_t x, int32_t y, const cEdItem& r)
{
    DrawItemCell(s, x, y, r, 0);
}

// The keys a tool window hands to the stage window: Space as a key, F5 and F7 as
// the test-play commands.
bool ForwardKey(WPARAM wKey, LPARAM lParam)
{
    // Returns true only for the three keys it sends on; without a stage window nothing is sent and
    // it returns false.
    HWND hStage = StageWindowHandle();
    if (!hStage) return false;
    switch (wKey) {
    case VK_SPACE: SendMessageA(hStage, WM_KEYDOWN, wKey, lParam); return true;
    case VK_F5: SendMessageA(hStage, WM_COMMAND, CMD_TEST_PLAY_KEY, 0); return true;
    case VK_F7: SendMessageA(hStage, WM_COMMAND, CMD_GAME_TEST_PLAY_KEY, 0); return true;
    default: return false;
    }
}
}  // namespace

void SaveEditConfig()
{
    // The failure is only logged; the edit session carries on with its settings unsaved.
    if (!EditorConfig.Save(PathTable[PATH_EDIT_CONFIG]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_EDIT_CONFIG]);
}

bool IsForwardedStageCommand(WORD wId)
{
    switch (wId) {
    case CMD_NEW_KEY:
    case CMD_OPEN_KEY:
    case CMD_SAVE_KEY:
    case CMD_TEST_PLAY_KEY:
    case CMD_REDO_KEY:
    case CMD_UNDO_KEY:
    case CMD_GAME_TEST_PLAY_KEY:
        return true;
    default:
        return false;
    }
}

// Any scope other than PALETTE_SCOPE_STAGE counts as common. The slot is the scope's first block
// window plus the kind, e.g. stage scope with kind 1 gives PALETTE_WINDOW_STAGE_BLOCK + 1. The
// result is null for a kind out of range or a window not yet built.
PaletteWindow* PaletteWindowOf(int32_t nScope, int32_t nKind)
{
    if (nKind < 0 || nKind >= PALETTE_KIND_COUNT) return nullptr;
    const int32_t n = (nScope == PALETTE_SCOPE_STAGE ? PALETTE_WINDOW_STAGE_BLOCK : PALETTE_WINDOW_COMMON_BLOCK) + nKind;
    return PaletteWindowObjects[n];
}

PaletteWindow::PaletteWindow(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nIndex, int32_t nConfigIndex)
    : m_nIndex(nIndex), m_nConfigIndex(nConfigIndex)
{
    Init(IDD_PALETTE_WINDOW, lpOwner, 1, lpGroup);
    // Scope and kind come from the index alone: indexes below PALETTE_WINDOW_STAGE_BLOCK are
    // common, and the kind is the index modulo PALETTE_KIND_COUNT.
    m_nScope = nIndex < PALETTE_WINDOW_STAGE_BLOCK ? PALETTE_SCOPE_COMMON : PALETTE_SCOPE_STAGE;
    m_nKind = nIndex % PALETTE_KIND_COUNT;
    PaletteWindowObjects[nIndex] = this;
    // The window's own procedure instantiation, which finds this object through the slot
    // registered just above.
    m_lpfnDlgProc = PALETTE_PROCS[nIndex];
    // The view's size as the window had it last time, else the tallest view.
    const WindowPlacementRecord& place = EditorConfig.m_cgWindows[nConfigIndex];
    int32_t nHeight = PALETTE_MAX_HEIGHT;
    if (place.m_bStored && place.m_nHeight > 0)
        nHeight = std::min(std::max(place.m_nHeight, PALETTE_MIN_HEIGHT), PALETTE_MAX_HEIGHT);
    // Fitted to the palette's rows from the start, so that the window is placed
    // at its full height.
    const int32_t nRows = (EntryCount() - 1) / COLUMNS + 1;
    // A stored 400 with 3 rows becomes 96, and never less than the 32-dot minimum.
    nHeight = std::max(std::min(nHeight, nRows * CELL), PALETTE_MIN_HEIGHT);
    Configure(PALETTE_WIDTH, nHeight, PALETTE_WIDTH, PALETTE_MIN_HEIGHT, PALETTE_WIDTH, PALETTE_MAX_HEIGHT,
              PALETTE_STYLE, 1, 1, 1, 0, TOOLKIT_VSCROLL);
    if (place.m_bStored) {
        // A stored position is used unchanged, even if it is now off screen.
        m_nSavedX = place.m_nX;
        m_nSavedY = place.m_nY;
    } else {
        // Beside the stage window: the common palette at its top, the stage
        // palette below the common one of its kind.
        const RECT rc = OwnerRect(lpOwner);
        // Just right of the owner's left edge plus its client width, one gap away.
        m_nSavedX = rc.left + OwnerClientWidth(lpOwner) + GAP;
        m_nSavedY = rc.top + GAP;
        PaletteWindow* lpCommon = PaletteWindowOf(PALETTE_SCOPE_COMMON, m_nKind);
        RECT rcCommon;
        // The stage palette moves below its common counterpart only when that window already
        // exists with a handle; otherwise it starts at the same top as the common one.
        if (m_nScope == PALETTE_SCOPE_STAGE && lpCommon && lpCommon->m_hWnd && GetWindowRect(lpCommon->m_hWnd, &rcCommon))
            m_nSavedY = rc.top + (rcCommon.bottom - rcCommon.top) + GAP;
    }
    m_strName = PALETTE_CAPTIONS[nIndex];
}

PaletteWindow::~PaletteWindow()
{
    // The data windows are deleted and their pointers nulled before the dialog itself is
    // destroyed.
    delete m_lpItemDataWindow;
    m_lpItemDataWindow = nullptr;
    delete m_lpBlockDataWindow;
    m_lpBlockDataWindow = nullptr;
    delete m_lpCharaDataWindow;
    m_lpCharaDataWindow = nullptr;
    DestroyModeless();
    // Only the root menu is destroyed; m_hPopup is its submenu and goes with it.
    if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
    m_hPopupRoot = nullptr;
    // The slot is emptied only if it still points here, so it stays intact if another object has
    // taken the index.
    if (PaletteWindowObjects[m_nIndex] == this) PaletteWindowObjects[m_nIndex] = nullptr;
}

void PaletteWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, PALETTE_CAPTIONS[m_nIndex]);
    // The bars come before the view, because the view is placed in the client area left between
    // them.
    CreateBars();
    UpdatePenButtons();
    m_View.m_Desc.Set(IDC_STAGE_VIEW, m_nViewWidth, m_nViewHeight);
    m_View.Attach(this);
    AddControl(&m_View.m_Ctrl);
    // Set before UpdateScroll and OnSizeChanged, since OnSizeChanged and OnPaint do nothing until
    // it is set.
    m_bInitialised = 1;
    UpdateScroll();
    OnSizeChanged();
    AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTE_POPUP));
    // The popup stays null if the menu does not load; ShowPopup and UpdatePopupEnables then do
    // nothing.
    m_hPopup = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
}

void PaletteWindow::CreateBars()
{
    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "DLG_PLT", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                   m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), m_hInstance,
                                   nullptr);
    // One part over the whole bar: it shows as the simple text would, and its
    // text is the bar's window text.
    if (m_hStatusBar) {
        // A width of -1 makes the single part reach the bar's right edge.
        int nParts[1] = {-1};
        SendMessageA(m_hStatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(nParts));
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("DLG_PLT"));
    }
    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT, 0, 0,
                                 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PALETTE_TOOLBAR)),
                                 m_hInstance, nullptr);
    // Without a tool bar there are no buttons; CheckButtons also returns early in that case.
    if (!m_hToolBar) return;
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Button image indexes start again at 0 in each group, because each group brings its own
    // bitmap file.
    ToolbarButton pens[] = {
        ToolbarButton(0, PEN_BUTTONS[0], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "普通"),
        ToolbarButton(1, PEN_BUTTONS[1], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "直線"),
        ToolbarButton(2, PEN_BUTTONS[2], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "矩形"),
        ToolbarButton(3, PEN_BUTTONS[3], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "塗り潰し"),
        ToolbarButton(4, PEN_BUTTONS[4], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "パラメーターの編集"),
    };
    ToolbarButton separator[] = {ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, "")};
    ToolbarButton modes[] = {
        ToolbarButton(0, RIGHT_CLICK_BUTTONS[0], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP,
                      "右クリックでパレットデータの編集"),
        ToolbarButton(1, RIGHT_CLICK_BUTTONS[1], TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP,
                      "右クリックでメニュー"),
    };
    // The order here is the order on the bar: pens, a separator, then the right-click modes.
    AddButtons(pens, PEN_COUNT, "e_bmp\\ToolBar_Pen.bmp");
    SendMessageA(m_hToolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&separator[0].m_Button));
    AddButtons(modes, 2, "e_bmp\\ToolBar_PltEdit.bmp");
    // Lets the tool bar size itself to the buttons just added.
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

// The buttons with their pictures; without the picture file they come without
// pictures rather than not at all, so that the pens can still be chosen.
void PaletteWindow::AddButtons(ToolbarButton* lpButtons, int32_t nCount, const char* szBitmap)
{
    // A failed bitmap load is detected by the button count not changing. In that case every button
    // is added again with no image, and its tooltip is given -1.
    const LRESULT nBefore = SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0);
    AddToolbarBitmap(lpButtons, nCount, szBitmap);
    if (SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0) != nBefore) return;
    for (int32_t i = 0; i < nCount; ++i) {
        lpButtons[i].m_Button.iBitmap = I_IMAGENONE;
        SendMessageA(m_hToolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&lpButtons[i].m_Button));
        AddButtonTooltip(&lpButtons[i], -1);
    }
}

void PaletteWindow::CheckButtons(int32_t nFirst, int32_t nLast, int32_t nChecked)
{
    if (!m_hToolBar) return;
    // The range is inclusive. Each button is enabled and only the one at nChecked is checked, so
    // an nChecked outside the range leaves them all unchecked.
    for (int32_t i = nFirst; i <= nLast; ++i) {
        const WORD wId = i < PEN_COUNT ? PEN_BUTTONS[i] : RIGHT_CLICK_BUTTONS[i - PEN_COUNT];
        SendMessageA(m_hToolBar, TB_ENABLEBUTTON, wId, MAKELPARAM(TRUE, 0));
        SendMessageA(m_hToolBar, TB_CHECKBUTTON, wId, MAKELPARAM(i == nChecked ? TRUE : FALSE, 0));
    }
}

void PaletteWindow::UpdatePenButtons()
{
    CheckButtons(0, PEN_COUNT - 1, StageDoc.m_nPenMode);
    // Right-click mode m is button PEN_COUNT + m, e.g. mode 1 is the second right-click button.
    CheckButtons(PEN_COUNT, PEN_COUNT + 1, PEN_COUNT + StageDoc.m_nRightClickMode);
}

void PaletteWindow::SyncPenButtons(int32_t nMode)
{
    // The window of the same kind under scope 1 - m_nScope, if it is built. Only that other window
    // is updated here; this window's buttons are left as the click set them.
    PaletteWindow* lpOther = PaletteWindowOf(1 - m_nScope, m_nKind);
    if (lpOther) lpOther->CheckButtons(0, PEN_COUNT - 1, nMode);
}

void PaletteWindow::SyncRightClickButtons(int32_t nMode)
{
    PaletteWindow* lpOther = PaletteWindowOf(1 - m_nScope, m_nKind);
    if (lpOther) lpOther->CheckButtons(PEN_COUNT, PEN_COUNT + 1, PEN_COUNT + nMode);
}

int32_t PaletteWindow::ClientWidthNow() const
{
    // Taken from the cached client rectangle, not queried from the window.
    return m_rcClient.right - m_rcClient.left;
}

// The tallest view the palette's rows fill, never reaching below the work area.
int32_t PaletteWindow::MaxViewHeight() const
{
    const int32_t nRows = (EntryCount() - 1) / COLUMNS + 1;
    int32_t nHeight = std::min(nRows * CELL, PALETTE_MAX_HEIGHT);
    if (m_hWnd) {
        RECT rc;
        if (GetWindowRect(m_hWnd, &rc)) {
            // The frame and the bars above the view, plus the status bar and frame below it, must
            // also fit above the work area's bottom. A window top above the screen counts as 0.
            const int32_t nAbove = m_nFrameTop + m_nViewY;
            const int32_t nBelow = StatusBarHeight() + m_nFrameBottom;
            // For example a work area bottom of 1040, a top of 100, 60 dots above and 30 below
            // give at most 850.
            nHeight = std::min(nHeight, WorkAreaBottom() - std::max<int32_t>(rc.top, 0) - nAbove - nBelow);
        }
    }
    return std::max(nHeight, PALETTE_MIN_HEIGHT);
}

void PaletteWindow::UpdateScroll()
{
    const int32_t nRows = (EntryCount() - 1) / COLUMNS + 1;
    const int32_t nMaxView = MaxViewHeight();
    // The part of the tracked maximum that is not view (frame and bars) is kept across the update.
    // For example a track maximum of 1050 against 960 leaves 90, so a new view maximum of 500
    // gives 590.
    const int32_t nExtra = m_nMaxTrackHeight - m_nCfgMaxHeight;
    m_nCfgMaxHeight = nMaxView;
    m_nMaxTrackHeight = nMaxView + nExtra;
    // The minimum track height must not exceed the new maximum.
    if (m_nMinTrackHeight > m_nMaxTrackHeight) m_nMinTrackHeight = m_nMaxTrackHeight;
    if (!m_hWnd) return;
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    // A window whose top is above the screen is brought back to GAP.
    if (rc.top < 0) rc.top = GAP;
    // Placed again where it is, no taller than the new limit.
    UpdateStyle();
    const int32_t nView = std::min(m_nViewHeight, nMaxView);
    // The outer height is the view capped at the new maximum, plus the kept non-view part and the
    // frame.
    const int32_t nOuter = nView + (m_nMaxTrackHeight - m_nCfgMaxHeight) + m_nFrameTop + m_nFrameBottom;
    SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, nOuter, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateStyle();
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    // The range is one position per row. The page is the whole rows the view shows, at least 1,
    // e.g. a 100-dot view gives a page of 3.
    si.nMax = nRows - 1;
    si.nPage = static_cast<UINT>(std::max(m_nViewHeight / CELL, 1));
    if (HWND hBar = m_cgVScroll.m_Ctrl.m_hWnd) SetScrollInfo(hBar, SB_CTL, &si, TRUE);
    // Places the children for the new size, clamps the top row and repaints.
    OnSizeChanged();
}

// The view fills the client area between the bars; a window made taller while
// scrolled down scrolls up so that no empty rows show below the last.
void PaletteWindow::OnSizeChanged()
{
    // Does nothing until OnInitDialog has finished, since the children and the view surface do not
    // exist before then.
    if (!m_bInitialised || !m_hWnd) return;
    UpdateStyle();
    if (HWND hView = m_View.m_Ctrl.m_hWnd) {
        SetWindowPos(hView, nullptr, m_nViewX, m_nViewY, m_nViewWidth, m_nViewHeight, SWP_NOZORDER);
        // The view's description is never given a zero height, even when the view has none.
        m_View.m_Desc.Set(IDC_STAGE_VIEW, m_nViewWidth, std::max<int32_t>(m_nViewHeight, 1));
        // Attaching again resizes the view to its new size.
        m_View.m_Ctrl.Attach(this, m_View.m_Desc);
    }
    // The scroll bar sits against the view's right edge, at the system scroll bar width and the
    // view's height.
    if (HWND hBar = m_cgVScroll.m_Ctrl.m_hWnd)
        SetWindowPos(hBar, nullptr, m_nViewX + m_nViewWidth, m_nViewY, GetSystemMetrics(SM_CXVSCROLL), m_nViewHeight,
                     SWP_NOZORDER);
    const int32_t nMaxView = m_nCfgMaxHeight;
    // Clamps the top row so the rows fill the view. For example a 256-dot maximum, a 128-dot view
    // and top row 5 give 160 + 128 >= 256, so the top row becomes (256 - 128) / 32 = 4.
    if (m_nTopRow * CELL + m_nViewHeight >= nMaxView) m_nTopRow = std::max((nMaxView - m_nViewHeight) / CELL, 0);
    if (HWND hBar = m_cgVScroll.m_Ctrl.m_hWnd) {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_PAGE | SIF_POS;
        si.nPage = static_cast<UINT>(std::max(m_nViewHeight / CELL, 1));
        si.nPos = m_nTopRow;
        SetScrollInfo(hBar, SB_CTL, &si, TRUE);
    }
    OnPaint();
}

int32_t PaletteWindow::IndexAtCursor() const
{
    // Column plus row times 8, with the top row added; e.g. a point at (70, 40) with top row 2
    // gives 2 + (1 + 2) * 8 = 26. The result is not checked against the entry count.
    return m_Mouse.m_nX / CELL + (m_Mouse.m_nY / CELL + m_nTopRow) * COLUMNS;
}

void PaletteWindow::OnPaint()
{
    if (!m_bInitialised) return;
    GdiSurface& s = m_View.m_Ctrl.m_Surface;
    const int32_t nCount = EntryCount();
    const PaletteSelection& sel = StageDoc.m_Selection;
    const PaletteClipboard& clip = StageDoc.m_Clipboard;
    if (s.m_hDC) {
        // The black fill leaves the cells past the last entry black.
        s.Fill(RGB(0, 0, 0));
        // ForPaletteKind calls the lambda with a tag for this window's kind, and the record type
        // comes from the tag.
        ForPaletteKind(m_nKind, [&](auto tag) {
            using T = typename decltype(tag)::Record;
            const CheckedVector<T>& palette = ScopePalette<T>(m_nScope);
            for (int32_t row = 0; row < PAINTED_ROWS; ++row)
                for (int32_t col = 0; col < COLUMNS; ++col) {
                    const int32_t n = (m_nTopRow + row) * COLUMNS + col;
                    // Returning leaves the lambda at the first index past the end, which ends both
                    // loops at once.
                    if (n >= nCount) return;
                    DrawRecordCell(s, col * CELL, row * CELL, palette[n]);
                }
        });
        // The selection is framed only in the window of its own scope. Its row is offset by the
        // top row, so the frame follows scrolling.
        if (sel.nScope == m_nScope && sel.nIndex != -1) {
            s.SetPen(PS_SOLID, SELECTION_PEN_WIDTH, WHITE);
            s.Frame((sel.nIndex % COLUMNS) * CELL, (sel.nIndex / COLUMNS - m_nTopRow) * CELL, CELL, CELL);
        }
        // A dotted frame marks the clipboard's source entry, in the window of the source's scope.
        if (clip.bValid && clip.nSourceScope == m_nScope) {
            s.SetPen(PS_DOT, 1, WHITE);
            s.Frame((clip.nSourceIndex % COLUMNS) * CELL, (clip.nSourceIndex / COLUMNS - m_nTopRow) * CELL, CELL,
                    CELL);
        }
        s.ReleaseExtra();
        const GdiSurface& shown = m_View.m_Ctrl.m_WindowSurface;
        // The finished picture is copied from the drawing surface to the window's surface.
        if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
    }
    if (!m_hStatusBar) return;
    char szStatus[128] = "";
    // The status text is "index : name" only for a selection of this scope inside the palette;
    // otherwise it is cleared.
    if (sel.nScope == m_nScope && sel.nIndex >= 0 && sel.nIndex < nCount) {
        ForPaletteKind(m_nKind, [&](auto tag) {
            using T = typename decltype(tag)::Record;
            snprintf(szStatus, sizeof szStatus, "%d : %s", static_cast<int>(sel.nIndex),
                     ScopePalette<T>(m_nScope)[sel.nIndex].m_strName.c_str());
        });
    }
    SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(szStatus));
}

void PaletteWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands that AcceptCommand turns down are dropped before any handling.
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    // These commands go to the stage window with notification code 0, and the palette window does
    // nothing else with them.
    if (IsForwardedStageCommand(wId)) {
        if (HWND hStage = StageWindowHandle()) SendMessageA(hStage, WM_COMMAND, MAKEWPARAM(wId, 0), 0);
        return;
    }
    for (int32_t i = 0; i < PEN_COUNT; ++i)
        if (wId == PEN_BUTTONS[i]) {
            // The document takes the new mode, and the other-scope window of this kind shows it
            // too.
            StageDoc.SetPenMode(i);
            SyncPenButtons(i);
            return;
        }
    for (int32_t i = 0; i < 2; ++i)
        if (wId == RIGHT_CLICK_BUTTONS[i]) {
            StageDoc.SetRightClickMode(i);
            SyncRightClickButtons(i);
            return;
        }
    switch (wId) {
    case CMD_DATA_COUNT:
        AskDataCount();
        break;
    case CMD_DATA_MOVE:
        // AfterEntryChange runs only when the move dialog reports a change.
        if (RunDataMoveDialog(this)) AfterEntryChange(true);
        break;
    default:
        // Everything else is treated as a popup menu command.
        OnPopupCommand(wId);
        break;
    }
}

void PaletteWindow::AskDataCount()
{
    // The asked count leaves out entry 0 and ranges over 1..999. The window group is disabled
    // while the dialog is open and enabled again whatever the result.
    int32_t n = EntryCount() - 1;
    if (m_lpGroup) m_lpGroup->Enable(0);
    const INT_PTR nResult =
        ValueInputDialog::Run(this, m_lpGroup, &n, 1, 999, "データ数", DialogPlacement::AtPoint(m_nWindowX, m_nWindowY));
    if (m_lpGroup) m_lpGroup->Enable(1);
    if (nResult != IDOK) return;
    SetDataCount(n);
    AfterEntryChange(true);
}

void PaletteWindow::OnRightButtonDown()
{
    const int32_t nIndex = IndexAtCursor();
    // In mode 0, any entry except entry 0 opens its data window, and a successful open sets the
    // stage modified flag. In the other mode only the modified flag of this window's scope is set.
    if (StageDoc.m_nRightClickMode == 0) {
        if (nIndex != 0 && OpenEntryEditor(nIndex)) StageDoc.m_bStageModified = 1;
    } else if (m_nScope == PALETTE_SCOPE_STAGE) {
        StageDoc.m_bStageModified = 1;
    } else {
        StageDoc.m_bCommonPaletteModified = 1;
    }
    OnPaint();
}

void PaletteWindow::OnRightButtonUp()
{
    // Only in mode 1, where the release selects the entry under the cursor and shows the popup if
    // that index lies inside the palette.
    if (StageDoc.m_nRightClickMode != 1) return;
    const int32_t nIndex = IndexAtCursor();
    SelectAtCursor();
    OnPaint();
    if (nIndex < 0 || nIndex >= EntryCount()) return;
    ShowPopup();
}

void PaletteWindow::ShowPopup()
{
    if (!m_hPopup) return;
    // The enables are brought up to date just before the menu shows. The chosen item comes back to
    // this window as WM_COMMAND and reaches OnPopupCommand.
    UpdatePopupEnables();
    POINT pt;
    GetCursorPos(&pt);
    TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
}

void PaletteWindow::UpdatePopupEnables()
{
    if (!m_hPopup) return;
    const int32_t nIndex = StageDoc.m_Selection.nIndex;
    const PaletteClipboard& clip = StageDoc.m_Clipboard;
    auto enable = [&](WORD wId, bool bOn) {
        EnableMenuItem(m_hPopup, wId, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    };
    const bool bClip = clip.bValid != 0;
    // Pasting over an entry is grey while the clipboard holds a cut; inserting and appending stay
    // allowed.
    enable(CMD_PALETTE_PASTE, bClip && !clip.bCut);
    enable(CMD_PALETTE_PASTE_INSERT, bClip);
    enable(CMD_PALETTE_PASTE_APPEND, bClip);
    enable(CMD_PALETTE_APPEND, true);
    // Entry 0 greys every single-entry operation and both pastes that target the selection; only
    // appending is left.
    const bool bEntry = nIndex != 0;
    for (WORD wId : {CMD_PALETTE_EDIT, CMD_PALETTE_CUT, CMD_PALETTE_COPY, CMD_PALETTE_INSERT, CMD_PALETTE_CLEAR})
        enable(wId, bEntry);
    if (!bEntry) {
        enable(CMD_PALETTE_PASTE, false);
        enable(CMD_PALETTE_PASTE_INSERT, false);
    }
}

void PaletteWindow::StorePlacement(HWND hWnd)
{
    RECT rc, rcClient;
    // Nothing is stored if the handle is gone or either rectangle query fails.
    if (!hWnd || !GetWindowRect(hWnd, &rc) || !::GetClientRect(hWnd, &rcClient)) return;
    WindowPlacementRecord& place = EditorConfig.m_cgWindows[m_nConfigIndex];
    place.m_bStored = 1;
    place.m_nX = rc.left;
    place.m_nY = rc.top;
    // The view's size (the client area less the bars beside it), which the next
    // session's window is built around: the window keeps its size from one
    // session to the next.
    place.m_nWidth = (rcClient.right - rcClient.left) - GetSystemMetrics(SM_CXVSCROLL);
    // The height leaves out the tool rows and the status bar, and the width the scroll bar; the
    // constructor reads this height back as the view's height.
    place.m_nHeight = (rcClient.bottom - rcClient.top) - m_nToolRows * ToolRowHeight() - StatusBarHeight();
    SaveEditConfig();
}

// A std::bad_alloc must not leave a window procedure: the entry operations that run
// from here end the way the stage window's edits do.
LRESULT PaletteWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandlePaletteMessage(hWnd, uMsg, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // Handled the way the stage window handles it, or by ending the program when there is no
        // stage window.
        if (CurrentStageWindow) CurrentStageWindow->OnOutOfMemory();
        else OutOfMemoryExit();
        return TRUE;
    }
}

LRESULT PaletteWindow::HandlePaletteMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base handling runs first for every message; the switch then chooses the return value.
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // TRUE marks the close request as handled, so the default dialog processing does not act
        // on it.
        return TRUE;
    case WM_SIZE:
        OnSizeChanged();
        return TRUE;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) {
            // The top row follows the scroll bar's position, and the view is redrawn.
            m_nTopRow = BarPosition(m_cgVScroll.m_Ctrl);
            OnPaint();
        }
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        // The position of the message, in view dots.
        m_Mouse.m_nX = static_cast<short>(LOWORD(lParam)) - m_nViewX;
        m_Mouse.m_nY = static_cast<short>(HIWORD(lParam)) - m_nViewY;
        // Clicks outside the view, such as on the bars, are ignored.
        if (m_Mouse.m_nX < 0 || m_Mouse.m_nX >= m_nViewWidth || m_Mouse.m_nY < 0 || m_Mouse.m_nY >= m_nViewHeight)
            return TRUE;
        if (uMsg == WM_LBUTTONDOWN) {
            SelectAtCursor();
            OnPaint();
        } else if (uMsg == WM_RBUTTONDOWN) {
            OnRightButtonDown();
        } else {
            OnRightButtonUp();
        }
        return TRUE;
    }
    case WM_KEYDOWN:
        // Every key is reported handled, whether or not ForwardKey sent it on.
        ForwardKey(wParam, lParam);
        return TRUE;
    case WM_DRAWITEM:
        // Only the view's draw requests repaint; other controls are left to default handling.
        if (wParam != IDC_STAGE_VIEW) return FALSE;
        OnPaint();
        return TRUE;
    case WM_DESTROY:
        // Stored while the handle is still valid to measure.
        StorePlacement(hWnd);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the group information bar ----

void FindUsedGroups(int32_t nGroups[GROUP_COUNT])
{
    // All flags are cleared first. Only built characters with a nonzero graphic and their group
    // flag set mark a group, and group numbers outside 0..59 are skipped.
    for (int32_t i = 0; i < GROUP_COUNT; ++i) nGroups[i] = 0;
    OpenStage.m_cgChara.ForEachBuilt([&](int32_t, const cEdChara& chara) {
        if (chara.m_nGraphicNo == 0 || !chara.m_bGroup) return;
        if (chara.m_nGroupNo >= 0 && chara.m_nGroupNo < GROUP_COUNT) nGroups[chara.m_nGroupNo] = 1;
    });
}

GroupInfoBar::GroupInfoBar(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<GroupInfoBar>(IDD_GROUP_INFO, lpOwner, 1, lpGroup)
{
    const WindowPlacementRecord& place = EditorConfig.m_cgWindows[EDIT_WINDOW_GROUP_INFO];
    const RECT rc = OwnerRect(lpOwner);
    // Without a stored position the bar sits a gap right of the owner's left edge and 80 dots
    // above its top.
    m_nSavedX = place.m_bStored ? place.m_nX : rc.left + GAP;
    m_nSavedY = place.m_bStored ? place.m_nY : rc.top - GROUP_BAR_OFFSET_Y;
    m_strName = "GroupInfoBar";
}

GroupInfoBar::~GroupInfoBar()
{
    DestroyModeless();
}

void GroupInfoBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The bar keeps the template's size.
    ConfigureTemplateSize(GROUP_BAR_STYLE);
    DialogBase::OnInitDialog(wParam, lParam);
    AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    char szNumber[8];
    for (int32_t i = 0; i < GROUP_COUNT; ++i) {
        // Each box is labelled with its group number, "0" to "59", which fits the 8-character
        // buffer.
        snprintf(szNumber, sizeof szNumber, "%d", static_cast<int>(i));
        SetDlgItemTextA(m_hWnd, GroupCheckIds[i], szNumber);
    }
    m_bInitialised = 1;
    // The first paint checks the boxes for the stage already open.
    OnPaint();
}

void GroupInfoBar::OnPaint()
{
    if (!m_bInitialised || !m_hWnd) return;
    // The used groups are found again on every paint, so the boxes follow the stage's current
    // characters.
    FindUsedGroups(m_nGroups);
    for (int32_t i = 0; i < GROUP_COUNT; ++i)
        CheckDlgButton(m_hWnd, GroupCheckIds[i], m_nGroups[i] ? BST_CHECKED : BST_UNCHECKED);
}

void GroupInfoBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    // Only the forwarded stage commands do anything here; the rest stop at the base handling.
    if (IsForwardedStageCommand(wId))
        if (HWND hStage = StageWindowHandle()) SendMessageA(hStage, WM_COMMAND, MAKEWPARAM(wId, 0), 0);
}

void GroupInfoBar::StorePlacement(HWND hWnd)
{
    RECT rc, rcClient;
    if (!hWnd || !GetWindowRect(hWnd, &rc) || !::GetClientRect(hWnd, &rcClient)) return;
    WindowPlacementRecord& place = EditorConfig.m_cgWindows[EDIT_WINDOW_GROUP_INFO];
    place.m_bStored = 1;
    place.m_nX = rc.left;
    place.m_nY = rc.top;
    // Unlike a palette window, the bar stores its whole client area.
    place.m_nWidth = rcClient.right - rcClient.left;
    place.m_nHeight = rcClient.bottom - rcClient.top;
    SaveEditConfig();
}

LRESULT GroupInfoBar::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        return TRUE;
    case WM_KEYDOWN:
        // Only Space is passed on from this bar; F5 and F7 are not forwarded here as they are from
        // the palette windows.
        if (wParam == VK_SPACE)
            if (HWND hStage = StageWindowHandle()) SendMessageA(hStage, WM_KEYDOWN, wParam, lParam);
        return TRUE;
    case WM_DESTROY:
        StorePlacement(hWnd);
        return TRUE;
    default:
        return FALSE;
    }
}
