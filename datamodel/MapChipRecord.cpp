/*
 * Registers the map chip's five fields in stream order: three int32, then two strings.
 */
#include "datamodel/MapChipRecord.h"

MapChipRecord::MapChipRecord()
{
    RegisterFields(DATA_VERSION);
}

void MapChipRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nReserved, 1);
    AddField4(&m_bBlocked, 1);
    AddField4(&m_nGraphic, 1);
    AddString(&m_strReserved, 1);
    AddString(&m_strName, 1);
}
