#pragma once
// The field tables of the item data window's pages: each control of templates 202 and
// 203 with the cEdItem field it edits, grouped by the inheritance group its "継承→"
// box governs. Page 1's boxes 1024..1031 are the flags 0..7, page 2's boxes
// 1024..1028 the flags 8..12.
#include "datamodel/cEdItem.h"
#include "editor/controls/FieldTable.h"
#include "editor/dataeditors/PaletteDataWindow.h"

extern const FieldTable<cEdItem, PaletteDataLocals> ItemPage1Fields;
extern const FieldTable<cEdItem, PaletteDataLocals> ItemPage2Fields;

const int32_t ITEM_PAGE1_GROUP_COUNT = 8;
const int32_t ITEM_PAGE2_GROUP_COUNT = 5;
// The first flag of page 2's groups.
const int32_t ITEM_PAGE2_FIRST_FLAG = 8;
// The start offset in dots, either way.
const int16_t ITEM_SHIFT_LIMIT = 640;
const int8_t ITEM_DEPTH_MAX = 7;

// The sound combo's items: "なし", then every sound of the Sound database after its
// 2-digit number; built again each time the page binds a record.
CheckedVector<StringEx>* ItemSoundNames(const FieldBindTarget& target);
