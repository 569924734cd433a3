// Damage from bodies, the HP and SP changes, the invincibility windows and the
// defeat of a character.
#include <climits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/EffectState.h"
#include "game/play/PlayObjects.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

// A character that records the triggers fired on it and its flow runs (-1 for a
// run, -2 for a death run, in the one list).
class RecordingChara : public NpcCharacter {
public:
    void FireTrigger(int32_t nTrigger) override { m_vFired.push_back(nTrigger); }
    int32_t RunFlows(int32_t bDeathRun) override
    {
        m_vFired.push_back(bDeathRun ? -2 : -1);
        return 0;
    }
    std::vector<int32_t> m_vFired;
};

// A play scene whose item hand-over answers as the test says.
class ItemScene : public PlayScene {
public:
    int32_t ApplyItemToCharacter(Character&, const cEdItem&) override
    {
        ++m_nGiven;
        return m_nItemResult;
    }
    int32_t m_nItemResult = 0;
    int32_t m_nGiven = 0;
};

class CharacterDamageTest : public flowtest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        m_pItemScene = new ItemScene();
        m_pScene.reset(m_pItemScene);
        g_pPlayScene = m_pScene.get();
        m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
        // The death effects of the character-effect database.
        CharaEffectStateTable.assign(5, EffectState());
        CharaEffectStateTableReversed.assign(5, EffectState());
    }
    void TearDown() override
    {
        CharaEffectStateTable.clear();
        CharaEffectStateTableReversed.clear();
        m_Charas.clear();
        PlayerHeroes.clear();
        FlowFixture::TearDown();
    }
    RecordingChara& Chara(int32_t nHp, int32_t nMaxHp, int32_t nController = 1)
    {
        m_Charas.emplace_back(new RecordingChara());
        RecordingChara& c = *m_Charas.back();
        c.m_nController = nController;
        c.m_Def.m_nHP = nMaxHp;
        c.m_nHp = nHp;
        c.m_nId = static_cast<int32_t>(m_Charas.size());
        c.m_vGroupRunning.assign(27, 0);
        c.m_vGroupEnded.assign(27, 0);
        c.m_vGroupStarted.assign(27, 0);
        c.m_vVars.assign(9, 0);
        return c;
    }
    ItemScene* m_pItemScene = nullptr;
    std::vector<std::unique_ptr<RecordingChara>> m_Charas;
};

TEST_F(CharacterDamageTest, BodyAttacksByPowerDefenceAndImpact)
{
    struct Case {
        int32_t nPower, nImpact, nDefence, nHp, nExpectedHp;
        std::vector<int32_t> vTriggers;
    };
    const Case cases[] = {
        {10, 0, 15, 50, 50, {1}},          // no damage, but it was an attack
        {0, 3, 0, 50, 50, {2}},            // impact only
        {12, 2, 5, 50, 43, {1, 2}},
        {-5, 0, 100, 50, 55, {1}},         // a negative power heals, whatever the defence
        {999999, 0, INT_MIN, 50, 0, {1}},  // p - defence beyond int32: 999999
        {INT_MIN, 0, 0, 50, 100, {1}},     // -p beyond int32
    };
    for (const Case& k : cases) {
        RecordingChara& victim = Chara(k.nHp, 100);
        RecordingChara& attacker = Chara(10, 10);
        victim.m_Def.m_nDefense = k.nDefence;
        attacker.m_Def.m_nBodyPower = k.nPower;
        attacker.m_Def.m_cBodyImpact = static_cast<int8_t>(k.nImpact);
        const int32_t r = victim.TakeBodyAttack(attacker);
        EXPECT_EQ(k.nExpectedHp, victim.m_nHp) << k.nPower;
        EXPECT_EQ(k.nExpectedHp == 0 ? 1 : 0, r) << k.nPower;
        EXPECT_EQ(k.vTriggers, victim.m_vFired) << k.nPower;
    }
}

TEST_F(CharacterDamageTest, HpAndSpChanges)
{
    RecordingChara& c = Chara(80, 100);
    // A heal of 50 with 20 missing adds 20 and shows a change of 20 x 50 / 100.
    EXPECT_EQ(0, c.ChangeHp(50, 0, 1));
    EXPECT_EQ(100, c.m_nHp);
    EXPECT_DOUBLE_EQ(10.0, c.m_HpGauge.m_dSliding);
    EXPECT_DOUBLE_EQ(10.0 / 60, c.m_HpGauge.m_dSlidePerFrame);
    EXPECT_EQ(50, c.m_HpGauge.m_nBarWidth);
    // A loss to 0: result 1, no new gauge.
    c.m_HpGauge = GaugeAnim();
    EXPECT_EQ(1, c.ChangeHp(INT_MIN, 0, 1));
    EXPECT_EQ(0, c.m_nHp);
    EXPECT_EQ(0, c.m_HpGauge.m_nFramesLeft);
    // An invincible definition ignores every non-forced loss, even of 0; a forced
    // one goes through.
    c.m_nHp = 10;
    c.m_Def.m_cInvincible = 1;
    EXPECT_EQ(0, c.ChangeHp(-20, 0, 1));
    EXPECT_EQ(10, c.m_nHp);
    RecordingChara& empty = Chara(0, 10);
    empty.m_Def.m_cInvincible = 1;
    EXPECT_EQ(0, empty.ChangeHp(0, 0, 0));
    empty.m_Def.m_cInvincible = 0;
    EXPECT_EQ(1, empty.ChangeHp(0, 0, 0));
    EXPECT_EQ(1, c.ChangeHp(-20, 1, 1));
    // A maximum of 0 shows no gauge.
    RecordingChara& none = Chara(0, 0);
    none.ShowHpChange(5);
    EXPECT_EQ(0, none.m_HpGauge.m_nFramesLeft);
    // SP: a maximum of 0 or less answers 1 without a gauge.
    EXPECT_EQ(1, none.ChangeSp(5, 1));
    EXPECT_EQ(0, none.m_nSp);
    EXPECT_EQ(0, none.m_SpGauge.m_nFramesLeft);
    none.m_Def.m_nSP = 40;
    EXPECT_EQ(0, none.ChangeSp(10, 1));
    EXPECT_EQ(10, none.m_nSp);
    EXPECT_EQ(12, none.m_SpGauge.m_nBarWidth);
    EXPECT_EQ(0, none.ChangeSp(-30, 1));
    EXPECT_EQ(0, none.m_nSp);
    EXPECT_DOUBLE_EQ(-12.5, none.m_SpGauge.m_dSliding);
}

TEST_F(CharacterDamageTest, TheSameAttackerHurtsOnceWithinItsWindow)
{
    for (int32_t nSteps : {1, 3}) {
        SetLogicSteps(nSteps);
        RecordingChara& hero = Chara(100, 100, 0);
        const int32_t nEnemy = 7, nOther = 8;
        auto hit = [&](int32_t nAttacker) {
            if (hero.IsImmuneTo(nAttacker)) return false;
            hero.ChangeHp(-1, 0, 0);
            hero.StartInvincibilityFrom(nAttacker);
            return true;
        };
        int32_t nHits = 0;
        for (int32_t nFrame = 0; nFrame < 30; ++nFrame) {
            if (hit(nEnemy)) ++nHits;
            for (int32_t i = 0; i < nSteps; ++i) hero.TickInvincibility();
        }
        EXPECT_EQ(1, nHits) << nSteps;
        EXPECT_TRUE(hit(nOther));   // another enemy at once
        EXPECT_TRUE(hit(nEnemy));   // after 30 frames, again
        EXPECT_EQ(97, hero.m_nHp);
        // The window against every attacker, from the stage's setting.
        CurrentStage.m_nHeroDamageWait = 2;
        hero.StartInvincibility();
        EXPECT_EQ(2 * nSteps, hero.m_nInvincible);
        EXPECT_TRUE(hero.IsImmuneTo(99));
        for (int32_t i = 0; i < 2 * nSteps; ++i) hero.TickInvincibility();
        EXPECT_FALSE(hero.IsInvincible());
        hero.TickInvincibility();
        EXPECT_EQ(0, hero.m_nInvincible);
        CurrentStage.m_nHeroDamageWait = 0;
    }
    // The enemies' settings for a computer-controlled character.
    RecordingChara& enemy = Chara(10, 10);
    CurrentStage.m_nEnemyDamageWait = 4;
    CurrentStage.m_nEnemySameCharaWait = 9;
    SetLogicSteps(2);
    enemy.StartInvincibilityFrom(3);
    EXPECT_EQ(8, enemy.m_nInvincible);
    ASSERT_EQ(1u, enemy.m_lsRecentAttackers.size());
    EXPECT_EQ(18, enemy.m_lsRecentAttackers.front().m_nStepsLeft);
}

TEST_F(CharacterDamageTest, DefeatReleasesLinksUnlessTheHeldItemEndsTheStage)
{
    PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
    RecordingChara& victim = Chara(0, 10);
    RecordingChara& hunter = Chara(10, 10);
    RecordingChara& prey = Chara(10, 10);
    hunter.SetTarget(&victim);
    victim.SetTarget(&prey);
    victim.m_pHeldItem.reset(new ItemObject());
    victim.m_Def.m_nScore = 30;
    m_pItemScene->m_nItemResult = 1;
    EXPECT_EQ(1, victim.Die());
    EXPECT_EQ((std::vector<int32_t>{3, -2}), victim.m_vFired);  // trigger 3, then the death run
    EXPECT_EQ(1, m_pItemScene->m_nGiven);
    EXPECT_EQ(30, g_SaveData.m_nScore);
    EXPECT_EQ(&victim, hunter.m_lpTarget);
    EXPECT_EQ(&prey, victim.m_lpTarget);
    EXPECT_EQ(0, victim.m_bDead);
    // An item that hurt the hero (2) or did nothing (0) does not cut it short.
    m_pItemScene->m_nItemResult = 2;
    victim.m_Def.m_nDeathEffect = 4;
    EXPECT_EQ(0, victim.Die());
    EXPECT_EQ(nullptr, hunter.m_lpTarget);
    EXPECT_EQ(nullptr, victim.m_lpTarget);
    EXPECT_TRUE(victim.m_vTargetedBy.empty());
    EXPECT_TRUE(prey.m_vTargetedBy.empty());
    EXPECT_EQ(1, victim.m_bDead);
    EXPECT_EQ(4, victim.m_Effect.m_nId);
    // A stage clear asked for cuts the defeat short.
    RecordingChara& other = Chara(0, 10);
    m_pScene->m_nEndRequest = 1;
    EXPECT_EQ(1, other.Die());
    EXPECT_EQ(0, other.m_bDead);
}

TEST_F(CharacterDamageTest, TheScoreStaysWithinItsRange)
{
    g_SaveData.m_nScore = 999000;
    for (int32_t i = 0; i < 5; ++i) {
        RecordingChara& c = Chara(0, 10);
        c.m_Def.m_nScore = INT_MAX;
        c.Die();
        EXPECT_EQ(999999, g_SaveData.m_nScore);
    }
    RecordingChara& c = Chara(0, 10);
    c.m_Def.m_nScore = INT_MIN;
    c.Die();
    EXPECT_EQ(0, g_SaveData.m_nScore);
}

}  // namespace
