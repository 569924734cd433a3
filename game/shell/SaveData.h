#pragma once
// SaveData: the progress of the game being played: lives, scores and their sums,
// the stage being played, the world-map position and cleared worlds, the
// challenge results, the common variables, the status stock, the ranking name and
// display choices. The running progress is g_SaveData; the same record is the
// form of the story slots, the challenge file and the progress inside replays.
#include <windows.h>

#include <cstdint>
#include <string>

#include "datamodel/cEdChara.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// Registered fields added over the versions.
const int32_t VERSION_SAVE_BGM_LOOP = 166;
const int32_t VERSION_SAVE_AUTO_SAVE = 169;
const int32_t VERSION_SAVE_HP_SP_SUMS = 182;
const int32_t VERSION_SAVE_BACK_FROM_STAGE = 190;
const int32_t VERSION_SAVE_PREV_CELL = 191;
const int32_t VERSION_SAVE_FACING = 194;

const int32_t STOCK_FLAG_COUNT = 25;    // one held flag per stock target
const int32_t WORLD_FLAG_COUNT = 1000;  // cleared flag per world number
const int32_t COMMON_VAR_COUNT = 256;
// Lives of a play without a limit.
const int32_t UNLIMITED_LIVES = 999999;

// One entry of the status stock (one per player): the stored definition values in
// a character definition, and five values of their own.
class ProgressRecord : public SerializableRecord {
public:
    ProgressRecord();
    ProgressRecord(const ProgressRecord& src) = default;
    ProgressRecord& operator=(const ProgressRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // The five values' record stream, then the definition.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    cEdChara m_Def;
    int32_t m_nHp = 0;
    int32_t m_nSp = 0;
    int32_t m_nTimeLeft = 0;
    int32_t m_nLivesLeft = 0;
    int32_t m_nBgm = 0;
};

// The best value reached on one stage, by its stored file name.
class NamedCounterRecord : public SerializableRecord {
public:
    NamedCounterRecord();
    NamedCounterRecord(const NamedCounterRecord& src) = default;
    NamedCounterRecord& operator=(const NamedCounterRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;

    std::string m_strName;
    int32_t m_nValue = 0;
};

// One challenge: cleared, and its best total score.
class ChallengeRecord : public SerializableRecord {
public:
    ChallengeRecord();
    ChallengeRecord(const ChallengeRecord& src) = default;
    ChallengeRecord& operator=(const ChallengeRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;

    int32_t m_bCleared = 0;
    int32_t m_nBestScore = 0;
};

class SaveData : public SerializableRecord {
public:
    SaveData();
    SaveData(const SaveData& src) = default;
    SaveData& operator=(const SaveData& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // A new, empty progress: every registered field 0 and string empty, the stock
    // empty (25 clear held flags, one blank entry), 1000 clear world flags but
    // world 0's, 256 zero common variables, no stage bests or challenges, challenge
    // 1 open, no slot used, the player name "aaa". The stage-start snapshot and the
    // save time are left as they are.
    void Reset();
    // Keeps the path of the stage being played in its stored form (a null path
    // counts as empty): the first file of a sequence (the last "-1" of the path)
    // as the text before that "-" with a "." after it, and m_bSequence set; any
    // other path without its extension, the "." kept (a path without a "." becomes
    // empty). Rankings and stage bests know a stage by this form.
    void SetStageFile(const char* szPath);

    int32_t m_bStockValid = 0;
    CheckedVector<int32_t> m_vStockHeld;
    CheckedVector<ProgressRecord> m_vStock;
    int32_t m_nMapX = 0;
    int32_t m_nMapY = 0;
    // The world-map entry page whose stage is played, as the world map numbers it;
    // set when the world map starts a stage, meaningless after a read.
    int32_t m_pMapEntry = 0;
    CheckedVector<int32_t> m_vWorldCleared;
    int32_t m_nRound = 0;
    CheckedVector<int32_t> m_vCommonVars;
    std::string m_sStageFile;
    int32_t m_nStageNo = 0;
    int32_t m_nSeqNo = 0;
    int32_t m_nLives = 0;
    int32_t m_nLivesLeft = 0;
    int32_t m_nScore = 0;
    int32_t m_nTotalScore = 0;
    int32_t m_nWorldScore = 0;
    int32_t m_nSumTimeLeft = 0;
    int32_t m_nSumPlayTime = 0;  // 1/100 s
    int32_t m_nSumHpLeft = 0;    // [182]
    int32_t m_nSumSpLeft = 0;    // [182]
    int32_t m_bSequence = 0;
    int32_t nStageBgm = 0;       // music database number of the stage music last asked for
    int32_t bStageBgmLoop = 0;   // [166]
    int32_t m_nFacing = 0;       // [194] 0 down, 1 up, 2 left, 3 right
    int32_t m_bBackFromStage = 0;  // [190]
    int32_t m_nPrevX = 0;        // [191]
    int32_t m_nPrevY = 0;        // [191]
    CheckedVector<NamedCounterRecord> m_vStageBest;
    int32_t m_nChallengeOpen = 0;
    CheckedVector<ChallengeRecord> m_vChallenge;
    CheckedVector<int32_t> m_vCommonVarsAtStart;
    int32_t m_nLivesLeftAtStart = 0;
    int32_t m_nTotalScoreAtStart = 0;
    int32_t m_nLastSlot = 0;
    int32_t m_bAutoSave = 0;     // [169]
    SYSTEMTIME m_SaveTime = {};
    std::string m_sPlayerName;
    int32_t m_bShowRanking = 0;
    int32_t m_nRankingKind = 0;  // 0 score, 1 time left, 2 clear time, 3 HP left, 4 SP left
};

// The running progress, and the progress at the start of this stage and of the
// previous one (for replays). Built registered for 501 and reset.
extern SaveData g_SaveData;
extern SaveData g_SaveAtStart;
extern SaveData g_SaveAtPrevStart;
