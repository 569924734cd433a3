/*
 * Holds an animation pattern's name, its sample fields and its list of frame steps. Read and Write
 * stream the registered fields first and the frame list after them, so both must keep that order.
 */
#include "datamodel/AnimeRecord.h"

#include "datamodel/RecordList.h"

namespace {
const int32_t VERSION_SAMPLE = 55;
}

AnimeRecord::AnimeRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

AnimeRecord& AnimeRecord::operator=(const AnimeRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
        // The frame list is not among the registered fields, so it is assigned on its own.
        m_cgFrame = src.m_cgFrame;
    }
    return *this;
}

void AnimeRecord::SetDefaults()
{
    Clear();
    m_cgFrame.clear();
    m_cgFrame.Resize(1);
    m_cSampleKind = 1;
}

void AnimeRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    // Data older than version 55 carries only the name.
    if (nVersion >= VERSION_SAMPLE) {
        AddField2(&m_nSampleNo, 1);
        AddField1(&m_cSampleKind, 1);
        AddField2(&m_nStartFrame, 1);
    }
}

// A pattern without frames has nothing to show; the editor keeps at least one, and
// so does a file that holds none.
bool AnimeRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    m_cgFrame.clear();
    if (!ReadRecordList(m_cgFrame, file)) return false;
    if (m_cgFrame.empty()) m_cgFrame.Resize(1);
    return true;
}

bool AnimeRecord::Write(RecordFile& file)
{
    // The frame list is written only when the fields were written.
    return SerializableRecord::Write(file) && WriteRecordList(m_cgFrame, file);
}
