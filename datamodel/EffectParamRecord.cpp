/*
 * Registers the name, the kind and the parameter array once at construction, then sets defaults
 * with kind 1; assignment goes through the base and CopyFrom after a self-check.
 */
#include "datamodel/EffectParamRecord.h"

EffectParamRecord::EffectParamRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

EffectParamRecord& EffectParamRecord::operator=(const EffectParamRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

void EffectParamRecord::SetDefaults()
{
    Clear();
    m_nKind = 1;
}

void EffectParamRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddString(&m_strName, 1);
    AddField4(&m_nKind, 1);
    AddField4(m_nParam, EFFECT_PARAM_COUNT);
}
