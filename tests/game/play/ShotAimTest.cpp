// Shots that speed up along their flight, launch points turned about the user by
// the launch angle, aiming at the user's target, and the lead of a target that an
// auto-scroll carries.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/play/ShotTestSupport.h"

namespace {
const double PI = 3.14159265358979323846;

// How far a shot's angle is from an angle in degrees, the long way round excluded.
double AngleOff(double dExpected, const ShotObject& shot)
{
    return std::fabs(std::remainder(AngleOf(shot) - dExpected, 360.0));
}
}  // namespace

class ShotAimTest : public PlayFixture {
protected:
    PlayScene& StartShots(int32_t nHitLevel = 1)
    {
        ShotStage(nHitLevel);
        PlayScene& s = Start();
        m_pUser = &AddChara(s, 2, 900, 600);
        m_pUser->SetTarget(nullptr);
        return s;
    }
    // One shot 32 x 32 (size 2) of a formation.
    static cEdShot Block(int32_t nFormation, int32_t nDirection)
    {
        cEdShot p = ShotBlock(2);
        p.m_formation = static_cast<int8_t>(nFormation);
        p.m_direction = static_cast<int8_t>(nDirection);
        p.m_speed = 40;
        p.m_giant = 2;
        return p;
    }
    // The user's top-left in map dots as the placements read it (screen rectangle
    // and the truncated view).
    int32_t UserLeft() const
    {
        return m_pUser->m_Draw.m_Rect.m_nScrLeft + static_cast<int32_t>(m_pScene->m_ScrollX.m_dPos);
    }
    int32_t UserTop() const
    {
        return m_pUser->m_Draw.m_Rect.m_nScrTop + static_cast<int32_t>(m_pScene->m_ScrollY.m_dPos);
    }
    NpcCharacter* m_pUser = nullptr;
};

// The acceleration adds, every logic step, its magnitude / LogicRate / 60 along the
// launch velocity to the velocity, and again to the step's displacement.
TEST_F(ShotAimTest, AccelerationAlongTheLaunchVelocity)
{
    struct Case {
        int32_t nHitLevel;
        double dVx, dVy;  // launch velocity, dots per frame
    } cases[] = {{1, -4, 0}, {1, 0, 3}, {2, 3, -4}, {3, -6, 8}};
    for (const Case& c : cases) {
        PlayScene& s = StartShots(c.nHitLevel);
        const double dRate = s.LogicSteps();
        cEdShot p = ShotBlock(2);
        p.m_useAccel = 1;
        p.m_accel = 12;
        ShotObject* pShot = AddShot(s, *m_pUser, p, 900, 600, c.dVx, c.dVy);
        ASSERT_EQ(1, pShot->m_bFlying);
        EXPECT_DOUBLE_EQ(1.2 / dRate, pShot->m_dAccel);
        const double dLen = std::sqrt(c.dVx * c.dVx + c.dVy * c.dVy);
        const double dA = 1.2 / dRate / dRate / 60.0;
        const double dAx = c.dVx / dLen * dA, dAy = c.dVy / dLen * dA;
        double dVx = c.dVx / dRate, dVy = c.dVy / dRate, dX = pShot->m_dX, dY = pShot->m_dY;
        for (int32_t nStep = 1; nStep <= 10; ++nStep) {
            ASSERT_EQ(0, pShot->Step());
            pShot->StepSpeeds();
            dVx += dAx;
            dVy += dAy;
            dX += dVx + dAx;
            dY += dVy + dAy;
            EXPECT_NEAR(dVx, pShot->m_dVx, 1e-9) << c.dVx << "," << c.dVy << " step " << nStep;
            EXPECT_NEAR(dVy, pShot->m_dVy, 1e-9) << c.dVx << "," << c.dVy << " step " << nStep;
            EXPECT_NEAR(dX, pShot->m_dX, 1e-9) << c.dVx << "," << c.dVy << " step " << nStep;
            EXPECT_NEAR(dY, pShot->m_dY, 1e-9) << c.dVx << "," << c.dVy << " step " << nStep;
        }
        s.m_ShotList.clear();
    }
    // Each clone adds its share of the acceleration; a still shot gets none.
    PlayScene& s = StartShots();
    cEdShot p = Block(0, 2);
    p.m_useAccel = 1;
    p.m_accel = 12;
    p.m_accelClone = 5;
    p.m_clones = 1;
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    ASSERT_EQ(2u, s.m_ShotList.size());
    EXPECT_DOUBLE_EQ(1.2, s.m_ShotList.front()->m_dAccel);
    EXPECT_DOUBLE_EQ(1.7, s.m_ShotList.back()->m_dAccel);
    ShotObject* pStill = AddShot(s, *m_pUser, ShotBlock(2), 900, 600, 0, 0);
    double dAx = 1, dAy = 1;
    pStill->SetAccelVector(dAx, dAy, 0, 0);
    EXPECT_EQ(0.0, dAx);
    EXPECT_EQ(0.0, dAy);
}

// With "角度に応じて発射位置を変更" the launch point turns about the user's centre by
// the launch angle: a shot as large as the user lands beside it on that side.
TEST_F(ShotAimTest, TheLaunchPointTurnsWithTheAngle)
{
    PlayScene& s = StartShots();
    struct Case {
        int16_t nAngle;
        int32_t dx, dy;  // from the user's top-left
    } cases[] = {{0, -32, 0}, {90, 0, -32}, {180, 32, 0}, {270, 0, 32}, {45, -22, -22}, {225, 22, 22}};
    for (const Case& c : cases) {
        for (int32_t nFormation : {0, 2}) {  // "直進A" and "拡散"
            cEdShot p = Block(nFormation, 2);  // direction left: angle 0
            p.m_posByAngle = 1;
            p.m_angle = c.nAngle;
            p.m_count = 1;
            LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
            ASSERT_EQ(1u, s.m_ShotList.size());
            const ShotObject& shot = *s.m_ShotList.front();
            EXPECT_NEAR(UserLeft() + c.dx, shot.m_dX, 1.0) << c.nAngle << " formation " << nFormation;
            EXPECT_NEAR(UserTop() + c.dy, shot.m_dY, 1.0) << c.nAngle << " formation " << nFormation;
            EXPECT_NEAR(0.0, AngleOff(c.nAngle, shot), 1e-6) << c.nAngle;
            s.m_ShotList.clear();
        }
    }
}

// Aimed at the target: the launch point turns toward it and the shot flies at it;
// without a target the user's facing gives the angle.
TEST_F(ShotAimTest, AimedShotsTurnTowardTheTarget)
{
    PlayScene& s = StartShots();
    NpcCharacter& target = AddChara(s, 3, 900, 600);
    struct Case {
        double dTx, dTy;   // the target from the user, map dots
        int32_t nAngle;    // whole degrees
        int32_t dx, dy;    // the rotated launch point from the user's top-left
    } cases[] = {{0, -200, 90, 0, -32}, {300, 0, 180, 32, 0}, {-300, 0, 0, -32, 0}, {150, 150, 225, 22, 22}};
    for (const Case& c : cases) {
        target.m_dX = m_pUser->m_dX + c.dTx;
        target.m_dY = m_pUser->m_dY + c.dTy;
        target.ClampX(-1);
        target.ClampY(-1);
        target.UpdateScreenRect();
        m_pUser->SetTarget(&target);
        cEdShot p = Block(0, 2);
        p.m_aimAtTarget = 1;
        p.m_posByAngle = 1;
        p.m_count = 1;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        ASSERT_EQ(1u, s.m_ShotList.size());
        const ShotObject& shot = *s.m_ShotList.front();
        EXPECT_NEAR(0.0, AngleOff(c.nAngle, shot), 1e-6) << c.dTx << "," << c.dTy;
        EXPECT_NEAR(UserLeft() + c.dx, shot.m_dX, 1.0) << c.dTx << "," << c.dTy;
        EXPECT_NEAR(UserTop() + c.dy, shot.m_dY, 1.0) << c.dTx << "," << c.dTy;
        s.m_ShotList.clear();
    }
    m_pUser->SetTarget(nullptr);
    for (int32_t bRight : {0, 1}) {
        m_pUser->m_bFacingRight = bRight;
        cEdShot p = Block(2, 2);
        p.m_aimAtTarget = 1;
        p.m_count = 1;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        EXPECT_NEAR(0.0, AngleOff(bRight ? 180 : 0, *s.m_ShotList.front()), 1e-6);
        s.m_ShotList.clear();
    }
}

// While an auto-scroll runs, an unsynchronised shot aimed at a target the scroll
// carries leads it: the velocity that meets the target's path at the shot's speed.
TEST_F(ShotAimTest, AimingLeadsATargetTheScrollCarries)
{
    PlayScene& s = StartShots();
    NpcCharacter& target = AddChara(s, 3, 900, 400);  // 200 dots straight above the user
    struct Case {
        const char* szName;
        double dScroll;
        int8_t bShotSync, bTargetSync;
        bool bLead;
    } cases[] = {{"carried target", 1.0, 0, 1, true},
                 {"no scroll", 0.0, 0, 1, false},
                 {"target not carried", 1.0, 0, 0, false},
                 {"shot carried too", 1.0, 1, 1, false}};
    for (const Case& c : cases) {
        s.m_ScrollX.m_dAutoSpeed = c.dScroll;
        s.m_ScrollX.m_bAtLimit = 0;
        target.m_bScrollSync = c.bTargetSync;
        m_pUser->SetTarget(&target);
        cEdShot p = Block(2, 6);  // "拡散" launched above the user
        p.m_aimAtTarget = 1;
        p.m_count = 1;
        p.m_syncScroll = c.bShotSync;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        ASSERT_EQ(1u, s.m_ShotList.size()) << c.szName;
        const ShotObject& shot = *s.m_ShotList.front();
        if (c.bLead) {
            // The speed 4 a step: v = (1, -sqrt(15)) keeps pace with the target
            // sideways; its angle in whole degrees, the speed kept.
            const int32_t nAngle = static_cast<int32_t>(std::atan2(-std::sqrt(15.0), 1.0) * 180.0 / PI + 180.0);
            EXPECT_EQ(104, nAngle);
            EXPECT_NEAR(0.0, AngleOff(nAngle, shot), 1e-6) << c.szName;
            EXPECT_NEAR(4.0, std::hypot(shot.m_dVx, shot.m_dVy), 1e-9) << c.szName;
            EXPECT_GT(shot.m_dVx, 0.9) << c.szName;
        } else {
            EXPECT_NEAR(0.0, AngleOff(90, shot), 1e-6) << c.szName;
        }
        s.m_ShotList.clear();
    }
    s.m_ScrollX.m_dAutoSpeed = 0.0;
}
