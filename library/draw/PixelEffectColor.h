#pragma once
// Effects that change colours without moving pixels: a source image pulled toward
// one palette colour by a level (DDChangePalColor), a source image drawn at half
// opacity (DDHalfBlend), and the tint of a surface toward a colour (DDChangeColor,
// Direct3D only). Each draws one quad under Direct3D when it can and works on
// pixels otherwise; the two paths give different results, both intended.
#include <windows.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/PixelEffect.h"

// Share of a pixel's own colour kept at a level of DDChangePalColor, in 255ths:
// the hardware quad's weights (128, 80, 48, 16, then 0) and those of the Direct3D
// pixel path (128, 64, 32, 16, then 0). A level below 1 has none (-1).
int32_t PalColorHardwareWeight(int32_t nLevel);
int32_t PalColorPixelWeight(int32_t nLevel);

// The pixel paths over memory. palette is the palette the colour comes from
// (0-255 channels, or raw channel values in DirectDraw 16-bit colour), nIndex the
// colour's palette number, hbt the 8-bit mixing table (256 x 256, may be null
// outside 8-bit colour). A level below 1 changes nothing. Each pixel is processed
// only when its target position lies in the target and its source in the source.
void ChangePalColorPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w,
                          int32_t h, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent,
                          const PALETTEENTRY* palette, uint8_t nIndex, const uint8_t* hbt, int32_t nLevel);
void HalfBlendPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                     const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent, const uint8_t* hbt);
// Direct3D pixel path of the tint: each channel = (nAlpha x channel + (256 - nAlpha)
// x colour channel) >> 8 over the rectangle inside the target.
void ChangeColorPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue);

// The effects on surfaces; false only when a lock failed.
bool DDChangePalColor(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                      DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent,
                      const PALETTEENTRY* palette, const uint8_t* hbt, uint32_t nColorIndex, int32_t nLevel);
bool DDHalfBlend(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                 DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent, const uint8_t* hbt);
// nAlpha (0-255) is the weight kept of each pixel's own colour. The hardware path
// tints the whole surface: it multiplies it by the colour and blends that over it
// with 255 - nAlpha, sampling a copy of the surface in the work surface.
bool DDChangeColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nAlpha,
                   BYTE bRed, BYTE bGreen, BYTE bBlue);

// Direct3D: the surface a quad drawn onto lpTarget may sample in place of lpSource.
// A source that is the target itself is first copied into the work surface (a
// texture is never sampled while it is rendered into); null when that cannot be
// done, and the caller then works on pixels.
DDSURFACEDATA* DDSampleApartFrom(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource);
