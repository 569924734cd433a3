#pragma once
// Image effects built only from blits, so they run unchanged under both back ends:
// a sine wave that shifts rows or columns, a split into strips pushed in opposite
// directions, a fold that squeezes an image toward its centre line while turning
// between two images, a circular cut-out, and a burst into eight triangles.
// Every blit goes through a BlitSink: the drawing layer's own blits in the
// program, a recording sink in tests.
#include <windows.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"

class BlitSink {
public:
    virtual ~BlitSink() = default;
    // DDBlt: a rectangle of the source's size; flags 1 skips transparent pixels.
    virtual HRESULT Blt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                        DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags) = 0;
    // DDBltCore: the source rectangle scaled to the destination rectangle.
    virtual HRESULT BltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                            DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                            int32_t nFlags) = 0;
};

// The sink that calls DDBlt and DDBltCore.
BlitSink& DrawingBlitSink();

// Rows (vertical 0) or columns (vertical non-zero) shifted by
// truncate(amplitude x sin((phase + s) x periods x pi / 180)), s running in steps of
// 360 / height (or width) from the first row; nothing for a size of 0 or less.
void DDBltWave(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nPeriods,
               double dAmplitude, int32_t nPhase, DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags,
               int32_t nVertical, BlitSink& sink = DrawingBlitSink());
// Strips of nStrip dots: vertical strips alternate raised and lowered by nOffset,
// horizontal ones left and right; a strip of 0 (or below) is one plain blit, and a
// remainder narrower than a strip is not drawn.
void DDBltSplit(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nStrip,
                int32_t nOffset, DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, int32_t nVertical,
                BlitSink& sink = DrawingBlitSink());
// Phase p of a card turning about its centre line: the image squeezed by v on both
// sides, v a triangle wave between 0 and half the size - 1, drawn from image A or
// image B as the card shows its front or its back. nVertical 1 squeezes toward the
// horizontal line, 0 toward the vertical one, any other value draws nothing. A
// size of 1 is drawn from A unsqueezed; a size below 1 draws nothing.
void DDBltFold(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrcA,
               int32_t sxA, int32_t syA, DDSURFACEDATA* lpSrcB, int32_t sxB, int32_t syB, int32_t nSrcWidth,
               int32_t nSrcHeight, int32_t nFlags, int32_t nPhase, int32_t nVertical,
               BlitSink& sink = DrawingBlitSink());
// The disc of radius nRadius around (scx, scy) of the source copied around (cx, cy)
// of the destination, one row at a time, within +-half width and +-half height of
// the centre. Returns the last blit's result (0 when nothing was drawn).
HRESULT DDBltCircle(DDSURFACEDATA* lpDest, int32_t cx, int32_t cy, int32_t nHalfWidth, int32_t nHalfHeight,
                    int32_t nRadius, DDSURFACEDATA* lpSrc, int32_t scx, int32_t scy, int32_t nFlags,
                    BlitSink& sink = DrawingBlitSink());
// The square of side nWidth cut into eight triangles by its centre lines and
// diagonals, each shifted by nDistance dots along its own direction.
void DDBltBurst(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t nDistance, int32_t nFlags, BlitSink& sink = DrawingBlitSink());

// The fold's squeeze of phase p for a size: v and whether image B is shown. False
// for a size below 1.
bool FoldStep(int32_t nSize, int32_t nPhase, int32_t& v, bool& bBack);
