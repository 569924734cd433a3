#include "game/play/EffectState.h"

CheckedVector<EffectState> CharaEffectStateTable;
CheckedVector<EffectState> CharaEffectStateTableReversed;

void EffectState::Start(int32_t nId, int32_t nRunType, int32_t bLoop)
{
    const CheckedVector<EffectState>& table =
        nRunType == EFFECT_RUN_REVERSE ? CharaEffectStateTableReversed : CharaEffectStateTable;
    // A number outside the table (a damaged definition, or a play without the
    // start-up tables) starts no effect rather than ending the Game.
    if (nId < 0 || static_cast<size_t>(nId) >= table.size()) {
        *this = EffectState();
        return;
    }
    CopyEntry(table[nId]);
    m_bReversed = nRunType == EFFECT_RUN_REVERSE ? 1 : 0;
    m_nId = static_cast<int16_t>(nId);
    m_nRunType = nRunType;
    m_bLoop = bLoop;
    m_nCounter = 0;
}
