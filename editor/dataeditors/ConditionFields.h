#pragma once
// The field tables of the seven condition kind dialogs (ConditionDialogs.rc), with
// the name lists each dialog builds for its combos.
#include <windows.h>

#include "datamodel/ConditionRecord.h"
#include "editor/controls/FieldTable.h"
#include "editor/dataeditors/ConditionIds.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

// The range of the values that conditions compare with.
const int32_t CONDITION_VALUE_MIN = -999999;
const int32_t CONDITION_VALUE_MAX = 999999;
// The distance of a distance condition, in half blocks.
const int32_t CONDITION_DISTANCE_MAX = 40;

// Kinds 1 and 2: the variable names, from variable 1 on (position p is variable p + 1).
struct VariableConditionLocals {
    CheckedVector<StringEx> cgNames;
};
extern const FieldTable<ConditionRecord, VariableConditionLocals> CommonVarConditionFields;
extern const FieldTable<ConditionRecord, VariableConditionLocals> StageVarConditionFields;
// Kind 3: the eight character variables.
extern const FieldTable<ConditionRecord> CharaVarConditionFields;

// Kind 4: the subjects, status kinds and variables of each side.
struct StatusConditionLocals {
    CheckedVector<StringEx> cgLeftSubjects;
    CheckedVector<StringEx> cgLeftKinds;
    CheckedVector<StringEx> cgLeftVariables;
    CheckedVector<StringEx> cgRightSubjects;
    CheckedVector<StringEx> cgRightKinds;
    CheckedVector<StringEx> cgRightVariables;
};
extern const FieldTable<ConditionRecord, StatusConditionLocals> StatusConditionFields;

// Kinds 5 and 6: the subjects, the states and (kind 5) the values of the state.
struct StateConditionLocals {
    CheckedVector<StringEx> cgSubjects;
    CheckedVector<StringEx> cgStates;
    CheckedVector<StringEx> cgValues;
};
extern const FieldTable<ConditionRecord, StateConditionLocals> StatusCondition2Fields;
extern const FieldTable<ConditionRecord, StateConditionLocals> StatusCondition3Fields;

// Kind 7.
extern const FieldTable<ConditionRecord> DistanceConditionFields;
