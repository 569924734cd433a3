#pragma once
// The project palette's colour for a colour number of a preview (a swatch, a
// background colour): the number comes from a file or from an edit while the user
// types, so it is held to 0..255 before the palette is read.
#include <windows.h>

#include <cstdint>

// The number held to the palette's entries 0..255.
int32_t ClampPaletteIndex(int32_t nColour);
// The palette entry of the held number.
const RGBQUAD* PaletteColourEntry(int32_t nColour);
// The same as a GDI colour.
COLORREF PaletteColour(int32_t nColour);
