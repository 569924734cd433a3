#pragma once
// The field tables of the three pages of the character data window: each control of
// templates 140, 200 and 143 with the cEdChara field it edits, grouped by the
// inheritance group its "継承→" box governs. Page 1's boxes show the flags 0..8 of
// m_bbInherit, page 2's the flags 9..22 and page 3's the flags 23..35 (the flows'
// flag 36 is the flow page's).
#include "datamodel/cEdChara.h"
#include "editor/controls/FieldTable.h"
#include "editor/dataeditors/PaletteDataWindow.h"

extern const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields1;
extern const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields2;
extern const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields3;

// The pages' groups and the first flag of each page.
const int32_t CHARA_PAGE1_GROUPS = 9;
const int32_t CHARA_PAGE2_GROUPS = 14;
const int32_t CHARA_PAGE3_GROUPS = 13;
const int32_t CHARA_PAGE2_FIRST_FLAG = 9;
const int32_t CHARA_PAGE3_FIRST_FLAG = 23;

// The "継承→" box of group g of page 2 or 3.
WORD CharaLaterPageBox(int32_t nGroup);

// Ranges as bound (the graphic sheet narrows the graphic number and its offset).
const int16_t CHARA_GRAPHIC_MAX = 119;
const int16_t CHARA_SHIFT_BIND_MAX = 999;
const int16_t CHARA_SPRITE_SHIFT_MAX = 19;
const int16_t CHARA_EXC_SHIFT_MAX = 239;
