#pragma once
// The Editor's project load at start-up: the project records, the palettes, the
// standard bitmaps of the stage editor with the sheets of the graphic selection,
// and the character-specific bitmaps.
#include <cstdint>
#include <string>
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
const int32_t STANDARD_SHEET_BLOCK = 27;  // the sheets of the graphic selection
const int32_t STANDARD_SHEET_CHARA = 28;
const int32_t STANDARD_SHEET_ITEM = 29;
const int32_t STANDARD_SHEET_SHOT = 30;
const int32_t STANDARD_SHEET_MARK = 31;

// The bitmap definitions of the standard surfaces; a loaded entry keeps the name
// it was loaded from.
extern BitmapFileDef StandardBitmapTable[STANDARD_BITMAP_COUNT];
extern GdiSurface StandardSurfaces[STANDARD_BITMAP_COUNT];
// The colours of "bmp\plt\Palette2.bmp" for the bitmap converter.
extern RGBQUAD ConversionPalette[256];
// Two surfaces per character-specific bitmap: plain and mirrored.
extern std::vector<GdiSurface> CharaExcSurfaces;
// The stage open in the stage editor: its path, and whether one is loaded.
extern std::string CurrentStagePath;
extern int32_t StageLoaded;

// Loads the whole project. 1, or 0 after a message naming what failed; what was
// loaded and written back before the failure stays so.
int32_t ProjectLoad();
// The steps after the records: palettes, standard bitmaps, sheets and the
// character-specific bitmaps. 1, or 0 after the message.
int32_t LoadProjectBitmaps();
// Fills the surfaces from the character-specific bitmap database (record 0 has
// none). 1, or 0 after "%s の読み込みに失敗！" with the first path that failed.
int32_t LoadCharaExcBitmaps(std::vector<GdiSurface>& surfaces);
