#pragma once
// EffectState: the running state of a character effect or of the screen effect:
// the value it moves from a start to an end over the run time, in one of three run
// types, optionally looping. A state is started by copying a prepared entry of the effect-state
// tables (one forward, one with start and end exchanged), built at start-up.
#include <cstdint>

#include "library/core/CheckedContainers.h"

#include "datamodel/CharaEffectRecord.h"
#include "datamodel/ScrEffectRecord.h"

// Run types of an effect.
const int32_t EFFECT_RUN_NORMAL = 0;   // "通常実行"
const int32_t EFFECT_RUN_REVERSE = 1;  // "反転実行"
const int32_t EFFECT_RUN_BOTH = 2;     // "往復実行"

struct EffectState {
    // Copies entry nId of the reversed table for run type 1, of the forward table
    // otherwise; stores the id, run type and loop flag; the counter starts at 0.
    void Start(int32_t nId, int32_t nRunType, int32_t bLoop);
    // Run type 2 turns to the other table; the entry of m_nId of the table in use
    // is copied again and the counter starts at 0.
    void Restart();
    // One drawn frame: the value moves by the speed toward the end. 0 while the
    // effect runs, 1 when it has finished (past the end without loop or return).
    int32_t Advance();
    // The record and the entry part of a prepared table entry.
    void CopyEntry(const EffectState& entry);

    // The same three for the screen effect, over the screen-effect tables. The
    // value moves by nStep from nStart toward nEnd and the effect runs while the
    // whole part of the value has not passed the end.
    void StartScreen(int32_t nId, int32_t nRunType, int32_t bLoop);
    void RestartScreen();
    int32_t AdvanceScreen(int32_t nStart, int32_t nEnd, double dStep);

    int16_t m_nId = 0;                             // database index; 0 = no effect
    const EffectParamRecord* m_pRecord = nullptr;  // the record of the table copy in use
    int32_t m_nRunType = 0;
    int32_t m_bLoop = 0;
    int32_t m_bReversed = 0;  // the reversed table is in use
    int32_t m_nCounter = 0;   // cleared at every start and restart
    // The entry part, copied from a table entry.
    int32_t m_nStart = 0;
    int32_t m_nEnd = 0;
    double m_dValue = 0.0;    // the current value
    double m_dSpeed = 0.0;    // change per frame
    int32_t m_nWork1 = 0;     // working values of the draw routines
    int32_t m_nWork2 = 0;
    double m_dShake = 0.0;    // the screen effect's shake offset (kinds 2 and 3)
};

// The character-effect state tables, one entry per CharaEffect record: forward and
// with start and end exchanged. Filled once at start-up.
extern CheckedVector<EffectState> CharaEffectStateTable;
extern CheckedVector<EffectState> CharaEffectStateTableReversed;

// The second copy of the character-effect records that the reversed entries point
// at: start and end parameters exchanged where the kind has them.
extern CheckedVector<CharaEffectRecord> CharaEffectRecordsReversed;

// Fills one table entry from record nIndex of the forward copy (PlayCharaEffects)
// or of the reversed copy (whose start and end it exchanges in the record).
void BuildCharaEffectEntry(EffectState& entry, int32_t nIndex, int32_t bReversed);
// Sizes both tables and the reversed copy to the records and builds every entry.
void BuildEffectStateTable();

// The screen-effect state tables and the reversed copy of the screen-effect
// records, as for the character effects.
extern CheckedVector<EffectState> ScreenEffectStateTable;
extern CheckedVector<EffectState> ScreenEffectStateTableReversed;
extern CheckedVector<ScrEffectRecord> ScrEffectRecordsReversed;

// Fills one screen-effect table entry from record nIndex of PlayScrEffects or of
// the reversed copy (whose start and end it exchanges in the record).
void BuildScreenEffectEntry(EffectState& entry, int32_t nIndex, int32_t bReversed);
// Sizes both screen-effect tables and the reversed copy and builds every entry.
void BuildEffectStateTable2();
