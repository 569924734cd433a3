#include "game/play/EffectState.h"

CheckedVector<EffectState> CharaEffectStateTable;
CheckedVector<EffectState> CharaEffectStateTableReversed;

namespace {
// The record and the entry part of a prepared table entry.
void TakeEntry(EffectState& state, const EffectState& entry)
{
    state.m_pRecord = entry.m_pRecord;
    state.m_nStart = entry.m_nStart;
    state.m_nEnd = entry.m_nEnd;
    state.m_dValue = entry.m_dValue;
    state.m_dSpeed = entry.m_dSpeed;
    state.m_nWork1 = entry.m_nWork1;
    state.m_nWork2 = entry.m_nWork2;
}
}  // namespace

void EffectState::Start(int32_t nId, int32_t nRunType, int32_t bLoop)
{
    const CheckedVector<EffectState>& table =
        nRunType == EFFECT_RUN_REVERSE ? CharaEffectStateTableReversed : CharaEffectStateTable;
    TakeEntry(*this, table[nId]);
    m_bReversed = nRunType == EFFECT_RUN_REVERSE ? 1 : 0;
    m_nId = static_cast<int16_t>(nId);
    m_nRunType = nRunType;
    m_bLoop = bLoop;
    m_nCounter = 0;
}
