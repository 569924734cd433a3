// The world map window as a window: construction and placement, bars, layout and
// scrolling, painting, the mouse, the commands, saving and closing.
#include "editor/shell/WorldMapWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "editor/shell/ToolbarButton.h"
#include "editor/shell/WorldEventDialog.h"
#include "editor/shell/WorldMapIds.h"
#include "editor/shell/WorldMapPalettes.h"
#include "editor/shell/WorldMapSettingsDialog.h"
#include "editor/shell/WorldMapViewDraw.h"
#include "library/core/Log.h"
#include "library/core/MenuCursor.h"
#include "library/core/MessageBox.h"

namespace {
const DWORD WORLD_WINDOW_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
const char* const MSG_SAVE_FAILED = "%s の保存に失敗しました！";
const char* const MSG_CONFIRM_SAVE = "ワールドマップが変更された可能性があります。\n保存しますか？";
const char* const CAPTION_CONFIRM_SAVE = "保存確認";
const char* const MSG_CLEAR_CHIPS = "全てのマップチップをクリアしますか？";
const char* const MSG_CLEAR_EVENTS = "全てのイベントをクリアしますか？";
const char* const CAPTION_CLEAR = "データクリアの確認";

// This is the window that CurrentWorldMapWindow returns. The constructor sets it, and the
// destructor clears it only if it still points to this window.
WorldMapWindow* s_lpWindow = nullptr;
// The map as opened or last saved.
WorldMapData s_SavedMap;

WindowPlacementRecord& Placement()
{
    // This record lives in EditorConfig. StorePlacement fills it in and writes it out through
    // SaveEditConfig.
    return EditorConfig.m_cgWindows[EDIT_WINDOW_WORLD_MAP];
}

// With no stored placement, the window opens at the stage window's top-left corner. When there is
// no stage window, or it has no window yet, it opens at (0, 0).
POINT DefaultCorner()
{
    RECT rc = {0, 0, 0, 0};
    if (CurrentStageWindow && CurrentStageWindow->m_hWnd) GetWindowRect(CurrentStageWindow->m_hWnd, &rc);
    return POINT{rc.left, rc.top};
}

int32_t StoredX()
{
    return Placement().m_bStored ? Placement().m_nX : DefaultCorner().x;
}
int32_t StoredY()
{
    return Placement().m_bStored ? Placement().m_nY : DefaultCorner().y;
}

int32_t ClampSize(int32_t nSize, int32_t nMin, int32_t nMax)
{
    // For example, a size of 5 with a range of 10..20 gives 10, and 25 gives 20.
    return std::min(std::max(nSize, nMin), nMax);
}

bool IsMouseMessage(UINT uMsg)
{
    // These are the messages that HandleWorldMessage passes to OnMouse and then reports as
    // handled.
    return uMsg == WM_MOUSEMOVE || uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONDOWN ||
           uMsg == WM_RBUTTONUP;
}
}  // namespace

WorldMapWindow* CurrentWorldMapWindow()
{
    return s_lpWindow;
}

WorldMapWindow::WorldMapWindow(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<WorldMapWindow>(IDD_WORLD_MAP_WINDOW, lpOwner, 0, lpGroup, StoredX(), StoredY())
{
    const WindowPlacementRecord& place = Placement();
    int32_t nWidth = WORLD_VIEW_MAX_WIDTH;
    int32_t nHeight = WORLD_VIEW_MAX_HEIGHT;
    // A stored size is used only when both dimensions are positive, and it is clamped into the
    // allowed range. Otherwise the view opens at its largest size.
    if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0) {
        nWidth = ClampSize(place.m_nWidth, WORLD_VIEW_MIN_WIDTH, WORLD_VIEW_MAX_WIDTH);
        nHeight = ClampSize(place.m_nHeight, WORLD_VIEW_MIN_HEIGHT, WORLD_VIEW_MAX_HEIGHT);
    }
    Configure(nWidth, nHeight, WORLD_VIEW_MIN_WIDTH, WORLD_VIEW_MIN_HEIGHT, WORLD_VIEW_MAX_WIDTH,
              WORLD_VIEW_MAX_HEIGHT, WORLD_WINDOW_STYLE, 1, 1, 1, 0, TOOLKIT_HSCROLL | TOOLKIT_VSCROLL);
    m_View.m_Desc.Set(IDC_WORLD_VIEW, m_nViewWidth, m_nViewHeight);
    m_strName = "WorldMapWindow";
    s_lpWindow = this;
    // Opening clears the modified flag and takes a snapshot of the map, which a close without
    // saving restores.
    StageDoc.m_bWorldMapModified = 0;
    KeepSavedCopy();
}

WorldMapWindow::~WorldMapWindow()
{
    DeletePalettes();
    DestroyModeless();
    if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
    m_hPopupRoot = nullptr;
    if (s_lpWindow == this) s_lpWindow = nullptr;
}

void WorldMapWindow::KeepSavedCopy()
{
    s_SavedMap = ProjectWorldMap;
}

void WorldMapWindow::RestoreSavedCopy()
{
    ProjectWorldMap = s_SavedMap;
    WorldMapDoc.m_lpContextEvent = nullptr;
}

void WorldMapWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    CreateBars();
    SyncPaletteButtons();
    SyncPaletteMenu();
    UpdateUndoButtons();
    UpdateUndoMenu();
    m_View.m_Desc.Set(IDC_WORLD_VIEW, m_nViewWidth, m_nViewHeight);
    m_View.Attach(this);
    AddControl(&m_View.m_Ctrl);
    // The flag must be set before LayOut runs, because LayOut ends in OnPaint, which draws nothing
    // until the flag is set.
    m_bInitialised = 1;
    LayOut();
    // Only the palette that matches the document's remembered mode is opened.
    if (WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_EVENTS) OpenEventPalette();
    else OpenChipPalette();
    AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_WORLD_MAP_POPUP));
    // The submenu belongs to m_hPopupRoot, which the destructor destroys.
    m_hPopup = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
}

void WorldMapWindow::CreateBars()
{
    CreateWorldStatusBar(*this);
    m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT, 0, 0,
                                 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WORLD_TOOLBAR)),
                                 m_hInstance, nullptr);
    if (!m_hToolBar) return;
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // This array has five entries, separators included, and AddToolbarButtons is called with the
    // count 5, so the two must stay equal.
    ToolbarButton standard[] = {
        ToolbarButton(STD_FILESAVE, CMD_WORLD_SAVE, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "上書き保存"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
        ToolbarButton(STD_UNDO, CMD_WORLD_UNDO, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "元に戻す"),
        ToolbarButton(STD_REDOW, CMD_WORLD_REDO, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, "やり直し"),
        ToolbarButton(0, 0, 0, TOOLBAR_STYLE_SEPARATOR, ""),
    };
    // The two palette buttons form one check group, and their images are 0 and 1 of the palette
    // bitmap.
    ToolbarButton palettes[] = {
        ToolbarButton(0, CMD_WORLD_CHIPS_BUTTON, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP,
                      "マップチップパレット"),
        ToolbarButton(1, CMD_WORLD_EVENTS_BUTTON, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_CHECK_GROUP,
                      "イベントパレット"),
    };
    AddToolbarButtons(standard, 5);
    AddToolbarBitmap(palettes, 2, "e_bmp\\ToolBar_WorldPalette.bmp");
    SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

void CreateWorldStatusBar(WindowBase& window)
{
    window.m_hStatusBar =
        CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window.m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), window.m_hInstance, nullptr);
    // One part over the whole bar, which shows as the simple text would.
    if (window.m_hStatusBar) {
        // A right edge of -1 stretches the single part to the end of the bar.
        int nParts[1] = {-1};
        SendMessageA(window.m_hStatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(nParts));
    }
}

void FitWorldView(DialogBase& window, ControlGroup<BitmapControl>& view)
{
    HWND hView = view.m_Ctrl.m_hWnd;
    if (!hView) return;
    SetWindowPos(hView, nullptr, window.m_nViewX, window.m_nViewY, window.m_nViewWidth, window.m_nViewHeight,
                 SWP_NOZORDER);
    view.m_Desc.Set(IDC_WORLD_VIEW, window.m_nViewWidth, window.m_nViewHeight);
    // After the move, the control is attached again with a description of the new view size.
    view.m_Ctrl.Attach(&window, view.m_Desc);
}

void WorldMapWindow::LayOut()
{
    FitWorldView(*this, m_View);
    ScrollBarControl& h = m_cgHScroll.m_Ctrl;
    ScrollBarControl& v = m_cgVScroll.m_Ctrl;
    // The range ends at the last column, and the page is the number of whole cells in sight.
    // SetBarRange returns the position that becomes the new left column. For example, a width of
    // 40 with a 320-dot view gives a range of 0..39 and a page of 10.
    if (h.m_hWnd) m_nLeft = SetBarRange(h, ProjectWorldMap.m_nWidth - 1, m_nViewWidth / WORLD_CELL);
    if (v.m_hWnd) m_nTop = SetBarRange(v, ProjectWorldMap.m_nHeight - 1, m_nViewHeight / WORLD_CELL);
    OnPaint();
}

void WorldMapWindow::StorePlacement(HWND hWnd)
{
    RECT rc;
    // A missing or minimised window stores nothing, so an iconic position is never saved.
    if (!hWnd || IsIconic(hWnd) || !GetWindowRect(hWnd, &rc)) return;
    WindowPlacementRecord& place = Placement();
    place.m_bStored = 1;
    place.m_nX = rc.left;
    place.m_nY = rc.top;
    // The view's size, which the next session's window is built around: the
    // window keeps its size from one session to the next.
    place.m_nWidth = m_nViewWidth;
    place.m_nHeight = m_nViewHeight;
    SaveEditConfig();
}

// ---- painting ----

void WorldMapWindow::OnPaint()
{
    if (!m_bInitialised) return;
    BitmapControl& view = m_View.m_Ctrl;
    GdiSurface& picture = view.m_Surface;
    // The cell comes from EditCursor's current level, not from the mouse itself.
    const POINT ptCell = CursorCell();
    if (picture.m_hDC) {
        const WorldViewState state{m_nLeft, m_nTop, ptCell};
        DrawWorldMapView(picture, ProjectWorldMap, WorldMapDoc, state, StandardWorldSheets());
        ShowView(view.m_WindowSurface.m_hDC);
    }
    char szStatus[64];
    // The status bar shows the map coordinates of the cursor cell.
    snprintf(szStatus, sizeof szStatus, "座標 (%d,%d)", static_cast<int>(ptCell.x), static_cast<int>(ptCell.y));
    if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(szStatus));
}

void WorldMapWindow::ShowView(HDC hDC)
{
    const GdiSurface& picture = m_View.m_Ctrl.m_Surface;
    if (!hDC || !picture.m_hDC) return;
    BitBlt(hDC, 0, 0, picture.m_nWidth, picture.m_nHeight, picture.m_hDC, 0, 0, SRCCOPY);
}

// ---- the cursor and the mouse ----

POINT WorldMapWindow::CursorCell() const
{
    const CursorLevel& c = EditCursor.Current();
    return POINT{c.m_nColumn, c.m_nRow};
}

void WorldMapWindow::UpdateCursorCell(int32_t x, int32_t y)
{
    // The point is clamped to the view first, so a drag past the edge lands on the edge cell. For
    // example, x = 100 with nLeft 3 gives column 6 and a cell corner of 96.
    x = std::min(std::max(x, 0), std::max(m_nViewWidth - 1, 0));
    y = std::min(std::max(y, 0), std::max(m_nViewHeight - 1, 0));
    CursorLevel& c = EditCursor.Current();
    c.m_nColumn = x / WORLD_CELL + m_nLeft;
    c.m_nRow = y / WORLD_CELL + m_nTop;
    c.m_nX = x / WORLD_CELL * WORLD_CELL;
    c.m_nY = y / WORLD_CELL * WORLD_CELL;
}

void WorldMapWindow::OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!m_bInitialised) return;
    // The values are cast to short so that points left of or above the window become negative,
    // then shifted to view coordinates.
    const int32_t x = static_cast<short>(LOWORD(lParam)) - m_nViewX;
    const int32_t y = static_cast<short>(HIWORD(lParam)) - m_nViewY;
    const bool bInside = x >= 0 && x < m_nViewWidth && y >= 0 && y < m_nViewHeight;
    // Points outside the view are ignored unless a rectangle is being dragged.
    if (!bInside && !WorldMapDoc.m_bRectangleActive) return;
    UpdateCursorCell(x, y);
    const bool bPress = uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN;
    // Any press flags the map as modified, whether or not it then changes anything.
    if (bPress) StageDoc.m_bWorldMapModified = 1;
    // Only a stamp changes what the palette shows: a move without one leaves the
    // template list alone (reloading it would reset its scrolling at every move).
    if (WorldMapDoc.m_nTool == WORLD_TOOL_PEN && (uMsg == WM_LBUTTONDOWN || uMsg == WM_MOUSEMOVE) &&
        WorldPen(WorldMapDoc, ProjectWorldMap, *this, CurrentPlaceOptions(), uMsg, (wParam & MK_LBUTTON) ? 1 : 0,
                 CursorCell(), &m_ptLastStamp))
        RefreshPalette();
    // A left release closes the undo step that the pen stroke opened.
    if (uMsg == WM_LBUTTONUP) EndUndoEdit();
    // In chip mode, every mouse message goes to the rectangle pick. In event mode, a right release
    // only sets a flag, and OnIdle opens the popup.
    if (WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_CHIPS) WorldPickRectangle(WorldMapDoc, ProjectWorldMap, uMsg, CursorCell());
    else if (uMsg == WM_RBUTTONUP) m_bPopupPending = 1;
    // A press takes the focus, so that keys such as Space reach this window.
    if (bPress && m_hWnd) SetFocus(m_hWnd);
    OnPaint();
}

// The popup after a right click in event mode, and the rectangle pick that goes on
// beyond the view's edge.
void WorldMapWindow::OnIdle()
{
    if (!m_bInitialised || !HasWindow()) return;
    GetMousePos(1, MOUSE_ALL);
    // A stroke whose release went elsewhere (a dialog it opened) ends once the
    // button is up.
    if (!m_Mouse.m_bLeftDown) EndUndoEdit();
    // The flag is cleared before the popup is opened, so one right release opens at most one menu.
    if (m_bPopupPending) {
        m_bPopupPending = 0;
        // The release came to this window (enabled, under the mouse): it becomes the
        // active one, which the popup menu needs to close as the user expects.
        if (WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_EVENTS && !m_Mouse.m_bLeftDown) {
            // The foreground step comes before OpenPopup, because the menu is shown only after it.
            SetForegroundWindow(m_hWnd);
            OpenPopup();
        }
    }
    const bool bInside =
        m_Mouse.m_nX >= 0 && m_Mouse.m_nX < m_nViewWidth && m_Mouse.m_nY >= 0 && m_Mouse.m_nY < m_nViewHeight;
    // The rest of this method runs only while a rectangle is being dragged with the mouse outside
    // the view.
    if (bInside || !WorldMapDoc.m_bRectangleActive) return;
    UpdateCursorCell(m_Mouse.m_nX, m_Mouse.m_nY);
    if (WorldMapDoc.m_nSelectionMode == WORLD_SELECT_RECTANGLE) {
        // A right click outside the view cancels the pick and applies the current tool again.
        if (m_Mouse.m_bRightClicked) {
            WorldMapDoc.m_bRectangleActive = 0;
            WorldMapDoc.SetTool(WorldMapDoc.m_nTool);
            OnPaint();
            return;
        }
        // A right release outside the view finishes the pick through the same path as
        // WM_RBUTTONUP.
        if (m_Mouse.m_bRightReleased) WorldPickRectangle(WorldMapDoc, ProjectWorldMap, WM_RBUTTONUP, CursorCell());
    }
    // While the right button is held outside the view, AutoScroll moves the view's corner, which
    // the next paint uses.
    if (m_Mouse.m_bRightDown) {
        int32_t nLeft = m_nLeft;
        int32_t nTop = m_nTop;
        AutoScroll(&nLeft, &nTop);
        m_nLeft = nLeft;
        m_nTop = nTop;
    }
    OnPaint();
}

void WorldMapWindow::PreparePopup()
{
    if (!m_hPopup) return;
    const POINT ptCell = CursorCell();
    // The context event is whatever lies in the cursor cell. Edit, cut, copy and delete need such
    // an event, paste needs a valid event clipboard, and New is always available.
    WorldMapDoc.m_lpContextEvent = ProjectWorldMap.FindEvent(ptCell.x, ptCell.y);
    const UINT uEvent = WorldMapDoc.m_lpContextEvent ? MF_ENABLED : MF_GRAYED;
    for (UINT uId : {CMD_WORLD_EVENT_EDIT, CMD_WORLD_EVENT_CUT, CMD_WORLD_EVENT_COPY, CMD_WORLD_EVENT_DELETE})
        EnableMenuItem(m_hPopup, uId, MF_BYCOMMAND | uEvent);
    EnableMenuItem(m_hPopup, CMD_WORLD_EVENT_PASTE,
                   MF_BYCOMMAND | (WorldMapDoc.m_bEventClipboardValid ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(m_hPopup, CMD_WORLD_EVENT_NEW, MF_BYCOMMAND | MF_ENABLED);
}

void WorldMapWindow::OpenPopup()
{
    if (!m_hPopup) return;
    PreparePopup();
    // The command acts on the cell that was clicked, wherever the mouse goes meanwhile.
    EditCursor.Push(1);
    POINT pt;
    GetCursorPos(&pt);
    const UINT uId = static_cast<UINT>(
        TrackPopupMenu(m_hPopup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr));
    if (uId) RunCommand(static_cast<WORD>(uId));
    EditCursor.Pop(2);
}

// ---- the edit site ----

void WorldMapWindow::PushUndo()
{
    // This opens an undo snapshot of the map. EditEvent passes it to the event dialog as its
    // callback, so an OK records the state from before the change.
    WorldMapDoc.BeginEdit(ProjectWorldMap);
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void WorldMapWindow::EndUndoEdit()
{
    // With no edit open this does nothing, so any caller may call it.
    if (!WorldMapDoc.EditOpen()) return;
    WorldMapDoc.EndEdit(ProjectWorldMap.m_cgCells, ProjectWorldMap.m_cgEvents);
    UpdateUndoButtons();
    UpdateUndoMenu();
}

bool WorldMapWindow::EditEvent(WorldEvent& event, int32_t bNew)
{
    WorldEventHolder holder;
    holder.m_lpEvent = &event;
    holder.m_bNew = bNew;
    // This returns true only when the dialog was closed with OK.
    return WorldEventDialog::Run(this, m_lpGroup, holder, [this]() { PushUndo(); }) == IDOK;
}

void WorldMapWindow::OfferTemplate(const WorldEvent& event)
{
    // The offer is only taken while the event palette exists. In chip mode it is dropped.
    if (m_lpEventPalette) m_lpEventPalette->AddTemplate(event);
}

void WorldMapWindow::UpdateUndoButtons()
{
    if (!m_hToolBar) return;
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, CMD_WORLD_UNDO, MAKELPARAM(WorldMapDoc.CanUndo() ? TRUE : FALSE, 0));
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, CMD_WORLD_REDO, MAKELPARAM(WorldMapDoc.CanRedo() ? TRUE : FALSE, 0));
}

void WorldMapWindow::UpdateUndoMenu()
{
    HMENU hMenu = m_hWnd ? GetMenu(m_hWnd) : nullptr;
    if (!hMenu) return;
    EnableMenuItem(hMenu, CMD_WORLD_UNDO, MF_BYCOMMAND | (WorldMapDoc.CanUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, CMD_WORLD_REDO, MF_BYCOMMAND | (WorldMapDoc.CanRedo() ? MF_ENABLED : MF_GRAYED));
}

// ---- the palettes ----

void WorldMapWindow::SelectPaletteMode(int32_t nMode)
{
    // When the document does not take the mode, the buttons, menu and palette stay as they are.
    if (!WorldMapDoc.SelectPaletteMode(nMode)) return;
    SyncPaletteButtons();
    SyncPaletteMenu();
    if (nMode == WORLD_PALETTE_CHIPS) OpenChipPalette();
    else OpenEventPalette();
}

void WorldMapWindow::DeletePalettes()
{
    delete m_lpChipPalette;
    m_lpChipPalette = nullptr;
    delete m_lpEventPalette;
    m_lpEventPalette = nullptr;
}

void WorldMapWindow::OpenChipPalette()
{
    // An open palette of the right kind is kept as it is. Otherwise both palettes are deleted
    // first, so at most one exists at a time. A failed allocation ends the program through
    // OutOfMemoryExit.
    if (m_lpChipPalette && m_lpChipPalette->HasWindow()) return;
    DeletePalettes();
    m_lpChipPalette = new (std::nothrow) MapChipPaletteDialog(this, m_lpGroup);
    if (!m_lpChipPalette) return OutOfMemoryExit();
    m_lpChipPalette->CreateModeless(0, TRUE);
}

void WorldMapWindow::OpenEventPalette()
{
    if (m_lpEventPalette && m_lpEventPalette->HasWindow()) return;
    DeletePalettes();
    m_lpEventPalette = new (std::nothrow) EventPaletteDialog(this, m_lpGroup);
    if (!m_lpEventPalette) return OutOfMemoryExit();
    m_lpEventPalette->CreateModeless(0, TRUE);
}

void WorldMapWindow::RefreshPalette()
{
    // The chip palette is only repainted, while the event palette reads its template list again
    // from the map.
    if (WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_CHIPS) {
        if (m_lpChipPalette) m_lpChipPalette->OnPaint();
    } else if (m_lpEventPalette) {
        m_lpEventPalette->ReloadList();
    }
}

void WorldMapWindow::ShowAll()
{
    Show(TRUE);
    if (m_lpChipPalette) m_lpChipPalette->Show(TRUE);
    if (m_lpEventPalette) m_lpEventPalette->Show(TRUE);
}

void WorldMapWindow::HideAll()
{
    Show(FALSE);
    if (m_lpChipPalette) m_lpChipPalette->Show(FALSE);
    if (m_lpEventPalette) m_lpEventPalette->Show(FALSE);
}

void WorldMapWindow::EnableAll(BOOL bEnable)
{
    // RunSettings uses this to disable the window and both palettes while the modal dialog runs,
    // and to enable them again afterwards.
    SetEnabledStyle(bEnable);
    if (m_lpChipPalette) m_lpChipPalette->SetEnabledStyle(bEnable);
    if (m_lpEventPalette) m_lpEventPalette->SetEnabledStyle(bEnable);
}

void WorldMapWindow::SyncPaletteButtons()
{
    if (!m_hToolBar) return;
    // The two check buttons mirror the document's mode: exactly one of them is pressed.
    const BOOL bChips = WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_CHIPS;
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, CMD_WORLD_CHIPS_BUTTON, MAKELPARAM(bChips, 0));
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, CMD_WORLD_EVENTS_BUTTON, MAKELPARAM(!bChips, 0));
}

void WorldMapWindow::SyncPaletteMenu()
{
    const BOOL bChips = WorldMapDoc.m_nPaletteMode == WORLD_PALETTE_CHIPS;
    CheckMenu(CMD_WORLD_CHIPS, bChips);
    CheckMenu(CMD_WORLD_EVENTS, !bChips);
}

// ---- saving and closing ----

int32_t WorldMapWindow::Save()
{
    const char* szPath = PathTable[PATH_WORLD_MAP];
    // A file the user made read-only is not replaced.
    const DWORD dwAttributes = GetFileAttributesA(szPath);
    // When the attributes cannot be read, for example because the file does not exist yet, the
    // file is not treated as read-only, so the save can create it.
    const bool bReadOnly = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY);
    // On failure a message is shown, and both the modified flag and the saved snapshot stay
    // unchanged.
    if (bReadOnly || !ProjectWorldMap.Save(szPath)) {
        ErrorBoxOwnedF(m_hWnd, MSG_SAVE_FAILED, szPath);
        return 0;
    }
    // On success the flag is cleared, and the snapshot becomes the map just written, which a later
    // close restores.
    StageDoc.m_bWorldMapModified = 0;
    KeepSavedCopy();
    return 1;
}

int32_t WorldMapWindow::ConfirmSave()
{
    // This returns 1 to go on closing and 0 to stay open. An unmodified map goes on at once. No
    // goes on without saving, and Yes goes on only if the save succeeds.
    if (!StageDoc.m_bWorldMapModified) return 1;
    const int nAnswer =
        ShowMessageBoxOwned(m_hWnd, MSG_CONFIRM_SAVE, CAPTION_CONFIRM_SAVE, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDCANCEL) return 0;
    if (nAnswer == IDYES) return Save();
    return 1;
}

// ---- commands ----

void WorldMapWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class sees every command first. Before initialisation, no world command runs.
    DialogBase::OnCommand(wParam, lParam);
    if (!m_bInitialised) return;
    RunCommand(LOWORD(wParam));
}

bool WorldMapWindow::AskClear(const char* szQuestion)
{
    return ShowMessageBoxOwned(m_hWnd, szQuestion, CAPTION_CLEAR, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void WorldMapWindow::AfterEdit()
{
    // The open edit is closed before the undo buttons are refreshed, so they count the step that
    // just ended.
    EndUndoEdit();
    StageDoc.m_bWorldMapModified = 1;
    UpdateUndoButtons();
    UpdateUndoMenu();
    RefreshPalette();
}

void WorldMapWindow::RunCommand(WORD wId)
{
    WorldMapDocument& doc = WorldMapDoc;
    WorldMapData& map = ProjectWorldMap;
    // The cell is read once, before the switch. Paste, New and Delete act on it, which during a
    // popup is the held clicked cell.
    const POINT ptCell = CursorCell();
    switch (wId) {
    case CMD_WORLD_SAVE:
    case CMD_WORLD_SAVE_KEY:
        Save();
        break;
    case CMD_WORLD_EXIT:
        // Exit posts WM_CLOSE, so it goes through the same save question as the close box.
        if (m_hWnd) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case CMD_WORLD_UNDO:
    case CMD_WORLD_UNDO_KEY:
        // Undo and redo restore only the cells and the event list.
        doc.Undo(map.m_cgCells, map.m_cgEvents);
        AfterEdit();
        break;
    case CMD_WORLD_REDO:
    case CMD_WORLD_REDO_KEY:
        doc.Redo(map.m_cgCells, map.m_cgEvents);
        AfterEdit();
        break;
    case CMD_WORLD_CHIPS:
    case CMD_WORLD_CHIPS_BUTTON:
        SelectPaletteMode(WORLD_PALETTE_CHIPS);
        if (m_hWnd) SetFocus(m_hWnd);
        break;
    case CMD_WORLD_EVENTS:
    case CMD_WORLD_EVENTS_BUTTON:
        SelectPaletteMode(WORLD_PALETTE_EVENTS);
        if (m_hWnd) SetFocus(m_hWnd);
        break;
    case CMD_WORLD_SPACE_KEY:
        // Space switches to whichever palette is not shown now.
        SelectPaletteMode(doc.m_nPaletteMode == WORLD_PALETTE_CHIPS ? WORLD_PALETTE_EVENTS : WORLD_PALETTE_CHIPS);
        if (m_hWnd) SetFocus(m_hWnd);
        break;
    case CMD_WORLD_CLEAR_CHIPS:
        if (AskClear(MSG_CLEAR_CHIPS)) {
            ClearAllChips(map, *this);
            AfterEdit();
        }
        break;
    case CMD_WORLD_CLEAR_EVENTS:
        if (AskClear(MSG_CLEAR_EVENTS)) {
            ClearAllEvents(doc, map, *this);
            AfterEdit();
        }
        break;
    case CMD_WORLD_SETTINGS:
        RunSettings();
        break;
    case CMD_WORLD_EVENT_EDIT:
        if (doc.m_lpContextEvent) EditEvent(*doc.m_lpContextEvent, 0);
        break;
    case CMD_WORLD_EVENT_CUT:
        if (CutContextEvent(doc, map, *this)) AfterEdit();
        break;
    case CMD_WORLD_EVENT_COPY:
        CopyContextEvent(doc, *this);
        break;
    case CMD_WORLD_EVENT_PASTE:
        if (PasteEventAt(doc, map, *this, CurrentPlaceOptions(), ptCell)) AfterEdit();
        break;
    case CMD_WORLD_EVENT_NEW:
        if (NewEventAt(map, *this, CurrentPlaceOptions(), ptCell)) AfterEdit();
        break;
    case CMD_WORLD_EVENT_DELETE:
        if (DeleteEventsAt(doc, map, *this, ptCell)) AfterEdit();
        break;
    default:
        // An unknown id returns here, without ending an edit or repainting.
        return;
    }
    // Every edit a command began (the event dialog's OK among them) ends with it.
    EndUndoEdit();
    OnPaint();
}

void WorldMapWindow::RunSettings()
{
    // The window and its palette are hidden and disabled while the modal dialog runs, and both are
    // restored whichever button closes it.
    HideAll();
    EnableAll(FALSE);
    if (WorldMapSettingsDialog::Run(this, m_lpGroup, ProjectWorldMap) == IDOK) {
        // After an OK, the map is validated and the context event is dropped. The layout and
        // palette are refreshed for the new size.
        ProjectWorldMap.Validate();
        WorldMapDoc.m_lpContextEvent = nullptr;
        LayOut();
        RefreshPalette();
        // The undo history is emptied, so no step can bring back cells from before the settings
        // changed.
        WorldMapDoc.ClearHistory();
        UpdateUndoButtons();
        UpdateUndoMenu();
        StageDoc.m_bWorldMapModified = 1;
    }
    EnableAll(TRUE);
    ShowAll();
}

// ---- messages ----

// A std::bad_alloc must not leave a window procedure.
LRESULT WorldMapWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleWorldMessage(hWnd, uMsg, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // The history is cleared before OutOfMemoryExit, and TRUE tells the caller the message was
        // handled.
        WorldMapDoc.ClearHistory();
        OutOfMemoryExit();
        return TRUE;
    }
}

LRESULT WorldMapWindow::HandleWorldMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base handler sees every message first, and the world-specific handling follows.
    HandleMessage(hWnd, uMsg, wParam, lParam);
    if (IsMouseMessage(uMsg)) {
        OnMouse(uMsg, wParam, lParam);
        return TRUE;
    }
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SIZE:
        // WM_SIZE also comes from the settings dialog after an OK, so a new map size reaches the
        // scroll bars here.
        if (m_bInitialised) LayOut();
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m_bInitialised) {
            // Both positions are read back from the bars after the base handler has moved them,
            // and the view is redrawn at the new corner.
            m_nLeft = BarPosition(m_cgHScroll.m_Ctrl);
            m_nTop = BarPosition(m_cgVScroll.m_Ctrl);
            OnPaint();
        }
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) RunCommand(CMD_WORLD_SPACE_KEY);
        return TRUE;
    case WM_DRAWITEM:
        // Only the view is drawn by its owner here. It receives the already drawn picture, copied
        // as it is.
        if (wParam != IDC_WORLD_VIEW) return FALSE;
        ShowView(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC);
        return TRUE;
    case WM_SYSCOMMAND:
        // Minimising is refused: the world map window stays in sight.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            // A result of 0 together with TRUE marks the minimise command as handled, so the
            // window is never minimised.
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        // Closing goes ahead only when ConfirmSave allows it. The map is reset to the snapshot,
        // which is the file just written after Yes, or the last saved state after No.
        if (ConfirmSave()) {
            RestoreSavedCopy();
            // The palettes leave the window group before their windows go with this
            // one's, and so does this window: no idle step reaches them afterwards.
            DeletePalettes();
            DestroyModeless();
        }
        return TRUE;
    case WM_DESTROY:
        // Destruction stores the placement, empties the history, deletes any palette still left
        // and tells the stage window that the world map has closed.
        StorePlacement(hWnd);
        WorldMapDoc.ClearHistory();
        DeletePalettes();
        if (CurrentStageWindow) CurrentStageWindow->OnWorldMapClosed();
        return TRUE;
    default:
        return FALSE;
    }
}
