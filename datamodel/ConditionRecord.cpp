#include "datamodel/ConditionRecord.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/VocabularyTable.h"

namespace {
// Versions of the layout and of the status lists.
const int32_t VERSION_PERCENT = 43;           // m_percent stored
const int32_t VERSION_OPERANDS = 110;         // both operands stored, the two old values dropped
const int32_t VERSION_STATUS2_KINDS = 160;    // kinds 5 and 6 inserted before the distance kind
const int32_t VERSION_STATUS3_RIGHT = 161;    // "ステータス条件3" on state 2 inverted
const int32_t VERSION_STATUS_AT_10 = 168;     // character status inserted at row 10
const int32_t VERSION_STATUS_AT_5 = 203;      // character status inserted at row 5
const int32_t VERSION_STATE_AT_6 = 210;       // character state inserted at row 6
const int32_t LAST_MIGRATED_VERSION = 500;

// A character status row read from an older file moves down by one when a status
// was inserted at or before it; system values (owner 2) never changed.
void ShiftStatus(int8_t& cStatus, int8_t cOwner, int32_t nInsertedAt)
{
    if (cOwner != OWNER_SYSTEM && cStatus >= nInsertedAt) cStatus = static_cast<int8_t>(cStatus + 1);
}

}  // namespace

ConditionRecord::ConditionRecord()
{
    RegisterFields(DATA_VERSION);
    Clear();
    m_sRetired[0] = m_sRetired[1] = 0;
}

ConditionRecord& ConditionRecord::operator=(const ConditionRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);  // every member is a registered field
        m_sRetired[0] = m_sRetired[1] = 0;
    }
    return *this;
}

void ConditionRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField1(&m_kind, 1);
    AddField4(&m_value, 1);
    if (nVersion >= VERSION_OPERANDS) {
        AddField4(&m_randomMin, 1);
        AddField4(&m_randomMax, 1);
        AddField1(&m_leftOwner, 1);
        AddField1(&m_leftStatus, 1);
        AddField1(&m_leftType, 1);
        AddField1(&m_leftVarKind, 1);
        AddField2(&m_leftVar, 1);
        AddField1(&m_rightType, 1);
        AddField1(&m_rightOwner, 1);
        AddField1(&m_rightStatus, 1);
        AddField1(&m_rightVarKind, 1);
        AddField2(&m_rightVar, 1);
    } else {
        AddField2(&m_sRetired[0], 1);
        AddField2(&m_sRetired[1], 1);
    }
    AddField1(&m_compare, 1);
    if (nVersion >= VERSION_PERCENT) AddField1(&m_percent, 1);
    AddField1(&m_distanceMeasure, 1);
}

bool ConditionRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    if (FileDataVersion <= LAST_MIGRATED_VERSION) {
        ClearMembersNotStored(FileDataVersion);
        ApplyMigrations(FileDataVersion);
    }
    Validate();
    return true;
}

bool ConditionRecord::Write(RecordFile& file)
{
    Validate();
    return SerializableRecord::Write(file);
}

// A file older than a member did not store it: the member takes the value of a new
// condition instead of whatever the record held before the read.
void ConditionRecord::ClearMembersNotStored(int32_t nVersion)
{
    if (nVersion < VERSION_OPERANDS) {
        m_randomMin = m_randomMax = 0;
        m_leftOwner = m_leftStatus = m_leftType = m_leftVarKind = 0;
        m_leftVar = 0;
        m_rightType = m_rightOwner = m_rightStatus = m_rightVarKind = 0;
        m_rightVar = 0;
    }
    if (nVersion < VERSION_PERCENT) m_percent = 0;
    m_sRetired[0] = m_sRetired[1] = 0;
}

void ConditionRecord::ApplyMigrations(int32_t nVersion)
{
    if (nVersion < VERSION_STATUS2_KINDS && m_kind >= CONDITION_STATUS2) m_kind = static_cast<int8_t>(m_kind + 2);
    if (nVersion < VERSION_STATUS3_RIGHT && m_kind == CONDITION_STATUS3 && m_leftStatus == 2) m_compare ^= 1;
    const int32_t insertions[2][2] = {{VERSION_STATUS_AT_10, 10}, {VERSION_STATUS_AT_5, 5}};
    for (const auto& ins : insertions) {
        if (nVersion >= ins[0] || m_kind != CONDITION_STATUS) continue;
        if (m_leftType == 0) ShiftStatus(m_leftStatus, m_leftOwner, ins[1]);
        if (m_rightType == 2) ShiftStatus(m_rightStatus, m_rightOwner, ins[1]);
    }
    if (nVersion < VERSION_STATE_AT_6 && m_kind == CONDITION_STATUS2) ShiftStatus(m_leftStatus, m_leftOwner, 6);
}

void ConditionRecord::Validate()
{
    ResetOutside(m_kind, CONDITION_KIND_COUNT);
    switch (m_kind) {
    case CONDITION_COMMON_VARIABLE:
    case CONDITION_STAGE_VARIABLE:
    case CONDITION_CHARA_VARIABLE:
        ResetOutside(m_compare, COMPARISON_COUNT);
        break;
    case CONDITION_STATUS:
        ResetOutside(m_leftType, STATUS_OPERAND_TYPE_COUNT);
        ResetOutside(m_leftOwner, SUBJECT_SYSTEM_COUNT);
        ResetOutside(m_leftVarKind, VARIABLE_SCOPE_COUNT);
        if (m_leftType == 0) ResetOutside(m_leftStatus, StatusListCount(m_leftOwner));
        ResetOutside(m_rightType, VALUE_OPERAND_TYPE_COUNT);
        ResetOutside(m_rightOwner, SUBJECT_SYSTEM_COUNT);
        ResetOutside(m_rightVarKind, VARIABLE_SCOPE_COUNT);
        if (m_rightType == 2) ResetOutside(m_rightStatus, StatusListCount(m_rightOwner));
        ResetOutside(m_compare, COMPARISON_COUNT);
        break;
    case CONDITION_STATUS2:
        ResetOutside(m_leftOwner, SUBJECT_SYSTEM_COUNT);
        ResetOutside(m_leftStatus, StateListCount(m_leftOwner));
        ResetOutside(m_compare, COMPARISON_COUNT);
        break;
    case CONDITION_STATUS3:
        ResetOutside(m_leftOwner, SUBJECT_SYSTEM_COUNT);
        ResetOutside(m_leftStatus, CHARA_STATE_COUNT);
        ResetOutside(m_compare, IF_COUNT);
        break;
    case CONDITION_DISTANCE:
        ResetOutside(m_compare, DISTANCE_RANGE_COUNT);
        ResetOutside(m_distanceMeasure, DISTANCE_AXIS_COUNT);
        break;
    default:
        break;
    }
}

bool operator==(const ConditionRecord& a, const ConditionRecord& b)
{
    return SerializableRecord::IsEqual(a, b) != 0;
}
