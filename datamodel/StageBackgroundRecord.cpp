/*
 * Registers a background layer's stored fields for each file version and sets its defaults.
 */
#include "datamodel/StageBackgroundRecord.h"

StageBackgroundRecord::StageBackgroundRecord()
{
    RegisterFields(CurrentDataVersion);
    SetDefaults();
}

// Clear comes first; the four values after it are the ones that differ from what Clear leaves.
void StageBackgroundRecord::SetDefaults()
{
    Clear();
    m_bShown = 1;
    m_nColour = 16;
    m_dScrollX = 0.1;
    m_dScrollY = 0.1;
}

// Registration order is stream order: a version-60 file has two int32 where the scroll speeds go
// and nothing after the image, while 61 has the speeds and two trailing int32.
void StageBackgroundRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    if (nVersion >= VERSION_BACKGROUND_SHOWN) AddField4(&m_bShown, 1);
    AddField4(&m_bColourFill, 1);
    AddField4(&m_nColour, 1);
    AddField4(&m_bFront, 1);
    if (nVersion >= VERSION_BACKGROUND_SPEEDS) {
        AddField8(&m_dScrollX, 1);
        AddField8(&m_dScrollY, 1);
        AddField4(&m_bAutoScrollX, 1);
        AddField4(&m_bAutoScrollY, 1);
    } else {
        // The old int32 are read into m_nDropped so that the image string starts at the right
        // offset.
        AddField4(&m_nDropped[0], 1);
        AddField4(&m_nDropped[1], 1);
    }
    AddString(&m_strImage, 1);
    if (nVersion >= VERSION_BACKGROUND_SHOWN) {
        AddField8(&m_dSpare[0], 1);
        AddField8(&m_dSpare[1], 1);
    } else if (nVersion >= VERSION_BACKGROUND_SPEEDS) {
        AddField4(&m_nDropped[0], 1);
        AddField4(&m_nDropped[1], 1);
    }
}
