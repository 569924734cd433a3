/*
 * Fills one System.ini key entry; each setter sets the kind and its own default and leaves the
 * other kind's default as it was.
 */
#include "datamodel/IniKeyEntry.h"

IniKeyEntry::IniKeyEntry()
{
    RegisterFields(DATA_VERSION);
}

void IniKeyEntry::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nKind, 1);
    AddString(&m_strKey, 1);
    AddField4(&m_nDefault, 1);
    AddString(&m_strDefault, 1);
}

void IniKeyEntry::SetNumber(const char* szKey, int32_t nDefault)
{
    m_nKind = INI_KEY_NUMBER;
    // A null key is stored as the empty string.
    m_strKey = szKey ? szKey : "";
    m_nDefault = nDefault;
}

void IniKeyEntry::SetText(const char* szKey, const char* szDefault)
{
    m_nKind = INI_KEY_TEXT;
    m_strKey = szKey ? szKey : "";
    m_strDefault = szDefault ? szDefault : "";
}
