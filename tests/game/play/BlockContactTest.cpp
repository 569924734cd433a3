// Map-block contact on maps built in code: the contact mode of a block, the cell
// scans and their tie rules, the side push-outs, the ground and ceiling tests and
// the passes that order them.
#include <gtest/gtest.h>

#include "tests/game/play/ContactBody.h"

namespace {

TEST(BlockContactTest, ModeOfABlockForAGroup)
{
    ContactMap map;
    map.SetBlock(1, 1, 1);
    map.SetBlock(2, 1, 2);
    map.SetBlock(3, 1, 0);
    map.SetBlock(4, 1, 2, 3);  // deadly, but group 3 passes
    map.SetBlock(5, 1, 7);     // a contact byte outside the table meets nothing
    struct Row { int nCol, nGroup, nMode; } rows[] = {
        {0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 0}, {4, 1, 2}, {4, 3, 0}, {1, 3, 1}, {5, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.nMode, CellContactMode(ContactMap::Cell(r.nCol, 1), r.nGroup)) << r.nCol << "/" << r.nGroup;
    EXPECT_EQ(1, GroundContactMode(&MapCells[ContactMap::Cell(1, 1)], 1));
    EXPECT_EQ(1, GroundContactMode(&MapCells[ContactMap::Cell(1, 1)].m_Block, 1));
    EXPECT_EQ(0, GroundContactMode(&MapCells[ContactMap::Cell(4, 1)].m_Block, 3));
    // A block record outside the map counts by its own bytes.
    cEdBlock loose;
    loose.m_cBlockType = 2;
    EXPECT_EQ(2, GroundContactMode(&loose, 1));
    EXPECT_EQ(0, GroundContactMode(static_cast<const cEdBlock*>(nullptr), 1));
}

TEST(BlockContactTest, SideEdgesOfMultiplierTwoAreProbedAtThreePoints)
{
    ContactMap map;
    ContactBody b;
    b.SetMultiplier(2);  // 64 x 64: probes at the top, 31 and 62 dots below
    b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3));
    map.SetBlock(5, 4, 1);  // only under the third probe (top + 62)
    const int32_t x = TruncDot(b.m_dX), y1 = TruncDot(b.m_dY), y2 = TruncDot(b.m_dBottom);
    EXPECT_EQ(ContactMap::Cell(5, 4), FindContactCell(b, x, y1, x, y2));
    b.SetMultiplier(1);  // two probes: the top and 31 below, both in row 3
    EXPECT_EQ(ContactMap::Cell(5, 3), FindContactCell(b, x, y1, x, TruncDot(b.m_dBottom)));
    // Equal modes on a side: the first probe.
    map.SetBlock(5, 3, 1);
    b.SetMultiplier(2);
    EXPECT_EQ(ContactMap::Cell(5, 3), FindContactCell(b, x, y1, x, y2));
    // A higher mode further down wins.
    map.SetBlock(5, 4, 2);
    EXPECT_EQ(ContactMap::Cell(5, 4), FindContactCell(b, x, y1, x, y2));
    // Neither a vertical nor a horizontal edge: cell 0.
    EXPECT_EQ(0, FindContactCell(b, x, y1, x + 1, y2));
}

TEST(BlockContactTest, BottomTiesGoToTheProbeNearestTheCentre)
{
    ContactMap map;
    ContactBody b;
    b.SetMultiplier(2);
    b.PlaceAt(ContactMap::Dot(4) + 10, ContactMap::Dot(2));  // probes in columns 4, 5 and 6
    for (int c = 4; c <= 6; ++c) map.SetBlock(c, 3, 1);
    const int32_t y = TruncDot(b.m_dBottom);
    EXPECT_EQ(ContactMap::Cell(5, 3), FindContactCell(b, TruncDot(b.m_dX), y, TruncDot(b.m_dRight), y));
    // A deadly block under the first probe outranks the solid ones.
    map.SetBlock(4, 3, 2);
    EXPECT_EQ(ContactMap::Cell(4, 3), FindContactCell(b, TruncDot(b.m_dX), y, TruncDot(b.m_dRight), y));
}

TEST(BlockContactTest, GroundCellProbesEvenlyToTheRightEdge)
{
    ContactMap map;
    ContactBody b;
    // Multiplier 1: three probes (left, middle, right); only the right one on ground.
    b.PlaceAt(ContactMap::Dot(4) + 20, ContactMap::Dot(2) + 1);  // bottom in row 3
    map.SetBlock(5, 3, 1);
    EXPECT_EQ(ContactMap::Cell(5, 3), FindGroundCell(b));
    // Ground under both feet: the middle probe (column 5 too) is nearest the centre.
    map.SetBlock(4, 3, 1);
    b.PlaceAt(ContactMap::Dot(4) + 8, ContactMap::Dot(2) + 1);  // left 8 in col 4, middle 24 col 4, right 39 col 5
    EXPECT_EQ(ContactMap::Cell(4, 3), FindGroundCell(b));
    // Multipliers 0 (counted as 1), 3 and 4 keep the last probe on the right edge.
    for (int m : {0, 3, 4}) {
        ContactMap wide;
        ContactBody w;
        w.SetMultiplier(m);
        w.PlaceAt(ContactMap::Dot(10) + 3, ContactMap::Dot(2));
        const int32_t nRight = TruncDot(w.m_dRight), nBottom = TruncDot(w.m_dBottom);
        wide.SetBlock((nRight >> 5) - 10, (nBottom >> 5) - 10, 2);
        EXPECT_EQ(MapCellAt(nRight, nBottom), FindGroundCell(w)) << m;
    }
}

TEST(BlockContactTest, CornerCellsInOrderHighestFirst)
{
    ContactMap map;
    EXPECT_EQ(ContactMap::Cell(1, 1), FindCornerCell(11, 11, 12, 12, 1));
    map.SetBlock(2, 2, 1);
    map.SetBlock(1, 2, 1);
    EXPECT_EQ(ContactMap::Cell(1, 2), FindCornerCell(11, 11, 12, 12, 1));  // (c1,r2) comes before (c2,r2)
    map.SetBlock(2, 2, 2);
    EXPECT_EQ(ContactMap::Cell(2, 2), FindCornerCell(11, 11, 12, 12, 1));
}

// The push-outs for each control kind, cell mode and block mode.
TEST(BlockContactTest, PushOutsByControlCellModeAndBlockMode)
{
    struct Row {
        int nController, nCellMode, nBlockMode;
        int nResult;
        bool bPushed;
    } rows[] = {
        {1, 1, 0, 0, false}, {1, 2, 0, 0, false}, {0, 1, 0, 0, false}, {0, 2, 0, 0, false},
        {1, 1, 1, 0, true},  {1, 2, 1, 0, true},  {0, 1, 1, 0, true},  {0, 2, 1, 2, false},
        {1, 1, 2, 2, false}, {1, 2, 2, 2, false}, {0, 1, 2, 2, false}, {0, 2, 2, 2, false},
    };
    for (const Row& r : rows) {
        for (int side = 0; side < 2; ++side) {
            ContactMap map;
            ContactBody b;
            b.m_nController = r.nController;
            b.m_cBlockMode = static_cast<uint8_t>(r.nBlockMode);
            b.m_bFlying = r.nBlockMode != 1;
            b.m_dCmdSpeedX = 1.5;
            const std::string what = std::to_string(r.nController) + "/" + std::to_string(r.nCellMode) + "/" +
                                     std::to_string(r.nBlockMode) + (side ? " right" : " left");
            if (side == 0) {
                map.SetBlock(5, 3, static_cast<int8_t>(r.nCellMode));
                b.PlaceAt(ContactMap::Dot(5) + 25.5, ContactMap::Dot(3));
                EXPECT_EQ(r.nResult, PushOutLeft(b)) << what;
                EXPECT_DOUBLE_EQ(r.bPushed ? ContactMap::Dot(6) + 0.5 : ContactMap::Dot(5) + 25.5, b.m_dX) << what;
                EXPECT_EQ(r.bPushed, b.m_bContactL == 1) << what;
                EXPECT_EQ(r.bPushed ? 0 : -1, b.m_nLastBlockSide) << what;
                EXPECT_EQ(r.bPushed ? std::vector<int32_t>({9, 10, 11}) : std::vector<int32_t>(), b.m_Triggers)
                    << what;
            } else {
                map.SetBlock(7, 3, static_cast<int8_t>(r.nCellMode));
                b.PlaceAt(ContactMap::Dot(7) + 5.3 - 31, ContactMap::Dot(3));  // right edge 5.3 dots into the cell
                EXPECT_EQ(r.nResult, PushOutRight(b)) << what;
                EXPECT_DOUBLE_EQ(r.bPushed ? ContactMap::Dot(7) - 32 + 0.3 : ContactMap::Dot(7) + 5.3 - 31, b.m_dX)
                    << what;
                EXPECT_EQ(r.bPushed, b.m_bContactR == 1) << what;
                EXPECT_EQ(r.bPushed ? 1 : -1, b.m_nLastBlockSide) << what;
                EXPECT_EQ(r.bPushed ? std::vector<int32_t>({9, 10, 12}) : std::vector<int32_t>(), b.m_Triggers)
                    << what;
            }
            EXPECT_DOUBLE_EQ(r.bPushed ? 0.0 : 1.5, b.m_dCmdSpeedX) << what;
        }
    }
}

TEST(BlockContactTest, AnExceptionGroupPassesEvenADeadlyBlock)
{
    ContactMap map;
    map.SetBlock(5, 3, 2, 0);
    ContactBody b;
    b.m_nController = 0;
    b.m_nGroup = 0;
    b.PlaceAt(ContactMap::Dot(5) + 25.5, ContactMap::Dot(3));
    EXPECT_EQ(0, PushOutLeft(b));
    EXPECT_EQ(0, BlockPassXBoth(b));
    EXPECT_EQ(0, CheckCeiling(b));
    EXPECT_EQ(0, CheckGroundAndCeiling(b));
    EXPECT_TRUE(b.m_Triggers.empty());
}

TEST(BlockContactTest, GroundLossSetsFallingAfterEightFramesOfSteps)
{
    for (int nSteps : {1, 3}) {
        for (int nController : {0, 1}) {
            ContactMap map;
            PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
            PlayerHeroes[0]->m_bJumpReady = 0;
            ContactBody b;
            b.m_nController = nController;
            b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3));
            for (int i = 1; i < 8 * nSteps; ++i) ASSERT_EQ(0, CheckGround(b, nSteps));
            EXPECT_EQ(0, b.m_bFalling);
            EXPECT_EQ(0, PlayerHeroes[0]->m_bJumpReady);
            EXPECT_EQ(0, CheckGround(b, nSteps));
            EXPECT_EQ(1, b.m_bFalling) << nSteps << "/" << nController;
            EXPECT_EQ(nController == 0 ? 1 : 0, PlayerHeroes[0]->m_bJumpReady) << nSteps << "/" << nController;
            EXPECT_EQ(8 * nSteps, b.m_nAirSteps);
            EXPECT_EQ(nullptr, b.m_lpGroundBlock);
            // A player riding a block character does not fall.
            ContactBody rider;
            rider.m_nController = 0;
            rider.m_bOnBlockChara = 1;
            rider.m_nAirSteps = 100;
            PlayerHeroes[0]->m_bJumpReady = 0;
            CheckGround(rider, nSteps);
            EXPECT_EQ(0, rider.m_bFalling);
            EXPECT_EQ(0, PlayerHeroes[0]->m_bJumpReady);
        }
    }
}

TEST(BlockContactTest, GroundLandsOrDefeats)
{
    struct Row { int nController, nCellMode, nBlockMode, nResult; bool bLanded; } rows[] = {
        {1, 1, 1, 0, true}, {0, 1, 1, 0, true}, {1, 2, 1, 0, true}, {0, 2, 1, 2, false},
        {1, 1, 2, 2, false}, {1, 2, 2, 2, false},
    };
    for (const Row& r : rows) {
        ContactMap map;
        map.SetBlock(5, 4, static_cast<int8_t>(r.nCellMode));
        ContactBody b;
        b.m_nController = r.nController;
        b.m_cBlockMode = static_cast<uint8_t>(r.nBlockMode);
        b.m_bFlying = r.nBlockMode == 2;
        b.m_nAirSteps = 5;
        b.m_bJumping = b.m_bFalling = 1;
        b.m_dSpeedY = 3.0;
        b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3) + 4.7);  // bottom 4.7 into row 4
        const std::string what = std::to_string(r.nController) + "/" + std::to_string(r.nCellMode) + "/" +
                                 std::to_string(r.nBlockMode);
        EXPECT_EQ(r.nResult, CheckGround(b, 1)) << what;
        EXPECT_EQ(r.bLanded, b.m_bContactD == 1) << what;
        if (r.bLanded) {
            EXPECT_DOUBLE_EQ(ContactMap::Dot(3) + 0.7, b.m_dY) << what;  // bottom just above row 4
            EXPECT_EQ(std::vector<int32_t>({9, 13, 15}), b.m_Triggers) << what;
            EXPECT_EQ(0, b.m_nAirSteps);
            EXPECT_EQ(0, b.m_bJumping);
            EXPECT_EQ(0.0, b.m_dSpeedY);
            EXPECT_EQ(&MapCells[ContactMap::Cell(5, 4)].m_Block, b.m_lpLastGroundBlock) << what;
        }
    }
}

TEST(BlockContactTest, PassesOrderBySpeedSign)
{
    ContactMap map;
    // A body squeezed between a block on the left and one on the right.
    map.SetBlock(4, 3, 1);
    map.SetBlock(6, 3, 1);
    for (double dSpeed : {2.0, -2.0}) {
        ContactBody b;
        b.m_dSpeedX = dSpeed;
        b.m_nWidth = b.m_nBaseWidth = 40;
        b.PlaceAt(ContactMap::Dot(4) + 30, ContactMap::Dot(3));  // left in column 4, right in 6
        EXPECT_EQ(0, BlockPassX(b));
        EXPECT_EQ(dSpeed > 0 ? std::vector<int32_t>({9, 10, 12, 9, 10, 11})
                             : std::vector<int32_t>({9, 10, 11, 9, 10, 12}),
                  b.m_Triggers);
    }
    // Vertical: falling tests the ground first, rising the ceiling first.
    map.SetBlock(5, 2, 1);
    map.SetBlock(5, 4, 1);
    for (double dSpeed : {3.0, -3.0}) {
        ContactBody b;
        b.m_dSpeedY = dSpeed;
        b.m_nHeight = b.m_nBaseHeight = 40;
        b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3) - 4);  // top in row 2, bottom in row 4
        EXPECT_EQ(0, BlockPassY(b, 1));
        ASSERT_EQ(6u, b.m_Triggers.size());
        EXPECT_EQ(dSpeed > 0 ? 15 : 14, b.m_Triggers[2]);
    }
}

TEST(BlockContactTest, PlayerDiesOnADeadlyBlockFromEverySide)
{
    ContactMap map;
    map.SetBlock(5, 3, 2);
    ContactBody b;
    b.m_nController = 0;
    b.PlaceAt(ContactMap::Dot(5) + 20, ContactMap::Dot(3) + 10);
    EXPECT_EQ(2, PushOutLeft(b));
    b.PlaceAt(ContactMap::Dot(5) - 20, ContactMap::Dot(3) + 10);
    EXPECT_EQ(2, PushOutRight(b));
    b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3) + 20);
    EXPECT_EQ(2, CheckCeiling(b));
    b.PlaceAt(ContactMap::Dot(5), ContactMap::Dot(3) - 20);
    EXPECT_EQ(2, CheckGround(b, 1));
    EXPECT_TRUE(CornersBlocked(b));
    b.m_bFlying = 1;
    b.m_cBlockMode = 0;
    EXPECT_FALSE(CornersBlocked(b));
}

}  // namespace
