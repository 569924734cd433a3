// Command records: the kind tables, the stream with its blocks, the migrations of
// older files (one fixture per row), the validation against the kind tables and the
// databases, the palette references, deep copies and equality.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteSizes.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/FlowFixtures.h"
#include "tests/support/TestSupport.h"

using flowfix::Bytes;
using flowfix::Cmd;
using flowfix::CommandStream;
using flowfix::FileOf;
using kstest::Hex;

namespace {

// Copies the record's parameter list into a std::vector, so EXPECT_EQ can compare it with literal
// lists and print both sides when they differ.
std::vector<int32_t> Params(const CommandRecord& c)
{
    return std::vector<int32_t>(c.m_params.begin(), c.m_params.end());
}

// Both ends are included: Range(1, 10) yields the ten values 1 to 10, and from > to yields an
// empty vector.
std::vector<int32_t> Range(int from, int to)
{
    std::vector<int32_t> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

class CommandTest : public kstest::TempDirTest {
protected:
    // ProjectDatabases and the palette sizes are process-wide, so each test starts from the same
    // known state whatever the previous test changed.
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The second argument selects the reading mode. The last test sets it to 1 to read as the
        // Game does and strip carriage returns, so 0 here keeps the Editor's behaviour.
        SetDataVersion(DATA_VERSION, 0);
        SetTestPlayOnlyRemoval(0);
        // With no palette sizes known, palette references are left alone (see
        // PaletteReferencesWaitForLoadedPalettes), so only tests that set sizes see them reset.
        ForgetPaletteSizes();
        ProjectDatabases.SetDefaults();
        // Every database list gets 50 rows, so the small indices the fixtures store lie inside
        // their lists and survive validation on load. Tests that need a boundary shrink one list
        // themselves.
        ProjectDatabases.ForEachList([](auto& list, int32_t, int32_t) { list.Resize(50); });
    }
    void TearDown() override
    {
        // Restores the globals again so a test that shrank a list or set palette sizes cannot leak
        // that into the next test.
        ProjectDatabases.SetDefaults();
        ForgetPaletteSizes();
        SetDataVersion(DATA_VERSION, 0);
        TempDirTest::TearDown();
    }
    // The ASSERTs here abort only this helper, not the calling test. The test goes on with
    // whatever the record holds, so a failed read shows up in its later checks as well.
    void Load(CommandRecord& c, const Bytes& bytes)
    {
        ASSERT_TRUE(kstest::ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, c.Load("in.dat"));
    }
    // Uses EXPECT rather than ASSERT so a failed save still returns the bytes of out.dat for the
    // caller to compare.
    Bytes Saved(CommandRecord& c)
    {
        EXPECT_EQ(1, c.Save("out.dat"));
        return kstest::ReadFileBytes("out.dat");
    }
    // The whole report log is returned. Callers note its size before an action and take the
    // substring after it to see only the new lines.
    std::string Log() { return kstest::ReadFileText(ReportLogPath()); }
};

// --- The kind tables ------------------------------------------------------

TEST(CommandKindTables, CharacterKindsWithTheirParameterCounts)
{
    // One count per character kind in table order, 37 in all; the loop below checks every row
    // against it.
    const int counts[CHARA_COMMAND_KIND_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 3, 5, 1,
                                                  10, 0, 10, 18, 3, 2, 3, 1, 1, 8, 3, 3, 11, 8, 2, 1, 2, 0};
    for (int k = 0; k < CHARA_COMMAND_KIND_COUNT; ++k) EXPECT_EQ(counts[k], CommandKindTable[k].m_nParamCount) << k;
    // Row 0 is the empty kind with no name; the loop below requires a non-empty name for every
    // other row.
    EXPECT_STREQ("", CommandKindTable[0].m_strName);
    EXPECT_STREQ("ウエイト", CommandKindTable[CMD_WAIT].m_strName);
    EXPECT_STREQ("ソード", CommandKindTable[CMD_SWORD].m_strName);
    EXPECT_STREQ("ステータスの操作2", CommandKindTable[CMD_STATUS2].m_strName);
    EXPECT_STREQ("BGMの再生", CommandKindTable[CMD_PLAY_BGM].m_strName);
    EXPECT_STREQ("コードの実行", CommandKindTable[CMD_RUN_CODE].m_strName);
    for (int k = 1; k < CHARA_COMMAND_KIND_COUNT; ++k) EXPECT_NE('\0', CommandKindTable[k].m_strName[0]) << k;
}

TEST(CommandKindTables, ItemKindsAreTheCharacterKindsFrom17)
{
    // Item kind 0 is the empty kind and item kind 1 is the flow change, which has no character
    // twin. From item kind 2 on, item kind k copies character kind k + 15, so item 2 is character
    // 17.
    EXPECT_STREQ("", ItemCommandKindTable[0].m_strName);
    EXPECT_EQ(0, ItemCommandKindTable[0].m_nParamCount);
    EXPECT_STREQ("フローの変更", ItemCommandKindTable[ITEM_CMD_FLOW_CHANGE].m_strName);
    EXPECT_EQ(2, ItemCommandKindTable[ITEM_CMD_FLOW_CHANGE].m_nParamCount);
    for (int k = 2; k < ITEM_COMMAND_KIND_COUNT; ++k) {
        EXPECT_STREQ(CommandKindTable[k + 15].m_strName, ItemCommandKindTable[k].m_strName) << k;
        EXPECT_EQ(CommandKindTable[k + 15].m_nParamCount, ItemCommandKindTable[k].m_nParamCount) << k;
        EXPECT_EQ(k + 15, EquivalentCharaKind(COMMAND_FAMILY_ITEM, k));
    }
    // EquivalentCharaKind yields CMD_NONE both for the item-only flow change and for kinds outside
    // either table: 22 is one past the item table, 37 one past the character table.
    EXPECT_EQ(CMD_NONE, EquivalentCharaKind(COMMAND_FAMILY_ITEM, ITEM_CMD_FLOW_CHANGE));
    EXPECT_EQ(CMD_NONE, EquivalentCharaKind(COMMAND_FAMILY_ITEM, 22));
    EXPECT_EQ(CMD_NONE, EquivalentCharaKind(COMMAND_FAMILY_CHARA, 37));
    EXPECT_EQ(CMD_NONE, EquivalentCharaKind(COMMAND_FAMILY_CHARA, -1));
    EXPECT_EQ(CMD_SHOT, EquivalentCharaKind(COMMAND_FAMILY_CHARA, CMD_SHOT));
    // Any non-zero family is the item family.
    EXPECT_EQ(&ItemCommandKindTable[3], CommandKindRowOf(5, 3));
    // CommandKindRowOf returns null rather than indexing outside a table, including for negative
    // kinds.
    EXPECT_EQ(nullptr, CommandKindRowOf(COMMAND_FAMILY_CHARA, -128));
    EXPECT_EQ(nullptr, CommandKindRowOf(COMMAND_FAMILY_ITEM, 22));
}

TEST(CommandKindTables, FlowChangeVocabulary)
{
    EXPECT_STREQ("追加", ItemFlowOperationNames[0]);
    EXPECT_STREQ("削除", ItemFlowOperationNames[2]);
    // Both name arrays carry an empty string one past their last real entry, at index COUNT.
    EXPECT_STREQ("", ItemFlowOperationNames[ITEM_FLOW_OPERATION_COUNT]);
    EXPECT_STREQ("全て削除", ItemFlowIdNames[0]);
    EXPECT_STREQ("A", ItemFlowIdNames[1]);
    EXPECT_STREQ("Z", ItemFlowIdNames[26]);
    EXPECT_STREQ("", ItemFlowIdNames[ITEM_FLOW_ID_COUNT]);
}

// --- Stream ------------------------------------------------------------------

TEST_F(CommandTest, DefaultCommandGoldenBytes)
{
    CommandRecord c;
    EXPECT_EQ(0, c.m_family);
    EXPECT_EQ(0, c.m_kind);
    // A new command has m_soundOnScreenOnly set to 1 and no move or shot block.
    EXPECT_EQ(1, c.m_soundOnScreenOnly);
    EXPECT_EQ(nullptr, c.GetMove());
    EXPECT_EQ(nullptr, c.GetShot());
    // The only non-zero byte among the twelve fixed-field bytes is the 1 of m_soundOnScreenOnly,
    // since every other fixed field of a new record is 0.
    Bytes expected = kstest::ByteBuilder()
                         .I32(501)
                         .I32(8).Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0})  // 12 bytes of fixed fields
                         .I32(1).I32(1)                                       // one string, empty
                         .I32(0).I32(0)                                       // no move, no shot block
                         .I32(0).I32(0)                                       // no flows, no parameters
                         .Data();
    EXPECT_EQ(Hex(expected), Hex(Saved(c)));

    CommandRecord r;
    // r holds both blocks before the read, so this checks that a stream storing neither block
    // removes them rather than keeping them.
    r.ResetMove();
    r.ResetShot();
    Load(r, expected);
    EXPECT_EQ(nullptr, r.GetMove());
    EXPECT_EQ(nullptr, r.GetShot());
}

TEST_F(CommandTest, EveryPartInStreamOrder)
{
    CommandRecord c;
    c.m_family = 0;
    c.m_kind = CMD_MESSAGE;
    c.m_text = "こんにちは";
    c.m_time = 0x1234;
    c.m_cloneTime = -5;
    c.m_parallel = 1;
    c.m_sound = 7;
    c.m_soundOnScreenOnly = 0;
    c.m_anime = 9;
    c.ResetMove();
    c.GetMove()->m_speed = 33;
    c.ResetShot();
    c.GetShot()->m_power = 44;
    std::vector<int32_t> params = Range(1, 10);
    c.m_params.assign(params.begin(), params.end());

    // The expected stream is built by the flowfix fixture writers from plain values, independently
    // of CommandRecord::Save. Both blocks are written with their 501 layout.
    cEdMove move;
    move.m_speed = 33;
    cEdShot shot;
    shot.m_power = 44;
    Cmd expected;
    expected.kind = CMD_MESSAGE;
    expected.text = "こんにちは";
    expected.time = 0x1234;
    expected.cloneTime = -5;
    expected.parallel = 1;
    expected.sound = 7;
    expected.onScreenOnly = 0;
    expected.anime = 9;
    expected.move = flowfix::RecordStreamAt(move, 501);
    expected.shot = flowfix::RecordStreamAt(shot, 501);
    expected.params = Range(1, 10);
    Bytes bytes = FileOf(501, CommandStream(expected));
    EXPECT_EQ(Hex(bytes), Hex(Saved(c)));

    CommandRecord r;
    Load(r, bytes);
    // operator== covers the blocks and the parameters as well, so the read-back record must match
    // in every part.
    EXPECT_TRUE(r == c);
    EXPECT_EQ("こんにちは", r.m_text);
    ASSERT_NE(nullptr, r.GetMove());
    EXPECT_EQ(33, r.MoveParams()->m_speed);
    ASSERT_NE(nullptr, r.GetShot());
    EXPECT_EQ(44, r.ShotParams()->m_power);
    EXPECT_EQ(Range(1, 10), Params(r));
}

TEST_F(CommandTest, FlowChangeCarriesItsFlowsAndOthersWriteNone)
{
    CommandRecord c;
    // Only the item flow change stores flows. A command of any other kind writes a flow count of
    // 0, as the golden bytes above show.
    c.m_family = COMMAND_FAMILY_ITEM;
    c.m_kind = ITEM_CMD_FLOW_CHANGE;
    c.m_params.assign({1, 3});
    c.m_flows.resize(2);
    c.m_flows[0].m_id = 1;
    c.m_flows[1].m_id = 2;
    c.m_flows[1].m_trigger = 4;

    flowfix::Flow a, b;
    a.id = 1;
    b.id = 2;
    b.trigger = 4;
    Cmd expected;
    expected.family = 1;
    // Kind 1 is ITEM_CMD_FLOW_CHANGE, given here as the plain number the stream holds.
    expected.kind = 1;
    expected.flows = {flowfix::FlowStream(a), flowfix::FlowStream(b)};
    expected.params = {1, 3};
    EXPECT_EQ(Hex(FileOf(501, CommandStream(expected))), Hex(Saved(c)));

    CommandRecord r;
    Load(r, FileOf(501, CommandStream(expected)));
    ASSERT_EQ(2, r.m_flows.Count());
    EXPECT_EQ(4, r.m_flows[1].m_trigger);
    EXPECT_TRUE(r == c);
}

TEST_F(CommandTest, TruncatedOrOverlongStreamsFail)
{
    Cmd cmd;
    cmd.kind = CMD_TARGET;
    cmd.params = Range(1, 10);
    Bytes good = FileOf(501, CommandStream(cmd));
    // The probe counts requests to close the main window. A damaged file must fail with a return
    // of 0, never through that fatal path.
    kstest::MainWindowProbe probe;
    // Every prefix is tried, from the bare 4-byte version up to one byte short of the whole file,
    // and each must fail to load.
    for (size_t n = 4; n < good.size(); ++n) {
        ASSERT_TRUE(kstest::ByteBuilder().Append(Bytes(good.begin(), good.begin() + n)).WriteTo("cut.dat"));
        CommandRecord c;
        EXPECT_EQ(0, c.Load("cut.dat")) << n;
    }
    Bytes huge = good;
    // The parameter count's four bytes start 44 bytes from the end, because ten 4-byte parameters
    // follow it.
    huge[huge.size() - 44] = 0xFF;  // the parameter count's high byte: far more than the file holds
    huge[huge.size() - 41] = 0x7F;
    ASSERT_TRUE(kstest::ByteBuilder().Append(huge).WriteTo("huge.dat"));
    CommandRecord c;
    EXPECT_EQ(0, c.Load("huge.dat"));
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

// --- Migrations ------------------------------------------------------------

// The 18 parameters of "ステータスの操作" with the six that the status migrations read.
std::vector<int32_t> Status(int p0, int p3, int p4, int p6, int p12, int p13)
{
    // Status(p0, p3, p4, p6, p12, p13) sets just those six of the 18 parameters and leaves the
    // rest 0.
    std::vector<int32_t> v(18, 0);
    v[0] = p0, v[3] = p3, v[4] = p4, v[6] = p6, v[12] = p12, v[13] = p13;
    return v;
}

std::vector<int32_t> StatusWithP4(int p4)
{
    std::vector<int32_t> v(18, 0);
    v[4] = p4;
    return v;
}

// version is the one the file stores. params is the stored list, and expected is the list after
// loading, migration and validation.
struct MigrationCase {
    const char* row;
    int version;
    int charaKind;
    std::vector<int32_t> params;
    std::vector<int32_t> expected;
};

// Every row of the migration table, just below its threshold (applies) and at it
// (does not). Each case runs for the character kind and, when the kind has one,
// for its item kind.
const std::vector<MigrationCase>& MigrationCases()
{
    // A function-local static, built once on first use and shared by every later call.
    static const std::vector<MigrationCase> cases = {
        {"145 stage clear", 144, CMD_STAGE_CLEAR, {1, 2, 3}, {1, 2, 3, 0, 0}},
        {"145 stage clear, long", 144, CMD_STAGE_CLEAR, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {"145 at threshold", 145, CMD_STAGE_CLEAR, {1, 2, 3}, {1, 2, 3, 0, 0}},
        {"166 BGM", 165, CMD_PLAY_BGM, {5}, {5, 1}},
        {"166 BGM, long", 165, CMD_PLAY_BGM, {5, 0, 9}, {5, 1}},
        {"166 at threshold", 166, CMD_PLAY_BGM, {5}, {5, 0}},
        {"168 and 203 status", 167, CMD_STATUS, Status(0, 0, 10, 2, 0, 12), Status(0, 0, 12, 2, 0, 14)},
        {"168 no, 203 yes", 167, CMD_STATUS, Status(0, 0, 9, 2, 0, 9), Status(0, 0, 10, 2, 0, 10)},
        {"168 variable left", 167, CMD_STATUS, Status(1, 0, 10, 2, 0, 12), Status(1, 0, 10, 2, 0, 14)},
        {"168 system left", 167, CMD_STATUS, Status(0, 2, 10, 0, 0, 12), Status(0, 2, 10, 0, 0, 12)},
        {"168 system right", 167, CMD_STATUS, Status(0, 0, 10, 2, 2, 12), Status(0, 0, 12, 2, 2, 12)},
        {"168 short list", 167, CMD_STATUS, {0, 0, 0}, std::vector<int32_t>(18, 0)},
        {"168 list ends at p4", 167, CMD_STATUS, {0, 0, 0, 0, 12}, StatusWithP4(14)},
        {"168 at threshold", 168, CMD_STATUS, Status(0, 0, 10, 2, 0, 12), Status(0, 0, 11, 2, 0, 13)},
        {"189 target", 188, CMD_TARGET, Range(1, 9), {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"189 at threshold", 189, CMD_TARGET, Range(1, 9), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"194 picture", 193, CMD_SHOW_PICTURE, Range(1, 10), {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10}},
        {"194 at threshold", 194, CMD_SHOW_PICTURE, Range(1, 10), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        {"195 chara effect", 194, CMD_PLAY_CHARA_EFFECT, {1, 2}, {1, 0, 2}},
        {"195 chara effect drops the last", 194, CMD_PLAY_CHARA_EFFECT, {1, 2, 3}, {1, 0, 2}},
        {"195 at threshold", 195, CMD_PLAY_CHARA_EFFECT, {1, 2}, {1, 2, 0}},
        {"195 screen effect", 194, CMD_PLAY_SCR_EFFECT, {1, 2}, {1, 0, 2}},
        {"195 screen at threshold", 195, CMD_PLAY_SCR_EFFECT, {1, 2}, {1, 2, 0}},
        {"203 chara summon", 202, CMD_SUMMON_CHARA, {4, 5}, {}},
        {"203 item summon", 202, CMD_SUMMON_ITEM, {4, 5}, {}},
        {"203 flow operation", 202, CMD_FLOW_OPERATION, {1}, {1, 0, 0}},
        {"203 status", 202, CMD_STATUS, Status(0, 0, 4, 2, 0, 5), Status(0, 0, 4, 2, 0, 6)},
        {"203 at threshold", 203, CMD_STATUS, Status(0, 0, 10, 2, 0, 12), Status(0, 0, 10, 2, 0, 12)},
        {"210 status 2", 209, CMD_STATUS2, {0, 6, 1}, {0, 7, 1}},
        {"210 system owner", 209, CMD_STATUS2, {2, 6, 1}, {2, 6, 1}},
        {"210 below the row", 209, CMD_STATUS2, {0, 5, 1}, {0, 5, 1}},
        {"210 short list", 209, CMD_STATUS2, {0}, {0, 0, 0}},
        {"210 at threshold", 210, CMD_STATUS2, {0, 6, 1}, {0, 6, 1}},
        {"219 graphic", 218, CMD_CHANGE_GRAPHIC, {3, 5, 7}, {3, 6, 7}},
        {"219 graphic held at 119", 218, CMD_CHANGE_GRAPHIC, {3, 119, 7}, {3, 119, 7}},
        {"219 graphic 118", 218, CMD_CHANGE_GRAPHIC, {3, 118, 7}, {3, 119, 7}},
        {"219 graphic far above", 218, CMD_CHANGE_GRAPHIC, {3, 500, 0}, {3, 119, 0}},
        {"219 other graphic kind", 218, CMD_CHANGE_GRAPHIC, {2, 5, 7}, {2, 5, 7}},
        {"219 short list", 218, CMD_CHANGE_GRAPHIC, {3}, {3, 1, 0}},
        {"219 at threshold", 219, CMD_CHANGE_GRAPHIC, {3, 5, 7}, {3, 5, 7}},
    };
    return cases;
}

TEST_F(CommandTest, EveryParameterMigrationRow)
{
    kstest::MainWindowProbe probe;
    for (const MigrationCase& mc : MigrationCases()) {
        std::vector<std::pair<int, int>> forms = {{COMMAND_FAMILY_CHARA, mc.charaKind}};
        // Only character kinds from 17 on have an item twin, numbered charaKind - ITEM_KIND_OFFSET
        // (15, per the kind-table test above).
        if (mc.charaKind >= 17) forms.push_back({COMMAND_FAMILY_ITEM, mc.charaKind - ITEM_KIND_OFFSET});
        for (const auto& form : forms) {
            // The trace names the row and marks the item form, so a failure shows which table row
            // and family broke.
            SCOPED_TRACE(std::string(mc.row) + (form.first ? " (item)" : ""));
            Cmd cmd;
            cmd.family = form.first;
            cmd.kind = form.second;
            cmd.params = mc.params;
            CommandRecord c;
            Load(c, FileOf(mc.version, CommandStream(cmd)));
            // Traced for "168 and 203 status" at version 167: p4 = 10 first moves past the
            // insertion at 10 to 11, then past the insertion at 5 to 12. p13 = 12 goes 13 then 14,
            // because p6 = 2 makes the right operand a status row.
            EXPECT_EQ(mc.expected, Params(c));

            // Written back at 501 and read again: nothing migrates twice.
            Bytes saved = Saved(c);
            CommandRecord again;
            Load(again, saved);
            EXPECT_EQ(mc.expected, Params(again));
        }
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());  // short old lists never take the fatal path
}

// The rows without an item kind apply to the character kind only: item kind 14
// is "キャラエフェクトの実行", not the character summon.
TEST_F(CommandTest, CharacterOnlyRowsLeaveTheSameItemKindNumberAlone)
{
    // Item kind numbers reuse the character numbers of other kinds, so a migration keyed to a
    // character kind must check the family too. Read at 202, the item list {1, 2, 3} survives,
    // while a character summon would lose it.
    Cmd cmd;
    cmd.family = COMMAND_FAMILY_ITEM;
    cmd.kind = CMD_SUMMON_CHARA;
    cmd.params = {1, 2, 3};
    CommandRecord c;
    Load(c, FileOf(202, CommandStream(cmd)));
    EXPECT_EQ(std::vector<int32_t>({1, 2, 3}), Params(c));

    // As an item kind this number is no shot, so no default shot block is added and its single
    // parameter stays.
    cmd.kind = CMD_SHOT;  // item kind 11: "基本アニメセットの変更"
    cmd.params = {2};
    Load(c, FileOf(219, CommandStream(cmd)));
    EXPECT_EQ(nullptr, c.GetShot());
    EXPECT_EQ(std::vector<int32_t>({2}), Params(c));
}

// Below 220 the shot block's graphic is raised by one and held at 119. So 5 becomes 6, 118 and 300
// both end at 119, 0 at version 100 becomes 1, and at 220 nothing changes.
TEST_F(CommandTest, ShotGraphicMigration)
{
    struct Case {
        int version;
        int graphic;
        int expected;
    };
    const Case cases[] = {{219, 5, 6}, {219, 118, 119}, {219, 119, 119}, {219, 300, 119}, {100, 0, 1}, {220, 5, 5}};
    for (const Case& k : cases) {
        // The trace packs version and graphic into one number, for example 219118 for version 219
        // and graphic 118.
        SCOPED_TRACE(k.version * 1000 + k.graphic);
        cEdShot shot;
        shot.m_graphic = static_cast<int16_t>(k.graphic);
        Cmd cmd;
        cmd.kind = CMD_SHOT;
        cmd.shot = flowfix::RecordStreamAt(shot, k.version);
        CommandRecord c;
        Load(c, FileOf(k.version, CommandStream(cmd)));
        ASSERT_NE(nullptr, c.GetShot());
        EXPECT_EQ(k.expected, c.GetShot()->m_graphic);
    }
}

// A shot stored without its block (never written by the editor) gets a default one.
TEST_F(CommandTest, ShotWithoutBlockGetsADefaultOne)
{
    kstest::MainWindowProbe probe;
    Cmd cmd;
    cmd.kind = CMD_SHOT;
    CommandRecord c;
    Load(c, FileOf(219, CommandStream(cmd)));
    // The default block added at 219 has graphic 1, while at 501 the same block reads graphic 0,
    // as the loop below checks.
    ASSERT_NE(nullptr, c.GetShot());
    EXPECT_EQ(1, c.GetShot()->m_graphic);
    EXPECT_EQ(1, c.GetShot()->m_giant);

    // Sword, the three summons and shot all get a default shot block when the stream holds none,
    // and none of them gets a move block.
    for (int kind : {CMD_SWORD, CMD_SUMMON_BLOCK, CMD_SUMMON_CHARA, CMD_SUMMON_ITEM, CMD_SHOT}) {
        cmd.kind = kind;
        Load(c, FileOf(501, CommandStream(cmd)));
        ASSERT_NE(nullptr, c.GetShot()) << kind;
        EXPECT_EQ(0, c.GetShot()->m_graphic) << kind;
        EXPECT_EQ(nullptr, c.GetMove());
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

// --- Validation ------------------------------------------------------------

TEST_F(CommandTest, ParameterListTakesItsKindsLength)
{
    for (int family : {COMMAND_FAMILY_CHARA, COMMAND_FAMILY_ITEM}) {
        int nKinds = family ? ITEM_COMMAND_KIND_COUNT : CHARA_COMMAND_KIND_COUNT;
        // Each kind of both families starts with 30 parameters, and Validate cuts the list down to
        // that kind's table count.
        for (int kind = 0; kind < nKinds; ++kind) {
            SCOPED_TRACE(family * 100 + kind);
            CommandRecord c;
            c.m_family = static_cast<int8_t>(family);
            c.m_kind = static_cast<int8_t>(kind);
            c.m_params.assign(30, 0);
            c.Validate();
            EXPECT_EQ(CommandKindRowOf(c.m_family, kind)->m_nParamCount, c.m_params.Count());
        }
    }

    Cmd cmd;
    cmd.kind = CMD_STATUS;
    cmd.params = Range(1, 15);
    CommandRecord c;
    Load(c, FileOf(501, CommandStream(cmd)));
    std::vector<int32_t> expected = Range(1, 15);
    expected.insert(expected.end(), {0, 0, 0});
    // Too short a list is padded with zeros: 15 stored status parameters become 18.
    EXPECT_EQ(expected, Params(c));
}

TEST_F(CommandTest, DatabaseIndicesOutsideTheirListsAreReset)
{
    ProjectDatabases.m_cgAnimeSet.Resize(3);
    ProjectDatabases.m_cgAnime.Resize(4);
    ProjectDatabases.m_cgEffect.Resize(5);
    ProjectDatabases.m_cgCharaEffect.Resize(6);
    ProjectDatabases.m_cgScrEffect.Resize(7);
    ProjectDatabases.m_cgPicture.Resize(8);
    ProjectDatabases.m_cgSound.Resize(9);
    ProjectDatabases.m_cgBgm.Resize(10);
    struct Row {
        int charaKind;
        int count;
        int reset;
    };
    const Row rows[] = {
        {CMD_CHANGE_ANIME_SET, 3, 0}, {CMD_PLAY_ANIME, 4, 1},   {CMD_PLAY_EFFECT, 5, 1},  {CMD_PLAY_CHARA_EFFECT, 6, 1},
        {CMD_PLAY_SCR_EFFECT, 7, 1},  {CMD_SHOW_PICTURE, 8, 1}, {CMD_PLAY_SOUND, 9, 1},   {CMD_PLAY_BGM, 10, 1},
    };
    for (const Row& row : rows) {
        for (int family : {COMMAND_FAMILY_CHARA, COMMAND_FAMILY_ITEM}) {
            // For each kind, parameter 0 indexes one database list. The probes are the first row,
            // the last row, one past the end, -1 and a far value. Out-of-range values become 0 for
            // the anime set and 1 for the other kinds, so with 3 anime sets the values 3, -1 and
            // 100000 all read 0.
            const int values[] = {0, row.count - 1, row.count, -1, 100000};
            const int expected[] = {0, row.count - 1, row.reset, row.reset, row.reset};
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(row.charaKind * 1000 + family * 100 + i);
                CommandRecord c;
                c.m_family = static_cast<int8_t>(family);
                c.m_kind = static_cast<int8_t>(family ? row.charaKind - ITEM_KIND_OFFSET : row.charaKind);
                c.m_params.assign({values[i]});
                c.Validate();
                // Every kind here keeps at least one parameter after Validate, so m_params[0]
                // exists.
                ASSERT_FALSE(c.m_params.empty());
                EXPECT_EQ(expected[i], c.m_params[0]);
            }
        }
    }

    // Parameter 0 of other kinds is no database index.
    CommandRecord other;
    other.m_kind = CMD_TURN;
    other.m_params.assign({-7});
    other.Validate();
    EXPECT_EQ(-7, other.m_params[0]);
}

TEST_F(CommandTest, AnimeAndSoundOutsideTheirListsBecomeZero)
{
    ProjectDatabases.m_cgAnime.Resize(4);
    ProjectDatabases.m_cgSound.Resize(9);
    struct Case {
        int anime, sound, expectAnime, expectSound;
    };
    // Anime or sound outside its list becomes 0, including both int16 extremes. Anime 4 with 4
    // rows is already one past the end.
    const Case cases[] = {{3, 8, 3, 8}, {4, 9, 0, 0}, {-1, -1, 0, 0}, {-32768, 32767, 0, 0}, {0, 0, 0, 0}};
    for (const Case& k : cases) {
        Cmd cmd;
        cmd.kind = CMD_WAIT;
        cmd.anime = k.anime;
        cmd.sound = k.sound;
        CommandRecord c;
        Load(c, FileOf(501, CommandStream(cmd)));
        EXPECT_EQ(k.expectAnime, c.m_anime) << k.anime;
        EXPECT_EQ(k.expectSound, c.m_sound) << k.sound;
    }
}

TEST_F(CommandTest, SwordTakesItsSwordTypesDuration)
{
    ProjectDatabases.m_cgSwordType.Resize(3);
    // Replaces the frame list of one sword type, giving each frame the time from the list.
    auto setTimes = [](int type, std::vector<int> times) {
        CheckedVector<SwordFrameRecord>& frames = ProjectDatabases.m_cgSwordType[type].m_cgFrame;
        frames.Resize(static_cast<int32_t>(times.size()));
        for (size_t i = 0; i < times.size(); ++i) frames[static_cast<int32_t>(i)].m_nTime = times[i];
    };
    setTimes(0, {2, 3});
    setTimes(1, {4, 5, 6});
    setTimes(2, {4000, 4000, 4000});  // 12000 in all
    struct Case {
        int type;
        int expectType;
        int expectTime;
    };
    // The time becomes the sum of the sword type's frame times, capped at 9999. Type 1 gives 4+5+6
    // = 15, type 2 gives 12000 which caps at 9999, and types 3 and -1 fall outside the 3 types,
    // become type 0 and take its 2+3 = 5. The stored 77 is always replaced.
    const Case cases[] = {{1, 1, 15}, {2, 2, 9999}, {0, 0, 5}, {3, 0, 5}, {-1, 0, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        cEdShot shot;
        shot.m_moveType = static_cast<int8_t>(k.type);
        Cmd cmd;
        cmd.kind = CMD_SWORD;
        cmd.time = 77;
        cmd.shot = flowfix::RecordStreamAt(shot, 501);
        CommandRecord c;
        Load(c, FileOf(501, CommandStream(cmd)));
        EXPECT_EQ(k.expectType, c.GetShot()->m_moveType);
        EXPECT_EQ(k.expectTime, c.m_time);
    }

    // Item kind 12 is "アニメの実行": its time stays.
    Cmd anime;
    anime.family = COMMAND_FAMILY_ITEM;
    anime.kind = CMD_SWORD;
    anime.time = 77;
    anime.params = {1};
    CommandRecord c;
    Load(c, FileOf(501, CommandStream(anime)));
    EXPECT_EQ(77, c.m_time);
    EXPECT_EQ(nullptr, c.GetShot());
}

TEST_F(CommandTest, KindOutsideItsTableKeepsNoParametersAndIsReported)
{
    kstest::MainWindowProbe probe;
    struct Case {
        int family, kind;
    };
    // Kinds outside their table for each family, including the int8 extremes. Family 3 is treated
    // as the item family, so 40 is past the item table.
    const Case cases[] = {{0, 37}, {0, -1}, {0, 127}, {1, 22}, {1, -128}, {3, 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.family * 1000 + k.kind);
        Cmd cmd;
        cmd.family = k.family;
        cmd.kind = k.kind;
        cmd.params = {1, 2, 3};
        // The log's length before the read marks where this case's own report begins.
        size_t nLogBefore = Log().size();
        CommandRecord c;
        Load(c, FileOf(501, CommandStream(cmd)));
        EXPECT_EQ(k.kind, c.m_kind);  // kept as stored
        EXPECT_TRUE(c.m_params.empty());
        EXPECT_EQ(nullptr, c.KindRow());
        std::string strNew = Log().substr(nLogBefore);
        EXPECT_NE(std::string::npos, strNew.find("command kind")) << strNew;
        // Exactly one new log line per bad command.
        EXPECT_EQ(1u, kstest::SplitLines(strNew).size()) << strNew;

        // Written and read back: still no parameters, the kind unchanged.
        CommandRecord again;
        Load(again, Saved(c));
        EXPECT_EQ(k.kind, again.m_kind);
        EXPECT_TRUE(again.m_params.empty());
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

// --- Palette references --------------------------------------------------

TEST_F(CommandTest, PaletteReferencesWaitForLoadedPalettes)
{
    // No palette sizes are set here, so the summon index 999 and the item index 500 are kept even
    // though no palette could hold them.
    CommandRecord c;
    c.m_kind = CMD_SUMMON_BLOCK;
    c.ResetShot();
    c.GetShot()->m_summonIndex = 999;
    CommandRecord get;
    get.m_kind = CMD_GET_ITEM;
    get.m_params.assign({1, 500});
    c.ValidatePaletteRefs();
    get.ValidatePaletteRefs();
    EXPECT_EQ(999, c.GetShot()->m_summonIndex);
    EXPECT_EQ(500, get.m_params[1]);
}

TEST_F(CommandTest, PaletteReferencesOutsideLoadedPalettesAreReset)
{
    // Common palettes get 10 + kind rows and stage palettes 20 + kind rows. With the item
    // palette's common size of 12, index 11 is inside and 12 is reset.
    const int objectKinds[] = {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM};
    for (int o : objectKinds) {
        SetPaletteSize(o, PALETTE_COMMON, 10 + o);
        SetPaletteSize(o, PALETTE_STAGE, 20 + o);
    }
    struct Case {
        const char* what;
        int family, kind;
        int paletteKind, index;  // shot block fields, or parameters 0 and 1
        int expectKind, expectIndex;
    };
    // For a shot or sword's item, kind 1 is common, 2 is stage and 0 is none; an index outside
    // resets both kind and index to 0. Summons and get item use 0 for common and 1 for stage and
    // reset only the index, to 1. Unknown palette kinds are left alone.
    const Case cases[] = {
        {"shot item, common, inside", 0, CMD_SHOT, 1, 11, 1, 11},
        {"shot item, common, outside", 0, CMD_SHOT, 1, 12, 0, 0},
        {"shot item, stage, inside", 0, CMD_SHOT, 2, 21, 2, 21},
        {"shot item, stage, outside", 0, CMD_SWORD, 2, 22, 0, 0},
        {"shot item, negative", 0, CMD_SHOT, 1, -1, 0, 0},
        {"shot item, none", 0, CMD_SHOT, 0, 999, 0, 999},
        {"shot item, unknown kind", 0, CMD_SHOT, 3, 999, 3, 999},
        {"block summon, common", 0, CMD_SUMMON_BLOCK, 0, 10, 0, 1},
        {"block summon, common, inside", 0, CMD_SUMMON_BLOCK, 0, 9, 0, 9},
        {"block summon, stage", 0, CMD_SUMMON_BLOCK, 1, 20, 1, 1},
        {"chara summon, common", 0, CMD_SUMMON_CHARA, 0, 11, 0, 1},
        {"chara summon, stage, inside", 0, CMD_SUMMON_CHARA, 1, 20, 1, 20},
        {"item summon, stage", 0, CMD_SUMMON_ITEM, 1, -5, 1, 1},
        {"summon, unknown palette", 0, CMD_SUMMON_ITEM, 2, 999, 2, 999},
        {"get item, common", 0, CMD_GET_ITEM, 0, 12, 0, 1},
        {"get item, stage, inside", 0, CMD_GET_ITEM, 1, 21, 1, 21},
        {"item get item, stage", 1, CMD_GET_ITEM - ITEM_KIND_OFFSET, 1, 22, 1, 1},
        {"get item, unknown palette", 0, CMD_GET_ITEM, 2, 999, 2, 999},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandRecord c;
        c.m_family = static_cast<int8_t>(k.family);
        c.m_kind = static_cast<int8_t>(k.kind);
        int gotKind = 0, gotIndex = 0;
        // Get item keeps its palette reference in parameters 0 and 1. Every other kind here keeps
        // it in the shot block.
        if (EquivalentCharaKind(c.m_family, k.kind) == CMD_GET_ITEM) {
            c.m_params.assign({k.paletteKind, k.index});
            c.ValidatePaletteRefs();
            gotKind = c.m_params[0];
            gotIndex = c.m_params[1];
        } else {
            c.ResetShot();
            // Relies on the summon kinds being numbered at or above CMD_SUMMON_BLOCK and the shot
            // and sword kinds below it.
            bool bSummon = k.kind >= CMD_SUMMON_BLOCK;
            (bSummon ? c.GetShot()->m_summonPaletteKind : c.GetShot()->m_itemPaletteKind) = static_cast<int8_t>(k.paletteKind);
            (bSummon ? c.GetShot()->m_summonIndex : c.GetShot()->m_itemIndex) = static_cast<int16_t>(k.index);
            c.ValidatePaletteRefs();
            gotKind = bSummon ? c.GetShot()->m_summonPaletteKind : c.GetShot()->m_itemPaletteKind;
            gotIndex = bSummon ? c.GetShot()->m_summonIndex : c.GetShot()->m_itemIndex;
        }
        EXPECT_EQ(k.expectKind, gotKind);
        EXPECT_EQ(k.expectIndex, gotIndex);
    }
}

TEST_F(CommandTest, PaletteReferencesOfCarriedFlowsAreResetToo)
{
    SetPaletteSize(PALETTE_ITEM, PALETTE_COMMON, 5);
    CommandRecord inner;
    inner.m_kind = CMD_GET_ITEM;
    inner.m_params.assign({0, 7});
    CommandRecord change;
    change.m_family = COMMAND_FAMILY_ITEM;
    change.m_kind = ITEM_CMD_FLOW_CHANGE;
    change.m_flows.resize(1);
    change.m_flows[0].m_commands.push_back(inner);
    // ValidatePaletteRefs also reaches commands inside the flows: the inner index 7 lies past the
    // 5 common items and becomes 1.
    change.ValidatePaletteRefs();
    EXPECT_EQ(1, change.m_flows[0].m_commands[0].m_params[1]);
}

// --- Copies and equality ---------------------------------------------------

CommandRecord FullCommand()
{
    CommandRecord c;
    c.m_family = COMMAND_FAMILY_ITEM;
    c.m_kind = ITEM_CMD_FLOW_CHANGE;
    c.m_params.assign({0, 3});
    c.m_text = "text";
    c.m_time = 12;
    c.ResetMove();
    c.GetMove()->m_speed = 5;
    c.ResetShot();
    c.GetShot()->m_formationParams[2] = 4;
    c.m_flows.resize(1);
    c.m_flows[0].m_commands.resize(1);
    c.m_flows[0].m_commands[0].m_kind = CMD_JUMP;
    c.m_flows[0].m_commands[0].ResetMove();
    return c;
}

TEST_F(CommandTest, CopiesAreDeep)
{
    CommandRecord a = FullCommand();
    CommandRecord b(a);
    CommandRecord c;
    c = a;
    for (CommandRecord* p : {&b, &c}) {
        EXPECT_TRUE(*p == a);
        // Deep copies: each copy owns different block objects, including the block of the nested
        // command.
        EXPECT_NE(a.GetMove(), p->GetMove());
        EXPECT_NE(a.GetShot(), p->GetShot());
        EXPECT_NE(a.m_flows[0].m_commands[0].GetMove(), p->m_flows[0].m_commands[0].GetMove());
        // Each field descriptor of the copy must name the copy as its owner, not the source.
        for (const FieldDesc& d : p->Fields()) EXPECT_EQ(p, d.owner);
        p->GetMove()->m_speed = 99;
        p->GetShot()->m_formationParams[2] = 8;
        p->m_flows[0].m_commands[0].GetMove()->m_speed = 77;
        EXPECT_FALSE(*p == a);
    }
    EXPECT_EQ(5, a.GetMove()->m_speed);
    EXPECT_EQ(4, a.GetShot()->m_formationParams[2]);
    // 10 is the speed the nested ResetMove gave; the 77 written into both copies did not reach the
    // source.
    EXPECT_EQ(10, a.m_flows[0].m_commands[0].GetMove()->m_speed);

    // A source without blocks leaves the target without them.
    CommandRecord empty;
    // Assigning from a record without blocks or flows removes those of the target rather than
    // keeping the old ones.
    c = empty;
    EXPECT_EQ(nullptr, c.GetMove());
    EXPECT_EQ(nullptr, c.GetShot());
    EXPECT_TRUE(c.m_flows.empty());

    // A command may be assigned from a command nested in its own flows.
    CommandRecord nested = FullCommand();
    // The source lives inside the target's own flows, so assignment must still hold its values
    // while it replaces those flows.
    nested = nested.m_flows[0].m_commands[0];
    EXPECT_EQ(CMD_JUMP, nested.m_kind);
    EXPECT_TRUE(nested.m_flows.empty());
    ASSERT_NE(nullptr, nested.GetMove());
}

TEST_F(CommandTest, EqualityComparesEveryPart)
{
    struct Change {
        const char* what;
        void (*apply)(CommandRecord&);
    };
    const Change changes[] = {
        {"family", [](CommandRecord& c) { c.m_family = 0; }},
        {"text", [](CommandRecord& c) { c.m_text = "Text"; }},
        {"time", [](CommandRecord& c) { c.m_time = 13; }},
        {"parameter", [](CommandRecord& c) { c.m_params[1] = 4; }},
        {"parameter count", [](CommandRecord& c) { c.m_params.push_back(0); }},
        {"move block absent", [](CommandRecord& c) { ResetSharedParams(c.m_move); }},
        {"move block field", [](CommandRecord& c) { c.GetMove()->m_speed = 6; }},
        {"shot block absent", [](CommandRecord& c) { ResetSharedParams(c.m_shot); }},
        {"shot block array element", [](CommandRecord& c) { c.GetShot()->m_formationParams[1] = 1; }},
        {"flow count", [](CommandRecord& c) { c.m_flows.clear(); }},
        {"flow field", [](CommandRecord& c) { c.m_flows[0].m_trigger = 3; }},
        {"command of a flow", [](CommandRecord& c) { c.m_flows[0].m_commands[0].m_parallel = 1; }},
    };
    // Each change touches one part of an otherwise equal pair. Both operand orders and operator!=
    // are checked, so any asymmetric comparison would fail.
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        CommandRecord a = FullCommand();
        CommandRecord b = FullCommand();
        EXPECT_TRUE(a == b);
        ch.apply(b);
        EXPECT_FALSE(a == b);
        EXPECT_FALSE(b == a);
        EXPECT_TRUE(a != b);
    }
    CommandRecord none1, none2;
    EXPECT_TRUE(none1 == none2);
}

// The Game strips carriage returns from texts as it reads; the Editor keeps them.
TEST_F(CommandTest, TextLosesCarriageReturnsOnlyWhenStripping)
{
    Cmd cmd;
    cmd.kind = CMD_MESSAGE;
    cmd.text = "a\r\nb";
    cmd.params = Range(1, 10);
    Bytes file = FileOf(501, CommandStream(cmd));
    CommandRecord editor;
    Load(editor, file);
    EXPECT_EQ("a\r\nb", editor.m_text);
    // From here on texts are read in the mode that drops carriage returns.
    SetDataVersion(DATA_VERSION, 1);
    CommandRecord game;
    Load(game, file);
    EXPECT_EQ("a\nb", game.m_text);
}

}  // namespace
