// Effects and pictures on a stage: their set-up from the commands and from hits,
// and their draws into the play frame.
#include "game/play/EffectObject.h"

#include <algorithm>
#include <cmath>

#include "datamodel/DatabaseSet.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBlit.h"

namespace {
// The view position (the play scene's scroll), (0, 0) without a play scene.
void ViewPosition(double& dX, double& dY)
{
    dX = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_dPos : 0.0;
    dY = g_pPlayScene ? g_pPlayScene->m_ScrollY.m_dPos : 0.0;
}

// The generator hit effects draw from when no play scene exists (tools, tests).
PlayRandom& FallbackRandom()
{
    // A function-local static, made on the first call and shared by every later call, so hit
    // effects made without a play scene continue one sequence of draws.
    static PlayRandom s_Random;
    return s_Random;
}

// Each effect index owns this many consecutive slots of EffectSurfaces, and Draw reads the first
// of them.
const int32_t SURFACES_PER_EFFECT = 2;
}  // namespace

int32_t ScaledSize(int32_t nSize, int32_t nPercent)
{
    // For example, 150 % of 33 is 49.5, which rounds to 50. The clamp keeps the cast in range,
    // since converting an out-of-range double to int32 is undefined.
    const double d = std::round(static_cast<double>(nPercent) * nSize * 0.01);
    return static_cast<int32_t>(std::max(-2147483648.0, std::min(2147483647.0, d)));
}

EffectObject::EffectObject(const EffectSpawn& spawn)
{
    // The index keeps its low 16 bits: a set bit 15 reads outside the database.
    m_nEffect = spawn.m_nEffect & 0xFFFF;
    m_dX = spawn.m_dX;
    m_dY = spawn.m_dY;
    m_nWidth = spawn.m_nWidth;
    m_nHeight = spawn.m_nHeight;
    m_bRunWhileWaiting = spawn.m_bRunWhileWaiting;
    // Only the width is compared with the database record, so a changed height alone does not
    // scale the effect.
    m_bScaled = m_nWidth != ProjectDatabases.m_cgEffect[m_nEffect].m_nWidth ? 1 : 0;
    SetupAnimation();
}

EffectObject::EffectObject(int32_t nEffect, const HitBox& a, const HitBox& b, int32_t nSize)
    : EffectObject(nEffect, a, b, nSize, g_pPlayScene ? g_pPlayScene->m_Random : FallbackRandom())
{
}

EffectObject::EffectObject(int32_t nEffect, const HitBox& a, const HitBox& b, int32_t nSize, PlayRandom& random)
{
    m_nEffect = nEffect & 0xFFFF;
    PlaceOnOverlap(a, b, nSize, random);
    SetupAnimation();
}

EffectObject::~EffectObject() = default;

void EffectObject::PlaceOnOverlap(const HitBox& a, const HitBox& b, int32_t nSize, PlayRandom& random)
{
    const EffectRecord& record = ProjectDatabases.m_cgEffect[m_nEffect];
    int32_t s = 1;
    m_nWidth = record.m_nWidth;
    m_nHeight = record.m_nHeight;
    // Without giant permission, or with a size of 1 or less, s stays 1, so the effect keeps its
    // record size and has the smallest jitter.
    if (record.m_bAllowGiant && nSize > 1) {
        s = nSize;
        m_bScaled = 1;
        m_nWidth = record.m_nWidth * s;
        m_nHeight = record.m_nHeight * s;
    }
    double l = 0.0, t = 0.0, r = 0.0, btm = 0.0;
    // Boxes that do not overlap leave the rectangle at all zeros, which centres the effect on the
    // stage origin.
    if (a.m_dLeft <= b.m_dRight && a.m_dRight >= b.m_dLeft && a.m_dTop <= b.m_dBottom && a.m_dBottom >= b.m_dTop) {
        l = std::max(a.m_dLeft, b.m_dLeft);
        t = std::max(a.m_dTop, b.m_dTop);
        r = std::min(a.m_dRight, b.m_dRight);
        btm = std::min(a.m_dBottom, b.m_dBottom);
    }
    // This centres the effect on the overlap. For example, an overlap with l=10 and r=29 is 20
    // dots wide; with an effect width of 32, m_dX = 10 + 10 - 16 = 4.
    m_dX = l + TruncateToInt(r - l + 1) / 2 - m_nWidth / 2;
    m_dY = t + TruncateToInt(btm - t + 1) / 2 - m_nHeight / 2;
    const int32_t nSpread = 8 * s + 1;
    // With s=1 the spread is 9, so a non-negative draw moves the effect by -4..4; with s=2 it
    // moves by -8..8. X takes the first draw and Y the second, which fixes how the shared
    // generator advances.
    m_dX += random.Next() % nSpread - 4 * s;
    m_dY += random.Next() % nSpread - 4 * s;
}

void EffectObject::SetupAnimation()
{
    CheckedVector<CheckedVector<AnimeFrame>> one;
    one.push_back(EffectPatternTables[m_nEffect]);
    m_Anim.SetPatterns(one);
    m_Anim.Set(0, 1);
}

int32_t EffectObject::Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen)
{
    const EffectRecord& record = ProjectDatabases.m_cgEffect[m_nEffect];
    // An effect with no frames ends before its animation is touched.
    if (record.m_cgFrame.empty()) return 1;
    const int32_t f = m_bRunWhileWaiting || !bFrozen ? m_Anim.Step() : m_Anim.Frame();
    if (f == ANIME_END) return 1;
    // Effect n uses slot 2n-2; for example, effect 3 uses slot 4. For effect 0 the unsigned value
    // wraps, and the checks below return 0, so the effect is kept but nothing is drawn.
    const size_t nSlot = static_cast<size_t>(SURFACES_PER_EFFECT) * m_nEffect - SURFACES_PER_EFFECT;
    if (m_nEffect < 1 || nSlot >= EffectSurfaces.size() || m_nWidth <= 0 || m_nHeight <= 0) return 0;
    DDSURFACEDATA* lpSource = &EffectSurfaces[nSlot];
    double dViewX, dViewY;
    ViewPosition(dViewX, dViewY);
    const int32_t x = TruncateToInt(m_dX - dViewX), y = TruncateToInt(m_dY - dViewY);
    if (m_bScaled) {
        // The source cell keeps the record's size at column f and is stretched to the drawn size.
        // The unscaled path below uses m_nWidth as the cell width instead.
        DDBltCore(lpSurface, x, y, m_nWidth, m_nHeight, lpSource, f * record.m_nWidth, 0, record.m_nWidth,
                  record.m_nHeight, 1);
    } else {
        DDBlt(lpSurface, x, y, m_nWidth, m_nHeight, lpSource, f * m_nWidth, 0, 1);
    }
    return 0;
}

PictureObject::PictureObject(int32_t nPicture, double dX, double dY, int32_t nWidth, int32_t nHeight, int32_t bFront,
                             int32_t nScalePercent, int32_t nShowMode, int32_t nFrames, int32_t bCountWhileWaiting)
{
    m_nPicture = nPicture;
    m_dX = dX;
    m_dY = dY;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bScaled = nScalePercent != 100 ? 1 : 0;
    m_bFront = bFront;
    m_nShowMode = nShowMode;
    m_nTimeLeft = nFrames;
    m_bCountWhileWaiting = bCountWhileWaiting;
}

int32_t PictureObject::Draw(DDSURFACEDATA* lpSurface, DDSURFACEDATA* lpPicture, int32_t bFrozen)
{
    if (m_nShowMode == PICTURE_FOR_TIME) {
        // With nFrames=2 the picture draws at 1 and 0 and ends on the third call. With nFrames=0
        // it ends on the first call without ever being drawn.
        if (m_bCountWhileWaiting || !bFrozen) --m_nTimeLeft;
        if (m_nTimeLeft < 0) return 1;
    }
    // A negative scale gives a negative size, which draws nothing.
    if (!lpPicture || m_nWidth <= 0 || m_nHeight <= 0) return 0;
    double dViewX, dViewY;
    ViewPosition(dViewX, dViewY);
    // The position and the view are truncated separately. For example, 10.2 and 0.7 give 10 - 0 =
    // 10, whereas truncating the difference would give 9.
    const int32_t x = TruncateToInt(m_dX) - TruncateToInt(dViewX), y = TruncateToInt(m_dY) - TruncateToInt(dViewY);
    if (m_bScaled) {
        // The whole picture surface is stretched to m_nWidth by m_nHeight.
        DDBltCore(lpSurface, x, y, m_nWidth, m_nHeight, lpPicture, 0, 0, lpPicture->nWidth, lpPicture->nHeight, 1);
    } else {
        DDBlt(lpSurface, x, y, m_nWidth, m_nHeight, lpPicture, 0, 0, 1);
    }
    return 0;
}
