/*
 * Defines the standard bitmap table and the global surfaces and palette that pair with it. Each
 * entry holds a file name, whether a mask is used and a mirror width. The sheet entries also fix
 * an 8-bit size of 256 x 480.
 */
#include "editor/controls/StandardSurfaces.h"

#include <cstdio>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/CellDrawing.h"

namespace {
const int32_t CELL = 32;

BitmapFileDef Def(const char* szName, int32_t bMask, int32_t nMirrorWidth)
{
    // The definition is zeroed first, so fields Def does not set stay 0; the name is cut to fit
    // the buffer.
    BitmapFileDef def = {};
    snprintf(def.szName, sizeof(def.szName), "%s", szName);
    def.bMask = bMask;
    def.nMirrorWidth = nMirrorWidth;
    return def;
}

BitmapFileDef SheetDef()
{
    BitmapFileDef def = Def("E", 1, 0);
    def.nBitCount = 8;
    def.nWidth = STANDARD_SHEET_WIDTH;
    def.nHeight = STANDARD_SHEET_HEIGHT;
    return def;
}
}  // namespace

// Each character bitmap is listed twice, the second time with a mirror width of one 32-dot cell,
// giving the entries STANDARD_CHARA + 2j and + 2j + 1. Back, Block and WorldBack take no mask.
BitmapFileDef StandardBitmapTable[STANDARD_BITMAP_COUNT] = {
    Def("bmp\\Back.bmp", 0, 0),         Def("bmp\\Block.bmp", 0, 0),
    Def("bmp\\Character1.bmp", 1, 0),   Def("bmp\\Character1.bmp", 1, CELL),
    Def("bmp\\Character2.bmp", 1, 0),   Def("bmp\\Character2.bmp", 1, CELL),
    Def("bmp\\Character3.bmp", 1, 0),   Def("bmp\\Character3.bmp", 1, CELL),
    Def("bmp\\Character4.bmp", 1, 0),   Def("bmp\\Character4.bmp", 1, CELL),
    Def("bmp\\Character5.bmp", 1, 0),   Def("bmp\\Character5.bmp", 1, CELL),
    Def("bmp\\Character6.bmp", 1, 0),   Def("bmp\\Character6.bmp", 1, CELL),
    Def("bmp\\Character7.bmp", 1, 0),   Def("bmp\\Character7.bmp", 1, CELL),
    Def("bmp\\Character8.bmp", 1, 0),   Def("bmp\\Character8.bmp", 1, CELL),
    Def("bmp\\Item.bmp", 1, 0),         Def("bmp\\Item_Mini.bmp", 1, 0),
    Def("bmp\\Shot.bmp", 1, 0),         Def("bmp\\Mark.bmp", 1, 0),
    Def("bmp\\WorldBack.bmp", 0, 0),    Def("bmp\\WorldMapChip.bmp", 1, 0),
    Def("bmp\\WorldEvent.bmp", 1, 0),   Def("bmp\\Symbol.bmp", 1, 0),
    Def("bmp\\Accessory.bmp", 1, 0),    SheetDef(),
    SheetDef(),                         SheetDef(),
    SheetDef(),                         SheetDef(),
};
GdiSurface StandardSurfaces[STANDARD_BITMAP_COUNT];
RGBQUAD ConversionPalette[256];
std::vector<GdiSurface> CharaExcSurfaces;

// Fills the vector passed in, not CharaExcSurfaces itself, from the project's character-specific
// bitmap database.
int32_t LoadCharaExcBitmaps(std::vector<GdiSurface>& surfaces)
{
    return LoadCharaBitmaps(surfaces, ProjectDatabases.m_cgCharaExcBmp);
}
