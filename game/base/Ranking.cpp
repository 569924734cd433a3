/*
 * Stores a stage's rankings: a set of Rankings, each an order flag plus rows of name and value.
 * Each is read and written as a record stream with a count before each vector. Reads fill copies
 * and replace the object only when the whole stream was read. The set is normalised after reading
 * and before saving, so code that indexes rankings by kind and rows by position can rely on their
 * counts. Paths come from the mode's folder and the stage's file name.
 */
#include "game/base/Ranking.h"

#include <cstdio>

#include "datamodel/PathTable.h"
#include "game/base/PlayerFiles.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

RankingSetRecord GameRankings;

namespace {

// Files before this version kept the HP and SP rankings lower-first.
const int32_t VERSION_RANKING_HP_SP_ORDER = 181;
const int32_t MODE_FOLDERS[] = {PATH_RANKING_STORY_DIR, PATH_RANKING_CHALLENGE_DIR, PATH_RANKING_FREE_DIR};
const int32_t MODE_FOLDER_COUNT = 3;

}  // namespace

RankingEntryRecord::RankingEntryRecord()
{
    RegisterFields(CurrentDataVersion);
}

void RankingEntryRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_bValid, 1);
    AddString(&m_strName, 1);
    AddField4(&m_nValue, 1);
}

Ranking::Ranking()
{
    RegisterFields(CurrentDataVersion);
}

void Ranking::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_bHigherFirst, 1);
}

bool Ranking::Read(RecordFile& file)
{
    // Reading into a copy means a failure partway leaves this ranking unchanged.
    Ranking read(*this);
    if (!read.SerializableRecord::Read(file)) return false;
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, MIN_RECORD_STREAM_BYTES)) return false;
    CheckedVector<RankingEntryRecord> cgEntries(static_cast<size_t>(nCount));
    for (RankingEntryRecord& entry : cgEntries)
        if (!entry.Read(file)) return false;
    // The rows are as many as the file held; RankingSetRecord::Normalise fixes the count
    // afterwards.
    read.m_vEntries.swap(cgEntries);
    *this = read;
    return true;
}

bool Ranking::Write(RecordFile& file)
{
    // The count follows the record's fields, the order Read expects.
    if (!SerializableRecord::Write(file) || !file.WriteInt32(m_vEntries.Count())) return false;
    for (RankingEntryRecord& entry : m_vEntries)
        if (!entry.Write(file)) return false;
    return true;
}

int32_t Ranking::FindInsertPosition(int32_t nValue) const
{
    for (int32_t i = 0; i < m_vEntries.Count(); ++i) {
        const RankingEntryRecord& entry = m_vEntries[i];
        // An invalid row is taken at once, so blank rows fill before any shifting.
        if (!entry.m_bValid) return i;
        // The strict comparison keeps equal values above the new one: higher-first rows 900, 800,
        // 700 with a new 800 insert at row 2.
        if (m_bHigherFirst ? entry.m_nValue < nValue : entry.m_nValue > nValue) return i;
    }
    return -1;
}

void Ranking::Insert(const char* szName, int32_t nValue)
{
    RankingEntryRecord entry;
    entry.m_bValid = 1;
    entry.m_strName = szName ? szName : "";
    entry.m_nValue = nValue;
    const int32_t nRow = FindInsertPosition(nValue);
    // Inserting then dropping the last row keeps the row count; when no row qualifies, the pushed
    // entry is the one dropped, so it does not enter.
    if (nRow >= 0) m_vEntries.insert(m_vEntries.begin() + nRow, entry);
    else m_vEntries.push_back(entry);
    m_vEntries.pop_back();
}

void Ranking::NormaliseEntries()
{
    // The order is reset to lower-first; callers set their kind's order afterwards.
    m_bHigherFirst = 0;
    NormaliseRows();
}

void Ranking::NormaliseRows()
{
    m_vEntries.Resize(RANKING_ROWS);
}

int32_t RankingHigherFirst(int32_t nKind)
{
    // Only the clear-time kind ranks lower values first.
    return nKind == RANKING_CLEAR_TIME ? 0 : 1;
}

RankingSetRecord::RankingSetRecord()
{
    RegisterFields(CurrentDataVersion);
    Reset();
}

void RankingSetRecord::RegisterFields(int32_t)
{
    ClearFields();
}

bool RankingSetRecord::Read(RecordFile& file)
{
    // The version of the file being read is taken before any ranking is read.
    const int32_t nVersion = FileDataVersion;
    RankingSetRecord read(*this);
    if (!read.SerializableRecord::Read(file)) return false;
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, MIN_RECORD_STREAM_BYTES)) return false;
    CheckedVector<Ranking> cgRankings(static_cast<size_t>(nCount));
    for (Ranking& ranking : cgRankings) {
        // Each ranking starts blank and lower-first, and its Read then overwrites it.
        ranking.NormaliseEntries();
        if (!ranking.Read(file)) return false;
    }
    read.m_vRankings.swap(cgRankings);
    read.Normalise();
    // Files older than version 181 have the HP and SP rankings turned to higher-first.
    if (nVersion < VERSION_RANKING_HP_SP_ORDER) {
        read.m_vRankings[RANKING_HP_LEFT].m_bHigherFirst = 1;
        read.m_vRankings[RANKING_SP_LEFT].m_bHigherFirst = 1;
    }
    *this = read;
    return true;
}

bool RankingSetRecord::Write(RecordFile& file)
{
    if (!SerializableRecord::Write(file) || !file.WriteInt32(m_vRankings.Count())) return false;
    for (Ranking& ranking : m_vRankings)
        if (!ranking.Write(file)) return false;
    return true;
}

// The drawing and the registration index five rankings of twenty rows, whatever
// the file held: missing rankings come blank with their kind's order.
void RankingSetRecord::Normalise()
{
    // Rankings beyond the kinds known are dropped.
    if (m_vRankings.Count() > RANKING_COUNT) m_vRankings.Resize(RANKING_COUNT);
    for (int32_t k = m_vRankings.Count(); k < RANKING_COUNT; ++k) {
        Ranking blank;
        blank.NormaliseEntries();
        blank.m_bHigherFirst = RankingHigherFirst(k);
        m_vRankings.push_back(blank);
    }
    // Every ranking is cut or padded to the fixed number of rows.
    for (Ranking& ranking : m_vRankings) ranking.NormaliseRows();
}

void RankingSetRecord::Reset()
{
    Clear();
    Ranking blank;
    blank.NormaliseEntries();
    m_vRankings.assign(RANKING_COUNT, blank);
    // Each kind gets its order after the copies are made, since one blank was copied to all.
    for (int32_t k = 0; k < RANKING_COUNT; ++k) m_vRankings[k].m_bHigherFirst = RankingHigherFirst(k);
}

std::string RankingPath(int32_t nMode, const char* szStage)
{
    // An unknown mode gives an empty path, which Load and Save treat as failure.
    if (nMode < 0 || nMode >= MODE_FOLDER_COUNT) return std::string();
    char szName[MAX_PATH];
    BoundedCopy(szName, sizeof szName, szStage ? szStage : "");
    // Only the stage's file name is kept, so the file always lands in the mode's folder.
    StripDirectory(szName);
    char szPath[MAX_PATH * 2];
    // The suffix is joined directly after the name, with nothing added between.
    snprintf(szPath, sizeof szPath, "%s%s%s", PathTable[MODE_FOLDERS[nMode]], szName, "rkg");
    return szPath;
}

int32_t RankingSetRecord::Load(RankingSetRecord& set, int32_t nMode, const char* szStage)
{
    const std::string strPath = RankingPath(nMode, szStage);
    // A refused file is set aside, and any failure leaves a freshly reset set for the caller.
    if (!strPath.empty() && LoadPlayerFile(set, strPath.c_str(), true)) return 1;
    set.Reset();
    return 0;
}

int32_t RankingSetRecord::Save(RankingSetRecord& set, int32_t nMode, const char* szStage)
{
    const std::string strPath = RankingPath(nMode, szStage);
    if (strPath.empty()) return 0;
    // Normalising before saving means the file always holds the full counts.
    set.Normalise();
    return SavePlayerFile(set, strPath.c_str());
}
