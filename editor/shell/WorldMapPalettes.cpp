/*
 * Runs the world map's two tool palettes. The chip palette draws the map's chip definitions in a
 * scrolling grid and picks one into the document's brush. The event palette lists the map's event
 * templates, edits them through the event dialog and sets the template brush from the selected
 * row. Both palettes share the WorldMapDoc and ProjectWorldMap globals with the map window, and
 * both store their corner and size in EditorConfig when destroyed so they reopen there. Undo
 * states begun by the event dialog go to the current world map window through PushWorldUndo and
 * EndWorldUndoEdit.
 */
#include "editor/shell/WorldMapPalettes.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "editor/controls/DialogPlacement.h"
#include "editor/controls/PaletteColour.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "editor/shell/WorldEventDialog.h"
#include "editor/shell/WorldMapDocument.h"
#include "editor/shell/WorldMapIds.h"
#include "editor/shell/WorldMapWindow.h"
#include "library/core/Log.h"

namespace {
// Pixel size of one chip, both in the palette view and in the chip sheet.
const int32_t CELL = 32;
const int32_t PALETTE_OFFSET_Y = 10;
const int32_t SELECTION_PEN_WIDTH = 2;
const int32_t LIST_EVENT_TEMPLATES = 23;
const DWORD CHIP_PALETTE_STYLE = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
const DWORD EVENT_PALETTE_STYLE = WS_POPUP | WS_CAPTION;

// nIndex is one of the EDIT_WINDOW_ constants used by the callers below.
WindowPlacementRecord& PlacementOf(int32_t nIndex)
{
    return EditorConfig.m_cgWindows[nIndex];
}

// Beside a window: x after its client width, y 10 dots below its top.
POINT BesideWindow(const WindowBase* lpWindow)
{
    // Zeroed so that a missing window gives the corner (0, 10).
    RECT rc = {0, 0, 0, 0};
    RECT rcClient = {0, 0, 0, 0};
    if (lpWindow && lpWindow->m_hWnd) {
        GetWindowRect(lpWindow->m_hWnd, &rc);
        ::GetClientRect(lpWindow->m_hWnd, &rcClient);
    }
    // For example, a window at left 100 and top 50 with a client 640 wide gives the corner (740,
    // 60).
    return POINT{rc.left + rcClient.right, rc.top + PALETTE_OFFSET_Y};
}

POINT ChipPaletteCorner(WindowBase* lpOwner)
{
    const WindowPlacementRecord& place = PlacementOf(EDIT_WINDOW_MAP_CHIPS);
    // A stored corner wins; otherwise the palette opens beside its owner.
    if (place.m_bStored) return POINT{place.m_nX, place.m_nY};
    return BesideWindow(lpOwner);
}

POINT EventPaletteCorner()
{
    const WindowPlacementRecord& place = PlacementOf(EDIT_WINDOW_EVENTS);
    if (place.m_bStored) return POINT{place.m_nX, place.m_nY};
    // The event palette falls back to a place beside the stage window, not beside its owner.
    return BesideWindow(CurrentStageWindow);
}

void StoreCorner(HWND hWnd, WindowPlacementRecord& place, int32_t nWidth, int32_t nHeight)
{
    RECT rc;
    // Nothing is stored for a missing or minimised window, because an iconic window's rectangle is
    // not its normal place.
    if (!hWnd || IsIconic(hWnd) || !GetWindowRect(hWnd, &rc)) return;
    place.m_bStored = 1;
    place.m_nX = rc.left;
    place.m_nY = rc.top;
    place.m_nWidth = nWidth;
    place.m_nHeight = nHeight;
    // The config is saved on every store, so the placement outlasts the session.
    SaveEditConfig();
}

// The undo push of an event dialog's OK: the world map window's.
void PushWorldUndo()
{
    // With no world map window open, the push is skipped.
    if (WorldMapWindow* lpWindow = CurrentWorldMapWindow()) lpWindow->PushUndo();
}

void EndWorldUndoEdit()
{
    if (WorldMapWindow* lpWindow = CurrentWorldMapWindow()) lpWindow->EndUndoEdit();
}

// The list draws again and shows its selection, scrolled where the user left it:
// the wheel scrolls a list box without telling the list, whose remembered top row
// would otherwise pull it back.
void ShowListAsScrolled(RecordListCtrl<WorldEvent>& list)
{
    if (!list.m_hWnd) return;
    // The list box's real top index replaces the list's remembered one before RestoreSelection
    // places the selection.
    list.m_nTopRow = static_cast<int32_t>(SendMessageA(list.m_hWnd, LB_GETTOPINDEX, 0, 0));
    list.RestoreSelection();
}
}  // namespace

std::string ChipStatusText(const WorldMapData& map, int32_t nIndex)
{
    // An index out of range, including -1 for none, gives empty text, which clears the status bar.
    if (nIndex < 0 || nIndex >= static_cast<int32_t>(map.m_cgChips.size())) return std::string();
    char szText[128];
    // Index and chip name separated by " : "; for example, chip 7 shows as "7 : " followed by its
    // name.
    snprintf(szText, sizeof szText, "%d : %s", static_cast<int>(nIndex), map.m_cgChips[nIndex].m_strName.c_str());
    return szText;
}

int32_t ChipAtCell(int32_t nColumn, int32_t nRow, int32_t nTopRow)
{
    // A row-major index into the chip list. For example, column 2, view row 1 and top row 3 give 2
    // + 4 × CHIP_PALETTE_COLUMNS. The result is not compared with the chip count here.
    return nColumn + (nTopRow + nRow) * CHIP_PALETTE_COLUMNS;
}

// ---- the map chip palette ----

MapChipPaletteDialog::MapChipPaletteDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<MapChipPaletteDialog>(IDD_MAP_CHIP_PALETTE, lpOwner, 1, lpGroup, ChipPaletteCorner(lpOwner).x,
                                     ChipPaletteCorner(lpOwner).y)
{
    // A stored height is clamped to the palette's minimum and maximum heights; with no stored
    // height the palette opens at full height.
    const WindowPlacementRecord& place = PlacementOf(EDIT_WINDOW_MAP_CHIPS);
    int32_t nHeight = CHIP_PALETTE_MAX_HEIGHT;
    if (place.m_bStored && place.m_nHeight > 0)
        nHeight = std::min(std::max(place.m_nHeight, CHIP_PALETTE_MIN_HEIGHT), CHIP_PALETTE_MAX_HEIGHT);
    Configure(CHIP_PALETTE_WIDTH, nHeight, CHIP_PALETTE_WIDTH, CHIP_PALETTE_MIN_HEIGHT, CHIP_PALETTE_WIDTH,
              CHIP_PALETTE_MAX_HEIGHT, CHIP_PALETTE_STYLE, 0, 0, 1, 0, TOOLKIT_VSCROLL);
    m_View.m_Desc.Set(IDC_WORLD_VIEW, m_nViewWidth, m_nViewHeight);
    m_strName = "マップチップパレット";
}

MapChipPaletteDialog::~MapChipPaletteDialog()
{
    DestroyModeless();
}

void MapChipPaletteDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base init runs first, so the dialog window exists for the status bar and the view to
    // attach to.
    DialogBase::OnInitDialog(wParam, lParam);
    CreateWorldStatusBar(*this);
    m_View.m_Desc.Set(IDC_WORLD_VIEW, m_nViewWidth, m_nViewHeight);
    m_View.Attach(this);
    AddControl(&m_View.m_Ctrl);
    // Set before LayOut, because OnPaint draws nothing until the flag is set.
    m_bInitialised = 1;
    LayOut();
}

void MapChipPaletteDialog::LayOut()
{
    FitWorldView(*this, m_View);
    ScrollBarControl& bar = m_cgVScroll.m_Ctrl;
    const int32_t nChips = static_cast<int32_t>(ProjectWorldMap.m_cgChips.size());
    if (bar.m_hWnd)
        m_nTopRow = SetBarRange(bar, (nChips + CHIP_PALETTE_COLUMNS - 1) / CHIP_PALETTE_COLUMNS - 1, m_nViewHeight / CELL);
    OnPaint();
}

void MapChipPaletteDialog::SelectAt(int32_t x, int32_t y)
{
    // Pixels become a cell by integer division, offset by the scrolled top row. The brush becomes
    // that single chip at 1×1, replacing any picked rectangle.
    const int32_t nIndex = ChipAtCell(x / CELL, y / CELL, m_nTopRow);
    WorldMapDoc.m_nSelectedIndex = nIndex;
    WorldMapDoc.BrushChip(0, 0) = nIndex;
    WorldMapDoc.m_nBrushWidth = 1;
    WorldMapDoc.m_nBrushHeight = 1;
    OnPaint();
}

void MapChipPaletteDialog::OnPaint()
{
    if (!m_bInitialised) return;
    GdiSurface& surface = m_View.m_Ctrl.m_Surface;
    const WorldMapData& map = ProjectWorldMap;
    const int32_t nChips = static_cast<int32_t>(map.m_cgChips.size());
    if (surface.m_hDC) {
        surface.Fill(PaletteColour(CHIP_PALETTE_FILL));
        const GdiSurface& sheet = StandardSurfaces[STANDARD_WORLD_CHIP];
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < CHIP_PALETTE_COLUMNS; ++c) {
                const int32_t nChip = ChipAtCell(c, r, m_nTopRow);
                // The break ends the row once it passes the last chip.
                if (nChip >= nChips) break;
                // The chip's graphic number picks a cell of the chip sheet, laid out
                // CHIP_PALETTE_COLUMNS wide: graphic g sits at column g mod columns and row g /
                // columns.
                const int32_t g = map.m_cgChips[nChip].m_nGraphic;
                if (sheet.m_hDC)
                    surface.BltMasked(c * CELL, r * CELL, CELL, CELL, sheet, (g % CHIP_PALETTE_COLUMNS) * CELL,
                                      (g / CHIP_PALETTE_COLUMNS) * CELL, 0);
            }
        const int32_t nSelected = WorldMapDoc.m_nSelectedIndex;
        // The frame sits at the selection's row minus the top row, so it scrolls with the grid.
        if (nSelected != -1) {
            surface.SetPen(PS_SOLID, SELECTION_PEN_WIDTH, CHIP_SELECTION_COLOUR);
            surface.Frame((nSelected % CHIP_PALETTE_COLUMNS) * CELL,
                          (nSelected / CHIP_PALETTE_COLUMNS - m_nTopRow) * CELL, CELL, CELL);
        }
        surface.ReleaseExtra();
        // The grid is drawn on an offscreen surface, then copied to the window in a single BitBlt.
        if (HDC hDC = m_View.m_Ctrl.m_WindowSurface.m_hDC)
            BitBlt(hDC, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.m_hDC, 0, 0, SRCCOPY);
    }
    // The status bar is updated even when there is no surface to draw on.
    if (m_hStatusBar)
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 0,
                     reinterpret_cast<LPARAM>(ChipStatusText(map, WorldMapDoc.m_nSelectedIndex).c_str()));
}

void MapChipPaletteDialog::StorePlacement(HWND hWnd)
{
    // The view's size is stored, not the size of the whole window.
    StoreCorner(hWnd, PlacementOf(EDIT_WINDOW_MAP_CHIPS), m_nViewWidth, m_nViewHeight);
}

LRESULT MapChipPaletteDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base handling runs for every message before the switch.
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // WM_CLOSE is reported as handled, so the close box does not destroy the palette.
        return TRUE;
    case WM_SIZE:
        if (m_bInitialised) LayOut();
        return TRUE;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) {
            m_nTopRow = BarPosition(m_cgVScroll.m_Ctrl);
            OnPaint();
        }
        return TRUE;
    case WM_LBUTTONDOWN: {
        // The signed casts keep negative coordinates. Subtracting the view offsets turns client
        // coordinates into view coordinates, and clicks outside the view are ignored.
        const int32_t x = static_cast<short>(LOWORD(lParam)) - m_nViewX;
        const int32_t y = static_cast<short>(HIWORD(lParam)) - m_nViewY;
        if (x >= 0 && x < m_nViewWidth && y >= 0 && y < m_nViewHeight) SelectAt(x, y);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == CMD_CHIP_PEN) WorldMapDoc.SetTool(WORLD_TOOL_PEN);
        return TRUE;
    case WM_DRAWITEM:
        if (wParam != IDC_WORLD_VIEW) return FALSE;
        OnPaint();
        return TRUE;
    case WM_DESTROY:
        // The placement is stored while the window still exists, because StoreCorner reads its
        // rectangle.
        StorePlacement(hWnd);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the event palette ----

void EventPaletteList::AddTemplate(RecordListCtrl<WorldEvent>& list, const WorldEvent& event)
{
    // The list clipboard holds only the last offered event: it is cleared, then that one event is
    // added.
    if (!list.m_hWnd || !list.m_lpWorkVector) return;
    list.m_ClipVector.clear();
    list.m_ClipVector.push_back(event);
}

EventPaletteDialog::EventPaletteDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<EventPaletteDialog>(IDD_EVENT_PALETTE, lpOwner, 1, lpGroup, EventPaletteCorner().x,
                                   EventPaletteCorner().y)
{
    CheckedVector<WorldEvent>* lpNoSource = nullptr;
    WorldEvent* lpNoEditor = nullptr;
    SetDescFromConfig(&m_cgList.m_Desc, *FindRecordListConfig(LIST_EVENT_TEMPLATES), lpNoSource,
                      &ProjectWorldMap.m_cgTemplates, lpNoEditor, RecordNameRowText<WorldEvent>);
    m_strName = "イベントパレット";
}

EventPaletteDialog::~EventPaletteDialog()
{
    DestroyModeless();
}

void EventPaletteDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    ConfigureTemplateSize(EVENT_PALETTE_STYLE);
    DialogBase::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_TEMPLATE_PICTURE), SW_HIDE);
    AttachOne(&m_cgList);
    ConfigureCommands(&m_cgList.m_Ctrl, *FindRecordListConfig(LIST_EVENT_TEMPLATES));
    // The last chosen row is selected again if it still lies inside the template list.
    const int32_t nRow = WorldMapDoc.m_nTemplateRow;
    if (nRow >= 0 && nRow < static_cast<int32_t>(ProjectWorldMap.m_cgTemplates.size())) m_cgList.m_Ctrl.SetCurSel(nRow, FALSE);
    CheckDlgButton(m_hWnd, IDC_TEMPLATE_EDIT_PLACED, EditorConfig.m_bEditPlacedEvent ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_TEMPLATE_EDIT_BEFORE, EditorConfig.m_bEditBeforePlacing ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_TEMPLATE_AUTO_NUMBER, EditorConfig.m_bAutoWorldNumber ? BST_CHECKED : BST_UNCHECKED);
    m_bInitialised = 1;
    // Runs after the list is attached, so the brush matches the restored row.
    SelectionChanged();
}

void EventPaletteDialog::SelectionChanged()
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    const int32_t nIndex = list.m_hWnd ? list.GetCurDataIndex() : -1;
    WorldMapDocument& doc = WorldMapDoc;
    const CheckedVector<WorldEvent>& templates = ProjectWorldMap.m_cgTemplates;
    // A valid row makes the brush that template at 1×1. With no row, the brush becomes 0×0, and
    // the selected index -1 stops WorldPen's event stamping.
    if (nIndex >= 0 && nIndex < static_cast<int32_t>(templates.size())) {
        doc.m_nTemplateRow = nIndex;
        doc.m_nSelectedIndex = nIndex;
        doc.m_TemplateBrush = templates[nIndex];
        doc.m_nBrushWidth = 1;
        doc.m_nBrushHeight = 1;
    } else {
        doc.m_nTemplateRow = -1;
        doc.m_nSelectedIndex = -1;
        doc.m_nBrushWidth = 0;
        doc.m_nBrushHeight = 0;
    }
    StageDoc.m_bWorldMapModified = 1;
}

void EventPaletteDialog::ReloadList()
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    if (!list.m_hWnd) return;
    // As in ShowListAsScrolled, the list box's real top row is read before Refresh, so the reload
    // keeps the user's scroll position.
    list.m_nTopRow = static_cast<int32_t>(SendMessageA(list.m_hWnd, LB_GETTOPINDEX, 0, 0));
    list.Refresh();
    list.RestoreSelection();
}

// A template's dialog leaves the map as it was: the undo state its OK began is let
// go at once.
bool EventPaletteDialog::RunEventDialog(WorldEvent& event, int32_t bNew)
{
    WorldEventHolder holder;
    holder.m_lpEvent = &event;
    holder.m_bNew = bNew;
    // The owner is preferred as the dialog's parent, and PushWorldUndo is passed as what the
    // dialog's OK calls.
    const bool bOk = WorldEventDialog::Run(m_lpOwner ? m_lpOwner : this, m_lpGroup, holder, PushWorldUndo) == IDOK;
    EndWorldUndoEdit();
    return bOk;
}

void EventPaletteDialog::EditTemplate()
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    const int32_t nIndex = list.GetCurDataIndex();
    CheckedVector<WorldEvent>& templates = ProjectWorldMap.m_cgTemplates;
    if (nIndex < 0 || nIndex >= static_cast<int32_t>(templates.size())) return;
    // The list is reloaded only after OK; a cancel leaves the list as it was.
    if (RunEventDialog(templates[nIndex], 0)) ReloadList();
}

// A default template before the current row, kept only when its dialog ends with OK.
void EventPaletteDialog::InsertTemplate()
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    // If the insert fails, nothing more happens.
    if (!list.InsertNew()) return;
    const int32_t nIndex = list.GetCurDataIndex();
    CheckedVector<WorldEvent>& templates = ProjectWorldMap.m_cgTemplates;
    if (nIndex < 0 || nIndex >= static_cast<int32_t>(templates.size())) return;
    // The dialog edits a copy, which is written back only on OK. A cancel deletes the row that was
    // just inserted.
    WorldEvent event = templates[nIndex];
    if (RunEventDialog(event, 1)) {
        templates[nIndex] = event;
        ReloadList();
        return;
    }
    list.DeleteSelected(list.GetCurSel(), TRUE);
}

void EventPaletteDialog::AskCount()
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    // The current count is the dialog's starting value, within 1..99, and the dialog opens at the
    // count button's top-left corner.
    int32_t n = static_cast<int32_t>(ProjectWorldMap.m_cgTemplates.size());
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(GetDlgItem(m_hWnd, IDC_TEMPLATE_COUNT), &rc);
    if (ValueInputDialog::Run(this, m_lpGroup, &n, 1, 99, "データ数", DialogPlacement::AtPoint(rc.left, rc.top)) !=
        IDOK)
        return;
    list.SetCount(n);
}

void EventPaletteDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base handles the command first. SelectionChanged then runs only for commands that
    // RunCommand reports as handled, and never before init.
    DialogBase::OnCommand(wParam, lParam);
    // The base turned the list's drawing off: it is turned on again whatever the
    // command was, or the list stops repainting.
    if (m_bInitialised && RunCommand(wParam)) SelectionChanged();
    ShowListAsScrolled(m_cgList.m_Ctrl);
}

bool EventPaletteDialog::RunCommand(WPARAM wParam)
{
    RecordListCtrl<WorldEvent>& list = m_cgList.m_Ctrl;
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    // A selection change is read into the list here; OnCommand then refreshes the brush from it.
    if (wId == IDC_TEMPLATE_LIST && wCode == LBN_SELCHANGE) {
        list.ReadSelection();
    } else if ((wId == IDC_TEMPLATE_LIST && wCode == LBN_DBLCLK) || (wId == IDC_TEMPLATE_EDIT && wCode == BN_CLICKED)) {
        EditTemplate();
    } else if ((wId == IDC_TEMPLATE_INSERT && wCode == BN_CLICKED) || wId == 40042) {
        InsertTemplate();
    } else if (wId == IDC_TEMPLATE_DELETE && wCode == BN_CLICKED) {
        list.DeleteSelected(list.GetCurSel(), TRUE);
    } else if (wId == IDC_TEMPLATE_COUNT && wCode == BN_CLICKED) {
        AskCount();
    } else if (wCode == BN_CLICKED && StoreOption(wId)) {
        return false;
    } else if (list.HandleAccelCommand(wParam) || list.HandlePopupCommand(wParam)) {
        // A copied or cut template can be pasted on the map.
        const bool bCopied = wId == 40001 || wId == 40039 || wId == 40009 || wId == 40038;
        // Only with a row selected and something in the list's clipboard does the first clipped
        // template become the map's paste source.
        if (bCopied && list.GetCurDataIndex() >= 0 && !list.m_ClipVector.empty()) {
            WorldMapDoc.m_EventClipboard = list.m_ClipVector[0];
            WorldMapDoc.m_bEventClipboardValid = 1;
        }
    } else {
        // Commands that none of the branches above handled leave the brush alone.
        return false;
    }
    return true;
}

bool EventPaletteDialog::StoreOption(WORD wId)
{
    int32_t* lpOption = nullptr;
    if (wId == IDC_TEMPLATE_EDIT_PLACED) lpOption = &EditorConfig.m_bEditPlacedEvent;
    else if (wId == IDC_TEMPLATE_EDIT_BEFORE) lpOption = &EditorConfig.m_bEditBeforePlacing;
    else if (wId == IDC_TEMPLATE_AUTO_NUMBER) lpOption = &EditorConfig.m_bAutoWorldNumber;
    // Any other button id is not an option, and it is left to the later branches of RunCommand.
    if (!lpOption) return false;
    *lpOption = IsDlgButtonChecked(m_hWnd, wId) == BST_CHECKED ? 1 : 0;
    return true;
}

void EventPaletteDialog::StorePlacement(HWND hWnd)
{
    RECT rc = {0, 0, 0, 0};
    // The dialog's client size is stored as the palette's size.
    if (hWnd) ::GetClientRect(hWnd, &rc);
    StoreCorner(hWnd, PlacementOf(EDIT_WINDOW_EVENTS), rc.right, rc.bottom);
}

LRESULT EventPaletteDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        return TRUE;
    case WM_CONTEXTMENU:
        // Only a right-click on the list opens the popup, and the popup's commands end with
        // SelectionChanged.
        if (m_bInitialised && reinterpret_cast<HWND>(wParam) == m_cgList.m_Ctrl.m_hWnd)
            PopupListMenu(m_cgList.m_Ctrl, hWnd, lParam, [this]() { SelectionChanged(); });
        return TRUE;
    case WM_DESTROY:
        StorePlacement(hWnd);
        return TRUE;
    default:
        return FALSE;
    }
}
