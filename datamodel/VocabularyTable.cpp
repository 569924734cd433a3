/*
 * Counts the rows of a terminated table and returns a row's text, or "" outside the table.
 */
#include "datamodel/VocabularyTable.h"

int32_t CountTableRows(const char* const* ppTable)
{
    int32_t n = 0;
    while (ppTable[n][0] != '\0') ++n;
    return n;
}

const char* TableText(const char* const* ppTable, int32_t nCount, int32_t nIndex)
{
    return IsTableRow(nIndex, nCount) ? ppTable[nIndex] : "";
}
