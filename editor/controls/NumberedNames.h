#pragma once
// Numbered name lists for combo boxes: the records of a list (variables, block or item
// definitions), each as its number written with at least three digits, a blank and its
// name. Record 0, the default entry that heads every such list, is left out, so list
// position p stands for record p + 1 (the combos bind with minimum offset 1).
#include <windows.h>

#include <cstdint>

#include "editor/controls/BoundCombo.h"
#include "editor/controls/ControlLookup.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

// "%03d %s" of a record's number and name ("001 名前"; 1000 is written in full).
void FormatNumberedName(StringEx& strOut, int32_t nNumber, const char* szName);

// Records are of any class with the name field m_strName.
template <class TRecord>
void BuildNumberedNameListSkipFirst(CheckedVector<StringEx>* lpOut, const CheckedVector<TRecord>* lpRecords)
{
    const int32_t nCount = lpRecords->Count();
    lpOut->Resize(nCount > 0 ? nCount - 1 : 0);
    for (int32_t i = 1; i < nCount; ++i) FormatNumberedName((*lpOut)[i - 1], i, (*lpRecords)[i].m_strName.c_str());
}

// Builds the list into lpOut (the owner's, kept alive while the combo shows it: the
// combo fills its items again from it) and gives it to the 16-bit combo with that id.
template <class TRecord>
void SetComboNumberedNames(CheckedVector<ControlGroup<BoundCombo<int16_t>>>* lpCombos, WORD wId,
                           CheckedVector<StringEx>* lpOut, const CheckedVector<TRecord>* lpRecords)
{
    BuildNumberedNameListSkipFirst(lpOut, lpRecords);
    if (BoundCombo<int16_t>* lpCombo = FindControlById(lpCombos, wId)) lpCombo->SetItems(lpOut);
}
