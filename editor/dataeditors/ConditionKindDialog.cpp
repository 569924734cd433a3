/*
 * Builds the name lists of condition kind dialogs from string tables, sizing each list to the
 * table's row count before copying each row in.
 */
#include "editor/dataeditors/ConditionKindDialog.h"

void BuildTableList(CheckedVector<StringEx>* lpList, const char* const* lpTable)
{
    const int32_t nCount = TextTableCount(lpTable);
    lpList->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpList)[i].Set(lpTable[i]);
}

void BuildSubjectList(CheckedVector<StringEx>* lpList, ConditionSubjectForms eForms, BOOL bWithSystem)
{
    BuildTableList(lpList, ConditionSubjectTable(eForms, bWithSystem != FALSE));
}
