/*
 * Stores the single dialog palette hook; setting it returns the previous one, so a caller can put
 * it back.
 */
#include "library/core/DialogPalette.h"

namespace {
DialogPaletteHook g_pfnHook = nullptr;
}  // namespace

DialogPaletteHook SetDialogPaletteHook(DialogPaletteHook pfnHook)
{
    DialogPaletteHook pfnOld = g_pfnHook;
    g_pfnHook = pfnHook;
    return pfnOld;
}

DialogPaletteHook CurrentDialogPaletteHook()
{
    return g_pfnHook;
}
