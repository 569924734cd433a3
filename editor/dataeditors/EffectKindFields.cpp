/*
 * Defines one row template for both effect-kind records: the name, the kind combo and five
 * parameter rows over the elements of m_nParam. It is instantiated once per record type with that
 * family's kind names.
 */
#include "editor/dataeditors/EffectKindFields.h"

#include "datamodel/EffectKinds.h"
#include "editor/dataeditors/EffectKindIds.h"

namespace {
const int32_t NAME_CHARS = 12;
const int32_t PARAM_MAX = 9999;
// Item 0 of the kind combo is kind 1.
const int32_t KIND_OFFSET = 1;

// Element nParam of the record's m_nParam array, for example 4 for the fifth parameter, range
// 0..9999, with its spin control.
template <class TRecord>
constexpr FieldRow ParamRow(WORD wId, int32_t nParam, WORD wSpinId)
{
    return ValueRow(wId, FieldsOf<TRecord>::template Element<&TRecord::m_nParam>(nParam), 0, PARAM_MAX, wSpinId);
}

template <class TRecord, const char* const* KindNames>
const FieldRow EffectKindRows[] = {
    TextRow(IDC_DB_NAME, FieldsOf<TRecord>::template Member<&TRecord::m_strName>(), NAME_CHARS, 1),
    ComboRow(IDC_KIND, FieldsOf<TRecord>::template Member<&TRecord::m_nKind>(), KindNames, KIND_OFFSET).Keep(),
    ParamRow<TRecord>(IDC_PARAM1, 0, IDC_PARAM1_SPIN),
    ParamRow<TRecord>(IDC_PARAM2, 1, IDC_PARAM2_SPIN),
    ParamRow<TRecord>(IDC_PARAM3, 2, IDC_PARAM3_SPIN),
    ParamRow<TRecord>(IDC_PARAM4, 3, IDC_PARAM4_SPIN),
    ParamRow<TRecord>(IDC_PARAM5, 4, IDC_PARAM5_SPIN),
};
}  // namespace

const FieldTable<CharaEffectRecord> CharaEffectFields =
    TableOf<CharaEffectRecord>(EffectKindRows<CharaEffectRecord, CharaEffectKindNames>);
const FieldTable<ScrEffectRecord> ScrEffectFields =
    TableOf<ScrEffectRecord>(EffectKindRows<ScrEffectRecord, ScrEffectKindNames>);
