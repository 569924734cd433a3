/*
 * Bounds-checked lookups of an effect family: names and notes sit at nKind - 1 and parameters at
 * nKind * 5 + nParam. A rejected kind or parameter yields an empty text or the unused row.
 */
#include "datamodel/EffectKindFamily.h"

#include "datamodel/VocabularyTable.h"

namespace {
constexpr ParamLabelRow UnusedParam{};
}

bool EffectKindFamily::IsKind(int32_t nKind) const
{
    return nKind >= 1 && nKind <= m_nKindCount;
}

const char* EffectKindFamily::Name(int32_t nKind) const
{
    return IsKind(nKind) ? m_ppNames[nKind - 1] : "";
}

const char* EffectKindFamily::SpeedNote(int32_t nKind) const
{
    return IsKind(nKind) ? m_ppSpeedNotes[nKind - 1] : "";
}

const ParamLabelRow& EffectKindFamily::Param(int32_t nKind, int32_t nParam) const
{
    if (!IsKind(nKind) || !IsTableRow(nParam, EFFECT_PARAM_COUNT)) return UnusedParam;
    // For example, kind 2, parameter 1 reads row 11.
    return m_pParams[nKind * EFFECT_PARAM_COUNT + nParam];
}
