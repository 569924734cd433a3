/*
 * Read, write and copy helpers for the byte lists and condition lists of definitions, built on the
 * shared value and record list routines.
 */
#include "datamodel/DefinitionLists.h"

#include "datamodel/RecordList.h"
#include "datamodel/ValueList.h"

bool ReadByteVector(CheckedVector<int8_t>& cgVector, RecordFile& file)
{
    return ReadValueList(cgVector, file);
}

bool WriteByteVector(const CheckedVector<int8_t>& cgVector, RecordFile& file)
{
    return WriteValueList(cgVector, file);
}

void CopyByteVector(CheckedVector<int8_t>& cgDest, const CheckedVector<int8_t>& cgSource)
{
    cgDest.assign(cgSource.begin(), cgSource.end());
}

bool ReadConditionList(CheckedVector<ConditionRecord>& cgList, RecordFile& file)
{
    CheckedVector<ConditionRecord> cgRead;
    // Reading into a temporary and swapping leaves cgList unchanged when the stream fails partway.
    if (!ReadRecordListFrom(CheckedVector<ConditionRecord>(), cgRead, file)) return false;
    cgList.swap(cgRead);
    return true;
}

bool WriteConditionList(CheckedVector<ConditionRecord>& cgList, RecordFile& file)
{
    return WriteRecordList(cgList, file);
}

void InsertInheritFlag(CheckedVector<int8_t>& cgFlags, int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= cgFlags.Count()) return;
    // Moves flags at nIndex and after up by one, dropping the last and keeping the old value at
    // nIndex, so the size never changes; {a,b,c} at index 0 becomes {a,a,b}.
    for (int32_t i = cgFlags.Count() - 1; i > nIndex; --i) cgFlags[i] = cgFlags[i - 1];
}
