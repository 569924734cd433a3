#pragma once
// The drawing layer's side of the file dialogs' palette hook
// (library/core/DialogPalette.h): while DirectDraw shows the game's palette on an
// 8-bit display, palette entry 0 is lent to a dialog as black and put back after it.
#include <cstdint>

// Whether the display shows the DirectDraw palette: DirectDraw full screen at colour
// depth 8, or DirectDraw in a window on an 8-bit desktop.
bool PaletteDisplay(bool bDirect3D, int32_t nWindowed, int32_t nColorDepth, int32_t nDesktopDepth);

// Installs the hook while the back end that runs shows its palette, and removes it
// (when it is this layer's) otherwise. DDInit and DDReleaseAll call it.
void DDUpdateDialogPaletteHook();

// The hook: with true sets entry 0 of the DirectDraw palette to black (0, 0, 0, flags
// 0), with false puts it back from SavedPalette. False when no palette is shown.
bool DDDialogPaletteHook(bool bOpening);
