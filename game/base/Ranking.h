#pragma once
// The rankings of a stage: five rankings (score, time left, clear time, HP left,
// SP left) of the best 20 results each, kept per stage in a file under the player
// folder of the play mode, and the drawing of a ranking and of the result tally.
//
// File (<folder><stage file name>rkg): the data version; the set's empty record
// stream; int32 number of rankings; per ranking its record stream (int32
// higher-first), int32 number of entries and each entry's record stream (int32
// valid, int32 value, the name).
#include <cstdint>
#include <string>

#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawSurface.h"

const int32_t RANKING_COUNT = 5;
const int32_t RANKING_ROWS = 20;
enum RankingKind : int32_t { RANKING_SCORE, RANKING_TIME_LEFT, RANKING_CLEAR_TIME, RANKING_HP_LEFT, RANKING_SP_LEFT };

// One row: a result (valid) or an empty row.
class RankingEntryRecord : public SerializableRecord {
public:
    RankingEntryRecord();
    RankingEntryRecord(const RankingEntryRecord& src) = default;
    RankingEntryRecord& operator=(const RankingEntryRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;

    int32_t m_bValid = 0;
    std::string m_strName;
    int32_t m_nValue = 0;
};

class Ranking : public SerializableRecord {
public:
    Ranking();
    Ranking(const Ranking& src) = default;
    Ranking& operator=(const Ranking& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // The own field, then the entries (a count and the records).
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // The row a new value takes: the first empty row, or the first whose value it
    // beats (equal values stay ahead of it); -1 when it ranks nowhere.
    int32_t FindInsertPosition(int32_t nValue) const;
    // Puts the result at its row; the list keeps its length, so the last row
    // drops out (and a value that ranks nowhere changes nothing).
    void Insert(const char* szName, int32_t nValue);
    // A blank ranking: higher-first 0 and exactly RANKING_ROWS rows (rows beyond
    // dropped, empty rows appended).
    void NormaliseEntries();
    // Exactly RANKING_ROWS rows, the order kept.
    void NormaliseRows();
    // The ranking window at (x, y) for ranking kind nKind, with the sign at the
    // highlighted row (or none for -1).
    void Draw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nKind, int32_t nHighlight);

    int32_t m_bHigherFirst = 0;  // 1: larger values rank first
    CheckedVector<RankingEntryRecord> m_vEntries;
};

class RankingSetRecord : public SerializableRecord {
public:
    RankingSetRecord();
    RankingSetRecord(const RankingSetRecord& src) = default;
    RankingSetRecord& operator=(const RankingSetRecord& src) = default;

    using SerializableRecord::Load;
    using SerializableRecord::Save;

    void RegisterFields(int32_t nVersion) override;
    // Reading always ends with five rankings of twenty rows (a damaged or foreign
    // file may hold any number of either); files before version 181 also get
    // higher-first for the HP and SP rankings. Read takes the whole file or nothing.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // The stage's rankings for play mode nMode: 1 read; otherwise the blank
    // rankings and 0 (a damaged file is set aside as "<name>.broken").
    static int32_t Load(RankingSetRecord& set, int32_t nMode, const char* szStage);
    // 1 written; 0 when the mode keeps no ranking file or the save failed (then
    // reported: report log and box).
    static int32_t Save(RankingSetRecord& set, int32_t nMode, const char* szStage);
    // Five blank rankings, higher-first 1, 1, 0, 1, 1.
    void Reset();
    // Brings the set to five rankings of twenty rows.
    void Normalise();
    void DrawRanking(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nKind, int32_t nHighlight);

    CheckedVector<Ranking> m_vRankings;
};

// Whether ranking kind nKind puts larger values first.
int32_t RankingHigherFirst(int32_t nKind);
// The ranking file of a stage for play mode nMode (0 story, 1 challenge, 2 free):
// the mode's folder, the stage's file name and "rkg". Empty for other modes.
std::string RankingPath(int32_t nMode, const char* szStage);

// The result box of the play scene's result state: one line per ranking kind the
// stage shows, with the game's totals, and a sign on the line of each kind whose
// entry of cgNewRows (one per kind: the row its result took, or -1) is not -1.
void DrawResultTally(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const CheckedVector<int32_t>& cgNewRows);

// The rankings of the stage in play or under the cursor.
extern RankingSetRecord GameRankings;
