#pragma once
// One family of effect kinds (screen effects or character effects) as the effect
// records and pages see it: kind k (1 to m_nKindCount) has its name and speed note at
// entry k - 1 of the two string tables and its five parameter rows at rows 5k to
// 5k + 4 of the parameter table; kind 0 is no effect and uses no parameter.
//
// A kind comes from a database file, so every accessor checks it: an unknown kind
// has no name, no speed note and five unused parameter rows, like kind 0.
#include <cstdint>

#include "datamodel/ParamLabelRow.h"

const int32_t EFFECT_PARAM_COUNT = 5;  // parameters per kind

struct EffectKindFamily {
    int32_t m_nKindCount;
    const char* const* m_ppNames;       // m_nKindCount names and an empty terminator
    const char* const* m_ppSpeedNotes;  // the same length
    const ParamLabelRow* m_pParams;     // (m_nKindCount + 1) x EFFECT_PARAM_COUNT rows

    // True for kinds 1 to m_nKindCount.
    bool IsKind(int32_t nKind) const;
    const char* Name(int32_t nKind) const;
    const char* SpeedNote(int32_t nKind) const;
    // Parameter nParam (0 to 4) of a kind; an unused row for kind 0, an unknown kind
    // or a parameter number outside 0 to 4.
    const ParamLabelRow& Param(int32_t nKind, int32_t nParam) const;
};
