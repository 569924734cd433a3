/*
 * ShowsPalette gates both places: DDUpdateDialogPaletteHook installs the hook only while
 * DirectDraw is set up with a palette that reaches the screen, and the hook checks the same test
 * again before it touches entry 0.
 */
#include "library/draw/DrawDialogPalette.h"

#include "library/core/DialogPalette.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"

bool PaletteDisplay(bool bDirect3D, int32_t nWindowed, int32_t nColorDepth, int32_t nDesktopDepth)
{
    if (bDirect3D) return false;
    return nWindowed ? nDesktopDepth == 8 : nColorDepth == 8;
}

namespace {
bool ShowsPalette()
{
    return Initialised && lpDirectDraw && lpDDPalette && PaletteDisplay(DDBackEnd() == DDBACKEND_DIRECT3D, Windowed, ColorDepth,
                                                                         DesktopDepth);
}
}  // namespace

void DDUpdateDialogPaletteHook()
{
    if (ShowsPalette()) SetDialogPaletteHook(DDDialogPaletteHook);
    else if (CurrentDialogPaletteHook() == DDDialogPaletteHook) SetDialogPaletteHook(nullptr);
}

bool DDDialogPaletteHook(bool bOpening)
{
    if (!ShowsPalette()) return false;
    PALETTEENTRY entry = {0, 0, 0, 0};
    // Closing a dialog copies entry 0 back from SavedPalette. Opening one writes the zeroed entry,
    // which is black with no flags.
    if (!bOpening) entry = SavedPalette[0];
    return SUCCEEDED(lpDDPalette->SetEntries(0, 0, 1, &entry));
}
