// Headless play with block characters, at 1 and 3 logic steps a frame, with the
// link audit after every frame: the hero riding a moving block character, and a
// walker crushed between one and a wall.
#include <vector>

#include <gtest/gtest.h>

#include "game/play/EffectState.h"
#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {

double Dot(int32_t n)
{
    return (n + 10) * 32.0;
}

// A block character that glides sideways at a fixed speed a frame; every other
// character moves as its flows say.
class GlidingChara : public NpcCharacter {
public:
    int32_t MoveX() override
    {
        if (!m_bBlockChara) return NpcCharacter::MoveX();
        // Dividing by the logic steps keeps the glide per frame fixed: at speed 2 and 3 steps a
        // frame, each step adds 2/3 dot, so the frame still moves 2 dots.
        m_dSpeedX = s_dSpeed / g_pPlayScene->LogicSteps();
        m_dX += m_dSpeedX;
        OnMovedX();
        return 0;
    }
    int32_t MoveY() override
    {
        if (!m_bBlockChara) return NpcCharacter::MoveY();
        // With its vertical speed zeroed and no vertical move, the block character keeps its
        // height, which the riding test relies on when it compares the hero's bottom with the
        // block's top.
        m_dSpeedY = 0.0;
        return 0;
    }
    static double s_dSpeed;
};
double GlidingChara::s_dSpeed = 1.0;

// Draws nothing; a defeat is the computer-controlled character's own (Die).
class HeadlessScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
    NpcCharacter* NewCharacter() override { return new GlidingChara(); }
    // Every defeat is logged by id. The hero (controller 0) gets 2 without Die being called. Any
    // other character runs its own Die, unless it is already dead, in which case the result is 0.
    int32_t DefeatCharacter(Character& c) override
    {
        m_vDefeated.push_back(c.m_nId);
        if (c.m_nController == 0) return 2;
        return c.m_bDead ? 0 : c.Die();
    }
    std::vector<int32_t> m_vDefeated;
};

// A sample walker with its flows cleared and the block flag set. NewCharacter makes every
// character a GlidingChara, so this one glides at s_dSpeed.
cEdChara BlockCharaDef()
{
    cEdChara c = MakeSampleWalker();
    c.m_cgFlow.clear();
    c.m_bBlock = 1;
    c.m_cFly = 1;           // flies through map blocks
    c.m_nBodyPower = 0;
    return c;
}

// The parameter goes to SetHitLevel; it is instantiated with 1 and 3.
class BlockCharaScenario : public PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        CurrentStage.SetSize(40, 15, 0, 0);
        CurrentStage.SetHitLevel(GetParam());
        // Rows 13 and 14 are solid across the whole width, making a floor two cells thick.
        for (int32_t x = 0; x < 40; ++x)
            for (int32_t y = 13; y < 15; ++y) Block(x, y);
        // The character effects (the death effect) of an empty database.
        CharaEffectStateTable.assign(2, EffectState());
        CharaEffectStateTableReversed.assign(2, EffectState());
    }
    void TearDown() override
    {
        CharaEffectStateTable.clear();
        CharaEffectStateTableReversed.clear();
        PlayFixture::TearDown();
    }
    void Block(int32_t x, int32_t y)
    {
        cEdBlock b;
        b.m_nGraphicNo = 1;
        CurrentStage.m_cgBlock[CurrentStage.CellIndex(x, y)] = b;
    }
    void Frame(PlayScene& s)
    {
        // Inputs are cleared so the hero stands still. The audit's ASSERT returns only from Frame,
        // so each caller checks HasFatalFailure after it.
        PlayerInputs[0].m_nDirectionWord = 0;
        PlayerInputs[0].m_nButtonWord = 0;
        s.Play();
        ASSERT_EQ("", AuditLinks()) << "frame " << m_nFrame;
        ++m_nFrame;
    }
    NpcCharacter* FirstBlockChara()
    {
        for (auto& p : CharaList)
            if (p->m_bBlockChara) return p.get();
        return nullptr;
    }
    int m_nFrame = 0;
};

TEST_P(BlockCharaScenario, TheHeroRidesAMovingBlockCharacter)
{
    GlidingChara::s_dSpeed = 1.0;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 6)] = MakeSampleHero();
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 9)] = BlockCharaDef();
    PlayScene& s = Start(new HeadlessScene());
    NpcCharacter* pBlock = FirstBlockChara();
    ASSERT_NE(nullptr, pBlock);
    Hero& hero = *PlayerHero();
    // The hero starts three cells above the block character and is given up to 40 frames to fall
    // onto it.
    for (int i = 0; i < 40 && !hero.m_bOnBlockChara; ++i) {
        Frame(s);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(1, hero.m_bOnBlockChara) << "landed on it";
    ASSERT_EQ(pBlock->m_nId, hero.m_nRiddenId);
    // The offset is fixed at landing. Each of the next 120 frames must keep it to 1e-6, so the
    // hero is carried exactly as far as the block moves.
    const double dOffset = hero.m_dX - pBlock->m_dX;
    const double dStartX = pBlock->m_dX;
    for (int i = 0; i < 120; ++i) {
        Frame(s);
        if (HasFatalFailure()) return;
        ASSERT_EQ(PLAY_PLAY, s.m_nState) << "frame " << i;
        ASSERT_EQ(1, hero.m_bOnBlockChara) << "frame " << i;
        ASSERT_NEAR(pBlock->m_dY - 1, hero.m_dBottom, 1.0) << "frame " << i;
        ASSERT_NEAR(dOffset, hero.m_dX - pBlock->m_dX, 1e-6) << "frame " << i;
    }
    // At 1 dot a frame, 120 frames move the block 120 dots, at either step count.
    EXPECT_NEAR(dStartX + 120, pBlock->m_dX, 1e-6);
    EXPECT_EQ(0, hero.m_bDead);
}

TEST_P(BlockCharaScenario, AWalkerIsCrushedAgainstAWall)
{
    GlidingChara::s_dSpeed = 2.0;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 12)] = MakeSampleHero();
    CurrentStage.m_cgChara[CurrentStage.CellIndex(7, 12)] = BlockCharaDef();
    CurrentStage.m_cgChara[CurrentStage.CellIndex(10, 12)] = MakeSampleWalker();
    Block(14, 12);
    Block(14, 11);
    PlayScene& s = Start(new HeadlessScene());
    auto& scene = static_cast<HeadlessScene&>(s);
    // The list holds the block character and the walker only; the hero is reached through
    // PlayerHero.
    ASSERT_EQ(2u, CharaList.size());
    NpcCharacter* pWalker = nullptr;
    for (auto& p : CharaList)
        if (!p->m_bBlockChara) pWalker = p.get();
    ASSERT_NE(nullptr, pWalker);
    const int32_t nWalker = pWalker->m_nId;
    // The loop stops at the first defeat, or after 300 frames.
    for (int i = 0; i < 300 && scene.m_vDefeated.empty(); ++i) {
        Frame(s);
        if (HasFatalFailure()) return;
    }
    // The walker is the only one defeated: neither the hero nor the block character appears in the
    // log.
    ASSERT_EQ((std::vector<int32_t>{nWalker}), scene.m_vDefeated);
    EXPECT_EQ(1, pWalker->m_bDead);
    // It was against the wall when it was crushed.
    EXPECT_GE(pWalker->m_dRight, Dot(14) - 3);
    // The play goes on with the defeated walker's links released.
    for (int i = 0; i < 30; ++i) {
        Frame(s);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(PLAY_PLAY, s.m_nState);
    // Thirty more audited frames must pass, with the dead walker's target pointer cleared.
    EXPECT_EQ(nullptr, pWalker->m_lpTarget);
}

INSTANTIATE_TEST_SUITE_P(LogicSteps, BlockCharaScenario, ::testing::Values(1, 3));

}  // namespace
