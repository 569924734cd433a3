#pragma once
// The two neighbourhood effects: a box blur (each pixel the average of a rectangle
// of source pixels around it) and a block mosaic (square blocks painted in one
// colour). Both read a source surface and write a target at independent positions,
// on pixels in either back end.
#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/PixelEffect.h"

// The blur of the target rectangle (x, y, w, h) from the source at (sx, sy): every
// pixel averages the source samples at offsets -rx .. rx - 1 and -ry .. ry - 1 that
// lie inside the rectangle (and inside the source); with bTransparent a
// transparent source pixel keeps its target pixel and transparent samples are not
// counted. A radius of 0 or below changes nothing; 8-bit colour changes nothing.
void BlurPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                int32_t rx, int32_t ry, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent);

// The mosaic of the target rectangle in blocks of nSize: DirectDraw 8-bit and
// Direct3D 16-bit paint each block with the source's top-left pixel of the block,
// the other modes with the average of the block's pixels inside the rectangle.
void MosaicPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t nSize, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent);

// The effects on surfaces; false only when a lock failed.
bool DDBlur(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nRadiusX,
            int32_t nRadiusY, DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent);
bool DDMosaic(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nSize,
              DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent);
