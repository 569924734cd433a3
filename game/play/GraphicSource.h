#pragma once
// Where a graphic of a block, character, item or shot is drawn from: the sheet
// (with its plain copy, and the copy of the other facing) and the 32-dot cell for
// a graphic kind, number, cell and frame, as the frame draw and the character
// effects read it.
//
// Graphic kinds: 0 the block sheet, 1 the character sheets (a page per 15
// numbers, each page kept as it is and mirrored), 2 the item sheet, 3 the 32-dot
// shot sheets, 4 the character-specific bitmaps of the stage. Any cell that lies
// outside its sheet, and any number outside its image set, is drawn from the
// fallback cell: the empty top-left cell of the first character sheet.
#include <cstdint>

struct DDSURFACEDATA;
class Character;
class NpcCharacter;

const int32_t GRAPHIC_KIND_COUNT = 5;
const int32_t DRAW_TYPE_CHARACTER = 1, DRAW_TYPE_ITEM = 2;

struct DrawSource {
    // 0 the drawn sheet, 1 its plain copy; 2 and 3 the same of the other facing.
    DDSURFACEDATA* lpSurface[4] = {nullptr, nullptr, nullptr, nullptr};
    int32_t bModulate = 0;
    int32_t nModulate[2] = {0, 0};  // ARGB colour and blend mode
    int32_t bGiant = 0;             // stored at a scale (a giant character-specific bitmap)
    int32_t nSize = 1;              // that scale
    int32_t x = 0, y = 0;           // the cell's top-left

    // nType 1 a character (nFacing 1 right picks the mirrored copy, the frame is
    // added to the column), 2 an item (the frame picks one of the two item
    // columns), others a plain cell.
    void Set(int32_t nType, int32_t nKind, int32_t nNumber, int32_t nCell, int32_t nFacing, int32_t nFrame);
    // Whether the cell lies wholly inside the drawn sheet.
    bool Inside() const;
    void SetFallback();
};

// One 32-dot cell (its stored size for giant bitmaps) drawn plainly at (x, y).
void DrawGraphicCell(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nType, int32_t nKind, int32_t nNumber,
                     int32_t nCell, int32_t nFacing, int32_t nFrame);
// The overlay cells that blocks and items may show over themselves: fixed surface
// 43 (bmp\Mark.bmp, its plain copy 44), 15 cells to a column. The cell's top-left.
const int32_t OVERLAY_SURFACE = 43, OVERLAY_COPY_SURFACE = 44;
void OverlayCellSource(int32_t nCell, int32_t& x, int32_t& y);
// The overlay cell drawn 32 x 32 at (x, y) with transparency.
void DrawOverlayCell(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nCell);
// One graphic at 16 x 16 (the item's small icon for kind 2, the others shrunk).
void DrawCharacterChip(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nKind, int32_t nNumber, int32_t nCell);
