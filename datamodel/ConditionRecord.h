#pragma once
// ConditionRecord: one test of a condition list (a flow's basic conditions, the
// appearance conditions of blocks, characters and items). One layout stores the
// seven condition kinds; the kind decides which members are read:
//   1..3 variable conditions: m_leftVar compared (m_compare) with m_value;
//   4 status condition: left operand (a status of m_leftOwner or a variable) against
//     a constant, a random value, another status or a variable, optionally in percent;
//   5 state condition: the state m_leftStatus of m_leftOwner compared with m_leftVar;
//   6 character condition: m_leftStatus holds (m_compare 0) or not (1);
//   7 distance condition: within (m_compare 0) or outside (1) m_value half blocks,
//     measured as m_distanceMeasure says.
//
// Stream: 17 fixed fields, 28 bytes, no strings. A condition list is an int32 count
// followed by that many records.
#include <cstdint>

#include "library/core/SerializableRecord.h"

class ConditionRecord : public SerializableRecord {
public:
    ConditionRecord();
    ConditionRecord(const ConditionRecord& src) = default;
    ConditionRecord& operator=(const ConditionRecord& src);

    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Resets every table row that the condition's kind uses and that lies outside
    // its table (a damaged or foreign file) to 0, the value of a new condition, so
    // that nothing downstream reads past a vocabulary table.
    void Validate();

    int8_t m_kind;            // 1..7, 0 none
    int8_t m_leftType;        // kind 4: 0 status, 1 variable
    int8_t m_leftVarKind;     // kind 4: 0 common, 1 stage variable
    int8_t m_leftOwner;       // kinds 4..6: 0 self (hero for blocks and items), 1 target, 2 system
    int8_t m_leftStatus;      // kind 4: status or system value row; kinds 5, 6: state row
    int16_t m_leftVar;        // variable number; kind 5: the state's value
    int8_t m_rightType;       // kind 4: 0 constant, 1 random, 2 status, 3 variable
    int32_t m_value;          // the constant, -999999..999999; kind 7: the distance
    int32_t m_randomMin;      // kind 4, random operand
    int32_t m_randomMax;
    int8_t m_rightOwner;      // kind 4, right status owner
    int8_t m_rightStatus;     // kind 4, right status row
    int8_t m_rightVarKind;    // kind 4: 0 common, 1 stage variable
    int16_t m_rightVar;       // kind 4, right variable number
    int8_t m_compare;         // comparison row; kind 6: if row; kind 7: within / outside
    int8_t m_percent;         // kind 4: the right operand is a percentage
    int8_t m_distanceMeasure; // kind 7: distance axis row

private:
    void ClearMembersNotStored(int32_t nVersion);
    void ApplyMigrations(int32_t nVersion);

    int16_t m_sRetired[2];  // read from files before version 110 and dropped
};

// Equal when every registered field is (SerializableRecord::IsEqual).
bool operator==(const ConditionRecord& a, const ConditionRecord& b);
inline bool operator!=(const ConditionRecord& a, const ConditionRecord& b) { return !(a == b); }
