#pragma once
// Numbered name lists for combo boxes: the records of a list (databases, variables,
// block or item definitions), each as its number written with a least number of
// digits, a blank and its name. A database list is led by a caption row such as
// "なし" in place of its record 0, so list position p stands for record p; a palette
// or variable list leaves record 0 out, so position p stands for record p + 1 (the
// combos bind with minimum offset 1). The sound combos play the chosen sound.
#include <windows.h>

#include <cstdint>

#include "editor/controls/BoundCombo.h"
#include "editor/controls/ControlLookup.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

// "%s %s" of a record's number, zero-padded to at least nDigits, and its name ("001
// 名前"; 1000 in three digits is written in full).
void FormatNumberedName(StringEx& strOut, int32_t nNumber, int32_t nDigits, const char* szName);

// One row per record from nFirst to the last: row 0 is szCaption when one is given,
// every other row the record's number (nNumberOffset + its index) and name. A list
// with no record from nFirst on gives the caption alone (or no row). Records are of
// any class with the name field m_strName.
template <class TRecord>
void BuildNumberedNameList(CheckedVector<StringEx>* lpOut, const CheckedVector<TRecord>* lpRecords,
                           const char* szCaption, int32_t nFirst, int32_t nDigits, int32_t nNumberOffset)
{
    const int32_t nCount = lpRecords->Count();
    lpOut->Resize(nCount > nFirst ? nCount - nFirst : (szCaption ? 1 : 0));
    if (szCaption) (*lpOut)[0].Set(szCaption);
    for (int32_t i = szCaption ? nFirst + 1 : nFirst; i < nCount; ++i)
        FormatNumberedName((*lpOut)[i - nFirst], nNumberOffset + i, nDigits, (*lpRecords)[i].m_strName.c_str());
}

// The palette and variable form: records 1 to the last, three digits, numbered as
// their index.
template <class TRecord>
void BuildNumberedNameListSkipFirst(CheckedVector<StringEx>* lpOut, const CheckedVector<TRecord>* lpRecords)
{
    BuildNumberedNameList(lpOut, lpRecords, nullptr, 1, 3, 0);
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

// Plays entry nSound of the Sound database on the sound preview (slot 0, the window
// told when it ends): 1 when it plays; 0 for "なし" (0 or below) and for a number
// past the database (nothing happens), and after "読み込み失敗！" for a file that
// cannot be played and for an entry without a file.
int32_t PreviewSound(HWND hNotify, int32_t nSound);
// The same for a file path: nothing for an empty path (0); 1 when it plays, else 0
// after "読み込み失敗！".
int32_t PreviewSoundFile(HWND hNotify, const char* szPath);

// The same for the value the combo with that identifier shows (a 16-bit or 32-bit
// sound combo; a kept value past the database plays nothing).
template <class T>
int32_t PreviewSoundFromCombo(HWND hNotify, CheckedVector<ControlGroup<BoundCombo<T>>>* lpCombos, WORD wId)
{
    static_assert(sizeof(T) >= 2, "sound combos are 16-bit or 32-bit");
    BoundCombo<T>* lpCombo = FindControlById(lpCombos, wId);
    return lpCombo ? PreviewSound(hNotify, static_cast<int32_t>(lpCombo->GetCurData())) : 0;
}
