#pragma once
// Lists of records inside a record file: an int32 count followed by the records,
// each by its own Write. Used for the database files and for the lists nested in
// database records (the animations of a set, the frames of an animation, ...).
#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// Reads a count and that many records. Element i starts as the list's element i
// when the list has one (so a member that an older file does not store keeps its
// value) and as a default record otherwise; surplus elements are dropped. An owner
// of a nested list empties it first, so all its elements start from the defaults.
//
// The count is checked against the bytes left before anything is built, and the
// elements are built one by one as they are read, so a damaged count can neither
// allocate without bound nor leave a half-read list: on failure the list is as it
// was and the file has recorded the reason in the report log.
// The reading half: the records read, seeded from seed, go to cgRead.
const int32_t RECORD_LIST_RESERVE = 64;

template <class T>
bool ReadRecordListFrom(const CheckedVector<T>& seed, CheckedVector<T>& cgRead, RecordFile& file)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, MIN_RECORD_STREAM_BYTES)) return false;
    cgRead.clear();
    // Room for the usual few records at once (a copy of a record costs more than
    // a small overallocation); a larger count grows as its records are read.
    cgRead.reserve(static_cast<size_t>(nCount < RECORD_LIST_RESERVE ? nCount : RECORD_LIST_RESERVE));
    for (int32_t i = 0; i < nCount; ++i) {
        if (i < seed.Count()) cgRead.push_back(seed[i]);
        else cgRead.push_back(T());
        if (!cgRead.back().Read(file)) return false;
    }
    return true;
}

template <class T>
bool ReadRecordList(CheckedVector<T>& list, RecordFile& file)
{
    CheckedVector<T> cgRead;
    if (!ReadRecordListFrom(list, cgRead, file)) return false;
    list.swap(cgRead);
    return true;
}

template <class T>
bool WriteRecordList(CheckedVector<T>& list, RecordFile& file)
{
    file.WriteInt32(list.Count());
    for (T& record : list)
        if (!record.Write(file)) return false;
    return file.Ok();
}
