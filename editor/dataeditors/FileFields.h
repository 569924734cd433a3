#pragma once
// The field tables of the four file pages of the database window (FilePages.rc).
#include "datamodel/BgmRecord.h"
#include "datamodel/CharaExcBmpRecord.h"
#include "datamodel/PictureRecord.h"
#include "datamodel/SoundRecord.h"
#include "editor/controls/FieldTable.h"

// Name, the same-as-file-name box, the path, the giant box and the giant size
// (items "×4" to "×100", value = row + 2; a stored size outside them is kept).
extern const FieldTable<CharaExcBmpRecord> CharaExcBmpFields;
// Name, the same-as-file-name box and the path.
extern const FieldTable<PictureRecord> PictureFields;
extern const FieldTable<SoundRecord> SoundFields;
extern const FieldTable<BgmRecord> BgmFields;
