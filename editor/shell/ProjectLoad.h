#pragma once
// The Editor's project load at start-up: the project records, the palettes, the
// standard bitmaps of the stage editor with the sheets of the graphic selection,
// and the character-specific bitmaps (the surfaces are StandardSurfaces.h's).
#include <cstdint>
#include <string>

#include "editor/controls/StandardSurfaces.h"

// The stage open in the stage editor: its path, and whether one is loaded.
extern std::string CurrentStagePath;
extern int32_t StageLoaded;

// Loads the whole project. 1, or 0 after a message naming what failed; what was
// loaded and written back before the failure stays so.
int32_t ProjectLoad();
// The steps after the records: palettes, standard bitmaps, sheets and the
// character-specific bitmaps. 1, or 0 after the message.
int32_t LoadProjectBitmaps();
