#pragma once
// EffectState: the running state of a character effect: the value it moves from a
// start to an end over the run time, in one of three run types, optionally
// looping. A state is started by copying a prepared entry of the effect-state
// tables (one forward, one with start and end exchanged), built at start-up.
#include <cstdint>

#include "library/core/CheckedContainers.h"

class EffectParamRecord;

// Run types of an effect.
const int32_t EFFECT_RUN_NORMAL = 0;   // "通常実行"
const int32_t EFFECT_RUN_REVERSE = 1;  // "反転実行"
const int32_t EFFECT_RUN_BOTH = 2;     // "往復実行"

struct EffectState {
    // Copies entry nId of the reversed table for run type 1, of the forward table
    // otherwise; stores the id, run type and loop flag; the counter starts at 0.
    void Start(int32_t nId, int32_t nRunType, int32_t bLoop);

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
};

// The character-effect state tables, one entry per CharaEffect record: forward and
// with start and end exchanged. Filled once at start-up.
extern CheckedVector<EffectState> CharaEffectStateTable;
extern CheckedVector<EffectState> CharaEffectStateTableReversed;
