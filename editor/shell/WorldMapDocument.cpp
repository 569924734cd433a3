/*
 * Holds the editing state of the world map editor: the palette mode with a saved state for each
 * mode, the brushes, the event clipboard and the undo/redo history. The history keeps its cell and
 * event snapshots in parallel deques, one pair for each side. PushState first asks RoomFor to
 * compare the free memory with StateSize's estimate, then Append adds the entry and drops the
 * oldest one at the depth. Restore moves the newest entry of one side into the map after pushing
 * the current map onto the other side. BeginEdit and EndEdit take a snapshot and keep it only when
 * the map changed.
 */
#include "editor/shell/WorldMapDocument.h"

#include <utility>

#include "library/core/MemoryStatus.h"

namespace {

// What one placed event costs an entry beyond its pages, and each page.
const uint64_t EVENT_STATE_BYTES = 76;
// These figures feed StateSize's estimate; they are not measured sizes.
const uint64_t PAGE_STATE_BYTES = 16;

uint64_t MachineFreeMemory()
{
    return FreePhysicalMemory();
}

// Replaced through SetWorldMapMemorySource; RoomFor always calls whatever is set here.
WorldMapMemoryFn CurrentMemorySource = MachineFreeMemory;

}  // namespace

WorldMapDocument WorldMapDoc;

WorldMapMemoryFn SetWorldMapMemorySource(WorldMapMemoryFn pfnSource)
{
    WorldMapMemoryFn pfnPrevious = CurrentMemorySource;
    CurrentMemorySource = pfnSource ? pfnSource : MachineFreeMemory;
    return pfnPrevious;
}

// Every brush chip starts at 0 in a row-major grid of the largest map size.
WorldMapDocument::WorldMapDocument() : m_cgChipBrush(WORLD_BRUSH_ROWS * WORLD_BRUSH_COLUMNS, 0)
{
    // The mode states start as {pen, normal, 0, 0, 1 x 1} by their own initialisers.
    ResetTo(nullptr);
}

void WorldMapDocument::Reset(const WorldMapData& map)
{
    ResetTo(map.m_cgTemplates.empty() ? nullptr : &map.m_cgTemplates[0]);
}

void WorldMapDocument::ResetTo(const WorldEvent* lpFirstTemplate)
{
    m_nPaletteMode = WORLD_PALETTE_CHIPS;
    m_nTool = WORLD_TOOL_PEN;
    m_nSelectionMode = WORLD_SELECT_NORMAL;
    m_lpContextEvent = nullptr;
    m_bEventClipboardValid = 0;
    m_nSelectedIndex = 0;
    m_nTemplateRow = 0;
    m_nBrushWidth = 1;
    m_nBrushHeight = 1;
    m_ptRectStart = {-1, -1};
    m_bRectangleActive = 0;
    // Only the event mode's saved state depends on the templates; the chip mode keeps its earlier
    // saved state.
    WorldMapModeState& events = m_ModeStates[WORLD_PALETTE_EVENTS];
    if (lpFirstTemplate) {
        events.m_nSelectedIndex = 0;
        events.m_nTemplateRow = 0;
        events.m_nBrushWidth = 1;
        events.m_nBrushHeight = 1;
        m_TemplateBrush = *lpFirstTemplate;
    } else {
        // -1 means nothing is picked, and the 0 x 0 brush stamps nothing.
        events.m_nSelectedIndex = -1;
        events.m_nTemplateRow = -1;
        events.m_nBrushWidth = 0;
        events.m_nBrushHeight = 0;
    }
    ClearHistory();
}

bool WorldMapDocument::SelectPaletteMode(int32_t nMode)
{
    // An out-of-range mode or the current mode returns false without saving or loading anything.
    if (nMode < 0 || nMode >= WORLD_PALETTE_MODE_COUNT || nMode == m_nPaletteMode) return false;
    // The current state must be saved before m's state overwrites the live fields.
    SaveModeState(m_nPaletteMode);
    LoadModeState(nMode);
    m_nPaletteMode = nMode;
    return true;
}

bool WorldMapDocument::TogglePaletteMode()
{
    return SelectPaletteMode(m_nPaletteMode == WORLD_PALETTE_CHIPS ? WORLD_PALETTE_EVENTS : WORLD_PALETTE_CHIPS);
}

void WorldMapDocument::SetTool(int32_t nTool)
{
    m_nTool = nTool;
    if (nTool == WORLD_TOOL_PEN) m_nSelectionMode = WORLD_SELECT_NORMAL;
}

void WorldMapDocument::SaveModeState(int32_t nMode)
{
    if (nMode < 0 || nMode >= WORLD_PALETTE_MODE_COUNT) return;
    WorldMapModeState& state = m_ModeStates[nMode];
    state.m_nTool = m_nTool;
    state.m_nSelectionMode = m_nSelectionMode;
    state.m_nSelectedIndex = m_nSelectedIndex;
    state.m_nTemplateRow = m_nTemplateRow;
    state.m_nBrushWidth = m_nBrushWidth;
    state.m_nBrushHeight = m_nBrushHeight;
}

void WorldMapDocument::LoadModeState(int32_t nMode)
{
    if (nMode < 0 || nMode >= WORLD_PALETTE_MODE_COUNT) return;
    const WorldMapModeState& state = m_ModeStates[nMode];
    m_nTool = state.m_nTool;
    m_nSelectionMode = state.m_nSelectionMode;
    m_nSelectedIndex = state.m_nSelectedIndex;
    m_nTemplateRow = state.m_nTemplateRow;
    m_nBrushWidth = state.m_nBrushWidth;
    m_nBrushHeight = state.m_nBrushHeight;
}

uint64_t WorldMapDocument::StateSize(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents)
{
    // For 100 cells and two events with 3 pages and 1 page: 400 + 2 * 76 + 16 * 4 = 616 bytes.
    uint64_t nBytes = sizeof(int32_t) * static_cast<uint64_t>(cgCells.size());
    for (const WorldEvent& event : cgEvents)
        nBytes += EVENT_STATE_BYTES + PAGE_STATE_BYTES * static_cast<uint64_t>(event.m_cgPages.size());
    return nBytes;
}

int32_t WorldMapDocument::PushState(WorldCellsHistory& cgCellsList, WorldEventsHistory& cgEventsList,
                                    const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents)
{
    if (!RoomFor(cgCells, cgEvents)) return 0;
    Append(cgCellsList, cgEventsList, cgCells, cgEvents);
    return 1;
}

bool WorldMapDocument::RoomFor(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents)
{
    // The free memory must be strictly larger; an equal figure counts as short.
    if (CurrentMemorySource() > StateSize(cgCells, cgEvents)) return true;
    ClearHistory();
    return false;
}

void WorldMapDocument::Append(WorldCellsHistory& cgCellsList, WorldEventsHistory& cgEventsList,
                              CheckedVector<int32_t> cgCells, CheckedVector<WorldEvent> cgEvents)
{
    // Stops at depth minus one, so after the push a side holds at most three entries.
    while (static_cast<int32_t>(cgCellsList.size()) >= WORLD_HISTORY_DEPTH) {
        cgCellsList.pop_front();
        if (!cgEventsList.empty()) cgEventsList.pop_front();
    }
    cgCellsList.push_back(std::move(cgCells));
    cgEventsList.push_back(std::move(cgEvents));
}

int32_t WorldMapDocument::Restore(WorldCellsHistory& cgFromCells, WorldEventsHistory& cgFromEvents,
                                  WorldCellsHistory& cgToCells, WorldEventsHistory& cgToEvents,
                                  CheckedVector<int32_t>& cgCells, CheckedVector<WorldEvent>& cgEvents)
{
    // Either list being empty means there is nothing to restore, and the map is left as it is.
    if (cgFromCells.empty() || cgFromEvents.empty()) return 0;
    // When this push fails, the map stays as it is and RoomFor has already emptied both sides.
    if (!PushState(cgToCells, cgToEvents, cgCells, cgEvents)) return 0;
    cgCells = std::move(cgFromCells.back());
    cgEvents = std::move(cgFromEvents.back());
    cgFromCells.pop_back();
    cgFromEvents.pop_back();
    // The restored events are new objects: a remembered one no longer exists.
    m_lpContextEvent = nullptr;
    return 1;
}

int32_t WorldMapDocument::Undo(CheckedVector<int32_t>& cgCells, CheckedVector<WorldEvent>& cgEvents)
{
    // Ending the open edit first makes it the newest undo entry, so the undo removes that edit.
    EndEdit(cgCells, cgEvents);
    return Restore(m_cgUndoCells, m_cgUndoEvents, m_cgRedoCells, m_cgRedoEvents, cgCells, cgEvents);
}

int32_t WorldMapDocument::Redo(CheckedVector<int32_t>& cgCells, CheckedVector<WorldEvent>& cgEvents)
{
    // An open edit that changed the map empties the redo side here, so this Redo then returns 0.
    EndEdit(cgCells, cgEvents);
    return Restore(m_cgRedoCells, m_cgRedoEvents, m_cgUndoCells, m_cgUndoEvents, cgCells, cgEvents);
}

int32_t WorldMapDocument::PushUndo(const WorldMapData& map)
{
    return PushState(m_cgUndoCells, m_cgUndoEvents, map.m_cgCells, map.m_cgEvents);
}

void WorldMapDocument::BeginEdit(const WorldMapData& map)
{
    // Closes any earlier edit before the new snapshot replaces it.
    EndEdit(map.m_cgCells, map.m_cgEvents);
    // When memory is short, no snapshot is taken and the edit stays closed.
    if (!RoomFor(map.m_cgCells, map.m_cgEvents)) return;
    m_cgEditCells = map.m_cgCells;
    m_cgEditEvents = map.m_cgEvents;
    m_bEditOpen = true;
}

bool WorldMapDocument::EndEdit(const CheckedVector<int32_t>& cgCells, const CheckedVector<WorldEvent>& cgEvents)
{
    if (!m_bEditOpen) return false;
    m_bEditOpen = false;
    // An edit that left the map equal to the snapshot takes no entry and leaves the redo side as
    // it is.
    const bool bChanged = m_cgEditCells != cgCells || m_cgEditEvents != cgEvents;
    if (bChanged) {
        // Added through Append, without a second memory check; the check was made at BeginEdit.
        Append(m_cgUndoCells, m_cgUndoEvents, std::move(m_cgEditCells), std::move(m_cgEditEvents));
        ClearRedo();
    }
    // The moved-from vectors are cleared so they keep no stale contents.
    m_cgEditCells.clear();
    m_cgEditEvents.clear();
    return bChanged;
}

void WorldMapDocument::ClearRedo()
{
    m_cgRedoCells.clear();
    m_cgRedoEvents.clear();
}

void WorldMapDocument::ClearHistory()
{
    m_bEditOpen = false;
    m_cgEditCells.clear();
    m_cgEditEvents.clear();
    m_cgUndoCells.clear();
    m_cgUndoEvents.clear();
    ClearRedo();
}
