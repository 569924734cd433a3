#pragma once
// The Editor's one palette state: the 256 colours of its 8-bit surfaces (the colour
// table of "bmp\plt\Palette.bmp"), the palette indices of transparent dots and of a
// mask's opaque dots, and the transparent colour of 24-bit bitmaps. Zero at start;
// set once at project load, before any 8-bit surface is made.
#include <windows.h>

#include <cstdint>

struct GlobalPaletteState {
    uint8_t m_cMaskIndex;           // index of the opaque dots of an 8-bit mask
    uint8_t m_cTransparentIndex;    // index whose dots are transparent in 8-bit bitmaps
    uint8_t m_TransparentRgb[4];    // red, green, blue, 0: transparent in 24-bit bitmaps
    RGBQUAD m_Entries[256];
};

extern GlobalPaletteState GlobalPalette;

// The transparent index becomes the first palette index whose blue, green and red
// equal the entry's; unchanged when none does.
void SetTransparentEntry(const RGBQUAD* lpEntry);
// The same for the mask index.
void SetMaskEntry(const RGBQUAD* lpEntry);
// The transparent colour of 24-bit bitmaps.
void SetTransparentColor24(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);
