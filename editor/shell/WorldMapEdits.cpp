/*
 * Carries out the world map's edits on a WorldMapData and on the WorldMapDocument's brush and
 * clipboard state, turning pen and rectangle mouse messages and popup commands into changes to
 * cells and placed events. Most edits call the site's PushUndo before touching the map. Where an
 * event dialog will run, the push is left to that dialog's OK. Events are placed through
 * StampEvent, PasteEventAt or NewEventAt, and each can give the event's world pages the lowest
 * world number that no other cell's events use. Options arrive as a WorldPlaceOptions snapshot,
 * which CurrentPlaceOptions reads from EditorConfig.
 */
#include "editor/shell/WorldMapEdits.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "datamodel/EditConfig.h"
#include "datamodel/WorldMapVocabulary.h"

namespace {
// Bounds test for a cell. Every stamp, paste, new and rectangle read passes through it, so
// CellIndex is only asked for cells of the map. For example, on a map 20 wide, x = 19 passes and x
// = 20 fails.
bool InsideMap(const WorldMapData& map, int32_t nX, int32_t nY)
{
    return nX >= 0 && nY >= 0 && nX < map.m_nWidth && nY < map.m_nHeight;
}

// The template brush placed on one cell of an event-mode stamp.
void StampEvent(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site, const WorldPlaceOptions& options,
                int32_t nX, int32_t nY)
{
    // With edit-placed on, a cell that already holds an event opens that event's dialog (bNew 0)
    // instead of stamping. A drag over placed events therefore edits each one rather than
    // replacing it.
    if (options.bEditPlaced) {
        if (WorldEvent* lpPlaced = map.FindEvent(nX, nY)) {
            site.EditEvent(*lpPlaced, 0);
            return;
        }
    }
    // A copy of the template brush, so numbering and the dialog change this placement only and
    // never the brush itself.
    WorldEvent event = doc.m_TemplateBrush;
    if (options.bAutoNumber) NumberPagesForCell(map, event, nX, nY);
    // Cancelling the before-placing dialog leaves the cell as it was; only OK goes on to place.
    if (options.bEditBeforePlacing && !site.EditEvent(event, 1)) return;
    map.PlaceEvent(event, nX, nY);
}
}  // namespace

WorldPlaceOptions CurrentPlaceOptions()
{
    // A snapshot of the options. The edits read them once per call, so a checkbox changed in the
    // palette takes effect from the next call.
    WorldPlaceOptions options;
    options.bEditPlaced = EditorConfig.m_bEditPlacedEvent;
    options.bEditBeforePlacing = EditorConfig.m_bEditBeforePlacing;
    options.bAutoNumber = EditorConfig.m_bAutoWorldNumber;
    return options;
}

int32_t FreeWorldNumberAt(const WorldMapData& map, int32_t nX, int32_t nY)
{
    // Indexed by world number 0..WORLD_NUMBER_MAX. Page numbers outside that range are ignored
    // rather than used as indices.
    std::vector<bool> taken(WORLD_NUMBER_MAX + 1, false);
    for (const WorldEvent& e : map.m_cgEvents) {
        // Events on the target cell are skipped because the placement replaces them. Stamping the
        // same cell again can therefore get back its own number.
        if (e.m_nX == nX && e.m_nY == nY) continue;
        for (const WorldEventPage& page : e.m_cgPages)
            if (page.m_nType == WORLD_EVENT_WORLD && page.m_nWorldNo >= 0 && page.m_nWorldNo <= WORLD_NUMBER_MAX)
                taken[page.m_nWorldNo] = true;
    }
    // The search starts at 1, which keeps 0 free to mean none left. For example, with pages
    // numbered 1, 2 and 4 on other cells, the result is 3.
    for (int32_t n = 1; n <= WORLD_NUMBER_MAX; ++n)
        if (!taken[n]) return n;
    return 0;
}

void NumberPagesForCell(const WorldMapData& map, WorldEvent& event, int32_t nX, int32_t nY)
{
    // The number is worked out once, so every world page of this event shares it.
    const int32_t nNumber = FreeWorldNumberAt(map, nX, nY);
    for (WorldEventPage& page : event.m_cgPages)
        if (page.m_nType == WORLD_EVENT_WORLD) page.m_nWorldNo = nNumber;
}

bool WorldPen(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site, const WorldPlaceOptions& options,
              UINT uMsg, int32_t bLeftDown, POINT ptCell, POINT* lpLastCell)
{
    // Any other message neither pushes undo nor stamps.
    if (uMsg != WM_MOUSEMOVE && uMsg != WM_LBUTTONDOWN) return false;
    const bool bChips = doc.m_nPaletteMode == WORLD_PALETTE_CHIPS;
    if (uMsg == WM_LBUTTONDOWN) {
        // In event mode a dialog that will run pushes the undo state on its own OK.
        const bool bDialog = !bChips && ((options.bEditPlaced && map.HasEventAt(ptCell.x, ptCell.y)) ||
                                         options.bEditBeforePlacing);
        // The undo push happens on the press alone, before the left-button test, so a whole drag
        // is one undo step. In event mode the push is skipped when a dialog will run: either an
        // event already sits at the cell with edit-placed on, or edit-before-placing is on.
        if (!bDialog) site.PushUndo();
    }
    if (!bLeftDown) return false;
    // A move inside the cell stamped last does nothing. Without this test every mouse move would
    // stamp again, and in event mode it would reopen dialogs.
    if (uMsg == WM_MOUSEMOVE && lpLastCell && lpLastCell->x == ptCell.x && lpLastCell->y == ptCell.y) return false;
    // The cell is remembered even when the selection test below then stops the stamp.
    if (lpLastCell) *lpLastCell = ptCell;
    // Event mode needs a selected template; -1 means the palette has no row chosen.
    if (!bChips && doc.m_nSelectedIndex == -1) return false;
    const int32_t nChips = static_cast<int32_t>(map.m_cgChips.size());
    // The brush size is capped by the brush array's rows and columns. For example, a 3×2 brush at
    // (5, 7) covers x 5..7 and y 7..8, and each cell off the map is skipped on its own.
    for (int32_t i = 0; i < doc.m_nBrushHeight && i < WORLD_BRUSH_ROWS; ++i) {
        const int32_t y = ptCell.y + i;
        for (int32_t j = 0; j < doc.m_nBrushWidth && j < WORLD_BRUSH_COLUMNS; ++j) {
            const int32_t x = ptCell.x + j;
            if (!InsideMap(map, x, y)) continue;
            if (bChips) {
                const int32_t nChip = doc.BrushChip(j, i);
                // A negative chip number, or one past the map's chip definitions, leaves the cell
                // unchanged.
                if (nChip >= 0 && nChip < nChips) map.m_cgCells[map.CellIndex(x, y)] = nChip;
            } else {
                StampEvent(doc, map, site, options, x, y);
            }
        }
    }
    // This returns true even when every cell of the brush fell off the map.
    return true;
}

bool WorldPickRectangle(WorldMapDocument& doc, const WorldMapData& map, UINT uMsg, POINT ptCell)
{
    // The right press starts a pick. It saves the anchor, switches to rectangle selection and
    // clears the selected chip.
    if (uMsg == WM_RBUTTONDOWN) {
        doc.m_ptRectStart = ptCell;
        doc.m_nSelectionMode = WORLD_SELECT_RECTANGLE;
        doc.m_nSelectedIndex = -1;
        doc.m_bRectangleActive = 1;
        return true;
    }
    // A release with no pick under way is ignored.
    if (uMsg != WM_RBUTTONUP || !doc.m_bRectangleActive) return false;
    // The corner and size come out the same whichever way the drag went. For example, start (8, 3)
    // and release (5, 6) give left 5, top 3, width 4 and height 4, each size capped at the brush's
    // columns or rows.
    const int32_t nLeft = std::min(doc.m_ptRectStart.x, ptCell.x);
    const int32_t nTop = std::min(doc.m_ptRectStart.y, ptCell.y);
    doc.m_nBrushWidth = std::min<int32_t>(std::abs(ptCell.x - doc.m_ptRectStart.x) + 1, WORLD_BRUSH_COLUMNS);
    doc.m_nBrushHeight = std::min<int32_t>(std::abs(ptCell.y - doc.m_ptRectStart.y) + 1, WORLD_BRUSH_ROWS);
    // A brush cell whose map cell lies off the map keeps the chip it had before.
    for (int32_t i = 0; i < doc.m_nBrushHeight; ++i)
        for (int32_t j = 0; j < doc.m_nBrushWidth; ++j)
            if (InsideMap(map, nLeft + j, nTop + i)) doc.BrushChip(j, i) = map.m_cgCells[map.CellIndex(nLeft + j, nTop + i)];
    doc.SetTool(doc.m_nTool);
    doc.m_bRectangleActive = 0;
    return true;
}

bool CutContextEvent(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site)
{
    doc.m_bEventClipboardValid = 1;
    WorldEvent* lpEvent = doc.m_lpContextEvent;
    if (!lpEvent) return false;
    // Undo is taken before the copy and the removal, so an undo brings the event back.
    site.PushUndo();
    doc.m_EventClipboard = *lpEvent;
    // The cut event is also offered to the palette's list clipboard through the site.
    site.OfferTemplate(doc.m_EventClipboard);
    map.RemoveEvent(lpEvent);
    // Cleared after the removal, because the pointer referred to the removed event.
    doc.m_lpContextEvent = nullptr;
    return true;
}

void CopyContextEvent(WorldMapDocument& doc, WorldMapEditSite& site)
{
    doc.m_bEventClipboardValid = 1;
    if (!doc.m_lpContextEvent) return;
    doc.m_EventClipboard = *doc.m_lpContextEvent;
    site.OfferTemplate(doc.m_EventClipboard);
}

bool PasteEventAt(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site,
                  const WorldPlaceOptions& options, POINT ptCell)
{
    // Paste needs something copied or cut and a cell on the map; when either is missing, nothing
    // is pushed.
    if (!doc.m_bEventClipboardValid || !InsideMap(map, ptCell.x, ptCell.y)) return false;
    site.PushUndo();
    WorldEvent event = doc.m_EventClipboard;
    if (options.bAutoNumber) NumberPagesForCell(map, event, ptCell.x, ptCell.y);
    // The context event is dropped before the events change, as every other event edit here also
    // does.
    doc.m_lpContextEvent = nullptr;
    map.PlaceEvent(event, ptCell.x, ptCell.y);
    return true;
}

bool NewEventAt(WorldMapData& map, WorldMapEditSite& site, const WorldPlaceOptions& options, POINT ptCell)
{
    // There is no undo push here: the dialog's OK pushes it, and a cancel leaves the map
    // untouched.
    if (!InsideMap(map, ptCell.x, ptCell.y)) return false;
    WorldEvent event;
    event.m_nX = ptCell.x;
    event.m_nY = ptCell.y;
    if (options.bAutoNumber) NumberPagesForCell(map, event, ptCell.x, ptCell.y);
    if (!site.EditEvent(event, 1)) return false;
    map.PlaceEvent(event, ptCell.x, ptCell.y);
    return true;
}

bool DeleteEventsAt(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site, POINT ptCell)
{
    // Delete acts only when the popup found an event, and it then removes every event on the cell,
    // not just that one.
    if (!doc.m_lpContextEvent) return false;
    site.PushUndo();
    doc.m_lpContextEvent = nullptr;
    map.RemoveEventsAt(ptCell.x, ptCell.y);
    return true;
}

void ClearAllChips(WorldMapData& map, WorldMapEditSite& site)
{
    site.PushUndo();
    map.ClearCells();
}

void ClearAllEvents(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site)
{
    site.PushUndo();
    // Cleared together with the events, since it pointed into the vector being emptied.
    doc.m_lpContextEvent = nullptr;
    map.m_cgEvents.clear();
}
