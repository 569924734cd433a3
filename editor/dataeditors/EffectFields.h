#pragma once
// The field tables of the effect page and the effect frame dialog (EffectPage.rc).
#include "datamodel/EffectFrameRecord.h"
#include "datamodel/EffectRecord.h"
#include "editor/controls/FieldTable.h"

// Name, the same-as-file-name box, the path, width 1..640, height 1..480 and the
// enlargement box.
extern const FieldTable<EffectRecord> EffectFields;
// Frame 0..640 and display time 0..999.
extern const FieldTable<EffectFrameRecord> EffectFrameFields;
