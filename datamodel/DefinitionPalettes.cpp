/*
 * Resolves the block, character and item lists of each palette side. s_Bound holds optional list
 * pointers for each side, and PaletteOf uses a bound pointer or else falls back to the lists of
 * OpenStage or ProjectCommonPalette. BindPalettes swaps one side's binding and returns the old one
 * for PaletteBindingScope to restore. PaletteCount and PublishPaletteSizes read through PaletteOf,
 * so while a copy is bound they report the copy's sizes.
 */
#include "datamodel/DefinitionPalettes.h"

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"

namespace {
PaletteLists s_Bound[2];

// Any value other than PALETTE_STAGE, such as -1 from PaletteOfSourceKind, selects the common
// side.
int32_t Side(int32_t nWhich)
{
    return nWhich == PALETTE_STAGE ? PALETTE_STAGE : PALETTE_COMMON;
}
}  // namespace

int32_t PaletteOfSourceKind(int32_t nKind)
{
    if (nKind == SOURCE_COMMON) return PALETTE_COMMON;
    if (nKind == SOURCE_STAGE) return PALETTE_STAGE;
    return -1;
}

template <>
CheckedVector<cEdBlock>& PaletteOf<cEdBlock>(int32_t nWhich)
{
    // A null pointer means the side is unbound, so the live palette of that side is used.
    CheckedVector<cEdBlock>* p = s_Bound[Side(nWhich)].m_pBlocks;
    if (p) return *p;
    return Side(nWhich) == PALETTE_STAGE ? OpenStage.m_cgBlockPalette : ProjectCommonPalette.m_cgBlock;
}

template <>
CheckedVector<cEdChara>& PaletteOf<cEdChara>(int32_t nWhich)
{
    CheckedVector<cEdChara>* p = s_Bound[Side(nWhich)].m_pCharas;
    if (p) return *p;
    return Side(nWhich) == PALETTE_STAGE ? OpenStage.m_cgCharaPalette : ProjectCommonPalette.m_cgChara;
}

template <>
CheckedVector<cEdItem>& PaletteOf<cEdItem>(int32_t nWhich)
{
    CheckedVector<cEdItem>* p = s_Bound[Side(nWhich)].m_pItems;
    if (p) return *p;
    return Side(nWhich) == PALETTE_STAGE ? OpenStage.m_cgItemPalette : ProjectCommonPalette.m_cgItem;
}

int32_t PaletteCount(int32_t nObjectKind, int32_t nWhich)
{
    switch (nObjectKind) {
    case PALETTE_BLOCK: return PaletteOf<cEdBlock>(nWhich).Count();
    case PALETTE_CHARA: return PaletteOf<cEdChara>(nWhich).Count();
    case PALETTE_ITEM: return PaletteOf<cEdItem>(nWhich).Count();
    default: return 0;
    }
}

PaletteLists BindPalettes(int32_t nWhich, const PaletteLists& lists)
{
    PaletteLists previous = s_Bound[Side(nWhich)];
    s_Bound[Side(nWhich)] = lists;
    return previous;
}

void PublishPaletteSizes(int32_t nWhich)
{
    for (int32_t nKind = 0; nKind < PALETTE_OBJECT_KIND_COUNT; ++nKind)
        SetPaletteSize(nKind, Side(nWhich), PaletteCount(nKind, nWhich));
}
