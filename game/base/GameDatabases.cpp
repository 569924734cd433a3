/*
 * Loads every database list from its PathTable path, stopping at the first failure, and copies the
 * two effect lists into separate run-time vectors.
 */
#include "game/base/GameDatabases.h"

#include "datamodel/DatabaseFile.h"
#include "library/core/Log.h"

namespace {
const char* const MSG_LOAD_FAILED = "%s のロードに失敗！";

template <class T>
void CopyList(const CheckedVector<T>& source, CheckedVector<T>& copy)
{
    copy.clear();
    copy.Resize(source.Count());
    for (int32_t i = 0; i < source.Count(); ++i) {
        // Each entry is cleared before the source record is assigned into it.
        copy[i].Clear();
        copy[i] = source[i];
    }
}
}  // namespace

int32_t LoadGameDatabases(DatabaseSet& databases)
{
    int32_t bOk = 1;
    databases.ForEachList([&](auto& list, int32_t nDataPath, int32_t) {
        // After one failure the callback returns at once, so the later lists are not read.
        if (!bOk) return;
        const char* szPath = PathTable[nDataPath];
        if (LoadDatabaseFile(list, szPath)) return;
        ReportLogError(MSG_LOAD_FAILED, szPath);
        bOk = 0;
    });
    if (!bOk) return 0;
    // Runs only after every list has loaded.
    databases.FixEffectNoneEntries();
    return 1;
}

void CopyEffectRecords(const DatabaseSet& databases, CheckedVector<CharaEffectRecord>& charaEffects,
                       CheckedVector<ScrEffectRecord>& screenEffects)
{
    CopyList(databases.m_cgCharaEffect, charaEffects);
    CopyList(databases.m_cgScrEffect, screenEffects);
}
