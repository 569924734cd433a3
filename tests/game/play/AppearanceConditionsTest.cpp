// Appearance conditions on a stage built in code: a character, an item and a
// block that appear when common variable 1 is 1, which a flow of the hero sets
// after half a second; the latch; and the toggle summon over a hidden block. What
// the frames draw is read back from the Null back end's frame log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/cEdShot.h"
#include "game/play/BlockContact.h"
#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "sample/SampleDefinitions.h"
#include "tests/game/play/PlayFixture.h"

namespace {

const int32_t HERO_X = 2, CHARA_X = 8, ITEM_X = 10, BLOCK_X = 5, ROW = 12;
const int32_t SHEET_BLOCK = 2, SHEET_CHARACTER = 4;

ConditionRecord CommonVariableIs(int16_t nVariable, int32_t nValue)
{
    ConditionRecord c;
    c.m_kind = 1;
    c.m_leftVar = nVariable;
    c.m_compare = 0;
    c.m_value = nValue;
    return c;
}

// A flow of the hero: half a second's wait (at one logic step), then C1 = 1.
FlowRecord SetsCommonVariableLater()
{
    CommandRecord wait;
    wait.m_kind = 1;
    wait.m_time = 5;
    CommandRecord code;
    code.m_kind = 36;
    code.m_text = "C1 = 1";
    FlowRecord flow;
    flow.m_commands.push_back(wait);
    flow.m_commands.push_back(code);
    return flow;
}

class QuietScene : public PlayScene {
public:
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
};

class AppearanceTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        for (int32_t nSlot : {SHEET_BLOCK, SHEET_BLOCK + 1, SHEET_CHARACTER, 5, 22, 23, 40, 41}) {
            GameSurfaces[nSlot].nWidth = 512;
            GameSurfaces[nSlot].nHeight = 960;
        }
        for (StatusItemEntry& item : ProjectSystemData.m_cgStatusItems) item.m_bShow = 0;
        g_SaveData.m_vCommonVars.assign(256, 0);
        CurrentStage.SetSize(40, 15, 0, 0);
        CurrentStage.SetHitLevel(1);
        cEdBlock ground;
        ground.m_nGraphicNo = 1;
        for (int32_t x = 0; x < 40; ++x) CurrentStage.m_cgBlock[CurrentStage.CellIndex(x, ROW + 1)] = ground;
    }
    void TearDown() override
    {
        DDReleaseAll();
        PlayFixture::TearDown();
    }
    // The hero with the flow that sets C1; the character, item and block that wait
    // for it (bLatch: once they appeared, they stay).
    void BuildStage(int8_t bLatch)
    {
        cEdChara hero = MakeSampleHero();
        hero.m_cgFlow.push_back(SetsCommonVariableLater());
        CurrentStage.m_cgChara[CurrentStage.CellIndex(HERO_X, ROW)] = hero;
        cEdChara chara = PlacedChara(1);
        chara.m_cGraphicKind = 1;
        chara.m_bHoldItem = 0;  // the coin stays on the stage
        chara.m_cgAppearCond.push_back(CommonVariableIs(1, 1));
        chara.m_bAppearLatch = bLatch;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(CHARA_X, ROW)] = chara;
        cEdItem item = MakeSampleCoin();
        item.m_cgAppearCond.push_back(CommonVariableIs(1, 1));
        item.m_bAppearLatch = bLatch;
        CurrentStage.m_cgItem[CurrentStage.CellIndex(ITEM_X, ROW)] = item;
        cEdBlock block;
        block.m_nGraphicNo = 7;
        block.m_cgAppearCond.push_back(CommonVariableIs(1, 1));
        block.m_bAppearLatch = bLatch;
        CurrentStage.m_cgBlock[CurrentStage.CellIndex(BLOCK_X, ROW)] = block;
    }
    // One frame of play with its frame log.
    void Frame(PlayScene& s)
    {
        DDNullClearLog();
        s.Play();
    }
    // The frame drew a blit from the sheet at screen position (x, y).
    static bool Drew(int32_t nSheet, int32_t x, int32_t y)
    {
        for (const NULLDRAWOP& op : DDNullCurrentOps())
            if (op.strOp == "DDBlt" && op.nSource == nSheet && op.rcDest.left == x && op.rcDest.top == y) return true;
        return false;
    }
    static bool DrewBlock(const PlayScene& s)
    {
        return Drew(SHEET_BLOCK, (BLOCK_X + 10) * 32 - static_cast<int32_t>(s.m_ScrollX.m_dPos),
                    (ROW + 10) * 32 - static_cast<int32_t>(s.m_ScrollY.m_dPos));
    }
    static bool DrewCharacter()
    {
        const DrawRect& r = CharaList.front()->m_Draw.m_Rect;
        return Drew(SHEET_CHARACTER, r.m_nScrLeft, r.m_nScrTop);
    }
    int32_t BlockCell(const PlayScene& s) const { return s.MapCellIndex(BLOCK_X, ROW); }
};

TEST_F(AppearanceTest, ObjectsAppearWhenAFlowMeetsTheirConditions)
{
    BuildStage(0);
    PlayScene& s = Start(new QuietScene());
    ASSERT_EQ(1u, CharaList.size());
    ASSERT_EQ(1u, ItemList.size());
    int32_t nFrames = 0;
    for (; nFrames < 60; ++nFrames) {
        Frame(s);
        // The frame in which the flow sets the variable already shows what it
        // conditions (a block is judged when it is drawn).
        if (g_SaveData.m_vCommonVars[1] != 0) break;
        const NpcCharacter& c = *CharaList.front();
        ASSERT_EQ(0, c.m_bActive) << nFrames;
        EXPECT_FALSE(DrewCharacter()) << nFrames;
        EXPECT_EQ(0, ItemList.front()->m_bActive) << nFrames;
        EXPECT_EQ(CONTACT_NONE, CellContactMode(BlockCell(s), 0)) << nFrames;
        EXPECT_FALSE(DrewBlock(s)) << nFrames;
    }
    EXPECT_GE(nFrames, 29) << "the flow waits half a second";
    ASSERT_EQ(1, g_SaveData.m_vCommonVars[1]);
    Frame(s);
    EXPECT_EQ(1, CharaList.front()->m_bActive);
    EXPECT_TRUE(DrewCharacter());
    EXPECT_EQ(1, ItemList.front()->m_bActive);
    EXPECT_EQ(CONTACT_SOLID, CellContactMode(BlockCell(s), 0));
    EXPECT_TRUE(DrewBlock(s));
}

TEST_F(AppearanceTest, TheLatchKeepsObjectsThatAppearedOnce)
{
    for (int8_t bLatch : {0, 1}) {
        CharaList.Clear();
        ItemList.clear();
        BuildStage(bLatch);
        PlayScene& s = Start(new QuietScene());
        g_SaveData.m_vCommonVars[1] = 1;
        Frame(s);
        ASSERT_EQ(1, CharaList.front()->m_bActive);
        // The hero's flow sets it again only after half a second.
        g_SaveData.m_vCommonVars.assign(256, 0);
        Frame(s);
        Frame(s);
        EXPECT_EQ(bLatch, CharaList.front()->m_bActive) << int(bLatch);
        EXPECT_EQ(bLatch, ItemList.front()->m_bActive) << int(bLatch);
        EXPECT_EQ(bLatch ? CONTACT_SOLID : CONTACT_NONE, CellContactMode(BlockCell(s), 0)) << int(bLatch);
        EXPECT_EQ(bLatch != 0, DrewBlock(s)) << int(bLatch);
    }
}

// A toggle summon erases a block only where it is shown: over a hidden one it puts
// its own block in.
TEST_F(AppearanceTest, ToggleSummonOverAHiddenBlockPutsItsBlock)
{
    BuildStage(0);
    PlayScene& s = Start(new QuietScene());
    cEdShot shot;
    shot.m_summonType = 2;
    cEdBlock summoned;
    summoned.m_nGraphicNo = 9;
    const double dX = (BLOCK_X + 10) * 32, dY = (ROW + 10) * 32;
    s.SpawnBlock(dX, dY, 0, shot, summoned);
    EXPECT_EQ(9, MapCells[BlockCell(s)].m_Block.m_nGraphicNo);
    EXPECT_EQ(CONTACT_SOLID, CellContactMode(BlockCell(s), 0));
    // Shown, the same cell's block is erased (next run of the command: a new cell list).
    s.m_vSpawnedCells.clear();
    s.SpawnBlock(dX, dY, 0, shot, summoned);
    EXPECT_EQ(0, MapCells[BlockCell(s)].m_nBlock);
}

// A block summoned over the hero acts on it, as every map block does, only while its
// appearance conditions hold: hidden, it gives no grace and a cancel-on-hero summon
// keeps it; shown, the hero gets its grace and the summon is cancelled.
TEST_F(AppearanceTest, ASummonedBlockActsOnTheHeroOnlyWhenItsConditionsHold)
{
    for (int32_t nC1 : {0, 1}) {
        SCOPED_TRACE(nC1);
        CharaList.Clear();
        ItemList.clear();
        BuildStage(0);
        PlayScene& s = Start(new QuietScene());
        g_SaveData.m_vCommonVars[1] = nC1;
        Hero& hero = *PlayerHero();
        hero.m_nStepCounter = 0;
        cEdShot shot;
        shot.m_failOnHero = 1;
        cEdBlock summoned;
        summoned.m_nGraphicNo = 9;
        summoned.m_cgAppearCond.push_back(CommonVariableIs(1, 1));
        s.SpawnBlock(hero.m_dX, hero.m_dY, 0, shot, summoned);
        const int32_t nCell = (static_cast<int32_t>(hero.m_dX + 16.5) >> 5) +
                              ((static_cast<int32_t>(hero.m_dY + 16.5) >> 5) << s.m_ScrollX.m_nShift);
        EXPECT_EQ(nC1 ? 2 : 0, hero.m_nStepCounter);
        EXPECT_EQ(nC1 ? 0 : 9, MapCells[nCell].m_Block.m_nGraphicNo);
    }
}

}  // namespace
