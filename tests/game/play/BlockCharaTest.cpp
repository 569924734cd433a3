// Block characters as blocks: landing, sides, ceilings, pinches, squeezes,
// leaving, and the flyers' pass, on a map built in code.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/PlayObjects.h"
#include "game/base/StageLoading.h"
#include "tests/game/play/ContactBody.h"

namespace {

// A character that records the triggers fired on it.
class TriggerChara : public NpcCharacter {
public:
    void FireTrigger(int32_t n) override { m_vFired.push_back(n); }
    std::vector<int32_t> m_vFired;
};

class BlockCharaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentStage.SetDefaults();
        CurrentStage.SetHitLevel(1);
        m_pMap.reset(new ContactMap());
        ScrollAxis& ax = Scene().m_ScrollX;
        ScrollAxis& ay = Scene().m_ScrollY;
        ax.m_nWorldSize = ay.m_nWorldSize = 100000;
        ax.m_nAreaEnd = ay.m_nAreaEnd = ax.m_nMax = ay.m_nMax = 100000;
        ay.m_nCells = 35;
        m_Ch.m_nId = 1000;
        Shape(m_Ch, 400, 470, 32, 32);
        m_Ch.m_nController = 1;
        m_Ch.m_cBlockMode = 1;
        m_Ch.m_bActive = 1;
    }
    void TearDown() override
    {
        CharaList.Clear();
        m_pMap.reset();
        CurrentStage.SetDefaults();
    }
    PlayScene& Scene() { return m_pMap->Scene(); }
    static void Shape(Character& c, double x, double y, int32_t w, int32_t h)
    {
        c.m_nWidth = w;
        c.m_nHeight = h;
        c.m_dX = x;
        c.m_dY = y;
        c.m_dRight = x + w - 1;
        c.m_dBottom = y + h - 1;
        c.SavePreviousRect();
    }
    // A live block character at (x, y), w x h, moving (vx, vy) a step: it came
    // from its position less the speed.
    TriggerChara& Block(double x, double y, int32_t w, int32_t h, double vx = 0.0, double vy = 0.0)
    {
        TriggerChara* p = new TriggerChara();
        p->m_nId = ++m_nNextId;
        p->m_bBlockChara = 1;
        p->m_bActive = 1;
        p->m_bFlying = 1;
        Shape(*p, x - vx, y - vy, w, h);
        Shape(*p, x, y, w, h);
        p->m_PrevRect.m_dLeft -= vx;
        p->m_PrevRect.m_dRight -= vx;
        p->m_PrevRect.m_dTop -= vy;
        p->m_PrevRect.m_dBottom -= vy;
        p->m_dSpeedX = vx;
        p->m_dSpeedY = vy;
        CharaList.Append(p);
        CharaList.IdsChanged();
        return *p;
    }
    // The subject came from (px, py) to where it is now.
    void From(double px, double py)
    {
        m_Ch.m_PrevRect.m_dLeft = px;
        m_Ch.m_PrevRect.m_dTop = py;
        m_Ch.m_PrevRect.m_dRight = px + m_Ch.m_nWidth - 1;
        m_Ch.m_PrevRect.m_dBottom = py + m_Ch.m_nHeight - 1;
    }
    int32_t Pass() { return Scene().BlockCharaPass(m_Ch); }

    std::unique_ptr<ContactMap> m_pMap;
    TriggerChara m_Ch;
    int32_t m_nNextId = 0;
};

TEST_F(BlockCharaTest, LandingAboveTheThresholdAndTheFeetStrip)
{
    for (int32_t nSteps : {1, 2}) {
        CurrentStage.SetHitLevel(nSteps);
        const double dThreshold = 2.0 / CurrentStage.m_dSubSteps;
        struct Case {
            double dY, dSpeedY;
            bool bLands;
            double dExpectedX;  // when it does not land: pushed to a side
        };
        // The block's top is at 500; the subject falls from 460.
        const Case cases[] = {
            {486, dThreshold + 0.1, true, 400},     // deep in the upper half, fast: lands
            {486, dThreshold, false, 367.5},        // as deep, not fast enough: a side (1.5 dots off)
            {474, 0.5, true, 400},                  // only the feet strip: lands at any speed
        };
        for (const Case& k : cases) {
            CharaList.Clear();
            TriggerChara& X = Block(400, 500, 64, 32);
            Shape(m_Ch, 410, k.dY, 32, 32);
            From(410, 460);
            m_Ch.m_dSpeedY = k.dSpeedY;
            m_Ch.m_bOnBlockChara = 0;
            m_Ch.m_bFalling = 1;
            m_Ch.m_vFired.clear();
            EXPECT_EQ(0, Pass());
            if (k.bLands) {
                EXPECT_EQ(468, m_Ch.m_dY) << k.dY;  // its bottom one dot above the top
                EXPECT_EQ(1, m_Ch.m_bOnBlockChara);
                EXPECT_EQ(X.m_nId, m_Ch.m_nRiddenId);
                EXPECT_EQ(400, m_Ch.m_dRiddenX);
                EXPECT_EQ(0, m_Ch.m_bFalling);
                EXPECT_EQ(0.0, m_Ch.m_dSpeedY);
                EXPECT_EQ((std::vector<int32_t>{17}), X.m_vFired);  // ridden (not by the hero)
                EXPECT_EQ((std::vector<int32_t>{5, 6}), m_Ch.m_vFired);
            } else {
                EXPECT_EQ(0, m_Ch.m_bOnBlockChara);
                EXPECT_EQ(1, m_Ch.m_bContactR);
                EXPECT_DOUBLE_EQ(k.dExpectedX, m_Ch.m_dX);
            }
        }
    }
}

TEST_F(BlockCharaTest, SidesOfWalkersAndFlyers)
{
    struct Case {
        int32_t bFlying;
        double dBlockX, dSpeedX, dExpectedX;
        int32_t bLeft;
    };
    // The subject at x 400 (right edge 431); a 32-wide block overlapping one side.
    const Case cases[] = {
        {0, 370, -1.0, 402.5, 1},   // walker, block on the left: its right edge + 1.5
        {0, 430, 1.0, 397.5, 0},    // walker, block on the right: its left edge - width - 0.5
        {1, 370, -1.0, 402.0, 1},   // flyer: edge to edge
        {1, 430, 1.0, 398.0, 0},
    };
    for (const Case& k : cases) {
        CharaList.Clear();
        Block(k.dBlockX, 440, 32, 96);
        Shape(m_Ch, 400, 470, 32, 32);
        From(400 - k.dSpeedX, 470);
        m_Ch.m_bFlying = k.bFlying;
        m_Ch.m_dSpeedX = k.dSpeedX;
        m_Ch.m_dCmdSpeedX = k.dSpeedX;
        m_Ch.m_bContactL = m_Ch.m_bContactR = 0;
        m_Ch.m_bLeftBlockChara = 0;
        EXPECT_EQ(0, Pass()) << k.dBlockX;
        EXPECT_DOUBLE_EQ(k.dExpectedX, m_Ch.m_dX) << k.bFlying << " " << k.dBlockX;
        EXPECT_EQ(k.bLeft, m_Ch.m_bContactL);
        EXPECT_EQ(1 - k.bLeft, m_Ch.m_bContactR);
        EXPECT_EQ(0.0, m_Ch.m_dCmdSpeedX);
        EXPECT_EQ(1, m_Ch.m_bLeftBlockChara);
    }
}

TEST_F(BlockCharaTest, PinchedWithNothingBelowIsPushedDown)
{
    TriggerChara& left = Block(370, 440, 32, 41);   // 370..401 x 440..480
    Block(430, 440, 32, 41, 0.0, 0.5);              // 430..461, moving down
    m_Ch.m_bContactL = m_Ch.m_bContactR = 0;
    EXPECT_EQ(0, Pass());
    EXPECT_EQ(left.m_dBottom + 1, m_Ch.m_dY);
    EXPECT_EQ(400, m_Ch.m_dX);
    EXPECT_EQ(0, m_Ch.m_bContactL);
    EXPECT_EQ(0, m_Ch.m_bContactR);
    EXPECT_EQ(1, m_Ch.m_bJumping);
    EXPECT_EQ(left.m_dSpeedY, m_Ch.m_dSpeedY);
}

TEST_F(BlockCharaTest, CrushedAgainstAWallOrCoveredAtAllCorners)
{
    // The map pass found a wall on the left; a block character presses from the right.
    Block(430, 440, 32, 96);
    m_Ch.m_bContactL = 1;
    EXPECT_EQ(2, Pass());
    CharaList.Clear();
    m_Ch.m_bContactL = m_Ch.m_bContactR = 0;
    Shape(m_Ch, 400, 470, 32, 32);

    // The squeeze test: each corner covered now or at the start.
    const SavedRect start = m_Ch.m_PrevRect;
    Block(396, 466, 8, 8);     // top-left (400, 470)
    Block(428, 466, 8, 8);     // top-right (431, 470)
    Block(396, 496, 8, 8);     // bottom-left (400, 500)
    EXPECT_FALSE(Scene().IsSqueezed(m_Ch, start));
    SavedRect moved = start;
    moved.m_dLeft += 30;       // a start whose bottom-right corner is (461, 500)
    moved.m_dRight += 30;
    TriggerChara& last = Block(460, 497, 4, 4);
    EXPECT_FALSE(Scene().IsSqueezed(m_Ch, start));
    EXPECT_TRUE(Scene().IsSqueezed(m_Ch, moved));  // the start's corner is covered
    last.m_bDead = 1;                              // a defeated one covers nothing
    EXPECT_FALSE(Scene().IsSqueezed(m_Ch, moved));
    Block(429, 498, 4, 4);                         // the present bottom-right (431, 500)
    EXPECT_TRUE(Scene().IsSqueezed(m_Ch, start));
    m_Ch.m_bFlying = 1;
    m_Ch.m_cBlockMode = 0;                         // passes through blocks: never
    EXPECT_FALSE(Scene().IsSqueezed(m_Ch, start));
}

TEST_F(BlockCharaTest, StayingOnAndLeaving)
{
    TriggerChara& X = Block(400, 502, 64, 32, 1.5, 0.0);
    Shape(m_Ch, 410, 470, 32, 32);  // bottom 501: one dot above its top
    m_Ch.m_bOnBlockChara = 1;
    m_Ch.m_nRiddenId = X.m_nId;
    m_Ch.m_nAirSteps = 5;
    EXPECT_EQ(0, Pass());
    EXPECT_EQ(1, m_Ch.m_bOnBlockChara);
    EXPECT_EQ(0, m_Ch.m_nAirSteps);
    EXPECT_EQ(400, m_Ch.m_dRiddenX);
    // The ridden one carries the rider in the next step.
    X.m_dX += 1.5;
    X.m_dRight += 1.5;
    m_Ch.m_dSpeedX = 0.25;
    Scene().FollowRiddenChara(m_Ch);
    EXPECT_DOUBLE_EQ(1.75, m_Ch.m_dSpeedX);
    // Knocked upward: it leaves in that step.
    m_Ch.m_dImpactY = -3.0;
    m_Ch.m_bLeftBlockChara = 0;
    EXPECT_EQ(0, Pass());
    EXPECT_EQ(0, m_Ch.m_bOnBlockChara);
    EXPECT_EQ(1, m_Ch.m_bLeftBlockChara);
    // Once off, a stale ridden id does not carry it.
    m_Ch.m_dSpeedX = 0.0;
    Scene().FollowRiddenChara(m_Ch);
    EXPECT_EQ(0.0, m_Ch.m_dSpeedX);
    // Nothing under the feet: it leaves too.
    m_Ch.m_dImpactY = 0.0;
    m_Ch.m_bOnBlockChara = 1;
    Shape(m_Ch, 410, 400, 32, 32);
    EXPECT_EQ(0, Pass());
    EXPECT_EQ(0, m_Ch.m_bOnBlockChara);
}

TEST_F(BlockCharaTest, APartingFlyerIsPushedOnTheOtherAxis)
{
    m_Ch.m_bFlying = 1;
    Shape(m_Ch, 400, 400, 32, 32);
    Block(370, 420, 33, 61, -2.0, 0.0);  // 370..402 x 420..480, moving away left
    m_Ch.m_dSpeedX = 1.0;                // moving away right
    EXPECT_EQ(0, Pass());
    EXPECT_EQ(400, m_Ch.m_dX);           // not moved on x
    EXPECT_EQ(388, m_Ch.m_dY);           // pushed out upward
    EXPECT_EQ(0, m_Ch.m_bContactL);
    EXPECT_EQ(1, m_Ch.m_bContactD);
    // A flyer destroyed by blocks: 2 when any target is set.
    m_Ch.m_cBlockMode = 2;
    Shape(m_Ch, 400, 400, 32, 32);
    EXPECT_EQ(2, Pass());
    Shape(m_Ch, 600, 400, 32, 32);
    EXPECT_EQ(0, Pass());
}

TEST_F(BlockCharaTest, NudgesOutOfMapBlocksAreBounded)
{
    // A block in the map cell under the subject's right corners and a contact on
    // the right: at most 15 nudges of 0.1.
    m_pMap->SetBlock(3, 5, 1);   // map dots 416..447 x 480..511
    Shape(m_Ch, 400, 470, 32, 32);
    m_Ch.OnMovedX();
    m_Ch.OnMovedY();
    ASSERT_TRUE(m_Ch.CornersInBlock());
    m_Ch.m_bContactR = 1;
    EXPECT_EQ(0, Pass());
    EXPECT_NEAR(401.5, m_Ch.m_dX, 1e-9);
    // No blocking cell: no nudge.
    ResizeMap(64 * 35);
    m_Ch.m_bContactR = 1;
    EXPECT_EQ(0, Pass());
    EXPECT_NEAR(401.5, m_Ch.m_dX, 1e-9);
}

TEST_F(BlockCharaTest, OverlapTestsSkipTheDeadTheInactiveAndItself)
{
    TriggerChara& X = Block(400, 470, 32, 32);
    EXPECT_TRUE(Scene().OverlapsBlockChara(m_Ch));
    EXPECT_FALSE(Scene().OverlapsOtherBlockChara(m_Ch, X.m_nId));
    EXPECT_FALSE(Scene().OverlapsBlockChara(X));  // not itself
    X.m_bActive = 0;
    EXPECT_FALSE(Scene().OverlapsBlockChara(m_Ch));
    X.m_bActive = 1;
    X.m_bDead = 1;
    EXPECT_FALSE(Scene().OverlapsBlockChara(m_Ch));
    X.m_bDead = 0;
    m_Ch.m_bFlying = 1;
    m_Ch.m_cBlockMode = 0;
    EXPECT_FALSE(Scene().OverlapsBlockChara(m_Ch));
}

}  // namespace
