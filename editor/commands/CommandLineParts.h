#pragma once
// What the command lines read of a command and of the project, read checked. A list
// rebuilds every line on every refresh, so one damaged command must not end the
// Editor: a parameter the command lacks reads 0, a block it lacks reads as a new
// block, and a name looked up by a stored value is empty when the value names no row.
#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

// Parameter n of the command; 0 when the command has no such parameter.
int32_t CommandParam(const CommandRecord& cmd, int32_t n);
// The command's move or shot block, or a default block when it has none.
const cEdMove& CommandMove(const CommandRecord& cmd);
const cEdShot& CommandShot(const CommandRecord& cmd);

// Row nIndex of a string table closed by an empty row; "" for an index outside the
// rows before the closing one.
template <int32_t N>
const char* RowText(const char* const (&table)[N], int32_t nIndex)
{
    return TableText(table, N - 1, nIndex);
}

// The name of record nIndex of a list of named records.
template <class T>
const char* RecordNameAt(const CheckedVector<T>& list, int32_t nIndex)
{
    return IsTableRow(nIndex, list.Count()) ? list[nIndex].m_strName.c_str() : "";
}

// The name of entry nIndex of a block, character or item palette (PALETTE_BLOCK ..
// PALETTE_ITEM): the common palette for nWhich 0, the open stage's for 1.
const char* PaletteEntryName(int32_t nObjectKind, int32_t nWhich, int32_t nIndex);
// The name of variable nIndex: a common variable for nScope 0, a variable of the open
// stage for 1.
const char* VariableName(int32_t nScope, int32_t nIndex);
// The name of character variable nNumber (1..8, as the status dialogs store it).
const char* CharaVariableName(int32_t nNumber);

// Appends " 「NNN name」": the index written with three digits and the name.
void AppendNumberedName(StringEx& strOut, int32_t nIndex, const char* szName);
