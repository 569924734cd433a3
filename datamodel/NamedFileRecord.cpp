/*
 * Streams the name, file-name flag and path of a picture, sound or music entry. The flag is in the
 * stream only from VERSION_SAME_AS_FILE_NAME on.
 */
#include "datamodel/NamedFileRecord.h"

#include "datamodel/DatabaseVersions.h"

NamedFileRecord::NamedFileRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

NamedFileRecord& NamedFileRecord::operator=(const NamedFileRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void NamedFileRecord::SetDefaults()
{
    Clear();
}

void NamedFileRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    if (nVersion >= VERSION_SAME_AS_FILE_NAME) AddField4(&m_bSameAsFileName, 1);
    AddString(&m_strPath, 1);
}

bool NamedFileRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // A flag read from a file older than VERSION_SAME_AS_FILE_NAME_VALID is cleared to 0.
    if (FileDataVersion < VERSION_SAME_AS_FILE_NAME_VALID) m_bSameAsFileName = 0;
    return true;
}
