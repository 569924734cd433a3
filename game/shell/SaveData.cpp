/*
 * Lays out the registered fields of the save records; their order is the order of the record
 * stream. SaveData also resets a new progress and turns a stage path into the stored form.
 */
#include "game/shell/SaveData.h"

#include <cstring>

ProgressRecord::ProgressRecord()
{
    RegisterFields(CurrentDataVersion);
}

// The version argument is ignored, so a stock entry always has the same five fields. Its
// definition is registered at DATA_VERSION.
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
    // The five values come before the definition, and Write keeps the same order. When the first
    // part fails, the definition is neither read nor written.
    return SerializableRecord::Read(file) && m_Def.Read(file);
}

bool ProgressRecord::Write(RecordFile& file)
{
    return SerializableRecord::Write(file) && m_Def.Write(file);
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

// Fields added later are registered only at or above their version, so an older file is read
// without them. For example, version 190 registers m_bBackFromStage but not m_nFacing (194) or the
// previous cell (191). A new field must be added at its place in the stream, behind a version
// check.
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
    // Clear comes first. The values set after it are the ones that are not zero or empty.
    Clear();
    m_vStockHeld.assign(STOCK_FLAG_COUNT, 0);
    m_vStock.Resize(1);
    // The one stock entry is a freshly constructed ProgressRecord.
    m_vStock[0] = ProgressRecord();
    m_vWorldCleared.assign(WORLD_FLAG_COUNT, 0);
    m_vWorldCleared[0] = 1;
    m_vCommonVars.assign(COMMON_VAR_COUNT, 0);
    m_vStageBest.clear();
    m_vChallenge.clear();
    m_nChallengeOpen = 1;
    m_nLastSlot = -1;
    m_sPlayerName = "aaa";
}

// The later files of a sequence are named from the kept text: "Forest-1.stg4_501"
// is kept as "Forest." and its second file is "Forest-2.stg4_...". A '-' or '.'
// is never the second byte of a double-byte character, so bytes are compared.
void SaveData::SetStageFile(const char* szPath)
{
    m_sStageFile = szPath ? szPath : "";
    m_bSequence = 0;
    size_t nMinus = std::string::npos;
    // Scans from the end with the i-- > 0 form, so i runs from size-1 down to 0 and never wraps.
    // The break keeps the last "-1".
    for (size_t i = m_sStageFile.size(); i-- > 0;) {
        if (m_sStageFile[i] == '-' && i + 1 < m_sStageFile.size() && m_sStageFile[i + 1] == '1') {
            nMinus = i;
            break;
        }
    }
    // The scan runs first, so an empty path leaves m_bSequence 0 and the text empty.
    if (m_sStageFile.empty()) return;
    if (nMinus != std::string::npos) {
        m_bSequence = 1;
        m_sStageFile.resize(nMinus + 1);
        m_sStageFile[nMinus] = '.';
        return;
    }
    size_t nDot = m_sStageFile.rfind('.');
    // For example, "Cave.stg4_501" has its last '.' at 4 and becomes "Cave.".
    m_sStageFile.resize(nDot == std::string::npos ? 0 : nDot + 1);
}
