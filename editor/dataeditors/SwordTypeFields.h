#pragma once
// The field tables of the sword type page and the sword position dialog
// (SwordTypePage.rc).
#include "datamodel/SwordFrameRecord.h"
#include "datamodel/SwordTypeRecord.h"
#include "editor/controls/FieldTable.h"

// Name, the same-as-file-name box and the two bitmap paths.
extern const FieldTable<SwordTypeRecord> SwordTypeFields;
// The ten fields of a position.
extern const FieldTable<SwordFrameRecord> SwordPositionFields;
