// Flow records and key conditions: their streams, the trigger migrations of older
// files, validation through the commands, copies and equality, the removal of
// test-play-only flows in the Game's reading only, and the flow vocabulary.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/FlowFixtures.h"
#include "tests/support/TestSupport.h"

using flowfix::Bytes;
using flowfix::Cmd;
using flowfix::FileOf;
using flowfix::Flow;
using flowfix::FlowStream;
using flowfix::KeyConditionStream;
using kstest::Hex;

namespace {

class FlowTest : public kstest::TempDirTest {
protected:
    // Every test starts in its own temporary folder with the current data version, test-play-only
    // removal off and project databases at their defaults with each list resized to 50 entries;
    // the version, the removal switch and ProjectDatabases are process-wide and shared by every
    // test.
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The second argument stays 0 here; the reading test below sets it to 1 to read as the
        // Game does, and TearDown puts it back.
        SetDataVersion(DATA_VERSION, 0);
        SetTestPlayOnlyRemoval(0);
        ProjectDatabases.SetDefaults();
        ProjectDatabases.ForEachList([](auto& list, int32_t, int32_t) { list.Resize(50); });
    }
    void TearDown() override
    {
        // The shared state is restored in the reverse order of SetUp so that a test which switched
        // to Game reading or reshaped the databases leaves nothing behind for the next test.
        ProjectDatabases.SetDefaults();
        SetTestPlayOnlyRemoval(0);
        SetDataVersion(DATA_VERSION, 0);
        TempDirTest::TearDown();
    }
    // Writes the bytes to in.dat and requires Load to report 1. An ASSERT failing inside this
    // helper returns from the helper only, so the calling test goes on and records further
    // failures.
    template <class T>
    void Load(T& record, const Bytes& bytes)
    {
        ASSERT_TRUE(kstest::ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, record.Load("in.dat"));
    }
    // Saves to out.dat and returns the file's bytes. EXPECT is used rather than ASSERT so that a
    // value is still returned when the save fails.
    template <class T>
    Bytes Saved(T& record)
    {
        EXPECT_EQ(1, record.Save("out.dat"));
        return kstest::ReadFileBytes("out.dat");
    }
};

// Builds a command stream of the given kind and parameters through the shared flow fixtures. With
// no parameters given it writes an empty parameter list.
Bytes CommandOfKind(int kind, std::vector<int32_t> params = {})
{
    Cmd c;
    c.kind = kind;
    c.params = params;
    return flowfix::CommandStream(c);
}

// The kind is narrowed to int8_t to match the record's field. The stream is written at
// DATA_VERSION, the same version as the files that embed it.
Bytes ConditionStream(int kind, int value)
{
    ConditionRecord c;
    c.m_kind = static_cast<int8_t>(kind);
    c.m_value = value;
    return flowfix::RecordStreamAt(c, DATA_VERSION);
}

// --- Streams -----------------------------------------------------------------

TEST_F(FlowTest, DefaultFlowGoldenBytes)
{
    FlowRecord f;
    // A new flow has key ease 3 and all three lists empty. The golden bytes below hold these
    // values.
    EXPECT_EQ(3, f.m_keyEase);
    EXPECT_TRUE(f.m_conditions.empty());
    EXPECT_TRUE(f.m_keyConditions.empty());
    EXPECT_TRUE(f.m_commands.empty());
    // The stream is the 4-byte version 501, then an 8-byte field block whose seventh byte is the
    // key ease 3, then a zero string count and three zero list counts.
    Bytes expected = kstest::ByteBuilder()
                         .I32(501)
                         .I32(8).Bytes({0, 0, 0, 0, 0, 0, 3, 0})
                         .I32(0)                  // no strings
                         .I32(0).I32(0).I32(0)    // conditions, key conditions, commands
                         .Data();
    EXPECT_EQ(Hex(expected), Hex(Saved(f)));
}

TEST_F(FlowTest, EveryPartInStreamOrder)
{
    Flow flow;
    // Each field gets its own non-default value, so a field read from the wrong place in the
    // stream shows up as a mismatch.
    flow.id = 1, flow.group = 2, flow.testPlayOnly = 1, flow.conditionJudge = 1, flow.latch = 1;
    flow.trigger = 0, flow.keyEase = 7, flow.allowHoldRepeat = 1;
    flow.conditions = {ConditionStream(1, 5), ConditionStream(2, 6)};
    // Nineteen key slots, the count a new KeyConditionRecord has. Slots 11 and 2 get different
    // states, so a key list read in the wrong order fails.
    std::vector<int8_t> keys(19, 0);
    keys[11] = 1;
    keys[2] = 2;
    flow.keyConditions = {KeyConditionStream(keys, 1, 10, 20, 0, 2)};
    // The three commands carry 1, 0 and 5 parameters, so the command list covers each
    // parameter-count case in one stream.
    flow.commands = {CommandOfKind(CMD_TURN, {1}), CommandOfKind(CMD_WAIT), CommandOfKind(CMD_JUMP, {1, 2, 3, 4, 5})};
    Bytes bytes = FileOf(501, FlowStream(flow));

    FlowRecord f;
    Load(f, bytes);
    EXPECT_EQ(1, f.m_id);
    EXPECT_EQ(2, f.m_group);
    EXPECT_EQ(1, f.m_testPlayOnly);
    EXPECT_EQ(1, f.m_conditionJudge);
    EXPECT_EQ(1, f.m_latch);
    EXPECT_EQ(7, f.m_keyEase);
    EXPECT_EQ(1, f.m_allowHoldRepeat);
    ASSERT_EQ(2, f.m_conditions.Count());
    EXPECT_EQ(6, f.m_conditions[1].m_value);
    ASSERT_EQ(1, f.m_keyConditions.Count());
    const KeyConditionRecord& k = f.m_keyConditions[0];
    EXPECT_EQ(1, k.m_forwardBack);
    EXPECT_EQ(10, k.m_holdFrom);
    EXPECT_EQ(20, k.m_holdTo);
    EXPECT_EQ(2, k.m_keyJudge);
    EXPECT_EQ(std::vector<int8_t>(keys), std::vector<int8_t>(k.m_keys.begin(), k.m_keys.end()));
    ASSERT_EQ(3, f.m_commands.Count());
    EXPECT_EQ(CMD_JUMP, f.m_commands[2].m_kind);
    EXPECT_EQ(5, f.m_commands[2].m_params[4]);
    // Saving the loaded flow must reproduce the input byte for byte, so reading and writing at
    // version 501 are exact inverses.
    EXPECT_EQ(Hex(bytes), Hex(Saved(f)));
}

TEST_F(FlowTest, WritingValidatesTheCommands)
{
    FlowRecord f;
    // Two commands with parameter counts that do not match their kinds: 15 for a status command
    // and 3 for a wait, plus a wait anime of -1.
    f.m_commands.resize(2);
    f.m_commands[0].m_kind = CMD_STATUS;
    f.m_commands[0].m_params.assign(15, 4);
    f.m_commands[1].m_kind = CMD_WAIT;
    f.m_commands[1].m_params.assign(3, 4);
    f.m_commands[1].m_anime = -1;
    Flow expected;
    std::vector<int32_t> status(15, 4);
    status.insert(status.end(), {0, 0, 0});
    // The expected stream pads the status command to 18 parameters with three zeros and writes the
    // wait with no parameters.
    expected.commands = {CommandOfKind(CMD_STATUS, status), CommandOfKind(CMD_WAIT)};
    EXPECT_EQ(Hex(FileOf(501, FlowStream(expected))), Hex(Saved(f)));
    // Validation changes the record in memory as well as the written stream: the parameter count
    // is 18 afterwards and the anime has been reset from -1 to 0.
    EXPECT_EQ(18, f.m_commands[0].m_params.Count());
    EXPECT_EQ(0, f.m_commands[1].m_anime);
}

// --- Migrations --------------------------------------------------------------

TEST_F(FlowTest, TriggerMigrations)
{
    struct Case {
        int version;
        int trigger, group;
        int expectTrigger, expectGroup;
    };
    // The table traces two insertions and one group rule. Up to version 131 a trigger of 11 or
    // more moves up 1. Up to version 163 a trigger of 5 or more moves up 2. For example, {131, 11}
    // becomes 12 and then 14, and {162, 5} becomes 7 while {164, 5} stays 5. Before 163 the group
    // is cleared unless the trigger is 0: {162, 3, 5} loses its group, {163, 3, 5} keeps it.
    const Case cases[] = {
        {131, 11, 0, 14, 0},  // 11 -> 12 (row 11 inserted), -> 14 (two rows at 5)
        {131, 10, 0, 12, 0},
        {131, 4, 0, 4, 0},
        {132, 11, 0, 13, 0},
        {162, 3, 5, 3, 0},    // only "常時" flows kept their group before 163
        {162, 0, 5, 0, 5},
        {162, 5, 5, 7, 0},
        {163, 3, 5, 3, 5},
        {163, 5, 2, 7, 2},
        {163, 4, 2, 4, 2},
        {164, 5, 2, 5, 2},
        {500, 12, 0, 12, 0},
        {501, 12, 3, 12, 3},
    };
    for (const Case& k : cases) {
        // Packs the case into one number, so version 162, trigger 5, group 5 traces as 162055.
        // This stays readable only while the group is a single digit.
        SCOPED_TRACE(k.version * 1000 + k.trigger * 10 + k.group);
        Flow flow;
        flow.trigger = k.trigger;
        flow.group = k.group;
        FlowRecord f;
        // The flow stream carries no version of its own. The older version comes from the file
        // header, and the migration is chosen from that.
        Load(f, FileOf(k.version, FlowStream(flow)));
        EXPECT_EQ(k.expectTrigger, f.m_trigger);
        EXPECT_EQ(k.expectGroup, f.m_group);
    }
}

// The commands of a flow migrate with the flow's file version.
TEST_F(FlowTest, CommandsMigrateWithTheFlowsFile)
{
    Flow flow;
    flow.commands = {CommandOfKind(CMD_TARGET, {1, 2, 3, 4, 5, 6, 7, 8, 9})};
    FlowRecord f;
    // At version 188 the nine target parameters gain a zero inserted at index 2, giving the ten
    // checked below. The command inside the flow is migrated using the version of the enclosing
    // file.
    Load(f, FileOf(188, FlowStream(flow)));
    ASSERT_EQ(1, f.m_commands.Count());
    EXPECT_EQ(std::vector<int32_t>({1, 2, 0, 3, 4, 5, 6, 7, 8, 9}),
              std::vector<int32_t>(f.m_commands[0].m_params.begin(), f.m_commands[0].m_params.end()));
}

// --- Key conditions ----------------------------------------------------------

TEST_F(FlowTest, KeyConditionGoldenBytes)
{
    KeyConditionRecord k;
    EXPECT_EQ(19, k.m_keys.Count());
    k.m_keys[18] = 1;
    // 0x0102 has two different non-zero bytes, so swapped byte order would change the golden
    // bytes.
    k.m_holdFrom = 0x0102;
    k.m_holdTo = 999;
    k.m_holdUnbounded = 1;
    std::vector<int8_t> keys(19, 0);
    keys[18] = 1;
    Bytes expected = FileOf(501, KeyConditionStream(keys, 0, 0x0102, 999, 1, 0));
    // The record is 42 bytes: a 4-byte version, a 4-byte length, a 7-byte field block, two further
    // 4-byte values and one byte for each of the 19 key slots.
    EXPECT_EQ(4u + 4 + 7 + 4 + 4 + 19, expected.size());
    EXPECT_EQ(Hex(expected), Hex(Saved(k)));
}

TEST_F(FlowTest, KeyConditionsHaveAllTheirSlots)
{
    struct Case {
        int stored;
        int expected;
    };
    // A stored list shorter than 19 slots (12, or even 0) is padded with zero slots up to 19. A
    // longer one (25) is kept at its full length.
    const Case cases[] = {{12, 19}, {0, 19}, {19, 19}, {25, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<int8_t> keys(static_cast<size_t>(c.stored), 0);
        // Slots alternate between states 1 and 2, so every stored slot differs from the zero
        // padding and a lost slot is visible.
        for (int i = 0; i < c.stored; ++i) keys[static_cast<size_t>(i)] = static_cast<int8_t>(1 + i % 2);
        KeyConditionRecord k;
        Load(k, FileOf(501, KeyConditionStream(keys)));
        ASSERT_EQ(c.expected, k.m_keys.Count());
        for (int i = 0; i < c.expected; ++i) EXPECT_EQ(i < c.stored ? 1 + i % 2 : 0, k.m_keys[i]) << i;
    }
}

TEST_F(FlowTest, KeyConditionCopiesAndEquality)
{
    KeyConditionRecord a;
    a.m_keys[3] = 2;
    a.m_holdTo = 5;
    // Both copy construction and assignment are checked. Changing slot 3 of c afterwards must
    // leave a's slot 3 at 2, so the slot lists are separate.
    KeyConditionRecord b(a);
    KeyConditionRecord c;
    c = a;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    c.m_keys[3] = 1;
    EXPECT_FALSE(a == c);
    EXPECT_EQ(2, a.m_keys[3]);
    // Appending a zero slot breaks equality even though the first 19 slots still match, so the
    // comparison takes the slot count into account.
    b.m_keys.push_back(0);
    EXPECT_FALSE(a == b);
    KeyConditionRecord d(a);
    d.m_keyJudge = 1;
    EXPECT_TRUE(a != d);
}

// --- Copies and equality -----------------------------------------------------

FlowRecord FullFlow()
{
    // A flow with one entry in each list, used as the base for the copy and equality checks.
    FlowRecord f;
    f.m_id = 3;
    f.m_trigger = 2;
    f.m_conditions.resize(1);
    f.m_conditions[0].m_kind = 1;
    f.m_keyConditions.resize(1);
    f.m_commands.resize(1);
    f.m_commands[0].m_kind = CMD_MOVE_STRAIGHT;
    // ResetMove gives the move command its move data. The checks below rely on GetMove being
    // non-null and having a speed of 10.
    f.m_commands[0].ResetMove();
    return f;
}

TEST_F(FlowTest, CopiesAreDeepAndEqualityComparesTheLists)
{
    FlowRecord a = FullFlow();
    FlowRecord b(a);
    EXPECT_TRUE(a == b);
    // The copy owns a separate move object. Changing b's speed must make the flows unequal and
    // leave a's speed at 10.
    EXPECT_NE(a.m_commands[0].GetMove(), b.m_commands[0].GetMove());
    b.m_commands[0].GetMove()->m_speed = 1;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(10, a.m_commands[0].GetMove()->m_speed);

    struct Change {
        const char* what;
        void (*apply)(FlowRecord&);
    };
    // Each change alters a single part of a fresh copy: a field, an element of a list, or the
    // length of a list. Equality must notice every one of them.
    const Change changes[] = {
        {"id", [](FlowRecord& f) { f.m_id = 4; }},
        {"key ease", [](FlowRecord& f) { f.m_keyEase = 2; }},
        {"condition", [](FlowRecord& f) { f.m_conditions[0].m_value = 1; }},
        {"condition count", [](FlowRecord& f) { f.m_conditions.clear(); }},
        {"key condition", [](FlowRecord& f) { f.m_keyConditions[0].m_keys[0] = 1; }},
        {"command", [](FlowRecord& f) { f.m_commands[0].m_kind = CMD_MOVE_CHARGE; }},
        {"command count", [](FlowRecord& f) { f.m_commands.resize(2); }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        FlowRecord x = FullFlow();
        FlowRecord y;
        // Assignment is used instead of copy construction, so operator= goes through the same
        // checks.
        y = x;
        EXPECT_TRUE(x == y);
        // After assignment, every field descriptor must name y as its owner. A descriptor still
        // naming x would make reads and writes through y reach x.
        for (const FieldDesc& d : y.Fields()) EXPECT_EQ(&y, d.owner);
        ch.apply(y);
        EXPECT_FALSE(x == y);
        EXPECT_TRUE(y != x);
    }

    // A flow may be assigned from a flow nested in its own commands.
    FlowRecord outer;
    outer.m_commands.resize(1);
    outer.m_commands[0].m_family = COMMAND_FAMILY_ITEM;
    outer.m_commands[0].m_kind = ITEM_CMD_FLOW_CHANGE;
    outer.m_commands[0].m_flows.push_back(FullFlow());
    // The source of this assignment is an element of outer's own command list, and the assignment
    // replaces that list. The result must still equal a fresh FullFlow().
    outer = outer.m_commands[0].m_flows[0];
    EXPECT_TRUE(outer == FullFlow());
}

// --- Test-play-only flows ----------------------------------------------------

Bytes FlowWithId(int id, int testPlayOnly)
{
    Flow f;
    f.id = id;
    f.testPlayOnly = testPlayOnly;
    return FlowStream(f);
}

// Turns each flow id into its letter from FlowIdLetters, where entry 0 is "-", so ids 1 to 5 read
// as "ABCDE".
std::string Ids(const CheckedVector<FlowRecord>& flows)
{
    std::string s;
    for (const FlowRecord& f : flows) s += FlowIdLetters[f.m_id];
    return s;
}

// One reading path: the Editor keeps test-play-only flows, the Game outside a test
// play drops them from each flow list it reads (a command's and a character's).
TEST_F(FlowTest, TestPlayOnlyFlowsAreRemovedInTheGamesReadingOnly)
{
    Cmd change;
    change.family = COMMAND_FAMILY_ITEM;
    change.kind = ITEM_CMD_FLOW_CHANGE;
    change.params = {0, 0};
    // Flows 1, 3 and 4 are marked test-play-only. Flows 2 and 5 are not, so only "BE" should
    // remain wherever removal applies.
    change.flows = {FlowWithId(1, 1), FlowWithId(2, 0), FlowWithId(3, 1), FlowWithId(4, 1), FlowWithId(5, 0)};
    Bytes commandFile = FileOf(501, flowfix::CommandStream(change));
    // The same five flows are also written as a stand-alone list file, which is read by a separate
    // path.
    Bytes listFile = flowfix::ListFileOf(501, change.flows);

    CommandRecord editor;
    Load(editor, commandFile);
    EXPECT_EQ("ABCDE", Ids(editor.m_flows));
    CheckedVector<FlowRecord> editorList;
    ASSERT_TRUE(kstest::ByteBuilder().Append(listFile).WriteTo("flows.dat"));
    ASSERT_EQ(1, LoadDatabaseFile(editorList, "flows.dat"));
    // With removal off, dropping after the read leaves all five flows in place.
    DropTestPlayOnlyFlowsAfterRead(editorList);
    EXPECT_EQ("ABCDE", Ids(editorList));

    // Switches to Game reading: the data-version flag is set to 1 and removal is turned on. The
    // command file then loses flows 1, 3 and 4 while it is loaded, and the list file loses them
    // after LoadDatabaseFile followed by the drop call.
    SetDataVersion(DATA_VERSION, 1);
    SetTestPlayOnlyRemoval(1);
    CommandRecord game;
    Load(game, commandFile);
    EXPECT_EQ("BE", Ids(game.m_flows));
    CheckedVector<FlowRecord> gameList;
    ASSERT_EQ(1, LoadDatabaseFile(gameList, "flows.dat"));
    DropTestPlayOnlyFlowsAfterRead(gameList);
    EXPECT_EQ("BE", Ids(gameList));

    // A test play started from the Editor keeps them, CR stripping still on.
    SetTestPlayOnlyRemoval(0);
    CommandRecord testPlay;
    Load(testPlay, commandFile);
    EXPECT_EQ("ABCDE", Ids(testPlay.m_flows));
}

TEST(FlowRemoval, KeepsTheOthersInOrder)
{
    // A plain TEST with no fixture: it reads no files and sets no globals.
    CheckedVector<FlowRecord> flows(6);
    const int testPlayOnly[] = {1, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        flows[i].m_id = static_cast<int8_t>(i + 1);
        flows[i].m_testPlayOnly = static_cast<int8_t>(testPlayOnly[i]);
    }
    // Ids 1 to 6 with flags 1,1,0,1,0,1 leave ids 3 and 5, still in their original order, so the
    // result is "CE". An empty list stays empty.
    FlowRecord::RemoveTestPlayOnly(flows);
    EXPECT_EQ("CE", Ids(flows));
    CheckedVector<FlowRecord> none;
    FlowRecord::RemoveTestPlayOnly(none);
    EXPECT_TRUE(none.empty());
}

// --- Nesting -----------------------------------------------------------------

// Flows inside a command inside a flow ..., nLevels commands deep.
Bytes NestedCommand(int nLevels)
{
    // With nLevels of 1 the result is a single wait command. Each further level wraps the previous
    // command in a flow inside a flow-change command, so 8 levels give 8 commands and 7 flows.
    Cmd inner;
    inner.kind = CMD_WAIT;
    Bytes bytes = flowfix::CommandStream(inner);
    for (int i = 1; i < nLevels; ++i) {
        Flow flow;
        flow.commands = {bytes};
        Cmd change;
        change.family = COMMAND_FAMILY_ITEM;
        change.kind = ITEM_CMD_FLOW_CHANGE;
        change.params = {0, 0};
        change.flows = {FlowStream(flow)};
        bytes = flowfix::CommandStream(change);
    }
    return bytes;
}

TEST_F(FlowTest, DeeplyNestedFlowsAreRefused)
{
    kstest::MainWindowProbe probe;
    CommandRecord c;
    // Eight levels still load, and the outer command holds its single flow.
    Load(c, FileOf(501, NestedCommand(8)));
    ASSERT_EQ(1, c.m_flows.Count());

    ASSERT_TRUE(kstest::ByteBuilder().Append(FileOf(501, NestedCommand(9))).WriteTo("deep.dat"));
    // Records the report log's current length, so the search below looks only at text this load
    // appends.
    size_t nLogBefore = kstest::ReadFileText(ReportLogPath()).size();
    CommandRecord deep;
    EXPECT_EQ(0, deep.Load("deep.dat"));
    EXPECT_NE(std::string::npos, kstest::ReadFileText(ReportLogPath()).find("nested", nLogBefore));

    ASSERT_TRUE(kstest::ByteBuilder().Append(FileOf(501, NestedCommand(1000))).WriteTo("deeper.dat"));
    // A much deeper file is refused in the same way, and the probe must count no requests to close
    // the main window.
    EXPECT_EQ(0, deep.Load("deeper.dat"));
    EXPECT_EQ(0, probe.TakeCloseRequests());

    // The counter is back at the top after a refusal.
    Load(c, FileOf(501, NestedCommand(8)));
}

// --- Vocabulary ----------------------------------------------------------------

TEST(FlowVocabularyTables, TablesAndTheirTerminators)
{
    struct Table {
        const char* const* names;
        int count;
        const char* first;
        const char* last;
    };
    // Each table pairs its names with the count constant for that table and with its expected
    // first and last rows.
    const Table tables[] = {
        {FlowTriggerNames, FLOW_TRIGGER_COUNT, "常時", "なし（フローの操作コマンドで実行）"},
        {FlowIdLetters, FLOW_LETTER_COUNT, "-", "Z"},
        {FlowGroupLetters, FLOW_LETTER_COUNT, "-", "z"},
        {KeyConditionKeyLabels, KEY_SLOT_COUNT, "方向キーニュートラル", "F"},
        {KeyConditionKeyNames, KEY_SLOT_COUNT, "方n", "F"},
        {KeyStateNames, KEY_STATE_COUNT, "--", "離"},
        {KeyJudgeNames, KEY_JUDGE_COUNT, "全てのキーが真なら成立", "1つだけキーが真なら成立"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.first);
        // CountTableRows must match the count constant, so the terminator follows the last row
        // directly. The first and last rows are pinned as well.
        EXPECT_EQ(t.count, CountTableRows(t.names));
        EXPECT_STREQ(t.first, t.names[0]);
        EXPECT_STREQ(t.last, t.names[t.count - 1]);
    }
    // Fixed indexes, both named and numbered, are pinned to their rows, so inserting a row in the
    // middle of a table fails here.
    EXPECT_STREQ("死亡した時", FlowTriggerNames[TRIGGER_DEATH]);
    EXPECT_STREQ("ステージ開始前", FlowTriggerNames[TRIGGER_BEFORE_START]);
    EXPECT_STREQ("ブロックキャラに当たった時", FlowTriggerNames[5]);
    EXPECT_STREQ("自分の上下にブロックが当たった時", FlowTriggerNames[13]);
    EXPECT_STREQ("方向", KeyConditionKeyNames[9]);
    EXPECT_STREQ("アクションキーニュートラル", KeyConditionKeyLabels[10]);
    EXPECT_STREQ("→↓", KeyConditionKeyNames[8]);
}

}  // namespace
