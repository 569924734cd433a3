#pragma once
// The lists that block, character and item definitions store behind their record
// streams: the inherit-flag vector (an int32 length and one byte per flag) and the
// appearance conditions (an int32 count and the condition records).
//
// Reading checks the count against the bytes left before anything is allocated,
// and the list changes only when the whole list was read.
#include <cstdint>

#include "datamodel/ConditionRecord.h"
#include "library/core/CheckedContainers.h"
#include "library/core/RecordFile.h"

bool ReadByteVector(CheckedVector<int8_t>& cgVector, RecordFile& file);
bool WriteByteVector(const CheckedVector<int8_t>& cgVector, RecordFile& file);
// The destination takes the source's length and bytes.
void CopyByteVector(CheckedVector<int8_t>& cgDest, const CheckedVector<int8_t>& cgSource);

// The list read holds new conditions, each read by its own Read.
bool ReadConditionList(CheckedVector<ConditionRecord>& cgList, RecordFile& file);
bool WriteConditionList(CheckedVector<ConditionRecord>& cgList, RecordFile& file);

// Opens place nIndex of a flag vector whose length the caller has set: the flags
// from nIndex on move up by one place (the last one drops out); the flag at nIndex
// keeps its old value for the caller to set. How older files gain a flag for a
// field group added in the middle of the group table.
void InsertInheritFlag(CheckedVector<int8_t>& cgFlags, int32_t nIndex);
