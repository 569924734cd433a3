#include "datamodel/StatusItemEntry.h"

namespace {
const int32_t VERSION_SHOW_VALUE = 204;
}

StatusItemEntry::StatusItemEntry()
{
    RegisterFields(DATA_VERSION);
}

// An item of the defaults: shown, with its symbol and its number.
StatusItemEntry::StatusItemEntry(int32_t nDigits, const char* szCaption) : StatusItemEntry()
{
    m_bShow = 1;
    m_bShowSymbol = 1;
    m_bShowValue = 1;
    m_nDigits = nDigits;
    m_strCaption = szCaption ? szCaption : "";
}

void StatusItemEntry::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField4(&m_bShow, 1);
    AddField4(&m_bShowSymbol, 1);
    AddString(&m_strCaption, 1);
    AddField4(&m_nDigits, 1);
    if (nVersion >= VERSION_SHOW_VALUE) AddField4(&m_bShowValue, 1);
}

// Before the switch existed the number was always shown.
bool StatusItemEntry::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    if (FileDataVersion < VERSION_SHOW_VALUE) m_bShowValue = 1;
    return true;
}

bool StatusItemEntry::Write(RecordFile& file)
{
    return SerializableRecord::Write(file);
}
