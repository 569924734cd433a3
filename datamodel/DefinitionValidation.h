#pragma once
// Validation repairs shared by the block, character and item definitions.
#include <cstdint>

#include "datamodel/VocabularyTable.h"

// A stored choice outside its table takes the value of a new record, so that no
// data window reads past a table. nOffset is the value of row 0 (-1 when the
// value is the row - 1, 1 when it is the row + 1).
inline void ResetChoice(int8_t& cValue, int32_t nRows, int8_t cDefault, int32_t nOffset = 0)
{
    if (!IsTableRow(cValue - nOffset, nRows)) cValue = cDefault;
}

// A database index outside its list is repaired to nRepair when that is one of
// the list's records, else to 0: a repair must never itself point outside (a list
// of one record has no record 1).
template <class T>
void RepairIndex(T& nIndex, int32_t nCount, T nRepair)
{
    if (IsTableRow(nIndex, nCount)) return;
    nIndex = IsTableRow(nRepair, nCount) ? nRepair : static_cast<T>(0);
}

// A graphic number read from a file older than version 219 on the shot sheet: a
// graphic was inserted before the others, so the numbers move down by one.
const int32_t VERSION_SHOT_GRAPHIC_INSERTED = 219;
const int16_t MAX_GRAPHIC_NO = 119;
inline int16_t NextGraphicNo(int16_t nGraphic)
{
    return nGraphic >= MAX_GRAPHIC_NO ? MAX_GRAPHIC_NO : static_cast<int16_t>(nGraphic + 1);
}
