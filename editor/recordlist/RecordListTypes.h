/*
 * Declares the record-list control for each element type the Editor lists, from animations and
 * their frames through conditions, flows and commands to world events, stage backgrounds and plain
 * path strings, and includes every data-model record header those lists need. The extern template
 * declarations stop any file that includes this header from instantiating RecordListCtrl for these
 * types itself. An element type added to the lists needs a line here and a matching explicit
 * instantiation definition, or each user compiles its own copy.
 */
#pragma once
// The record lists of the Editor: one compiled list class per element type (the
// instances live in RecordListInstances.cpp; other files only use them).
#include "editor/recordlist/RecordListCtrl.h"

#include "datamodel/AnimeFrameRecord.h"
#include "datamodel/AnimeRecord.h"
#include "datamodel/AnimeSetRecord.h"
#include "datamodel/BgmRecord.h"
#include "datamodel/CharaEffectRecord.h"
#include "datamodel/CharaExcBmpRecord.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/EffectFrameRecord.h"
#include "datamodel/EffectRecord.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "datamodel/PictureRecord.h"
#include "datamodel/ScrEffectRecord.h"
#include "datamodel/SoundRecord.h"
#include "datamodel/StageBackgroundRecord.h"
#include "datamodel/SwordFrameRecord.h"
#include "datamodel/SwordTypeRecord.h"
#include "datamodel/WorldEvent.h"
#include "datamodel/WorldEventPage.h"

// Each type named below must have exactly one explicit instantiation definition in the program; a
// RecordListCtrl of a type not named here is instantiated implicitly wherever it is used.
extern template class RecordListCtrl<AnimeRecord>;
extern template class RecordListCtrl<AnimeSetRecord>;
extern template class RecordListCtrl<AnimeFrameRecord>;
extern template class RecordListCtrl<BgmRecord>;
extern template class RecordListCtrl<CharaExcBmpRecord>;
extern template class RecordListCtrl<EffectRecord>;
extern template class RecordListCtrl<EffectFrameRecord>;
extern template class RecordListCtrl<CharaEffectRecord>;
extern template class RecordListCtrl<PictureRecord>;
extern template class RecordListCtrl<ScrEffectRecord>;
extern template class RecordListCtrl<SoundRecord>;
extern template class RecordListCtrl<SwordTypeRecord>;
extern template class RecordListCtrl<SwordFrameRecord>;
extern template class RecordListCtrl<ConditionRecord>;
extern template class RecordListCtrl<FlowRecord>;
extern template class RecordListCtrl<KeyConditionRecord>;
extern template class RecordListCtrl<CommandRecord>;
extern template class RecordListCtrl<WorldEvent>;
extern template class RecordListCtrl<WorldEventPage>;
extern template class RecordListCtrl<StageBackgroundRecord>;
// The StringEx list holds paths, as the bitmap converter's file list does.
extern template class RecordListCtrl<StringEx>;
