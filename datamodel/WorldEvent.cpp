/*
 * Streams a world event as its fixed fields followed by its page list, and compares events field
 * by field and then page by page.
 */
#include "datamodel/WorldEvent.h"

#include "datamodel/RecordList.h"

WorldEvent::WorldEvent() : m_cgPages(1)
{
    RegisterFields(DATA_VERSION);
}

void WorldEvent::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nX, 1);
    AddField4(&m_nY, 1);
    AddString(&m_strName, 1);
}

// The pages of the file replace the default page.
bool WorldEvent::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Emptied first, so only the file's pages remain.
    m_cgPages.clear();
    return ReadRecordList(m_cgPages, file);
}

bool WorldEvent::Write(RecordFile& file)
{
    // && stops early, so the pages are written only when the fields were written.
    return SerializableRecord::Write(file) && WriteRecordList(m_cgPages, file);
}

bool operator==(const WorldEvent& a, const WorldEvent& b)
{
    return SerializableRecord::IsEqual(a, b) && a.m_cgPages == b.m_cgPages;
}
