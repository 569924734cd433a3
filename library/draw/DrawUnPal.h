#pragma once
// Pixel routines that stand in for palette operations when the display has none:
// the screen fade of DirectDraw in 16- and 32-bit colour, and the palette read from
// the pixels of the palette bitmap.
#include <windows.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"
#include "library/draw/PixelEffect.h"

// The target rebuilt from source mixed toward (R, G, B) by weight a (0 to 256, the
// share of the source). DirectDraw only; false when a lock failed.
bool DDFade_UnPal(DDSURFACEDATA* lpTarget, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue,
                  DDSURFACEDATA* lpSource);

// The 256 colours from the 16 x 16 pixels of the palette bitmap from row 8: entry k
// is the pixel at row 8 + k / 16, column k mod 16.
bool DDGetPaletteFromSurface(PALETTEENTRY* palette, DDSURFACEDATA* lpSD);

const int32_t PALETTE_BLOCK_TOP = 8;
const int32_t PALETTE_BLOCK_SIDE = 16;

// The fade over memory: every pixel of the target that the source also holds, from
// the source pixel at the same place. 16-bit pixels in the mode's format, without
// alpha; 32-bit pixels keep the target's fourth byte; other depths are left alone.
void FadeUnPalPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t a, int32_t nRed, int32_t nGreen,
                     int32_t nBlue, const PIXELBUFFER& source);
// The palette block of a palette bitmap's pixels into the palette. Direct3D 16-bit
// gives channels of 0-255, DirectDraw 16-bit the raw channel values; 32-bit the
// bytes, with DirectDraw also taking the fourth byte as the flags. Entries whose
// pixel lies outside the bitmap, and every entry in other depths, stay as they were.
void ReadPaletteBlock(const PIXELMODE& mode, const PIXELBUFFER& pixels, PALETTEENTRY* palette);
