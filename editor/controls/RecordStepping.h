#pragma once
// Stepping a data page from one record of its list to the next or previous one. The
// list's element 0 is the default entry and is never shown by stepping: below 1 the
// step wraps to the last record, past the last to 1.
#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

// v + step; below min it becomes max, above max min. The result is the new v.
int32_t AddWrapped(int32_t* lpValue, int32_t nStep, int32_t nMin, int32_t nMax);

// "No.%d" of the record's index.
void WriteRecordNumber(BoundControl* lpLabel, int32_t nIndex);

// The page keeps its working copy of the shown record and the list it edits, and binds
// itself to a record of that list:
//   CheckedVector<TRecord>& RecordVector();   the list
//   TRecord& WorkingCopy();                    what its controls show
//   void BindToRecord(TRecord* lpRecord);      copies the record into the working copy,
//                                              sets its descriptors and attaches its
//                                              groups again (unlisted)
// and is a DialogBase (StoreControls, LoadControls, OnPaint). The shown values go back
// into the list before the step; a list of fewer than two records is not stepped.
template <class TPage, class TRecord>
void StepEditedRecord(TRecord** lppCurrent, int32_t* lpIndex, int32_t nStep, TPage* lpPage, BoundControl* lpLabel)
{
    CheckedVector<TRecord>& records = lpPage->RecordVector();
    if (records.Count() < 2) return;
    lpPage->StoreControls();
    records[*lpIndex] = lpPage->WorkingCopy();
    AddWrapped(lpIndex, nStep, 1, records.Count() - 1);
    *lppCurrent = &records[*lpIndex];
    lpPage->BindToRecord(*lppCurrent);
    lpPage->LoadControls();
    if (lpLabel) WriteRecordNumber(lpLabel, *lpIndex);
    lpPage->OnPaint();
}
