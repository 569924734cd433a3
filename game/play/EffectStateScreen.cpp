// The run of the screen effect: the entries of the two screen-effect state tables
// built from the records, and the start, restart and advance of the running state.
#include <cmath>
#include <utility>

#include "game/play/EffectState.h"
#include "game/base/GameGlobals.h"

// Indexed by screen-effect record id. BuildEffectStateTable2 fills one entry per PlayScrEffects
// record, and StartScreen and RestartScreen copy an entry from here or from the reversed table by
// m_nId.
CheckedVector<EffectState> ScreenEffectStateTable;
CheckedVector<EffectState> ScreenEffectStateTableReversed;
// Copy of PlayScrEffects whose parameters BuildScreenEffectEntry swaps in place for the reversed
// entries, whose m_pRecord points at its elements; it is recopied at each build, so every swap
// starts from the records' own order.
CheckedVector<ScrEffectRecord> ScrEffectRecordsReversed;

namespace {
const int32_t KIND_MOVE = 1, KIND_SHAKE_H = 2, KIND_SHAKE_V = 3, KIND_WAVE_H = 6, KIND_WAVE_V = 7, KIND_BLINK = 8;
const int32_t KIND_LAST = 13;
const double FRAMES_PER_TENTH = 6.0;
}  // namespace

// Only EFFECT_RUN_REVERSE starts on the reversed table; an EFFECT_RUN_BOTH run starts forward, and
// RestartScreen flips it to reversed when the forward half ends.
void EffectState::StartScreen(int32_t nId, int32_t nRunType, int32_t bLoop)
{
    const CheckedVector<EffectState>& table =
        nRunType == EFFECT_RUN_REVERSE ? ScreenEffectStateTableReversed : ScreenEffectStateTable;
    CopyEntry(table[nId]);
    m_bReversed = nRunType == EFFECT_RUN_REVERSE ? 1 : 0;
    m_nId = static_cast<int16_t>(nId);
    m_nRunType = nRunType;
    m_bLoop = bLoop;
    m_nCounter = 0;
}

void EffectState::RestartScreen()
{
    if (m_nRunType == EFFECT_RUN_BOTH) m_bReversed = !m_bReversed;
    const CheckedVector<EffectState>& table = m_bReversed ? ScreenEffectStateTableReversed : ScreenEffectStateTable;
    CopyEntry(table[m_nId]);
    m_nCounter = 0;
}

// The truncated value is tested, so with nEnd 10 a rising value of 10.9 still runs and 11.0 ends.
// Returns 1 only at an end with no loop that is not the forward half of a both run.
int32_t EffectState::AdvanceScreen(int32_t nStart, int32_t nEnd, double dStep)
{
    bool bRunning;
    if (nEnd < nStart) {
        m_dValue -= dStep;
        bRunning = std::trunc(m_dValue) >= nEnd;
    } else {
        m_dValue += dStep;
        bRunning = std::trunc(m_dValue) <= nEnd;
    }
    if (bRunning) return 0;
    if (m_bLoop || (m_nRunType == EFFECT_RUN_BOTH && !m_bReversed)) {
        RestartScreen();
        return 0;
    }
    return 1;
}

void BuildScreenEffectEntry(EffectState& entry, int32_t nIndex, int32_t bReversed)
{
    ScrEffectRecord& record = bReversed ? ScrEffectRecordsReversed[nIndex] : PlayScrEffects[nIndex];
    entry = EffectState();
    entry.m_nId = static_cast<int16_t>(nIndex);
    entry.m_pRecord = &record;
    int32_t* p = record.m_nParam;  // p[0] is P1, the run time in 1/10 s
    const int32_t nKind = record.m_nKind;
    if (nKind < KIND_MOVE || nKind > KIND_LAST) return;
    // Kind 1 holds two points, p[1],p[2] at the start and p[3],p[4] at the end; reversal swaps the
    // points, and the work fields take the start point.
    if (nKind == KIND_MOVE) {
        if (bReversed) {
            std::swap(p[1], p[3]);
            std::swap(p[2], p[4]);
        }
        entry.m_dSpeed = 1.0 / FRAMES_PER_TENTH;
        entry.m_nWork1 = p[1];
        entry.m_nWork2 = p[2];
        return;
    }
    if (nKind == KIND_SHAKE_H || nKind == KIND_SHAKE_V || nKind == KIND_BLINK) {
        entry.m_dSpeed = 1.0 / FRAMES_PER_TENTH;
        return;
    }
    // Example: P1 5, P2 0, P3 60 give a speed of 60 / (5 * 6) = 2 per step from 0; reversed, the
    // value starts at 60 and falls by the same speed.
    if (bReversed) std::swap(p[1], p[2]);
    entry.m_dValue = p[1];
    // A run time of 0 or less counts as 1 (a tenth of a second).
    const int32_t nTime = p[0] > 0 ? p[0] : 1;
    entry.m_dSpeed = std::fabs(static_cast<double>(p[2]) - p[1]) / (nTime * FRAMES_PER_TENTH);
    if (nKind == KIND_WAVE_H || nKind == KIND_WAVE_V) entry.m_nWork1 = 0;
}

void BuildEffectStateTable2()
{
    const int32_t nCount = PlayScrEffects.Count();
    ScrEffectRecordsReversed = PlayScrEffects;
    ScreenEffectStateTable.assign(nCount, EffectState());
    ScreenEffectStateTableReversed.assign(nCount, EffectState());
    for (int32_t i = 0; i < nCount; ++i) {
        BuildScreenEffectEntry(ScreenEffectStateTable[i], i, 0);
        BuildScreenEffectEntry(ScreenEffectStateTableReversed[i], i, 1);
    }
}
