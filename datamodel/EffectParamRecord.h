#pragma once
// The common layout of the character effects and the screen effects: a name, an
// effect kind of its family (EffectKinds.h; 0 = none) and the kind's five
// parameters, 0..9999 each, whose labels and units depend on the kind.
// Stream: 2 fixed fields (the kind and one entry of five int32), 24 bytes; one
// string, the name.
#include <cstdint>
#include <string>

#include "datamodel/EffectKindFamily.h"
#include "library/core/SerializableRecord.h"

class EffectParamRecord : public SerializableRecord {
public:
    EffectParamRecord();
    EffectParamRecord(const EffectParamRecord& src) = default;
    EffectParamRecord& operator=(const EffectParamRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    std::string m_strName;
    int32_t m_nKind = 0;                        // "効果"
    int32_t m_nParam[EFFECT_PARAM_COUNT] = {};  // the kind's parameters; the first is the run time
};
