// Direction resolution and the velocities of the movement commands.
#include <cmath>

#include <gtest/gtest.h>

#include "game/play/MoveVelocity.h"

namespace {

TEST(MoveVelocityTest, ResolveDirectionByFacingAndFlying)
{
    // Expected result for directions 0..11 facing left and facing right.
    const int32_t kLeft[12] = {2, 3, 2, 3, 6, 7, 6, 7, 8, 9, 10, 11};
    // Directions 0 and 1 resolve by facing to 2 or 3, and 4 and 5 to 6 or 7. All others pass
    // through unchanged.
    const int32_t kRight[12] = {3, 2, 2, 3, 7, 6, 6, 7, 8, 9, 10, 11};
    for (int32_t bFlying = 0; bFlying < 2; ++bFlying) {
        for (int32_t d = 0; d < 12; ++d) {
            EXPECT_EQ(kLeft[d], ResolveDirectionFor(d, 0, bFlying, 0)) << d;
            EXPECT_EQ(kRight[d], ResolveDirectionFor(d, 1, bFlying, 0)) << d;
        }
        // Values outside 0..11 are returned as they are.
        EXPECT_EQ(-3, ResolveDirectionFor(-3, 1, bFlying, 0));
        EXPECT_EQ(40, ResolveDirectionFor(40, 1, bFlying, 0));
    }
}

TEST(MoveVelocityTest, InputDirectionWithInputs0To9)
{
    // Inputs 5..8 give diagonals 8..11 only when flying; walkers get 2 or 3. Input 0 follows
    // facing, and 9 gives 0.
    struct Row { int nInput; int nFlyLeft, nFlyRight, nWalkLeft, nWalkRight; } rows[] = {
        {0, 2, 3, 2, 3}, {1, 2, 2, 2, 2}, {2, 3, 3, 3, 3}, {3, 6, 6, 6, 6}, {4, 7, 7, 7, 7},
        {5, 8, 8, 2, 2}, {6, 9, 9, 2, 2}, {7, 10, 10, 3, 3}, {8, 11, 11, 3, 3}, {9, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.nFlyLeft, ResolveDirectionFor(DIR_INPUT, 0, 1, r.nInput)) << r.nInput;
        EXPECT_EQ(r.nFlyRight, ResolveDirectionFor(DIR_INPUT, 1, 1, r.nInput)) << r.nInput;
        EXPECT_EQ(r.nWalkLeft, ResolveDirectionFor(DIR_INPUT, 0, 0, r.nInput)) << r.nInput;
        EXPECT_EQ(r.nWalkRight, ResolveDirectionFor(DIR_INPUT, 1, 0, r.nInput)) << r.nInput;
    }
}

TEST(MoveVelocityTest, DirectionAndAngledVelocities)
{
    // Each diagonal component is speed / √2, so the diagonal vector still has length 2.
    const double k = 2.0 / std::sqrt(2.0);
    struct Row { int d, bFly; double vx, vy; int nReq; } rows[] = {
        {2, 1, -2, 0, 1}, {3, 1, 2, 0, 2}, {6, 1, 0, -2, 0}, {7, 1, 0, 2, 0},
        {8, 1, -k, -k, 1}, {9, 1, -k, k, 1}, {10, 1, k, -k, 2}, {11, 1, k, k, 2},
        {10, 0, k, 0, 2}, {6, 0, 0, 0, 0}, {0, 1, 0, 0, 9}, {12, 1, 0, 0, 9},
    };
    for (const Row& r : rows) {
        MoveVelocity v;
        // Starting at 9 shows whether the call writes a request. Leftward gives 1, rightward 2,
        // vertical 0, and directions 0 and 12 leave 9 and no velocity.
        v.m_nRequest = 9;
        DirectionVelocityFor(v, 2.0, r.d, r.bFly, 0);
        EXPECT_NEAR(r.vx, v.m_dVx, 1e-12) << r.d;
        EXPECT_NEAR(r.vy, v.m_dVy, 1e-12) << r.d;
        EXPECT_EQ(r.nReq, v.m_nRequest) << r.d;
        // Fixed facing leaves the request alone.
        MoveVelocity f;
        f.m_nRequest = 9;
        // The last argument set to 1 leaves the request alone for every row.
        DirectionVelocityFor(f, 2.0, r.d, r.bFly, 1);
        EXPECT_EQ(9, f.m_nRequest);
    }
    // Up-right with angle 10 still goes up and right; down-right with 10 down and right.
    MoveVelocity a;
    AngledVelocityFor(a, 2.0, DIR_UP_RIGHT, 10, 1, 0);
    EXPECT_GT(a.m_dVx, 0.0);
    EXPECT_LT(a.m_dVy, 0.0);
    EXPECT_EQ(FACE_RIGHT, a.m_nRequest);
    AngledVelocityFor(a, 2.0, DIR_DOWN_RIGHT, 10, 1, 0);
    EXPECT_GT(a.m_dVx, 0.0);
    EXPECT_GT(a.m_dVy, 0.0);
    // A walker given up-right moves right only.
    AngledVelocityFor(a, 2.0, DIR_UP_RIGHT, 10, 0, 0);
    EXPECT_GT(a.m_dVx, 0.0);
    EXPECT_EQ(0.0, a.m_dVy);
    // Left with angle 90 turns to straight up.
    AngledVelocityFor(a, 2.0, DIR_LEFT, 90, 1, 0);
    EXPECT_NEAR(0.0, a.m_dVx, 1e-12);
    EXPECT_NEAR(-2.0, a.m_dVy, 1e-12);
    EXPECT_EQ(FACE_LEFT, a.m_nRequest);
}

TEST(MoveVelocityTest, TowardAPointStopsOnArrival)
{
    MoveVelocity v;
    int32_t nRemaining = 100;
    // The last argument 1 writes the remaining steps: a distance of 10 at speed 2 gives 5 steps.
    TargetVelocityFor(v, 2.0, 10.0, 0.0, 0, 0, 0, 1, &nRemaining);
    EXPECT_EQ(5, nRemaining);
    EXPECT_DOUBLE_EQ(2.0, v.m_dVx);
    EXPECT_EQ(FACE_RIGHT, v.m_nRequest);
    // Stepping 5 times covers the 10 dots exactly.
    EXPECT_DOUBLE_EQ(10.0, 5 * v.m_dVx);
    // The vector (-6, 8) has length 10 and is scaled to speed 2, which gives (-1.2, 1.6).
    TargetVelocityFor(v, 2.0, -6.0, 8.0, 0, 0, 0, 0, &nRemaining);
    EXPECT_DOUBLE_EQ(-1.2, v.m_dVx);
    EXPECT_DOUBLE_EQ(1.6, v.m_dVy);
    EXPECT_EQ(FACE_LEFT, v.m_nRequest);
    EXPECT_EQ(5, nRemaining);  // without the stop flag it is left alone
    // With the fifth argument 1 the result is no velocity and FACE_NONE. nullptr is passed for the
    // remaining count here.
    TargetVelocityFor(v, 2.0, -6.0, 8.0, 1, 0, 0, 0, nullptr);
    EXPECT_EQ(0.0, v.m_dVx);
    EXPECT_EQ(FACE_NONE, v.m_nRequest);
    // A zero distance gives zero velocity and 0 remaining steps.
    TargetVelocityFor(v, 2.0, 0.0, 0.0, 0, 0, 0, 1, &nRemaining);
    EXPECT_EQ(0.0, v.m_dVx);
    EXPECT_EQ(0.0, v.m_dVy);
    EXPECT_EQ(0, nRemaining);
}

}  // namespace
