#include "game/base/SaveData.h"

#include <algorithm>
#include <cstring>

#include "datamodel/FlowRecord.h"
#include "datamodel/ReadAsStored.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/FreePlay.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"

namespace {

const int32_t LAST_VERSION_WITHOUT_HELD_FLAGS = 500;
const int32_t LAST_SLOT_INDEX = 98;

// A count that must be 0 or more and that the rest of the file can hold.
bool ReadIntList(RecordFile& file, CheckedVector<int32_t>& cgList)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, sizeof(int32_t))) return false;
    CheckedVector<int32_t> cgRead(static_cast<size_t>(nCount));
    if (nCount > 0 && !file.ReadBytes(cgRead.data(), static_cast<size_t>(nCount) * sizeof(int32_t))) return false;
    cgList.swap(cgRead);
    return true;
}

bool WriteIntList(RecordFile& file, const CheckedVector<int32_t>& cgList)
{
    if (!file.WriteInt32(cgList.Count())) return false;
    return cgList.empty() || file.WriteBytes(cgList.data(), cgList.size() * sizeof(int32_t));
}

// Each element is a blank record (registered for the current version, cleared)
// that reads itself.
template <class T>
bool ReadRecords(RecordFile& file, CheckedVector<T>& cgList)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, MIN_RECORD_STREAM_BYTES)) return false;
    CheckedVector<T> cgRead(static_cast<size_t>(nCount));
    for (T& record : cgRead) {
        record.Clear();
        if (!record.Read(file)) return false;
    }
    cgList.swap(cgRead);
    return true;
}

template <class T>
bool WriteRecords(RecordFile& file, CheckedVector<T>& cgList)
{
    if (!file.WriteInt32(cgList.Count())) return false;
    for (T& record : cgList)
        if (!record.Write(file)) return false;
    return true;
}

// A cell of the world map, else the start cell (the map may have shrunk since).
void KeepCellOnMap(int32_t& nX, int32_t& nY)
{
    if (nX < 0 || nX >= ProjectWorldMap.m_nWidth) nX = ProjectWorldMap.m_nStartX;
    if (nY < 0 || nY >= ProjectWorldMap.m_nHeight) nY = ProjectWorldMap.m_nStartY;
}

void KeepLives(int32_t& nLives)
{
    if (nLives != UNLIMITED_LIVES) ClampInt(nLives, 0, MAX_LIVES);
}

}  // namespace

ProgressRecord::ProgressRecord()
{
    RegisterFields(CurrentDataVersion);
}

void ProgressRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nHp, 1);
    AddField4(&m_nSp, 1);
    AddField4(&m_nTimeLeft, 1);
    AddField4(&m_nLivesLeft, 1);
    AddField4(&m_nBgm, 1);
    m_Def.RegisterFields(DATA_VERSION);
}

bool ProgressRecord::Read(RecordFile& file)
{
    // A replay reads its whole file as stored; a save slot or the challenge file
    // gives the stocked definition its stored values but, like every flow list the
    // Game reads, not its test-play-only flows.
    const bool bWholeFileAsStored = ReadingAsStored();
    cEdChara def;
    {
        ReadAsStoredScope asStored;
        if (!SerializableRecord::Read(file) || !def.Read(file)) return false;
    }
    if (!bWholeFileAsStored) DropTestPlayOnlyFlowsOfSnapshot(def.m_cgFlow);
    m_Def = def;
    return true;
}

// Stored without a source, the values read back are the values stored even where
// a palette that the definition inherited from has changed since.
bool ProgressRecord::Write(RecordFile& file)
{
    if (!SerializableRecord::Write(file)) return false;
    cEdChara def = m_Def;
    def.m_cInheritKind = 0;
    def.m_nInheritIndex = 0;
    return def.Write(file);
}

NamedCounterRecord::NamedCounterRecord()
{
    RegisterFields(CurrentDataVersion);
}

void NamedCounterRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddString(&m_strName, 1);
    AddField4(&m_nValue, 1);
}

ChallengeRecord::ChallengeRecord()
{
    RegisterFields(CurrentDataVersion);
}

void ChallengeRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_bCleared, 1);
    AddField4(&m_nBestScore, 1);
}

SaveData::SaveData()
{
    RegisterFields(DATA_VERSION);
    Reset();
}

void SaveData::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField4(&m_bStockValid, 1);
    AddField4(&m_nMapX, 1);
    AddField4(&m_nMapY, 1);
    AddField4(&m_pMapEntry, 1);
    AddField4(&m_nRound, 1);
    AddString(&m_sStageFile, 1);
    AddField4(&m_nStageNo, 1);
    AddField4(&m_nSeqNo, 1);
    AddField4(&m_nLives, 1);
    AddField4(&m_nLivesLeft, 1);
    AddField4(&m_nScore, 1);
    AddField4(&m_nTotalScore, 1);
    AddField4(&m_nWorldScore, 1);
    AddField4(&m_nSumTimeLeft, 1);
    AddField4(&m_nSumPlayTime, 1);
    if (nVersion >= VERSION_SAVE_HP_SP_SUMS) {
        AddField4(&m_nSumHpLeft, 1);
        AddField4(&m_nSumSpLeft, 1);
    }
    AddField4(&m_bSequence, 1);
    AddField4(&nStageBgm, 1);
    if (nVersion >= VERSION_SAVE_BGM_LOOP) AddField4(&bStageBgmLoop, 1);
    if (nVersion >= VERSION_SAVE_BACK_FROM_STAGE) {
        if (nVersion >= VERSION_SAVE_FACING) AddField4(&m_nFacing, 1);
        AddField4(&m_bBackFromStage, 1);
        if (nVersion >= VERSION_SAVE_PREV_CELL) {
            AddField4(&m_nPrevX, 1);
            AddField4(&m_nPrevY, 1);
        }
    }
    AddField4(&m_nChallengeOpen, 1);
    AddField4(&m_nLastSlot, 1);
    if (nVersion >= VERSION_SAVE_AUTO_SAVE) AddField4(&m_bAutoSave, 1);
    AddString(&m_sPlayerName, 1);
    AddField4(&m_bShowRanking, 1);
    AddField4(&m_nRankingKind, 1);
}

void SaveData::Reset()
{
    Clear();
    m_vStockHeld.assign(STOCK_FLAG_COUNT, 0);
    m_vStock.Resize(1);
    m_vStock[0] = ProgressRecord();
    m_vWorldCleared.assign(WORLD_FLAG_COUNT, 0);
    m_vWorldCleared[0] = 1;
    m_vCommonVars.assign(COMMON_VAR_COUNT, 0);
    m_vStageBest.clear();
    m_vChallenge.clear();
    m_nChallengeOpen = 1;
    m_nLastSlot = -1;
    m_pMapEntry = m_nMapEntryPage = NO_MAP_ENTRY;
    m_sPlayerName = "aaa";
}

bool SaveData::Read(RecordFile& file)
{
    SaveData read(*this);
    if (!read.ReadParts(file)) return false;
    *this = read;
    return true;
}

bool SaveData::ReadParts(RecordFile& file)
{
    const int32_t nVersion = FileDataVersion;
    if (!SerializableRecord::Read(file) || !file.ReadBytes(&m_SaveTime, sizeof m_SaveTime)) return false;
    if (nVersion > LAST_VERSION_WITHOUT_HELD_FLAGS && !ReadIntList(file, m_vStockHeld)) return false;
    if (!ReadRecords(file, m_vStock) || !ReadRecords(file, m_vStageBest) || !ReadRecords(file, m_vChallenge) ||
        !ReadIntList(file, m_vWorldCleared) || !ReadIntList(file, m_vCommonVars))
        return false;
    m_nMapEntryPage = NO_MAP_ENTRY;
    if (nVersion <= LAST_VERSION_WITHOUT_HELD_FLAGS) ApplyMigrations(nVersion);
    Validate();
    return true;
}

// The fields an older file did not store take the values that keep its meaning;
// its stock was given back whole, so every target holds.
void SaveData::ApplyMigrations(int32_t nVersion)
{
    if (nVersion < VERSION_SAVE_BGM_LOOP) bStageBgmLoop = 1;
    if (nVersion < VERSION_SAVE_AUTO_SAVE) m_bAutoSave = 0;
    if (nVersion < VERSION_SAVE_HP_SP_SUMS) m_nSumHpLeft = m_nSumSpLeft = 0;
    if (nVersion < VERSION_SAVE_BACK_FROM_STAGE) m_bBackFromStage = 0;
    if (nVersion <= VERSION_SAVE_BACK_FROM_STAGE) m_nPrevX = m_nPrevY = 0;
    if (nVersion < VERSION_SAVE_FACING) m_nFacing = 0;
    m_vStockHeld.assign(STOCK_FLAG_COUNT, 1);
}

bool SaveData::Write(RecordFile& file)
{
    Validate();
    // The file carries the current data version: it holds what a file of that
    // version holds.
    const bool bHeldFlags = CurrentDataVersion > LAST_VERSION_WITHOUT_HELD_FLAGS;
    return SerializableRecord::Write(file) && file.WriteBytes(&m_SaveTime, sizeof m_SaveTime) &&
           (!bHeldFlags || WriteIntList(file, m_vStockHeld)) && WriteRecords(file, m_vStock) &&
           WriteRecords(file, m_vStageBest) &&
           WriteRecords(file, m_vChallenge) && WriteIntList(file, m_vWorldCleared) &&
           WriteIntList(file, m_vCommonVars);
}

void SaveData::Validate()
{
    KeepCellOnMap(m_nMapX, m_nMapY);
    KeepCellOnMap(m_nPrevX, m_nPrevY);
    if (m_pMapEntry < 0 || m_pMapEntry >= ProjectWorldMap.m_cgEvents.Count())
        m_pMapEntry = m_nMapEntryPage = NO_MAP_ENTRY;
    m_vWorldCleared.resize(WORLD_FLAG_COUNT, 0);
    m_vWorldCleared[0] = 1;
    m_vCommonVars.resize(COMMON_VAR_COUNT, 0);
    m_vStockHeld.resize(STOCK_FLAG_COUNT, 0);
    if (m_vStock.empty()) m_vStock.Resize(1);
    const int32_t nChallenges = std::max<int32_t>(ProjectSystemData.m_nChallengeWorlds, 0);
    m_vChallenge.resize(static_cast<size_t>(nChallenges));
    // At most the project's challenges (none open in a project without any), at
    // least the first of them.
    ClampInt(m_nChallengeOpen, std::min<int32_t>(nChallenges, 1), nChallenges);
    if (m_nRankingKind < 0 || m_nRankingKind >= SAVE_RANKING_KIND_COUNT) m_nRankingKind = 0;
    if (m_nLastSlot < -1 || m_nLastSlot > LAST_SLOT_INDEX) {
        m_nLastSlot = -1;
        m_bAutoSave = 0;
    }
    KeepLives(m_nLives);
    KeepLives(m_nLivesLeft);
}

void SaveData::SaveStageStart()
{
    m_vCommonVarsAtStart = m_vCommonVars;
    m_nLivesLeftAtStart = m_nLivesLeft;
    m_nTotalScoreAtStart = m_nTotalScore;
}

namespace {

// Whether the project restores the common variables when the hero is defeated in
// the play under way.
bool RestoresVarsOnDeath()
{
    const SystemData& sys = ProjectSystemData;
    if (bStartupStage) return sys.m_bTestPlayResetVars != 0;
    switch (g_SceneManager.m_nPlayMode) {
    case GAME_STORY: return sys.m_bStoryResetVars != 0;
    case GAME_CHALLENGE: return sys.m_bChallengeResetVars != 0;
    case GAME_FREE: return sys.m_bFreeResetVars != 0;
    default: return true;
    }
}

}  // namespace

void SaveData::RestoreStageStart(int32_t bFull)
{
    if (bFull || RestoresVarsOnDeath()) m_vCommonVars = m_vCommonVarsAtStart;
    if (bFull) m_nLivesLeft = m_nLivesLeftAtStart;
    m_nTotalScore = m_nTotalScoreAtStart;
}

void SaveData::UpdateEntryValue(const char* szName, int32_t nValue)
{
    const char* szKey = szName ? szName : "";
    for (NamedCounterRecord& entry : m_vStageBest) {
        if (lstrcmpA(entry.m_strName.c_str(), szKey) != 0) continue;
        if (entry.m_nValue < nValue) {
            m_nWorldScore += nValue - entry.m_nValue;
            entry.m_nValue = nValue;
        }
        return;
    }
    NamedCounterRecord entry;
    entry.m_strName = szKey;
    entry.m_nValue = nValue;
    m_vStageBest.push_back(entry);
    m_nWorldScore += nValue;
}

int32_t SaveData::FindEntryValue(const char* szName) const
{
    const char* szKey = szName ? szName : "";
    for (const NamedCounterRecord& entry : m_vStageBest)
        if (lstrcmpA(entry.m_strName.c_str(), szKey) == 0) return entry.m_nValue;
    return 0;
}

void SaveData::ClearWorld()
{
    m_nRound += 1;
    std::fill(m_vWorldCleared.begin(), m_vWorldCleared.end(), 0);
    if (!m_vWorldCleared.empty()) m_vWorldCleared[0] = 1;
    m_nMapX = ProjectWorldMap.m_nStartX;
    m_nMapY = ProjectWorldMap.m_nStartY;
}

namespace {

// The ranking kinds the play mode keeps, one flag per kind.
void RankingKindsKept(int32_t nMode, bool (&bKept)[SAVE_RANKING_KIND_COUNT], int32_t& nKept)
{
    nKept = 0;
    for (int32_t k = 0; k < SAVE_RANKING_KIND_COUNT; ++k) {
        bKept[k] = false;
        if (nMode < 0 || nMode >= ProjectSystemData.m_cgRankings.Count()) continue;
        const CheckedVector<int8_t>& cgKinds = ProjectSystemData.m_cgRankings[nMode].m_cgKinds;
        bKept[k] = k < cgKinds.Count() && cgKinds[k] != 0;
        if (bKept[k]) ++nKept;
    }
}

}  // namespace

// Every move is bounded: a kind outside the five (a damaged save) starts from
// kind 0, each step looks at five kinds at most, and a step count beyond one
// round of the kept kinds is reduced to what it comes to.
void SaveData::SelectNextRanking(int32_t nMode, int32_t nStep)
{
    bool bKept[SAVE_RANKING_KIND_COUNT];
    int32_t nKept = 0;
    RankingKindsKept(nMode, bKept, nKept);
    if (nKept == 0) return;
    if (m_nRankingKind < 0 || m_nRankingKind >= SAVE_RANKING_KIND_COUNT) m_nRankingKind = 0;
    const int32_t nDir = nStep < 0 ? SAVE_RANKING_KIND_COUNT - 1 : 1;
    int64_t nSteps = nStep < 0 ? -static_cast<int64_t>(nStep) : nStep;
    if (nSteps > 0) nSteps = 1 + (nSteps - 1) % nKept;
    auto moveToKept = [&]() {
        for (int32_t nMove = 0; nMove < SAVE_RANKING_KIND_COUNT; ++nMove) {
            m_nRankingKind = (m_nRankingKind + nDir) % SAVE_RANKING_KIND_COUNT;
            if (bKept[m_nRankingKind]) return;
        }
    };
    if (nSteps == 0) {
        if (!bKept[m_nRankingKind]) moveToKept();
        return;
    }
    for (int64_t s = 0; s < nSteps; ++s) moveToKept();
}

void SaveData::SetMapEntry(int32_t nEvent, int32_t nPage)
{
    m_pMapEntry = nEvent;
    m_nMapEntryPage = nEvent < 0 ? NO_MAP_ENTRY : nPage;
}

// The later files of a sequence are named from the kept text: "Forest-1.stg4_501"
// is kept as "Forest." and its second file is "Forest-2.stg4_...". A '-' or '.'
// is never the second byte of a double-byte character, so bytes are compared.
void SaveData::SetStageFile(const char* szPath)
{
    m_sStageFile = szPath ? szPath : "";
    m_bSequence = 0;
    size_t nMinus = std::string::npos;
    // From the last pair that fits in the text: a '-' needs a '1' after it.
    for (size_t i = m_sStageFile.size() < 2 ? 0 : m_sStageFile.size() - 1; i-- > 0;) {
        if (m_sStageFile[i] == '-' && m_sStageFile[i + 1] == '1') {
            nMinus = i;
            break;
        }
    }
    if (m_sStageFile.empty()) return;
    if (nMinus != std::string::npos) {
        m_bSequence = 1;
        m_sStageFile.resize(nMinus + 1);
        m_sStageFile[nMinus] = '.';
        return;
    }
    size_t nDot = m_sStageFile.rfind('.');
    m_sStageFile.resize(nDot == std::string::npos ? 0 : nDot + 1);
}
