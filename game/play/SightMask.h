#pragma once
// The darkness overlay's two surfaces and their build from the hero's sight.
#include "library/draw/DrawSurface.h"

extern DDSURFACEDATA SightDarkSurface;
extern DDSURFACEDATA SightLightSurface;

// Releases both surfaces and builds them again for the hero's sight radius; a
// dark surface that cannot be made closes the Game.
void BuildSightMask(DDSURFACEDATA* lpDark, DDSURFACEDATA* lpLight);
