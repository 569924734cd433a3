// The run of a character effect: the entries of the two state tables built from
// the records, and the restart and advance of a running state.
#include <cmath>

#include "game/play/EffectState.h"
#include "game/base/GameGlobals.h"

CheckedVector<CharaEffectRecord> CharaEffectRecordsReversed;

namespace {
// Kinds whose value runs from p2 to p3 ("点滅" and "半透明" count their run time).
bool RunsFromStartToEnd(int32_t nKind)
{
    return (nKind >= 1 && nKind <= 13 && nKind != 6) || nKind == 15 || nKind == 16;
}
const int32_t KIND_WAVE_H = 4, KIND_WAVE_V = 5, KIND_BLINK = 6, KIND_TRANSLUCENT = 14;
const double FRAMES_PER_TENTH = 6.0;
}  // namespace

void EffectState::CopyEntry(const EffectState& entry)
{
    m_pRecord = entry.m_pRecord;
    m_nStart = entry.m_nStart;
    m_nEnd = entry.m_nEnd;
    m_dValue = entry.m_dValue;
    m_dSpeed = entry.m_dSpeed;
    m_nWork1 = entry.m_nWork1;
    m_nWork2 = entry.m_nWork2;
    m_dShake = entry.m_dShake;
}

void EffectState::Restart()
{
    if (m_nRunType == EFFECT_RUN_BOTH) m_bReversed = !m_bReversed;
    const CheckedVector<EffectState>& table = m_bReversed ? CharaEffectStateTableReversed : CharaEffectStateTable;
    CopyEntry(table[m_nId]);
    m_nCounter = 0;
}

int32_t EffectState::Advance()
{
    bool bRunning;
    if (m_nEnd < m_nStart) {
        m_dValue -= m_dSpeed;
        bRunning = m_dValue >= m_nEnd;
    } else {
        m_dValue += m_dSpeed;
        bRunning = m_dValue <= m_nEnd;
    }
    if (bRunning) return 0;
    if (m_bLoop || (m_nRunType == EFFECT_RUN_BOTH && !m_bReversed)) {
        Restart();
        return 0;
    }
    return 1;
}

void BuildCharaEffectEntry(EffectState& entry, int32_t nIndex, int32_t bReversed)
{
    CharaEffectRecord& record = bReversed ? CharaEffectRecordsReversed[nIndex] : PlayCharaEffects[nIndex];
    entry = EffectState();
    entry.m_nId = static_cast<int16_t>(nIndex);
    entry.m_pRecord = &record;
    int32_t* p = record.m_nParam;  // p[0] is p1, the run time in 1/10 s
    const int32_t nKind = record.m_nKind;
    if (nKind == KIND_BLINK || nKind == KIND_TRANSLUCENT) {
        entry.m_nEnd = p[0];
        entry.m_dSpeed = 1.0 / FRAMES_PER_TENTH;
        return;
    }
    if (!RunsFromStartToEnd(nKind)) return;
    if (bReversed) std::swap(p[1], p[2]);
    entry.m_nStart = p[1];
    entry.m_nEnd = p[2];
    entry.m_dValue = p[1];
    const double dDistance = std::fabs(static_cast<double>(p[2]) - p[1]);
    // A run time of 0 passes the end with the first step.
    entry.m_dSpeed = p[0] > 0 ? dDistance / (p[0] * FRAMES_PER_TENTH) : dDistance + 1.0;
    if (nKind == KIND_WAVE_H || nKind == KIND_WAVE_V) entry.m_nWork1 = 0;
}

void BuildEffectStateTable()
{
    const int32_t nCount = PlayCharaEffects.Count();
    CharaEffectRecordsReversed = PlayCharaEffects;
    CharaEffectStateTable.assign(nCount, EffectState());
    CharaEffectStateTableReversed.assign(nCount, EffectState());
    for (int32_t i = 0; i < nCount; ++i) {
        BuildCharaEffectEntry(CharaEffectStateTable[i], i, 0);
        BuildCharaEffectEntry(CharaEffectStateTableReversed[i], i, 1);
    }
}
