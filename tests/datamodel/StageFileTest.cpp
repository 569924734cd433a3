// The stage file: golden bytes, placements and held items, the round trip, the
// migrations of older files, the end code, the recovery of damaged files from
// their backups, the threaded load and failed saves.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::MessageBoxLog;
using stagefix::Bytes;

namespace {

// Fixture for every test below. SetUp makes the data, data\stg4 and data\work folders relative to
// the working directory. A save or recovery into data\stg4 looks for its backup under data\work by
// the same file name. CreateDirectoryA leaves an existing folder as it is, so repeated runs do not
// fail here.
class StageFileTest : public stagefix::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("data\\work", nullptr);
    }
    // Message boxes recorded by MessageBoxLog. This is a reference to the log's own vector, so
    // each read sees every box shown since the last Clear.
    static const std::vector<kstest::ShownBox>& Boxes() { return MessageBoxLog::Get().Boxes(); }
};

// A default block with only its graphic number set. The int is narrowed to int16_t, so the test
// values must stay small.
cEdBlock BlockOf(int graphic)
{
    cEdBlock b;
    b.m_nGraphicNo = static_cast<int16_t>(graphic);
    return b;
}

// A default item with only its graphic number set, narrowed to int16_t like BlockOf.
cEdItem ItemOf(int graphic)
{
    cEdItem t;
    t.m_nGraphicNo = static_cast<int16_t>(graphic);
    return t;
}

// A default-constructed StageData saved at version 501 must match, byte for byte, the fixture's
// encoding of a new stage at version 501.
TEST_F(StageFileTest, NewStageGoldenBytes)
{
    StageData stage;
    ASSERT_EQ(1, stage.Save("new.stg4_501"));
    // Both sides go through Hex, so a mismatch is reported as readable byte text rather than raw
    // vectors.
    EXPECT_EQ(Hex(stagefix::StageFile(stagefix::NewStage(), 501)), Hex(kstest::ReadFileBytes("new.stg4_501")));
}

// Column 3, row 2 of a 20-wide stage is cell 2 x 32 + 3; the record carries its
// column and row. A record in a spare column is neither counted nor written.
TEST_F(StageFileTest, PlacedBlockIsWrittenWithItsCell)
{
    StageData stage;
    stage.m_cgBlock[stage.CellIndex(3, 2)] = BlockOf(5);
    stage.m_cgBlock[25] = BlockOf(7);  // a spare column of row 0
    ASSERT_EQ(1, stage.Save("b.stg4_501"));

    stagefix::Stage expected = stagefix::NewStage();
    deffix::Block block;
    block.graphicNo = 5;
    block.cellX = 3;
    block.cellY = 2;
    // The expected file holds one placement: key 67 paired with a block stream that carries column
    // 3 and row 2 itself. Cell 25 gets no record.
    expected.blocks = {{67, deffix::BlockStream(block)}};
    EXPECT_EQ(Hex(stagefix::StageFile(expected, 501)), Hex(kstest::ReadFileBytes("b.stg4_501")));

    StageData read;
    ASSERT_EQ(1, read.Load("b.stg4_501"));
    // The record lands back in cell 67 with its column and row. Cell 25 reads as empty because it
    // was never written.
    EXPECT_EQ(5, read.m_cgBlock[67].m_nGraphicNo);
    EXPECT_EQ(3, read.m_cgBlock[67].m_nCellX);
    EXPECT_EQ(2, read.m_cgBlock[67].m_nCellY);
    EXPECT_EQ(0, read.m_cgBlock[25].m_nGraphicNo);
}

// Items sit at cells (0,0), (7,1) and (4,3), which are indices 0, 39 and 99 with a pitch of 32. In
// cell order they are items 0, 1 and 2. The held item a character reports is the list position of
// the item on its own cell.
TEST_F(StageFileTest, HeldItemIsThePositionOfTheItemOnTheCharactersCell)
{
    StageData stage;
    stage.m_cgItem[stage.CellIndex(0, 0)] = ItemOf(1);
    stage.m_cgItem[stage.CellIndex(7, 1)] = ItemOf(2);
    stage.m_cgItem[stage.CellIndex(4, 3)] = ItemOf(3);
    cEdChara holder;
    holder.m_nGraphicNo = 4;
    holder.m_cControl = 1;
    holder.m_bHoldItem = 1;
    stage.m_cgChara[stage.CellIndex(4, 3)] = holder;  // two items before it
    cEdChara notHolding = holder;
    notHolding.m_bHoldItem = 0;
    stage.m_cgChara[stage.CellIndex(7, 1)] = notHolding;
    stage.m_cgChara[stage.CellIndex(9, 9)] = holder;  // no item there
    cEdChara hero = holder;
    hero.m_cControl = 0;
    // The hero has control 0. It has the hold flag and an item on its cell, yet still reads back
    // with no held item.
    stage.m_cgChara[stage.CellIndex(0, 0)] = hero;
    ASSERT_EQ(1, stage.Save("h.stg4_501"));

    StageData read;
    ASSERT_EQ(1, read.Load("h.stg4_501"));
    // (4,3) is the third item in cell order, so its position is 2.
    EXPECT_EQ(2, read.m_cgChara[read.CellIndex(4, 3)].m_nHeldItem);
    EXPECT_EQ(-1, read.m_cgChara[read.CellIndex(7, 1)].m_nHeldItem);
    EXPECT_EQ(-1, read.m_cgChara[read.CellIndex(9, 9)].m_nHeldItem);
    // Not holding, no item on the cell, or control 0 each give -1.
    EXPECT_EQ(-1, read.m_cgChara[read.CellIndex(0, 0)].m_nHeldItem);
}

TEST_F(StageFileTest, RoundTripKeepsEverything)
{
    StageData stage;
    stage.m_strName = "洞窟";
    // 45 columns by 30 rows, wider than the default 20. Row 29 below is the last row and column 44
    // the last column.
    stage.SetSize(45, 30, 0, 0);
    stage.m_nFrameRate = 90;
    stage.m_dGravity = 0.7;
    stage.m_nHitLevel = 14;
    stage.m_nHitRange[HIT_ENEMY_SHOT_W] = 40;
    stage.m_cgRankingFlags[RANK_CLEAR_TIME] = 0;
    stage.m_VanishRule[VANISH_ENEMY].Set(1, 4);
    stage.m_cgBackground.resize(2);
    stage.m_cgBackground[1].m_strImage = "bmp\\back\\森.bmp";
    stage.m_cgBackground[1].m_dScrollX = 0.25;
    stage.m_cgStageVar[7].m_strName = "スイッチ";
    // Validate runs before the palette is touched. Afterwards the block palette has an entry 1 to
    // rename and copy, and derived values such as the sub steps are filled in.
    stage.Validate();
    stage.m_cgBlockPalette[1].m_strName = "岩";
    cEdBlock rock = stage.m_cgBlockPalette[1];
    {
        // The scope binds this stage's palettes as the stage palette only until the closing brace.
        // SetInheritSource then links the copy to stage entry 1, using the project's inherit
        // option for blocks.
        PaletteBindingScope scope(PALETTE_STAGE, stage.Palettes());
        SetInheritSource(rock, PALETTE_BLOCK, SOURCE_STAGE, 1, ProjectOptions.m_bbStagePlaceInherit[PALETTE_BLOCK]);
    }
    // Every column of the bottom row gets the inheriting rock. The name and inherit kind are
    // checked at the far corner, (44,29).
    for (int x = 0; x < 45; ++x) stage.m_cgBlock[stage.CellIndex(x, 29)] = rock;
    cEdChara enemy;
    enemy.m_nGraphicNo = 3;
    // Flow 0 is left with no commands. Flow 1 has trigger 3 and one command of kind 1.
    enemy.m_cgFlow.resize(2);
    enemy.m_cgFlow[1].m_trigger = 3;
    enemy.m_cgFlow[1].m_commands.resize(1);
    enemy.m_cgFlow[1].m_commands[0].m_kind = 1;
    stage.m_cgChara[stage.CellIndex(44, 28)] = enemy;
    stage.m_cgItem[stage.CellIndex(10, 10)] = ItemOf(8);
    ASSERT_EQ(1, stage.Save("r.stg4_501"));

    StageData read;
    ASSERT_EQ(1, read.Load("r.stg4_501"));
    EXPECT_EQ("洞窟", read.m_strName);
    EXPECT_EQ(45, read.m_nWidth);
    EXPECT_EQ(64, read.m_nPitch);
    EXPECT_EQ(90, read.m_nFrameRate);
    EXPECT_DOUBLE_EQ(0.7, read.m_dGravity);
    // 4 is not set by the test. It is the sub-step count that Validate derived and that survives
    // the save.
    EXPECT_EQ(4, read.m_nSubSteps);
    EXPECT_EQ(40, read.m_nHitRange[HIT_ENEMY_SHOT_W]);
    EXPECT_EQ(0, read.m_cgRankingFlags[RANK_CLEAR_TIME]);
    EXPECT_EQ(4, read.m_VanishRule[VANISH_ENEMY].m_nRightMargin);
    EXPECT_EQ("bmp\\back\\森.bmp", read.m_cgBackground[1].m_strImage);
    EXPECT_DOUBLE_EQ(0.25, read.m_cgBackground[1].m_dScrollX);
    EXPECT_EQ("スイッチ", read.m_cgStageVar[7].m_strName);
    EXPECT_EQ("岩", read.m_cgBlock[read.CellIndex(44, 29)].m_strName);
    EXPECT_EQ(SOURCE_STAGE, read.m_cgBlock[read.CellIndex(44, 29)].m_cInheritKind);
    // The trigger comes back in flow 0. The empty first flow is not kept, and the flow with a
    // command moves up.
    EXPECT_EQ(3, read.m_cgChara[read.CellIndex(44, 28)].m_cgFlow[0].m_trigger);
    EXPECT_EQ(8, read.m_cgItem[read.CellIndex(10, 10)].m_nGraphicNo);

    ASSERT_EQ(1, read.Save("r2.stg4_501"));
    // Saving what was loaded gives the same bytes, so load and save lose nothing for this stage.
    EXPECT_EQ(Hex(kstest::ReadFileBytes("r.stg4_501")), Hex(kstest::ReadFileBytes("r2.stg4_501")));

    // A read of a stage into the open stage bound as the stage palette refreshes
    // the sizes that commands are checked against.
    ASSERT_EQ(1, OpenStage.Load("r.stg4_501"));
    // 2 is the number of block palette entries in r.stg4_501, now recorded as the stage palette
    // size.
    EXPECT_EQ(2, LoadedPaletteSizes.m_nCount[PALETTE_BLOCK][PALETTE_STAGE]);
}

// A stage goes through memory exactly as through its file: the same bytes out, and
// read back from memory it writes those bytes again (replays embed stages so, and
// tests need no folder for a round trip).
TEST_F(StageFileTest, RoundTripThroughMemoryIsByteIdenticalToTheFile)
{
    StageData stage;
    stage.m_strName = "記憶";
    stage.SetSize(21, 16, 0, 0);
    stage.m_cgBlock[stage.CellIndex(20, 15)] = BlockOf(6);
    cEdChara guard;
    guard.m_nGraphicNo = 2;
    guard.m_cgFlow.resize(1);
    guard.m_cgFlow[0].m_commands.resize(1);
    guard.m_cgFlow[0].m_commands[0].m_kind = 1;
    stage.m_cgChara[stage.CellIndex(3, 4)] = guard;
    stage.m_cgItem[stage.CellIndex(3, 4)] = ItemOf(5);
    stage.m_cgStageVar[2].m_strName = "鍵";
    ASSERT_EQ(1, stage.Save("m.stg4_501"));
    Bytes onDisk = kstest::ReadFileBytes("m.stg4_501");

    Bytes inMemory;
    // SaveToBuffer writes the same bytes as Save writes to disk, with no file involved.
    ASSERT_EQ(1, stage.SaveToBuffer(inMemory));
    EXPECT_EQ(Hex(onDisk), Hex(inMemory));

    StageData read;
    ASSERT_EQ(1, read.LoadFromBuffer(inMemory));
    EXPECT_EQ("記憶", read.m_strName);
    EXPECT_EQ(6, read.m_cgBlock[read.CellIndex(20, 15)].m_nGraphicNo);
    // The guard and the only item share cell (3,4), so the held position reads as 0.
    EXPECT_EQ(0, read.m_cgChara[read.CellIndex(3, 4)].m_nHeldItem);
    Bytes again;
    ASSERT_EQ(1, read.SaveToBuffer(again));
    EXPECT_EQ(Hex(onDisk), Hex(again));

    // A damaged copy in memory is refused as the file would be, and changes nothing.
    Bytes cut(inMemory.begin(), inMemory.end() - 4);
    StageData untouched;
    untouched.m_strName = "keep";
    // LoadFromBuffer returns 0 and the target's name keeps its earlier value.
    EXPECT_EQ(0, untouched.LoadFromBuffer(cut));
    EXPECT_EQ("keep", untouched.m_strName);

    // The snapshot form written into memory is the file's snapshot without the
    // version that the enclosing file supplies.
    RecordFile file = OpenRecordFileWrite("snap.bin");
    // The stage is passed as both the cells source and the settings source, so the file and memory
    // forms can be compared directly.
    ASSERT_TRUE(stage.WriteStageForReplay(file, stage));
    ASSERT_TRUE(CloseRecordFile(file));
    RecordFile memory = OpenRecordStreamWrite();
    ASSERT_TRUE(stage.WriteStageForReplay(memory, stage));
    ASSERT_TRUE(CloseRecordFile(memory));
    Bytes snapFile = kstest::ReadFileBytes("snap.bin");
    // The first four bytes of the file form are the version. Skipping them must leave exactly the
    // memory stream.
    EXPECT_EQ(Hex(Bytes(snapFile.begin() + 4, snapFile.end())), Hex(memory.Buffer()));
}

// Older files: the fields they lack take the values that keep their meaning.
TEST_F(StageFileTest, MigrationsOfOlderFiles)
{
    // Each case pairs a file version with checks on the values the load gives to fields that
    // version lacks or reads differently.
    struct Case {
        int version;
        void (*check)(const StageData& s);
    } cases[] = {
        {154, [](const StageData& s) {
             // Version 154 has no flying hit ranges. The walking ranges the fixture writes below
             // (20, 26, 14, 22) are copied into them.
             EXPECT_EQ(20, s.m_nHitRange[HIT_HERO_CHARA_FLY_W]);  // = the walking range
             EXPECT_EQ(26, s.m_nHitRange[HIT_HERO_CHARA_FLY_H]);
             EXPECT_EQ(14, s.m_nHitRange[HIT_ENEMY_CHARA_FLY_W]);
             EXPECT_EQ(22, s.m_nHitRange[HIT_ENEMY_CHARA_FLY_H]);
             EXPECT_EQ(0, s.m_nHitRange[HIT_HERO_CHARA_WALK_POS]);
             EXPECT_EQ(0, s.m_nHitRange[HIT_ENEMY_CHARA_FLY_POS]);
             EXPECT_EQ(1, s.m_bBgmLoop);
         }},
        {155, [](const StageData& s) {
             // From 155 the flying width is no longer copied from the walking width, and the
             // walking position reads as 1.
             EXPECT_EQ(16, s.m_nHitRange[HIT_HERO_CHARA_FLY_W]);
             EXPECT_EQ(1, s.m_nHitRange[HIT_HERO_CHARA_WALK_POS]);
         }},
        {165, [](const StageData& s) { EXPECT_EQ(1, s.m_bBgmLoop); }},
        {166, [](const StageData& s) { EXPECT_EQ(0, s.m_bBgmLoop); }},
        {180, [](const StageData& s) {
             ASSERT_EQ(5, s.m_cgRankingFlags.Count());
             // Files older than 181 store three ranking values, yet the read gives five flags:
             // clear time on, HP and SP off.
             EXPECT_EQ(1, s.m_cgRankingFlags[RANK_CLEAR_TIME]);
             EXPECT_EQ(0, s.m_cgRankingFlags[RANK_HP]);
             EXPECT_EQ(0, s.m_cgRankingFlags[RANK_SP]);
             // The file stores showStatus 0 and the target was preset to 0, yet 180 and 182 both
             // read 1.
             EXPECT_EQ(1, s.m_bShowStatus);
         }},
        {182, [](const StageData& s) { EXPECT_EQ(1, s.m_bShowStatus); }},
        {183, [](const StageData& s) { EXPECT_EQ(0, s.m_bNoWaitAfterClear); }},
        {198, [](const StageData& s) { EXPECT_EQ(0, s.m_bBgmKeep); }},
        {199, [](const StageData& s) {
             EXPECT_EQ(16, s.m_nHitRange[HIT_HERO_BLOCK_WALK_W]);
             EXPECT_EQ(24, s.m_nHitRange[HIT_HERO_BLOCK_WALK_H]);
             EXPECT_EQ(16, s.m_nHitRange[HIT_HERO_BLOCK_FLY_H]);
             EXPECT_EQ(1, s.m_nHitRange[HIT_HERO_BLOCK_WALK_POS]);
             EXPECT_EQ(0, s.m_nHitRange[HIT_HERO_BLOCK_FLY_POS]);
             EXPECT_EQ(5, s.m_nHitRange[HIT_HERO_BLOCK_COLOUR]);
             EXPECT_EQ(16, s.m_nHitRange[HIT_ENEMY_BLOCK_WALK_W]);
             // At 199 the enemy walking block height is 30. At 200 the same field reads 24, so the
             // 30 comes from the 199 migration.
             EXPECT_EQ(30, s.m_nHitRange[HIT_ENEMY_BLOCK_WALK_H]);
             EXPECT_EQ(30, s.m_nHitRange[HIT_ENEMY_BLOCK_FLY_H]);
             EXPECT_EQ(1, s.m_nHitRange[HIT_ENEMY_BLOCK_FLY_POS]);
             EXPECT_EQ(1, s.m_bBgmKeep);
         }},
        {200, [](const StageData& s) { EXPECT_EQ(24, s.m_nHitRange[HIT_ENEMY_BLOCK_WALK_H]); }},
        {207, [](const StageData& s) { EXPECT_EQ(0, s.m_nWheelDirection); }},
        {208, [](const StageData& s) { EXPECT_EQ(1, s.m_nWheelDirection); }},
        {224, [](const StageData& s) { EXPECT_EQ(0, s.m_bShowReady); }},
        {225, [](const StageData& s) { EXPECT_EQ(1, s.m_bShowReady); }},
    };
    for (const Case& c : cases) {
        stagefix::Stage file;
        // Values shared by every case: walking hit ranges, plus flags whose stored value differs
        // from what some older versions must produce.
        file.Set("heroCharaWalkW", 20).Set("heroCharaWalkH", 26).Set("enemyCharaWalkW", 14).Set("enemyCharaWalkH", 22);
        file.Set("bgmKeep", 1).Set("showStatus", 0).Set("noWait", 1);
        // The background body is encoded in the layout of the case's own version.
        file.backgrounds = {stagefix::BackgroundBody(c.version, 0, 20, "")};
        // Only files before 181 carry the three-entry ranking list.
        if (c.version < 181) file.ranking = {1, 1, 1};
        // Every version is written under the same unversioned name, so the version the load uses
        // is the one inside the bytes.
        ASSERT_TRUE(ByteBuilder().Append(stagefix::StageFile(file, c.version)).WriteTo("old.stg4"));
        StageData s;
        // Presets that differ from what the migrations produce. A check that passes shows the load
        // overwrote the field rather than leaving it alone.
        s.m_nWheelDirection = 1;
        s.m_bShowStatus = 0;
        s.m_bNoWaitAfterClear = 1;
        ASSERT_EQ(1, s.Load("old.stg4")) << c.version;
        // Set after the load's ASSERT, so failures inside check are tagged with the version.
        SCOPED_TRACE(c.version);
        c.check(s);
        EXPECT_EQ(2, s.m_cgBlockPalette.Count());  // padded by the validation
    }
}

// Version 60 and 61 files: how the old vanish rule and background layouts map onto current fields.
TEST_F(StageFileTest, RulesAndBackgroundsOfOlderFiles)
{
    stagefix::Stage file;
    file.backgrounds = {stagefix::BackgroundBody(60, 1, 40, "a.bmp")};
    ASSERT_TRUE(ByteBuilder().Append(stagefix::StageFile(file, 60)).WriteTo("old.stg4"));
    StageData s;
    s.m_VanishRule[VANISH_ENEMY_SHOT].m_bTop = 0;  // a flag the old file does not store stays
    ASSERT_EQ(1, s.Load("old.stg4"));
    // The old file fills the left flag and the bottom margin, 10, of the enemy-shot vanish rule.
    EXPECT_EQ(1, s.m_VanishRule[VANISH_ENEMY_SHOT].m_bLeft);
    EXPECT_EQ(0, s.m_VanishRule[VANISH_ENEMY_SHOT].m_bTop);
    EXPECT_EQ(10, s.m_VanishRule[VANISH_ENEMY_SHOT].m_nBottomMargin);
    ASSERT_EQ(1, s.m_cgBackground.Count());
    EXPECT_EQ(1, s.m_cgBackground[0].m_bColourFill);
    EXPECT_EQ(40, s.m_cgBackground[0].m_nColour);
    EXPECT_EQ("a.bmp", s.m_cgBackground[0].m_strImage);
    EXPECT_DOUBLE_EQ(0.1, s.m_cgBackground[0].m_dScrollX);  // the old int32 is dropped

    // Version 61 is loaded into the same object. Colour and image come from the 61 layout,
    // overwriting the values from the 60 load.
    file.backgrounds = {stagefix::BackgroundBody(61, 0, 50, "b.bmp")};
    ASSERT_TRUE(ByteBuilder().Append(stagefix::StageFile(file, 61)).WriteTo("old.stg4"));
    ASSERT_EQ(1, s.Load("old.stg4"));
    EXPECT_EQ(50, s.m_cgBackground[0].m_nColour);
    EXPECT_EQ("b.bmp", s.m_cgBackground[0].m_strImage);
}

// 172 has no end code; 173 has one that is read but not checked (a file that
// ends before it is whole); from 174 the end code must be there.
TEST_F(StageFileTest, EndCodeByVersion)
{
    // Per case: whether four end-code bytes are appended, their value, the expected Load result,
    // and whether CheckStageFileEnd should call the file damaged.
    struct Case {
        int version;
        bool endCode;
        int32_t value;
        int loads;
        int damaged;
    } cases[] = {
        {172, false, 0, 1, 0},         {173, true, 123456789, 1, 0}, {173, true, 5, 1, 0},
        {173, false, 0, 1, 0},
        {174, true, 123456789, 1, 0},  {174, true, 5, 0, 1},         {174, false, 0, 0, 1},
        {501, true, 123456789, 1, 0},  {501, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        stagefix::Stage file;
        // The fixture writes no end code, so each case appends its own value, or nothing.
        file.endCode = false;
        Bytes bytes = stagefix::StageFile(file, c.version);
        if (c.endCode) bytes = ByteBuilder().Append(bytes).I32(c.value).Data();
        ASSERT_TRUE(ByteBuilder().Append(bytes).WriteTo("e.stg4"));
        StageData s;
        // From 174, Load returns 0 both for a wrong value (5) and for no end code. Only 123456789
        // is accepted there.
        EXPECT_EQ(c.loads, s.Load("e.stg4")) << c.version << " " << c.value;
        EXPECT_EQ(c.damaged ? STAGE_FILE_DAMAGED : STAGE_FILE_WHOLE, CheckStageFileEnd("e.stg4")) << c.version;
    }
    // A missing file is reported as unreadable, which is distinct from damaged.
    EXPECT_EQ(STAGE_FILE_UNREADABLE, CheckStageFileEnd("missing.stg4"));
}

// ---- Recovery ----

Bytes WholeStageBytes(const std::string& name)
{
    // A new stage with the given name at version 501, including its end code, so it reads as
    // whole.
    stagefix::Stage s = stagefix::NewStage();
    s.name = name;
    return stagefix::StageFile(s, 501);
}

// Cutting 100 bytes loses the end code, so CheckStageFileEnd reports the file as damaged.
Bytes DamagedStageBytes()
{
    Bytes b = WholeStageBytes("latest");
    b.resize(b.size() - 100);  // a save cut off
    return b;
}

// Recovery copies the backup from data\work over the damaged file. The damaged bytes are kept
// beside the backup under a .broken suffix, the backup stays, and one recovery box names the path.
TEST_F(StageFileTest, RecoveryWithTheBackupPresent)
{
    const char* path = "data\\stg4\\a.stg4_501";
    ASSERT_TRUE(kstest::WriteFileBytes(path, DamagedStageBytes()));
    ASSERT_TRUE(kstest::WriteFileBytes("data\\work\\a.stg4_501", WholeStageBytes("backup")));
    // 1 means the file at the path is now readable.
    EXPECT_EQ(1, RecoverBrokenStageFile(path));
    EXPECT_EQ(Hex(WholeStageBytes("backup")), Hex(kstest::ReadFileBytes(path)));
    EXPECT_EQ(Hex(DamagedStageBytes()), Hex(kstest::ReadFileBytes("data\\work\\a.stg4_501.broken")));
    EXPECT_TRUE(kstest::FileExists("data\\work\\a.stg4_501"));  // the backup stays
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("ファイルの復旧", Boxes()[0].caption);
    EXPECT_EQ(std::string("破損ファイル ") + path +
                  " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
              Boxes()[0].text);
    StageData s;
    ASSERT_EQ(1, s.Load(path));
    // The loaded name proves the file now holds the backup's contents.
    EXPECT_EQ("backup", s.m_strName);
}

// The same path is checked and replaced, relative or absolute, whatever the
// drive or folder part of it.
TEST_F(StageFileTest, RecoveryWithAnAbsolutePath)
{
    char szFull[MAX_PATH];
    GetFullPathNameA("data\\stg4\\b.stg4_501", MAX_PATH, szFull, nullptr);
    ASSERT_TRUE(kstest::WriteFileBytes(szFull, DamagedStageBytes()));
    ASSERT_TRUE(kstest::WriteFileBytes("data\\work\\b.stg4_501", WholeStageBytes("backup")));
    // The backup is still found under data\work\b.stg4_501 even though the damaged file was named
    // by its full path.
    EXPECT_EQ(1, RecoverBrokenStageFile(szFull));
    EXPECT_EQ(Hex(WholeStageBytes("backup")), Hex(kstest::ReadFileBytes("data\\stg4\\b.stg4_501")));
    ASSERT_EQ(1u, Boxes().size());
    // The message repeats the path exactly as the caller passed it.
    EXPECT_NE(std::string::npos, Boxes()[0].text.find(szFull));
}

// With the backup missing, or damaged itself, the damaged file keeps its bytes and no .broken copy
// is made. One error box is shown, with no success text.
TEST_F(StageFileTest, FailedRecoveryTouchesNothing)
{
    const char* path = "data\\stg4\\c.stg4_501";
    struct Case {
        const char* label;
        bool writeBackup;
        bool backupWhole;
    } cases[] = {{"backup absent", false, false}, {"backup damaged", true, false}};
    for (const Case& c : cases) {
        // Each case starts from an empty box log and no backup, so the previous case cannot leak
        // into it.
        MessageBoxLog::Get().Clear();
        DeleteFileA("data\\work\\c.stg4_501");
        ASSERT_TRUE(kstest::WriteFileBytes(path, DamagedStageBytes()));
        if (c.writeBackup) {
            ASSERT_TRUE(kstest::WriteFileBytes("data\\work\\c.stg4_501",
                                               c.backupWhole ? WholeStageBytes("backup") : DamagedStageBytes()));
        }
        // 0 signals the recovery failed.
        EXPECT_EQ(0, RecoverBrokenStageFile(path)) << c.label;
        EXPECT_EQ(Hex(DamagedStageBytes()), Hex(kstest::ReadFileBytes(path))) << c.label;
        EXPECT_FALSE(kstest::FileExists("data\\work\\c.stg4_501.broken")) << c.label;
        ASSERT_EQ(1u, Boxes().size()) << c.label;
        EXPECT_EQ("エラー", Boxes()[0].caption);
        EXPECT_EQ(std::string::npos, Boxes()[0].text.find("復旧しました")) << c.label;
    }
}

// A whole file, a 173 file without an end code, and a missing file all return 1 with no box.
// Recovery acts only on files judged damaged.
TEST_F(StageFileTest, WholeAndOldFilesAreLeftAlone)
{
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\w.stg4_501", WholeStageBytes("w")));
    stagefix::Stage old;
    old.endCode = false;
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\o.stg4_173", stagefix::StageFile(old, 173)));
    EXPECT_EQ(1, RecoverBrokenStageFile("data\\stg4\\w.stg4_501"));
    EXPECT_EQ(1, RecoverBrokenStageFile("data\\stg4\\o.stg4_173"));
    EXPECT_EQ(1, RecoverBrokenStageFile("data\\stg4\\missing.stg4_501"));
    EXPECT_TRUE(Boxes().empty());
}

// ---- The threaded load ----

TEST_F(StageFileTest, ThreadedLoadReadsIntoTheOpenStage)
{
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\t.stg4_501", WholeStageBytes("loaded")));
    StageData settings;
    // Mode 0 loads the exact path. The settings pointer receives the stage's settings, as its name
    // shows, but its block array stays empty.
    EXPECT_EQ(1, LoadStageThreaded("data\\stg4\\t.stg4_501", 0, &settings));
    EXPECT_EQ("loaded", OpenStage.m_strName);
    EXPECT_EQ("data\\stg4\\t.stg4_501", OpenStage.m_strPath);
    // m_bVersionedName mirrors the mode argument; here it is 0.
    EXPECT_EQ(0, OpenStage.m_bVersionedName);
    EXPECT_EQ(1, OpenStage.m_bLoadSucceeded);
    EXPECT_EQ("loaded", settings.m_strName);
    EXPECT_EQ(0, settings.m_cgBlock.Count());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StageFileTest, ThreadedLoadFindsTheNewestVersion)
{
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\v.stg4_225", WholeStageBytes("old")));
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\v.stg4_501", WholeStageBytes("new")));
    // Mode 1 treats the path as one version of a stage and opens the newest version on disk, here
    // 501 rather than the requested 225.
    EXPECT_EQ(1, LoadStageThreaded("data\\stg4\\v.stg4_225", 1, nullptr));
    EXPECT_EQ("new", OpenStage.m_strName);
    EXPECT_EQ("data\\stg4\\v.stg4_501", OpenStage.m_strPath);
    EXPECT_EQ(1, OpenStage.m_bVersionedName);
    // With no file by that stem, or no dot to split a version from, mode 1 returns 0. Neither case
    // shows a box.
    EXPECT_EQ(0, LoadStageThreaded("data\\stg4\\none.stg4", 1, nullptr));
    EXPECT_EQ(0, LoadStageThreaded("data\\stg4\\nodot", 1, nullptr));
    EXPECT_TRUE(Boxes().empty());
}

// A failed open leaves the open stage as it was, path included, so that a save
// cannot write the old stage over the file that failed.
TEST_F(StageFileTest, FailedThreadedLoadChangesNothing)
{
    OpenStage.m_strName = "open";
    OpenStage.m_strPath = "data\\stg4\\open.stg4_501";
    OpenStage.m_cgBlock[3] = BlockOf(2);
    stagefix::Stage bad = stagefix::NewStage();
    // A width of 600 makes an otherwise valid file fail to load.
    bad.Set("width", 600);
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\bad.stg4_501", stagefix::StageFile(bad, 501)));
    EXPECT_EQ(0, LoadStageThreaded("data\\stg4\\bad.stg4_501", 0, nullptr));
    ASSERT_EQ(1u, Boxes().size());
    // The failure box names the path, and the open stage keeps its name, path and placed block.
    EXPECT_EQ("ステージファイル data\\stg4\\bad.stg4_501 の読み込みに失敗しました！", Boxes()[0].text);
    EXPECT_EQ("open", OpenStage.m_strName);
    EXPECT_EQ("data\\stg4\\open.stg4_501", OpenStage.m_strPath);
    EXPECT_EQ(2, OpenStage.m_cgBlock[3].m_nGraphicNo);

    // A damaged file without a backup: the failed recovery is the one message.
    MessageBoxLog::Get().Clear();
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\d.stg4_501", DamagedStageBytes()));
    EXPECT_EQ(0, LoadStageThreaded("data\\stg4\\d.stg4_501", 0, nullptr));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].text.find("復旧できませんでした"));
    EXPECT_EQ("open", OpenStage.m_strName);
}

TEST_F(StageFileTest, ThreadedLoadRecoversADamagedFile)
{
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\r.stg4_501", DamagedStageBytes()));
    ASSERT_TRUE(kstest::WriteFileBytes("data\\work\\r.stg4_501", WholeStageBytes("backup")));
    // The threaded load recovers from the backup first, then opens the recovered file.
    EXPECT_EQ(1, LoadStageThreaded("data\\stg4\\r.stg4_501", 0, nullptr));
    EXPECT_EQ("backup", OpenStage.m_strName);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("ファイルの復旧", Boxes()[0].caption);
}

// WM_QUIT stops the load without a message; the quit stays for the caller's loop.
TEST_F(StageFileTest, QuitStopsTheThreadedLoad)
{
    StageData big;
    // 200 by 200 with every stage cell holding a block. IsStageCell skips the spare columns beyond
    // the width.
    big.SetSize(200, 200, 0, 0);
    for (int i = 0; i < big.m_cgBlock.Count(); ++i)
        if (big.IsStageCell(i)) big.m_cgBlock[i] = BlockOf(1);
    ASSERT_EQ(1, big.Save("data\\stg4\\q.stg4_501"));
    OpenStage.m_strName = "open";
    // WM_QUIT with exit code 3 is posted to this thread's queue before the load starts.
    PostQuitMessage(3);
    EXPECT_EQ(0, LoadStageThreaded("data\\stg4\\q.stg4_501", 0, nullptr));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ("open", OpenStage.m_strName);
    // 20 is the open stage's default width, unchanged by the stopped load.
    EXPECT_EQ(20, OpenStage.m_nWidth);
    MSG msg;
    // The quit is still queued with its exit code, for the caller's message loop to see.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(3u, msg.wParam);
    // No thread handle is left behind after the stopped load.
    EXPECT_EQ(nullptr, StageLoadThread.Handle());
    // The reading thread stopped by itself at the quit, not by termination.
    EXPECT_NE(std::string::npos, kstest::ReadFileText(ReportLogPath()).find("reading stopped"));
}

// ---- Saving ----

TEST_F(StageFileTest, FailedSaveLeavesThePreviousFile)
{
    StageData stage;
    stage.m_strName = "first";
    ASSERT_EQ(1, stage.Save("data\\stg4\\s.stg4_501"));
    Bytes before = kstest::ReadFileBytes("data\\stg4\\s.stg4_501");
    // Opening the file with share mode 0 keeps it locked until CloseHandle, so the second save
    // must fail.
    HANDLE h = CreateFileA("data\\stg4\\s.stg4_501", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    stage.m_strName = "second";
    EXPECT_EQ(0, stage.Save("data\\stg4\\s.stg4_501"));
    CloseHandle(h);
    // The failed save left the first save's bytes in place.
    EXPECT_EQ(Hex(before), Hex(kstest::ReadFileBytes("data\\stg4\\s.stg4_501")));
    // A save into a folder that does not exist also returns 0.
    EXPECT_EQ(0, stage.Save("data\\nofolder\\s.stg4_501"));
    WIN32_FIND_DATAA find;
    // A failed save must leave no file matching rec* in the stage folder, which is where the
    // comment says temporary files would appear.
    HANDLE hFind = FindFirstFileA("data\\stg4\\rec*", &find);  // no temporary file is left
    EXPECT_EQ(INVALID_HANDLE_VALUE, hFind);
    if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
}

// The replay snapshot writes a record for every cell, spare columns included, keyed 0. The header
// settings come from the settings source, not from the stage whose cells are written.
TEST_F(StageFileTest, SnapshotListsEveryCell)
{
    StageData stage;
    // Width 3 gives a pitch of 4 here, so 2 rows make 8 cells.
    stage.SetSize(3, 2, 0, 0);
    stage.m_cgBlock[stage.CellIndex(2, 1)] = BlockOf(4);
    StageData settings;
    settings.m_strName = "settings";
    settings.m_nFrameRate = 30;
    RecordFile file = OpenRecordFileWrite("snap.bin");
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(stage.WriteStageForReplay(file, settings));
    ASSERT_TRUE(CloseRecordFile(file));

    stagefix::Stage expected = stagefix::NewStage();
    // Name and frame rate come from the settings object. The hit level of 10 is set explicitly on
    // the expected side.
    expected.name = "settings";
    expected.Set("frameRate", 30);
    expected.Set("hitLevel", 10);
    deffix::Block empty;
    empty.blockType = 0;
    deffix::Block placed;
    placed.graphicNo = 4;
    for (int i = 0; i < 8; ++i)
        expected.blocks.push_back({0, deffix::BlockStream(i == 4 * 1 + 2 ? placed : empty)});
    // Empty cells still get a default character stream for version 501 and a default item stream.
    for (int i = 0; i < 8; ++i) expected.charas.push_back({0, deffix::CharaStream(deffix::Chara(), 501)});
    for (int i = 0; i < 8; ++i) expected.items.push_back({0, deffix::ItemStream(deffix::Item())});
    // The settings source was never validated: its derived fields are still 0.
    expected.Set("subSteps", 0).Set("subStepsD", 0).Set("subStepsSq", 0).Set("speedLimit", 0);
    expected.Set("gravityPerStep", 0).Set("speedLimitPerStep", 0).Set("subSteps8", 0);
    EXPECT_EQ(Hex(stagefix::StageFile(expected, 501)), Hex(kstest::ReadFileBytes("snap.bin")));
}

}  // namespace
