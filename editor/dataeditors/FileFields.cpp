/*
 * Builds the field tables the file pages bind their controls through. Each row ties a control ID
 * to a record member as a text edit with a limit, a check box or a combo. The bitmap table adds
 * the giant flag and size to the name, same-name box and path. The picture, sound and music tables
 * share those three rows through one row template made per record type.
 */
#include "editor/dataeditors/FileFields.h"

#include "datamodel/DefinitionVocabulary.h"
#include "editor/dataeditors/FilePageIds.h"

namespace {
// The limits the name and path edits are given; 260 is the Windows MAX_PATH.
const int32_t NAME_CHARS = 12;
const int32_t PATH_BYTES = 260;
// The giant size's first item "×4" stands for 2 cells per side.
const int32_t GIANT_SIZE_OFFSET = 2;

using BmpF = FieldsOf<CharaExcBmpRecord>;

// The giant size combo adds GIANT_SIZE_OFFSET to its row, so row 0 stores 2 and row 3 stores 5.
// Keep leaves a stored size that no item matches as it is.
const FieldRow CharaExcBmpRows[] = {
    TextRow(IDC_DB_NAME, BmpF::Member<&CharaExcBmpRecord::m_strName>(), NAME_CHARS, 1),
    CheckRow(IDC_FILE_SAME_NAME, BmpF::Member<&CharaExcBmpRecord::m_bSameAsFileName>()),
    TextRow(IDC_FILE_PATH, BmpF::Member<&CharaExcBmpRecord::m_strPath>(), PATH_BYTES, 0),
    CheckRow(IDC_FILE_GIANT, BmpF::Member<&CharaExcBmpRecord::m_bGiant>()),
    ComboRow(IDC_FILE_GIANT_SIZE, BmpF::Member<&CharaExcBmpRecord::m_nGiantSize>(), GiantOnlySizeNames,
             GIANT_SIZE_OFFSET)
        .Keep(),
};

// The pictures, sounds and music share their record's layout.
template <class TRecord>
const FieldRow NamedFileRows[] = {
    TextRow(IDC_DB_NAME, FieldsOf<TRecord>::template Member<&TRecord::m_strName>(), NAME_CHARS, 1),
    CheckRow(IDC_FILE_SAME_NAME, FieldsOf<TRecord>::template Member<&TRecord::m_bSameAsFileName>()),
    TextRow(IDC_FILE_PATH, FieldsOf<TRecord>::template Member<&TRecord::m_strPath>(), PATH_BYTES, 0),
};
}  // namespace

// TableOf turns each row array into the table a page binds to its record.
const FieldTable<CharaExcBmpRecord> CharaExcBmpFields = TableOf<CharaExcBmpRecord>(CharaExcBmpRows);
const FieldTable<PictureRecord> PictureFields = TableOf<PictureRecord>(NamedFileRows<PictureRecord>);
const FieldTable<SoundRecord> SoundFields = TableOf<SoundRecord>(NamedFileRows<SoundRecord>);
const FieldTable<BgmRecord> BgmFields = TableOf<BgmRecord>(NamedFileRows<BgmRecord>);
