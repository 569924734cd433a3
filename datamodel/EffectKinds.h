#pragma once
// The two families of effect kinds: screen effects (kinds 1 to 13, distorting the
// whole screen) and character effects (kinds 1 to 16, one character's picture).
// The effect database pages build their controls from these tables and the Game
// reads the same numbering; kind 0 means no effect.
#include <cstdint>

#include "datamodel/EffectKindFamily.h"
#include "datamodel/ParamLabelRow.h"

const int32_t SCREEN_EFFECT_KIND_COUNT = 13;
extern const char* const ScrEffectKindNames[SCREEN_EFFECT_KIND_COUNT + 1];
extern const char* const ScrEffectNotes[SCREEN_EFFECT_KIND_COUNT + 1];
extern const ParamLabelRow ScrEffectParams[(SCREEN_EFFECT_KIND_COUNT + 1) * EFFECT_PARAM_COUNT];

const int32_t CHARA_EFFECT_KIND_COUNT = 16;
extern const char* const CharaEffectKindNames[CHARA_EFFECT_KIND_COUNT + 1];
extern const char* const CharaEffectNotes[CHARA_EFFECT_KIND_COUNT + 1];
extern const ParamLabelRow CharaEffectParams[(CHARA_EFFECT_KIND_COUNT + 1) * EFFECT_PARAM_COUNT];

extern const EffectKindFamily ScreenEffectKinds;
extern const EffectKindFamily CharaEffectKinds;
