#pragma once
// The six palettes that block, character and item definitions inherit from and
// check their inheritance sources against: the common palette of the project
// (ProjectCommonPalette) and the palettes of the open stage (OpenStage), one of
// each for blocks, characters and items.
//
// A reader that builds a stage or a palette in a copy before it replaces the one
// in use can bind the copy's lists for the time of the read.
#include <cstdint>

#include "datamodel/PaletteSizes.h"
#include "library/core/CheckedContainers.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// Inheritance source kinds (m_cInheritKind), also the palette kinds of item
// references: 0 none, 1 the common palette, 2 the stage palette.
const int8_t SOURCE_NONE = 0;
const int8_t SOURCE_COMMON = 1;
const int8_t SOURCE_STAGE = 2;

// The palette (PALETTE_COMMON or PALETTE_STAGE) a source kind names; -1 for a kind
// that names none.
int32_t PaletteOfSourceKind(int32_t nKind);

struct PaletteLists {
    CheckedVector<cEdBlock>* m_pBlocks = nullptr;
    CheckedVector<cEdChara>* m_pCharas = nullptr;
    CheckedVector<cEdItem>* m_pItems = nullptr;
};

// nWhich: PALETTE_COMMON or PALETTE_STAGE (anything else counts as the common
// palette). Unbound lists are those of ProjectCommonPalette and OpenStage.
template <class T>
CheckedVector<T>& PaletteOf(int32_t nWhich);
template <>
CheckedVector<cEdBlock>& PaletteOf<cEdBlock>(int32_t nWhich);
template <>
CheckedVector<cEdChara>& PaletteOf<cEdChara>(int32_t nWhich);
template <>
CheckedVector<cEdItem>& PaletteOf<cEdItem>(int32_t nWhich);

// Entries of the palette of an object kind (PALETTE_BLOCK, PALETTE_CHARA,
// PALETTE_ITEM); 0 for a kind outside them.
int32_t PaletteCount(int32_t nObjectKind, int32_t nWhich);

// Replaces the lists one palette side is read from; returns the previous binding.
PaletteLists BindPalettes(int32_t nWhich, const PaletteLists& lists);

// Binds lists for the lifetime of the scope.
class PaletteBindingScope {
public:
    PaletteBindingScope(int32_t nWhich, const PaletteLists& lists)
        : m_nWhich(nWhich), m_Previous(BindPalettes(nWhich, lists)) {}
    ~PaletteBindingScope() { BindPalettes(m_nWhich, m_Previous); }
    PaletteBindingScope(const PaletteBindingScope&) = delete;
    PaletteBindingScope& operator=(const PaletteBindingScope&) = delete;

private:
    int32_t m_nWhich;
    PaletteLists m_Previous;
};

// Records the sizes of one side's bound palettes in LoadedPaletteSizes, so that
// the palette references of commands are checked against them. The palette
// loaders call it once the palettes are in place.
void PublishPaletteSizes(int32_t nWhich);
