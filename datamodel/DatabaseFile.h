#pragma once
// One database file: a record file holding an int32 count and that many records.
#include <cstdint>
#include <vector>

#include "datamodel/RecordList.h"
#include "library/core/RecordFile.h"

// Reads the list from the record file just opened, and closes it. 1 when it was
// read; 0 when the file did not open (the list is unchanged) or is damaged (the list
// is unchanged and the reason is in the report log). Bytes after the last record
// mean a damaged file: the writer never leaves any, and a count that lost records
// must not pass. A file holding no records leaves the list with the one record
// fallback, so that the entry 0 that definitions and commands fall back to always
// exists.
template <class T>
int32_t LoadDatabaseFrom(CheckedVector<T>& list, RecordFile& file, const T& fallback)
{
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

// The same from the file at szPath.
template <class T>
int32_t LoadDatabaseFile(CheckedVector<T>& list, const char* szPath, const T& fallback = T())
{
    RecordFile file = OpenRecordFileRead(szPath);
    return LoadDatabaseFrom(list, file, fallback);
}

// The same from the bytes of a database file in memory.
template <class T>
int32_t LoadDatabaseBuffer(CheckedVector<T>& list, const std::vector<uint8_t>& bytes, const T& fallback = T())
{
    RecordFile file = OpenRecordBufferRead(bytes);
    return LoadDatabaseFrom(list, file, fallback);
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

// The same into memory: bytes become what the file would hold (unchanged on failure).
template <class T>
int32_t SaveDatabaseBuffer(CheckedVector<T>& list, std::vector<uint8_t>& bytes)
{
    RecordFile file = OpenRecordBufferWrite();
    bool bOk = WriteRecordList(list, file);
    if (!CloseRecordFile(file) || !bOk) return 0;
    bytes = file.TakeBuffer();
    return 1;
}
