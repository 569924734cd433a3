// One compiled list class per element type of the Editor's 26 lists.
#include "editor/recordlist/RecordListTypes.h"

// Each line compiles every member of RecordListCtrl for one element type, so other files can use
// these lists without seeing the member definitions.
template class RecordListCtrl<AnimeRecord>;
template class RecordListCtrl<AnimeSetRecord>;
template class RecordListCtrl<AnimeFrameRecord>;
template class RecordListCtrl<BgmRecord>;
template class RecordListCtrl<CharaExcBmpRecord>;
template class RecordListCtrl<EffectRecord>;
template class RecordListCtrl<EffectFrameRecord>;
template class RecordListCtrl<CharaEffectRecord>;
template class RecordListCtrl<PictureRecord>;
template class RecordListCtrl<ScrEffectRecord>;
template class RecordListCtrl<SoundRecord>;
template class RecordListCtrl<SwordTypeRecord>;
template class RecordListCtrl<SwordFrameRecord>;
template class RecordListCtrl<ConditionRecord>;
template class RecordListCtrl<FlowRecord>;
template class RecordListCtrl<KeyConditionRecord>;
template class RecordListCtrl<CommandRecord>;
template class RecordListCtrl<WorldEvent>;
template class RecordListCtrl<WorldEventPage>;
template class RecordListCtrl<StageBackgroundRecord>;
// Lists of plain strings, such as the ones PathRowText formats.
template class RecordListCtrl<StringEx>;
