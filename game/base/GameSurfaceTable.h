#pragma once
// The fixed surface table of the Game: the 69 standard bitmaps and blank surfaces
// the scenes load by slot number, and the plain system-memory copies that draw from
// the surface of the same picture.
#include <cstdint>

#include "library/draw/DrawSurface.h"

const int32_t GAME_SURFACE_COUNT = 69;

// Slots the start-up and the fonts name.
const int32_t SURFACE_PALETTE = 0;   // bmp\plt\Palette.bmp
const int32_t SURFACE_DEBUG = 1;     // bmp\Debug.bmp, the one slot loaded at start-up
const int32_t SURFACE_WINDOW = 45;   // bmp\Window.bmp, the fonts' window frame
const int32_t SURFACE_SYMBOL = 50;   // bmp\Symbol.bmp, the fonts' letter pictures
const int32_t SURFACE_WORLD_BACK = 54;      // the world map's background, named by the world map
const int32_t SURFACE_STAGE_BACK_FIRST = 55;  // eight stage backgrounds, named by the stage
const int32_t SURFACE_STAGE_BACK_COUNT = 8;

// Fills the 69 definitions.
void FillGameSurfaceDefs(SURFACEDEF* lpDefs);
// The slot whose surface a plain copy draws from, or -1 for a slot that is no copy.
int32_t GameSurfaceRedirectOf(int32_t nSlot);
// Points every plain copy at the surface it draws from and clears the other links.
// Direct3D follows the links (the copies get no texture); DirectDraw never does and
// makes the copies as real system-memory surfaces.
void LinkGameSurfaceRedirects(DDSURFACEDATA* lpSurfaces);
