#pragma once
// The Editor's standard surfaces: the standard bitmaps the stage editor draws with,
// the five sheets of the graphic selection (blocks, characters, items, shots, marks,
// each 256 x 480 dots of 8 columns of 15 cells), and two surfaces per
// character-specific bitmap. The project load fills them (editor/shell/ProjectLoad.h);
// the cell drawing, the graphic selection and the data pages read them.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "library/window/GdiSurface.h"

const int32_t STANDARD_BITMAP_COUNT = 32;
const int32_t STANDARD_BACK = 0;        // replaced by the open stage's first background
const int32_t STANDARD_BLOCK = 1;
const int32_t STANDARD_CHARA = 2;       // 2 + 2j plain, 3 + 2j mirrored, j = 0..7
const int32_t STANDARD_ITEM = 18;
const int32_t STANDARD_SHOT = 20;
const int32_t STANDARD_MARK = 21;
const int32_t STANDARD_WORLD_BACK = 22;  // replaced by the world map's background
const int32_t STANDARD_WORLD_CHIP = 23;   // the world map's chip sheet, five chips to a row
const int32_t STANDARD_WORLD_EVENT = 24;  // the world map's event sheet, 32 x 32 cells
const int32_t STANDARD_SHEET_BLOCK = 27;  // the sheets of the graphic selection
const int32_t STANDARD_SHEET_CHARA = 28;
const int32_t STANDARD_SHEET_ITEM = 29;
const int32_t STANDARD_SHEET_SHOT = 30;
const int32_t STANDARD_SHEET_MARK = 31;
const int32_t STANDARD_SHEET_WIDTH = 256;
const int32_t STANDARD_SHEET_HEIGHT = 480;

// The bitmap definitions of the standard surfaces; a loaded entry keeps the name
// it was loaded from.
extern BitmapFileDef StandardBitmapTable[STANDARD_BITMAP_COUNT];
extern GdiSurface StandardSurfaces[STANDARD_BITMAP_COUNT];
// The colours of "bmp\plt\Palette2.bmp" for the bitmap converter.
extern RGBQUAD ConversionPalette[256];
// Two surfaces per character-specific bitmap: plain and mirrored.
extern std::vector<GdiSurface> CharaExcSurfaces;

// Fills the surfaces from the character-specific bitmap database (record 0 has
// none). 1, or 0 after "%s の読み込みに失敗！" with the first path that failed.
int32_t LoadCharaExcBitmaps(std::vector<GdiSurface>& surfaces);
