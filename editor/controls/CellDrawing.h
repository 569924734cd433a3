#pragma once
// The drawing of one 32 x 32 cell of a block, character or item definition from the
// standard bitmaps and the character-specific bitmaps: the stage view, the palette
// windows, the database pages, the data windows and the flow editor all draw their
// records with these.
//
// The values drawn come from project files, so every one of them is checked before it
// picks a sheet, a database entry or a source rectangle: what lies outside draws
// nothing (never a bad index, which would end the Editor).
#include <cstdint>
#include <vector>

#include "datamodel/CharaExcBmpRecord.h"
#include "library/core/CheckedContainers.h"
#include "library/window/GdiSurface.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The object kinds of DrawPaletteCell.
const int32_t CELL_OBJECT_BLOCK = 0;
const int32_t CELL_OBJECT_CHARA = 1;
const int32_t CELL_OBJECT_ITEM = 2;

// The graphic types (the records' graphic sheet).
const int32_t CELL_GRAPHIC_BLOCK = 0;
const int32_t CELL_GRAPHIC_CHARA = 1;
const int32_t CELL_GRAPHIC_ITEM = 2;
const int32_t CELL_GRAPHIC_SHOT = 3;
const int32_t CELL_GRAPHIC_CHARA_EXC = 4;

const int32_t CELL_SIZE = 32;
// Patterns from this one on of a block or an item drawn from a character sheet come
// from the right-facing version.
const int32_t CELL_RIGHT_PATTERN_BASE = 20;

// Draws graphic nGraphicNo of type nGraphicKind at (x, y) (bSmall: at half size in the
// cell's top-right quarter), then its mark when bShowMark is set. lpChara, given for
// characters, picks the facing and adds its animation set's offsets to the pattern.
// Graphic number 0 draws nothing.
void DrawPaletteCell(GdiSurface& surface, int32_t x, int32_t y, int32_t nObjectKind, int32_t nGraphicKind,
                     int32_t nGraphicNo, int32_t nPattern, const cEdChara* lpChara, int32_t bShowMark,
                     int32_t nMarkNo, int32_t bSmall);
void DrawBlockCell(GdiSurface& surface, int32_t x, int32_t y, const cEdBlock& block, int32_t bSmall);
void DrawCharaCell(GdiSurface& surface, int32_t x, int32_t y, const cEdChara& chara, int32_t bSmall);
void DrawItemCell(GdiSurface& surface, int32_t x, int32_t y, const cEdItem& item, int32_t bSmall);
// Mark nMarkNo of "bmp\Mark.bmp", full size or at half size in the top-right quarter.
void DrawMarkCell(GdiSurface& surface, int32_t x, int32_t y, int32_t nMarkNo, int32_t bSmall);

// Loads the character-specific bitmaps of the database into two surfaces per entry
// (2i as stored, 2i + 1 mirrored in cells of the entry's width); entry 0 and entries
// without a path stay empty. 1, or 0 after "%s の読み込みに失敗！" naming the first
// file that failed (the entries after it stay empty).
int32_t LoadCharaBitmaps(std::vector<GdiSurface>& surfaces, const CheckedVector<CharaExcBmpRecord>& database);
