/*
 * Sets up one frame step as a stream record: three 4-byte fields are registered, then defaults are
 * applied, and assignment copies the base record and then its field values.
 */
#include "datamodel/AnimeFrameRecord.h"

AnimeFrameRecord::AnimeFrameRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

AnimeFrameRecord& AnimeFrameRecord::operator=(const AnimeFrameRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void AnimeFrameRecord::SetDefaults()
{
    Clear();
    // A display time of 1 tenth of a second is the lowest the field's range allows.
    m_nTime = 1;
}

void AnimeFrameRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nFrame, 1);
    AddField4(&m_nTime, 1);
    AddField4(&m_bRunCommand, 1);
}
