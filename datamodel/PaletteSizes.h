#pragma once
// The sizes of the six palettes (common and stage palettes of blocks, characters
// and items) that palette references in commands are checked against.
//
// A reference can only be repaired against a palette that is loaded: the palette
// loaders set the sizes once their palettes are read, and until then a palette
// counts as not loaded and references into it are left as they are.
#include <cstdint>

const int32_t PALETTE_BLOCK = 0;
const int32_t PALETTE_CHARA = 1;
const int32_t PALETTE_ITEM = 2;
const int32_t PALETTE_OBJECT_KIND_COUNT = 3;

const int32_t PALETTE_COMMON = 0;
const int32_t PALETTE_STAGE = 1;

const int32_t PALETTE_NOT_LOADED = -1;

struct PaletteSizes {
    // [object kind][PALETTE_COMMON or PALETTE_STAGE]: entries, or PALETTE_NOT_LOADED.
    int32_t m_nCount[PALETTE_OBJECT_KIND_COUNT][2] = {
        {PALETTE_NOT_LOADED, PALETTE_NOT_LOADED},
        {PALETTE_NOT_LOADED, PALETTE_NOT_LOADED},
        {PALETTE_NOT_LOADED, PALETTE_NOT_LOADED},
    };
};

// The sizes of the palettes loaded now; every palette starts as not loaded.
extern PaletteSizes LoadedPaletteSizes;

// Records the size of one palette (PALETTE_NOT_LOADED forgets it).
void SetPaletteSize(int32_t nObjectKind, int32_t nWhich, int32_t nCount);
// Every palette counts as not loaded again.
void ForgetPaletteSizes();

// True only when that palette is loaded and nIndex is not one of its entries
// (compared unsigned, so negative indices are outside).
bool IsOutsideLoadedPalette(int32_t nObjectKind, int32_t nWhich, int32_t nIndex);
