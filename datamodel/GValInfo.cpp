#include "datamodel/GValInfo.h"

#include "datamodel/RecordList.h"
#include "library/core/RecordFile.h"

CheckedVector<GValInfoEntry> GValInfo(GVALINFO_COUNT);

int32_t LoadGValInfo(CheckedVector<GValInfoEntry>& list, const char* szPath)
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) return 0;
    // Every entry starts empty: names of the list held before never leak in.
    const CheckedVector<GValInfoEntry> noSeed;
    CheckedVector<GValInfoEntry> cgRead;
    if (!ReadRecordListFrom(noSeed, cgRead, file)) return 0;
    // Fewer names than variables would leave the lists of the dialogs without an
    // entry to select for the higher numbers.
    if (cgRead.Count() < GVALINFO_COUNT) cgRead.Resize(GVALINFO_COUNT);
    if (StripCROnRead)
        for (GValInfoEntry& entry : cgRead) entry.StripCR();
    list.swap(cgRead);
    file.Close();
    return 1;
}

int32_t SaveGValInfo(CheckedVector<GValInfoEntry>& list, const char* szPath)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    if (!WriteRecordList(list, file)) return 0;
    return file.Close() ? 1 : 0;
}
