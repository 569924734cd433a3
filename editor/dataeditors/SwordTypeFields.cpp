/*
 * Maps each control of the sword type page and of the position dialog onto a member of its record,
 * with the control's limits, as rows. It wraps those rows as the two exported field tables.
 */
#include "editor/dataeditors/SwordTypeFields.h"

#include "datamodel/DatabaseVocabulary.h"
#include "editor/dataeditors/SwordTypeIds.h"

namespace {
// Passed as the name's length limit, alongside the flag that follows it in its row.
const int32_t NAME_CHARS = 12;
const int32_t PATH_BYTES = 260;

using TypeF = FieldsOf<SwordTypeRecord>;
using PosF = FieldsOf<SwordFrameRecord>;

// The name and the two paths are text rows; the same-name box is a check row.
const FieldRow SwordTypeRows[] = {
    TextRow(IDC_DB_NAME, TypeF::Member<&SwordTypeRecord::m_strName>(), NAME_CHARS, 1),
    CheckRow(IDC_FILE_SAME_NAME, TypeF::Member<&SwordTypeRecord::m_bSameAsFileName>()),
    TextRow(IDC_SWORD_PATH_LEFT, TypeF::Member<&SwordTypeRecord::m_strPathLeft>(), PATH_BYTES, 0),
    TextRow(IDC_SWORD_PATH_RIGHT, TypeF::Member<&SwordTypeRecord::m_strPathRight>(), PATH_BYTES, 0),
};

// Each value row gives its member, its lower and upper limit and its spin control. The source X
// and Y limits stop one below the width and height limits, at 639 and 479.
const FieldRow SwordPositionRows[] = {
    ComboRow(IDC_POS_DIRECTION, PosF::Member<&SwordFrameRecord::m_nDirection>(), SwordDirectionNames),
    ValueRow(IDC_POS_X, PosF::Member<&SwordFrameRecord::m_nShiftX>(), -320, 320, IDC_POS_X_SPIN),
    CheckRow(IDC_POS_MIRROR_X, PosF::Member<&SwordFrameRecord::m_bMirrorShiftX>()),
    ValueRow(IDC_POS_Y, PosF::Member<&SwordFrameRecord::m_nShiftY>(), -240, 240, IDC_POS_Y_SPIN),
    CheckRow(IDC_POS_MIRROR_Y, PosF::Member<&SwordFrameRecord::m_bMirrorShiftY>()),
    ValueRow(IDC_POS_WIDTH, PosF::Member<&SwordFrameRecord::m_nWidth>(), 0, 640, IDC_POS_WIDTH_SPIN),
    ValueRow(IDC_POS_HEIGHT, PosF::Member<&SwordFrameRecord::m_nHeight>(), 0, 480, IDC_POS_HEIGHT_SPIN),
    ValueRow(IDC_POS_SRC_X, PosF::Member<&SwordFrameRecord::m_nSrcX>(), 0, 639, IDC_POS_SRC_X_SPIN),
    ValueRow(IDC_POS_SRC_Y, PosF::Member<&SwordFrameRecord::m_nSrcY>(), 0, 479, IDC_POS_SRC_Y_SPIN),
    ValueRow(IDC_POS_TIME, PosF::Member<&SwordFrameRecord::m_nTime>(), 0, 999, IDC_POS_TIME_SPIN),
};
}  // namespace

// Defined after the row arrays in this file, so the arrays are initialised before these tables
// read them.
const FieldTable<SwordTypeRecord> SwordTypeFields = TableOf<SwordTypeRecord>(SwordTypeRows);
const FieldTable<SwordFrameRecord> SwordPositionFields = TableOf<SwordFrameRecord>(SwordPositionRows);
