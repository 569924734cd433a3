// The sample project written into a fresh folder and read back with the data
// model's readers: every file loads, the stage holds its objects at the cells the
// builders name, the definitions survive validation, default\ equals data\, and
// System.ini is the key table's lines.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/ProjectRecords.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "library/sound/SoundEffects.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleProject.h"
#include "sample/SampleSounds.h"
#include "sample/SampleShots.h"
#include "sample/SampleSign.h"
#include "sample/SampleStage.h"
#include "sample/SampleWorld.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// The project's defaults and an open stage without a file, as every stage test has
// them, and the sample written into the test's folder.
class SampleProjectTest : public stagefix::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        std::string strFailed;
        ASSERT_EQ(1, WriteSampleProject(".", SAMPLE_INI_DIRECT3D, &strFailed)) << strFailed;
    }
    // The common palette as the programs load it, before any stage.
    static void LoadPalette()
    {
        ASSERT_EQ(1, ProjectCommonPalette.Load(PathTable[PATH_COMMON_PALETTE]));
    }
    static void LoadStage(StageData& stage, const char* szName)
    {
        LoadPalette();
        std::string strPattern = std::string("data\\stg4\\") + szName + "." + ExtensionTable[EXT_STAGE];
        ASSERT_EQ(1, SerializableRecord::LoadLatestNumbered(stage, strPattern.c_str(), ExtensionTable[EXT_STAGE]));
    }
};

// What a placed cell must hold: the palette entry it inherits from.
struct Expected {
    int32_t x, y;
    int16_t nEntry;
};

std::vector<Expected> ExpectedCharas()
{
    std::vector<Expected> cells = {{SAMPLE_HERO_CELL.x, SAMPLE_HERO_CELL.y, SAMPLE_CHARA_HERO}};
    for (const SampleCell& c : SAMPLE_WALKER_CELLS) cells.push_back({c.x, c.y, SAMPLE_CHARA_WALKER});
    cells.push_back({SAMPLE_SIGN_CELL.x, SAMPLE_SIGN_CELL.y, SAMPLE_CHARA_SIGN});
    cells.push_back({SAMPLE_SHOOTER_CELL.x, SAMPLE_SHOOTER_CELL.y, SAMPLE_CHARA_SHOOTER});
    return cells;
}

std::vector<Expected> ExpectedItems()
{
    std::vector<Expected> cells;
    for (const SampleCell& c : SAMPLE_COIN_CELLS) cells.push_back({c.x, c.y, SAMPLE_ITEM_COIN});
    cells.push_back({SAMPLE_GOAL_CELL.x, SAMPLE_GOAL_CELL.y, SAMPLE_ITEM_GOAL});
    cells.push_back({SAMPLE_SHOT_ITEM_CELL.x, SAMPLE_SHOT_ITEM_CELL.y, SAMPLE_ITEM_SHOT});
    cells.push_back({SAMPLE_SIGN_COIN_CELL.x, SAMPLE_SIGN_COIN_CELL.y, SAMPLE_ITEM_SIGN_COIN});
    return cells;
}

const Expected* Find(const std::vector<Expected>& cells, int32_t x, int32_t y)
{
    for (const Expected& e : cells)
        if (e.x == x && e.y == y) return &e;
    return nullptr;
}

bool IsBlock(const StageData& stage, int32_t x, int32_t y)
{
    if (x < 0 || x >= stage.m_nWidth || y < 0 || y >= stage.m_nHeight) return false;
    const CellGrid<cEdBlock>& blocks = stage.m_cgBlock;
    return blocks[stage.CellIndex(x, y)].m_nGraphicNo != 0;
}

TEST_F(SampleProjectTest, EveryRecordFileLoadsWithTheDataModelReaders)
{
    SystemData system;
    ASSERT_EQ(1, system.Load(PathTable[PATH_SYSTEM]));
    EXPECT_EQ(SAMPLE_GAME_TITLE, system.m_strGameTitle);
    EXPECT_NE(std::string::npos, system.m_strGameTitle.find("Kestrova4"));  // the window caption

    CheckedVector<GValInfoEntry> names;
    EXPECT_EQ(1, LoadGValInfo(names, PathTable[PATH_GVALINFO]));
    EXPECT_EQ(GVALINFO_COUNT, names.Count());
    ProjectOptionData options;
    EXPECT_EQ(1, options.Load(PathTable[PATH_PRJ_OPTION]));
    WorldMapData worldMap;
    EXPECT_EQ(1, worldMap.Load(PathTable[PATH_WORLD_MAP]));

    // The ten databases as a new project has them, the coin's sound added.
    EXPECT_EQ(1, ProjectDatabases.LoadAll());
    DatabaseSet defaults;
    std::vector<int32_t> counts, expected;
    ProjectDatabases.ForEachList([&](auto& list, int32_t, int32_t) { counts.push_back(list.Count()); });
    defaults.ForEachList([&](auto& list, int32_t, int32_t) { expected.push_back(list.Count()); });
    EXPECT_EQ(expected, counts);
    EXPECT_EQ(SAMPLE_COIN_TONE.m_szFile, ProjectDatabases.m_cgSound[SAMPLE_SOUND_COIN].m_strPath);
}

// Every sound the project names is a file the Game's sound layer reads, in the
// format its device opens with; no system sound is left without a file.
TEST_F(SampleProjectTest, EverySoundNamedIsAReadableWaveFile)
{
    SystemData system;
    ASSERT_EQ(1, system.Load(PathTable[PATH_SYSTEM]));
    std::vector<std::string> named(system.m_cgSoundFiles.begin(), system.m_cgSoundFiles.end());
    ASSERT_EQ(1, ProjectDatabases.LoadAll());
    named.push_back(ProjectDatabases.m_cgSound[SAMPLE_SOUND_COIN].m_strPath);
    EXPECT_EQ(SampleSoundFiles(), named);
    for (const std::string& strFile : named) {
        SCOPED_TRACE(strFile);
        WaveData wave;
        ASSERT_TRUE(DS_ReadWave(strFile.c_str(), wave));
        EXPECT_EQ(SAMPLE_WAVE_RATE, static_cast<int32_t>(wave.m_Format.nSamplesPerSec));
        EXPECT_EQ(8, wave.m_Format.wBitsPerSample);
        EXPECT_EQ(1, wave.m_Format.nChannels);
        EXPECT_GT(wave.m_nSize, 0u);
        DS_FreeWave(wave);
    }
}

TEST_F(SampleProjectTest, TheEditorsProjectLoadFindsEveryFileAndWritesNothing)
{
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& strFile : SampleDataFiles()) before.push_back(kstest::ReadFileBytes(strFile));
    ASSERT_EQ(1, LoadProjectRecords());
    std::vector<std::string> files = SampleDataFiles();
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(before[i], kstest::ReadFileBytes(files[i])) << files[i];
    EXPECT_EQ(SAMPLE_GAME_TITLE, ProjectSystemData.m_strGameTitle);
}

TEST_F(SampleProjectTest, ThePaletteHoldsTheDefinitionsUnchangedByValidation)
{
    LoadPalette();
    PaletteData& palette = ProjectCommonPalette;
    ASSERT_EQ(3, palette.m_cgBlock.Count());
    ASSERT_EQ(5, palette.m_cgChara.Count());  // the sign's and the shooting enemy's too
    ASSERT_EQ(5, palette.m_cgItem.Count());   // the shot item's and the sign's coin too
    EXPECT_TRUE(palette.m_cgBlock[SAMPLE_BLOCK_DIRT] == MakeSampleBlock(SAMPLE_BLOCK_DIRT));
    EXPECT_TRUE(palette.m_cgBlock[SAMPLE_BLOCK_GRASS] == MakeSampleBlock(SAMPLE_BLOCK_GRASS));
    cEdChara hero = MakeSampleHero();
    hero.m_nSP = SAMPLE_HERO_SP;  // the written project's hero shows its SP
    EXPECT_TRUE(palette.m_cgChara[SAMPLE_CHARA_HERO] == hero);
    EXPECT_TRUE(palette.m_cgItem[SAMPLE_ITEM_SIGN_COIN] == MakeSampleSignCoin());
    EXPECT_TRUE(palette.m_cgChara[SAMPLE_CHARA_WALKER] == MakeSampleWalker());
    EXPECT_TRUE(palette.m_cgChara[SAMPLE_CHARA_SIGN] == MakeSampleSign());
    EXPECT_TRUE(palette.m_cgItem[SAMPLE_ITEM_COIN] == MakeSampleCoin());
    EXPECT_TRUE(palette.m_cgItem[SAMPLE_ITEM_GOAL] == MakeSampleGoal());
    EXPECT_TRUE(palette.m_cgChara[SAMPLE_CHARA_SHOOTER] == MakeSampleShooter());
    EXPECT_TRUE(palette.m_cgItem[SAMPLE_ITEM_SHOT] == MakeSampleShotItem());

    // Validation (with the nested palette checks) leaves every entry as it is:
    // nothing was out of range.
    PaletteData validated = palette;
    validated.RefreshAll(1);
    for (int16_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(validated.m_cgBlock[i] == palette.m_cgBlock[i]) << "block " << i;
        EXPECT_TRUE(validated.m_cgChara[i] == palette.m_cgChara[i]) << "chara " << i;
        EXPECT_TRUE(validated.m_cgItem[i] == palette.m_cgItem[i]) << "item " << i;
    }
    EXPECT_TRUE(validated.m_cgChara[SAMPLE_CHARA_SIGN] == palette.m_cgChara[SAMPLE_CHARA_SIGN]);
    EXPECT_TRUE(validated.m_cgChara[SAMPLE_CHARA_SHOOTER] == palette.m_cgChara[SAMPLE_CHARA_SHOOTER]);
    EXPECT_TRUE(validated.m_cgItem[SAMPLE_ITEM_SHOT] == palette.m_cgItem[SAMPLE_ITEM_SHOT]);
    EXPECT_TRUE(validated.m_cgItem[SAMPLE_ITEM_SIGN_COIN] == palette.m_cgItem[SAMPLE_ITEM_SIGN_COIN]);
}

TEST_F(SampleProjectTest, TheDefinitionsCarryTheirBehaviour)
{
    LoadPalette();
    const cEdChara& hero = ProjectCommonPalette.m_cgChara[SAMPLE_CHARA_HERO];
    EXPECT_EQ(0, hero.m_cControl);
    EXPECT_EQ(0, hero.m_bFixedDirection);
    ASSERT_EQ(SAMPLE_HERO_FLOW_COUNT, hero.m_cgFlow.Count());
    struct FlowCase {
        int32_t nFlow;
        int32_t nKeySlot;    // a slot that must be "pressed"
        int32_t nCommandKind;
        int8_t cAllowHold;
    } cases[] = {
        {SAMPLE_FLOW_LEFT, 1, 2, 1},     // "←", "直線移動"
        {SAMPLE_FLOW_RIGHT, 2, 2, 1},    // "→"
        {SAMPLE_FLOW_JUMP, 11, 10, 0},   // button 1, "ジャンプ"
    };
    for (const FlowCase& c : cases) {
        const FlowRecord& flow = hero.m_cgFlow[c.nFlow];
        SCOPED_TRACE(c.nFlow);
        EXPECT_EQ(0, flow.m_trigger);
        EXPECT_EQ(c.cAllowHold, flow.m_allowHoldRepeat);
        ASSERT_EQ(1, flow.m_keyConditions.Count());
        EXPECT_EQ(1, flow.m_keyConditions[0].m_keys[c.nKeySlot]);
        ASSERT_EQ(1, flow.m_commands.Count());
        EXPECT_EQ(c.nCommandKind, flow.m_commands[0].m_kind);
    }
    EXPECT_EQ(2, hero.m_cgFlow[SAMPLE_FLOW_LEFT].m_commands[0].m_move->m_direction);   // "左"
    EXPECT_EQ(3, hero.m_cgFlow[SAMPLE_FLOW_RIGHT].m_commands[0].m_move->m_direction);  // "右"
    EXPECT_EQ(SAMPLE_HERO_JUMP_HEIGHT, hero.m_cgFlow[SAMPLE_FLOW_JUMP].m_commands[0].m_params[2]);

    const cEdChara& walker = ProjectCommonPalette.m_cgChara[SAMPLE_CHARA_WALKER];
    EXPECT_EQ(1, walker.m_cControl);
    ASSERT_EQ(SAMPLE_WALKER_FLOW_COUNT, walker.m_cgFlow.Count());
    EXPECT_EQ(3, walker.m_cgFlow[SAMPLE_FLOW_WALK].m_commands[0].m_kind);  // "地上折り返し移動"
    EXPECT_EQ(10, walker.m_cgFlow[SAMPLE_FLOW_TURN_AT_WALL].m_trigger);     // a block left or right
    EXPECT_EQ(9, walker.m_cgFlow[SAMPLE_FLOW_TURN_AT_WALL].m_commands[0].m_kind);  // "向き変更"

    // Item commands: the coin adds to the score, the goal clears the stage.
    const CommandRecord& score = ProjectCommonPalette.m_cgItem[SAMPLE_ITEM_COIN].m_cgCommand[0];
    EXPECT_EQ(7, score.m_kind);  // "ステータスの操作"
    EXPECT_EQ(SAMPLE_COIN_SCORE, score.m_params[7]);
    EXPECT_EQ(2, ProjectCommonPalette.m_cgItem[SAMPLE_ITEM_GOAL].m_cgCommand[0].m_kind);  // "ステージクリア"

    // The shooting enemy fires ahead of it on its own side, then waits; the shot
    // item adds a flow to the hero that fires on X.
    const cEdChara& shooter = ProjectCommonPalette.m_cgChara[SAMPLE_CHARA_SHOOTER];
    EXPECT_EQ(1, shooter.m_cControl);
    ASSERT_EQ(1, shooter.m_cgFlow.Count());
    const CheckedVector<CommandRecord>& fire = shooter.m_cgFlow[0].m_commands;
    ASSERT_EQ(2, fire.Count());
    EXPECT_EQ(11, fire[0].m_kind);  // "ショット"
    ASSERT_NE(nullptr, fire[0].GetShot());
    EXPECT_EQ(1, fire[0].GetShot()->m_forceOfUser);
    EXPECT_EQ(1, fire[0].GetShot()->m_useRange);
    EXPECT_EQ(SAMPLE_ENEMY_SHOT_RANGE, fire[0].GetShot()->m_range);
    EXPECT_EQ(1, fire[1].m_kind);  // "ウエイト"
    const cEdItem& shotItem = ProjectCommonPalette.m_cgItem[SAMPLE_ITEM_SHOT];
    ASSERT_EQ(1, shotItem.m_cgCommand.Count());
    const CommandRecord& give = shotItem.m_cgCommand[0];
    EXPECT_EQ(1, give.m_kind);         // "フローの変更"
    EXPECT_EQ(0, give.m_params[0]);    // "追加"
    ASSERT_EQ(1, give.m_flows.Count());
    const FlowRecord& heroShot = give.m_flows[0];
    ASSERT_EQ(1, heroShot.m_keyConditions.Count());
    EXPECT_EQ(1, heroShot.m_keyConditions[0].m_keys[12]);  // "X" pressed
    ASSERT_EQ(1, heroShot.m_commands.Count());
    EXPECT_EQ(11, heroShot.m_commands[0].m_kind);
    ASSERT_NE(nullptr, heroShot.m_commands[0].GetShot());
    EXPECT_EQ(SAMPLE_GRAPHIC_HERO_SHOT, heroShot.m_commands[0].GetShot()->m_graphic);
}

TEST_F(SampleProjectTest, TheStageHoldsEveryObjectAtItsCell)
{
    StageData stage;
    LoadStage(stage, "Sample");
    ASSERT_EQ(SAMPLE_STAGE_WIDTH, stage.m_nWidth);
    ASSERT_EQ(SAMPLE_STAGE_HEIGHT, stage.m_nHeight);
    EXPECT_EQ(SAMPLE_STAGE_NAME, stage.m_strName);
    POINT hero = stage.FindHero();
    EXPECT_EQ(SAMPLE_HERO_CELL.x, hero.x);
    EXPECT_EQ(SAMPLE_HERO_CELL.y, hero.y);

    const StageData& s = stage;
    std::vector<Expected> charas = ExpectedCharas(), items = ExpectedItems();
    int32_t nCharas = 0, nItems = 0;
    for (int32_t y = 0; y < s.m_nHeight; ++y)
        for (int32_t x = 0; x < s.m_nWidth; ++x) {
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            int32_t i = s.CellIndex(x, y);
            const cEdChara& chara = s.m_cgChara[i];
            const cEdItem& item = s.m_cgItem[i];
            const Expected* pChara = Find(charas, x, y);
            const Expected* pItem = Find(items, x, y);
            ASSERT_EQ(pChara != nullptr, chara.m_nGraphicNo != 0);
            ASSERT_EQ(pItem != nullptr, item.m_nGraphicNo != 0);
            if (pChara) {
                ++nCharas;
                EXPECT_EQ(SOURCE_COMMON, chara.m_cInheritKind);
                EXPECT_EQ(pChara->nEntry, chara.m_nInheritIndex);
                const cEdChara& entry = ProjectCommonPalette.m_cgChara[pChara->nEntry];
                EXPECT_EQ(entry.m_nGraphicNo, chara.m_nGraphicNo);
                EXPECT_EQ(entry.m_cControl, chara.m_cControl);
                EXPECT_TRUE(entry.m_cgFlow == chara.m_cgFlow);
            }
            if (pItem) {
                ++nItems;
                EXPECT_EQ(SOURCE_COMMON, item.m_cInheritKind);
                EXPECT_EQ(pItem->nEntry, item.m_nInheritIndex);
                EXPECT_TRUE(ProjectCommonPalette.m_cgItem[pItem->nEntry].m_cgCommand == item.m_cgCommand);
            }
            // Blocks exactly where the terrain has ground; grass on top.
            int32_t nTop = SampleGroundTop(x);
            bool bGround = nTop >= 0 && y >= nTop;
            ASSERT_EQ(bGround, IsBlock(s, x, y));
            if (bGround) {
                const cEdBlock& block = s.m_cgBlock[i];
                EXPECT_EQ(y == nTop ? SAMPLE_BLOCK_GRASS : SAMPLE_BLOCK_DIRT, block.m_nInheritIndex);
                EXPECT_EQ(1, block.m_cBlockType);
            }
        }
    EXPECT_EQ(static_cast<int32_t>(charas.size()), nCharas);
    EXPECT_EQ(static_cast<int32_t>(items.size()), nItems);
}

// The layout works as a level: everybody stands on ground, nothing sits inside a
// block, and each walker's stretch of ground ends at a ledge or a wall before the
// edge of the stage (the walkers turn at those, not at the stage's border).
TEST_F(SampleProjectTest, TheLayoutIsPlayable)
{
    StageData stage;
    LoadStage(stage, "Sample");
    for (const Expected& e : ExpectedCharas()) {
        SCOPED_TRACE(testing::Message() << "character at " << e.x << ", " << e.y);
        EXPECT_FALSE(IsBlock(stage, e.x, e.y));
        EXPECT_TRUE(IsBlock(stage, e.x, e.y + 1));
    }
    for (const Expected& e : ExpectedItems()) EXPECT_FALSE(IsBlock(stage, e.x, e.y)) << e.x << ", " << e.y;
    EXPECT_TRUE(IsBlock(stage, SAMPLE_GOAL_CELL.x, SAMPLE_GOAL_CELL.y + 1));
    for (const SampleCell& w : SAMPLE_WALKER_CELLS) {
        for (int32_t nStep : {-1, 1}) {
            int32_t x = w.x;
            // Walk while the floor goes on and nothing blocks the way.
            while (IsBlock(stage, x + nStep, w.y + 1) && !IsBlock(stage, x + nStep, w.y)) x += nStep;
            SCOPED_TRACE(testing::Message() << "walker at " << w.x << " stops at " << x);
            EXPECT_GT(x, 0);
            EXPECT_LT(x, stage.m_nWidth - 1);
        }
    }
    // The gap is a real one: no floor in its columns at all.
    for (int32_t x = SAMPLE_GAP_FIRST; x <= SAMPLE_GAP_LAST; ++x)
        for (int32_t y = 0; y < stage.m_nHeight; ++y) EXPECT_FALSE(IsBlock(stage, x, y));
}

TEST_F(SampleProjectTest, TheDefaultStageIsOneScreenWithTheHeroOnGround)
{
    StageData stage;
    LoadStage(stage, "Default");
    EXPECT_EQ(SAMPLE_DEFAULT_STAGE_WIDTH, stage.m_nWidth);
    EXPECT_EQ(SAMPLE_STAGE_HEIGHT, stage.m_nHeight);
    POINT hero = stage.FindHero();
    EXPECT_EQ(SAMPLE_HERO_CELL.x, hero.x);
    EXPECT_EQ(SAMPLE_HERO_CELL.y, hero.y);
    for (int32_t x = 0; x < stage.m_nWidth; ++x) EXPECT_TRUE(IsBlock(stage, x, SAMPLE_GROUND_TOP)) << x;
}

// A stage made with "新規作成" starts as the template: it carries every play setting
// of the sample stage (the damage waits among them, and gravity, hit ranges, the
// removal areas, the labels and music), so it plays like the sample. Only the size
// and the name differ.
TEST_F(SampleProjectTest, TheTemplateCarriesThePlaySettingsOfTheSampleStage)
{
    StageData sample, made;
    LoadStage(sample, "Sample");
    LoadStage(made, "Default");
    EXPECT_EQ(sample.m_nHeroDamageWait, made.m_nHeroDamageWait);
    EXPECT_EQ(sample.m_nHeroSameCharaWait, made.m_nHeroSameCharaWait);
    EXPECT_EQ(sample.m_nEnemyDamageWait, made.m_nEnemyDamageWait);
    EXPECT_EQ(sample.m_nEnemySameCharaWait, made.m_nEnemySameCharaWait);
    ASSERT_EQ(1, made.SetSize(sample.m_nWidth, sample.m_nHeight, 0, 0));
    made.m_strName = sample.m_strName;
    EXPECT_EQ(1, SerializableRecord::IsEqual(sample, made));
    for (int32_t i = 0; i < VANISH_RULE_COUNT; ++i)
        EXPECT_EQ(1, SerializableRecord::IsEqual(sample.m_VanishRule[i], made.m_VanishRule[i])) << i;
    EXPECT_EQ(sample.m_cgRankingFlags, made.m_cgRankingFlags);
    ASSERT_EQ(sample.m_cgBackground.Count(), made.m_cgBackground.Count());
    for (int32_t i = 0; i < sample.m_cgBackground.Count(); ++i)
        EXPECT_EQ(1, SerializableRecord::IsEqual(sample.m_cgBackground[i], made.m_cgBackground[i])) << i;
}

TEST_F(SampleProjectTest, TheDefaultFolderIsACopyOfData)
{
    for (const std::string& strFile : SampleDataFiles()) {
        ASSERT_EQ(0u, strFile.find("data\\"));
        std::string strCopy = "default\\" + strFile.substr(5);
        std::vector<uint8_t> data = kstest::ReadFileBytes(strFile);
        EXPECT_FALSE(data.empty()) << strFile;
        EXPECT_EQ(data, kstest::ReadFileBytes(strCopy)) << strCopy;
    }
    EXPECT_TRUE(kstest::FileExists("data\\stg4\\Sample.stg4_501"));
    EXPECT_TRUE(kstest::FileExists("default\\stg4\\Default.stg4_501"));
}

TEST_F(SampleProjectTest, SystemIniNamesTheKeysOfTheSystemRecord)
{
    EXPECT_EQ("Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=2\r\nShowFps=1\r\nFreeStage=\r\nExit\r\n",
              kstest::ReadFileText("System.ini"));
    // An author's own key words are what the file uses.
    SystemData system;
    BuildSampleSystemData(system);
    system.m_cgIniKeys[0].m_strKey = "D3D";
    system.m_cgIniKeys[5].SetText("Stage", "data\\stg4\\Sample.stg4");
    std::vector<std::string> lines = kstest::SplitLines(SampleSystemIniText(system, 0));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ("D3D=0", lines[0]);
    EXPECT_EQ("Stage=data\\stg4\\Sample.stg4", lines[5]);
    EXPECT_EQ("Exit", lines[6]);
}

TEST_F(SampleProjectTest, AFolderThatCannotBeMadeIsNamed)
{
    ASSERT_TRUE(kstest::WriteFileBytes("blocked", {1}));  // a file where the folder should go
    std::string strFailed;
    EXPECT_EQ(0, WriteSampleProject("blocked", SAMPLE_INI_DIRECT3D, &strFailed));
    EXPECT_EQ("blocked", strFailed);
}

// The sample is a small game: every world on the map starts a stage file that
// exists (world 2 a sequence of two), each world after the first appears once the
// one before is cleared, every challenge has its stage, and the menus play music.
TEST_F(SampleProjectTest, TheWorldMapAndTheChallengesNameStagesThatExist)
{
    WorldMapData map;
    ASSERT_EQ(1, map.Load(PathTable[PATH_WORLD_MAP]));
    EXPECT_EQ(SAMPLE_MAP_START_X, map.m_nStartX);
    EXPECT_EQ(SAMPLE_MAP_START_Y, map.m_nStartY);
    EXPECT_EQ(0, map.m_cgChips[map.m_cgCells[map.CellIndex(SAMPLE_MAP_START_X, SAMPLE_MAP_START_Y)]].m_bBlocked);
    ASSERT_EQ(SAMPLE_WORLD_COUNT, map.m_cgEvents.Count());
    for (int32_t i = 0; i < SAMPLE_WORLD_COUNT; ++i) {
        SCOPED_TRACE(i);
        const WorldEventPage& page = map.m_cgEvents[i].m_cgPages[0];
        EXPECT_EQ(0, page.m_nType);
        EXPECT_EQ(i + 1, page.m_nWorldNo);
        EXPECT_EQ(i, page.m_nNeedWorld);
        std::string strFirst = page.m_strStartStage + "_501";
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strFirst.c_str())) << strFirst;
    }
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("data\\stg4\\W2-2.stg4_501"));
    SystemData system;
    ASSERT_EQ(1, system.Load(PathTable[PATH_SYSTEM]));
    EXPECT_EQ(SAMPLE_CHALLENGE_COUNT, system.m_nChallengeWorlds);
    for (int32_t n = 1; n <= system.m_nChallengeWorlds; ++n) {
        char szPath[MAX_PATH];
        snprintf(szPath, sizeof szPath, "data\\stg4\\c%02d-1.stg4_501", n);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(szPath)) << szPath;
    }
    ASSERT_EQ(1, ProjectDatabases.LoadAll());
    for (int32_t i = 0; i < system.m_cgMenuBgm.Count(); ++i) {
        EXPECT_EQ(SAMPLE_BGM_MENU, system.m_cgMenuBgm[i]);
        EXPECT_EQ(1, system.m_cgMenuBgmLoop[i]);
    }
    EXPECT_EQ("bgm\\Menu.ogg", ProjectDatabases.m_cgBgm[SAMPLE_BGM_MENU].m_strPath);
}

}  // namespace
