// Thousands of damaged flow and command lists: never a crash, a hang or a fatal
// container error; every refusal is in the report log and leaves the list as it
// was; every accepted list is valid (each command's parameters fit its kind, each
// key condition has its 19 slots).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowRecord.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/FlowFixtures.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using flowfix::Bytes;
using flowfix::Cmd;
using flowfix::Flow;

namespace {

// 600 variants per test; Feed requires more than a quarter of them, 150, to be refused.
const int kVariants = 600;

// Declared ahead because commands and flows check each other recursively: a command holds flows,
// and a flow holds commands.
bool CommandIsValid(const CommandRecord& c);

// An accepted flow must have at least KEY_SLOT_COUNT keys in every key condition, even when the
// stream held fewer, and every nested command must be valid.
bool FlowIsValid(const FlowRecord& f)
{
    for (const KeyConditionRecord& k : f.m_keyConditions)
        if (k.m_keys.Count() < KEY_SLOT_COUNT) return false;
    for (const CommandRecord& c : f.m_commands)
        if (!CommandIsValid(c)) return false;
    return true;
}

// The parameter count must equal the count of the command's kind row, or 0 when KindRow finds no
// row.
bool CommandIsValid(const CommandRecord& c)
{
    const CommandKindRow* pRow = c.KindRow();
    if (c.m_params.Count() != (pRow ? pRow->m_nParamCount : 0)) return false;
    for (const FlowRecord& f : c.m_flows)
        if (!FlowIsValid(f)) return false;
    return true;
}

// A value that a refused read must leave in the list.
void Mark(FlowRecord& f) { f.m_id = 9; }
// Marks the second element of the list before a load, so a refusal can be shown to have left the
// list as it was.
bool IsMarked(const FlowRecord& f) { return f.m_id == 9; }
void Mark(CommandRecord& c) { c.m_kind = 9; }
bool IsMarked(const CommandRecord& c) { return c.m_kind == 9; }

class FlowMutatedFilesTest : public kstest::TempDirTest {
protected:
    // Starts each test from a fixed data version and default databases, since command kinds are
    // checked against them; TearDown resets both.
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        SetTestPlayOnlyRemoval(0);
        ProjectDatabases.SetDefaults();
    }
    void TearDown() override
    {
        ProjectDatabases.SetDefaults();
        SetDataVersion(DATA_VERSION, 0);
        TempDirTest::TearDown();
    }

    // Loads the unmutated file first, so any refusal counted later comes from the damage and not
    // from the fixture. Each mutated load goes into a list of two with a marked second element. A
    // refusal must keep that list exactly, and an acceptance must make every record pass isValid.
    template <class T>
    void Feed(const Bytes& valid, const std::function<bool(const T&)>& isValid)
    {
        kstest::MainWindowProbe probe;
        ASSERT_TRUE(kstest::ByteBuilder().Append(valid).WriteTo("valid.dat"));
        CheckedVector<T> check;
        ASSERT_EQ(1, LoadDatabaseFile(check, "valid.dat"));

        int nBad = 0;
        kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
            CheckedVector<T> list(2);
            Mark(list[1]);
            bool ok = LoadDatabaseFile(list, path) == 1;
            if (!ok && (list.Count() != 2 || !IsMarked(list[1]))) ++nBad;
            if (ok)
                for (const T& record : list)
                    if (!isValid(record)) ++nBad;
            return ok;
        }, kVariants);
        EXPECT_GT(stats.nRefused, kVariants / 4);
        EXPECT_EQ(0, stats.nUnreported);
        EXPECT_EQ(0, nBad);
        EXPECT_EQ(0, probe.TakeCloseRequests());
    }
};

// A flow with every part: conditions, key conditions, and commands with both
// blocks and with a flow change carrying a flow of its own.
Bytes RichFlow(int version)
{
    // The move and shot blocks are the default records saved in the given version's layout, so old
    // versions get their own block streams.
    Cmd move;
    move.kind = CMD_MOVE_STRAIGHT;
    cEdMove moveBlock;
    move.move = flowfix::RecordStreamAt(moveBlock, version);
    Cmd shot;
    shot.kind = CMD_SHOT;
    shot.text = "t";
    cEdShot shotBlock;
    shot.shot = flowfix::RecordStreamAt(shotBlock, version);
    Cmd status;
    status.kind = CMD_STATUS;
    // 15 parameters, each 11, for the status command.
    status.params = std::vector<int32_t>(15, 11);
    Flow inner;
    inner.trigger = 12;
    inner.commands = {flowfix::CommandStream(status)};
    Cmd change;
    change.family = COMMAND_FAMILY_ITEM;
    change.kind = ITEM_CMD_FLOW_CHANGE;
    // The flow change carries its own flow, whose trigger is 12, so the mutations reach a nested
    // flow and its status command.
    change.params = {1, 2};
    change.flows = {flowfix::FlowStream(inner)};

    ConditionRecord condition;
    condition.m_kind = 4;
    Flow flow;
    flow.trigger = 11;
    flow.conditions = {flowfix::RecordStreamAt(condition, version)};
    // Only 12 keys are stored, so an accepted load must have filled the slots up to
    // KEY_SLOT_COUNT.
    flow.keyConditions = {flowfix::KeyConditionStream(std::vector<int8_t>(12, 1), 1, 2, 3)};
    flow.commands = {flowfix::CommandStream(move), flowfix::CommandStream(shot), flowfix::CommandStream(change)};
    return flowfix::FlowStream(flow);
}

TEST_F(FlowMutatedFilesTest, FlowList)
{
    // Two rich flows in the current layout.
    Feed<FlowRecord>(flowfix::ListFileOf(501, {RichFlow(501), RichFlow(501)}), FlowIsValid);
}

TEST_F(FlowMutatedFilesTest, FlowListOfAnOldVersion)
{
    // One rich flow in the version-160 layout, with its blocks and condition saved at 160.
    Feed<FlowRecord>(flowfix::ListFileOf(160, {RichFlow(160)}), FlowIsValid);
}

// A command list at version 188: a target command with 9 parameters and a flow change holding a
// whole rich flow.
TEST_F(FlowMutatedFilesTest, CommandList)
{
    Cmd target;
    target.kind = CMD_TARGET;
    target.params = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Cmd change;
    change.family = COMMAND_FAMILY_ITEM;
    change.kind = ITEM_CMD_FLOW_CHANGE;
    change.flows = {RichFlow(188)};
    Feed<CommandRecord>(flowfix::ListFileOf(188, {flowfix::CommandStream(target), flowfix::CommandStream(change)}),
                        CommandIsValid);
}

}  // namespace
