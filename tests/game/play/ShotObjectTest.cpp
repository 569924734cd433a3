// Shots and swords: set-up, flight, block hits, move kinds.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "game/play/StageReports.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/ShotTestSupport.h"

class ShotObjectTest : public PlayFixture {
protected:
    PlayScene& StartShots(int32_t nHitLevel = 1)
    {
        ShotStage(nHitLevel);
        return Start();
    }
};

TEST_F(ShotObjectTest, InitTable)
{
    PlayScene& s = StartShots();
    NpcCharacter& user = AddChara(s, 2, 500, 400);
    const int32_t nW = CurrentStage.m_nHitRange[HIT_ENEMY_SHOT_SHOT_W];
    const int32_t nCharaW = CurrentStage.m_nHitRange[HIT_ENEMY_SHOT_CHARA_W];
    struct Row {
        const char* szName;
        double dVx, dVy;
        int bUserRight, bRange, nRange, bLife, nLife;
        int nFacing, nRangeSteps, nLifeSteps;
        double dExpectVx;
    } rows[] = {
        {"right", 4, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4},
        {"left", -4, 0, 1, 0, 0, 0, 0, 0, 0, 0, -4},
        {"still: the user's facing", 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
        {"vertical: the user's facing", 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"life 5 tenths", 4, 0, 0, 0, 0, 1, 5, 1, 0, 30, 4},
        // 10 hbl at 4 dots a step: (160 - width) / 4 steps
        {"range", 4, 0, 0, 1, 10, 0, 0, 1, (160 - nW) / 4, 0, 4},
        // speed 0: one frame's steps, and the velocity stays 0
        {"range at speed 0", 0, 0, 0, 1, 10, 0, 0, 0, 1, 0, 0},
    };
    for (const Row& row : rows) {
        user.m_bFacingRight = row.bUserRight;
        cEdShot p = ShotBlock(2);
        p.m_useRange = static_cast<int8_t>(row.bRange);
        p.m_range = static_cast<int16_t>(row.nRange);
        p.m_useLifetime = static_cast<int8_t>(row.bLife);
        p.m_lifetime = static_cast<int16_t>(row.nLife);
        ShotObject* pShot = AddShot(s, user, p, 600, 400, row.dVx, row.dVy);
        ASSERT_NE(nullptr, pShot) << row.szName;
        EXPECT_EQ(row.nFacing, pShot->m_bFacingRight) << row.szName;
        EXPECT_EQ(row.nRangeSteps, pShot->m_nRangeSteps) << row.szName;
        EXPECT_EQ(row.nLifeSteps, pShot->m_nLifeSteps) << row.szName;
        EXPECT_DOUBLE_EQ(row.dExpectVx, pShot->m_dVx) << row.szName;
        // the 16-dot picture is centred on both boxes
        EXPECT_EQ(8 - nW / 2, pShot->m_Draw.m_Rect.m_nDrawOffX) << row.szName;
        EXPECT_EQ(8 - nCharaW / 2, pShot->m_CharaBox.m_nOffX) << row.szName;
        EXPECT_EQ(1, pShot->m_bFlying) << row.szName;
        EXPECT_EQ(2, pShot->m_nGroup) << row.szName;
    }
    // A range of 2 hbl for a shot 32 dots wide leaves nothing to fly: one frame.
    CurrentStage.m_nHitRange[HIT_ENEMY_SHOT_SHOT_W] = 32;
    cEdShot p = ShotBlock(2);
    p.m_useRange = 1;
    p.m_range = 2;
    ShotObject* pShot = AddShot(s, user, p, 600, 400, 4, 0);
    EXPECT_EQ(1, pShot->m_nRangeSteps);
    EXPECT_EQ(0, pShot->Step());
    EXPECT_EQ(1, pShot->Step());
    // The user's group when the block asks for it.
    p.m_forceOfUser = 1;
    EXPECT_EQ(user.m_nGroup, AddShot(s, user, p, 600, 400, 4, 0)->m_nGroup);
}

TEST_F(ShotObjectTest, FlightFacingRangeEndAndKeptShots)
{
    PlayScene& s = StartShots();
    NpcCharacter& user = AddChara(s, 2, 500, 400);
    user.m_bFacingRight = 1;
    cEdShot p = ShotBlock(2);
    // Vertical flight keeps the facing of its launch.
    ShotObject* pUp = AddShot(s, user, p, 600, 400, 0, -3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(0, pUp->Step());
        pUp->StepSpeeds();
    }
    EXPECT_EQ(1, pUp->m_bFacingRight);
    EXPECT_DOUBLE_EQ(400 - 15, pUp->m_dY);
    // A range ends the shot; with keep-at-end it stops and moves with the scroll.
    p.m_useRange = 1;
    p.m_range = 4;
    ShotObject* pEnds = AddShot(s, user, p, 600, 400, 4, 0);
    p.m_noVanishAtEnd = 1;
    p.m_syncScroll = 1;
    ShotObject* pKept = AddShot(s, user, p, 600, 420, 4, 0);
    s.m_ScrollX.m_dAutoSpeed = 1.5;
    s.m_ScrollX.m_bAtLimit = 0;
    int nSteps = 0;
    while (pEnds->Step() == 0 && nSteps < 100) {
        pEnds->StepSpeeds();
        ++nSteps;
    }
    EXPECT_EQ(pEnds->m_nRangeSteps, 0);
    EXPECT_LT(nSteps, 100);
    for (int i = 0; i <= nSteps + 2; ++i) {
        ASSERT_EQ(0, pKept->Step());
        pKept->StepSpeeds();
    }
    EXPECT_DOUBLE_EQ(0.0, pKept->m_dVx);
    EXPECT_EQ(0, pKept->m_nMoveKind);
    const double dX = pKept->m_dX;
    pKept->Step();
    pKept->StepSpeeds();
    EXPECT_DOUBLE_EQ(dX + 1.5, pKept->m_dX);  // carried by the auto-scroll only
}

TEST_F(ShotObjectTest, BlockHitsByWidth)
{
    cEdBlock wall;
    wall.m_nGraphicNo = 1;
    wall.m_cBlockType = 1;
    CurrentStage.SetSize(40, 15, 0, 0);
    CurrentStage.SetHitLevel(1);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 10)] = PlacedChara(0);
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(6, 5)] = wall;  // map column 16, row 15
    PlayScene& s = Start();
    NpcCharacter& user = AddChara(s, 2, 100 + 320, 100 + 320);
    struct Row { int nWidth, nExpected; } rows[] = {{32, 0}, {33, 1}};
    for (const Row& row : rows) {
        CurrentStage.m_nHitRange[HIT_ENEMY_SHOT_SHOT_W] = row.nWidth;
        CurrentStage.m_nHitRange[HIT_ENEMY_SHOT_SHOT_H] = 8;
        // left edge at map column 15: a 32-dot box ends in column 15, a 33-dot one
        // reaches column 16.
        ShotObject* pShot = AddShot(s, user, ShotBlock(2), 15 * 32, 15 * 32 + 4);
        EXPECT_EQ(row.nExpected, pShot->HitsBlock()) << row.nWidth;
    }
    // Passing blocks: never stopped.
    cEdShot p = ShotBlock(2);
    p.m_passBlocks = 1;
    EXPECT_EQ(0, AddShot(s, user, p, 16 * 32, 15 * 32)->HitsBlock());
    EXPECT_EQ(1, AddShot(s, user, ShotBlock(2), 16 * 32, 15 * 32)->HitsBlock());
}

TEST_F(ShotObjectTest, SwordEndsWithItsOwner)
{
    PlayScene& s = StartShots();
    // The sword types are the project's: the ones the other tests see come back.
    struct KeepSwordTypes {
        CheckedVector<SwordTypeRecord> saved = ProjectDatabases.m_cgSwordType;
        ~KeepSwordTypes() { ProjectDatabases.m_cgSwordType = saved; }
    } keep;
    SwordTypeRecord type;
    type.m_cgFrame.clear();
    SwordFrameRecord frame;
    frame.m_nWidth = 40;
    frame.m_nHeight = 12;
    frame.m_nTime = 1;
    frame.m_nDirection = 0;
    type.m_cgFrame.push_back(frame);
    ProjectDatabases.m_cgSwordType.clear();
    ProjectDatabases.m_cgSwordType.push_back(type);
    NpcCharacter& owner = AddChara(s, 2, 500, 400);
    owner.m_bFacingRight = 1;
    cEdShot p = ShotBlock(2);
    p.m_moveType = 0;
    ShotLaunch launch;
    std::unique_ptr<ShotObject> pNew(new ShotObject());
    pNew->Init(s.m_nNextShotSerial++, owner, SWORD_COMMAND_KIND, std::make_shared<const cEdShot>(p), launch);
    ShotObject* pSword = s.m_ShotList.Add(std::move(pNew));
    EXPECT_EQ(40, pSword->m_nWidth);
    EXPECT_EQ(0, pSword->Step());
    // In front of a right-facing owner: just past its right edge, centred on it.
    const DrawRect& o = owner.m_Draw.m_Rect;
    EXPECT_DOUBLE_EQ(o.m_nScrRight + TruncateToInt(s.m_ScrollX.m_dPos) + 1, pSword->m_dX);
    EXPECT_DOUBLE_EQ(o.m_nScrTop + o.m_nDrawHeight / 2 + TruncateToInt(s.m_ScrollY.m_dPos) - 6, pSword->m_dY);
    // Its frame lasts 1/10 s (6 steps); then the sword is over.
    int nSteps = 1;
    while (pSword->Step() == 0 && nSteps < 20) ++nSteps;
    EXPECT_EQ(6, nSteps);
    // A sword whose owner is gone ends at once.
    std::unique_ptr<ShotObject> pOther(new ShotObject());
    pOther->Init(s.m_nNextShotSerial++, owner, SWORD_COMMAND_KIND, std::make_shared<const cEdShot>(p), launch);
    s.RemoveCharacter(&owner);
    EXPECT_EQ(1, pOther->Step());
}

TEST_F(ShotObjectTest, MoveKinds)
{
    PlayScene& s = StartShots();
    Hero* pHero = PlayerHero();
    ASSERT_NE(nullptr, pHero);
    NpcCharacter& user = AddChara(s, 2, 700, 300);
    // Kind 1, 4 hbl at speed 40 (4 dots a step): the turn comes on step 17.
    cEdShot p = ShotBlock(2);
    p.m_moveType = 1;
    p.m_moveParams[0] = 4;
    p.m_speed = 40;
    ShotObject* pAim = AddShot(s, user, p, 800, 300, 4, 0);
    for (int i = 1; i <= 16; ++i) {
        RunShotMoveKind(*pAim);
        ASSERT_DOUBLE_EQ(4.0, pAim->m_dVx) << i;
    }
    RunShotMoveKind(*pAim);
    EXPECT_LT(pAim->m_dVx, 0.0);  // toward the hero on the left
    EXPECT_EQ(1, pAim->m_bAimDone);
    EXPECT_EQ(16, pAim->m_nAimStart);

    // Kind 4 whose end is 0 never homes.
    p.m_moveType = 4;
    p.m_moveParams[0] = 0;
    p.m_moveParams[1] = 0;
    ShotObject* pHome = AddShot(s, user, p, 800, 300, 4, 0);
    for (int i = 0; i < 10; ++i) RunShotMoveKind(*pHome);
    EXPECT_DOUBLE_EQ(4.0, pHome->m_dVx);

    // Kind 2 toward an empty group: no turn, and the kind is done.
    p.m_moveType = 2;
    p.m_moveParams[1] = 6;
    ShotObject* pNone = AddShot(s, user, p, 800, 300, 4, 0);
    RunShotMoveKind(*pNone);
    EXPECT_DOUBLE_EQ(4.0, pNone->m_dVx);
    EXPECT_EQ(1, pNone->m_bAimDone);

    // Kind 6 whose target is defeated flies on with its last velocity.
    NpcCharacter& target = AddChara(s, 3, 900, 600);
    user.SetTarget(&target);
    p.m_moveType = 6;
    p.m_moveParams[0] = 0;
    p.m_moveParams[1] = 100;
    ShotObject* pHoming = AddShot(s, user, p, 800, 300, 4, 0);
    pHoming->SetTarget(&target);
    RunShotMoveKind(*pHoming);
    EXPECT_GT(pHoming->m_dVy, 0.0);  // turned down toward the target
    const double dVx = pHoming->m_dVx, dVy = pHoming->m_dVy;
    target.m_bDead = 1;
    target.m_dX -= 300;
    target.UpdateScreenRect();
    RunShotMoveKind(*pHoming);
    EXPECT_DOUBLE_EQ(dVx, pHoming->m_dVx);
    EXPECT_DOUBLE_EQ(dVy, pHoming->m_dVy);
    target.m_bDead = 0;

    // A wave moving right swings only vertically.
    p.m_moveType = 8;
    p.m_moveParams[0] = 2;
    p.m_moveParams[1] = 10;
    p.m_moveParams[2] = 90;
    ShotObject* pWave = AddShot(s, user, p, 800, 300, 4, 0);
    double dMin = 0, dMax = 0;
    for (int i = 0; i < 120; ++i) {
        RunShotMoveKind(*pWave);
        EXPECT_DOUBLE_EQ(4.0, pWave->m_dVx) << i;
        dMin = std::min(dMin, pWave->m_dVy);
        dMax = std::max(dMax, pWave->m_dVy);
    }
    EXPECT_LT(dMin, 0.0);
    EXPECT_GT(dMax, 0.0);
    // A wave speed of 0: no swing.
    p.m_moveParams[1] = 0;
    ShotObject* pFlat = AddShot(s, user, p, 800, 300, 4, 0);
    for (int i = 0; i < 5; ++i) RunShotMoveKind(*pFlat);
    EXPECT_DOUBLE_EQ(0.0, pFlat->m_dVy);
    // A wave amplitude far above the block's field width is kept in dots.
    p.m_moveParams[0] = 999;
    p.m_moveParams[1] = 10;
    ShotObject* pWide = AddShot(s, user, p, 800, 300, 4, 0);
    RunShotMoveKind(*pWide);
    EXPECT_DOUBLE_EQ(999 * 16.0, pWide->m_dWaveAmplitude);

    // Falling: gravity takes over at the threshold.
    p.m_moveType = 9;
    p.m_moveParams[0] = 0;
    ShotObject* pFall = AddShot(s, user, p, 800, 300, 4, 0);
    pFall->Step();
    EXPECT_EQ(0, pFall->m_bFlying);

    // An unknown move kind is reported and does nothing.
    ResetStageReports();
    p.m_moveType = 36;
    ShotObject* pBad = AddShot(s, user, p, 800, 300, 4, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, pBad->Step());
    EXPECT_DOUBLE_EQ(4.0, pBad->m_dVx);
    EXPECT_EQ("", AuditLinks());
}
