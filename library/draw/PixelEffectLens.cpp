/*
 * Draws two effects that move pixels: a lens that magnifies a circle of the source, and a
 * rectangle turned about a pivot. DDBltLens and DDBltRotate log the call and prepare both
 * surfaces. DDBltRotate may then hand a rotated textured quad to the Direct3D effect path.
 * Otherwise either function locks both surfaces through PixelEffectLock and runs LensPixels or
 * RotatePixels over the locked buffers. Both pixel loops map backwards: for each target position
 * in a clipped box they compute the source pixel it reads, so each target pixel is written at most
 * once, with the raw value copied.
 */
#include "library/draw/DrawLog.h"
#include "library/draw/PixelEffectLens.h"

#include <algorithm>
#include <cmath>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/PixelEffectColor.h"

namespace {

// Degrees to radians; both the float quad and the fixed-point factors multiply an integer angle by
// it.
const double RADIANS_PER_DEGREE = 0.017453292519943278;

// The part of [nFirst, nLast] whose positions nBase + k lie in [0, nLimit).
bool ClipRange(int64_t& nFirst, int64_t& nLast, int64_t nBase, int64_t nLimit)
{
    // Example: nFirst = -5, nBase = 3, nLimit = 10, nLast = 5 gives max(-5, -3) = -3, so position
    // 3 + (-3) = 0 is the first kept, and min(5, 6) = 5 for the last.
    nFirst = std::max(nFirst, -nBase);
    nLast = std::min(nLast, nLimit - 1 - nBase);
    // False when nothing is left, which every caller takes as nothing to draw.
    return nFirst <= nLast;
}

// Drops the ten fraction bits of a product with a factor from RotationFactors, so -1 gives -1
// rather than 0.
int32_t Shift10(int64_t nValue)
{
    return static_cast<int32_t>(nValue >> 10);  // arithmetic: rounds toward minus infinity
}

// The colour and alpha operations of texture stage 0 for the rotated quad, passed through the
// callback's untyped context.
struct RotationStages {
    DWORD nColorOp;
    DWORD nAlphaOp;
};

// Stage callback for DDDrawEffectQuad: reads the RotationStages that DDBltRotate built and passes
// each operation to SetStage0 with D3DTA_DIFFUSE as its argument.
void SetRotationStages(const void* pContext)
{
    const RotationStages* p = static_cast<const RotationStages*>(pContext);
    SetStage0(p->nColorOp, D3DTA_DIFFUSE, p->nAlphaOp, D3DTA_DIFFUSE);
}

// The rotated quad: the rectangle's corners relative to the pivot turned with
// single-precision sine and cosine, the rectangle's centre placed at (x, y).
void MakeRotatedQuad(EFFECTVERTEX* pQuad, int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py,
                     int32_t nAngle, int32_t sx, int32_t sy, const DDSURFACEDATA* lpSample, DWORD nDiffuse)
{
    // Single-precision sine and cosine, unlike the double-precision fixed-point factors of the
    // pixel path.
    const float theta = static_cast<float>(nAngle * RADIANS_PER_DEGREE);
    const float fs = std::sin(theta), fc = std::cos(theta);
    // Example: x = 100, w = 10, px = 3 gives ox = 99.5 - 2 = 97.5, and the top-left corner (X =
    // -3) lands at 94.5 at angle 0, so the rectangle's centre sits at x; the - 0.5 aligns pixel
    // edges with Direct3D 9 pixel centres.
    const float ox = static_cast<float>(x) - 0.5f + static_cast<float>(px - w / 2);
    const float oy = static_cast<float>(y) - 0.5f + static_cast<float>(py - h / 2);
    const float tw = static_cast<float>(lpSample->nTexWidth), th = static_cast<float>(lpSample->nTexHeight);
    // Normalised by the sample's texture size: sx = 16, w = 32 in a 64-wide texture give u0 = 0.25
    // and u1 = 0.75.
    const float u0 = sx / tw, v0 = sy / th, u1 = (sx + w) / tw, v1 = (sy + h) / th;
    // Corners in strip order (top-left, bottom-left, top-right, bottom-right), relative to the
    // pivot, each with its u and v.
    const float corners[4][4] = {
        {static_cast<float>(-px), static_cast<float>(-py), u0, v0},
        {static_cast<float>(-px), static_cast<float>(h - py), u0, v1},
        {static_cast<float>(w - px), static_cast<float>(-py), u1, v0},
        {static_cast<float>(w - px), static_cast<float>(h - py), u1, v1},
    };
    for (int k = 0; k < 4; ++k) {
        const float X = corners[k][0], Y = corners[k][1];
        // X cos - Y sin and X sin + Y cos about the pivot; z 0 and rhw 1 mark a pretransformed
        // vertex, and every corner gets the same diffuse colour.
        pQuad[k] = {ox + X * fc - Y * fs, oy + X * fs + Y * fc, 0.0f, 1.0f, nDiffuse, corners[k][2], corners[k][3]};
    }
}

}  // namespace

bool LensDepth(int32_t nRadius, int32_t nDistance, int32_t& nDepth)
{
    if (nDistance < 0 || nRadius < 0) return false;
    const double r = nRadius, d = nDistance;
    nDepth = static_cast<int32_t>(std::sqrt(r * r + d * d));
    // Example: radius 30 and distance 40 give E = 50 and a lens; radius 0 gives E = d and no lens.
    return nDistance < nDepth;
}

// Projects the target offset onto a sphere of radius nDepth: z is its height there, and the offset
// is scaled by nDistance / z, plus 0.5 and truncated. Example: E = 50, d = 40: j = 0 gives 0; j =
// 30 gives z = 40 and u = 30, and offsets near the centre shrink by about 0.8, which magnifies.
void LensOffset(int32_t j, int32_t i, int32_t nDistance, int32_t nDepth, int32_t& u, int32_t& v)
{
    const double e = nDepth;
    const double z = std::sqrt(e * e - static_cast<double>(i) * i - static_cast<double>(j) * j);
    // z is 0 only when i^2 + j^2 = E^2, e.g. at the rim when d = 0 makes E = r; the offset is then
    // used unscaled instead of dividing by zero.
    if (z != 0) {
        u = static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(j) * nDistance) / z + 0.5);
        v = static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(i) * nDistance) / z + 0.5);
    } else {
        u = j;
        v = i;
    }
}

bool LensPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t cx, int32_t cy, int32_t nRadius,
                int32_t nDistance, const PIXELBUFFER& source, int32_t scx, int32_t scy, int32_t nDisplayWidth,
                int32_t nDisplayHeight)
{
    int32_t nDepth = 0;
    // No lens: false, and nothing is drawn.
    if (!LensDepth(nRadius, nDistance, nDepth)) return false;
    // Other depths are passed over but still return true, so only bad parameters give false.
    if (mode.nDepth != 8 && mode.nDepth != 16 && mode.nDepth != 32) return true;
    const int64_t r2 = static_cast<int64_t>(nRadius) * nRadius;
    // The square around the circle as offsets from (cx, cy), clipped to the target's rows and
    // columns; the circle itself is tested per pixel.
    int64_t iFirst = -nRadius, iLast = nRadius;
    int64_t jFirst = -nRadius, jLast = nRadius;
    if (!ClipRange(iFirst, iLast, cy, target.nHeight) || !ClipRange(jFirst, jLast, cx, target.nWidth)) return true;
    for (int64_t i = iFirst; i <= iLast; ++i) {
        for (int64_t j = jFirst; j <= jLast; ++j) {
            // The square's corners outside the circle stay untouched; 64-bit squares keep a large
            // radius from overflowing.
            if (i * i + j * j > r2) continue;
            int32_t u = 0, v = 0;
            LensOffset(static_cast<int32_t>(j), static_cast<int32_t>(i), nDistance, nDepth, u, v);
            const int64_t px = static_cast<int64_t>(scx) + u, py = static_cast<int64_t>(scy) + v;
            // The display bounds are checked before the source's own size, so a source larger than
            // the display is read only within the display.
            if (px < 0 || py < 0 || px >= nDisplayWidth || py >= nDisplayHeight) continue;
            if (px >= source.nWidth || py >= source.nHeight) continue;
            const uint32_t p = ReadPixelValue(source, mode.nDepth, static_cast<int32_t>(px), static_cast<int32_t>(py));
            // Source pixels equal to the mode's transparent value leave the target pixel as it
            // was.
            if (p == mode.nTransparent) continue;
            WritePixelValue(target, mode.nDepth, static_cast<int32_t>(cx + j), static_cast<int32_t>(cy + i), p);
        }
    }
    return true;
}

// Truncated toward zero: 90 gives s = 1024 and c = 0, 180 gives s = 0 and c = -1024.
void RotationFactors(int32_t nAngle, int32_t& s, int32_t& c)
{
    const double theta = nAngle * RADIANS_PER_DEGREE;
    s = static_cast<int32_t>(std::sin(theta) * 1024);
    c = static_cast<int32_t>(std::cos(theta) * 1024);
}

void RotatePixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t px, int32_t py, int32_t nAngle, const PIXELBUFFER& source, int32_t sx, int32_t sy,
                  bool bTransparent)
{
    if (mode.nDepth != 8 && mode.nDepth != 16 && mode.nDepth != 32) return;
    int32_t s, c, si, ci;
    // Forward factors turn the corners to find the box; the factors of -nAngle map each box
    // position back to the source, in fixed point as well.
    RotationFactors(nAngle, s, c);
    RotationFactors(-nAngle, si, ci);
    // Bounding box of the turned corners, widened by two on every side.
    const int64_t cornerX[4] = {-px, w - 1 - px, -px, w - 1 - px};
    const int64_t cornerY[4] = {-py, -py, h - 1 - py, h - 1 - py};
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (int k = 0; k < 4; ++k) {
        // Each corner, taken relative to the pivot, is turned and moved back by the pivot.
        // Example: w = 10, h = 4, pivot (0, 0), 90 degrees: (9, 0) goes to (0, 9) and (0, 3) to
        // (-3, 0), a box of x -3..0, y 0..9.
        const int64_t X = px + Shift10(c * cornerX[k] - s * cornerY[k]);
        const int64_t Y = py + Shift10(s * cornerX[k] + c * cornerY[k]);
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    // The margin lets positions whose inverse mapping truncates back inside the rectangle still be
    // tried; positions that map outside are dropped below, so a wider box costs only time.
    int64_t vFirst = minY - 2, vLast = maxY + 1, uFirst = minX - 2, uLast = maxX + 1;
    // Only box positions whose target pixel (x - px + u, y - py + v) is inside.
    if (!ClipRange(vFirst, vLast, static_cast<int64_t>(y) - py, target.nHeight)) return;
    if (!ClipRange(uFirst, uLast, static_cast<int64_t>(x) - px, target.nWidth)) return;
    for (int64_t v = vFirst; v <= vLast; ++v) {
        for (int64_t u = uFirst; u <= uLast; ++u) {
            // In the example (si = -1024, ci = 0), u = -3, v = 0 gives U = 0, V = 3: the corner
            // that turned there.
            const int64_t U = px + Shift10(ci * (u - px) - si * (v - py));
            const int64_t V = py + Shift10(si * (u - px) + ci * (v - py));
            // Only box positions that map inside the w x h rectangle are copied.
            if (U < 0 || U >= w || V < 0 || V >= h) continue;
            // A rectangle reaching past the source's edge is cut there instead of being read
            // outside it.
            if (!source.Contains(static_cast<int32_t>(sx + U), static_cast<int32_t>(sy + V))) continue;
            const uint32_t p = ReadPixelValue(source, mode.nDepth, static_cast<int32_t>(sx + U), static_cast<int32_t>(sy + V));
            if (bTransparent && p == mode.nTransparent) continue;
            // Box co-ordinates have the pivot at (px, py), so the pivot lands on (x, y) of the
            // target, which the clipping keeps inside.
            WritePixelValue(target, mode.nDepth, static_cast<int32_t>(x - px + u), static_cast<int32_t>(y - py + v), p);
        }
    }
}

bool DDBltLens(DDSURFACEDATA* lpTarget, int32_t cx, int32_t cy, int32_t nRadius, int32_t nDistance,
               DDSURFACEDATA* lpSource, int32_t scx, int32_t scy, int32_t nTransparent)
{
    DrawLogScope log;
    // The circle's bounding rectangle is logged, and the source as the single point (scx, scy).
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltLens", lpTarget, RECT{cx - nRadius, cy - nRadius, cx + nRadius, cy + nRadius},
                            lpSource, RECT{scx, scy, scx, scy},
                            nTransparent, 0, {nDistance}));
    int32_t nDepth = 0;
    // Checked before preparing or locking, so a call with no lens touches neither surface.
    if (!LensDepth(nRadius, nDistance, nDepth)) return false;
    // DDPrepareSurface gets the pointer's address and may replace it, so lpSource is null-checked
    // only afterwards.
    DDPrepareSurface(&lpTarget);
    DDPrepareSurface(&lpSource);
    PixelEffectLock lock;
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    // The transparent value comes from the current mode, and ScreenWidth and ScreenHeight bound
    // the source reads.
    return LensPixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(), cx, cy, nRadius, nDistance,
                      lock.Source(), scx, scy, ScreenWidth, ScreenHeight);
}

bool DDBltRotate(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t px,
                 int32_t py, int32_t nAngle, DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDBltRotate", lpTarget, RECT{x, y, x + nWidth, y + nHeight},
                            lpSource, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nTransparent, 0, {px, py, nAngle}));
    // The quad path needs neither surface in system memory and a sample surface from
    // DDSampleApartFrom; otherwise control falls through to the pixel path.
    if (DDBackEnd() == DDBACKEND_DIRECT3D) {
        // A null surface here returns true without drawing, while the pixel path returns false for
        // a null source.
        if (!lpTarget || !lpSource) return true;
        DDPrepareSurface(&lpTarget);
        DDPrepareSurface(&lpSource);
        if (!DDInSystemMemory(lpTarget) && !DDInSystemMemory(lpSource)) {
            if (DDSURFACEDATA* lpSample = DDSampleApartFrom(lpTarget, lpSource)) {
                EFFECTVERTEX quad[4];
                // ModulateColor becomes the diffuse colour of all four corners, and the quad
                // samples the sample surface's texture.
                MakeRotatedQuad(quad, x, y, nWidth, nHeight, px, py, nAngle, sx, sy, lpSample,
                                DeviceState->ModulateColor);
                const RotationStages stages = {static_cast<DWORD>(DeviceState->ColorOp),
                                               static_cast<DWORD>(DeviceState->AlphaOp)};
                DDDrawEffectQuad(lpTarget, lpSample, quad, lpSample->lpDT->lpTexture, SetRotationStages, &stages);
                return true;
            }
        }
    }
    PixelEffectLock lock;
    // Pixel path: false when there is no source or the two surfaces cannot be locked.
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    // Under Direct3D a transparent pixel is the texel value of the depth, the value
    // colour-keyed textures hold; DirectDraw compares with the surface value.
    RotatePixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(),
                 x, y, nWidth, nHeight, px, py, nAngle, lock.Source(), sx, sy, nTransparent == 1);
    return true;
}
