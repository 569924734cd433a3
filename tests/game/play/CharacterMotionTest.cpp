// The numbers of character motion: jump speed and time, landing and ceiling
// corrections, gravity, knock-back and its decay.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/play/ContactBody.h"

namespace {

MotionStage StageOf(double dGravity, int32_t nSteps)
{
    MotionStage s;
    s.m_dGravity = dGravity;
    s.m_nLogicSteps = nSteps;
    s.m_dGravityPerStep = dGravity / (nSteps * nSteps);
    return s;
}

TEST(CharacterMotionTest, JumpSpeedAndTime)
{
    const MotionStage s = StageOf(0.4, 1);
    EXPECT_NEAR(-7.358, JumpSpeedFor(64, 1, s), 0.0005);
    EXPECT_NEAR(-7.211, JumpSpeedFor(64, 0, s), 0.0005);
    EXPECT_DOUBLE_EQ(JumpSpeedFor(64, 1, s) * 0.98, JumpSpeedFor(64, 0, s));
    EXPECT_EQ(4, JumpTimeTenthsFor(4, 1, s));
    EXPECT_EQ(64, HblToDots(4));
    // With more logic steps the same height is reached with the same rise in dots.
    const MotionStage s3 = StageOf(0.4, 3);
    const double v = JumpSpeedFor(64, 1, s3);
    double y = 0, vy = v, top = 0;
    for (int i = 0; i < 1000 && vy < 0; ++i) {
        y += vy;
        vy += s3.m_dGravityPerStep;
        top = std::min(top, y);
    }
    EXPECT_NEAR(-64.0, top, -v + s3.m_dGravityPerStep);  // whole steps overshoot by about one step
    EXPECT_EQ(4, JumpTimeTenthsFor(4, 1, s3));
    EXPECT_NEAR(0.01 * 10 / 9, DecelerationFor(10, s3), 1e-12);
}

TEST(CharacterMotionTest, HeightsBelowZeroAndNoGravityStayFinite)
{
    const MotionStage s = StageOf(0.4, 1);
    // A stored height of 200 read through a signed byte is -56: it counts as 0.
    EXPECT_DOUBLE_EQ(JumpSpeedFor(0, 1, s), JumpSpeedFor(HblToDots(static_cast<int8_t>(200)), 1, s));
    EXPECT_DOUBLE_EQ(-0.4, JumpSpeedFor(-1000, 1, s));
    EXPECT_EQ(1, JumpTimeTenthsFor(static_cast<int8_t>(-128), 1, s));
    MotionStage flat = s;
    flat.m_dGravityPerStep = 0.0;
    EXPECT_DOUBLE_EQ(0.0, JumpSpeedFor(64, 1, flat));
    EXPECT_EQ(1, JumpTimeTenthsFor(4, 1, flat));
    flat.m_dGravityPerStep = -0.5;
    EXPECT_FALSE(std::isnan(JumpSpeedFor(64, 1, flat)));
    EXPECT_EQ(1, JumpTimeTenthsFor(4, 1, flat));
}

TEST(CharacterMotionTest, LandingAndCeilingCorrections)
{
    ContactBody b;
    b.m_nController = 1;
    b.m_bRiseOver = b.m_bImpacted = b.m_bJumping = b.m_bJumpStarted = b.m_bFalling = 1;
    b.m_nAirSteps = 9;
    b.m_dSpeedY = 4;
    b.m_dCmdSpeedY = 1;
    b.PlaceAt(100, 100.7 - 31);
    LandOnBlockOf(b);
    EXPECT_DOUBLE_EQ(100.7 - 31 - 5, b.m_dY);
    EXPECT_DOUBLE_EQ(95.7, b.m_dBottom);
    EXPECT_EQ(std::vector<int32_t>({9, 13, 15}), b.m_Triggers);
    EXPECT_EQ(0, b.m_bRiseOver + b.m_bImpacted + b.m_bJumping + b.m_bJumpStarted + b.m_bFalling + b.m_nAirSteps);
    EXPECT_EQ(1, b.m_bContactD);
    EXPECT_EQ(0.0, b.m_dSpeedY);
    EXPECT_EQ(0.0, b.m_dCmdSpeedY);
    // The player keeps its rise-over state.
    ContactBody hero;
    hero.m_nController = 0;
    hero.m_bRiseOver = 1;
    hero.PlaceAt(0, 40);
    LandOnBlockOf(hero);
    EXPECT_EQ(1, hero.m_bRiseOver);

    ContactBody c;
    c.m_dSpeedY = -5;
    c.PlaceAt(0, 70.2);
    HitCeilingOf(c);
    EXPECT_DOUBLE_EQ(96.2, c.m_dY);
    EXPECT_EQ(std::vector<int32_t>({9, 13, 14}), c.m_Triggers);
    EXPECT_EQ(1, c.m_bRiseOver);
    EXPECT_EQ(1, c.m_bContactU);
    EXPECT_EQ(1, c.m_bJumpStarted);
    EXPECT_EQ(0.0, c.m_dSpeedY);
}

TEST(CharacterMotionTest, GravityActsOnlyOnFreeWalkers)
{
    const MotionStage s = StageOf(0.4, 2);
    struct Row { int bFlying, bOnBlock, bDisabled; double dImpactY; bool bActs; } rows[] = {
        {0, 0, 0, 0.0, true}, {1, 0, 0, 0.0, false}, {0, 1, 0, 0.0, false},
        {0, 0, 1, 0.0, false}, {0, 0, 0, -1.0, false}, {0, 0, 0, 1.0, true},
    };
    for (const Row& r : rows) {
        ContactBody b;
        b.m_bFlying = r.bFlying;
        b.m_bOnBlockChara = r.bOnBlock;
        b.m_bMoveDisabled = r.bDisabled;
        b.m_dImpactY = r.dImpactY;
        ApplyGravityOf(b, s);
        EXPECT_DOUBLE_EQ(r.bActs ? 0.1 : 0.0, b.m_dSpeedY);
    }
}

TEST(CharacterMotionTest, ImpactStrengthResistanceAndDirection)
{
    const MotionStage s = StageOf(0.4, 1);
    // Resistance 5 cancels strength 3: no knock-back, but the character is impacted.
    ContactBody b;
    b.m_Def.m_cImpactResist = 5;
    ApplyImpactOf(b, 3, 1.0, 0.0, s);
    EXPECT_EQ(1, b.m_bImpacted);
    EXPECT_EQ(0.0, b.m_dImpactX);
    EXPECT_EQ(0.0, b.m_dImpactY);
    // -25 is held at -20.
    ContactBody l1, l2;
    ApplyImpactOf(l1, -25, 1.0, 0.0, s);
    ApplyImpactOf(l2, -20, 1.0, 0.0, s);
    EXPECT_DOUBLE_EQ(l2.m_dImpactX, l1.m_dImpactX);
    EXPECT_LT(l1.m_dImpactX, 0.0);
    // The push slides |s| half blocks: v decaying by 1 a step covers 16 x 20 dots.
    double v = -l1.m_dImpactX, d = 0;
    while (v > 0) {
        d += v;
        v -= 1.0;
    }
    EXPECT_NEAR(320.0, d, 10.0);
    // No direction: no knock-back.
    ContactBody z;
    z.m_dImpactX = 0.0;
    ApplyImpactOf(z, 6, 0.0, 0.0, s);
    EXPECT_EQ(0.0, z.m_dImpactX);
    EXPECT_EQ(0.0, z.m_dImpactY);
    EXPECT_EQ(1, z.m_bImpacted);
    // Strength 0 changes nothing.
    ContactBody n;
    ApplyImpactOf(n, 0, 1.0, 0.0, s);
    EXPECT_EQ(0, n.m_bImpacted);
    // Command speeds against the knock-back stop; those along it stay.
    ContactBody o;
    o.m_dCmdSpeedX = 2.0;
    o.m_dCmdSpeedY = 1.0;
    o.m_dSpeedY = -1.0;
    ApplyImpactOf(o, 4, -1.0, -1.0, s);
    EXPECT_EQ(0.0, o.m_dCmdSpeedX);
    EXPECT_EQ(0.0, o.m_dCmdSpeedY);
    EXPECT_EQ(-1.0, o.m_dSpeedY);
    EXPECT_LT(o.m_dImpactX, 0.0);
    EXPECT_DOUBLE_EQ(o.m_dImpactX, o.m_dImpactY);
}

TEST(CharacterMotionTest, DecayStopsExactlyAtZero)
{
    const MotionStage s = StageOf(0.4, 3);
    double d = 0.5;
    DecayToward0(d, s);
    EXPECT_DOUBLE_EQ(0.5 - 1.0 / 3, d);
    DecayToward0(d, s);
    EXPECT_EQ(0.0, d);
    d = -0.2;
    DecayToward0(d, s);
    EXPECT_EQ(0.0, d);
}

}  // namespace
