/*
 * Draws a character's picture through one effect primitive per effect kind, picked from a table by
 * the running effect's record. Each routine builds a Frame of the character's screen rectangle,
 * sizes, effect value and record parameters. It then takes its source either straight from the
 * DrawSource or from a work surface holding a scaled or modulated copy. While it blits, a
 * Modulation object holds the device's modulate colour and colour op. Finally it advances the
 * effect unless the frame is frozen. The effect state's m_nWork1 and m_nWork2 carry blink counters
 * and the wave phase between frames.
 */
#include "game/play/CharaEffectDraw.h"

#include <cmath>
#include <cstdlib>

#include "game/play/Character.h"
#include "game/play/GraphicSource.h"
#include "game/base/GameGlobals.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelEffectBlur.h"
#include "library/draw/PixelEffectColor.h"
#include "library/draw/PixelEffectLens.h"

namespace {
// Square root of two: the side of the square that holds a picture rotated to any angle, per unit
// of its width.
const double SQRT2 = 1.4142135623730951;
// The wave phase counter in m_nWork1 wraps back to 0 on reaching this count.
const int32_t WAVE_TURN = 360;
const uint32_t BLUR_COLOUR_8BIT = 31;

// What every routine reads of the character and its source.
struct Frame {
    Character& c;
    DDSURFACEDATA* lpSurface;
    DrawSource& P;
    // L, T, W and H are the drawn screen rectangle, and Wu and Hu the unscaled draw size. s is the
    // character's size and z the size the source is stored at.
    int32_t L, T, W, H, Wu, Hu, s, z;
    // The picture must be scaled here: a giant source whose stored size differs from the
    // character's, or a plain source for a character larger than 1.
    bool bScaling;
    double v;
    const int32_t* p;  // p[0] .. p[4]: p1 .. p5

    Frame(Character& chara, DDSURFACEDATA* lpTarget, DrawSource& source)
        : c(chara), lpSurface(lpTarget), P(source)
    {
        const DrawRect& r = chara.m_Draw.m_Rect;
        L = r.m_nScrLeft;
        T = r.m_nScrTop;
        W = r.m_nDrawWidth;
        H = r.m_nDrawHeight;
        Wu = r.m_nBaseDrawWidth;
        Hu = r.m_nBaseDrawHeight;
        s = chara.GiantSize();
        z = source.bGiant ? source.nSize : 1;
        bScaling = source.bGiant ? z != s : s > 1;
        v = chara.m_Effect.m_dValue;
        // With no record every parameter reads as 0, so routines can index p[0]..p[4] without a
        // null check.
        static const int32_t NONE[5] = {0, 0, 0, 0, 0};
        p = chara.m_Effect.m_pRecord ? chara.m_Effect.m_pRecord->m_nParam : NONE;
    }
    // v (x s when the picture is scaled here), truncated.
    int32_t Scaled() const { return static_cast<int32_t>(bScaling ? v * s : v); }
    DDBLTCOLOR Colour() const { return {static_cast<uint32_t>(P.nModulate[0]), P.nModulate[1]}; }
};

struct Source {
    DDSURFACEDATA* lpSD;
    int32_t x, y;
};

// The work surfaces are fixed slots of GameSurfaces, and routines that use them overwrite whatever
// an earlier routine left there.
DDSURFACEDATA* Work(int32_t nSlot = SURFACE_EFFECT_WORK)
{
    return &GameSurfaces[nSlot];
}

// The picture scaled into the first work surface, else P's surface n at P's cell.
Source ScaledOr(Frame& f, int32_t n)
{
    if (f.bScaling) {
        f.c.DrawScaledToWork(Work(), f.P);
        return {Work(), 0, 0};
    }
    return {f.P.lpSurface[n], f.P.x, f.P.y};
}

// The source of the per-pixel routines: scaled, or with the modulation applied in
// the work surface (bModulateWork), else P's plain copy.
Source PixelSource(Frame& f, bool bModulateWork)
{
    if (f.bScaling) return ScaledOr(f, 1);
    if (bModulateWork && f.P.bModulate) {
        f.c.DrawToWork(Work(), f.P);
        return {Work(), 0, 0};
    }
    return {f.P.lpSurface[1], f.P.x, f.P.y};
}

// Sets P's modulate colour and colour op for the life of the object and resets both on
// destruction, so every return path restores the device. It does nothing when P does not modulate.
class Modulation {
public:
    explicit Modulation(const DrawSource& P) : m_bOn(P.bModulate != 0)
    {
        if (!m_bOn) return;
        DDSetModulateColor(static_cast<uint32_t>(P.nModulate[0]));
        DDSetColorOp(P.nModulate[1]);
    }
    ~Modulation()
    {
        if (!m_bOn) return;
        DDResetModulateColor();
        DDResetColorOp();
    }

private:
    bool m_bOn;
};

// Frozen frames keep the effect where it is. Otherwise the effect's Advance result is what the
// routine returns.
int32_t Finish(Character& c, int32_t bFrozen)
{
    return bFrozen ? 0 : c.m_Effect.Advance();
}

// The blink counter of "点滅" and "半透明": the shown flag flips when the counter
// reaches the interval, also while frozen; only unfrozen frames count.
int32_t CountBlink(Character& c, int32_t nInterval, int32_t bFrozen)
{
    EffectState& e = c.m_Effect;
    if (e.m_nWork1 >= nInterval) {
        e.m_nWork1 = 0;
        e.m_nWork2 = !e.m_nWork2;
    }
    if (bFrozen) return 0;
    ++e.m_nWork1;
    return e.Advance();
}

// A scaled picture is stretched from its stored z*Wu by z*Hu block of surface 1 to W by H. An
// unscaled one is copied from surface 0, through the colour blit when P modulates.
void DrawPlainPicture(Frame& f)
{
    if (f.bScaling) {
        if (f.P.bModulate)
            DDBltColor(f.lpSurface, f.L, f.T, f.W, f.H, f.P.lpSurface[1], f.P.x, f.P.y, f.z * f.Wu, f.z * f.Hu, 1,
                       f.Colour());
        else
            DDBltCore(f.lpSurface, f.L, f.T, f.W, f.H, f.P.lpSurface[1], f.P.x, f.P.y, f.z * f.Wu, f.z * f.Hu, 1);
        return;
    }
    if (f.P.bModulate) DDBltEx(f.lpSurface, f.L, f.T, f.W, f.H, f.P.lpSurface[0], f.P.x, f.P.y, 1, f.Colour());
    else DDBlt(f.lpSurface, f.L, f.T, f.W, f.H, f.P.lpSurface[0], f.P.x, f.P.y, 1);
}

// The plain kind never advances an effect and always returns 0, whatever bFrozen says.
int32_t DrawCharaPlain(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t, int32_t bDraw)
{
    if (!bDraw) return 0;
    Frame f(c, lpSurface, P);
    DrawPlainPicture(f);
    return 0;
}

int32_t DrawCharaBurst(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const Source src = ScaledOr(f, 0);
        // P's modulation is set only when the picture comes straight from P; when it was scaled
        // into the work surface a default source is passed instead.
        Modulation m(f.bScaling ? DrawSource() : P);
        DDBltBurst(lpSurface, f.L, f.T, f.W, f.H, src.lpSD, src.x, src.y, f.Scaled(), 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawSplit(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw,
                  int32_t nDirection)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        // A split count below 1 is one strip.
        const int32_t nCount = f.p[3] < 1 ? 1 : f.p[3];
        // Strip height is rounded up so the strips cover every row: H = 50 with 4 strips gives
        // 13-row strips.
        const int32_t nStrip = (f.H + nCount - 1) / nCount;
        const Source src = ScaledOr(f, 0);
        Modulation m(f.bScaling ? DrawSource() : P);
        DDBltSplit(lpSurface, f.L, f.T, f.W, f.H, nStrip, f.Scaled(), src.lpSD, src.x, src.y, 1, nDirection);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaSplitH(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    return DrawSplit(c, lpSurface, P, bFrozen, bDraw, 0);
}

int32_t DrawCharaSplitV(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    return DrawSplit(c, lpSurface, P, bFrozen, bDraw, 1);
}

int32_t DrawWave(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw,
                 int32_t nDirection)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const Source src = ScaledOr(f, 0);
        Modulation m(f.bScaling ? DrawSource() : P);
        // Unlike Scaled(), the wave amplitude is passed untruncated. m_nWork1 is the phase,
        // advanced below.
        DDBltWave(lpSurface, f.L, f.T, f.W, f.H, f.p[3], f.bScaling ? f.v * f.s : f.v, c.m_Effect.m_nWork1, src.lpSD,
                  src.x, src.y, 1, nDirection);
    }
    if (bFrozen) return 0;
    if (++c.m_Effect.m_nWork1 >= WAVE_TURN) c.m_Effect.m_nWork1 = 0;
    return c.m_Effect.Advance();
}

int32_t DrawCharaWaveH(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    return DrawWave(c, lpSurface, P, bFrozen, bDraw, 0);
}

int32_t DrawCharaWaveV(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    return DrawWave(c, lpSurface, P, bFrozen, bDraw, 1);
}

int32_t DrawCharaBlink(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    // The Frame is built even when not drawing, because the blink interval comes from p[1].
    Frame f(c, lpSurface, P);
    // The picture is shown only in the phase where m_nWork2 is set. Translucent below blends in
    // the opposite phase.
    if (bDraw && c.m_Effect.m_nWork2) DrawPlainPicture(f);
    return CountBlink(c, f.p[1], bFrozen);
}

int32_t DrawCharaRotateB(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        Source src = {P.lpSurface[1], P.x, P.y};
        bool bModulate = false;
        if (f.bScaling) {
            // Under Direct3D the scaled copy goes to the second work slot. Otherwise it goes to
            // the first.
            DDSURFACEDATA* lpWork = Work(UseDirect3D ? SURFACE_EFFECT_WORK2 : SURFACE_EFFECT_WORK);
            c.DrawScaledToWork(lpWork, P);
            src = {lpWork, 0, 0};
        } else {
            // Only the unscaled Direct3D path modulates the rotation. The scaled copy and the
            // software path do not.
            bModulate = UseDirect3D != 0;
        }
        Modulation m(bModulate ? P : DrawSource());
        DDBltRotate(lpSurface, f.L + f.W / 2, f.T + f.H / 2, f.W, f.H, f.W / 2, f.H / 2, static_cast<int32_t>(f.v),
                    src.lpSD, src.x, src.y, 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaRotateA(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    // Direct3D rotation always takes the B path, which draws scaled pictures through a work copy.
    if (UseDirect3D) return DrawCharaRotateB(c, lpSurface, P, bFrozen, bDraw);
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const int32_t nAngle = static_cast<int32_t>(f.v);
        if (f.bScaling) {
            // The picture turns at its stored scale; the square is then stretched.
            const int32_t zw = f.z * f.Wu, zh = f.z * f.Hu;
            // Example: a stored width zw = 32 gives g = 45, a square the rotated picture fits in
            // horizontally. It is cleared to 0 before drawing so no earlier content shows around
            // the turned picture.
            const int32_t g = static_cast<int32_t>(zw * SQRT2);
            DDFillRect(Work(), 0, 0, g, g, 0);
            DDBltRotate(Work(), g / 2, g / 2, zw, zh, zw / 2, zh / 2, nAngle, P.lpSurface[1], P.x, P.y, 0);
            // The rotated square is stretched to d = √2·W around the rectangle's centre: W = 64
            // gives d = 90, drawn from L − 13.
            const int32_t d = static_cast<int32_t>(SQRT2 * f.W);
            DDBltCore(lpSurface, f.L + f.W / 2 - d / 2, f.T + f.H / 2 - d / 2, d, d, Work(), 0, 0, g, g, 1);
        } else {
            DDBltRotate(lpSurface, f.L + f.W / 2, f.T + f.H / 2, f.W, f.H, f.W / 2, f.H / 2, nAngle, P.lpSurface[1],
                        P.x, P.y, 1);
        }
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaRotateDepth(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        Modulation m(P);
        // P's modulation always applies here. Surfaces 1 and 3 of P are both read at P's cell, at
        // the stored size z*Wu by z*Hu.
        DDBltFold(lpSurface, f.L, f.T, f.W, f.H, P.lpSurface[1], P.x, P.y, P.lpSurface[3], P.x, P.y, f.z * f.Wu,
                  f.z * f.Hu, 1, static_cast<int32_t>(f.v), 0);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaCircle(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const Source src = ScaledOr(f, 0);
        Modulation m(f.bScaling ? DrawSource() : P);
        // The circle is centred on the rectangle with half its width and height as radii. The
        // source point is likewise moved to the picture's centre.
        DDBltCircle(lpSurface, f.L + f.W / 2, f.T + f.H / 2, f.W / 2, f.H / 2, f.Scaled(), src.lpSD,
                    src.x + f.W / 2, src.y + f.H / 2, 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaZoom(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        // Scaled here the growth is halved.
        const int32_t e = f.bScaling ? static_cast<int32_t>((f.v - 32) * f.s) >> 1 : static_cast<int32_t>(f.v - 32);
        const Source src = ScaledOr(f, 1);
        Modulation m(f.bScaling ? DrawSource() : P);
        DDBltCore(lpSurface, f.L - (e >> 1), f.T - (e >> 1), f.W + e, f.H + e, src.lpSD, src.x, src.y, f.W, f.H, 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaLens(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        // p[3] and p[4] are the lens offsets, in character size. Example: p[3] = 10, s = 1 and W =
        // 40 give g = √2·(10 + 20) = 42.
        const int32_t dx = f.p[3] * f.s, dy = f.p[4] * f.s;
        const int32_t g = static_cast<int32_t>(SQRT2 * (std::max(std::abs(dx), std::abs(dy)) + f.W / 2));
        // The cleared work square is 2g on a software 8- or 32-bit device and 4g otherwise, 84 or
        // 168 in the example. The picture is then drawn into it at the origin.
        const int32_t n = !UseDirect3D && ColorDepth != 16 ? 2 * g : 4 * g;
        DDFillRect(Work(), 0, 0, n, n, 0);
        if (f.bScaling) c.DrawScaledToWork(Work(), P);
        else c.DrawToWork(Work(), P);
        const int32_t m = f.bScaling ? static_cast<int32_t>(f.v) * f.s : static_cast<int32_t>(f.v);
        // The lens centre on screen sits half the offset from the picture's centre. In the work
        // copy it sits at the full offset plus half the width.
        DDBltLens(lpSurface, f.L + (dx >> 1) + f.W / 2, f.T + (dy >> 1) + f.H / 2, g, m, Work(), dx + f.W / 2,
                  dy + f.H / 2, 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaColour(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const Source src = PixelSource(f, true);
        DDChangePalColor(lpSurface, f.L, f.T, f.W, f.H, src.lpSD, src.x, src.y, 1, CurrentPalette, HbtMixTable,
                         static_cast<uint32_t>(f.p[3]) & 0xFF, static_cast<int32_t>(f.v));
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaTranslucent(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    Frame f(c, lpSurface, P);
    // Blending happens only while m_nWork2 is clear, so with a nonzero interval the picture
    // alternates between blended and hidden.
    if (bDraw && !c.m_Effect.m_nWork2) {
        // The modulated copy is made in the work surface only under Direct3D.
        const Source src = PixelSource(f, UseDirect3D != 0);
        DDHalfBlend(lpSurface, f.L, f.T, f.W, f.H, src.lpSD, src.x, src.y, 1, HbtMixTable);
    }
    return CountBlink(c, f.p[1], bFrozen);
}

int32_t DrawCharaMosaic(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const Source src = PixelSource(f, UseDirect3D != 0);
        DDMosaic(lpSurface, f.L, f.T, f.W, f.H, static_cast<int32_t>(f.v), src.lpSD, src.x, src.y, 1);
    }
    return Finish(c, bFrozen);
}

int32_t DrawCharaBlur(Character& c, DDSURFACEDATA* lpSurface, DrawSource& P, int32_t bFrozen, int32_t bDraw)
{
    if (bDraw) {
        Frame f(c, lpSurface, P);
        const int32_t nStrength = static_cast<int32_t>(f.v);
        // An 8-bit display has no blur: the picture goes through the palette colour change with a
        // fixed colour index and the strength instead.
        if (ColorDepth == 8) {
            const Source src = PixelSource(f, false);
            DDChangePalColor(lpSurface, f.L, f.T, f.W, f.H, src.lpSD, src.x, src.y, 1, CurrentPalette, HbtMixTable,
                             BLUR_COLOUR_8BIT, nStrength);
        } else {
            const Source src = PixelSource(f, UseDirect3D != 0);
            // The same strength is used on both axes.
            DDBlur(lpSurface, f.L, f.T, f.W, f.H, nStrength, nStrength, src.lpSD, src.x, src.y, 1);
        }
    }
    return Finish(c, bFrozen);
}
}  // namespace

// Entries follow the kind numbers 0 to 16 in order. A routine moved here changes which kind draws
// with it.
const CharaEffectRoutine CharaEffectDrawTable[CHARA_EFFECT_KIND_COUNT] = {
    DrawCharaPlain,      DrawCharaBurst,  DrawCharaSplitH, DrawCharaSplitV,      DrawCharaWaveH,
    DrawCharaWaveV,      DrawCharaBlink,  DrawCharaRotateA, DrawCharaRotateB,    DrawCharaRotateDepth,
    DrawCharaCircle,     DrawCharaZoom,   DrawCharaLens,   DrawCharaColour,      DrawCharaTranslucent,
    DrawCharaMosaic,     DrawCharaBlur,
};

int32_t CharaEffectKind(int32_t nId)
{
    // An id outside the records, or a kind outside the table, falls back to kind 0, the plain
    // picture, so the table is never indexed out of range.
    if (nId < 0 || nId >= PlayCharaEffects.Count()) return 0;
    const int32_t nKind = PlayCharaEffects[nId].m_nKind;
    return nKind >= 0 && nKind < CHARA_EFFECT_KIND_COUNT ? nKind : 0;
}

int32_t RunCharaEffect(Character& chara, DDSURFACEDATA* lpSurface, DrawSource& source, int32_t bFrozen,
                       int32_t bDraw)
{
    // The routine's result, the effect's Advance result or 0 when frozen, is passed straight back
    // to the caller.
    return CharaEffectDrawTable[CharaEffectKind(chara.m_Effect.m_nId)](chara, lpSurface, source, bFrozen, bDraw);
}
