#pragma once
// Restoring what the display lost: DirectDraw surfaces lost after a mode or
// application switch, and the Direct3D device lost and reset.
#include <cstdint>

// DirectDraw: restores the lost display surfaces and the fixed table, reloads
// their bitmaps and the palette. Always true.
bool DDRestore();
// Direct3D: resets the device and re-creates every registered surface; 1 when the
// device was reset, 0 when it cannot be reset yet.
int32_t DDRestoreSurface();

// The fonts' part of a restore. The text layer installs its handler, which passes
// the event to every font: DirectDraw surfaces restored, Direct3D device about to
// be reset, Direct3D device reset.
enum DDFontEvent { DD_FONTS_RESTORE = 1, DD_FONTS_LOST = 2, DD_FONTS_RESET = 3 };
typedef void (*DDFontEventHandler)(DDFontEvent nEvent);
DDFontEventHandler DDSetFontEventHandler(DDFontEventHandler pfnHandler);
