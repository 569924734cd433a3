/*
 * Holds the one palette state, zero at start, and looks up palette indices by colour to set the
 * transparent and mask indices.
 */
#include "library/window/GlobalPalette.h"

GlobalPaletteState GlobalPalette = {};

namespace {

// The first palette index of the entry's colour (the reserved byte is not
// compared), or -1.
int FindColour(const RGBQUAD* lpEntry)
{
    // A null entry matches nothing, so the index it would set stays as it was.
    if (!lpEntry) return -1;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& e = GlobalPalette.m_Entries[i];
        // The first match wins, so a colour listed twice always resolves to its lower index.
        if (e.rgbBlue == lpEntry->rgbBlue && e.rgbGreen == lpEntry->rgbGreen && e.rgbRed == lpEntry->rgbRed)
            return i;
    }
    return -1;
}

}  // namespace

void SetTransparentEntry(const RGBQUAD* lpEntry)
{
    int n = FindColour(lpEntry);
    if (n >= 0) GlobalPalette.m_cTransparentIndex = static_cast<uint8_t>(n);
}

void SetMaskEntry(const RGBQUAD* lpEntry)
{
    int n = FindColour(lpEntry);
    if (n >= 0) GlobalPalette.m_cMaskIndex = static_cast<uint8_t>(n);
}

void SetTransparentColor24(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    GlobalPalette.m_TransparentRgb[0] = cbRed;
    GlobalPalette.m_TransparentRgb[1] = cbGreen;
    GlobalPalette.m_TransparentRgb[2] = cbBlue;
    GlobalPalette.m_TransparentRgb[3] = 0;
}
