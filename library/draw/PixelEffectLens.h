#pragma once
// The two effects that move pixels: a spherical lens that magnifies the inside of a
// circle (DDBltLens, always on pixels) and the rotation of a rectangle by whole
// degrees about a pivot (DDBltRotate: a rotated quad under Direct3D when both
// surfaces are video-memory textures, mapped pixels otherwise). Raw pixel values
// are copied without format conversion.
#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/PixelEffect.h"

// The lens strength E of a radius and distance: truncate(sqrt(r^2 + d^2)); there is
// no lens (false) when d or r is negative or d >= E.
bool LensDepth(int32_t nRadius, int32_t nDistance, int32_t& nDepth);
// The source offset (u, v) a lens reads for the target offset (j, i) inside it.
void LensOffset(int32_t j, int32_t i, int32_t nDistance, int32_t nDepth, int32_t& u, int32_t& v);
// The lens over memory: target pixels inside the circle around (cx, cy) take the
// source pixel at (scx + u, scy + v) unless it is transparent or outside the source
// or outside the display (nDisplayWidth x nDisplayHeight). False when there is no lens.
bool LensPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t cx, int32_t cy, int32_t nRadius,
                int32_t nDistance, const PIXELBUFFER& source, int32_t scx, int32_t scy, int32_t nDisplayWidth,
                int32_t nDisplayHeight);

// Sine and cosine of an angle in whole degrees as 10-bit fixed point (truncated).
void RotationFactors(int32_t nAngle, int32_t& s, int32_t& c);
// The pixel path of the rotation: the w x h rectangle of the source at (sx, sy)
// turned about the pivot (px, py) by nAngle degrees, the pivot placed at (x, y) of
// the target. With bTransparent source pixels equal to the mode's transparent
// value are left out.
void RotatePixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t px, int32_t py, int32_t nAngle, const PIXELBUFFER& source, int32_t sx, int32_t sy,
                  bool bTransparent);

// nTransparent is accepted for the callers; transparent source pixels are always
// skipped. False when the parameters give no lens or a lock failed.
bool DDBltLens(DDSURFACEDATA* lpTarget, int32_t cx, int32_t cy, int32_t nRadius, int32_t nDistance,
               DDSURFACEDATA* lpSource, int32_t scx, int32_t scy, int32_t nTransparent);
// (x, y) is where the rectangle's centre goes; false only when a lock failed.
bool DDBltRotate(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t px,
                 int32_t py, int32_t nAngle, DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent);
