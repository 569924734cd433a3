#pragma once
// The two palettes of the world map window, one open at a time by the document's
// palette mode.
//
// MapChipPaletteDialog: the chip definitions, five 32 x 32 chips to a row; a click
// selects a chip as the 1 x 1 chip brush; the status bar names it ("%d : %s").
//
// EventPaletteDialog: the event templates (1 to 99, "%s" of each name) with
// "挿入", "編集", "削除" and "ﾃﾞｰﾀ数", and the three placing options, stored in
// EditorConfig at once. Selecting a template makes it the brush; a copied or cut
// template becomes the map's event clipboard, and a placed event cut or copied on
// the map comes into the list's clipboard (EventPaletteList::AddTemplate).
#include <windows.h>

#include <cstdint>
#include <string>

#include "datamodel/WorldEvent.h"
#include "datamodel/WorldMapData.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/window/BitmapControl.h"
#include "library/window/DialogBase.h"

const int32_t CHIP_PALETTE_WIDTH = 160;
const int32_t CHIP_PALETTE_MIN_HEIGHT = 32;
const int32_t CHIP_PALETTE_MAX_HEIGHT = 64;
const int32_t CHIP_PALETTE_COLUMNS = 5;
const int32_t CHIP_PALETTE_FILL = 53;
const COLORREF CHIP_SELECTION_COLOUR = RGB(127, 0, 255);

// "%d : %s" of the chip and its name; empty for an index outside the chips.
std::string ChipStatusText(const WorldMapData& map, int32_t nIndex);
// The chip of the palette cell (column, row) with the view scrolled to nTopRow.
int32_t ChipAtCell(int32_t nColumn, int32_t nRow, int32_t nTopRow);

class MapChipPaletteDialog : public DialogOf<MapChipPaletteDialog> {
public:
    MapChipPaletteDialog(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~MapChipPaletteDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override {}
    void OnPaint() override;
    // A click at the view point (x, y): that chip becomes the selection and the brush.
    void SelectAt(int32_t x, int32_t y);

    int32_t m_nTopRow = 0;
    ControlGroup<BitmapControl> m_View;

private:
    void LayOut();
    void StorePlacement(HWND hWnd);
};

// The event palette's list clipboard, filled from the map.
struct EventPaletteList {
    // Only while the list is editable: the clipboard becomes one element, the event.
    static void AddTemplate(RecordListCtrl<WorldEvent>& list, const WorldEvent& event);
};

class EventPaletteDialog : public DialogOf<EventPaletteDialog> {
public:
    EventPaletteDialog(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~EventPaletteDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override {}

    // The current row becomes the remembered row, the selection and the template
    // brush (1 x 1); none: nothing selected, a 0 x 0 brush. Flags the map modified.
    void SelectionChanged();
    // The list read again from the map's templates.
    void ReloadList();
    void AddTemplate(const WorldEvent& event) { EventPaletteList::AddTemplate(m_cgList.m_Ctrl, event); }

    RecordListGroup<WorldEvent> m_cgList;

private:
    // A command of the palette; true when the selection may have changed.
    bool RunCommand(WPARAM wParam);
    // A click on one of the three options stores it in EditorConfig; false for
    // another control.
    bool StoreOption(WORD wId);
    void EditTemplate();
    void InsertTemplate();
    void AskCount();
    void StorePlacement(HWND hWnd);
    bool RunEventDialog(WorldEvent& event, int32_t bNew);
};
