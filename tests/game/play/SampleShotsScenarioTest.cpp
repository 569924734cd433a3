// The sample stage played headless with its shooting enemy and its shot item, at
// 1 and 3 logic steps a frame, with the link audit after every frame: the enemy's
// shots appear at intervals and never reach the hero's start; the hero walks onto
// the item, gains its shot flow, fires with X and defeats the enemy.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleShots.h"
#include "sample/SampleStage.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {

const uint16_t DIR_RIGHT_BIT = 2;
const uint16_t BUTTON_2_BIT = 2;

// The first map dot of stage column n.
double Dot(int32_t n)
{
    return (n + 10) * 32.0;
}

// Draws nothing but keeps the hero's screen rectangle, which the hero's shots
// start from, as the frame draw does.
class HeadlessScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override
    {
        if (Hero* pHero = PlayerHero()) pHero->UpdateScreenRect();
    }
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
};

class SampleShotsScenario : public PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        BuildSamplePalette(m_Palette);
        AddSampleShotDefinitions(m_Palette);
        m_pScope.reset(new SampleCommonPaletteScope(m_Palette));
        BuildSampleStage(CurrentStage, m_Palette);
        PlaceSampleShots(CurrentStage, m_Palette);
        CurrentStage.SetHitLevel(GetParam());
        // Through the stage file, as the Game reads it: writing works out which
        // placed item each character holds (none here).
        ASSERT_EQ(1, CurrentStage.Save("Sample.stg4_501"));
        ASSERT_EQ(1, CurrentStage.Load("Sample.stg4_501"));
    }
    void TearDown() override
    {
        PlayFixture::TearDown();
        m_pScope.reset();
    }
    // One frame with the given input, then the audit and the shots' tally.
    void Frame(PlayScene& s, uint16_t nDirections, uint16_t nButtons)
    {
        PlayerInputs[0].m_nDirectionWord = nDirections;
        PlayerInputs[0].m_nButtonWord = nButtons;
        s.Play();
        ASSERT_EQ("", AuditLinks()) << "frame " << m_nFrame;
        ASSERT_EQ(PLAY_PLAY, s.m_nState) << "frame " << m_nFrame;
        ++m_nFrame;
        for (const auto& p : s.m_ShotList) {
            if (p->m_nGroup == SAMPLE_FACTION_ENEMY) {
                ++m_nEnemyShotFrames;
                m_dEnemyShotLeft = std::min(m_dEnemyShotLeft, p->m_dX);
            } else {
                ++m_nHeroShotFrames;
            }
        }
    }
    NpcCharacter* Shooter() const
    {
        for (auto& p : CharaList)
            if (p->m_Def.m_nGraphicNo == SAMPLE_GRAPHIC_SHOOTER) return p.get();
        return nullptr;
    }
    PaletteData m_Palette;
    std::unique_ptr<SampleCommonPaletteScope> m_pScope;
    int m_nFrame = 0, m_nEnemyShotFrames = 0, m_nHeroShotFrames = 0;
    double m_dEnemyShotLeft = 1e9;
};

TEST_P(SampleShotsScenario, TheEnemyFiresAtIntervalsAndItsShotsStopShortOfTheStart)
{
    PlayScene& s = Start(new HeadlessScene());
    Hero& hero = *PlayerHero();
    ASSERT_NE(nullptr, Shooter());
    const double dHeroX = hero.m_dX;
    // Shots live in bursts: a frame with none follows each one.
    int nBursts = 0;
    bool bWasLive = false;
    for (int i = 0; i < 600; ++i) {
        const int nBefore = m_nEnemyShotFrames;
        Frame(s, 0, 0);
        if (HasFatalFailure()) return;
        const bool bLive = m_nEnemyShotFrames > nBefore;
        nBursts += bLive && !bWasLive;
        bWasLive = bLive;
    }
    // Ten seconds: a shot every 1.6 s or so.
    EXPECT_GE(nBursts, 5);
    EXPECT_LE(nBursts, 7);
    EXPECT_EQ(0, m_nHeroShotFrames);
    // They die out before column 12: the hero's start, the sign and the walk of
    // the play scripts up to the coins lie left of it.
    EXPECT_GE(m_dEnemyShotLeft, Dot(12));
    EXPECT_LT(m_dEnemyShotLeft, Dot(SAMPLE_SHOOTER_CELL.x) - 32);
    EXPECT_EQ(dHeroX, hero.m_dX);
    EXPECT_EQ(SAMPLE_HERO_HP, hero.m_nHp);
}

TEST_P(SampleShotsScenario, TheHeroTakesTheItemAndShootsTheEnemyDown)
{
    PlayScene& s = Start(new HeadlessScene());
    Hero& hero = *PlayerHero();
    const int32_t nFlows = hero.m_vFlows.Count();
    const size_t nItems = ItemList.size();
    // X before the item does nothing.
    for (int i = 0; i < 10; ++i) Frame(s, 0, i % 2 ? BUTTON_2_BIT : 0);
    EXPECT_EQ(0, m_nHeroShotFrames);
    // Right until the hero stands on the item's cell.
    for (int i = 0; i < 300 && hero.m_dX < Dot(SAMPLE_SHOT_ITEM_CELL.x); ++i) {
        Frame(s, DIR_RIGHT_BIT, 0);
        if (HasFatalFailure()) return;
    }
    for (int i = 0; i < 5; ++i) Frame(s, 0, 0);
    ASSERT_EQ(nFlows + 1, hero.m_vFlows.Count());
    EXPECT_EQ(nItems - 1, ItemList.size());
    EXPECT_EQ(SAMPLE_HERO_HP, hero.m_nHp);
    // One press, one shot, flying right.
    Frame(s, 0, BUTTON_2_BIT);
    ASSERT_EQ(1u, s.m_ShotList.size() - std::count_if(s.m_ShotList.begin(), s.m_ShotList.end(), [](const auto& p) {
                      return p->m_nGroup == SAMPLE_FACTION_ENEMY;
                  }));
    for (int i = 0; i < 10; ++i) Frame(s, 0, BUTTON_2_BIT);  // held: no second shot
    int nHeroShots = 0;
    for (const auto& p : s.m_ShotList) {
        if (p->m_nGroup != SAMPLE_FACTION_HERO) continue;
        ++nHeroShots;
        EXPECT_GT(p->m_dVx, 0.0);
        EXPECT_GT(p->m_dX, hero.m_dX);
    }
    EXPECT_EQ(1, nHeroShots);
    // A press every half second: two hits defeat the enemy, whose score counts.
    const int32_t nScore = g_SaveData.m_nScore;
    for (int i = 0; i < 600 && Shooter() && !Shooter()->m_bDead; ++i) {
        Frame(s, 0, i % 30 == 0 ? BUTTON_2_BIT : 0);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(!Shooter() || Shooter()->m_bDead);
    EXPECT_EQ(nScore + SAMPLE_SHOOTER_SCORE, g_SaveData.m_nScore);
    EXPECT_EQ(SAMPLE_HERO_HP, hero.m_nHp);
    // Nothing fires any more.
    const int nEnemyShotFrames = m_nEnemyShotFrames;
    for (int i = 0; i < 120; ++i) Frame(s, 0, 0);
    EXPECT_EQ(nEnemyShotFrames, m_nEnemyShotFrames);
    EXPECT_EQ(0, playfixture::CloseCount());
}

INSTANTIATE_TEST_SUITE_P(LogicSteps, SampleShotsScenario, ::testing::Values(1, 3));

}  // namespace
