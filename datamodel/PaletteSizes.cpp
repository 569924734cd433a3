/*
 * Holds the global table of loaded palette sizes. Both the setter and the range check ignore an
 * object kind or palette side outside the 3 x 2 table.
 */
#include "datamodel/PaletteSizes.h"

#include "datamodel/VocabularyTable.h"

PaletteSizes LoadedPaletteSizes;

namespace {
bool IsPalette(int32_t nObjectKind, int32_t nWhich)
{
    return IsTableRow(nObjectKind, PALETTE_OBJECT_KIND_COUNT) && IsTableRow(nWhich, 2);
}
}  // namespace

void SetPaletteSize(int32_t nObjectKind, int32_t nWhich, int32_t nCount)
{
    if (IsPalette(nObjectKind, nWhich)) LoadedPaletteSizes.m_nCount[nObjectKind][nWhich] = nCount;
}

void ForgetPaletteSizes()
{
    LoadedPaletteSizes = PaletteSizes();
}

bool IsOutsideLoadedPalette(int32_t nObjectKind, int32_t nWhich, int32_t nIndex)
{
    if (!IsPalette(nObjectKind, nWhich)) return false;
    int32_t nCount = LoadedPaletteSizes.m_nCount[nObjectKind][nWhich];
    // A palette that is not loaded never reports outside. With 5 entries, index 5 or -1 is outside
    // and 4 is not.
    return nCount != PALETTE_NOT_LOADED && !IsTableRow(nIndex, nCount);
}
