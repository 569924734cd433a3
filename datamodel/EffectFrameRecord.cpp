/*
 * Gives an animation step record its two int32 fields, cell then display time, with the time
 * defaulting to 1.
 */
#include "datamodel/EffectFrameRecord.h"

EffectFrameRecord::EffectFrameRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

EffectFrameRecord& EffectFrameRecord::operator=(const EffectFrameRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void EffectFrameRecord::SetDefaults()
{
    Clear();
    m_nTime = 1;
}

// The layout is the same in every version, so the version is ignored.
void EffectFrameRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nFrame, 1);
    AddField4(&m_nTime, 1);
}
