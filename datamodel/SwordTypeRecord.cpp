/*
 * Holds a sword type: the name, the flag and both bitmap paths go through the registered fields,
 * and the positions follow them as a record list that Read and Write handle. Construction and Read
 * each leave at least one position in the list.
 */
#include "datamodel/SwordTypeRecord.h"

#include "datamodel/DatabaseVersions.h"
#include "datamodel/RecordList.h"

SwordTypeRecord::SwordTypeRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

SwordTypeRecord& SwordTypeRecord::operator=(const SwordTypeRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
        // The position list is not a registered field, so it is copied here as well.
        m_cgFrame = src.m_cgFrame;
    }
    return *this;
}

SwordFrameRecord SwordTypeRecord::DefaultFrame()
{
    SwordFrameRecord frame;
    // A time of 1 shows the position for 1/10 s; the other fields keep SwordFrameRecord's
    // defaults.
    frame.m_nTime = 1;
    return frame;
}

void SwordTypeRecord::SetDefaults()
{
    Clear();
    m_cgFrame.clear();
    m_cgFrame.push_back(DefaultFrame());
}

void SwordTypeRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    if (nVersion >= VERSION_SAME_AS_FILE_NAME) AddField4(&m_bSameAsFileName, 1);
    AddString(&m_strPathLeft, 1);
    AddString(&m_strPathRight, 1);
}

// An attack without positions has no duration and nothing to draw; the editor keeps
// at least one, and so does a file that holds none.
bool SwordTypeRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    m_cgFrame.clear();
    if (!ReadRecordList(m_cgFrame, file)) return false;
    if (m_cgFrame.empty()) m_cgFrame.push_back(DefaultFrame());
    // Files older than VERSION_SAME_AS_FILE_NAME_VALID lose the file-name flag even when they
    // store it.
    if (FileDataVersion < VERSION_SAME_AS_FILE_NAME_VALID) m_bSameAsFileName = 0;
    return true;
}

bool SwordTypeRecord::Write(RecordFile& file)
{
    // The positions are written only after the fixed fields succeed, in the same order Read takes
    // them.
    return SerializableRecord::Write(file) && WriteRecordList(m_cgFrame, file);
}
