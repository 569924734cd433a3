#pragma once
// FlowRecord: one flow of a character's behaviour (or of the flows an item's
// "フローの変更" command carries): a trigger starts it, basic conditions and key
// conditions guard it, and it runs its list of commands.
//
// Stream (every data version): the record stream of eight int8 fields (m_id,
// m_group, m_testPlayOnly, m_conditionJudge, m_latch, m_trigger, m_keyEase,
// m_allowHoldRepeat; no strings), then the basic conditions, the key conditions and
// the commands, each as an int32 count followed by the records.
#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

class FlowRecord : public SerializableRecord {
public:
    FlowRecord();
    FlowRecord(const FlowRecord& src);
    FlowRecord& operator=(const FlowRecord& src);
    ~FlowRecord() override;

    // All fields 0 and m_keyEase 3; the lists are left as they are.
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reading ends with the trigger migrations of older files and Validate; writing
    // begins with Validate. A damaged stream makes Read return false.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Validates every basic condition, key condition and command.
    void Validate();
    // Resets the palette references of every command (CommandRecord::ValidatePaletteRefs).
    void ValidatePaletteRefs();

    // Erases every test-play-only flow from the list, keeping the others in order.
    static void RemoveTestPlayOnly(CheckedVector<FlowRecord>& cgFlows);

    int8_t m_id = 0;                                  // row of FlowIdLetters: 0 none, 1..26 "A".."Z"
    int8_t m_group = 0;                               // row of FlowGroupLetters (trigger 0 only)
    int8_t m_testPlayOnly = 0;                        // "テストプレイ専用"
    CheckedVector<ConditionRecord> m_conditions;      // "基本条件"
    int8_t m_conditionJudge = 0;                      // row of ConditionJudgeNames
    int8_t m_latch = 0;                               // once held, the conditions hold from then on
    int8_t m_trigger = 0;                             // row of FlowTriggerNames
    int8_t m_keyEase = 0;                             // tolerance between key conditions, 0..10
    int8_t m_allowHoldRepeat = 0;                     // holding the keys repeats the flow
    CheckedVector<KeyConditionRecord> m_keyConditions;
    CheckedVector<CommandRecord> m_commands;

private:
    void ApplyMigrations(int32_t nVersion);
};

bool operator==(const FlowRecord& a, const FlowRecord& b);
inline bool operator!=(const FlowRecord& a, const FlowRecord& b) { return !(a == b); }

// Whether flow lists lose their test-play-only flows as they are read. The Game
// sets it when it plays outside a test play started from the Editor (and the
// system data does not enable those flows always); the Editor leaves it 0 and keeps
// them. Together with StripCROnRead it is the one switch between the two
// programs' reading of flows.
extern int32_t RemoveTestPlayOnlyOnRead;
void SetTestPlayOnlyRemoval(int32_t nRemove);

// What a reader of a flow list calls right after the list is read: removes the
// test-play-only flows while RemoveTestPlayOnlyOnRead is set, unless the list is
// read as stored (ReadAsStored.h).
void DropTestPlayOnlyFlowsAfterRead(CheckedVector<FlowRecord>& cgFlows);
// The same for a list read as stored (whose readers kept them), and for the flow
// lists its commands carry, at any depth.
void DropTestPlayOnlyFlowsOfSnapshot(CheckedVector<FlowRecord>& cgFlows);
