// Volleys and formations: clones, spread, the six formations, directions, summons.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/PaletteData.h"
#include "game/play/StageReports.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/ShotTestSupport.h"

namespace {

// Collects AngleOf for every shot in list order (0 left, 90 up, 180 right), so a test can compare
// a whole volley against a list of expected angles.
std::vector<double> Angles(const PlayScene& s)
{
    std::vector<double> v;
    for (const auto& p : s.m_ShotList) v.push_back(AngleOf(*p));
    return v;
}
}  // namespace

// Each test starts a fresh scene with a group-2 user at (600, 400) and launches its volleys from
// that user, reading the results off the scene's shot list.
class ShotVolleyTest : public PlayFixture {
protected:
    PlayScene& StartShots()
    {
        ShotStage();
        PlayScene& s = Start();
        m_pUser = &AddChara(s, 2, 600, 400);
        m_pUser->SetTarget(nullptr);  // placed characters start aiming at the hero
        return s;
    }
    // A left-aimed volley at speed 40 for group 2 with the given formation and count; tests then
    // change its direction, clones or formation parameters before launching.
    cEdShot Volley(int32_t nFormation, int32_t nCount)
    {
        cEdShot p = ShotBlock(2);
        p.m_formation = static_cast<int8_t>(nFormation);
        p.m_count = static_cast<int8_t>(nCount);
        p.m_direction = 2;  // left
        p.m_speed = 40;
        return p;
    }
    // Points into the character list that AddChara appended the user to, so it stays valid only
    // for the scene StartShots began.
    NpcCharacter* m_pUser = nullptr;
};

// Clone k flies at m_angle + k * m_angleClone: with 20 clones, angle 10 and step 3 the 21 shots go
// 10, 13, ... 70, each carrying its place in the list as its clone index.
TEST_F(ShotVolleyTest, ClonesAndTheirAngles)
{
    PlayScene& s = StartShots();
    struct Row { int nClones; size_t nShots; } rows[] = {{0, 1}, {20, 21}};
    for (const Row& row : rows) {
        cEdShot p = Volley(0, 1);
        p.m_clones = static_cast<int8_t>(row.nClones);
        p.m_angle = 10;
        p.m_angleClone = 3;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        ASSERT_EQ(row.nShots, s.m_ShotList.size());
        int k = 0;
        for (const auto& pShot : s.m_ShotList) {
            EXPECT_NEAR(10 + 3 * k, AngleOf(*pShot), 1e-6) << k;
            EXPECT_EQ(k, pShot->m_sCloneIndex);
            ++k;
        }
        // Cleared between rows so the next row's count and clone indices start from an empty list.
        s.m_ShotList.clear();
    }
    // Clones above the editor's 20 are held at 20.
    cEdShot p = Volley(0, 1);
    // 100 clones give 21 shots, the base shot plus the 20 allowed.
    p.m_clones = 100;
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    EXPECT_EQ(21u, s.m_ShotList.size());
}

TEST_F(ShotVolleyTest, SpreadDrawsFromThePlayGenerator)
{
    PlayScene& s = StartShots();
    cEdShot p = Volley(0, 1);
    // The generator state is compared before and after: a launch with spread 0 must draw nothing,
    // so volleys without spread do not shift later random draws of the play.
    const uint32_t nState = s.m_Random.State();
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    EXPECT_EQ(nState, s.m_Random.State());  // spread 0: no number drawn
    s.m_ShotList.clear();
    p.m_spread = 10;
    std::set<int> seen;
    // The list is never cleared, so back() is the latest shot; angles above 180 are folded to
    // negatives (350 becomes -10), and 200 draws should reach both ends, -10 and 10.
    for (int i = 0; i < 200; ++i) {
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        const int a = static_cast<int>(std::lround(AngleOf(*s.m_ShotList.back())));
        seen.insert(a > 180 ? a - 360 : a);
    }
    EXPECT_EQ(-10, *seen.begin());
    EXPECT_EQ(10, *seen.rbegin());
}

// Formation 2 with spacing 30 spreads its shots evenly about the launch angle 0: two shots at -15
// and +15 (345, 15), three at -30, 0 and +30.
TEST_F(ShotVolleyTest, SpreadFormationSpacing)
{
    PlayScene& s = StartShots();
    struct Row { int n; std::vector<double> angles; } rows[] = {{2, {345, 15}}, {3, {330, 0, 30}}};
    for (const Row& row : rows) {
        cEdShot p = Volley(2, row.n);
        p.m_formationParams[0] = 30;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        const std::vector<double> got = Angles(s);
        ASSERT_EQ(row.angles.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(row.angles[i], got[i], 1e-6) << row.n << " " << i;
        s.m_ShotList.clear();
    }
}

// Every row must launch nothing: formations 3 and 5 without a target, a count of 0, and formation
// numbers past the table or below 0; the list is never cleared, so it stays empty throughout.
TEST_F(ShotVolleyTest, FormationsNeedingATargetAndEmptyCounts)
{
    PlayScene& s = StartShots();
    struct Row { const char* szName; int nFormation, nCount; } rows[] = {
        {"落雷 without a target", 3, 3}, {"包囲 without a target", 5, 4}, {"爆発 of 0", 4, 0},
        {"直進A of 0", 0, 0}, {"a formation past the table", 9, 3}, {"a negative formation", -1, 3}};
    ResetStageReports();
    for (const Row& row : rows) {
        cEdShot p = Volley(row.nFormation, row.nCount);
        p.m_formationParams[1] = 2;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        EXPECT_EQ(0u, s.m_ShotList.size()) << row.szName;
    }
    // With a target they launch: "包囲" all around it, moving toward it.
    NpcCharacter& target = AddChara(s, 3, 700, 500);
    m_pUser->SetTarget(&target);
    cEdShot p = Volley(5, 4);
    p.m_formationParams[0] = 4;
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    ASSERT_EQ(4u, s.m_ShotList.size());
    // The target's centre is 16 dots into its 32-dot box and each shot's centre 8 dots into its
    // 16-dot one; a positive dot product of that offset with the velocity means the shot heads
    // toward the target.
    const double cx = target.m_dX + 16, cy = target.m_dY + 16;
    for (const auto& pShot : s.m_ShotList) {
        const double dx = cx - (pShot->m_dX + 8), dy = cy - (pShot->m_dY + 8);
        EXPECT_GT(dx * pShot->m_dVx + dy * pShot->m_dVy, 0.0);
    }
    EXPECT_EQ("", AuditLinks());
}

TEST_F(ShotVolleyTest, DirectionsResolveByFacing)
{
    PlayScene& s = StartShots();
    // Direction 0 resolves by facing to 3 (right) or 2 (left) and 4 to 7 or 6, while 1, 5 and 8
    // come out the same whichever way the user faces; values outside the table, such as 13 and -3,
    // resolve as 0 does.
    struct Row { int nDir, bRight, nResolved; } rows[] = {
        {0, 1, 3}, {0, 0, 2}, {1, 1, 2}, {4, 1, 7}, {4, 0, 6}, {5, 1, 6}, {8, 0, 8}, {13, 1, 3}, {-3, 0, 2}};
    for (const Row& row : rows) {
        m_pUser->m_bFacingRight = row.bRight;
        EXPECT_EQ(row.nResolved, ResolveDirection(row.nDir, *m_pUser)) << row.nDir << " " << row.bRight;
    }
    // "前" of a right-facing user flies right, of a left-facing one left.
    m_pUser->m_bFacingRight = 1;
    cEdShot p = Volley(0, 1);
    p.m_direction = 0;
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    ASSERT_EQ(1u, s.m_ShotList.size());
    EXPECT_GT(s.m_ShotList.back()->m_dVx, 0.0);
    EXPECT_GT(s.m_ShotList.back()->m_dX, m_pUser->m_dX);
    // Aimed without a target: the facing direction.
    ShotLaunch launch;
    LaunchContext ctx;
    ctx.m_pUser = m_pUser;
    ctx.m_pParams = std::make_shared<const cEdShot>(p);
    // With no target AimTargetAngle falls back to the facing: 180 (right) for a right-facing user
    // and 0 (left) otherwise, in the same convention as AngleOf.
    EXPECT_DOUBLE_EQ(180.0, AimTargetAngle(0, 0, ctx, launch));
    m_pUser->m_bFacingRight = 0;
    EXPECT_DOUBLE_EQ(0.0, AimTargetAngle(0, 0, ctx, launch));
}

TEST_F(ShotVolleyTest, RowsAndStacksPerDirection)
{
    PlayScene& s = StartShots();
    const DrawRect& r = m_pUser->m_Draw.m_Rect;
    // Placements read the view through truncated scroll positions, so the expected map coordinates
    // add the truncated values to the user's screen rectangle.
    const int32_t SX = TruncateToInt(s.m_ScrollX.m_dPos), SY = TruncateToInt(s.m_ScrollY.m_dPos);
    struct Row { int nFormation, nDir; int nX, nY, nStepX, nStepY; } rows[] = {
        // a row of three 16-dot shots 1 hbl apart, left of the user, centred on it
        {0, 2, SX + r.m_nScrLeft - 16 + 1, SY + r.m_nScrTop + r.m_nDrawHeight / 2 - 8 - 2 * (8 + 8), 0, 32},
        {0, 6, SX + r.m_nScrLeft + r.m_nDrawWidth / 2 - 8 - 2 * (8 + 8), SY + r.m_nScrTop - 16, 32, 0},
        // a stack from the user's feet
        {1, 3, SX + r.m_nScrRight + 1, SY + r.m_nScrBottom - 16 + 1, 0, -32},
    };
    // Example of the first row: spacing 1 hbl makes a 32-dot step between 16-dot shots, and
    // starting 2 * (8 + 8) above centre - 8 puts the middle shot of the three exactly on the
    // user's centre line.
    for (const Row& row : rows) {
        cEdShot p = Volley(row.nFormation, 3);
        p.m_direction = static_cast<int8_t>(row.nDir);
        p.m_formationParams[0] = 1;
        LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
        ASSERT_EQ(3u, s.m_ShotList.size());
        int k = 0;
        for (const auto& pShot : s.m_ShotList) {
            EXPECT_DOUBLE_EQ(row.nX + k * row.nStepX, pShot->m_dX) << row.nFormation << " " << row.nDir << " " << k;
            EXPECT_DOUBLE_EQ(row.nY + k * row.nStepY, pShot->m_dY) << row.nFormation << " " << row.nDir << " " << k;
            ++k;
        }
        s.m_ShotList.clear();
    }
}

// 127 rows of 21 shots each would far exceed SHOT_LIVE_CAP; the launch stops at the cap, and every
// shot it made must also be filed in one of the scene's shot groups.
TEST_F(ShotVolleyTest, ThunderIsHeldAtTheCap)
{
    PlayScene& s = StartShots();
    NpcCharacter& target = AddChara(s, 3, 700, 500);
    m_pUser->SetTarget(&target);
    cEdShot p = Volley(3, 127);
    p.m_direction = 7;
    p.m_clones = 20;
    p.m_formationParams[1] = 999;  // columns held at 50
    p.m_formationParams[2] = 1;
    ResetStageReports();
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    EXPECT_EQ(static_cast<size_t>(SHOT_LIVE_CAP), s.m_ShotList.size());
    size_t nGrouped = 0;
    for (auto& g : s.m_ShotGroups) nGrouped += g.size();
    EXPECT_EQ(s.m_ShotList.size(), nGrouped);
    s.m_ShotList.clear();
    // One row of 50 columns.
    p.m_count = 1;
    p.m_clones = 0;
    LaunchShotVolley(&s.m_ShotList, m_pUser, nullptr, p);
    EXPECT_EQ(50u, s.m_ShotList.size());
}

TEST_F(ShotVolleyTest, SummonsOnlyComputerControlledCharacters)
{
    StartShots();
    // The palette is swapped for two entries and restored at the end so later tests see the
    // project's own list.
    const CheckedVector<cEdChara> saved = ProjectCommonPalette.m_cgChara;
    ProjectCommonPalette.m_cgChara.clear();
    ProjectCommonPalette.m_cgChara.push_back(PlacedChara(0));
    ProjectCommonPalette.m_cgChara.push_back(PlacedChara(1));
    cEdShot p = Volley(0, 1);
    p.m_summonPaletteKind = 0;
    const size_t nBefore = CharaList.size();
    p.m_summonIndex = 0;
    // Entry 0 is PlacedChara(0), the kind ShotStage places as the hero; summoning it must leave
    // the character list unchanged.
    LaunchSummonChara(m_pUser, nullptr, p);
    EXPECT_EQ(nBefore, CharaList.size());
    p.m_summonIndex = 5;  // outside the palette: nothing
    LaunchSummonChara(m_pUser, nullptr, p);
    EXPECT_EQ(nBefore, CharaList.size());
    p.m_summonIndex = 1;
    p.m_summonForceMode = 2;
    p.m_force = 8;  // the editor allows 8: the definition's own group
    ResetStageReports();
    LaunchSummonChara(m_pUser, nullptr, p);
    ASSERT_EQ(nBefore + 1, CharaList.size());
    EXPECT_EQ(1, CharaList.back()->m_nGroup);
    ProjectCommonPalette.m_cgChara = saved;
    EXPECT_EQ("", AuditLinks());
}

// A summoned item appears at the launch point in front of its user (the point of
// its formation, a box of 32 dots) and lives the command's range; an entry outside
// the palette summons nothing.
TEST_F(ShotVolleyTest, SummonedItemsAppearInFrontOfTheirUser)
{
    PlayScene& s = StartShots();
    const CheckedVector<cEdItem> saved = ProjectCommonPalette.m_cgItem;
    cEdItem item;
    item.m_nGraphicNo = 2;
    ProjectCommonPalette.m_cgItem.clear();
    ProjectCommonPalette.m_cgItem.push_back(item);
    cEdShot p = Volley(0, 1);
    p.m_summonPaletteKind = 0;
    p.m_direction = 0;  // the user's front
    p.m_useRange = 1;
    p.m_range = 80;  // 8 s
    struct Row {
        int16_t nIndex;
        size_t nMade;
    } rows[] = {{0, 1}, {1, 0}, {-1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nIndex);
        p.m_summonIndex = row.nIndex;
        const size_t nBefore = ItemList.size();
        const int32_t nSerial = s.m_nNextItemSerial;
        LaunchSummonItem(m_pUser, nullptr, p);
        ASSERT_EQ(nBefore + row.nMade, ItemList.size());
        // The item serial advances by exactly the number of items made, so a failed summon uses no
        // serial.
        EXPECT_EQ(nSerial + static_cast<int32_t>(row.nMade), s.m_nNextItemSerial);
        if (!row.nMade) continue;
        const ItemObject& summoned = *ItemList.back();
        // Beside the user on its row, on its front side: not a screen or a margin away.
        const double dAhead = m_pUser->m_bFacingRight ? summoned.m_dX - m_pUser->m_dX : m_pUser->m_dX - summoned.m_dX;
        EXPECT_LT(0.0, dAhead);
        EXPECT_GE(64.0, dAhead);
        EXPECT_GE(32.0, std::fabs(summoned.m_dY - m_pUser->m_dY)) << summoned.m_dY << " " << m_pUser->m_dY;
        EXPECT_TRUE(summoned.IsInsideArea(0));
        // A range of 80 tenths is 8 s: 480 frames at 6 frames per tenth, times the logic steps the
        // scene runs each frame.
        EXPECT_EQ(80 * 6 * s.LogicSteps(), summoned.m_nLifetime);
    }
    ProjectCommonPalette.m_cgItem = saved;
    EXPECT_EQ("", AuditLinks());
}
