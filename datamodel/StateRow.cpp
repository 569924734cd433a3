/*
 * Maps a state's value to its name by the value's offset from the minimum.
 */
#include "datamodel/StateRow.h"

#include "datamodel/VocabularyTable.h"

StateRow::StateRow() : m_nMin(0), m_nMax(0), m_nDefault(0) {}

StateRow::StateRow(const char* szName, int32_t nMin, int32_t nMax, int32_t nDefault,
                   const char* const* ppValueNames)
    : m_strName(szName), m_nMin(nMin), m_nMax(nMax), m_nDefault(nDefault)
{
    // Stops at the first empty text, which ends the table and is not copied.
    for (int32_t i = 0; ppValueNames[i][0] != '\0'; ++i) m_vValueNames.push_back(ppValueNames[i]);
}

bool StateRow::IsValue(int32_t nValue) const
{
    return nValue >= m_nMin && nValue <= m_nMax;
}

const char* StateRow::ValueName(int32_t nValue) const
{
    if (!IsValue(nValue)) return "";
    // Computed in 64 bits so that nValue - m_nMin cannot overflow; a minimum of 1 and a value of 3
    // give row 2.
    int64_t nRow = static_cast<int64_t>(nValue) - m_nMin;
    if (nRow >= static_cast<int64_t>(m_vValueNames.size())) return "";
    return m_vValueNames[static_cast<size_t>(nRow)].c_str();
}
