#pragma once
// The seam between the drawing layer and the common dialogs. While DirectDraw shows
// the game's 256-colour palette on an 8-bit display, a common dialog draws with that
// palette: the drawing layer installs a hook that lends palette entry 0 to the dialog
// as black, and the window layer's dialogs call it around their run.
//   hook(true) before a dialog opens: lends the entry and returns true, or returns
//              false when there is nothing to lend;
//   hook(false) after the dialog has closed, only when hook(true) returned true:
//              puts the entry back.
typedef bool (*DialogPaletteHook)(bool bOpening);

// Installs the hook (null: none, the default); returns the previous one.
DialogPaletteHook SetDialogPaletteHook(DialogPaletteHook pfnHook);
DialogPaletteHook CurrentDialogPaletteHook();
