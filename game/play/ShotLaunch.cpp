// Volleys and formations: the shot command's clones, the summons' single launch,
// the six formations with their placements around the user or its target, and
// the spawning of each placed object.
#include "game/play/ShotLaunch.h"

#include <algorithm>
#include <cmath>

#include "datamodel/CommandKinds.h"
#include "datamodel/PaletteData.h"
#include "game/play/Character.h"
#include "game/play/FlowInstance.h"
#include "game/play/MoveVelocity.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotObject.h"
#include "game/base/StageLoading.h"
#include "game/play/StageReports.h"

namespace {

const double PI = 3.14159265358979323846;
const double K = 0.7071067811865476;  // cos 45 degrees
// The editor's ranges, held at use: clones, columns of "落雷".
const int32_t MAX_CLONES = 20, MAX_COLUMNS = 50;

// Logic steps per frame, or 1 when the stage gives none, so the per-step speed in AimTargetAngle
// never divides by zero.
double LogicRate()
{
    return CurrentStage.m_dSubSteps > 0.0 ? CurrentStage.m_dSubSteps : 1.0;
}

double Rad(double dDegrees)
{
    return dDegrees * PI / 180.0;
}

// Every value from DIR_UP_LEFT to DIR_DOWN_RIGHT counts as diagonal, so that range must hold the
// four diagonals and nothing else.
bool IsDiagonal(int32_t d)
{
    return d >= DIR_UP_LEFT && d <= DIR_DOWN_RIGHT;
}

// The number of objects a formation places (the count is an int8: 127 at most).
int32_t CountOf(const cEdShot& p)
{
    // A count of 0 or less is turned away by the a.n <= 0 test in each launcher before anything is
    // placed.
    return p.m_count;
}

// The user's screen rectangle and the view, as the placements read them.
struct Around {
    int32_t L, T, R, B, UW, UH;  // the user's screen rectangle and display size
    int32_t SX, SY;              // the view positions, truncated
    double dSX, dSY;             // the same, not truncated
    int32_t w, h;                // the size of one object
    int32_t n;                   // objects per formation
    int32_t g;                   // the first formation parameter in dots
    double s;                    // launch speed

    // Reads the user's rectangle as last computed. LaunchShotVolley refreshes it first for a
    // non-zero controller, and LaunchSummon refreshes it every time.
    Around(const LaunchContext& ctx, const ShotLaunch& launch)
    {
        const DrawRect& r = ctx.m_pUser->m_Draw.m_Rect;
        L = r.m_nScrLeft;
        T = r.m_nScrTop;
        R = r.m_nScrRight;
        B = r.m_nScrBottom;
        UW = r.m_nDrawWidth;
        UH = r.m_nDrawHeight;
        // Without a scene the view counts as 0, so the screen positions are used as they stand.
        dSX = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_dPos : 0.0;
        dSY = g_pPlayScene ? g_pPlayScene->m_ScrollY.m_dPos : 0.0;
        SX = TruncateToInt(dSX);
        SY = TruncateToInt(dSY);
        w = launch.m_nWidth;
        h = launch.m_nHeight;
        n = CountOf(ctx.P());
        // The parameter counts 16-dot units, so a parameter of 2 spaces the objects of a row or
        // stack 32 dots apart.
        g = ctx.P().m_formationParams[0] * 16;
        s = launch.m_dSpeed;
    }
};

// Each placement calls this last, after the base is set, so a clone's offsets shift the whole
// formation together.
void AddOffsets(ShotLaunch& launch)
{
    launch.m_nBaseX += launch.m_nOffsetX;
    launch.m_nBaseY += launch.m_nOffsetY;
}

// The velocity of a direction (a row or a stack moves along it).
void DirectionVelocity(ShotLaunch& launch, double s)
{
    // Each diagonal component is s times cos 45, which keeps the speed along the diagonal at s.
    // For s 4, each component is about 2.83. A direction not listed leaves the velocity as it was.
    const double sk = s * K;
    switch (launch.m_nDirection) {
    case DIR_LEFT: launch.m_dVx = -s, launch.m_dVy = 0; break;
    case DIR_RIGHT: launch.m_dVx = s, launch.m_dVy = 0; break;
    case DIR_UP: launch.m_dVx = 0, launch.m_dVy = -s; break;
    case DIR_DOWN: launch.m_dVx = 0, launch.m_dVy = s; break;
    case DIR_UP_LEFT: launch.m_dVx = -sk, launch.m_dVy = -sk; break;
    case DIR_DOWN_LEFT: launch.m_dVx = -sk, launch.m_dVy = sk; break;
    case DIR_UP_RIGHT: launch.m_dVx = sk, launch.m_dVy = -sk; break;
    case DIR_DOWN_RIGHT: launch.m_dVx = sk, launch.m_dVy = sk; break;
    default: break;
    }
}

// Angle 0 points left and 90 points up, matching DirectionAngle. The components are the negated
// cosine and sine, so 180 gives (s, 0), which is rightward.
void AngleVelocity(ShotLaunch& launch, double s, double dDegrees)
{
    launch.m_dVx = -s * std::cos(Rad(dDegrees));
    launch.m_dVy = -s * std::sin(Rad(dDegrees));
}

// The point beside the user in the direction (without the offsets).
void PointBeside(const Around& a, int32_t d, int32_t& x, int32_t& y)
{
    // Results are screen positions plus the view. A straight direction puts the object just
    // outside the user's rectangle, centred on that side: for DIR_RIGHT with R 100 and a view at
    // 0, x is 101.
    switch (d) {
    case DIR_LEFT: x = a.SX + a.L - a.w + 1, y = a.SY + a.T + a.UH / 2 - a.h / 2; return;
    case DIR_RIGHT: x = a.SX + a.R + 1, y = a.SY + a.T + a.UH / 2 - a.h / 2; return;
    case DIR_UP: x = a.SX + a.L + a.UW / 2 - a.w / 2, y = a.SY + a.T - a.h; return;
    case DIR_DOWN: x = a.SX + a.L + a.UW / 2 - a.w / 2, y = a.SY + a.B + 1; return;
    default: break;
    }
    // Any other direction leaves x and y as they came in, which is why the callers pass the base
    // position.
    if (!IsDiagonal(d)) return;
    // The object's centre sits K times the half-sizes of user and object away from the user's
    // centre, on each axis. With UW 32, w 16 and L and SX both 0, the up-left x is about 16 - 16.3
    // - 8, roughly -8.
    if (d == DIR_UP_LEFT || d == DIR_DOWN_LEFT)
        x = TruncateToInt(a.UW / 2 + a.SX + a.L + (1 - a.UW / 2 - a.w / 2) * K - a.w / 2);
    else
        x = TruncateToInt(a.UW / 2 + a.SX + a.L + K * (a.R + a.w / 2 - a.UW / 2 - a.L + 1) - a.w / 2);
    if (d == DIR_UP_LEFT || d == DIR_UP_RIGHT)
        y = TruncateToInt(a.SY + a.T + a.UH / 2 - (a.h / 2 + a.UH / 2) * K - a.h / 2);
    else
        y = TruncateToInt(a.SY + a.T + a.UH / 2 + K * (a.B + a.h / 2 - a.T - a.UH / 2 + 1) - a.h / 2);
}

void PlacePoint(const Around& a, ShotLaunch& launch)
{
    PointBeside(a, launch.m_nDirection, launch.m_nBaseX, launch.m_nBaseY);
    AddOffsets(launch);
}

// Centres a line of n objects across the direction on the point beside the user. For DIR_RIGHT
// with n 3, g 32 and h 16, the first y moves up 2 × (16 + 8) = 48, and each later object is 48
// lower, so the middle one sits on the point.
void PlaceRow(const Around& a, ShotLaunch& launch)
{
    const int32_t d = launch.m_nDirection;
    int32_t x = launch.m_nBaseX, y = launch.m_nBaseY;
    PointBeside(a, d, x, y);
    const int32_t g2 = a.g / 2, m = a.n - 1;
    launch.m_nStepX = launch.m_nStepY = 0;
    if (d == DIR_LEFT || d == DIR_RIGHT) {
        y -= m * (g2 + a.h / 2);
        launch.m_nStepY = a.g + a.h;
    } else if (d == DIR_UP || d == DIR_DOWN) {
        x -= m * (g2 + a.w / 2);
        launch.m_nStepX = a.g + a.w;
    } else if (IsDiagonal(d)) {
        const bool bRising = d == DIR_UP_LEFT || d == DIR_DOWN_RIGHT;
        const double dy = K * m * (g2 + a.h / 2);
        x = TruncateToInt(x - K * m * (g2 + a.w / 2));
        y = TruncateToInt(bRising ? y + dy : y - dy);
        launch.m_nStepX = a.g + a.w;
        launch.m_nStepY = bRising ? -(a.g + a.h) : a.g + a.h;
    }
    launch.m_nBaseX = x;
    launch.m_nBaseY = y;
    DirectionVelocity(launch, a.s);
    AddOffsets(launch);
}

// Stacks the objects upward beside the user. The first object's bottom row is the user's bottom
// row, and each later object sits g + h higher.
void PlaceStack(const LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    const int32_t d = launch.m_nDirection;
    launch.m_nBaseY = a.SY + a.B - a.h + 1;
    launch.m_nStepX = 0;
    launch.m_nStepY = -(a.g + a.h);
    const int32_t nLeft = a.SX + a.L - a.w + 1, nRight = a.SX + a.R + 1;
    // Leftward directions stack on the left side and rightward ones on the right. Straight up or
    // down takes the side the user faces.
    if (d == DIR_LEFT || d == DIR_UP_LEFT || d == DIR_DOWN_LEFT) launch.m_nBaseX = nLeft;
    else if (d == DIR_RIGHT || d == DIR_UP_RIGHT || d == DIR_DOWN_RIGHT) launch.m_nBaseX = nRight;
    else if (d == DIR_UP || d == DIR_DOWN) launch.m_nBaseX = ctx.m_pUser->m_bFacingRight ? nRight : nLeft;
    DirectionVelocity(launch, a.s);
    AddOffsets(launch);
}

// Centres one object on the user's centre. Every object of the explosion starts from this point.
void PlaceCentre(const Around& a, ShotLaunch& launch)
{
    launch.m_nBaseX = a.L + a.UW / 2 + a.SX - a.w / 2;
    launch.m_nBaseY = a.T + a.UH / 2 + a.SY - a.h / 2;
    AddOffsets(launch);
}

// "落雷": from the screen edge toward the target, columns across the direction.
void PlaceThunder(const LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    // Reached only from LaunchShotThunder, which has already returned when the user has no target.
    const Character& target = *ctx.m_pUser->m_lpTarget;
    const DrawRect& t = target.m_Draw.m_Rect;
    const cEdShot& p = ctx.P();
    // The column spacing comes from the third parameter in 16-dot units, and the column count from
    // the second, held to 1 .. 50. f is how far the first column lies before the middle. With
    // parameter 2, three columns give f 32 (columns at -32, 0, 32), and four give 32 + 16 = 48
    // (columns at -48, -16, 16, 48).
    const int32_t c = p.m_formationParams[2] * 16;
    const int32_t nCols = std::max(1, std::min<int32_t>(p.m_formationParams[1], MAX_COLUMNS));
    int32_t f = ((nCols - 1) / 2) * c;
    if (nCols % 2 == 0) f += p.m_formationParams[2] * 8;
    const int32_t d = launch.m_nDirection;
    const int32_t w = a.w, h = a.h, SX = a.SX, SY = a.SY;
    int32_t x = launch.m_nBaseX, y = launch.m_nBaseY, sx = 0, sy = 0, cx = 0, cy = 0;
    // The target's centre, in screen dots without the view.
    const int32_t nMidX = t.m_nScrLeft + t.m_nDrawWidth / 2, nMidY = t.m_nScrTop + t.m_nDrawHeight / 2;
    // A straight direction starts at the side of the view the shots come from, lined up with the
    // target's centre, and each row steps one object size toward it. DIR_LEFT starts 640 dots
    // right of SX minus the width.
    switch (d) {
    case DIR_LEFT: x = SX + 640 - w, y = SY + t.m_nScrTop + t.m_nDrawHeight / 2 - h / 2, sx = -w; break;
    case DIR_RIGHT: x = SX, y = SY + t.m_nScrTop + t.m_nDrawHeight / 2 - h / 2, sx = w; break;
    case DIR_UP: x = SX + t.m_nScrLeft + t.m_nDrawWidth / 2 - w / 2, y = SY + 480 - h, sy = -h; break;
    case DIR_DOWN: x = SX + t.m_nScrLeft + t.m_nDrawWidth / 2 - w / 2, y = SY, sy = h; break;
    // A diagonal starts where the diagonal through the target's centre meets the nearer edge. For
    // DIR_UP_LEFT with the centre at (600, 200), G is 40 and H is 280, so the start is at the
    // right edge with its bottom 40 dots below the centre.
    case DIR_UP_LEFT: {
        const int32_t G = 640 - nMidX, H = 480 - nMidY;
        if (G < H) x = SX + 640 - w, y = SY + nMidY + G - h;
        else x = SX + nMidX + H - w, y = SY + 480 - h;
        sx = TruncateToInt(-w * K), sy = TruncateToInt(-h * K);
        break;
    }
    case DIR_DOWN_LEFT: {
        const int32_t G = 640 - nMidX, H = nMidY;
        if (G < H) x = SX + 640 - w, y = SY + nMidY - G;
        else x = SX + nMidX + H - w, y = SY;
        sx = TruncateToInt(-w * K), sy = TruncateToInt(h * K);
        break;
    }
    case DIR_UP_RIGHT: {
        const int32_t G = nMidX, F = 480 - nMidY;
        if (G < F) x = SX, y = SY + nMidY + G - h;
        else x = SX + G - F, y = SY + 480 - h;
        sx = TruncateToInt(w * K), sy = TruncateToInt(-h * K);
        break;
    }
    case DIR_DOWN_RIGHT: {
        const int32_t H = nMidX, G = nMidY;
        if (H < G) x = SX, y = SY + nMidY - H;
        else x = SX + H - G, y = SY;
        sx = TruncateToInt(w * K), sy = TruncateToInt(h * K);
        break;
    }
    default: break;
    }
    // With two or more columns, the columns spread across the direction and the start moves back
    // by f so they centre on the target's line. Diagonal steps and shifts are scaled by K.
    if (nCols >= 2) {
        if (d == DIR_LEFT || d == DIR_RIGHT) {
            cy = c;
            y -= f;
        } else if (d == DIR_UP || d == DIR_DOWN) {
            cx = c;
            x -= f;
        } else if (d == DIR_UP_LEFT || d == DIR_DOWN_RIGHT) {
            cx = TruncateToInt(c * K);
            cy = -TruncateToInt(c * K);
            x -= TruncateToInt(K * f);
            y += TruncateToInt(K * f);
        } else if (d == DIR_DOWN_LEFT || d == DIR_UP_RIGHT) {
            cx = cy = TruncateToInt(c * K);
            x -= TruncateToInt(K * f);
            y -= TruncateToInt(K * f);
        }
    }
    launch.m_nBaseX = x;
    launch.m_nBaseY = y;
    launch.m_nStepX = sx;
    launch.m_nStepY = sy;
    launch.m_nColStepX = cx;
    launch.m_nColStepY = cy;
    DirectionVelocity(launch, a.s);
    AddOffsets(launch);
}

// The launch point turned about the user's centre by an angle.
void RotateLaunchPoint(const Around& a, ShotLaunch& launch, double dDegrees)
{
    // The object's centre goes on a circle about the user's centre of radius sqrt(r² + t²). When r
    // equals t, the 225 offset puts 0 to the left and 90 above. With both half-sums at 24, r and t
    // are each about 17 and the radius is 24. The view is read untruncated here.
    const double b = Rad(dDegrees + 225.0);
    const double r = K * (a.B + a.h / 2 - a.T - a.UH / 2 + 1);
    const double t = K * (a.w / 2 + a.R - a.L - a.UW / 2 + 1);
    launch.m_nBaseX = TruncateToInt(a.L + a.UW / 2 + a.dSX + r * std::sin(b) + t * std::cos(b) - a.w / 2);
    launch.m_nBaseY = TruncateToInt(a.T + a.UH / 2 + a.dSY + t * std::sin(b) - r * std::cos(b) - a.h / 2);
}

// The angle from the user's centre to its target (aimed), else the direction's,
// plus the launch angle; whole degrees.
int32_t UserAngle(LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    // Aiming calls AimTargetAngle, which may also rewrite launch.m_dSpeed when it leads a target
    // carried by the scroll.
    if (ctx.P().m_aimAtTarget)
        return TruncateToInt(AimTargetAngle(a.SX + a.L + a.UW / 2 + launch.m_nOffsetX,
                                            a.SY + a.T + a.UH / 2 + launch.m_nOffsetY, ctx, launch)) +
               launch.m_nAngle;
    return DirectionAngle(launch.m_nDirection) + launch.m_nAngle;
}

// The angle from the centre of the base position (aimed) or the direction's, plus
// the launch angle.
int32_t BaseAngle(LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    const int32_t nBase = ctx.P().m_aimAtTarget
                              ? TruncateToInt(AimTargetAngle(launch.m_nBaseX + a.w / 2, launch.m_nBaseY + a.h / 2,
                                                             ctx, launch))
                              : DirectionAngle(launch.m_nDirection);
    return nBase + launch.m_nAngle;
}

void PlaceRowAngled(LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    const cEdShot& p = ctx.P();
    // Without placement by angle, the row is placed as the unangled one and only its velocity
    // turns.
    if (!p.m_posByAngle) {
        PlaceRow(a, launch);
        AngleVelocity(launch, a.s, BaseAngle(ctx, a, launch));
        return;
    }
    // The launch point is turned round the user first. When aiming, the angle is then measured
    // again from that point, so the row faces the target from where it stands.
    const int32_t nFirst = UserAngle(ctx, a, launch);
    RotateLaunchPoint(a, launch, nFirst);
    int32_t c = nFirst;
    if (p.m_aimAtTarget)
        c = TruncateToInt(AimTargetAngle(launch.m_nBaseX + launch.m_nOffsetX + a.w / 2,
                                         launch.m_nBaseY + launch.m_nOffsetY + a.h / 2, ctx, launch)) +
            launch.m_nAngle;
    const double sn = std::sin(Rad(c)), cs = std::cos(Rad(c));
    const int32_t m = a.n - 1, g2 = a.g / 2;
    const double x0 = launch.m_nBaseX, y0 = launch.m_nBaseY;
    // The row runs across the travel direction, and the sign test picks which end starts. For c 0
    // (left), sn is 0 and cs is 1: x stays, the first y moves down by (h/2 + g2) × m, and each
    // step goes up h + g.
    if ((sn >= 0 && cs >= 0) || (sn < 0 && cs < 0)) {
        launch.m_nBaseX = TruncateToInt(x0 - sn * (a.w / 2 + g2) * m);
        launch.m_nStepX = TruncateToInt(sn * (a.w + a.g));
        launch.m_nBaseY = TruncateToInt(cs * (a.h / 2 + g2) * m + y0);
        launch.m_nStepY = TruncateToInt(cs * -(a.h + a.g));
    } else {
        launch.m_nBaseX = TruncateToInt(sn * (a.w / 2 + g2) * m + x0);
        launch.m_nStepX = TruncateToInt(sn * -(a.w + a.g));
        launch.m_nBaseY = TruncateToInt(y0 - cs * (a.h / 2 + g2) * m);
        launch.m_nStepY = TruncateToInt(cs * (a.h + a.g));
    }
    launch.m_dVx = -a.s * cs;
    launch.m_dVy = -a.s * sn;
    AddOffsets(launch);
}

void PlaceStackAngled(LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    PlaceStack(ctx, a, launch);
    AngleVelocity(launch, a.s, BaseAngle(ctx, a, launch));
}

void PlacePointAngled(LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    if (!ctx.P().m_posByAngle) {
        PlacePoint(a, launch);
        return;
    }
    RotateLaunchPoint(a, launch, UserAngle(ctx, a, launch));
    AddOffsets(launch);
}

void PlaceThunderAngled(const LaunchContext& ctx, const Around& a, ShotLaunch& launch)
{
    PlaceThunder(ctx, a, launch);
    // Only the velocity turns here, to the direction's angle plus the launch angle. The placement
    // stays that of the unangled direction, and aiming is not read.
    AngleVelocity(launch, a.s, launch.m_nAngle + DirectionAngle(launch.m_nDirection));
}

// Places n objects from the base position, each step apart.
void SpawnLine(LaunchContext& ctx, ShotLaunch& launch, int32_t n)
{
    // Each spawn reads m_nX and m_nY at its call, while the base stays where it was placed.
    launch.m_nX = launch.m_nBaseX;
    launch.m_nY = launch.m_nBaseY;
    for (int32_t i = 0; i < n; ++i) {
        SpawnFromCommand(ctx, launch);
        launch.m_nX += launch.m_nStepX;
        launch.m_nY += launch.m_nStepY;
    }
}

// An aimed block takes the angled path even when the angle is 0.
bool Angled(const LaunchContext& ctx, const ShotLaunch& launch)
{
    return launch.m_nAngle != 0 || ctx.P().m_aimAtTarget;
}

// One clone's offsets: per clone times the index plus the base, mirrored for a
// right-facing user where the block asks for it.
void CloneOffsets(const cEdShot& p, const Character& user, ShotLaunch& launch)
{
    // Clone 2 with a per-clone offset of 8 and a base of 4 gets 20, or -20 when mirrored.
    const int32_t i = launch.m_sCloneIndex;
    int32_t x = p.m_offsetXClone * i + p.m_offsetX, y = p.m_offsetYClone * i + p.m_offsetY;
    if (user.m_bFacingRight && p.m_mirrorOffsetX) x = -x;
    if (user.m_bFacingRight && p.m_mirrorOffsetY) y = -y;
    launch.m_nOffsetX = x;
    launch.m_nOffsetY = y;
}

void RunFormation(LaunchContext& ctx, ShotLaunch& launch)
{
    // An index outside the table is reported once per stage and launches nothing, so the table is
    // read only within its bounds.
    const int32_t nFormation = ctx.P().m_formation;
    if (nFormation < 0 || nFormation >= SHOT_FORMATION_COUNT) {
        ReportOncePerStage(STAGE_REPORT_SHOT_FORMATION, "Unknown shot formation %d", nFormation);
        return;
    }
    ShotKindTable[nFormation](ctx, launch);
}

// The volley's angle for a clone: mirrored for a right-facing user, spread by the
// play generator.
int32_t CloneAngle(const cEdShot& p, const Character& user, int32_t nAngle)
{
    // 360 minus the angle turns 30 into 330. For a non-negative draw, the spread adds -sp .. sp,
    // so a spread of 5 adds -5 .. 5.
    if (p.m_mirrorRotation && user.m_bFacingRight) nAngle = 360 - nAngle;
    if (p.m_spread != 0 && g_pPlayScene) {
        const int32_t sp = p.m_spread;
        nAngle += g_pPlayScene->m_Random.Next() % (2 * sp + 1) - sp;
    }
    return nAngle;
}

Character* ComputerTarget(const Character& user)
{
    // The user's target, taken only when its m_nController is non-zero. LaunchShotVolley then
    // refreshes its rectangle along with the user's.
    return user.m_lpTarget && user.m_lpTarget->m_nController != 0 ? user.m_lpTarget : nullptr;
}

}  // namespace

int32_t ResolveDirection(int32_t nDirection, const Character& user)
{
    // Relative directions become absolute from the user's facing: front is right for a
    // right-facing user and left otherwise.
    const int32_t bRight = user.m_bFacingRight;
    switch (nDirection) {
    case DIR_FRONT: return bRight ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return bRight ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return bRight ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return bRight ? DIR_UP : DIR_DOWN;
    // The current flow's input picks the direction. 0 gives the user's front, 1 .. 8 read the
    // table (its entry 0 goes unused), and no flow counts as 0.
    case DIR_INPUT: {
        const FlowInstance* pFlow = g_pPlayScene ? g_pPlayScene->m_pCurFlow : nullptr;
        const int32_t nInput = pFlow ? pFlow->m_nInputDir : 0;
        static const int32_t INPUT_DIRECTIONS[9] = {-1,      DIR_LEFT,      DIR_RIGHT,   DIR_UP,        DIR_DOWN,
                                                    DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT};
        if (nInput == 0) return bRight ? DIR_RIGHT : DIR_LEFT;
        if (nInput >= 1 && nInput <= 8) return INPUT_DIRECTIONS[nInput];
        // The tenth input entry has no direction: the user's front.
        return bRight ? DIR_RIGHT : DIR_LEFT;
    }
    default: break;
    }
    // A direction no placement knows (outside the table): the user's front.
    if (nDirection < DIR_LEFT || nDirection > DIR_DOWN_RIGHT || nDirection == DIR_FRONT_Y || nDirection == DIR_BACK_Y)
        return bRight ? DIR_RIGHT : DIR_LEFT;
    return nDirection;
}

int32_t DirectionAngle(int32_t nDirection)
{
    // Degrees with 0 left, 90 up, 180 right and 270 down, diagonals between. Any unknown value
    // counts as left.
    switch (nDirection) {
    case DIR_LEFT: return 0;
    case DIR_RIGHT: return 180;
    case DIR_UP: return 90;
    case DIR_DOWN: return 270;
    case DIR_UP_LEFT: return 45;
    case DIR_DOWN_LEFT: return 315;
    case DIR_UP_RIGHT: return 135;
    case DIR_DOWN_RIGHT: return 225;
    default: return 0;
    }
}

// The point passed in is in map dots, and the target's position is made comparable by adding the
// truncated view.
double AimTargetAngle(int32_t nX, int32_t nY, LaunchContext& ctx, ShotLaunch& launch)
{
    const Character& user = *ctx.m_pUser;
    const Character* pTarget = user.m_lpTarget;
    // Without a target the angle is the user's front: 180 when facing right, 0 when facing left.
    if (!pTarget) return user.m_bFacingRight ? 180.0 : 0.0;
    const PlayScene* pScene = g_pPlayScene;
    const double dSX = pScene ? TruncateToInt(pScene->m_ScrollX.m_dPos) : 0;
    const double dSY = pScene ? TruncateToInt(pScene->m_ScrollY.m_dPos) : 0;
    // A scroll is moving when an axis has an automatic speed and its last Clamp did not leave it
    // at a limit.
    const bool bScrolling = pScene && ((pScene->m_ScrollX.m_dAutoSpeed != 0 && !pScene->m_ScrollX.m_bAtLimit) ||
                                       (pScene->m_ScrollY.m_dAutoSpeed != 0 && !pScene->m_ScrollY.m_bAtLimit));
    const cEdShot& p = ctx.P();
    if (bScrolling && !p.m_syncScroll && pTarget->m_bScrollSync) {
        // Lead the target the scroll carries: the solver's velocity gives the angle
        // and the speed that meets it.
        const double dRate = LogicRate();
        // Speed per logic step. A speed of 40 with no clone steps and 2 logic steps gives 40 × 0.1
        // / 2 = 2.
        const double dSpeed = (p.m_speed + p.m_speedClone * launch.m_sCloneIndex) * 0.1 / dRate;
        double dVx = 0, dVy = 0;
        int32_t nDir = 0;
        AimSolver(dVx, dVy, nDir, pTarget, nX - dSX, nY - dSY, pTarget->ScreenCentreX(), pTarget->ScreenCentreY(),
                  dSpeed, 0, 0, 0);
        // The speed that meets the target is turned back into per-frame units and stored in
        // launch.m_dSpeed.
        launch.m_dSpeed = std::sqrt(dVx * dVx + dVy * dVy) * dRate;
        // atan2 measures from rightward, and adding 180 brings the angle into this file's system,
        // where 0 is left.
        return std::atan2(dVy, dVx) * 180.0 / PI + 180.0;
    }
    const DrawRect& t = pTarget->m_Draw.m_Rect;
    const double tx = dSX + t.m_nScrLeft + t.m_nDrawWidth / 2, ty = dSY + t.m_nScrTop + t.m_nDrawHeight / 2;
    // The 0.5 makes the callers' truncation round. A target straight to the left gives 180 + 180 +
    // 0.5, which truncates to 360, the same as 0.
    return std::atan2(ty - nY, tx - nX) * 180.0 / PI + 180.0 + 0.5;
}

void LaunchShotStraightA(LaunchContext& ctx, ShotLaunch& launch)
{
    const Around a(ctx, launch);
    if (a.n <= 0) return;
    if (Angled(ctx, launch)) PlaceRowAngled(ctx, a, launch);
    else PlaceRow(a, launch);
    SpawnLine(ctx, launch, a.n);
}

void LaunchShotStraightB(LaunchContext& ctx, ShotLaunch& launch)
{
    const Around a(ctx, launch);
    if (a.n <= 0) return;
    if (Angled(ctx, launch)) PlaceStackAngled(ctx, a, launch);
    else PlaceStack(ctx, a, launch);
    SpawnLine(ctx, launch, a.n);
}

void LaunchShotSpread(LaunchContext& ctx, ShotLaunch& launch)
{
    const Around a(ctx, launch);
    if (a.n <= 0) return;
    if (Angled(ctx, launch)) PlacePointAngled(ctx, a, launch);
    else PlacePoint(a, launch);
    // n objects fan out q degrees apart, centred on c. With n 3, q 15 and c 180, the angles are
    // 165, 180 and 195. With n 4, the first is 180 - 22.5 = 157.5.
    double c = ctx.P().m_aimAtTarget ? TruncateToInt(AimTargetAngle(launch.m_nBaseX + a.w / 2,
                                                                    launch.m_nBaseY + a.h / 2, ctx, launch))
                                     : DirectionAngle(launch.m_nDirection);
    c += launch.m_nAngle;
    const int32_t q = ctx.P().m_formationParams[0];
    double dAngle = a.n % 2 ? c - q * (a.n / 2) : c - q * (a.n / 2 - 0.5);
    // The speed's sign is dropped, so each object's direction comes from its angle alone. All of
    // them start from the same point.
    const double s = std::fabs(launch.m_dSpeed);
    launch.m_nX = launch.m_nBaseX;
    launch.m_nY = launch.m_nBaseY;
    for (int32_t i = 0; i < a.n; ++i, dAngle += q) {
        AngleVelocity(launch, s, dAngle);
        SpawnFromCommand(ctx, launch);
    }
}

void LaunchShotThunder(LaunchContext& ctx, ShotLaunch& launch)
{
    if (!ctx.m_pUser->m_lpTarget) return;
    const Around a(ctx, launch);
    if (a.n <= 0) return;
    if (launch.m_nAngle != 0) PlaceThunderAngled(ctx, a, launch);
    else PlaceThunder(ctx, a, launch);
    // Uses the same clamp as PlaceThunder, so these loops lay out exactly the columns it measured:
    // each row steps toward the target, and each column steps across.
    const int32_t nCols = std::max(1, std::min<int32_t>(ctx.P().m_formationParams[1], MAX_COLUMNS));
    int32_t x = launch.m_nBaseX, y = launch.m_nBaseY;
    for (int32_t row = 0; row < a.n; ++row) {
        launch.m_nX = x;
        launch.m_nY = y;
        for (int32_t col = 0; col < nCols; ++col) {
            SpawnFromCommand(ctx, launch);
            launch.m_nX += launch.m_nColStepX;
            launch.m_nY += launch.m_nColStepY;
        }
        x += launch.m_nStepX;
        y += launch.m_nStepY;
    }
}

void LaunchShotExplosion(LaunchContext& ctx, ShotLaunch& launch)
{
    const Around a(ctx, launch);
    // Spaced 360 / n: no object for a count of 0 or less.
    if (a.n <= 0) return;
    PlaceCentre(a, launch);
    const double dBase = DirectionAngle(launch.m_nDirection) + launch.m_nAngle;
    const double s = std::fabs(launch.m_dSpeed);
    launch.m_nX = launch.m_nBaseX;
    launch.m_nY = launch.m_nBaseY;
    for (int32_t i = 0; i < a.n; ++i) {
        // With n 4 and a base of 0, the objects leave at 0, 90, 180 and 270: left, up, right and
        // down.
        AngleVelocity(launch, s, dBase + 360.0 / a.n * i);
        SpawnFromCommand(ctx, launch);
    }
}

void LaunchShotSurround(LaunchContext& ctx, ShotLaunch& launch)
{
    const Character* pTarget = ctx.m_pUser->m_lpTarget;
    if (!pTarget) return;
    const Around a(ctx, launch);
    if (a.n <= 0) return;
    const DrawRect& t = pTarget->m_Draw.m_Rect;
    // The objects sit on a circle of radius parameter × 16 about the target's centre, and the
    // offsets are applied directly. Each position measures its angle from the right, but the
    // velocity measures from the left, so every object moves back through the centre. At 0 with
    // radius 64, an object starts 64 dots right of the target and moves left.
    const double r = ctx.P().m_formationParams[0] * 16.0;
    const int32_t x0 = a.SX + t.m_nScrLeft + t.m_nDrawWidth / 2 - a.w / 2 + launch.m_nOffsetX;
    const int32_t y0 = a.SY + t.m_nScrTop + t.m_nDrawHeight / 2 - a.h / 2 + launch.m_nOffsetY;
    launch.m_nBaseX = x0;
    launch.m_nBaseY = y0;
    const double dBase = DirectionAngle(launch.m_nDirection) + launch.m_nAngle;
    const double s = std::fabs(launch.m_dSpeed);
    for (int32_t i = 0; i < a.n; ++i) {
        const double dAngle = dBase + 360.0 / a.n * i;
        launch.m_nX = TruncateToInt(r * std::cos(Rad(dAngle)) + 0.5) + x0;
        launch.m_nY = TruncateToInt(r * std::sin(Rad(dAngle)) + 0.5) + y0;
        AngleVelocity(launch, s, dAngle);
        SpawnFromCommand(ctx, launch);
    }
}

// Indexed by the block's formation number, so the order must follow those numbers. RunFormation
// checks the range.
const ShotFormation ShotKindTable[SHOT_FORMATION_COUNT] = {
    LaunchShotStraightA,  // "直進A"
    LaunchShotStraightB,  // "直進B"
    LaunchShotSpread,     // "拡散"
    LaunchShotThunder,    // "落雷"
    LaunchShotExplosion,  // "爆発"
    LaunchShotSurround,   // "包囲"
};

void SpawnFromCommand(LaunchContext& ctx, ShotLaunch& launch)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene) return;
    Character& user = *ctx.m_pUser;
    const cEdShot& p = ctx.P();
    switch (ctx.m_nKind) {
    case SHOT_COMMAND_KIND: {
        // A volley may be given a list of its own; otherwise the scene's list is used.
        ShotList* pShots = ctx.m_pShots ? ctx.m_pShots : &pScene->m_ShotList;
        // At the cap nothing is made.
        if (static_cast<int32_t>(pShots->size()) >= SHOT_LIVE_CAP) {
            ReportShotCap();
            return;
        }
        std::unique_ptr<ShotObject> pShot(new ShotObject());
        pShot->Init(pScene->m_nNextShotSerial, user, SHOT_COMMAND_KIND, ctx.m_pParams, launch);
        ShotObject* pAdded = pShots->Add(std::move(pShot));
        if (!pAdded) return;
        // The serial advances only when the list takes the shot.
        ++pScene->m_nNextShotSerial;
        if ((p.m_moveType == 3 || p.m_moveType == 6) && user.m_lpTarget) pAdded->SetTarget(user.m_lpTarget);
        return;
    }
    // Summons spawn at the launch point with the user's facing and the block's parameters. A
    // missing definition skips the spawn.
    case CMD_SUMMON_BLOCK:
        if (ctx.m_pBlock) pScene->SpawnBlock(launch.m_nX, launch.m_nY, user.m_bFacingRight, p, *ctx.m_pBlock);
        return;
    case CMD_SUMMON_CHARA: {
        if (!ctx.m_pChara) return;
        const cEdChara& def = *ctx.m_pChara;
        int32_t nFacing = user.m_bFacingRight;
        if (p.m_reverseFacing) nFacing = !nFacing;
        // The group is the character's own, the user's (mode 1) or the block's force (mode 2). A
        // group out of range is reported and replaced by its own group masked to 0..7, so an own
        // group of 9 gives 1.
        int32_t nGroup = def.m_cFaction;
        if (p.m_summonForceMode == 1) nGroup = user.m_nGroup;
        else if (p.m_summonForceMode == 2) nGroup = p.m_force;
        if (nGroup < 0 || nGroup >= GROUP_COUNT) {
            ReportOncePerStage(STAGE_REPORT_SUMMON_GROUP, "Summoned character: group %d outside 0..7, its own group %d",
                               nGroup, def.m_cFaction);
            nGroup = def.m_cFaction & 7;
        }
        pScene->SpawnCharacter(launch.m_nX, launch.m_nY, nGroup, nFacing, user.m_bFacingRight, p, def,
                               pScene->m_nNextCharaSerial);
        return;
    }
    case CMD_SUMMON_ITEM:
        if (ctx.m_pItem)
            pScene->SpawnItem(launch.m_nX, launch.m_nY, user.m_bFacingRight, p, *ctx.m_pItem,
                              pScene->m_nNextItemSerial);
        return;
    default:
        return;
    }
}

void LaunchShotVolley(ShotList* pShots, Character* pUser, CommandInstance* pCmd, const cEdShot& p)
{
    // One copy of the block is shared by the whole volley.
    if (!pUser) return;
    // One copy of the block for the whole volley, shared read-only by its shots.
    std::shared_ptr<cEdShot> pCopy = std::make_shared<cEdShot>(p);
    // The object is m_giant × 16 dots square, so a size of 0 or less gives 16.
    if (pCopy->m_giant < 1) pCopy->m_giant = 1;
    LaunchContext ctx;
    ctx.m_pShots = pShots;
    ctx.m_pUser = pUser;
    ctx.m_pCmd = pCmd;
    ctx.m_pParams = pCopy;
    ctx.m_nKind = SHOT_COMMAND_KIND;
    const cEdShot& q = *pCopy;
    ShotLaunch launch;
    launch.m_nWidth = launch.m_nHeight = q.m_giant * 16;
    launch.m_nDirection = ResolveDirection(q.m_direction, *pUser);
    // For a non-zero controller, the user's rectangle and its target's are refreshed before the
    // placements read them.
    if (pUser->m_nController != 0) {
        pUser->UpdateScreenRect();
        if (Character* pTarget = ComputerTarget(*pUser)) pTarget->UpdateScreenRect();
    }
    launch.m_nAngle = CloneAngle(q, *pUser, q.m_angle);
    // Speed is in tenths of a dot, so 25 gives 2.5.
    launch.m_dSpeed = q.m_speed * 0.1;
    launch.m_nRange = q.m_range;
    launch.m_nLife = q.m_lifetime;
    // Clones are held to 0..20. The loop runs nClones + 1 times, the original plus each clone.
    const int32_t nClones = std::max(0, std::min<int32_t>(q.m_clones, MAX_CLONES));
    for (int32_t i = 0; i <= nClones; ++i) {
        launch.m_sCloneIndex = static_cast<int16_t>(i);
        CloneOffsets(q, *pUser, launch);
        RunFormation(ctx, launch);
        // Each later clone adds the per-clone step to speed, range and life, and takes the base
        // angle plus (i + 1) per-clone steps, mirrored and spread anew. With angle 10 and a
        // per-clone step of 5, clone 2 gets 20.
        launch.m_dSpeed += q.m_speedClone * 0.1;
        launch.m_nAngle = CloneAngle(q, *pUser, q.m_angle + q.m_angleClone * (i + 1));
        launch.m_nRange += q.m_rangeClone;
        launch.m_nLife += q.m_lifetimeClone;
    }
}

namespace {

// The single launch of a summon.
void LaunchSummon(LaunchContext& ctx, int32_t nSize)
{
    // One launch with no clones: clone index 0 leaves only the base offsets, and the speed is 1.
    Character& user = *ctx.m_pUser;
    ShotLaunch launch;
    launch.m_nWidth = launch.m_nHeight = nSize;
    launch.m_nDirection = ResolveDirection(ctx.P().m_direction, user);
    user.UpdateScreenRect();
    launch.m_sCloneIndex = 0;
    launch.m_dSpeed = 1.0;
    CloneOffsets(ctx.P(), user, launch);
    RunFormation(ctx, launch);
}

void SetSummonContext(LaunchContext& ctx, Character* pUser, CommandInstance* pCmd, const cEdShot& p, int32_t nKind)
{
    ctx.m_pUser = pUser;
    ctx.m_pCmd = pCmd;
    ctx.m_pParams = std::make_shared<const cEdShot>(p);
    ctx.m_nKind = nKind;
}

template <typename T>
const T* PaletteEntry(const CheckedVector<T>& common, const CheckedVector<T>& stage, const cEdShot& p)
{
    // Palette kind 0 reads the project's common palette and any other kind the stage's. An index
    // outside the palette gives null, and the summon does nothing.
    const CheckedVector<T>& palette = p.m_summonPaletteKind == 0 ? common : stage;
    if (p.m_summonIndex < 0 || p.m_summonIndex >= palette.Count()) return nullptr;
    return &palette[p.m_summonIndex];
}

int32_t SizeOf(int32_t nGiant)
{
    // 32 dots per size unit, at least one unit, so size 3 gives 96.
    return 32 * (nGiant < 1 ? 1 : nGiant);
}

}  // namespace

void LaunchSummonChara(Character* pUser, CommandInstance* pCmd, const cEdShot& p)
{
    const cEdChara* pDef = PaletteEntry(ProjectCommonPalette.m_cgChara, CurrentStage.m_cgCharaPalette, p);
    // Only computer-controlled characters are summoned.
    if (!pUser || !pDef || pDef->m_cControl == 0) return;
    LaunchContext ctx;
    SetSummonContext(ctx, pUser, pCmd, p, CMD_SUMMON_CHARA);
    ctx.m_pChara = pDef;
    LaunchSummon(ctx, SizeOf(pDef->m_cGiant));
}

void LaunchSummonItem(Character* pUser, CommandInstance* pCmd, const cEdShot& p)
{
    const cEdItem* pDef = PaletteEntry(ProjectCommonPalette.m_cgItem, CurrentStage.m_cgItemPalette, p);
    if (!pUser || !pDef) return;
    LaunchContext ctx;
    SetSummonContext(ctx, pUser, pCmd, p, CMD_SUMMON_ITEM);
    ctx.m_pItem = pDef;
    LaunchSummon(ctx, SizeOf(pDef->m_cGiant));
}

void LaunchSummonBlock(Character* pUser, CommandInstance* pCmd, const cEdShot& p)
{
    const cEdBlock* pDef = PaletteEntry(ProjectCommonPalette.m_cgBlock, CurrentStage.m_cgBlockPalette, p);
    if (!pUser || !pDef) return;
    // Mode 2 summons where empty and removes where present: a new launch starts
    // with no cell taken.
    if (p.m_summonType == 2 && g_pPlayScene) g_pPlayScene->m_vSpawnedCells.clear();
    LaunchContext ctx;
    SetSummonContext(ctx, pUser, pCmd, p, CMD_SUMMON_BLOCK);
    ctx.m_pBlock = pDef;
    // A block summon always places a 32-dot square.
    LaunchSummon(ctx, 32);
}
