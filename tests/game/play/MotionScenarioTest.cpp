// Headless scenarios of the play step on stages built in code, at 1 and 3 logic
// steps a frame, with the link audit after every frame: the hero walking and
// jumping with scripted input, a walker that turns at the ledges of a platform,
// and a long run with seeded summons and removals.
#include <gtest/gtest.h>

#include "datamodel/cEdShot.h"
#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {

const uint16_t DIR_RIGHT_BIT = 2;
// The first map dot of stage column or row n.
double Dot(int32_t n)
{
    return (n + 10) * 32.0;
}
const uint16_t BUTTON_1_BIT = 1;

// A play scene that draws nothing and counts the hero's landing triggers.
class HeadlessScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
    Hero* NewHero() override { return new CountingHero(); }

    class CountingHero : public Hero {
    public:
        void FireTrigger(int32_t n) override
        {
            if (n == 15) ++m_nLandings;
            Hero::FireTrigger(n);
        }
        int32_t m_nLandings = 0;
    };
};

class MotionScenario : public PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        CurrentStage.SetSize(40, 15, 0, 0);
        CurrentStage.SetHitLevel(GetParam());
        cEdBlock ground;
        ground.m_nGraphicNo = 1;
        for (int32_t x = 0; x < 40; ++x)
            for (int32_t y = 13; y < 15; ++y) CurrentStage.m_cgBlock[CurrentStage.CellIndex(x, y)] = ground;
    }
    void Block(int32_t x, int32_t y)
    {
        cEdBlock b;
        b.m_nGraphicNo = 1;
        CurrentStage.m_cgBlock[CurrentStage.CellIndex(x, y)] = b;
    }
    // One frame with the given input, then the audit.
    void Frame(PlayScene& s, uint16_t nDirections, uint16_t nButtons)
    {
        PlayerInputs[0].m_nDirectionWord = nDirections;
        PlayerInputs[0].m_nButtonWord = nButtons;
        s.Play();
        const std::string audit = AuditLinks();
        ASSERT_EQ("", audit) << "frame " << m_nFrame;
        ++m_nFrame;
    }
    int m_nFrame = 0;
};

TEST_P(MotionScenario, HeroHoldingRightMovesItsSpeedEveryFrame)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 12)] = MakeSampleHero();
    PlayScene& s = Start(new HeadlessScene());
    for (int i = 0; i < 30; ++i) Frame(s, 0, 0);  // settles on the ground
    Hero& hero = *PlayerHero();
    // Standing: gravity takes it less than a dot into the ground, which puts it
    // back on top, so it never falls.
    ASSERT_EQ(0, hero.m_bFalling);
    ASSERT_EQ(12, (TruncateToInt(hero.m_dBottom) >> 5) - 10);
    const double dStart = hero.m_dX;
    // The first frame of the press starts the walk.
    for (int i = 0; i < 60; ++i) Frame(s, DIR_RIGHT_BIT, 0);
    EXPECT_NEAR(dStart + 60 * SAMPLE_HERO_SPEED * 0.1, hero.m_dX, 1e-6);
    EXPECT_EQ(1, hero.m_bFacingRight);
    for (int i = 0; i < 10; ++i) Frame(s, 0, 0);
    EXPECT_NEAR(dStart + 60 * SAMPLE_HERO_SPEED * 0.1, hero.m_dX, 1e-6);
}

TEST_P(MotionScenario, AJumpLandsOnTheSameTopOnce)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 12)] = MakeSampleHero();
    PlayScene& s = Start(new HeadlessScene());
    for (int i = 0; i < 30; ++i) Frame(s, 0, 0);
    auto& hero = static_cast<HeadlessScene::CountingHero&>(*PlayerHero());
    const double dTop = hero.m_dY;
    double dHighest = dTop;
    // From the press to the first landing: one landing, after the rise.
    int nFrames = 0;
    hero.m_nLandings = 0;
    Frame(s, 0, BUTTON_1_BIT);
    EXPECT_EQ(1, hero.m_bJumping);
    for (; nFrames < 200 && hero.m_nLandings == 0; ++nFrames) {
        Frame(s, 0, nFrames < 9 ? BUTTON_1_BIT : 0);
        dHighest = std::min(dHighest, hero.m_dY);
    }
    EXPECT_EQ(1, hero.m_nLandings);
    EXPECT_LT(dHighest, dTop - 32);
    EXPECT_GT(nFrames, 10);
    // On the same top: the same dot row as before the jump.
    EXPECT_NEAR(dTop, hero.m_dY, 1.0);
    EXPECT_EQ(TruncateToInt(dTop + hero.m_nHeight - 1) >> 5, TruncateToInt(hero.m_dBottom) >> 5);
}

TEST_P(MotionScenario, AWalkerStaysOnItsPlatform)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 12)] = MakeSampleHero();
    for (int32_t x = 8; x < 13; ++x) Block(x, 8);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(10, 7)] = MakeSampleWalker();
    PlayScene& s = Start(new HeadlessScene());
    ASSERT_EQ(1u, CharaList.size());
    NpcCharacter& walker = *CharaList.front();
    for (int i = 0; i < 20; ++i) Frame(s, 0, 0);
    const double dTop = walker.m_dY;
    double dLeft = walker.m_dX, dRight = walker.m_dX;
    int nTurns = 0, nFacing = walker.m_bFacingRight;
    for (int i = 0; i < 600; ++i) {
        Frame(s, 0, 0);
        ASSERT_NEAR(dTop, walker.m_dY, 1.0) << "frame " << i;
        ASSERT_EQ(0, walker.m_bFalling) << "frame " << i;
        dLeft = std::min(dLeft, walker.m_dX);
        dRight = std::max(dRight, walker.m_dX);
        if (walker.m_bFacingRight != nFacing) ++nTurns;
        nFacing = walker.m_bFacingRight;
    }
    EXPECT_GE(nTurns, 4);
    EXPECT_GE(dLeft, Dot(8) - 32);
    EXPECT_LE(dRight, Dot(13));
    EXPECT_GT(dRight - dLeft, 64);
}

TEST_P(MotionScenario, SeededSummonsAndRemovalsKeepTheLinks)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 12)] = MakeSampleHero();
    for (int32_t x = 8; x < 13; ++x) Block(x, 8);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(10, 7)] = MakeSampleWalker();
    PlayScene& s = Start(new HeadlessScene());
    PlayRandom random;
    random.Seed(2718);
    const cEdChara walker = MakeSampleWalker();
    cEdShot shot;
    int32_t nSerial = 1000;
    const int nFrames = GetParam() == 1 ? 10000 : 3000;
    for (int i = 0; i < nFrames; ++i) {
        const int32_t r = random.Next();
        if (r % 7 == 0 && CharaList.size() < 40) {
            const double x = Dot(2 + random.Next() % 16) + 16, y = Dot(3 + random.Next() % 8) + 16;
            s.SpawnCharacter(x, y, 1, random.Next() & 1, 0, shot, walker, nSerial);
        } else if (r % 11 == 0 && !CharaList.empty()) {
            int32_t n = random.Next() % static_cast<int32_t>(CharaList.size());
            auto it = CharaList.begin();
            while (n-- > 0) ++it;
            s.RemoveCharacter(it->get());
        }
        const uint16_t nDir = (random.Next() % 3 == 0) ? DIR_RIGHT_BIT : (random.Next() % 3 == 0 ? 1 : 0);
        Frame(s, nDir, random.Next() % 5 == 0 ? BUTTON_1_BIT : 0);
        if (HasFatalFailure()) return;
        if (s.m_nState != PLAY_PLAY) break;
    }
    EXPECT_EQ(0, playfixture::CloseCount());
}

INSTANTIATE_TEST_SUITE_P(LogicSteps, MotionScenario, ::testing::Values(1, 3));

}  // namespace
