#pragma once
// The field tables of the character-effect and screen-effect pages
// (EffectKindPages.rc): name, kind (value = row + 1; a stored kind outside the
// family is kept) and the five parameters, 0..9999 until a kind sets their ranges.
#include "datamodel/CharaEffectRecord.h"
#include "datamodel/ScrEffectRecord.h"
#include "editor/controls/FieldTable.h"

extern const FieldTable<CharaEffectRecord> CharaEffectFields;
extern const FieldTable<ScrEffectRecord> ScrEffectFields;
