#pragma once
// The palette a command names when it places or gives an object of a palette (the
// shot's and the sword's item, the summoned block, character or item, the item
// acquired). An entry of the common palette is in every stage, so the commands of its
// flows can only name the common palette: a command stored with the stage palette
// shows the common palette, and OK stores it so.
#include <windows.h>

#include <cstdint>

class CommandDialog;

// The flows being edited belong to an entry of the common palette.
bool EditsCommonPaletteEntry();

// The palette a command of the entry being edited names: nStored, but the common
// palette for a common-palette entry's command stored with the stage palette.
int32_t PaletteOfEditedEntry(int32_t nStored, int32_t nCommon, int32_t nStage);

// The dialog's palette combo for a common-palette entry (whose items offer no stage
// palette): a value it does not offer (the stage palette, or one a damaged file
// holds) is given up for nCommon, no longer kept, so that OK stores the common
// palette. The dialog's enabling runs it after the controls loaded.
void ShowPaletteOfEditedEntry(CommandDialog& dialog, WORD wCombo, int32_t nCommon);
