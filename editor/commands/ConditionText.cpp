/*
 * Builds the one-line text of a condition record. FormatConditionText checks the kind, appends the
 * kind's name, then picks a helper by kind that appends the " ： " part with the operands and the
 * comparison. The helpers read subject and comparison names through Subject and Comparison, which
 * go through TableText and RowText. AppendStatus serves both sides of a status condition. The two
 * row-text entry points empty the string before formatting, so a row never keeps an earlier row's
 * text.
 */
#include "editor/commands/ConditionText.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/VariableVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "library/core/NumberFormat.h"

namespace {

// The operands of a status condition, as its dialog stores them.
const int8_t LEFT_STATUS = 0;
// Left and right types are separate numberings, so LEFT_VARIABLE and RIGHT_RANDOM can both be 1. A
// right type of 0, or any number not listed, falls to the constant m_value in the default branch
// of AppendStatusCondition.
const int8_t LEFT_VARIABLE = 1;
const int8_t RIGHT_RANDOM = 1;
const int8_t RIGHT_STATUS = 2;
const int8_t RIGHT_VARIABLE = 3;
// Status 0 of a character is one of its eight variables, named by its number.
const int8_t STATUS_CHARA_VARIABLE = 0;
// With three digits, variable 5 shows as "005", as in "「005 残機」".
const int32_t VARIABLE_DIGITS = 3;

// Always reads the table that has the system row, bounded by SUBJECT_SYSTEM_COUNT, whatever the
// list's forms.
const char* Subject(ConditionSubjectForms eForms, int32_t nOwner)
{
    return TableText(ConditionSubjectTable(eForms, true), SUBJECT_SYSTEM_COUNT, nOwner);
}

// The name of c.m_compare in ComparisonNames. The state-of-character and distance kinds read their
// own tables instead.
const char* Comparison(const ConditionRecord& c)
{
    return RowText(ComparisonNames, c.m_compare);
}

// "NNN" of a variable number.
StringEx VariableNumber(int32_t nIndex)
{
    StringEx strNumber;
    FormatZeroPadded(strNumber, nIndex, VARIABLE_DIGITS);
    return strNumber;
}

// Kinds 1 and 2: the variable of the scope, the value and the comparison.
void AppendVariableCondition(StringEx& strOut, const ConditionRecord& c, int32_t nScope)
{
    // The number comes first, then the variable's name in scope nScope (0 common, 1 stage). The
    // SafeCStr pointer comes from a temporary that lives to the end of this call.
    AppendFormatString(strOut, " ： 「%s %s」 が %d %s", VariableNumber(c.m_leftVar).SafeCStr(),
                       VariableName(nScope, c.m_leftVar), c.m_value, Comparison(c));
}

// A status of a subject: " 自分 の HP", " 自分 の 「1 キャラ変数-1」", " 時間" (the
// system's values go without a subject).
void AppendStatus(StringEx& strOut, ConditionSubjectForms eForms, int32_t nOwner, int32_t nStatus, int32_t nVariable)
{
    // A status number that names no row writes an empty name rather than reading through a null
    // row.
    if (nOwner == OWNER_SYSTEM) {
        const StatusRow* lpRow = StatusListRow(nOwner, nStatus);
        AppendFormatString(strOut, " %s", lpRow ? lpRow->m_strName : "");
    } else if (nStatus == STATUS_CHARA_VARIABLE) {
        AppendFormatString(strOut, " %s の 「%s」", Subject(eForms, nOwner), CharaVariableName(nVariable));
    } else {
        const StatusRow* lpRow = StatusListRow(nOwner, nStatus);
        AppendFormatString(strOut, " %s の %s", Subject(eForms, nOwner), lpRow ? lpRow->m_strName : "");
    }
}

// " 「NNN name」" of a common (scope 0) or stage (scope 1) variable.
void AppendVariable(StringEx& strOut, int32_t nScope, int32_t nIndex)
{
    AppendFormatString(strOut, " 「%s %s」", VariableNumber(nIndex).SafeCStr(), VariableName(nScope, nIndex));
}

// Kind 4: the left side with "が", the right side, "%", the comparison.
void AppendStatusCondition(StringEx& strOut, const ConditionRecord& c, ConditionSubjectForms eForms)
{
    AppendFormatString(strOut, " ：");
    // A left type other than 0 or 1 writes nothing before the right side.
    if (c.m_leftType == LEFT_STATUS) {
        AppendStatus(strOut, eForms, c.m_leftOwner, c.m_leftStatus, c.m_leftVar);
        AppendFormatString(strOut, " が");
    } else if (c.m_leftType == LEFT_VARIABLE) {
        AppendVariable(strOut, c.m_leftVarKind, c.m_leftVar);
        AppendFormatString(strOut, "が");
    }
    switch (c.m_rightType) {
    // For example, m_randomMin 1 and m_randomMax 6 give " 1～6".
    case RIGHT_RANDOM: AppendFormatString(strOut, " %d～%d", c.m_randomMin, c.m_randomMax); break;
    case RIGHT_STATUS: AppendStatus(strOut, eForms, c.m_rightOwner, c.m_rightStatus, c.m_rightVar); break;
    case RIGHT_VARIABLE: AppendVariable(strOut, c.m_rightVarKind, c.m_rightVar); break;
    default: AppendFormatString(strOut, " %d", c.m_value); break;
    }
    // The percent sign is passed as an argument so that the format string does not read it as a
    // directive.
    if (c.m_percent) AppendFormatString(strOut, "%s", "%");
    AppendFormatString(strOut, " %s", Comparison(c));
}

// Kind 5: a state of a subject and the value it is compared with.
void AppendStateCondition(StringEx& strOut, const ConditionRecord& c, ConditionSubjectForms eForms)
{
    // The state name and the value name come from one row. Here c.m_leftVar picks the state's
    // value, not a variable.
    const StateRow* lpRow = StateListRow(c.m_leftOwner, c.m_leftStatus);
    const char* szState = lpRow ? lpRow->m_strName.c_str() : "";
    const char* szValue = lpRow ? lpRow->ValueName(c.m_leftVar) : "";
    if (c.m_leftOwner == OWNER_SYSTEM) {
        AppendFormatString(strOut, " ： %s が %s", szState, szValue);
    } else {
        AppendFormatString(strOut, " ： %s の %s が %s", Subject(eForms, c.m_leftOwner), szState, szValue);
    }
    AppendFormatString(strOut, " %s", Comparison(c));
}

}  // namespace

const char* const* ConditionSubjectTable(ConditionSubjectForms eForms, bool bWithSystem)
{
    // Any forms value other than SUBJECT_FORMS_CHARA takes the hero tables.
    if (eForms == SUBJECT_FORMS_CHARA) return bWithSystem ? SubjectSystemNames : SubjectNames;
    return bWithSystem ? HeroSubjectSystemNames : HeroSubjectNames;
}

void FormatConditionText(StringEx& strOut, const ConditionRecord& condition, ConditionSubjectForms eForms)
{
    const ConditionRecord& c = condition;
    // A kind outside the range leaves strOut as it was, without even the kind name.
    if (c.m_kind < CONDITION_COMMON_VARIABLE || c.m_kind > CONDITION_DISTANCE) return;
    AppendFormatString(strOut, "%s", TableText(ConditionKindNames, CONDITION_KIND_COUNT, c.m_kind));
    switch (c.m_kind) {
    // The scope argument is 0 for common variables and 1 for stage variables, as VariableName
    // takes it.
    case CONDITION_COMMON_VARIABLE: AppendVariableCondition(strOut, c, 0); break;
    case CONDITION_STAGE_VARIABLE: AppendVariableCondition(strOut, c, 1); break;
    case CONDITION_CHARA_VARIABLE:
        AppendFormatString(strOut, " ： キャラ変数 「%s」が %d %s", CharaVariableName(c.m_leftVar), c.m_value,
                           Comparison(c));
        break;
    case CONDITION_STATUS: AppendStatusCondition(strOut, c, eForms); break;
    case CONDITION_STATUS2: AppendStateCondition(strOut, c, eForms); break;
    // This kind names its comparison from IfNames, not ComparisonNames.
    case CONDITION_STATUS3:
        AppendFormatString(strOut, " ： %s が %s %s", Subject(eForms, c.m_leftOwner),
                           RowText(CharaStateNames, c.m_leftStatus), RowText(IfNames, c.m_compare));
        break;
    // For example, the axis name "横", m_value 12 and the range name "以内" give " ： 横 12 以内" after
    // "距離条件".
    case CONDITION_DISTANCE:
        AppendFormatString(strOut, " ： %s %d %s", RowText(DistanceAxisNames, c.m_distanceMeasure), c.m_value,
                           RowText(DistanceRangeNames, c.m_compare));
        break;
    default: break;
    }
}

// Emptied first, so a null record gives an empty row.
void HeroConditionRowText(StringEx& strOut, int32_t, ConditionRecord* lpCondition)
{
    strOut.Set(nullptr);
    if (lpCondition) FormatConditionText(strOut, *lpCondition, SUBJECT_FORMS_HERO);
}

void CharaConditionRowText(StringEx& strOut, int32_t, ConditionRecord* lpCondition)
{
    strOut.Set(nullptr);
    if (lpCondition) FormatConditionText(strOut, *lpCondition, SUBJECT_FORMS_CHARA);
}
