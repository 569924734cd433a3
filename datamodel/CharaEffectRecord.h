#pragma once
// A character effect ("キャラエフェクト"; file CharaEffect.dat): one of the
// character-effect kinds with its parameters. Entry 0 of the list is always the
// empty effect (kind 0).
#include "datamodel/EffectParamRecord.h"

class CharaEffectRecord : public EffectParamRecord {
};
