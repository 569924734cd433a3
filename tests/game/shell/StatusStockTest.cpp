// The status stock: each of the 25 targets is stored and given back only when the
// project keeps it and the progress holds it; stored definitions come back as
// they were stored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ReadAsStored.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveSlots.h"
#include "tests/game/shell/PlayerFileFixture.h"

namespace {

// The fixture makes three music tracks, so 2 is a number the stock gives back unchanged, while
// 9999 and -4 both come back as 0.
const int32_t STORED_BGM = 2;

class StatusStockTest : public kstest::PlayerFileTest {
protected:
    // CurrentStage is reset both before and after each test, because applying the stock writes the
    // stage time limit and music.
    void SetUp() override
    {
        kstest::PlayerFileTest::SetUp();
        ProjectDatabases.m_cgBgm.Resize(3);
        CurrentStage.SetDefaults();
    }
    void TearDown() override
    {
        CurrentStage.SetDefaults();
        kstest::PlayerFileTest::TearDown();
    }
    // A hero whose every stocked value differs from a new definition's.
    static cEdChara StockedHero()
    {
        cEdChara def;
        def.m_nGraphicNo = 5;
        def.m_cGraphicKind = 0;
        def.m_nGraphicShift = 3;
        def.m_nAnimeSet = 2;
        def.m_cZ = 6;
        def.m_bTransparent = 1;
        def.m_bFixedDirection = 0;
        def.m_cFly = 2;
        def.m_cInvincible = 1;
        def.m_cGiant = 3;
        def.m_bScrollSync = 1;
        def.m_cSightShape = 1;
        def.m_cSightRange = 7;
        def.m_nHP = 500;
        def.m_nSP = 40;
        def.m_cBodyHitRange = 2;
        def.m_nBodyPower = 9;
        def.m_cBodyImpact = 4;
        def.m_nDefense = 6;
        def.m_cImpactResist = 8;
        def.m_nInertiaStop = 50;
        def.m_cgFlow.Resize(1);
        def.m_cgFlow[0].m_conditions.Resize(1);
        return def;
    }
    void StoreAll()
    {
        ProjectSystemData.m_cgStock.assign(25, 1);
        // Every target is kept and the hero is stored with HP 33, SP 7, 4 lives left and music
        // STORED_BGM. These are the values the target tests expect back.
        g_SaveData.StoreStock(0, StockedHero(), 33, 7, 3, 1, 0, 120, 4, STORED_BGM);
    }
    // What the placed hero, the stage and the progress show of target i.
    static std::string Shown(int32_t i, const cEdChara& r, int32_t nHp, int32_t nSp)
    {
        // Each value is followed by a comma, so targets with several fields compare as a single
        // string.
        auto s = [](std::initializer_list<int64_t> values) {
            std::string text;
            for (int64_t v : values) text += std::to_string(v) + ",";
            return text;
        };
        switch (i) {
        case 0: return s({r.m_nGraphicNo, r.m_cGraphicKind, r.m_nGraphicShift});
        case 1: return s({r.m_nAnimeSet});
        case 2: return s({r.m_cZ});
        case 3: return s({r.m_bTransparent});
        case 4: return s({r.m_nStartEffect, r.m_cStartEffectRun, r.m_bStartEffectLoop});
        case 5: return s({r.m_bFixedDirection});
        case 6: return s({r.m_cFly});
        case 7: return s({r.m_cInvincible});
        case 8: return s({r.m_cGiant});
        case 9: return s({r.m_bScrollSync});
        case 10: return s({r.m_cSightShape, r.m_cSightRange});
        case 11: return s({nHp});
        case 12: return s({nSp});
        case 13: return s({r.m_nHP});
        case 14: return s({r.m_nSP});
        case 15: return s({r.m_cBodyHitRange});
        case 16: return s({r.m_nBodyPower});
        case 17: return s({r.m_cBodyImpact});
        case 18: return s({r.m_nDefense});
        case 19: return s({r.m_cImpactResist});
        case 20: return s({r.m_nInertiaStop});
        case 21: return s({r.m_cgFlow.Count()});
        case 22: return s({CurrentStage.m_nTimeLimit});
        case 23: return s({g_SaveData.m_nLivesLeft});
        default: return s({CurrentStage.m_nBgm});
        }
    }
};

TEST_F(StatusStockTest, EachTargetComesBackOnlyWhenKeptAndHeld)
{
    StoreAll();
    // All 25 targets are tried with each pair of kept and held flags, 100 cases in all. Each case
    // checks that only target i changes, and only when both flags are 1.
    for (int32_t i = 0; i < 25; ++i) {
        for (int32_t bFlag = 0; bFlag <= 1; ++bFlag) {
            for (int32_t bHeld = 0; bHeld <= 1; ++bHeld) {
                SCOPED_TRACE("target " + std::to_string(i) + " flag " + std::to_string(bFlag) + " held " +
                             std::to_string(bHeld));
                ProjectSystemData.m_cgStock.assign(25, 0);
                ProjectSystemData.m_cgStock[i] = static_cast<int8_t>(bFlag);
                g_SaveData.m_vStockHeld.assign(25, 0);
                g_SaveData.m_vStockHeld[i] = bHeld;
                CurrentStage.SetDefaults();
                // Lives of 1, HP of 10 and SP of 0 differ from the stored 4, 33 and 7, so a
                // given-back value always shows as a change.
                g_SaveData.m_nLivesLeft = 1;
                cEdChara placed;
                int32_t nHp = 10, nSp = 0;
                std::vector<std::string> before;
                for (int32_t t = 0; t < 25; ++t) before.push_back(Shown(t, placed, nHp, nSp));
                g_SaveData.ApplyStock(0, placed);
                g_SaveData.ApplyStockHpSp(0, nHp, nSp);
                for (int32_t t = 0; t < 25; ++t) {
                    const bool bGiven = t == i && bFlag && bHeld;
                    EXPECT_EQ(!bGiven, before[static_cast<size_t>(t)] == Shown(t, placed, nHp, nSp)) << "shown " << t;
                }
            }
        }
    }
}

TEST_F(StatusStockTest, StoringTouchesOnlyTheKeptTargets)
{
    // Only targets 13 (max HP) and 23 (lives) are kept. Only those two become held: max HP 500 and
    // 4 lives are stored, while max SP keeps its default and current HP stays 0.
    ProjectSystemData.m_cgStock.assign(25, 0);
    ProjectSystemData.m_cgStock[13] = 1;
    ProjectSystemData.m_cgStock[23] = 1;
    g_SaveData.StoreStock(0, StockedHero(), 33, 7, 3, 1, 0, 120, 4, STORED_BGM);
    EXPECT_EQ(1, g_SaveData.m_bStockValid);
    std::vector<int32_t> held(25, 0);
    held[13] = held[23] = 1;
    EXPECT_EQ(held, std::vector<int32_t>(g_SaveData.m_vStockHeld.begin(), g_SaveData.m_vStockHeld.end()));
    EXPECT_EQ(500, g_SaveData.m_vStock[0].m_Def.m_nHP);
    EXPECT_EQ(4, g_SaveData.m_vStock[0].m_nLivesLeft);
    EXPECT_EQ(cEdChara().m_nSP, g_SaveData.m_vStock[0].m_Def.m_nSP);
    EXPECT_EQ(0, g_SaveData.m_vStock[0].m_nHp);
}

TEST_F(StatusStockTest, NothingComesBackBeforeAnythingWasStored)
{
    // No StoreStock call has happened in this test, so even with every target kept and held, the
    // applies leave HP 77, 5 and 6 as they were.
    ProjectSystemData.m_cgStock.assign(25, 1);
    g_SaveData.m_vStockHeld.assign(25, 1);
    cEdChara placed;
    placed.m_nHP = 77;
    int32_t nHp = 5, nSp = 6;
    g_SaveData.ApplyStock(0, placed);
    g_SaveData.ApplyStockHpSp(0, nHp, nSp);
    EXPECT_EQ(77, placed.m_nHP);
    EXPECT_EQ(5, nHp);
    EXPECT_EQ(6, nSp);
}

TEST_F(StatusStockTest, GraphicZeroBecomesOneAndAStaleMusicNumberZero)
{
    cEdChara hero = StockedHero();
    hero.m_nGraphicNo = 0;
    ProjectSystemData.m_cgStock.assign(25, 1);
    // A graphic number of 0 is stored, and it comes back as 1. The stored music 9999 lies past the
    // three tracks, so the stage music becomes 0.
    g_SaveData.StoreStock(0, hero, 1, 1, 0, 0, 0, 100, 3, 9999);
    CurrentStage.m_nBgm = 1;
    cEdChara placed;
    g_SaveData.ApplyStock(0, placed);
    EXPECT_EQ(1, placed.m_nGraphicNo);
    EXPECT_EQ(0, CurrentStage.m_nBgm);
    // A negative music number also comes back as 0, while STORED_BGM comes back as stored.
    g_SaveData.m_vStock[0].m_nBgm = -4;
    CurrentStage.m_nBgm = 1;
    g_SaveData.ApplyStock(0, placed);
    EXPECT_EQ(0, CurrentStage.m_nBgm);
    g_SaveData.m_vStock[0].m_nBgm = STORED_BGM;
    g_SaveData.ApplyStock(0, placed);
    EXPECT_EQ(STORED_BGM, CurrentStage.m_nBgm);
}

TEST_F(StatusStockTest, TheResetAfterDeathDropsOnlyItsTargets)
{
    StoreAll();
    ProjectSystemData.m_cgStockResetOnDeath.assign(25, 0);
    ProjectSystemData.m_cgStockResetOnDeath[11] = 1;
    ProjectSystemData.m_cgStockResetOnDeath[23] = 1;
    // Only targets 11 and 23 lose their held flag.
    g_SaveData.ResetStockAfterDeath();
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(i == 11 || i == 23 ? 0 : 1, g_SaveData.m_vStockHeld[i]) << i;
    EXPECT_EQ(33, g_SaveData.m_vStock[0].m_nHp);  // the value stays, it is no longer given back
}

// A hero that inherits from the common palette and whose maximum HP a status
// operation raised: saved and loaded under a palette that says otherwise, the
// stock still gives the raised value back.
TEST_F(StatusStockTest, AStoredDefinitionComesBackAsStoredAfterSaveAndLoad)
{
    ProjectCommonPalette.m_cgChara.Resize(2);
    ProjectCommonPalette.m_cgChara[1].m_nHP = 10;
    ProjectCommonPalette.m_cgChara[1].m_nGraphicNo = 1;
    cEdChara hero = StockedHero();
    // The hero inherits every group from common-palette entry 1, so after ApplyInheritance its HP
    // is the palette's 10. It is then raised to 300.
    hero.m_cInheritKind = 1;
    hero.m_nInheritIndex = 1;
    hero.m_bbInherit.assign(CHARA_INHERIT_GROUP_COUNT, 1);
    hero.ApplyInheritance();
    ASSERT_EQ(10, hero.m_nHP);
    hero.m_nHP = 300;
    hero.m_cgFlow = StockedHero().m_cgFlow;  // a flow the hero gained in play
    g_SaveData.m_vStock[0].m_Def = hero;  // a whole inheriting definition in the stock
    ProjectSystemData.m_cgStock.assign(25, 1);
    g_SaveData.StoreStock(0, hero, 33, 7, 0, 0, 0, 120, 4, 0);
    ASSERT_EQ(1, g_SaveData.SaveToSlot(0));

    // The palette HP changes to 20 after the save. The loaded definition still shows 300 and
    // inherit kind 0, so it comes back as stored without inheriting again.
    ProjectCommonPalette.m_cgChara[1].m_nHP = 20;
    SaveData loaded;
    ASSERT_EQ(1, loaded.LoadSlot(0));
    EXPECT_EQ(300, loaded.m_vStock[0].m_Def.m_nHP);
    EXPECT_EQ(0, loaded.m_vStock[0].m_Def.m_cInheritKind);
    EXPECT_EQ(1, loaded.m_vStock[0].m_Def.m_cgFlow.Count());
    cEdChara placed;
    loaded.ApplyStock(0, placed);
    EXPECT_EQ(300, placed.m_nHP);
    int32_t nHp = 0, nSp = 0;
    loaded.ApplyStockHpSp(0, nHp, nSp);
    // The current HP and SP, 33 and 7, come back through ApplyStockHpSp.
    EXPECT_EQ(33, nHp);
    EXPECT_EQ(7, nSp);
}

// The stocked definition's flows read from a save slot obey the test-play rule of
// every flow list the Game reads, down to the flows its commands carry; a replay
// reads its progress as stored and keeps them.
TEST_F(StatusStockTest, AStockedDefinitionLosesItsTestPlayOnlyFlowsOutsideATestPlay)
{
    // Flows with a condition each: a flow without commands and conditions is dropped
    // as empty when it is written.
    FlowRecord kept, testOnly;
    kept.m_conditions.Resize(1);
    testOnly.m_conditions.Resize(1);
    testOnly.m_testPlayOnly = 1;
    CommandRecord change;
    // Inside the command, the test-play-only flow comes first and the kept flow second, the same
    // order as in the stocked flow list.
    change.m_flows.push_back(testOnly);
    change.m_flows.push_back(kept);
    kept.m_commands.push_back(change);
    cEdChara& stocked = g_SaveData.m_vStock[0].m_Def;
    stocked.m_cgFlow.clear();
    stocked.m_cgFlow.push_back(testOnly);
    stocked.m_cgFlow.push_back(kept);
    ASSERT_EQ(1, g_SaveData.SaveToSlot(0));
    struct Case {
        int32_t bRemove, bReplay;
        int32_t nFlows, nCarried;
    } cases[] = {{1, 0, 1, 1}, {0, 0, 2, 2}, {1, 1, 2, 2}};
    for (const Case& c : cases) {
        SetTestPlayOnlyRemoval(c.bRemove);
        SaveData loaded;
        {
            // The scope is made only for the replay case and lasts just for the inner block, so
            // only that LoadSlot runs inside it.
            std::unique_ptr<ReadAsStoredScope> pReplay(c.bReplay ? new ReadAsStoredScope() : nullptr);
            ASSERT_EQ(1, loaded.LoadSlot(0));
        }
        // Removal is switched back off before the checks, so no later read is filtered.
        SetTestPlayOnlyRemoval(0);
        const CheckedVector<FlowRecord>& flows = loaded.m_vStock[0].m_Def.m_cgFlow;
        ASSERT_EQ(c.nFlows, flows.Count()) << c.bRemove << c.bReplay;
        EXPECT_EQ(0, flows[c.nFlows - 1].m_testPlayOnly);
        EXPECT_EQ(c.nCarried, flows[c.nFlows - 1].m_commands[0].m_flows.Count()) << c.bRemove << c.bReplay;
    }
}

}  // namespace
