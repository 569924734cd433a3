/*
 * Counts a text table's entries up to the first null or empty text.
 */
#include "editor/controls/BoundCombo.h"

int32_t TextTableCount(const char* const* lpTexts)
{
    int32_t nCount = 0;
    if (!lpTexts) return 0;
    while (lpTexts[nCount] && lpTexts[nCount][0] != '\0') ++nCount;
    return nCount;
}
