/*
 * Declares the field tables of the seven condition kind dialogs. Each row array binds one dialog
 * control to a ConditionRecord member, taking its names either from a fixed table or from a list
 * in the dialog's locals struct. TableOf turns each array into the extern table the header names.
 * The FieldsOf alias a row uses carries the same locals type as its table: FV, FS and FT rows read
 * lists held in the dialog's locals, while F rows (kinds 3 and 7) need no locals.
 */
#include "editor/dataeditors/ConditionFields.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/VariableVocabulary.h"

namespace {
using C = ConditionRecord;
using FV = FieldsOf<C, VariableConditionLocals>;
using FS = FieldsOf<C, StatusConditionLocals>;
using FT = FieldsOf<C, StateConditionLocals>;
using F = FieldsOf<C>;

// Variable lists leave variable 0 out: position p is variable p + 1.
const int32_t FROM_VARIABLE_1 = 1;
// The states of a character are offered from row 1 on ("消滅" is not a condition).
const int32_t FROM_STATE_1 = 1;

// Every value edit of kinds 1 to 4 shares this range, -999999..999999, so a change of
// CONDITION_VALUE_MIN or CONDITION_VALUE_MAX reaches all of them at once.
constexpr FieldRow ValueEdit(WORD wId, WORD wSpinId, FieldRef field)
{
    return ValueRow(wId, field, CONDITION_VALUE_MIN, CONDITION_VALUE_MAX, wSpinId);
}

// Kind 1: the variable combo reads cgNames with offset FROM_VARIABLE_1, so list position 0 is
// stored as m_leftVar 1 and position 4 as 5.
const FieldRow CommonVarRows[] = {
    ListComboRow(IDC_COND_COMMON_VAR, FV::Member<&C::m_leftVar>(), FV::LocalList<&VariableConditionLocals::cgNames>(),
                 FROM_VARIABLE_1).Keep(),
    ValueEdit(IDC_COND_VALUE, IDC_COND_VALUE_SPIN, FV::Member<&C::m_value>()),
    ComboRow(IDC_COND_COMPARE, FV::Member<&C::m_compare>(), ComparisonNames).Keep(),
};

// Kind 2 matches kind 1 row for row except for the variable combo's identifier; both bind the same
// VariableConditionLocals list.
const FieldRow StageVarRows[] = {
    ListComboRow(IDC_COND_STAGE_VAR, FV::Member<&C::m_leftVar>(), FV::LocalList<&VariableConditionLocals::cgNames>(),
                 FROM_VARIABLE_1).Keep(),
    ValueEdit(IDC_COND_VALUE, IDC_COND_VALUE_SPIN, FV::Member<&C::m_value>()),
    ComboRow(IDC_COND_COMPARE, FV::Member<&C::m_compare>(), ComparisonNames).Keep(),
};

// Kind 3 names its variables from the fixed CharaVarNameTable, still offset by FROM_VARIABLE_1, so
// its table takes no locals type.
const FieldRow CharaVarRows[] = {
    ComboRow(IDC_COND_CHARA_VAR, F::Member<&C::m_leftVar>(), CharaVarNameTable, FROM_VARIABLE_1).Keep(),
    ValueEdit(IDC_COND_VALUE, IDC_COND_VALUE_SPIN, F::Member<&C::m_value>()),
    ComboRow(IDC_COND_COMPARE, F::Member<&C::m_compare>(), ComparisonNames).Keep(),
};

using SL = StatusConditionLocals;
// Kind 4 binds the controls of both sides. IDC_STATUS_RANDOM_LOW has the number 1048, the same as
// IDC_COND_COMPARE of the other kinds; each dialog has its own table, which keeps the two apart.
const FieldRow StatusRows[] = {
    ComboRow(IDC_STATUS_LEFT_TYPE, FS::Member<&C::m_leftType>(), StatusOperandTypeNames).Keep(),
    ListComboRow(IDC_STATUS_LEFT_SUBJECT, FS::Member<&C::m_leftOwner>(), FS::LocalList<&SL::cgLeftSubjects>()).Keep(),
    ListComboRow(IDC_STATUS_LEFT_KIND, FS::Member<&C::m_leftStatus>(), FS::LocalList<&SL::cgLeftKinds>()).Keep(),
    ComboRow(IDC_STATUS_LEFT_SCOPE, FS::Member<&C::m_leftVarKind>(), VariableScopeNames).Keep(),
    ListComboRow(IDC_STATUS_LEFT_VAR, FS::Member<&C::m_leftVar>(), FS::LocalList<&SL::cgLeftVariables>(),
                 FROM_VARIABLE_1).Keep(),
    ComboRow(IDC_STATUS_COMPARE, FS::Member<&C::m_compare>(), ComparisonNames).Keep(),
    ComboRow(IDC_STATUS_RIGHT_TYPE, FS::Member<&C::m_rightType>(), ValueOperandTypeNames).Keep(),
    ValueEdit(IDC_STATUS_CONSTANT, IDC_STATUS_CONSTANT_SPIN, FS::Member<&C::m_value>()),
    ValueEdit(IDC_STATUS_RANDOM_LOW, IDC_STATUS_RANDOM_LOW_SPIN, FS::Member<&C::m_randomMin>()),
    ValueEdit(IDC_STATUS_RANDOM_HIGH, IDC_STATUS_RANDOM_HIGH_SPIN, FS::Member<&C::m_randomMax>()),
    ListComboRow(IDC_STATUS_RIGHT_SUBJECT, FS::Member<&C::m_rightOwner>(), FS::LocalList<&SL::cgRightSubjects>())
        .Keep(),
    ListComboRow(IDC_STATUS_RIGHT_KIND, FS::Member<&C::m_rightStatus>(), FS::LocalList<&SL::cgRightKinds>()).Keep(),
    ComboRow(IDC_STATUS_RIGHT_SCOPE, FS::Member<&C::m_rightVarKind>(), VariableScopeNames).Keep(),
    ListComboRow(IDC_STATUS_RIGHT_VAR, FS::Member<&C::m_rightVar>(), FS::LocalList<&SL::cgRightVariables>(),
                 FROM_VARIABLE_1).Keep(),
    CheckRow(IDC_STATUS_PERCENT, FS::Member<&C::m_percent>()),
};

using TL = StateConditionLocals;
// Kind 5: the state combo starts at FROM_STATE_1, so position 0 stores m_leftStatus 1, and
// m_leftVar holds a row of cgValues rather than a variable.
const FieldRow Status2Rows[] = {
    ListComboRow(IDC_STATE_SUBJECT, FT::Member<&C::m_leftOwner>(), FT::LocalList<&TL::cgSubjects>()).Keep(),
    ListComboRow(IDC_STATE_KIND, FT::Member<&C::m_leftStatus>(), FT::LocalList<&TL::cgStates>(), FROM_STATE_1).Keep(),
    ListComboRow(IDC_STATE_VALUE, FT::Member<&C::m_leftVar>(), FT::LocalList<&TL::cgValues>()).Keep(),
    ComboRow(IDC_COND_COMPARE, FT::Member<&C::m_compare>(), ComparisonNames).Keep(),
};

// Kind 6 binds m_leftStatus to the fixed CharaStateNames with no offset, unlike kind 5, and names
// its comparison from IfNames instead of ComparisonNames.
const FieldRow Status3Rows[] = {
    ListComboRow(IDC_STATE_SUBJECT, FT::Member<&C::m_leftOwner>(), FT::LocalList<&TL::cgSubjects>()).Keep(),
    ComboRow(IDC_STATE_KIND, FT::Member<&C::m_leftStatus>(), CharaStateNames).Keep(),
    ComboRow(IDC_COND_COMPARE, FT::Member<&C::m_compare>(), IfNames).Keep(),
};

// Kind 7 keeps its distance in 0..CONDITION_DISTANCE_MAX rather than the shared value range, and
// reuses m_value and m_compare with DistanceAxisNames and DistanceRangeNames as their names.
const FieldRow DistanceRows[] = {
    ComboRow(IDC_DISTANCE_AXIS, F::Member<&C::m_distanceMeasure>(), DistanceAxisNames).Keep(),
    ValueRow(IDC_DISTANCE_VALUE, F::Member<&C::m_value>(), 0, CONDITION_DISTANCE_MAX, IDC_DISTANCE_SPIN),
    ComboRow(IDC_COND_COMPARE, F::Member<&C::m_compare>(), DistanceRangeNames).Keep(),
};
}  // namespace

// Kinds 1 and 2 share VariableConditionLocals, so one list type fills either dialog; kinds 5 and 6
// likewise share StateConditionLocals.
const FieldTable<ConditionRecord, VariableConditionLocals> CommonVarConditionFields =
    TableOf<ConditionRecord, VariableConditionLocals>(CommonVarRows);
const FieldTable<ConditionRecord, VariableConditionLocals> StageVarConditionFields =
    TableOf<ConditionRecord, VariableConditionLocals>(StageVarRows);
const FieldTable<ConditionRecord> CharaVarConditionFields = TableOf<ConditionRecord>(CharaVarRows);
const FieldTable<ConditionRecord, StatusConditionLocals> StatusConditionFields =
    TableOf<ConditionRecord, StatusConditionLocals>(StatusRows);
const FieldTable<ConditionRecord, StateConditionLocals> StatusCondition2Fields =
    TableOf<ConditionRecord, StateConditionLocals>(Status2Rows);
const FieldTable<ConditionRecord, StateConditionLocals> StatusCondition3Fields =
    TableOf<ConditionRecord, StateConditionLocals>(Status3Rows);
const FieldTable<ConditionRecord> DistanceConditionFields = TableOf<ConditionRecord>(DistanceRows);
