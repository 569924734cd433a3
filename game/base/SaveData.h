#pragma once
// SaveData: the progress of the game being played: lives, scores and their sums,
// the stage being played, the world-map position and cleared worlds, the
// challenge results, the common variables, the status stock, the ranking name and
// display choices. The running progress is g_SaveData; the same record is the
// form of the story slots, the challenge file and the progress inside replays.
#include <windows.h>

#include <cstdint>
#include <string>

#include "datamodel/ExprLanguage.h"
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
const int32_t SAVE_RANKING_KIND_COUNT = 5;
const int32_t MAX_LIVES = 99;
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
    // The five values' record stream, then the definition. The definition is a
    // snapshot: it is read as stored (no inheritance from the palettes loaded
    // now, no flows dropped) and written without an inheritance source.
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

// A world-map entry of the running game: the event and its page, -1 for none.
const int32_t NO_MAP_ENTRY = -1;

class SaveData : public SerializableRecord {
public:
    SaveData();
    SaveData(const SaveData& src) = default;
    SaveData& operator=(const SaveData& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // The file form: the registered fields, the save time, the held-stock flags
    // (files of version 501 on), the stock, the stage bests, the challenges, the
    // cleared worlds and the common variables, each list as a count and its
    // elements. Read takes the whole file or nothing (false, the progress as it
    // was), brings older files up to date and ends with Validate; Write begins with
    // Validate.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;
    // Brings every value that indexes something into its range, so that whatever
    // a file held, the Game can use the progress: 1000 cleared-world flags (world
    // 0's set), 256 common variables, 25 held-stock flags, at least one stock
    // entry, one challenge entry per challenge of the project, challenges open
    // 1..count, ranking kind 0..4, last slot -1..98 (else -1, autosave off), lives
    // 0..99 or unlimited, world-map cells inside the map (else its start cell), the
    // map entry an event of the map or none.
    void Validate();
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
    // Saves this progress into story slot nSlot (0..98) with the time now. On
    // success the slot list's row shows the new time; a failure plays the error
    // sound, is reported (report log and a box) and keeps the row as it was.
    // 1 saved, 0 not.
    int32_t SaveToSlot(int32_t nSlot);
    // Story slot nSlot into this progress, then the story's lives rule. A missing
    // or damaged file (the damage is written to the report log) leaves the
    // progress as it was: 0. 1 loaded.
    int32_t LoadSlot(int32_t nSlot);
    // The challenge file, then the challenge's lives rule; 0 when there is none or
    // it is damaged (then it is set aside as "<name>.broken").
    int32_t LoadChallenge();
    // Saves into the challenge file; a failure is reported (report log and box).
    int32_t SaveChallenge();

    // The stage-start snapshot: the common variables, lives left and total score.
    void SaveStageStart();
    // Back to the snapshot: with bFull everything; without it (the hero's defeat)
    // the total score always and the common variables when the project restores
    // them on death for this play (a stage started with the Game, else the play
    // mode's setting; always for replays). The lives stay.
    void RestoreStageStart(int32_t bFull);
    // A story stage clear with its value: a new name is appended and its value
    // added to the world score; a better value replaces the stored one and adds the
    // difference; a lower one changes nothing.
    void UpdateEntryValue(const char* szName, int32_t nValue);
    // The stored value of the stage, 0 when none.
    int32_t FindEntryValue(const char* szName) const;
    // The next round: every world uncleared (world 0 stays cleared, it stands for
    // "no number"), the cursor at the world map's start cell.
    void ClearWorld();
    // Steps the ranking kind shown over the kinds the play mode keeps: nStep times
    // forward (or back when negative) to the next kind kept; 0 moves only when the
    // kind shown is not kept. Nothing when the mode keeps none.
    void SelectNextRanking(int32_t nMode, int32_t nStep);
    // The world-map entry whose stage is being played (event, page of the world
    // map), or NO_MAP_ENTRY.
    void SetMapEntry(int32_t nEvent, int32_t nPage);

    // The status stock (one entry per player), carried from stage to stage for
    // the 25 stock targets that the project switches on.
    void StoreStock(int32_t nPlayer, const cEdChara& def, int32_t nHp, int32_t nSp, int32_t nEffect,
                    int32_t nEffectMode, int32_t bEffectLoop, int32_t nTimeLeft, int32_t nLivesLeft, int32_t nBgm);
    void ApplyStock(int32_t nPlayer, cEdChara& record);
    void ApplyStockHpSp(int32_t nPlayer, int32_t& nHp, int32_t& nSp);
    void ResetStockAfterDeath();

    int32_t m_bStockValid = 0;
    CheckedVector<int32_t> m_vStockHeld;
    CheckedVector<ProgressRecord> m_vStock;
    int32_t m_nMapX = 0;
    int32_t m_nMapY = 0;
    // The world-map entry whose stage is played: the event index (stored, 4 bytes)
    // and its page (run time only); set when the world map starts a stage,
    // meaningless after a read. NO_MAP_ENTRY for none.
    int32_t m_pMapEntry = NO_MAP_ENTRY;
    int32_t m_nMapEntryPage = NO_MAP_ENTRY;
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

private:
    bool ReadParts(RecordFile& file);
    // The project keeps stock target nTarget and this progress holds a value for it.
    bool StockGivesBack(int32_t nTarget) const;
    void ApplyMigrations(int32_t nVersion);
};

// The running progress, and the progress at the start of this stage and of the
// previous one (for replays). Built registered for 501 and reset.
extern SaveData g_SaveData;
extern SaveData g_SaveAtStart;
extern SaveData g_SaveAtPrevStart;
