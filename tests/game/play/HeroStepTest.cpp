// The hero's part of a logic step on stages built in code: the item block with its
// pause, and the squeeze tests before and after the push-outs ("Dead SP" and
// "Dead 9") that set the hero back where it stood and defeat it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "datamodel/PaletteData.h"
#include "tests/game/play/CountingItem.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class ItemBlockTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_SavedItems = ProjectCommonPalette.m_cgItem;
        ProjectCommonPalette.m_cgItem.clear();
        ProjectCommonPalette.m_cgItem.push_back(CountingItem());
        ProjectCommonPalette.m_cgItem.push_back(CountingItem(true));
        g_SaveData.m_vCommonVars.assign(256, 0);
        CurrentStage.SetHitLevel(2);
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = PlacedChara(0);
        m_Block.m_Block.m_cBlockType = 1;
        m_Block.m_Block.m_cTakeItemKind = 1;
        m_Other.m_Block.m_cBlockType = 1;
    }
    void TearDown() override
    {
        ProjectCommonPalette.m_cgItem = m_SavedItems;
        PlayFixture::TearDown();
    }
    int32_t Given() const { return g_SaveData.m_vCommonVars[5]; }
    CheckedVector<cEdItem> m_SavedItems;
    MapCell m_Block, m_Other;
};

TEST_F(ItemBlockTest, TheItemIsGivenOnceThenThePauseRuns)
{
    PlayScene& s = Start();
    Hero& hero = *PlayerHero();
    hero.m_bFalling = 0;  // standing on the block
    hero.m_lpGroundBlock = hero.m_lpLastGroundBlock = hero.m_lpPrevLastGroundBlock = &m_Block.m_Block;
    EXPECT_EQ(0, s.ApplyItemBlock(hero));
    EXPECT_EQ(1, Given());
    EXPECT_EQ(60 * 2 - 1, hero.m_nItemBlockPause);  // 60 x LogicSteps, counting from this step
    // Standing on: the pause counts down and gives nothing.
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(0, s.ApplyItemBlock(hero));
    EXPECT_EQ(1, Given());
    EXPECT_EQ(60 * 2 - 11, hero.m_nItemBlockPause);
    // Landing on another block ends the pause, pressing the hero down.
    hero.m_lpGroundBlock = hero.m_lpLastGroundBlock = &m_Other.m_Block;
    hero.m_dSpeedY = 0.5;
    s.ApplyItemBlock(hero);
    EXPECT_EQ(0, hero.m_nItemBlockPause);
    EXPECT_DOUBLE_EQ(1.5, hero.m_dSpeedY);
    // Back on the item block: given again.
    hero.m_lpGroundBlock = hero.m_lpLastGroundBlock = &m_Block.m_Block;
    hero.m_lpPrevLastGroundBlock = &m_Other.m_Block;
    s.ApplyItemBlock(hero);
    EXPECT_EQ(2, Given());
    EXPECT_EQ(60 * 2 - 1, hero.m_nItemBlockPause);
    // A fall ends the pause at once.
    hero.m_lpGroundBlock = nullptr;
    hero.m_bFalling = 1;
    s.ApplyItemBlock(hero);
    EXPECT_EQ(0, hero.m_nItemBlockPause);
}

TEST_F(ItemBlockTest, NothingForAFlyingHeroAnExceptionGroupOrAnEndingItem)
{
    PlayScene& s = Start();
    Hero& hero = *PlayerHero();
    hero.m_lpGroundBlock = &m_Block.m_Block;
    hero.m_bFlying = 1;
    EXPECT_EQ(0, s.ApplyItemBlock(hero));
    hero.m_bFlying = 0;
    m_Block.m_Block.m_cImmuneFaction = static_cast<int8_t>(hero.m_nGroup);
    EXPECT_EQ(0, s.ApplyItemBlock(hero));
    EXPECT_EQ(0, Given());
    EXPECT_EQ(0, hero.m_nItemBlockPause);
    // An item that clears the stage: its result at once, no pause.
    m_Block.m_Block.m_cImmuneFaction = -1;
    m_Block.m_Block.m_nTakeItemIndex = 1;
    EXPECT_EQ(1, s.ApplyItemBlock(hero));
    EXPECT_EQ(1, Given());
    EXPECT_EQ(0, hero.m_nItemBlockPause);
}

// A play scene whose push-out passes are scripted: the hero is moved into a
// squeeze at one of them; the others do nothing.
class SqueezeScene : public PlayScene {
public:
    enum At { AT_PASS_X, AT_BLOCK_CHARA_PASS };
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t n) override { m_vSounds.push_back(n); }
    bool PauseKeyHeld() override { return false; }
    int32_t BlockPassX(Character& c) override { return Squeeze(c, AT_PASS_X); }
    int32_t BlockPassY(Character&) override { return 0; }
    int32_t BlockCharaPass(Character& c) override { return Squeeze(c, AT_BLOCK_CHARA_PASS); }
    int32_t BlockPassXBoth(Character&) override { return 0; }
    int32_t CheckGroundAndCeiling(Character&) override { return 0; }
    int32_t Squeeze(Character& c, At at)
    {
        if (c.m_nController != 0 || at != m_nAt || m_bDone) return 0;
        m_bDone = true;
        c.m_dX += 7;
        c.m_dRight += 7;
        if (m_bSides) c.m_bContactL = c.m_bContactR = 1;
        else c.m_bContactU = c.m_bContactD = 1;
        return 0;
    }
    At m_nAt = AT_PASS_X;
    bool m_bSides = true;
    bool m_bDone = false;
    std::vector<int32_t> m_vSounds;
};

class SqueezeTest : public PlayFixture {};

// Squeezed between blocks, on both sides or above and below, the hero is set back
// to the rectangle it had at the step's start and defeated; while its block grace
// runs nothing happens. The test runs before the block-character and second
// push-out passes ("Dead SP") and once more after them ("Dead 9").
TEST_F(SqueezeTest, ASqueezedHeroIsSetBackAndDefeated)
{
    struct Case {
        const char* szName;
        SqueezeScene::At at;
        bool bSides;
        int32_t nGrace;
        bool bDefeated;
    } cases[] = {
        {"sides at the first push-outs", SqueezeScene::AT_PASS_X, true, 0, true},
        {"above and below at the first push-outs", SqueezeScene::AT_PASS_X, false, 0, true},
        {"sides after the block-character pass", SqueezeScene::AT_BLOCK_CHARA_PASS, true, 0, true},
        {"during the grace", SqueezeScene::AT_PASS_X, true, 5, false},
    };
    for (const Case& c : cases) {
        CurrentStage.SetHitLevel(1);
        CurrentStage.m_dGravity = 0.1;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = PlacedChara(0);
        SqueezeScene* pScene = new SqueezeScene();
        pScene->m_nAt = c.at;
        pScene->m_bSides = c.bSides;
        Start(pScene);
        Hero& hero = *PlayerHero();
        hero.SetFlyKind(1, 0);  // no gravity: the rectangle moves only by the squeeze
        hero.m_nStepCounter = c.nGrace;
        const double dX = hero.m_dX, dY = hero.m_dY;
        pScene->Play();
        EXPECT_EQ(c.bDefeated ? 1 : 0, hero.m_bDead) << c.szName;
        if (c.bDefeated) {
            EXPECT_DOUBLE_EQ(dX, hero.m_dX) << c.szName;
            EXPECT_DOUBLE_EQ(dY, hero.m_dY) << c.szName;
            EXPECT_EQ(std::vector<int32_t>{SYSTEM_SOUND_HERO_DOWN}, pScene->m_vSounds) << c.szName;
        } else {
            EXPECT_DOUBLE_EQ(dX + 7, hero.m_dX) << c.szName;
            EXPECT_TRUE(pScene->m_vSounds.empty()) << c.szName;
        }
    }
}

}  // namespace
