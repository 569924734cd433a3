#pragma once
// WorldMapDocument: the editing state of the world map editor, shared by the world
// map window, its two palettes and its dialogs: the palette mode (chips or events)
// with the selection and brush of each mode, the brushes a click stamps, the event
// clipboard, and a short undo / redo history of the map's cells and placed events.
// The map itself is ProjectWorldMap; the modified flag is StageDoc's
// m_bWorldMapModified.
//
// History: each entry is a copy of the cell vector and a copy of the placed-event
// vector; at most three entries a side. Before an entry is taken, the free physical
// memory is compared with the entry's estimate (StateSize); when it is not larger,
// both sides are emptied and nothing is pushed (the edit still happens, without an
// undo state).
#include <windows.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "datamodel/WorldEvent.h"
#include "datamodel/WorldMapData.h"
#include "library/core/CheckedContainers.h"

const int32_t WORLD_PALETTE_CHIPS = 0;
const int32_t WORLD_PALETTE_EVENTS = 1;
const int32_t WORLD_PALETTE_MODE_COUNT = 2;
const int32_t WORLD_TOOL_PEN = 0;
const int32_t WORLD_SELECT_NORMAL = 0;
const int32_t WORLD_SELECT_RECTANGLE = 1;
// The chip brush: rows x columns, row-major; only its top-left brush size is used.
const int32_t WORLD_BRUSH_ROWS = WORLD_MAP_MAX_HEIGHT;
const int32_t WORLD_BRUSH_COLUMNS = WORLD_MAP_MAX_WIDTH;
// Entries a side of the history.
const int32_t WORLD_HISTORY_DEPTH = 3;

// What a palette mode keeps while the other one is active.
struct WorldMapModeState {
    int32_t m_nTool = WORLD_TOOL_PEN;
    int32_t m_nSelectionMode = WORLD_SELECT_NORMAL;
    int32_t m_nSelectedIndex = 0;
    int32_t m_nTemplateRow = 0;
    int32_t m_nBrushWidth = 1;
    int32_t m_nBrushHeight = 1;
};

using WorldCellsHistory = std::deque<CheckedVector<int32_t>>;
using WorldEventsHistory = std::deque<CheckedVector<WorldEvent>>;

// The free physical memory the history asks for; tests replace it. Returns the
// previous source; null restores the machine's figure.
using WorldMapMemoryFn = uint64_t (*)();
WorldMapMemoryFn SetWorldMapMemorySource(WorldMapMemoryFn pfnSource);

class WorldMapDocument {
public:
    WorldMapDocument();
    WorldMapDocument(const WorldMapDocument&) = delete;
    WorldMapDocument& operator=(const WorldMapDocument&) = delete;

    // At every opening of the world map window: chip mode, pen, nothing picked, the
    // clipboard and the context event gone, first chip and a 1 x 1 brush. The event
    // mode's state takes template 0 (its brush a copy of it) when the map has
    // templates, else selects nothing with a 0 x 0 brush. The history is emptied.
    void Reset(const WorldMapData& map);
    // Switches to mode m, saving the current mode's state and loading m's. True when
    // the mode changed (the window then updates its menu, toolbar and palettes).
    bool SelectPaletteMode(int32_t nMode);
    bool TogglePaletteMode();
    // The pen also ends a rectangle pick.
    void SetTool(int32_t nTool);
    void SaveModeState(int32_t nMode);
    void LoadModeState(int32_t nMode);

    // The estimate in bytes of one history entry of the cells and events.
    static uint64_t StateSize(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents);
    // Appends copies of the cells and events to one side's lists (dropping that
    // side's oldest entry at the depth). 0 when the memory was short: then both sides
    // were emptied and nothing was pushed.
    int32_t PushState(WorldCellsHistory& cgCellsList, WorldEventsHistory& cgEventsList,
                      const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents);
    // Restores the newest undo entry after pushing the current map onto the redo
    // side; nothing when there is none, or when that push failed. Redo the same way
    // round. 1 when the map was restored.
    int32_t Undo(CheckedVector<int32_t>& cgCells, CheckedVector<WorldEvent>& cgEvents);
    int32_t Redo(CheckedVector<int32_t>& cgCells, CheckedVector<WorldEvent>& cgEvents);
    // The window's own forms over the project map.
    int32_t PushUndo(const WorldMapData& map);
    // An edit of the map in two steps, so that an edit that changes nothing takes no
    // entry (with three entries a side, a click that stamps what is there would push
    // out a real change): BeginEdit keeps a copy of the cells and placed events (with
    // PushState's memory check: when memory is short both sides are emptied and
    // nothing is kept); EndEdit compares it with the map after the edit and, when
    // they differ, makes it the newest undo entry and empties the redo side. True
    // when an entry was taken. An edit still open ends before an undo, a redo and
    // the next BeginEdit; ClearHistory drops it.
    void BeginEdit(const WorldMapData& map);
    bool EndEdit(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents);
    bool EditOpen() const { return m_bEditOpen; }
    void ClearRedo();
    void ClearHistory();
    bool CanUndo() const { return !m_cgUndoCells.empty(); }
    bool CanRedo() const { return !m_cgRedoCells.empty(); }

    // Chip (column, row) of the chip brush.
    int32_t& BrushChip(int32_t nColumn, int32_t nRow) { return m_cgChipBrush[nRow * WORLD_BRUSH_COLUMNS + nColumn]; }

    int32_t m_nPaletteMode = WORLD_PALETTE_CHIPS;
    int32_t m_nTool = WORLD_TOOL_PEN;
    int32_t m_nSelectionMode = WORLD_SELECT_NORMAL;
    CheckedVector<int32_t> m_cgChipBrush;
    WorldEvent m_TemplateBrush;
    WorldEvent* m_lpContextEvent = nullptr;  // a placed event of ProjectWorldMap
    int32_t m_bEventClipboardValid = 0;
    WorldEvent m_EventClipboard;
    int32_t m_nSelectedIndex = 0;  // chip mode: the chip; event mode: the template; -1 none
    int32_t m_nTemplateRow = 0;
    POINT m_ptRectStart = {-1, -1};
    int32_t m_nBrushWidth = 1;
    int32_t m_nBrushHeight = 1;
    int32_t m_bRectangleActive = 0;
    WorldMapModeState m_ModeStates[WORLD_PALETTE_MODE_COUNT];
    WorldCellsHistory m_cgUndoCells;
    WorldEventsHistory m_cgUndoEvents;
    WorldCellsHistory m_cgRedoCells;
    WorldEventsHistory m_cgRedoEvents;

private:
    // The map before the open edit.
    CheckedVector<int32_t> m_cgEditCells;
    CheckedVector<WorldEvent> m_cgEditEvents;
    bool m_bEditOpen = false;

    void ResetTo(const WorldEvent* lpFirstTemplate);
    // PushState's memory check: true when an entry of these fits; otherwise both
    // sides are emptied.
    bool RoomFor(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents);
    // The state becomes the newest entry of one side; its oldest falls off at the depth.
    static void Append(WorldCellsHistory& cgCellsList, WorldEventsHistory& cgEventsList,
                       CheckedVector<int32_t> cgCells, CheckedVector<WorldEvent> cgEvents);
    int32_t Restore(WorldCellsHistory& cgFromCells, WorldEventsHistory& cgFromEvents, WorldCellsHistory& cgToCells,
                    WorldEventsHistory& cgToEvents, CheckedVector<int32_t>& cgCells,
                    CheckedVector<WorldEvent>& cgEvents);
};

// The one world map document of the Editor.
extern WorldMapDocument WorldMapDoc;
