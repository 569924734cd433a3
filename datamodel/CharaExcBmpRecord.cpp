/*
 * Builds, copies and reads the character-specific bitmap record. The constructor registers the
 * current version's fields before setting defaults. Reading drops the file-name flag for older
 * files.
 */
#include "datamodel/CharaExcBmpRecord.h"

#include "datamodel/DatabaseVersions.h"

namespace {
const int32_t VERSION_FILE_NAME_FLAG = 152;
const int32_t VERSION_GIANT = 172;
}  // namespace

CharaExcBmpRecord::CharaExcBmpRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

CharaExcBmpRecord& CharaExcBmpRecord::operator=(const CharaExcBmpRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void CharaExcBmpRecord::SetDefaults()
{
    Clear();
    // A giant size of 2 is the "×4" choice.
    m_nGiantSize = 2;
}

void CharaExcBmpRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    // Each field is registered only from the version that added it, so an older file's stream
    // order still matches.
    if (nVersion >= VERSION_FILE_NAME_FLAG) AddField4(&m_bSameAsFileName, 1);
    AddString(&m_strPath, 1);
    if (nVersion >= VERSION_GIANT) {
        AddField4(&m_bGiant, 1);
        AddField4(&m_nGiantSize, 1);
    }
}

bool CharaExcBmpRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Files older than VERSION_SAME_AS_FILE_NAME_VALID always load with the flag at 0, whatever
    // they stored.
    if (FileDataVersion < VERSION_SAME_AS_FILE_NAME_VALID) m_bSameAsFileName = 0;
    return true;
}
