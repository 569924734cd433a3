#pragma once
// The field table of the block data page: each control of template 137 with the
// cEdBlock field it edits, grouped by the inheritance group its "継承→" box governs.
#include "datamodel/cEdBlock.h"
#include "editor/controls/FieldTable.h"
#include "editor/dataeditors/PaletteDataWindow.h"

extern const FieldTable<cEdBlock, PaletteDataLocals> BlockDataFields;

// Graphic numbers of the block sheets, and the frames of the character sheet and of
// the character-specific bitmaps.
const int16_t BLOCK_GRAPHIC_MAX = 119;
const int16_t BLOCK_CHARA_FRAME_MAX = 39;
const int16_t BLOCK_EXC_FRAME_MAX = 239;
// The action's parameter X as bound (each action narrows it).
const int32_t BLOCK_ACTION_X_MIN = -999;
const int32_t BLOCK_ACTION_X_MAX = 999;

// The items of the inheritance source combo (1268) and of the item source combo (1270)
// by edit target: a placed object offers both palettes, a stage palette entry only
// the common one as its source; a common entry or a default record has no source
// and no stage item palette.
const char* const* InheritSourceItems(int32_t nTarget);
const char* const* ItemSourceItems(int32_t nTarget);
