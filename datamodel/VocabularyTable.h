#pragma once
// Reading the fixed vocabulary tables.
//
// The tables are arrays of NUL-terminated texts (or of rows) that exist before the
// program's entry point and never change. Tables that feed combo boxes end with one
// empty string; the list code stops there. Stored values are row numbers, and a row
// number read from a file is checked against the table's length before the row is
// read, so a damaged or foreign file never reads past a table.
#include <cstdint>

// True when nIndex names one of nCount rows. Compared unsigned, so negative values
// are outside like values that are too large.
inline bool IsTableRow(int32_t nIndex, int32_t nCount)
{
    return static_cast<uint32_t>(nIndex) < static_cast<uint32_t>(nCount);
}

// Validation repair of a stored row number: a value outside its table becomes row 0.
inline void ResetOutside(int8_t& cValue, int32_t nRows)
{
    if (!IsTableRow(cValue, nRows)) cValue = 0;
}

// The number of rows of a terminated string table: the rows before its first empty
// string (what a combo box fed from the table lists).
int32_t CountTableRows(const char* const* ppTable);

// The text of row nIndex of a table of nCount rows; "" when the index is outside.
const char* TableText(const char* const* ppTable, int32_t nCount, int32_t nIndex);
