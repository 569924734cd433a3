// When characters other than the hero start acting: their action range ("画面内",
// one axis only, "全範囲"), their action groups, the jump and fall that carry an
// acting character on, and the judgement that keeps it acting once it has acted.
#include <gtest/gtest.h>

#include "tests/game/play/ShotTestSupport.h"

namespace {

struct Where {
    double dX, dY;  // from the view's top left
};
const Where ON_SCREEN = {100, 100}, RIGHT_OF_SCREEN = {1000, 100}, BELOW_SCREEN = {100, 900},
            FAR_AWAY = {1000, 900};

class NpcActivityTest : public PlayFixture {
protected:
    PlayScene& StartStage()
    {
        CurrentStage.SetSize(100, 60, 0, 0);
        CurrentStage.SetHitLevel(1);
        CurrentStage.m_cgChara[CurrentStage.CellIndex(30, 20)] = PlacedChara(0);
        return Start();
    }
    // A character of an action range (and group) at a place relative to the view.
    NpcCharacter& Add(PlayScene& s, Where w, int8_t cRange, int16_t nGroup = -1, int8_t cJudge = 0)
    {
        cEdChara def = PlacedChara(1);
        def.m_cActRange = cRange;
        def.m_bGroup = nGroup >= 0 ? 1 : 0;
        def.m_nGroupNo = nGroup >= 0 ? nGroup : 0;
        def.m_cActJudge = cJudge;
        def.m_cFly = 1;  // not falling
        NpcCharacter& c = AddChara(s, 3, s.m_ScrollX.m_dPos + w.dX, s.m_ScrollY.m_dPos + w.dY, &def);
        return c;
    }
    static void MoveTo(PlayScene& s, NpcCharacter& c, Where w)
    {
        c.m_dX = s.m_ScrollX.m_dPos + w.dX;
        c.m_dY = s.m_ScrollY.m_dPos + w.dY;
        c.ClampX(-1);
        c.ClampY(-1);
    }
};

TEST_F(NpcActivityTest, TheActionRangeRestrictsOnlyItsAxes)
{
    PlayScene& s = StartStage();
    struct Case {
        int8_t cRange;
        Where where;
        int32_t bActs;
    } cases[] = {
        {0, ON_SCREEN, 1}, {0, RIGHT_OF_SCREEN, 0}, {0, BELOW_SCREEN, 0},
        {1, ON_SCREEN, 1}, {1, BELOW_SCREEN, 1}, {1, RIGHT_OF_SCREEN, 0},  // "X座標のみ画面内"
        {2, ON_SCREEN, 1}, {2, RIGHT_OF_SCREEN, 1}, {2, BELOW_SCREEN, 0},  // "Y座標のみ画面内"
        {3, FAR_AWAY, 1},                                                   // "全範囲"
    };
    for (const Case& c : cases) {
        NpcCharacter& chara = Add(s, c.where, c.cRange);
        s.UpdateActivity();
        EXPECT_EQ(c.bActs, chara.m_bInActionRange) << int(c.cRange) << " " << c.where.dX << "," << c.where.dY;
        EXPECT_EQ(c.bActs, chara.m_bActsThisFrame) << int(c.cRange) << " " << c.where.dX << "," << c.where.dY;
        s.RemoveCharacter(&chara);
    }
}

// A character in range sets its group's flag; every character of that group then
// acts, wherever it is and wherever it stands in the list.
TEST_F(NpcActivityTest, AGroupActsWhenOneOfItsMembersIsInRange)
{
    PlayScene& s = StartStage();
    NpcCharacter& before = Add(s, FAR_AWAY, 0, 7);
    NpcCharacter& outsider = Add(s, FAR_AWAY, 0, 8);
    NpcCharacter& inRange = Add(s, ON_SCREEN, 0, 7);
    NpcCharacter& loner = Add(s, FAR_AWAY, 0);
    s.UpdateActivity();
    EXPECT_EQ(1, s.m_vActionGroups[7]);
    EXPECT_EQ(0, s.m_vActionGroups[8]);
    EXPECT_EQ(1, before.m_bActsThisFrame);
    EXPECT_EQ(0, before.m_bInActionRange);
    EXPECT_EQ(1, inRange.m_bActsThisFrame);
    EXPECT_EQ(0, outsider.m_bActsThisFrame);
    EXPECT_EQ(0, loner.m_bActsThisFrame);
    // The flags are cleared every step: with the member gone, the group rests.
    MoveTo(s, inRange, FAR_AWAY);
    s.UpdateActivity();
    EXPECT_EQ(0, s.m_vActionGroups[7]);
    EXPECT_EQ(0, before.m_bActsThisFrame);
}

// A walking character that jumps acts out of range, and one that falls once it
// has acted before; a flying one does not. Judgement type 1 keeps a character
// acting once it has acted.
TEST_F(NpcActivityTest, JumpsFallsAndTheJudgementKeepCharactersActing)
{
    PlayScene& s = StartStage();
    struct Case {
        const char* szName;
        int32_t bFlying, bJumping, bFalling, bActedOnce;
        int32_t bActs;
    } cases[] = {
        {"jumping", 0, 1, 0, 0, 1},          {"falling, never acted", 0, 0, 1, 0, 0},
        {"falling after acting", 0, 0, 1, 1, 1}, {"flying and jumping", 1, 1, 0, 1, 0},
        {"resting", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        NpcCharacter& chara = Add(s, FAR_AWAY, 0);
        chara.SetMoveMode(c.bFlying);
        chara.m_bJumping = c.bJumping;
        chara.m_bFalling = c.bFalling;
        chara.m_bActedOnce = c.bActedOnce;
        s.UpdateActivity();
        EXPECT_EQ(c.bActs, chara.m_bActsThisFrame) << c.szName;
        s.RemoveCharacter(&chara);
    }
    for (int8_t cJudge : {0, 1}) {
        NpcCharacter& chara = Add(s, ON_SCREEN, 0, -1, cJudge);
        s.UpdateActivity();
        ASSERT_EQ(1, chara.m_bActsThisFrame);
        EXPECT_EQ(1, chara.m_bActedOnce);
        MoveTo(s, chara, FAR_AWAY);
        s.UpdateActivity();
        EXPECT_EQ(cJudge, chara.m_bActsThisFrame) << int(cJudge);
        s.RemoveCharacter(&chara);
    }
}

}  // namespace
