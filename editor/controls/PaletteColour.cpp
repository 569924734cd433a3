/*
 * Every palette read goes through ClampPaletteIndex, so any int picks one of the 256 existing
 * entries.
 */
#include "editor/controls/PaletteColour.h"

#include "library/window/GlobalPalette.h"

namespace {
const int32_t PALETTE_LAST = 255;
}  // namespace

int32_t ClampPaletteIndex(int32_t nColour)
{
    // -5 gives 0 and 300 gives 255.
    if (nColour < 0) return 0;
    return nColour > PALETTE_LAST ? PALETTE_LAST : nColour;
}

const RGBQUAD* PaletteColourEntry(int32_t nColour)
{
    return &GlobalPalette.m_Entries[ClampPaletteIndex(nColour)];
}

COLORREF PaletteColour(int32_t nColour)
{
    const RGBQUAD* lpEntry = PaletteColourEntry(nColour);
    return RGB(lpEntry->rgbRed, lpEntry->rgbGreen, lpEntry->rgbBlue);
}
