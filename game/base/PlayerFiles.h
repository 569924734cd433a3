#pragma once
// The rules every file of the player (save slots, the challenge file, rankings,
// the options) follows:
// - a save goes through the record file's temporary-and-replace, so a failed or
//   interrupted save keeps the previous file; its real result is returned and a
//   failure is reported once: a line in the report log and the box
//   "<path> の保存に失敗しました！";
// - a read goes into a temporary record and only a whole, validated file is
//   taken; a refused file leaves its reason in the report log;
// - a refused challenge or ranking file is set aside as "<name>.broken" (replacing
//   an older one), so that the next save does not silently overwrite what the
//   player may still want back.
#include <cstdint>

#include "library/core/SerializableRecord.h"

// Saves the record to szPath; a failure is reported. 1 saved, 0 not.
int32_t SavePlayerFile(SerializableRecord& record, const char* szPath);
// The report of a failed save (for saves that fail before a record is written).
void ReportPlayerFileSaveFailure(const char* szPath);

// A refused file that exists becomes "<name>.broken"; 1 when it was moved.
int32_t SetAsideBrokenFile(const char* szPath);

// Loads szPath into the record through a temporary copy of it: 1 when the whole
// file was read (the record then holds it), 0 when the file is missing or refused
// (the record as it was). With bSetAside a refused file that exists is renamed to
// "<name>.broken".
template <class T>
int32_t LoadPlayerFile(T& record, const char* szPath, bool bSetAside)
{
    T read(record);
    if (read.Load(szPath)) {
        record = read;
        return 1;
    }
    if (bSetAside) SetAsideBrokenFile(szPath);
    return 0;
}

