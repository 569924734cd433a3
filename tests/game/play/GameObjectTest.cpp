// The game-object base: clamping and its result codes, scaling, step speeds,
// impacts, the area tests, the aim solver and the small helpers.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "datamodel/CommandRecord.h"
#include "datamodel/cEdMove.h"
#include "game/play/FlowInstance.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawDevice.h"
#include "tests/game/play/PlayFixture.h"

namespace {
// A quiet NaN, used to check that truncation, speed steps and the aim solver turn non-finite input
// into finite results.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// A character that counts the moves its slots report.
class CountingChara : public NpcCharacter {
public:
    // Counts each horizontal move the object reports and returns 0; the scale and aimed-step tests
    // read the counts to see whether a move was reported.
    int32_t OnMovedX() override
    {
        ++m_nMovedX;
        return 0;
    }
    int32_t OnMovedY() override
    {
        ++m_nMovedY;
        return 0;
    }
    // Both counters start at zero for every new character, so each test row begins from no
    // reported moves.
    int m_nMovedX = 0, m_nMovedY = 0;
};

// Sets the current and base sizes, both logical and drawn, to the same value, so the object starts
// unscaled. The tests then expect the far edge at position + size - 1, for example left 500 and
// right 531 for a 32-dot box.
void Box(GameObject& o, int32_t nWidth, int32_t nHeight)
{
    o.m_nWidth = o.m_nBaseWidth = nWidth;
    o.m_nHeight = o.m_nBaseHeight = nHeight;
    o.m_Draw.m_Rect.m_nDrawWidth = o.m_Draw.m_Rect.m_nBaseDrawWidth = nWidth;
    o.m_Draw.m_Rect.m_nDrawHeight = o.m_Draw.m_Rect.m_nBaseDrawHeight = nHeight;
}
}  // namespace

// Fixture whose Scene() builds a bare stage and then narrows the scroll limits, so the view
// limits, the stage proper and the world are three distinct ranges on each axis.
class GameObjectTest : public PlayFixture {
protected:
    // A 40 x 30 stage; the view limits inside the stage proper.
    PlayScene& Scene()
    {
        // A 40 x 30 cell stage with 32-dot cells; ClampTable's comment gives the dot ranges this
        // yields. The scroll minimum and maximum set next are the view limits that clamp mode 0
        // uses.
        PlayScene& s = Bare(40, 30);
        s.m_ScrollX.m_nMin = 384;
        s.m_ScrollX.m_nMax = 1536;
        s.m_ScrollY.m_nMin = 352;
        s.m_ScrollY.m_nMax = 1216;
        return s;
    }
};

// TruncateToInt drops the fraction toward zero, so -2.9 gives -2. It saturates at the int32 limits
// for huge values and infinities, and maps NaN to 0.
TEST(TruncateToIntTest, SaturatesAndTakesNaNAsZero)
{
    struct Row { double d; int32_t n; } rows[] = {
        {0.0, 0}, {2.9, 2}, {-2.9, -2}, {2147483646.5, 2147483646}, {3e9, INT32_MAX}, {-3e9, INT32_MIN},
        {INF, INT32_MAX}, {-INF, INT32_MIN}, {NaN, 0},
    };
    // Each row streams its input, so a failing check names the value that failed.
    for (const Row& r : rows) EXPECT_EQ(r.n, TruncateToInt(r.d)) << r.d;
}

// Clamp modes, as the rows show. Mode 0 keeps the object within the view limits, mode 1 within the
// stage proper and mode 2 within the world; other modes leave the position alone. Clamping to a
// bound returns 0 in modes 0 and 1 and 3 in mode 2. A position left as it is returns 1 when it
// lies outside the view limits and 2 when it also lies outside the stage proper. On y the low side
// gives 1 to 3 and the high side 4 to 6; on x both sides give 1 to 3.
TEST_F(GameObjectTest, ClampTable)
{
    Scene();
    // stage proper x 320..1600, world 1920, view limits 384..1536;
    // y 320..1280, world 1600, view limits 352..1216
    struct Row { int bY, nMode; double dIn; int nCode; double dOut; } rows[] = {
        {0, 0, 300, 0, 384}, {0, 0, 1520, 0, 1504}, {0, 0, 500, 0, 500},
        {0, 1, 300, 0, 320}, {0, 1, 1580, 0, 1568}, {0, 1, 370, 1, 370}, {0, 1, 1510, 1, 1510}, {0, 1, 500, 0, 500},
        {0, 2, -5, 3, 0}, {0, 2, 1900, 3, 1888}, {0, 2, 300, 2, 300}, {0, 2, 1580, 2, 1580},
        {0, 2, 370, 1, 370}, {0, 2, 1510, 1, 1510}, {0, 2, 500, 0, 500},
        {0, 7, -5, 0, -5},
        {1, 0, 300, 0, 352}, {1, 0, 1200, 0, 1184},
        {1, 1, 300, 0, 320}, {1, 1, 1270, 0, 1248}, {1, 1, 340, 1, 340}, {1, 1, 1190, 4, 1190}, {1, 1, 500, 0, 500},
        {1, 2, -3, 3, 0}, {1, 2, 1590, 6, 1568}, {1, 2, 300, 2, 300}, {1, 2, 1270, 5, 1270},
        {1, 2, 340, 1, 340}, {1, 2, 1190, 4, 1190}, {1, 2, 500, 0, 500},
        {1, 9, 100.5, 0, 100.5},
    };
    for (const Row& r : rows) {
        // A fresh object for every row, so no clamp result carries over into the next row.
        GameObject o;
        Box(o, 32, 32);
        // A reference to the tested axis's position, so one row layout covers both ClampX and
        // ClampY.
        double& dPos = r.bY ? o.m_dY : o.m_dX;
        dPos = r.dIn;
        const int32_t nCode = r.bY ? o.ClampY(r.nMode) : o.ClampX(r.nMode);
        const char* szAxis = r.bY ? "y" : "x";
        EXPECT_EQ(r.nCode, nCode) << szAxis << " mode " << r.nMode << " at " << r.dIn;
        EXPECT_DOUBLE_EQ(r.dOut, dPos) << szAxis << " mode " << r.nMode << " at " << r.dIn;
        // After any clamp, even with an unknown mode, the far edge and the cell indices must
        // follow the final position. Cells are truncated dots shifted right by 5 (32-dot cells):
        // 1510 gives cell 47 and its far edge 1541 gives cell 48.
        const double dFar = r.bY ? o.m_dBottom : o.m_dRight;
        EXPECT_DOUBLE_EQ(r.dOut + 31, dFar);
        EXPECT_EQ(TruncateToInt(r.dOut) >> 5, r.bY ? o.m_nCellTop : o.m_nCellLeft);
        EXPECT_EQ(TruncateToInt(r.dOut + 31) >> 5, r.bY ? o.m_nCellBottom : o.m_nCellRight);
    }
}

// ApplySpeed adds the speed to the position but caps each step at the hit level's limit, so 9
// moves 6 dots. A NaN or infinite speed moves nothing, and the speed is left finite afterwards.
// The argument is the clamp mode, whose code ApplySpeed returns.
TEST_F(GameObjectTest, ApplySpeedLimitsAndStopsOnNonFiniteSpeeds)
{
    Scene();  // hit level 10: at most 6 dots a step
    struct Row { double dSpeed, dMoved; } rows[] = {{2.5, 2.5}, {9.0, 6.0}, {-9.0, -6.0}, {NaN, 0.0}, {INF, 0.0}, {-INF, 0.0}};
    for (const Row& r : rows) {
        GameObject o;
        Box(o, 32, 32);
        o.m_dX = o.m_dY = 600.0;
        o.m_dSpeedX = o.m_dSpeedY = r.dSpeed;
        EXPECT_EQ(0, o.ApplySpeedX(2));
        EXPECT_EQ(0, o.ApplySpeedY(2));
        EXPECT_DOUBLE_EQ(600.0 + r.dMoved, o.m_dX) << r.dSpeed;
        EXPECT_DOUBLE_EQ(600.0 + r.dMoved, o.m_dY) << r.dSpeed;
        // Only the horizontal speed's finiteness is asserted; the vertical speed is checked only
        // through the position.
        EXPECT_TRUE(std::isfinite(o.m_dSpeedX));
    }
    // the clamp's codes come through: into the world's bottom
    GameObject o;
    Box(o, 32, 32);
    // 1565 + 5 = 1570 passes the world's bottom bound of 1600 - 32 = 1568. Mode 2 clamps the
    // object there and returns 6, as in ClampTable's row for y at 1590.
    o.m_dY = 1565.0;
    o.m_dSpeedY = 5.0;
    EXPECT_EQ(6, o.ApplySpeedY(2));
    EXPECT_DOUBLE_EQ(1568.0, o.m_dY);
}

// Scaling from 1 to 2 doubles the sizes and the draw offset. The horizontal centre stays at 516,
// so x becomes 484. The feet stay put: the bottom edge 631 is kept, giving top 568. With
// m_bOldGiantFlyStart at 0, the growth of the draw offset (4 to 8) moves the top down by 4 more;
// with it at 1 it is ignored.
TEST_F(GameObjectTest, SetScaleOneToTwoKeepsTheCentreAndTheFeet)
{
    Scene();
    struct Row { int bOldOption; int32_t nDrawOffY; double dTop; } rows[] = {
        {0, 0, 600 - 32}, {1, 0, 600 - 32}, {0, 4, 600 + 4 - 32}, {1, 4, 600 - 32},
    };
    for (const Row& r : rows) {
        ProjectSystemData.m_bOldGiantFlyStart = r.bOldOption;
        CountingChara c;
        Box(c, 32, 32);
        c.m_Draw.m_Rect.m_nDrawOffY = c.m_Draw.m_Rect.m_nBaseDrawOffY = r.nDrawOffY;
        c.m_dX = 500.0;
        c.m_dY = 600.0;
        c.SetScale(2, 1);
        EXPECT_EQ(64, c.m_nWidth);
        EXPECT_EQ(64, c.m_nHeight);
        EXPECT_EQ(64, c.m_Draw.m_Rect.m_nDrawWidth);
        EXPECT_EQ(2 * r.nDrawOffY, c.m_Draw.m_Rect.m_nDrawOffY);
        EXPECT_DOUBLE_EQ(500.0 + 16, c.m_dX + c.m_nWidth / 2);  // the horizontal centre stays
        EXPECT_DOUBLE_EQ(r.dTop, c.m_dY) << r.bOldOption << " " << r.nDrawOffY;
        // The vertical shift is reported exactly once through OnMovedY.
        EXPECT_EQ(1, c.m_nMovedY);
        // Repeating the current multiplier returns before any resize or move, so the move count
        // stays at 1.
        c.SetScale(2, 2);  // the same multiplier changes nothing
        EXPECT_EQ(64, c.m_nWidth);
        EXPECT_EQ(1, c.m_nMovedY);
    }
}

// ImpactSpeeds writes speeds from a strength and a direction. Strength 0 leaves both outputs
// untouched; a zero direction zeroes both outputs. A higher hit level, more steps per frame, gives
// smaller per-step speeds. For straight down at strength 4 in one step, y is the positive root of
// v^2 + v - 128 = 0.
TEST_F(GameObjectTest, ImpactSpeeds)
{
    struct Row { int nSteps; int8_t cStrength; double dx, dy, dOutX, dOutY; } rows[] = {
        {1, 0, 3, -1, 7.0, 7.0},  // strength 0: the outputs stay as they were
        {1, 4, 0, 0, 0.0, 0.0},   // no direction
        {1, 4, 3, -1, 9.310708435174291, -5.178908345800274},
        {3, 4, 3, -1, 5.492642282116549, -3.1035694783914303},
        {1, 4, 0, 2, 0.0, (std::sqrt(1 + 128 * 4.0) - 1) / 2},
    };
    for (const Row& r : rows) {
        CurrentStage.SetHitLevel(r.nSteps);
        GameObject o;
        // The outputs start at 7, so a call that writes nothing is distinguishable from one that
        // writes zero.
        double x = 7.0, y = 7.0;
        o.ImpactSpeeds(x, y, r.cStrength, r.dx, r.dy);
        EXPECT_DOUBLE_EQ(r.dOutX, x) << r.nSteps << " " << int(r.cStrength);
        EXPECT_DOUBLE_EQ(r.dOutY, y) << r.nSteps << " " << int(r.cStrength);
    }
}

// IsOutsideArea tests each enabled edge of the area against the view widened by its margin, 2
// cells = 64 dots here. Left: the right edge at or beyond 436 = 500 - 64. Right: the left edge at
// or beyond 1204 = 1140 + 64. Touching any world border counts as outside whatever the flags, but
// an object flagged on screen is never outside.
TEST_F(GameObjectTest, OutsideAreaTable)
{
    PlayScene& s = Scene();
    s.m_ScrollX.m_dPos = 500.0;
    s.m_ScrollY.m_dPos = 400.0;
    auto area = [](int l, int r, int t, int b) {
        StageSubRecord a;
        a.m_bLeft = l;
        a.m_bRight = r;
        a.m_bTop = t;
        a.m_bBottom = b;
        a.m_nLeftMargin = a.m_nRightMargin = a.m_nTopMargin = a.m_nBottomMargin = 2;
        return a;
    };
    // view 500..1140 x 400..880; margins of 64 dots
    struct Row { int l, r, t, b; double x, y; int bOnScreen, bOut; const char* szWhy; } rows[] = {
        {1, 0, 0, 0, 500 - 64 - 31, 600, 0, 1, "right edge at the left margin"},
        {1, 0, 0, 0, 500 - 64 - 30, 600, 0, 0, "right edge inside the left margin"},
        {0, 0, 0, 0, 500 - 64 - 31, 600, 0, 0, "left edge off"},
        {0, 1, 0, 0, 500 + 640 + 64, 600, 0, 1, "left edge at the right margin"},
        {0, 1, 0, 0, 500 + 640 + 63, 600, 0, 0, "inside the right margin"},
        {0, 0, 1, 0, 600, 400 - 64 - 31, 0, 1, "bottom edge at the top margin"},
        {0, 0, 1, 0, 600, 400 - 64 - 30, 0, 0, "inside the top margin"},
        {0, 0, 0, 1, 600, 400 + 480 + 64, 0, 1, "top edge at the bottom margin"},
        {0, 0, 0, 1, 600, 400 + 480 + 63, 0, 0, "inside the bottom margin"},
        {1, 1, 1, 1, 0, 600, 0, 1, "at the world's left"},
        {0, 0, 0, 0, 0, 600, 0, 1, "world's left with every edge off"},
        {0, 0, 0, 0, 1920 - 32, 600, 0, 1, "touching the world's right"},
        {0, 0, 0, 0, 600, 0, 0, 1, "at the world's top"},
        {0, 0, 0, 0, 600, 1600 - 32, 0, 1, "touching the world's bottom"},
        {0, 0, 0, 0, 1920 - 33, 1600 - 33, 0, 0, "one dot inside the world"},
        {1, 1, 1, 1, 0, 0, 1, 0, "on screen: never outside"},
    };
    for (const Row& r : rows) {
        GameObject o;
        Box(o, 32, 32);
        o.m_dX = r.x;
        o.m_dY = r.y;
        // Mode -1 is no clamp mode, so this only refreshes the edges and cells from the position
        // set above.
        o.ClampX(-1);
        o.ClampY(-1);
        // The on-screen flag is stored state that IsOutsideArea reads; it is set here after the
        // edges are refreshed.
        o.m_bOnScreen = r.bOnScreen;
        EXPECT_EQ(r.bOut, o.IsOutsideArea(area(r.l, r.r, r.t, r.b)) ? 1 : 0) << r.szWhy;
    }
}

// IsInsideArea(1) tests the world and IsInsideArea(0) the stage proper. IsOnScreen needs the box
// to overlap the 640 x 480 view at 500..1139 x 400..879. A right edge of 499 misses it and 500
// overlaps it. A top at 880 is just below, and with the arguments (0, 1) only the horizontal
// overlap counts.
TEST_F(GameObjectTest, InsideAreaAndOnScreen)
{
    PlayScene& s = Scene();
    s.m_ScrollX.m_dPos = 500.0;
    s.m_ScrollY.m_dPos = 400.0;
    // One object is reused; every row refreshes its edges with ClampX(-1) and ClampY(-1) before
    // the area tests read them.
    GameObject o;
    Box(o, 32, 32);
    struct Row { double x, y; int bWorld, bStage, bScreen, bScreenX; } rows[] = {
        {600, 600, 1, 1, 1, 1},
        {100, 600, 1, 0, 0, 0},      // in the margin: in the world only
        {-1, 600, 0, 0, 0, 0},
        {500 - 32, 600, 1, 1, 0, 0},  // right edge one dot left of the view
        {500 - 31, 600, 1, 1, 1, 1},
        {600, 400 + 480, 1, 1, 0, 1}, // below the view: on screen across only
    };
    for (const Row& r : rows) {
        o.m_dX = r.x;
        o.m_dY = r.y;
        o.ClampX(-1);
        o.ClampY(-1);
        EXPECT_EQ(r.bWorld, o.IsInsideArea(1) ? 1 : 0) << r.x << "," << r.y;
        EXPECT_EQ(r.bStage, o.IsInsideArea(0) ? 1 : 0) << r.x << "," << r.y;
        EXPECT_EQ(r.bScreen, o.IsOnScreen() ? 1 : 0) << r.x << "," << r.y;
        EXPECT_EQ(r.bScreenX, o.IsOnScreenAxes(0, 1) ? 1 : 0) << r.x << "," << r.y;
    }
}

// The screen rectangle is the position minus the draw offset minus the truncated view position,
// truncated again. Left = trunc(400.9 - 3 - 100) = 297 and top = trunc(300.5 + 2 - 50) = 252.
// Right and bottom add the draw size minus 1.
TEST_F(GameObjectTest, ScreenRectTruncatesTheViewPosition)
{
    PlayScene& s = Scene();
    s.m_ScrollX.m_dPos = 100.7;
    s.m_ScrollY.m_dPos = 50.2;
    GameObject o;
    Box(o, 32, 48);
    o.m_Draw.m_Rect.m_nDrawOffX = 3;
    o.m_Draw.m_Rect.m_nDrawOffY = -2;
    o.m_dX = 400.9;
    o.m_dY = 300.5;
    o.UpdateScreenRect();
    EXPECT_EQ(TruncateToInt(400.9 - 3 - 100), o.m_Draw.m_Rect.m_nScrLeft);
    EXPECT_EQ(o.m_Draw.m_Rect.m_nScrLeft + 31, o.m_Draw.m_Rect.m_nScrRight);
    EXPECT_EQ(TruncateToInt(300.5 + 2 - 50), o.m_Draw.m_Rect.m_nScrTop);
    EXPECT_EQ(o.m_Draw.m_Rect.m_nScrTop + 47, o.m_Draw.m_Rect.m_nScrBottom);
}

// Move modes set the flying flag and the block mode as tabled. Mode 4 is rejected and leaves the
// mode-3 settings.
TEST_F(GameObjectTest, MoveModeGravityDecelerationAndPerStep)
{
    Scene();
    GameObject o;
    struct Mode { int32_t n, bFlying, nBlock; } modes[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}};
    for (const Mode& m : modes) {
        o.SetMoveMode(m.n);
        EXPECT_EQ(m.bFlying, o.m_bFlying);
        EXPECT_EQ(m.nBlock, o.m_cBlockMode);
    }
    o.SetMoveMode(4);  // not a mode: nothing changes
    EXPECT_EQ(1, o.m_bFlying);
    EXPECT_EQ(2, o.m_cBlockMode);

    CurrentStage.m_dGravity = 0.4;
    CurrentStage.SetHitLevel(2);
    o.SetMoveMode(0);
    o.m_dSpeedY = 1.0;
    // On the ground, gravity 0.4 at hit level 2 adds 0.1 a step. In mode 1, flying, the speed is
    // left alone.
    o.ApplyGravity();
    EXPECT_DOUBLE_EQ(1.1, o.m_dSpeedY);
    o.SetMoveMode(1);
    o.ApplyGravity();
    EXPECT_DOUBLE_EQ(1.1, o.m_dSpeedY);
    // PerStep divides a per-second value by the hit level and by 60: 120 / 2 / 60 = 1.
    EXPECT_DOUBLE_EQ(120.0 / 2 / 60, PerStep(120.0));

    // Decelerate brings a speed toward zero by m_dDecel and stops at zero instead of crossing it,
    // so 0.3 becomes 0 rather than -0.2. With the flag off the speed is unchanged.
    o.m_dDecel = 0.5;
    struct Row { double dIn; int bOn; double dOut; } rows[] = {{2.0, 1, 1.5}, {0.3, 1, 0.0}, {-0.3, 1, 0.0}, {-2.0, 1, -1.5}, {0.0, 1, 0.0}, {2.0, 0, 2.0}};
    for (const Row& r : rows) {
        double v = r.dIn;
        o.Decelerate(v, r.bOn);
        EXPECT_DOUBLE_EQ(r.dOut, v) << r.dIn;
    }
    o.m_bFacingRight = 1;
    EXPECT_EQ(1, o.FacingSign());
    o.m_bFacingRight = 0;
    EXPECT_EQ(-1, o.FacingSign());
}

// SpanOverlap reports 1 when the chosen part of a 32-dot span at 100 meets lo..hi. With no option
// set, only the centre 116 is tested. The back half reaches down to 99, and the front half extends
// by the given extra dots. The whole span runs from 100 to 132. The margin shrinks the tested
// range, so 130..200 with margin 5 no longer meets it.
TEST(SpanOverlapTest, Table)
{
    struct Row { int32_t pos, size, lo, hi, margin, back, front, whole, n; } rows[] = {
        {100, 32, 116, 116, 0, 0, 0, 0, 1},   // the centre point alone
        {100, 32, 117, 200, 0, 0, 0, 0, 0},
        {100, 32, 117, 200, 0, 0, 5, 0, 1},   // the front half and 5 more
        {100, 32, 0, 83, 0, 1, 0, 0, 0},      // back half reaches 100 - 1
        {100, 32, 0, 99, 0, 1, 0, 0, 1},
        {100, 32, 0, 100, 0, 0, 0, 1, 1},     // whole: from the position
        {100, 32, 132, 200, 0, 0, 0, 1, 1},
        {100, 32, 130, 200, 5, 0, 0, 1, 0},   // the margin narrows the range
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.n, SpanOverlap(r.pos, r.size, r.lo, r.hi, r.margin, r.back, r.front, r.whole))
            << r.lo << ".." << r.hi << " " << r.back << " " << r.front << " " << r.whole;
}

// WaveVelocity returns amplitude x angular rate / hit level: 10 x (pi/2) / 2 at phase 0. It
// advances the phase by its step argument, 2.0. WaveAcceleration at phase 2 uses time 2 / 2 = 1,
// giving -10 k^2 sin(k) / 4.
TEST_F(GameObjectTest, WaveStepsThePhaseAndWrapsOnce)
{
    CurrentStage.SetHitLevel(2);
    double dPhase = 0.0;
    const double k = 90 * 3.14159265358979323846 / 180;
    EXPECT_DOUBLE_EQ(10 * k / 2, WaveVelocity(10, 90, dPhase, 2.0, 0.0));
    EXPECT_DOUBLE_EQ(2.0, dPhase);
    EXPECT_NEAR(-10 * k * k * std::sin(k * 1.0) / 4, WaveAcceleration(10, 90, dPhase, 2.0, 0.0), 1e-12);
    // 719 + 2 = 721 passes the 720-step turn and wraps once, to 1.
    dPhase = 719.0;  // 360 x 2 steps is a whole turn
    WaveVelocity(10, 90, dPhase, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(1.0, dPhase);
}

// AimSolver aims at a point at the given speed and returns 1 on arrival, else 0. The direction is
// 2 for right, 1 for left, and 0 at zero distance. A negative speed flees diagonally at unit
// length, or straight back with no-diagonal set. The scroll's auto speed is subtracted, added,
// ignored or led per the row labels.
TEST_F(GameObjectTest, AimSolverTable)
{
    PlayScene& s = Scene();
    GameObject plain, synced;
    synced.m_bScrollSync = 1;
    const double h = 1 / std::sqrt(2.0);
    struct Row {
        double kx, ky;
        int bAtLimitX;
        int bCarries;
        const GameObject* pTarget;
        int bSelfSync, bNoDiagonal, bCheck;
        double fx, fy, tx, ty, speed;
        int nResult;
        double vx, vy;
        int nDir;
        const char* szWhy;
    } rows[] = {
        {0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.6, 0.8, 2, "(3,4) at speed 1"},
        {0, 0, 0, 0, nullptr, 0, 0, 1, 5, 5, 5, 5, 1, 1, 0.0, 0.0, 0, "distance 0: arrived"},
        {0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, -3, 4, 2, 0, -1.2, 1.6, 1, "to the left"},
        {0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 3, 4, -1, 0, -h, -h, 1, "negative speed: away on both axes"},
        {0, 0, 0, 0, nullptr, 0, 1, 0, 0, 0, 3, 4, -1, 0, -0.6, -0.8, 1, "negative speed, no diagonal"},
        // compensation with the scroll at 0.5 across and 0.25 down
        {0.5, 0.25, 0, 0, &plain, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.1, 0.55, 2, "0/0: subtracted"},
        {0.5, 0.25, 0, 0, &plain, 1, 0, 0, 0, 0, 3, 4, 1, 0, 0.1, 0.55, 2, "1/0: subtracted"},
        {0.5, 0.25, 0, 0, &synced, 1, 0, 0, 0, 0, 3, 4, 1, 0, 0.6, 0.8, 2, "1/1: none"},
        {0.5, 0.25, 0, 0, nullptr, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.6, 0.8, 2, "no target: none"},
        {0.5, 0.25, 1, 0, &plain, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.6, 0.55, 2, "across at its limit: not counted"},
        {0.5, 0.25, 0, 1, &plain, 0, 0, 0, 0, 0, 3, 4, 1, 0, 1.1, 1.05, 2, "scroll carries: added"},
        {0.5, 0.25, 0, 1, &synced, 1, 0, 0, 0, 0, 3, 4, 1, 0, 1.1, 1.05, 2, "scroll carries, 1/1: added"},
        {0.5, 0.25, 0, 1, nullptr, 0, 0, 0, 0, 0, 3, 4, 1, 0, 1.1, 1.05, 2, "scroll carries, no target: added"},
        // the diagonal case of a negative speed
        {0.5, 0.25, 0, 0, &plain, 0, 0, 0, 0, 0, 3, 4, -1, 0, -h, -h, 1, "diagonal 0/0: none"},
        {0.5, 0.25, 0, 0, &synced, 0, 0, 0, 0, 0, 3, 4, -1, 0, -h - 0.5, -h - 0.25, 1, "diagonal 0/1: subtracted"},
        {0.5, 0.25, 0, 0, &plain, 1, 0, 0, 0, 0, 3, 4, -1, 0, -h - 0.5, -h - 0.25, 1, "diagonal 1/0: subtracted"},
        {0.5, 0.25, 0, 0, &synced, 1, 0, 0, 0, 0, 3, 4, -1, 0, -h, -h, 1, "diagonal 1/1: none"},
        {0.5, 0.25, 0, 1, &plain, 0, 0, 0, 0, 0, 3, 4, -1, 0, -h + 0.5, -h + 0.25, 1, "diagonal, scroll carries"},
        // lead: a target carried by the scroll
        {0.5, 0, 0, 0, &synced, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.8699090833947007, 0.4932121111929344, 2, "lead, y major"},
        {0.5, 0.25, 0, 0, &synced, 0, 0, 0, 0, 0, -4, 1, 1, 0, -0.9918994997492481, 0.6229748749373121, 1, "lead, x major"},
        {0.5, 0, 0, 0, &synced, 0, 0, 0, 0, 0, 3, 4, 0.1, 0, 0.06, 0.08, 9, "negative discriminant: step 3's velocity"},
        {0.5, 0, 0, 0, &synced, 0, 0, 0, 0, 0, 3, 0, 0.5, 0, 0.5, 0.0, 9, "lead at the speed of the scroll: no time to meet"},
        {0, 0, 0, 0, &synced, 0, 0, 0, 0, 0, 3, 4, 1, 0, 0.6, 0.8, 2, "lead without scroll: nothing to lead"},
        // arrival
        {0, 0, 0, 0, nullptr, 0, 0, 1, 0, 0, 0.5, -0.5, 1, 1, h, -h, 2, "within a step: arrived"},
        {0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0.5, -0.5, 1, 0, h, -h, 2, "no arrival check"},
        {0, 0, 0, 0, nullptr, 0, 0, 1, 0, 0, 1.0, 0.0, 1, 0, 1.0, 0.0, 2, "exactly a step away: not yet"},
    };
    for (const Row& r : rows) {
        // The scroll's auto speeds, the horizontal at-limit flag and the old chase option are set
        // per row; the vertical limit flag always stays 0.
        s.m_ScrollX.m_dAutoSpeed = r.kx;
        s.m_ScrollY.m_dAutoSpeed = r.ky;
        s.m_ScrollX.m_bAtLimit = r.bAtLimitX;
        s.m_ScrollY.m_bAtLimit = 0;
        ProjectSystemData.m_bOldAutoScrollChase = r.bCarries;
        // Outputs start at 99 and 9, so the rows whose expected direction is 9 show the fallback
        // paths leaving the direction unwritten.
        double vx = 99, vy = 99;
        int32_t nDir = 9;
        const int32_t n = AimSolver(vx, vy, nDir, r.pTarget, r.fx, r.fy, r.tx, r.ty, r.speed, r.bSelfSync,
                                    r.bNoDiagonal, r.bCheck);
        EXPECT_EQ(r.nResult, n) << r.szWhy;
        EXPECT_NEAR(r.vx, vx, 1e-12) << r.szWhy;
        EXPECT_NEAR(r.vy, vy, 1e-12) << r.szWhy;
        EXPECT_EQ(r.nDir, nDir) << r.szWhy;
        // Even the degenerate lead cases must leave both velocity parts finite.
        EXPECT_TRUE(std::isfinite(vx) && std::isfinite(vy)) << r.szWhy;
    }
}

// AimedStep measures from the centre of the stored screen rectangle, not from m_dX. When the point
// lies within one step it returns 1. Only with m_noJitter set does it then shift the object by the
// centre's distance to the point and report the moves.
TEST_F(GameObjectTest, AimedAndHomingStepsPutTheMoverOnThePointWithAntiJitter)
{
    Scene();
    CommandRecord record;
    record.m_move.reset(new cEdMove());
    CommandInstance cmd;
    cmd.m_lpCommand = &record;
    cmd.m_dSpeed = 4.0;
    CountingChara c;
    Box(c, 32, 32);
    c.m_Draw.m_Rect.m_nScrLeft = 100;
    c.m_Draw.m_Rect.m_nScrTop = 200;  // screen centre (116, 216)

    record.m_move->m_noJitter = 0;
    EXPECT_EQ(1, c.AimedStep(cmd, nullptr, 118.0, 217.0, 0, 1));
    EXPECT_EQ(0, c.m_nMovedX);  // arrived, but without anti-jitter the mover stays
    record.m_move->m_noJitter = 1;
    cmd.m_nStepCount = 5;
    EXPECT_EQ(1, c.AimedStep(cmd, nullptr, 118.0, 217.0, 0, 1));
    EXPECT_EQ(1, c.m_nMovedX);
    EXPECT_EQ(1, c.m_nMovedY);
    EXPECT_DOUBLE_EQ(2.0, c.m_dX);  // shifted by the centre's distance to the point
    EXPECT_DOUBLE_EQ(1.0, c.m_dY);
    EXPECT_EQ(0, cmd.m_nStepCount);  // the move's progress starts over
    // The screen rectangle was not refreshed by the shift, so the centre is still (116, 216).
    // Heading right at speed 4 gives vx 4 and facing request 2.
    EXPECT_EQ(0, c.AimedStep(cmd, nullptr, 300.0, 216.0, 0, 1));
    EXPECT_DOUBLE_EQ(4.0, cmd.m_dVx);
    EXPECT_EQ(2, cmd.m_nFacingRequest);

    // Homing along x zeroes vy and requests facing 1 when the point is to the left. A point 3 dots
    // away, closer than speed 4, arrives and, with anti-jitter still on, moves again.
    EXPECT_EQ(0, c.HomingStepX(cmd, nullptr, 50.0, 0, 1));
    EXPECT_DOUBLE_EQ(-4.0, cmd.m_dVx);
    EXPECT_DOUBLE_EQ(0.0, cmd.m_dVy);
    EXPECT_EQ(1, cmd.m_nFacingRequest);
    EXPECT_EQ(1, c.HomingStepX(cmd, nullptr, 113.0, 0, 1));
    EXPECT_EQ(2, c.m_nMovedX);
    // Homing along y zeroes vx and requests facing 0.
    EXPECT_EQ(0, c.HomingStepY(cmd, nullptr, 300.0, 0, 1));
    EXPECT_DOUBLE_EQ(4.0, cmd.m_dVy);
    EXPECT_DOUBLE_EQ(0.0, cmd.m_dVx);
    EXPECT_EQ(0, cmd.m_nFacingRequest);
}

// TargetPoint is the target's screen-rectangle centre plus the command's offsets: (116 + 5, 224 -
// 7) = (121, 217). A disabled axis leaves its output untouched. With both flags set, the last row
// expects x to be written and y left alone.
TEST_F(GameObjectTest, TargetPointHonoursTheDisabledAxes)
{
    CommandRecord record;
    record.m_move.reset(new cEdMove());
    CommandInstance cmd;
    cmd.m_lpCommand = &record;
    cmd.m_nTargetX = 5;
    cmd.m_nTargetY = -7;
    GameObject t;
    Box(t, 32, 48);
    t.m_Draw.m_Rect.m_nScrLeft = 100;
    t.m_Draw.m_Rect.m_nScrTop = 200;
    struct Row { int8_t noH, noV; double x, y; } rows[] = {
        {0, 0, 121, 217}, {1, 0, -1, 217}, {0, 1, 121, -1}, {1, 1, 121, -1},
    };
    for (const Row& r : rows) {
        record.m_move->m_noHorizontal = r.noH;
        record.m_move->m_noVertical = r.noV;
        double x = -1, y = -1;
        t.TargetPoint(x, y, cmd);
        EXPECT_DOUBLE_EQ(r.x, x) << int(r.noH) << int(r.noV);
        EXPECT_DOUBLE_EQ(r.y, y) << int(r.noH) << int(r.noV);
    }
}

TEST_F(GameObjectTest, AlternateSurfaceIndex)
{
    // The global renderer flag is saved and restored at the end. EXPECT failures do not abort the
    // test, so the restore always runs.
    const int32_t nSaved = UseDirect3D;
    UseDirect3D = 1;
    // No surface is loaded in the test: a plain index falls back to its alternative,
    // an alternative is not taken; an index past the table counts as not loaded.
    EXPECT_EQ(20, AlternateSurfaceIndex(2, 0));
    EXPECT_EQ(2, AlternateSurfaceIndex(2, 1));
    EXPECT_EQ(60, AlternateSurfaceIndex(60, 1));
    // The alternative is the index plus 18, also for indices outside the table: 5000 gives 5018
    // and -50 gives -32.
    EXPECT_EQ(5000 + 18, AlternateSurfaceIndex(5000, 0));
    EXPECT_EQ(-50 + 18, AlternateSurfaceIndex(-50, 0));
    UseDirect3D = 0;
    EXPECT_EQ(2, AlternateSurfaceIndex(2, 0));
    EXPECT_EQ(5000, AlternateSurfaceIndex(5000, 0));
    UseDirect3D = nSaved;
}

// The object at (488, 392) spans cells 15..16 across and 12..13 down. The block is put in the
// bottom-right corner cell, whose map index is the column plus the row shifted by the map's shift.
TEST_F(GameObjectTest, CornersInBlockReadsTheFourCornerCells)
{
    PlayScene& s = Scene();
    ResizeMap(s.m_ScrollX.m_nPitch * s.m_ScrollY.m_nCells);
    GameObject o;
    Box(o, 32, 32);
    o.m_nGroup = 2;
    o.m_dX = 15 * 32 + 8;  // cells 15..16 across, 12..13 down
    o.m_dY = 12 * 32 + 8;
    o.ClampX(-1);
    o.ClampY(-1);
    EXPECT_FALSE(o.CornersInBlock());
    // Only a cell with a nonzero block type blocks, and a block whose immune faction equals the
    // object's group does not.
    MapCell& cell = PutMapBlock(16 + (13 << s.m_ScrollX.m_nShift), cEdBlock());
    cell.m_Block.m_cBlockType = 1;
    EXPECT_TRUE(o.CornersInBlock());
    cell.m_Block.m_cImmuneFaction = 2;  // its exception group lets the object pass
    EXPECT_FALSE(o.CornersInBlock());
    cell.m_Block.m_cImmuneFaction = -1;
    cell.m_Block.m_cBlockType = 0;
    EXPECT_FALSE(o.CornersInBlock());
    // With negative cell indices no map cell is read, so the object is not in a block.
    o.m_dX = -100;  // cells off the map hold nothing
    o.ClampX(-1);
    EXPECT_FALSE(o.CornersInBlock());
    EXPECT_EQ(0, playfixture::CloseCount());
    // The map is cleared so the block placed here does not reach later tests.
    ClearMap();
}
