/*
 * Sets defaults for, copies and registers the stored fields of one sword position; the two mirror
 * flags enter the stream only from version 138.
 */
#include "datamodel/SwordFrameRecord.h"

namespace {
const int32_t VERSION_MIRROR = 138;
}

SwordFrameRecord::SwordFrameRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

SwordFrameRecord& SwordFrameRecord::operator=(const SwordFrameRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void SwordFrameRecord::SetDefaults()
{
    Clear();
    // By default a new position flips its X shift for a right-facing user, but not its Y shift.
    m_bMirrorShiftX = 1;
}

void SwordFrameRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField4(&m_nShiftX, 1);
    AddField4(&m_nShiftY, 1);
    // Files before 138 hold neither mirror flag.
    if (nVersion >= VERSION_MIRROR) {
        AddField4(&m_bMirrorShiftX, 1);
        AddField4(&m_bMirrorShiftY, 1);
    }
    AddField4(&m_nDirection, 1);
    AddField4(&m_nSrcX, 1);
    AddField4(&m_nSrcY, 1);
    AddField4(&m_nWidth, 1);
    AddField4(&m_nHeight, 1);
    AddField4(&m_nTime, 1);
}
