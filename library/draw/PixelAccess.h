#pragma once
// What every pixel routine of the drawing layer does before it touches pixels.
#include "library/draw/DrawSurface.h"

// Direct3D: follows a substitute to the surface it stands for, then, while the
// virtual back buffer is on, replaces the back buffer by the virtual one.
// DirectDraw: leaves the pointer as it is.
void DDPrepareSurface(DDSURFACEDATA** lplpSD);

// True for the Direct3D back buffer when it keeps its own 16-bit format (R5G6B5):
// full screen, or a window on a display that refuses A1R5G5B5 back buffers; also
// true for the full-screen back buffer in 32-bit colour. 16-bit pixels written
// into it are encoded in the back-buffer format (green doubled, no alpha bit).
bool DDIsFullscreenBackBuffer(const DDSURFACEDATA* lpSD);
