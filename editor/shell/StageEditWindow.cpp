// The stage window as a window: construction, bars, layout and scrolling, the tool
// windows and their visibility, the enables and checks, the title, closing.
#include "editor/shell/StageEditWindow.h"

#include <commctrl.h>

#include <cstdio>
#include <new>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageViewDraw.h"
#include "editor/shell/ToolWindows.h"
#include "editor/shell/ToolbarButton.h"
#include "editor/shell/WorldMapWindow.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

// Shown alone as the title while no stage path is set; UpdateTitle puts the open stage's path
// after it, separated by two spaces.
const char* const EDITOR_TITLE = "ケストロヴァ4";
// Set in OnInitDialog and cleared in OnDestroy and the destructor; the document hooks
// FollowPaletteKind and FollowPen read it and do nothing while it is null.
StageEditWindow* CurrentStageWindow = nullptr;

namespace {
// A pop-up with a caption, system menu, minimise box and sizing frame; it has no maximise box.
const DWORD STAGE_WINDOW_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
const int32_t DEFAULT_X = 50;
const int32_t DEFAULT_Y = 50;
// The bit just above the palette windows' bits (bit 6 with six palette windows), so
// VisibleToolWindows can report the group information bar in the same mask.
const uint32_t GROUP_BAR_BIT = 1u << PALETTE_WINDOW_COUNT;

// The stage window's own placement record: the constructor and OnInitDialog read it and
// StoreWindowRect writes it.
const WindowPlacementRecord& StagePlacement()
{
    return EditorConfig.m_cgWindows[EDIT_WINDOW_STAGE];
}

// The document's hooks while a stage window exists.
void FollowPaletteKind()
{
    // Installed as the document's palette-kind hook; it returns early until the window object
    // exists and has a handle, then brings the kind's menu checks, the tool bar's kind buttons and
    // the tool windows' visibility to the document's new kind.
    StageEditWindow* w = CurrentStageWindow;
    if (!w || !w->HasWindow()) return;
    w->UpdatePaletteMenuChecks();
    w->UpdatePaletteButtons();
    w->ShowToolWindows();
}

void FollowPen()
{
    // Installed as the document's pen hook; only the palettes whose kind equals the document's
    // current kind refresh their pen buttons.
    StageEditWindow* w = CurrentStageWindow;
    if (!w) return;
    const int32_t nKind = StageDoc.m_nPaletteKind;
    for (PaletteWindow* p : w->m_lpPalettes)
        if (p && p->m_nKind == nKind) p->UpdatePenButtons();
}

// Which palette windows hold a kind: the common one and the stage one.
int32_t CommonPaletteOf(int32_t nKind)
{
    // Relies on the index order of PaletteWindowIndex (common block, chara, item at 0 to 2, stage
    // ones at 3 to 5) and on kinds numbered 0 blocks, 1 characters, 2 items; for kind 1 the common
    // window is 1 and the stage window 4.
    return PALETTE_WINDOW_COMMON_BLOCK + nKind;
}
int32_t StagePaletteOf(int32_t nKind)
{
    return PALETTE_WINDOW_STAGE_BLOCK + nKind;
}

// The remembered placement entry of a palette window.
int32_t ConfigIndexOf(int32_t nWindow)
{
    // Indexed by palette window index, so nWindow must be 0 to 5; nothing checks the range.
    static const int32_t s_Index[PALETTE_WINDOW_COUNT] = {
        EDIT_WINDOW_COMMON_BLOCK, EDIT_WINDOW_COMMON_CHARA, EDIT_WINDOW_COMMON_ITEM,
        EDIT_WINDOW_STAGE_BLOCK,  EDIT_WINDOW_STAGE_CHARA,  EDIT_WINDOW_STAGE_ITEM,
    };
    return s_Index[nWindow];
}

bool RememberedShown(int32_t nConfigIndex)
{
    // The remembered shown flag of a window's placement record, not whether the window is visible
    // now.
    return EditorConfig.m_cgWindows[nConfigIndex].m_bShown != 0;
}

}  // namespace

// The range is clamped to at least 0 and the page to at least 1; the position is read back because
// Windows moves it into the new range. A stage 100 cells wide in a 20-cell view gives 0..99 with
// page 20, so positions 0 to 80.
int32_t SetBarRange(ScrollBarControl& bar, int32_t nMax, int32_t nPage)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = nMax < 0 ? 0 : nMax;
    si.nPage = static_cast<UINT>(nPage < 1 ? 1 : nPage);
    SetScrollInfo(bar.BarWindow(), bar.BarType(), &si, TRUE);
    return BarPosition(bar);
}

int32_t BarPosition(const ScrollBarControl& bar)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    // A bar whose information cannot be read counts as position 0.
    return bar.GetInfo(si, SIF_POS) ? si.nPos : 0;
}

// Placed at the stored position when the record holds one, else at (50, 50).
StageEditWindow::StageEditWindow(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<StageEditWindow>(IDD_STAGE_WINDOW, lpOwner, 0, lpGroup,
                                StagePlacement().m_bStored ? StagePlacement().m_nX : DEFAULT_X,
                                StagePlacement().m_bStored ? StagePlacement().m_nY : DEFAULT_Y)
{
    // The view limits come from the header's constants, the start size being the maximum 640 x
    // 480; both scroll bars are requested.
    Configure(STAGE_VIEW_MAX_WIDTH, STAGE_VIEW_MAX_HEIGHT, STAGE_VIEW_MIN_WIDTH, STAGE_VIEW_MIN_HEIGHT,
              STAGE_VIEW_MAX_WIDTH, STAGE_VIEW_MAX_HEIGHT, STAGE_WINDOW_STYLE, 1, 1, 1, 0,
              TOOLKIT_HSCROLL | TOOLKIT_VSCROLL);
    // Creating the window switches the frame's edit mode to stage editing.
    EditorFrameWindow.m_nEditMode = EDIT_MODE_STAGE;
    m_View.m_Desc.Set(IDC_STAGE_VIEW, m_nViewWidth, m_nViewHeight);
    m_strName = "StageEditWindow";
}

StageEditWindow::~StageEditWindow()
{
    // The database window goes with the window it belongs to (its registration
    // names this window's member); its close step must not reach a window that goes.
    if (m_lpDatabaseWindow) {
        if (CurrentStageWindow == this) CurrentStageWindow = nullptr;
        delete m_lpDatabaseWindow;
        m_lpDatabaseWindow = nullptr;
    }
    // The palette windows take their data windows with them, whose close steps must
    // not reach this window either; nor must the world map window's.
    if (CurrentStageWindow == this) CurrentStageWindow = nullptr;
    delete m_lpWorldMapWindow;
    m_lpWorldMapWindow = nullptr;
    for (PaletteWindow*& p : m_lpPalettes) {
        delete p;
        p = nullptr;
    }
    delete m_lpGroupInfoBar;
    m_lpGroupInfoBar = nullptr;
    DestroyModeless();
    if (CurrentStageWindow == this) CurrentStageWindow = nullptr;
}

void StageEditWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base initialisation runs first, so m_hWnd and the dialog exist before the title, bars
    // and menus below are set.
    DialogBase::OnInitDialog(wParam, lParam);
    // The hooks are registered here and reset in OnDestroy, so the document only calls into a
    // window that exists.
    CurrentStageWindow = this;
    StageDocViews.pfnPaletteKindChanged = FollowPaletteKind;
    StageDocViews.pfnPenChanged = FollowPen;
    HICON hIcon = static_cast<HICON>(LoadImageA(m_hInstance, MAKEINTRESOURCEA(IDI_EDITOR), IMAGE_ICON, 16, 16, 0));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    UpdateTitle();
    CreateBars();
    UpdateMenuEnables();
    UpdateToolbarEnables();
    UpdateViewMenuChecks();
    UpdatePaletteMenuChecks();
    UpdatePaletteButtons();
    UpdateUndoButtons();
    UpdateUndoMenu();
    // A stored size is used only when both sides are positive; SWP_NOMOVE keeps the position
    // already given in the constructor.
    const WindowPlacementRecord& place = StagePlacement();
    if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0)
        SetWindowPos(m_hWnd, nullptr, 0, 0, place.m_nWidth, place.m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
    // The view is attached and laid out after the final window size is set, and ScrollToHero runs
    // after LayOutView has set the scroll ranges it needs.
    m_View.Attach(this);
    AddControl(&m_View.m_Ctrl);
    LayOutView();
    ScrollToHero();
    AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    // The bars' real heights, for the layout of the next start.
    RECT rc;
    if (GetWindowRect(m_hToolBar, &rc)) EditorConfig.m_nToolBarHeight = rc.bottom - rc.top;
    if (GetWindowRect(m_hStatusBar, &rc)) EditorConfig.m_nStatusBarHeight = rc.bottom - rc.top;
    // Set last: OnPaint, WM_SIZE and the scroll messages do nothing before it, so messages raised
    // by the steps above do not reach a half-built view.
    m_bInitialised = 1;
}

void StageEditWindow::CreateBars()
{
    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), m_hInstance,
                                   nullptr);
    // A single part whose right edge is -1 spans the whole status bar.
    int nParts[1] = {-1};
    SendMessageA(m_hStatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(nParts));
    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT, 0, 0,
                                 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STAGE_TOOLBAR)),
                                 m_hInstance, nullptr);
    // Without the tool bar no buttons are added; the status bar stays.
    if (!m_hToolBar) return;
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    static ToolbarButton s_Standard[] = {
        ToolbarButton(STD_FILENEW, CMD_NEW, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "新規作成"),
        ToolbarButton(STD_FILEOPEN, CMD_OPEN, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "開く"),
        ToolbarButton(STD_FILESAVE, CMD_SAVE, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "上書き保存"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
        ToolbarButton(STD_UNDO, CMD_UNDO, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "元に戻す"),
        ToolbarButton(STD_REDOW, CMD_REDO, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "やり直し"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
    };
    static ToolbarButton s_Kinds[] = {
        ToolbarButton(0, CMD_TOOL_BLOCKS, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "ブロックパレット"),
        ToolbarButton(1, CMD_TOOL_CHARAS, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "キャラパレット"),
        ToolbarButton(2, CMD_TOOL_ITEMS, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP, "アイテムパレット"),
    };
    static ToolbarButton s_Separator[] = {ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, "")};
    static ToolbarButton s_TestPlay[] = {
        ToolbarButton(0, CMD_TOOL_TEST_PLAY, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "テストプレイ"),
        ToolbarButton(1, CMD_TOOL_GAME_TEST_PLAY, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON,
                      "ゲーム全体のテストプレイ"),
    };
    // The records are handed over afresh for each window: AddToolbar* moves their
    // image numbers in place, so each call works on a copy.
    ToolbarButton standard[] = {s_Standard[0], s_Standard[1], s_Standard[2], s_Standard[3],
                                s_Standard[4], s_Standard[5], s_Standard[6]};
    ToolbarButton kinds[] = {s_Kinds[0], s_Kinds[1], s_Kinds[2]};
    ToolbarButton separator[] = {s_Separator[0]};
    ToolbarButton testPlay[] = {s_TestPlay[0], s_TestPlay[1]};
    // The standard buttons and their separators first, then the kind buttons from their bitmap,
    // then a bare separator sent directly because it needs no image, then the test-play buttons.
    AddToolbarButtons(standard, 7);
    AddToolbarBitmap(kinds, 3, "e_bmp\\ToolBar_Palette.bmp");
    SendMessageA(m_hToolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&separator[0].m_Button));
    AddToolbarBitmap(testPlay, 2, "e_bmp\\ToolBar_TestPlay.bmp");
    // Sized after all buttons are in, so the bar height OnInitDialog records is its final one.
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

// A std::bad_alloc must not leave a window procedure: the commands and the mouse
// edits that run from here end in the out-of-memory exit instead.
LRESULT StageEditWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleStageMessage(hWnd, uMsg, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // The message counts as handled once the out-of-memory path has run.
        OnOutOfMemory();
        return TRUE;
    }
}

LRESULT StageEditWindow::HandleStageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base handler sees every message first; the switch adds the stage window's own handling
    // and chooses the dialog's return value.
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SIZE:
        // Layout only after initialisation, since the view control does not exist before it.
        if (m_bInitialised) LayOutView();
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m_bInitialised) {
            // Both positions are read back from the bars whichever one moved, then the view is
            // redrawn from the new top-left cell.
            m_nScrollColumn = BarPosition(m_cgHScroll.m_Ctrl);
            m_nScrollRow = BarPosition(m_cgVScroll.m_Ctrl);
            OnPaint();
        }
        return TRUE;
    case WM_KEYDOWN:
        OnKey(wParam);
        return TRUE;
    case WM_KEYUP:
        OnAreaKeyUp(wParam);
        return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        OnMouse(uMsg, wParam, lParam);
        return TRUE;
    case WM_MOUSEWHEEL:
        OnWheel(wParam);
        return TRUE;
    case WM_DRAWITEM:
        // Only the stage view is owner-drawn here; other controls' draw requests are left
        // unhandled.
        if (wParam != IDC_STAGE_VIEW) return FALSE;
        ShowView(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC);
        return TRUE;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are used by the system, so they are masked before comparing;
        // the minimise is replaced by OnMinimize and marked as handled with result 0.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            OnMinimize();
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        // The editor closes only when ConfirmSave gives 1; a cancel keeps this window and the main
        // window open.
        if (ConfirmSave()) {
            End(0);
            if (MainWindowHandle) DestroyWindow(MainWindowHandle);
        }
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    default:
        return FALSE;
    }
}

void StageEditWindow::OnDestroy()
{
    // The placement is stored while the window still has its rectangle; a failed project options
    // save is only logged.
    StoreWindowRect();
    if (!ProjectOptions.Save(PathTable[PATH_PRJ_OPTION]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_PRJ_OPTION]);
    if (CurrentStageWindow == this) CurrentStageWindow = nullptr;
    // The hooks go back to a default-constructed set, so later document changes no longer call
    // into this window.
    StageDocViews = StageDocumentViews();
}

void StageEditWindow::StoreWindowRect()
{
    RECT rc;
    // Nothing is stored while minimised, since the rectangle then is not the normal one.
    if (!m_hWnd || IsIconic(m_hWnd) || !GetWindowRect(m_hWnd, &rc)) return;
    EditorConfig.m_cgWindows[EDIT_WINDOW_STAGE].RememberWindowRect(rc.left, rc.top, rc.right - rc.left,
                                                                   rc.bottom - rc.top);
}

void StageEditWindow::LayOutView()
{
    HWND hView = m_View.m_Ctrl.m_hWnd;
    if (hView) {
        // The view control is moved to the view rectangle, and its descriptor is reset and
        // reattached with the new size.
        SetWindowPos(hView, nullptr, m_nViewX, m_nViewY, m_nViewWidth, m_nViewHeight, SWP_NOZORDER);
        m_View.m_Desc.Set(IDC_STAGE_VIEW, m_nViewWidth, m_nViewHeight);
        m_View.m_Ctrl.Attach(this, m_View.m_Desc);
    }
    UpdateScrollRanges();
    OnPaint();
}

void StageEditWindow::UpdateScrollRanges()
{
    ScrollBarControl& h = m_cgHScroll.m_Ctrl;
    ScrollBarControl& v = m_cgVScroll.m_Ctrl;
    // The range covers every column or row and the page is the whole cells in view, 640 / 32 = 20
    // columns and 480 / 32 = 15 rows; the position the bar keeps becomes the scroll position, so a
    // shrink that clamps the bar also moves the view.
    if (h.m_hWnd) m_nScrollColumn = SetBarRange(h, OpenStage.m_nWidth - 1, m_nViewWidth / STAGE_CELL);
    if (v.m_hWnd) m_nScrollRow = SetBarRange(v, OpenStage.m_nHeight - 1, m_nViewHeight / STAGE_CELL);
}

void StageEditWindow::ScrollToHero()
{
    POINT pt;
    // A stage without a hero keeps its current scroll position.
    if (!OpenStage.HasHero(pt)) return;
    // 20 and 15 are the cells of the largest view (640 x 480 dots in 32-dot cells), whatever the
    // current view size.
    int32_t nColumn = HeroScrollStart(pt.x, OpenStage.m_nWidth, 20);
    int32_t nRow = HeroScrollStart(pt.y, OpenStage.m_nHeight, 15);
    // The value SetPosition returns is kept, so the stored scroll position matches the bar.
    if (m_cgHScroll.m_Ctrl.m_hWnd) nColumn = m_cgHScroll.m_Ctrl.SetPosition(nColumn);
    if (m_cgVScroll.m_Ctrl.m_hWnd) nRow = m_cgVScroll.m_Ctrl.SetPosition(nRow);
    m_nScrollColumn = nColumn;
    m_nScrollRow = nRow;
}

// The view's own repaint copies the picture drawn last.
void StageEditWindow::ShowView(HDC hDC)
{
    const GdiSurface& picture = m_View.m_Ctrl.m_Surface;
    if (!hDC || !picture.m_hDC) return;
    // The whole picture is copied unscaled at the device context's top-left corner.
    BitBlt(hDC, 0, 0, picture.m_nWidth, picture.m_nHeight, picture.m_hDC, 0, 0, SRCCOPY);
}

// ---- tool windows ----

void StageEditWindow::CreateToolWindows()
{
    // Each kind's common and stage palettes are created as a pair; the group information bar is
    // created after the character pair.
    static const int32_t s_Order[PALETTE_WINDOW_COUNT] = {
        PALETTE_WINDOW_COMMON_BLOCK, PALETTE_WINDOW_STAGE_BLOCK, PALETTE_WINDOW_COMMON_CHARA,
        PALETTE_WINDOW_STAGE_CHARA,  PALETTE_WINDOW_COMMON_ITEM, PALETTE_WINDOW_STAGE_ITEM,
    };
    for (int32_t i = 0; i < PALETTE_WINDOW_COUNT; ++i) {
        const int32_t n = s_Order[i];
        if (i == 4) {
            delete m_lpGroupInfoBar;
            // A window from an earlier call is deleted first, so calling again replaces the set; a
            // failed allocation ends in OutOfMemoryExit and the remaining windows are not created.
            m_lpGroupInfoBar = new (std::nothrow) GroupInfoBar(this, m_lpGroup);
            if (!m_lpGroupInfoBar) return OutOfMemoryExit();
            m_lpGroupInfoBar->CreateModeless(0, FALSE);
        }
        delete m_lpPalettes[n];
        m_lpPalettes[n] = new (std::nothrow) PaletteWindow(this, m_lpGroup, n, ConfigIndexOf(n));
        if (!m_lpPalettes[n]) return OutOfMemoryExit();
        m_lpPalettes[n]->CreateModeless(0, FALSE);
    }
    // All windows are created with FALSE; they are only shown here, and only while a stage is
    // open.
    if (!StageDoc.m_bStageOpen) return;
    ShowKindPalettes(StageDoc.m_nPaletteKind, TRUE);
}

void StageEditWindow::ShowKindPalettes(int32_t nKind, BOOL bShow)
{
    PaletteWindow* pCommon = m_lpPalettes[CommonPaletteOf(nKind)];
    PaletteWindow* pStage = m_lpPalettes[StagePaletteOf(nKind)];
    // A window shows only when asked and its remembered flag is set; a hide ignores the flag. The
    // group bar belongs to the character kind only.
    if (pCommon) pCommon->Show(bShow && RememberedShown(ConfigIndexOf(CommonPaletteOf(nKind))));
    if (pStage) pStage->Show(bShow && RememberedShown(ConfigIndexOf(StagePaletteOf(nKind))));
    if (nKind == PALETTE_KIND_CHARA && m_lpGroupInfoBar)
        m_lpGroupInfoBar->Show(bShow && RememberedShown(EDIT_WINDOW_GROUP_INFO));
}

void StageEditWindow::ShowToolWindows()
{
    Show(TRUE);
    // Only the current kind's windows can show, and none while no stage is open; every other
    // kind's windows are hidden.
    for (int32_t nKind = 0; nKind < PALETTE_KIND_COUNT; ++nKind)
        ShowKindPalettes(nKind, StageDoc.m_bStageOpen && nKind == StageDoc.m_nPaletteKind);
}

void StageEditWindow::HideAll()
{
    // This window and each existing tool window hide, whatever the remembered flags say.
    Show(FALSE);
    for (PaletteWindow* p : m_lpPalettes)
        if (p) p->Show(FALSE);
    if (m_lpGroupInfoBar) m_lpGroupInfoBar->Show(FALSE);
}

void StageEditWindow::OnMinimize()
{
    m_bMinimised = 1;
    HideAll();
    // The main window minimises in place of this window, which stays hidden.
    if (MainWindowHandle) ShowWindow(MainWindowHandle, SW_MINIMIZE);
}

void StageEditWindow::ShowBlockPalettes()
{
    ShowKindPalettes(PALETTE_KIND_BLOCK, StageDoc.m_bStageOpen);
}

void StageEditWindow::ShowCharaPalettes()
{
    ShowKindPalettes(PALETTE_KIND_CHARA, StageDoc.m_bStageOpen);
}

void StageEditWindow::ShowItemPalettes()
{
    ShowKindPalettes(PALETTE_KIND_ITEM, StageDoc.m_bStageOpen);
}

uint32_t StageEditWindow::VisibleToolWindows() const
{
    uint32_t nBits = 0;
    // Bit i stands for palette window i; the common and stage block palettes visible give bits 0
    // and 3, 0x09, and with the group bar 0x49.
    for (int32_t i = 0; i < PALETTE_WINDOW_COUNT; ++i) {
        const PaletteWindow* p = m_lpPalettes[i];
        if (p && p->m_hWnd && IsWindowVisible(p->m_hWnd)) nBits |= 1u << i;
    }
    if (m_lpGroupInfoBar && m_lpGroupInfoBar->m_hWnd && IsWindowVisible(m_lpGroupInfoBar->m_hWnd))
        nBits |= GROUP_BAR_BIT;
    return nBits;
}

void StageEditWindow::RedrawPalettes()
{
    // Only the current kind's windows repaint; the others are not touched.
    const int32_t nKind = StageDoc.m_nPaletteKind;
    if (PaletteWindow* p = m_lpPalettes[CommonPaletteOf(nKind)]) p->OnPaint();
    if (PaletteWindow* p = m_lpPalettes[StagePaletteOf(nKind)]) p->OnPaint();
    if (nKind == PALETTE_KIND_CHARA && m_lpGroupInfoBar) m_lpGroupInfoBar->OnPaint();
}

// ---- title, enables and checks ----

void StageEditWindow::UpdateTitle()
{
    if (!m_hWnd) return;
    // Without a stage path the title is the bare editor title.
    if (StageDoc.m_strStagePath.empty()) {
        SetWindowTextA(m_hWnd, EDITOR_TITLE);
        return;
    }
    // The buffer holds a full path plus the title; snprintf cuts a longer text short.
    char szTitle[MAX_PATH + 64];
    snprintf(szTitle, sizeof szTitle, "%s  %s", EDITOR_TITLE, StageDoc.m_strStagePath.c_str());
    SetWindowTextA(m_hWnd, szTitle);
}

void StageEditWindow::UpdateMenuEnables()
{
    HMENU hMenu = GetMenu(m_hWnd);
    if (!hMenu) return;
    static const WORD s_Always[] = {CMD_NEW,          CMD_OPEN,        CMD_SAVE_COMMON_PALETTE, CMD_DATABASE,
                                    CMD_WORLD_MAP,    CMD_SYSTEM_SETTINGS, CMD_PROJECT_OPTIONS, CMD_GAME_TEST_PLAY,
                                    CMD_EXPRESSION_CHECKER, CMD_BITMAP_CONVERTER};
    static const WORD s_WhenOpen[] = {CMD_CLOSE,        CMD_SAVE_AS,         CMD_SAVE,          CMD_UNDO,
                                      CMD_REDO,         CMD_KIND_BLOCKS,     CMD_KIND_CHARAS,   CMD_KIND_ITEMS,
                                      CMD_CLEAR_BLOCKS, CMD_CLEAR_CHARAS,    CMD_CLEAR_ITEMS,   CMD_STAGE_SETTINGS,
                                      CMD_OPEN_STAGE_PALETTE, CMD_SAVE_STAGE_PALETTE, CMD_STAGE_OPTIONS,
                                      CMD_TEST_PLAY};
    // These commands are always enabled; the second list is greyed while no stage is open, and
    // DrawMenuBar shows the new states.
    for (WORD w : s_Always) EnableMenuItem(hMenu, w, MF_BYCOMMAND | MF_ENABLED);
    const UINT uOpen = StageDoc.m_bStageOpen ? MF_ENABLED : MF_GRAYED;
    for (WORD w : s_WhenOpen) EnableMenuItem(hMenu, w, MF_BYCOMMAND | uOpen);
    DrawMenuBar(m_hWnd);
}

void StageEditWindow::EnableToolButton(WORD wId, BOOL bEnable)
{
    // The low word of the lParam carries the enable state.
    if (m_hToolBar) SendMessageA(m_hToolBar, TB_ENABLEBUTTON, wId, MAKELPARAM(bEnable ? TRUE : FALSE, 0));
}

void StageEditWindow::UpdateToolbarEnables()
{
    // These three tool bar buttons are always enabled; the rest follow whether a stage is open.
    EnableToolButton(CMD_NEW, TRUE);
    EnableToolButton(CMD_OPEN, TRUE);
    EnableToolButton(CMD_TOOL_GAME_TEST_PLAY, TRUE);
    const BOOL bOpen = StageDoc.m_bStageOpen ? TRUE : FALSE;
    static const WORD s_WhenOpen[] = {CMD_SAVE,       CMD_UNDO,      CMD_REDO,         CMD_TOOL_BLOCKS,
                                      CMD_TOOL_CHARAS, CMD_TOOL_ITEMS, CMD_TOOL_TEST_PLAY};
    for (WORD w : s_WhenOpen) EnableToolButton(w, bOpen);
}

void StageEditWindow::UpdatePaletteButtons()
{
    // Index i is the kind; only the current kind's button is checked, and none while no stage is
    // open.
    static const WORD s_Buttons[PALETTE_KIND_COUNT] = {CMD_TOOL_BLOCKS, CMD_TOOL_CHARAS, CMD_TOOL_ITEMS};
    const BOOL bOpen = StageDoc.m_bStageOpen ? TRUE : FALSE;
    for (int32_t i = 0; i < PALETTE_KIND_COUNT; ++i) {
        EnableToolButton(s_Buttons[i], bOpen);
        if (m_hToolBar)
            SendMessageA(m_hToolBar, TB_CHECKBUTTON, s_Buttons[i],
                         MAKELPARAM(bOpen && i == StageDoc.m_nPaletteKind ? TRUE : FALSE, 0));
    }
}

void StageEditWindow::UpdatePaletteMenuChecks()
{
    // Unlike the tool bar buttons, the menu checks follow the kind even while no stage is open.
    CheckMenu(CMD_KIND_BLOCKS, StageDoc.m_nPaletteKind == PALETTE_KIND_BLOCK);
    CheckMenu(CMD_KIND_CHARAS, StageDoc.m_nPaletteKind == PALETTE_KIND_CHARA);
    CheckMenu(CMD_KIND_ITEMS, StageDoc.m_nPaletteKind == PALETTE_KIND_ITEM);
}

void StageEditWindow::UpdateViewMenuChecks()
{
    // The block entries' remembered flags stand for the common and the stage palettes, and the
    // group bar's entry for the groups item.
    CheckMenu(CMD_VIEW_COMMON, RememberedShown(EDIT_WINDOW_COMMON_BLOCK));
    CheckMenu(CMD_VIEW_STAGE, RememberedShown(EDIT_WINDOW_STAGE_BLOCK));
    CheckMenu(CMD_VIEW_GROUPS, RememberedShown(EDIT_WINDOW_GROUP_INFO));
}

