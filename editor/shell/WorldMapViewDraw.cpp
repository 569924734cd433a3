/*
 * Draws the world map view onto a memory surface in a fixed order: the background colour, the
 * background picture, the chips of the cells in sight, the event icons, the grid and then the
 * cursor frame, each drawn over the one before. WorldViewState supplies the view's top-left cell
 * and the cursor cell, and WorldMapDocument supplies the rectangle and brush state. WorldMapSheets
 * supplies the source bitmaps. When the target surface has no DC, nothing is drawn.
 */
#include "editor/shell/WorldMapViewDraw.h"

#include <algorithm>
#include <cstdlib>

#include "datamodel/WorldMapVocabulary.h"
#include "editor/controls/PaletteColour.h"
#include "editor/controls/StandardSurfaces.h"

namespace {
const int32_t CHIPS_PER_ROW = 5;
const int32_t CURSOR_PEN_WIDTH = 2;
const COLORREF GRID_COLOUR = RGB(255, 255, 255);

void DrawChips(GdiSurface& surface, const WorldMapData& map, const WorldViewState& view, const GdiSurface& chips)
{
    if (!chips.m_hDC) return;
    // One extra column and row cover a partly visible cell at the right and bottom edges. For
    // example, a view 170 dots wide gives 170 / 32 + 1 = 6 columns.
    const int32_t nColumns = surface.m_nWidth / WORLD_CELL + 1;
    const int32_t nRows = surface.m_nHeight / WORLD_CELL + 1;
    const int32_t nChips = static_cast<int32_t>(map.m_cgChips.size());
    for (int32_t r = 0; r < nRows; ++r) {
        const int32_t y = view.nTop + r;
        if (y < 0 || y >= map.m_nHeight) continue;
        for (int32_t c = 0; c < nColumns; ++c) {
            const int32_t x = view.nLeft + c;
            if (x < 0 || x >= map.m_nWidth) continue;
            const int32_t nChip = map.m_cgCells[map.CellIndex(x, y)];
            // A chip number outside the chip list is skipped, and the background shows through
            // that cell.
            if (nChip < 0 || nChip >= nChips) continue;
            // The chip's graphic number is laid out on the sheet five to a row. For example, g = 7
            // gives column 2 and row 1, so the source is (64, 32).
            const int32_t g = map.m_cgChips[nChip].m_nGraphic;
            surface.BltMasked(c * WORLD_CELL, r * WORLD_CELL, WORLD_CELL, WORLD_CELL, chips,
                              (g % CHIPS_PER_ROW) * WORLD_CELL, (g / CHIPS_PER_ROW) * WORLD_CELL, 0);
        }
    }
}

void DrawEvents(GdiSurface& surface, const WorldMapData& map, const WorldViewState& view, const GdiSurface& sheet)
{
    for (const WorldEvent& event : map.m_cgEvents) {
        if (event.m_cgPages.empty()) continue;
        const WorldEventPage& page = event.m_cgPages[0];
        // The icon sits at (15, 1) inside its cell. An event at column 3 with nLeft 1 gives x = 2
        // * 32 + 15 = 79.
        const int32_t x = (event.m_nX - view.nLeft) * WORLD_CELL + WORLD_ICON_X;
        const int32_t y = (event.m_nY - view.nTop) * WORLD_CELL + WORLD_ICON_Y;
        // An icon is skipped once it lies wholly left of or above the surface, more than a cell
        // width past the right edge, or below the bottom edge.
        if (x + WORLD_ICON < 0 || y + WORLD_ICON < 0 || x - WORLD_CELL > surface.m_nWidth || y > surface.m_nHeight)
            continue;
        // The sheet's column 0 is used for a page with a non-zero world number and column 1
        // otherwise. The page's graphic chooses the row.
        if (sheet.m_hDC)
            surface.StretchBltMasked(x, y, WORLD_ICON, WORLD_ICON, sheet, (page.m_nWorldNo != 0 ? 0 : 1) * WORLD_CELL,
                                     page.m_nGraphic * WORLD_CELL, WORLD_CELL, WORLD_CELL, 0);
        // The yellow frame is drawn even when there is no event sheet, so every placed event stays
        // visible.
        surface.SetPen(PS_SOLID, 1, WORLD_ICON_FRAME);
        surface.Frame(x, y, WORLD_ICON, WORLD_ICON);
        // Only a world-type page with a non-zero number gets its number printed, shifted by its
        // digit count.
        if (page.m_nType == WORLD_EVENT_WORLD && page.m_nWorldNo != 0)
            surface.TextOutF(x + WorldNumberOffset(page.m_nWorldNo), y, "%d", static_cast<int>(page.m_nWorldNo));
    }
}

void DrawCursor(GdiSurface& surface, const WorldMapDocument& doc, const WorldViewState& view)
{
    // In rectangle-select mode, the frame uses the pick colour instead of the cursor colour.
    const bool bPicking = doc.m_nSelectionMode == WORLD_SELECT_RECTANGLE;
    surface.SetPen(PS_SOLID, CURSOR_PEN_WIDTH, bPicking ? WORLD_PICK_COLOUR : WORLD_CURSOR_COLOUR);
    // An active rectangle spans from its start cell to the cursor cell, both included. For
    // example, start (2, 3) and cursor (0, 5) give left 0, top 3 and a 3 x 3 cell frame.
    if (doc.m_bRectangleActive) {
        const int32_t nLeft = std::min(doc.m_ptRectStart.x, view.ptCursor.x);
        const int32_t nTop = std::min(doc.m_ptRectStart.y, view.ptCursor.y);
        surface.Frame((nLeft - view.nLeft) * WORLD_CELL, (nTop - view.nTop) * WORLD_CELL,
                      (std::abs(view.ptCursor.x - doc.m_ptRectStart.x) + 1) * WORLD_CELL,
                      (std::abs(view.ptCursor.y - doc.m_ptRectStart.y) + 1) * WORLD_CELL);
    } else if (!bPicking) {
        // Otherwise the frame shows the brush, at least one cell each way, so a 0 x 0 brush still
        // shows a single cell. While picking with no active rectangle, no frame is drawn.
        surface.Frame((view.ptCursor.x - view.nLeft) * WORLD_CELL, (view.ptCursor.y - view.nTop) * WORLD_CELL,
                      std::max(doc.m_nBrushWidth, 1) * WORLD_CELL, std::max(doc.m_nBrushHeight, 1) * WORLD_CELL);
    }
}
}  // namespace

WorldMapSheets StandardWorldSheets()
{
    return WorldMapSheets{&StandardSurfaces[STANDARD_WORLD_BACK], &StandardSurfaces[STANDARD_WORLD_CHIP],
                          &StandardSurfaces[STANDARD_WORLD_EVENT]};
}

int32_t WorldNumberOffset(int32_t nNumber)
{
    // For example, 7 gives 4, 42 gives 0 and 123 gives -8. Any number below 10, negative ones
    // included, gives 4.
    if (nNumber < 10) return 4;
    if (nNumber < 100) return 0;
    return -8;
}

void DrawWorldMapView(GdiSurface& surface, const WorldMapData& map, const WorldMapDocument& doc,
                      const WorldViewState& view, const WorldMapSheets& sheets)
{
    if (!surface.m_hDC) return;
    surface.Fill(PaletteColour(map.m_nBackColour));
    // The picture is copied from the offset of the view's top-left cell, so it scrolls together
    // with the chips.
    if (map.m_bBackImage && sheets.lpBack && sheets.lpBack->m_hDC)
        surface.BltMasked(0, 0, surface.m_nWidth, surface.m_nHeight, *sheets.lpBack, view.nLeft * WORLD_CELL,
                          view.nTop * WORLD_CELL, 0);
    if (sheets.lpChips) DrawChips(surface, map, view, *sheets.lpChips);
    // With no event sheet, an empty static surface is passed instead, so DrawEvents still draws
    // the frames and the numbers.
    static const GdiSurface s_None;
    DrawEvents(surface, map, view, sheets.lpEvents ? *sheets.lpEvents : s_None);
    surface.Grid(0, 0, surface.m_nWidth, surface.m_nHeight, WORLD_CELL, WORLD_CELL, GRID_COLOUR);
    DrawCursor(surface, doc, view);
    surface.ReleaseExtra();
}
