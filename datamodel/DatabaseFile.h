#pragma once
// One database file: a record file holding an int32 count and that many records.
#include <cstdint>

#include "datamodel/RecordList.h"
#include "library/core/RecordFile.h"

// Reads the list from the file at szPath. 1 when it was read; 0 when the file does
// not open (the list is unchanged) or is damaged (the list is unchanged and the
// reason is in the report log). Bytes after the last record mean a damaged file:
// the writer never leaves any, and a count that lost records must not pass.
// A file holding no records leaves the list with the one record fallback, so that
// the entry 0 that definitions and commands fall back to always exists.
template <class T>
int32_t LoadDatabaseFile(CheckedVector<T>& list, const char* szPath, const T& fallback = T())
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) return 0;
    CheckedVector<T> cgRead;
    bool bOk = ReadRecordListFrom(list, cgRead, file);
    if (bOk && !file.AtEnd()) bOk = file.Fail("bytes after the last record");
    CloseRecordFile(file);
    if (!bOk) return 0;
    if (cgRead.empty()) cgRead.push_back(fallback);
    list.swap(cgRead);
    return 1;
}

// Writes the list to szPath (through a temporary file: a failed save keeps the
// previous file). 1, or 0 when the file cannot be created or written.
template <class T>
int32_t SaveDatabaseFile(CheckedVector<T>& list, const char* szPath)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    bool bOk = WriteRecordList(list, file);
    return (CloseRecordFile(file) && bOk) ? 1 : 0;
}
