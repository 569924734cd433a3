/*
 * Implements FlowRecord's copying, streaming, migrations and validation, and the global switch
 * that drops test-play-only flows after reading. Read takes the eight fixed fields through
 * SerializableRecord, then three record lists into locals. It swaps those lists in only when all
 * three were read, migrates files up to LAST_MIGRATED_VERSION and validates.
 * RemoveTestPlayOnlyOnRead is the one state shared by both drop helpers.
 */
#include "datamodel/FlowRecord.h"

#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/ReadAsStored.h"
#include "datamodel/RecordList.h"

// Stays 0 until SetTestPlayOnlyRemoval is called, and while it is 0 both drop helpers keep every
// flow.
int32_t RemoveTestPlayOnlyOnRead = 0;

void SetTestPlayOnlyRemoval(int32_t nRemove)
{
    RemoveTestPlayOnlyOnRead = nRemove;
}

void DropTestPlayOnlyFlowsAfterRead(CheckedVector<FlowRecord>& cgFlows)
{
    // A list read as stored keeps its test-play-only flows here; DropTestPlayOnlyFlowsOfSnapshot
    // removes them later.
    if (RemoveTestPlayOnlyOnRead && !ReadingAsStored()) FlowRecord::RemoveTestPlayOnly(cgFlows);
}

void DropTestPlayOnlyFlowsOfSnapshot(CheckedVector<FlowRecord>& cgFlows)
{
    if (!RemoveTestPlayOnlyOnRead) return;
    // The removal comes first, so the recursion below descends only into the commands of kept
    // flows, reaching nested flow lists at any depth.
    FlowRecord::RemoveTestPlayOnly(cgFlows);
    for (FlowRecord& flow : cgFlows)
        for (CommandRecord& command : flow.m_commands) DropTestPlayOnlyFlowsOfSnapshot(command.m_flows);
}

namespace {
// Files with this data version or lower get ApplyMigrations; newer files are taken as stored.
const int32_t LAST_MIGRATED_VERSION = 500;
// Triggers were inserted into the trigger list: one at row 11 after version 131,
// two at row 5 (the block-character contacts) in version 164.
const int32_t LAST_VERSION_BEFORE_TRIGGER_11 = 131;
const int32_t VERSION_GROUPS_ON_ALWAYS_ONLY = 163;  // before it, only "常時" flows kept groups
const int32_t VERSION_TRIGGERS_AT_5 = 164;
}  // namespace

FlowRecord::FlowRecord()
{
    // The eight int8 fields must be registered before SetDefaults gives them their starting
    // values.
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

FlowRecord::FlowRecord(const FlowRecord& src) : SerializableRecord()
{
    *this = src;
}

FlowRecord::~FlowRecord() = default;

// The lists are copied before any of this flow's lists is replaced, so a flow may
// be assigned from a flow nested in its own commands.
FlowRecord& FlowRecord::operator=(const FlowRecord& src)
{
    if (this == &src) return *this;
    SerializableRecord::operator=(src);
    CheckedVector<ConditionRecord> cgConditions = src.m_conditions;
    CheckedVector<KeyConditionRecord> cgKeyConditions = src.m_keyConditions;
    CheckedVector<CommandRecord> cgCommands = src.m_commands;
    m_id = src.m_id;
    m_group = src.m_group;
    m_testPlayOnly = src.m_testPlayOnly;
    m_conditionJudge = src.m_conditionJudge;
    m_latch = src.m_latch;
    m_trigger = src.m_trigger;
    m_keyEase = src.m_keyEase;
    m_allowHoldRepeat = src.m_allowHoldRepeat;
    m_conditions.swap(cgConditions);
    m_keyConditions.swap(cgKeyConditions);
    m_commands.swap(cgCommands);
    return *this;
}

void FlowRecord::SetDefaults()
{
    Clear();
    m_keyEase = 3;
}

void FlowRecord::RegisterFields(int32_t)
{
    ClearFields();
    // The registration order is the stream order, so reordering these calls changes how every
    // stored flow is read.
    AddField1(&m_id, 1);
    AddField1(&m_group, 1);
    AddField1(&m_testPlayOnly, 1);
    AddField1(&m_conditionJudge, 1);
    AddField1(&m_latch, 1);
    AddField1(&m_trigger, 1);
    AddField1(&m_keyEase, 1);
    AddField1(&m_allowHoldRepeat, 1);
}

bool FlowRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    CheckedVector<ConditionRecord> cgConditions;
    CheckedVector<KeyConditionRecord> cgKeyConditions;
    CheckedVector<CommandRecord> cgCommands;
    // On a damaged list the method returns false with this flow's three lists unchanged, although
    // the fixed fields have already been read.
    if (!ReadRecordList(cgConditions, file) || !ReadRecordList(cgKeyConditions, file) ||
        !ReadRecordList(cgCommands, file))
        return false;
    m_conditions.swap(cgConditions);
    m_keyConditions.swap(cgKeyConditions);
    m_commands.swap(cgCommands);
    // The migrations act on the fields as they were stored, before Validate runs over the lists.
    if (FileDataVersion <= LAST_MIGRATED_VERSION) ApplyMigrations(FileDataVersion);
    Validate();
    return true;
}

bool FlowRecord::Write(RecordFile& file)
{
    Validate();
    return SerializableRecord::Write(file) && WriteRecordList(m_conditions, file) &&
           WriteRecordList(m_keyConditions, file) && WriteRecordList(m_commands, file);
}

void FlowRecord::ApplyMigrations(int32_t nVersion)
{
    // The three steps run in order, each on the previous result. A version-100 file with trigger
    // 12 becomes 13 here, loses its group in the next step and becomes 15 in the last.
    if (nVersion <= LAST_VERSION_BEFORE_TRIGGER_11 && m_trigger >= 11) m_trigger = static_cast<int8_t>(m_trigger + 1);
    // This step tests the trigger after the first shift. Trigger 0 is never moved by either shift,
    // so an "常時" flow keeps its group.
    if (nVersion < VERSION_GROUPS_ON_ALWAYS_ONLY && m_trigger != TRIGGER_ALWAYS) m_group = 0;
    if (nVersion < VERSION_TRIGGERS_AT_5 && m_trigger >= 5) m_trigger = static_cast<int8_t>(m_trigger + 2);
}

void FlowRecord::Validate()
{
    for (ConditionRecord& condition : m_conditions) condition.Validate();
    for (KeyConditionRecord& keyCondition : m_keyConditions) keyCondition.Validate();
    for (CommandRecord& command : m_commands) command.Validate();
}

void FlowRecord::ValidatePaletteRefs()
{
    for (CommandRecord& command : m_commands) command.ValidatePaletteRefs();
}

void FlowRecord::RemoveTestPlayOnly(CheckedVector<FlowRecord>& cgFlows)
{
    // i advances only when nothing was erased, because erase moves the following flow into slot i.
    for (size_t i = 0; i < cgFlows.size();) {
        if (cgFlows[static_cast<int32_t>(i)].m_testPlayOnly) cgFlows.erase(cgFlows.begin() + static_cast<ptrdiff_t>(i));
        else ++i;
    }
}

bool operator==(const FlowRecord& a, const FlowRecord& b)
{
    // The three lists are compared here on top of the base class comparison of the registered
    // fields.
    return SerializableRecord::IsEqual(a, b) && a.m_conditions == b.m_conditions &&
           a.m_keyConditions == b.m_keyConditions && a.m_commands == b.m_commands;
}
