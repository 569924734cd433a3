#pragma once
// Lists of plain values inside record files: an int32 count followed by that many
// values (int8 or int32, little-endian) or stored strings (int32 length with the
// NUL, then the bytes). Also the fitting of fixed-length lists.
//
// Reading checks the count against the bytes left before anything is allocated,
// and the list changes only when the whole list was read.
#include <cstdint>
#include <string>
#include <type_traits>

#include "library/core/CheckedContainers.h"
#include "library/core/RecordFile.h"

template <class T>
bool ReadValueList(CheckedVector<T>& list, RecordFile& file)
{
    static_assert(std::is_integral<T>::value && (sizeof(T) == 1 || sizeof(T) == 4), "int8 or int32 lists");
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, sizeof(T))) return false;
    CheckedVector<T> cgRead(static_cast<size_t>(nCount));
    if (nCount && !file.ReadBytes(cgRead.data(), cgRead.size() * sizeof(T))) return false;
    list.swap(cgRead);
    return true;
}

template <class T>
bool WriteValueList(const CheckedVector<T>& list, RecordFile& file)
{
    static_assert(std::is_integral<T>::value && (sizeof(T) == 1 || sizeof(T) == 4), "int8 or int32 lists");
    file.WriteInt32(list.Count());
    if (!list.empty()) file.WriteBytes(list.data(), list.size() * sizeof(T));
    return file.Ok();
}

// Strings are taken as stored: a list of texts keeps its carriage returns.
inline bool ReadStringList(CheckedVector<std::string>& list, RecordFile& file)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, 4)) return false;
    CheckedVector<std::string> cgRead;
    for (int32_t i = 0; i < nCount; ++i) {
        cgRead.push_back(std::string());
        if (!file.ReadString(cgRead.back())) return false;
    }
    list.swap(cgRead);
    return true;
}

inline bool WriteStringList(const CheckedVector<std::string>& list, RecordFile& file)
{
    file.WriteInt32(list.Count());
    for (const std::string& str : list) file.WriteString(str);
    return file.Ok();
}

// Brings a list whose length is fixed to the length of defaults: surplus elements
// are dropped, missing ones are the defaults' elements at their places.
template <class T>
void FitToDefaults(CheckedVector<T>& list, const CheckedVector<T>& defaults)
{
    if (list.Count() > defaults.Count()) list.resize(defaults.size());
    for (int32_t i = list.Count(); i < defaults.Count(); ++i) list.push_back(defaults[i]);
}

// Opens a place in a list of fixed length: the list is sized to nLength with
// default elements, the elements from nIndex on move up by one (the last one
// drops out) and value takes place nIndex. How older files gain new entries in
// the middle of their lists.
template <class T>
void InsertAtFixedLength(CheckedVector<T>& list, int32_t nLength, int32_t nIndex, const T& value)
{
    list.Resize(nLength);
    if (nIndex < 0 || nIndex >= nLength) return;
    list.insert(list.begin() + nIndex, value);
    list.pop_back();
}
