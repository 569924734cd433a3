/*
 * Reads and writes an effect bitmap record: the registered fields go through SerializableRecord,
 * and the frame list follows them in the same stream, in the same order for Read and Write.
 */
#include "datamodel/EffectRecord.h"

#include "datamodel/DatabaseVersions.h"
#include "datamodel/RecordList.h"

EffectRecord::EffectRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

EffectRecord& EffectRecord::operator=(const EffectRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
        // The frame list is not among the registered fields, so it is copied here on its own.
        m_cgFrame = src.m_cgFrame;
    }
    return *this;
}

void EffectRecord::SetDefaults()
{
    Clear();
    m_nWidth = 32;
    m_nHeight = 32;
    m_cgFrame.clear();
}

void EffectRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    // The flag is registered only from VERSION_SAME_AS_FILE_NAME on, so older streams carry no
    // such field.
    if (nVersion >= VERSION_SAME_AS_FILE_NAME) AddField4(&m_bSameAsFileName, 1);
    AddString(&m_strPath, 1);
    AddField4(&m_nWidth, 1);
    AddField4(&m_nHeight, 1);
    AddField4(&m_bAllowGiant, 1);
}

bool EffectRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Cleared first so that a read never appends to the frames already held.
    m_cgFrame.clear();
    if (!ReadRecordList(m_cgFrame, file)) return false;
    // Data older than VERSION_SAME_AS_FILE_NAME_VALID gets the flag set to 0, whatever was read.
    if (FileDataVersion < VERSION_SAME_AS_FILE_NAME_VALID) m_bSameAsFileName = 0;
    return true;
}

bool EffectRecord::Write(RecordFile& file)
{
    return SerializableRecord::Write(file) && WriteRecordList(m_cgFrame, file);
}
