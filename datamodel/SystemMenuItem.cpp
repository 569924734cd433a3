/*
 * Builds menu entries that start enabled, and registers one int32 flag and one string whatever the
 * version.
 */
#include "datamodel/SystemMenuItem.h"

SystemMenuItem::SystemMenuItem()
{
    RegisterFields(DATA_VERSION);
    Clear();
    m_bEnabled = 1;
}

SystemMenuItem::SystemMenuItem(int32_t bEnabled, const char* szText) : SystemMenuItem()
{
    m_bEnabled = bEnabled;
    // A null text gives an empty entry.
    m_strText = szText ? szText : "";
}

void SystemMenuItem::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_bEnabled, 1);
    AddString(&m_strText, 1);
}
