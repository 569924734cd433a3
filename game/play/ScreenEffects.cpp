// The thirteen screen-effect routines. All but the blink copy the frame into a
// work surface, clear the frame to colour 16 and draw the copy back transformed;
// then, unless the world stands still, the effect's value advances: over its run
// time for the moves, shakes and the blink, from the start to the end parameter
// for the others.
#include "game/play/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/PixelEffectBlur.h"
#include "library/draw/PixelEffectLens.h"

namespace {

const int32_t CLEAR_COLOUR = 16;
const int32_t W = 640, H = 480;
const int32_t PHASE_TURN = 360;

// The record's parameters, with the run time P1 read as 1 when it is 0 or less
// (it divides, and an effect must end).
struct Params {
    explicit Params(const EffectState& e)
    {
        static const int32_t NONE[EFFECT_PARAM_COUNT] = {};
        const int32_t* p = e.m_pRecord ? e.m_pRecord->m_nParam : NONE;
        P1 = p[0] > 0 ? p[0] : 1;
        P2 = p[1];
        P3 = p[2];
        P4 = p[3];
        P5 = p[4];
    }
    int32_t P1, P2, P3, P4, P5;
};

DDSURFACEDATA* Copy()
{
    return &GameSurfaces[SURFACE_SCREEN_EFFECT_COPY];
}

// The common start: the frame into the copy, the frame cleared.
DDSURFACEDATA* TakeFrame()
{
    DDBlt(Copy(), 0, 0, W, H, &BackBuffer, 0, 0, 0);
    DDFillSurface(&BackBuffer, CLEAR_COLOUR);
    return Copy();
}

// The advance of the time-counting kinds (1, 2, 3, 8): 0 to P1 tenths of a second.
int32_t AdvanceTime(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    return bFrozen ? 0 : e.AdvanceScreen(0, Params(e).P1, e.m_dSpeed);
}

// The advance of the other kinds: P2 to P3.
int32_t AdvanceRange(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    const Params p(e);
    return bFrozen ? 0 : e.AdvanceScreen(p.P2, p.P3, e.m_dSpeed);
}

int32_t Value(const EffectState& e)
{
    return TruncateToInt(e.m_dValue);
}

// The hero's screen centre (the screen's without a hero).
void HeroCentre(int32_t& x, int32_t& y)
{
    x = W / 2;
    y = H / 2;
    if (Hero* pHero = PlayerHero()) {
        x = pHero->ScreenCentreX();
        y = pHero->ScreenCentreY();
    }
}

// The larger distance from a point to the screen edges.
int32_t FarthestEdge(int32_t x, int32_t y)
{
    return std::max(std::max(std::abs(x), std::abs(W - x)), std::max(std::abs(y), std::abs(H - y)));
}

int32_t None(PlayScene&, int32_t)
{
    return 0;
}

int32_t Move(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    DDBlt(&BackBuffer, e.m_nWork1, e.m_nWork2, W, H, TakeFrame(), 0, 0, 0);
    if (!bFrozen) {
        const Params p(e);
        e.m_nWork1 = TruncateToInt((p.P4 - p.P2) / p.P1 * e.m_dValue + p.P2);
        e.m_nWork2 = TruncateToInt(e.m_dValue * (p.P5 - p.P3) / p.P1 + p.P3);
    }
    return AdvanceTime(s, bFrozen);
}

// The shake offset runs from 0 to +P2, then to -P2 and back, 2 x P3 times over the
// run time: 4 x P2 x P3 / (P1 x 6) dots per frame.
void MoveShake(EffectState& e)
{
    const Params p(e);
    const double dStep = 4.0 * p.P2 * p.P3 / (p.P1 * 6.0);
    if (e.m_nWork1 == 0) {
        e.m_dShake += dStep;
        if (e.m_dShake >= p.P2) e.m_nWork1 = 1;
    } else {
        e.m_dShake -= dStep;
        if (e.m_dShake <= -p.P2) e.m_nWork1 = 0;
    }
}

int32_t Shake(PlayScene& s, int32_t bFrozen, bool bVertical)
{
    EffectState& e = s.m_ScreenEffect;
    const int32_t nOffset = TruncateToInt(e.m_dShake);
    DDBlt(&BackBuffer, bVertical ? 0 : nOffset, bVertical ? nOffset : 0, W, H, TakeFrame(), 0, 0, 0);
    if (!bFrozen) MoveShake(e);
    return AdvanceTime(s, bFrozen);
}

int32_t ShakeH(PlayScene& s, int32_t bFrozen)
{
    return Shake(s, bFrozen, false);
}

int32_t ShakeV(PlayScene& s, int32_t bFrozen)
{
    return Shake(s, bFrozen, true);
}

// Strips of P4 dots (one strip for P4 of 0 or less), ceil(size / P4) of them.
int32_t Split(PlayScene& s, int32_t bFrozen, int32_t nVertical)
{
    EffectState& e = s.m_ScreenEffect;
    const Params p(e);
    const int32_t nSize = nVertical ? W : H;
    const int32_t nStrip = p.P4 > 0 ? std::min(p.P4, nSize) : nSize;
    const int32_t nCovered = (nSize + nStrip - 1) / nStrip * nStrip;
    DDBltSplit(&BackBuffer, 0, 0, nVertical ? nCovered : W, nVertical ? H : nCovered, nStrip, Value(e), TakeFrame(),
               0, 0, 0, nVertical);
    return AdvanceRange(s, bFrozen);
}

int32_t SplitH(PlayScene& s, int32_t bFrozen)
{
    return Split(s, bFrozen, 0);
}

int32_t SplitV(PlayScene& s, int32_t bFrozen)
{
    return Split(s, bFrozen, 1);
}

int32_t Wave(PlayScene& s, int32_t bFrozen, int32_t nVertical)
{
    EffectState& e = s.m_ScreenEffect;
    const Params p(e);
    DDBltWave(&BackBuffer, 0, 0, W, H, p.P4, e.m_dValue, e.m_nWork1, TakeFrame(), 0, 0, 0, nVertical);
    if (!bFrozen) e.m_nWork1 = (e.m_nWork1 + 1) % PHASE_TURN;
    return AdvanceRange(s, bFrozen);
}

int32_t WaveH(PlayScene& s, int32_t bFrozen)
{
    return Wave(s, bFrozen, 0);
}

int32_t WaveV(PlayScene& s, int32_t bFrozen)
{
    return Wave(s, bFrozen, 1);
}

// No copy: while the toggle is 0 the two background layers cover the frame; the
// toggle flips every P2 frames that are not frozen.
int32_t Blink(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    if (e.m_nWork2 == 0) {
        s.DrawBackgrounds(&BackBuffer, 0);
        s.DrawBackgrounds(&BackBuffer, 1);
    }
    if (!bFrozen && ++e.m_nWork1 >= Params(e).P2) {
        e.m_nWork1 = 0;
        e.m_nWork2 = !e.m_nWork2;
    }
    return AdvanceTime(s, bFrozen);
}

int32_t Rotate(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    DDBltRotate(&BackBuffer, W / 2, H / 2, W, H, W / 2, H / 2, Value(e), TakeFrame(), 0, 0, 0);
    return AdvanceRange(s, bFrozen);
}

int32_t Circle(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    int32_t cx, cy;
    HeroCentre(cx, cy);
    const int32_t nExtent = FarthestEdge(cx, cy);
    DDBltCircle(&BackBuffer, cx, cy, nExtent, nExtent, Value(e), TakeFrame(), cx, cy, 0);
    return AdvanceRange(s, bFrozen);
}

// Factor value / 640 (below 0 taken as 0): from 1 up a window around the hero
// fills the screen; below 1 the whole frame shrinks about the screen centre.
int32_t Zoom(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    const double f = std::max(0.0, e.m_dValue * 0.0015625);
    DDSURFACEDATA* lpCopy = TakeFrame();
    if (f >= 1.0) {
        const int32_t w = TruncateToInt(W / f), h = TruncateToInt(H / f);
        int32_t cx, cy;
        HeroCentre(cx, cy);
        const int32_t x = std::max(0, std::min(W - w, cx - w / 2)), y = std::max(0, std::min(H - h, cy - h / 2));
        DDBltCore(&BackBuffer, 0, 0, W, H, lpCopy, x, y, w, h, 0);
    } else {
        const int32_t w = TruncateToInt(W * f), h = TruncateToInt(H * f);
        if (w > 0 && h > 0) DDBltCore(&BackBuffer, (W - w) / 2, (H - h) / 2, w, h, lpCopy, 0, 0, W, H, 0);
    }
    return AdvanceRange(s, bFrozen);
}

int32_t Lens(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    const Params p(e);
    int32_t cx, cy;
    HeroCentre(cx, cy);
    cx += p.P4;
    cy += p.P5;
    const int32_t nRadius = TruncateToInt(std::sqrt(2.0) * FarthestEdge(cx, cy));
    DDSURFACEDATA* lpCopy = TakeFrame();
    // Outside the lens the frame stays as it was.
    DDBlt(&BackBuffer, 0, 0, W, H, lpCopy, 0, 0, 0);
    DDBltLens(&BackBuffer, cx, cy, nRadius, Value(e), lpCopy, cx, cy, 0);
    return AdvanceRange(s, bFrozen);
}

int32_t Mosaic(PlayScene& s, int32_t bFrozen)
{
    EffectState& e = s.m_ScreenEffect;
    const int32_t nSize = Value(e);
    DDSURFACEDATA* lpCopy = TakeFrame();
    // Blocks of one dot or none: the frame as it is.
    if (nSize > 1) DDMosaic(&BackBuffer, 0, 0, W, H, nSize, lpCopy, 0, 0, 0);
    else DDBlt(&BackBuffer, 0, 0, W, H, lpCopy, 0, 0, 0);
    return AdvanceRange(s, bFrozen);
}

}  // namespace

const ScreenEffectRoutine ScreenEffectTable[SCREEN_EFFECT_ROUTINE_COUNT] = {
    None, Move, ShakeH, ShakeV, SplitH, SplitV, WaveH, WaveV, Blink, Rotate, Circle, Zoom, Lens, Mosaic,
};
