#pragma once
// A screen effect (file ScrEffect.dat): one of the screen-effect kinds with its
// parameters. Entry 0 of the list is always the empty effect (kind 0).
#include "datamodel/EffectParamRecord.h"

class ScrEffectRecord : public EffectParamRecord {
};
