/*
 * Declares the control rows of the effect page and of the effect frame dialog and wraps them in
 * the two exported tables. Each row ties a control id to a record member, with a character limit
 * for text or a value range and spin control for numbers.
 */
#include "editor/dataeditors/EffectFields.h"

#include "editor/dataeditors/EffectIds.h"

namespace {
// The name holds at most 12 characters and the path at most 260 bytes.
const int32_t NAME_CHARS = 12;
const int32_t PATH_BYTES = 260;

using EffectF = FieldsOf<EffectRecord>;
using FrameF = FieldsOf<EffectFrameRecord>;

const FieldRow EffectRows[] = {
    TextRow(IDC_DB_NAME, EffectF::Member<&EffectRecord::m_strName>(), NAME_CHARS, 1),
    CheckRow(IDC_FILE_SAME_NAME, EffectF::Member<&EffectRecord::m_bSameAsFileName>()),
    TextRow(IDC_FILE_PATH, EffectF::Member<&EffectRecord::m_strPath>(), PATH_BYTES, 0),
    ValueRow(IDC_EFFECT_WIDTH, EffectF::Member<&EffectRecord::m_nWidth>(), 1, 640, IDC_EFFECT_WIDTH_SPIN),
    ValueRow(IDC_EFFECT_HEIGHT, EffectF::Member<&EffectRecord::m_nHeight>(), 1, 480, IDC_EFFECT_HEIGHT_SPIN),
    CheckRow(IDC_EFFECT_ALLOW_GIANT, EffectF::Member<&EffectRecord::m_bAllowGiant>()),
};

// The frame rows bind the dialog's two edits directly to the frame record that the dialog is
// given.
const FieldRow EffectFrameRows[] = {
    ValueRow(IDC_EFFECT_FRAME, FrameF::Member<&EffectFrameRecord::m_nFrame>(), 0, 640, IDC_EFFECT_FRAME_SPIN),
    ValueRow(IDC_EFFECT_TIME, FrameF::Member<&EffectFrameRecord::m_nTime>(), 0, 999, IDC_EFFECT_TIME_SPIN),
};
}  // namespace

const FieldTable<EffectRecord> EffectFields = TableOf<EffectRecord>(EffectRows);
const FieldTable<EffectFrameRecord> EffectFrameFields = TableOf<EffectFrameRecord>(EffectFrameRows);
