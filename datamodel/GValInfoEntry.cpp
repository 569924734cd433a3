/*
 * Registers the name string as the record's only field.
 */
#include "datamodel/GValInfoEntry.h"

GValInfoEntry::GValInfoEntry()
{
    RegisterFields(CurrentDataVersion);
}

void GValInfoEntry::RegisterFields(int32_t)
{
    ClearFields();
    AddString(&m_strName, 1);
}
