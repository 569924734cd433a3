#pragma once
// What the world map view draws, on a surface of the view's size: the background
// colour and picture, the chips of the cells in sight, each placed event's small
// icon with its world number, the white grid and the cursor frame. Touches no
// window, so it draws as well into any memory surface.
#include <windows.h>

#include <cstdint>

#include "datamodel/WorldMapData.h"
#include "editor/shell/WorldMapDocument.h"
#include "library/window/GdiSurface.h"

const int32_t WORLD_CELL = 32;
const int32_t WORLD_ICON = 16;
// The icon's corner inside its cell.
const int32_t WORLD_ICON_X = 15;
const int32_t WORLD_ICON_Y = 1;
const COLORREF WORLD_ICON_FRAME = RGB(255, 255, 0);
const COLORREF WORLD_CURSOR_COLOUR = RGB(128, 0, 255);
const COLORREF WORLD_PICK_COLOUR = RGB(255, 0, 128);

// The surfaces the view draws from.
struct WorldMapSheets {
    const GdiSurface* lpBack;    // the background picture (empty: none)
    const GdiSurface* lpChips;   // the chip sheet, five 32 x 32 chips to a row
    const GdiSurface* lpEvents;  // the event sheet: column 0 numbered, 1 not; a row per graphic
};
// The sheets of the Editor's standard surfaces.
WorldMapSheets StandardWorldSheets();

// Where the view looks and where the cursor is.
struct WorldViewState {
    int32_t nLeft;    // the map column at the view's left edge
    int32_t nTop;     // the map row at its top edge
    POINT ptCursor;   // the cell under the mouse
};

// The text of a world number and its x offset from the icon: 4 dots right for one
// digit, none for two, 8 dots left for three.
int32_t WorldNumberOffset(int32_t nNumber);

void DrawWorldMapView(GdiSurface& surface, const WorldMapData& map, const WorldMapDocument& doc,
                      const WorldViewState& view, const WorldMapSheets& sheets);
