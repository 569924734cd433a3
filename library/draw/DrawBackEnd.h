#pragma once
// The drawing back ends behind one table of operations. DDInit fills the table of
// the back end it sets up (DirectDraw, Direct3D or Null); the flat DD... functions
// call through it, one indirect call each, and whatever asks which back end runs
// asks DDBackEnd(). Before DDInit, and after DDReleaseAll, the DirectDraw table
// stands (with no device every operation of it fails or does nothing).
#include <windows.h>
#include <d3d9.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"

enum DDBACKEND { DDBACKEND_DIRECTDRAW = 0, DDBACKEND_DIRECT3D = 1, DDBACKEND_NULL = 2 };

class Font;
class SurfaceLock;
struct DDBLTCOLOR;

// The operations that differ between the back ends, each with the arguments of
// the flat function that calls it.
struct DDBACKENDOPS {
    int32_t nBackEnd;  // DDBACKEND_...

    // Device: set-up (after DDInit stored its arguments; false leaves what was made
    // so far), release, presentation of the frame, the dialog mode of full screen,
    // the restores after a lost display.
    bool (*Init)(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer);
    void (*ReleaseAll)();
    int32_t (*Present)();
    int32_t (*DialogMode)(int32_t bOn);
    bool (*Restore)();
    int32_t (*RestoreSurface)();

    // Surfaces: the back-end part of a record, empty surfaces, bitmaps, the pixel
    // reload of DirectDraw, and the lock of SurfaceLock.
    void (*AllocSurfaceData)(DDSURFACEDATA* lpSD);
    bool (*CreateSurface)(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey,
                          int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate);
    int32_t (*CreateSurfaceFromFile)(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                     int32_t nColorDepth, int32_t nMemoryKind, int32_t nSystemMemory,
                                     int32_t nSubstitute, int32_t nKeepIndexMap, int32_t nMirrorWidth,
                                     int32_t nMirrorHeight, int32_t bRecreate);
    bool (*ReloadSurfaceBits)(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth,
                              int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight);
    bool (*Lock)(SurfaceLock& lock, DDSURFACEDATA* lpSD);

    // Blits and fills.
    HRESULT (*Blt)(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                   DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags);
    HRESULT (*BltCore)(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                       int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);
    void (*BltEx)(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                  DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color);
    void (*BltColor)(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                     int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags, const DDBLTCOLOR& color);
    HRESULT (*FillRectColor)(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                             uint32_t nColor);
    // One step of a screen fade (bIn: fade-in); true when it has ended.
    bool (*Fade)(int32_t bIn, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen,
                 int32_t nBlue, double dStep, const PALETTEENTRY* source, uint8_t bFinish);

    // Text: the font's device objects and work surface, its drawing, and the size
    // a proportional font's text takes.
    bool (*CreateFont)(Font& font);
    void (*DrawText)(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
    SIZE (*MeasureGlyphs)(Font& font, const char* szText);

    // The Direct3D device for drawing that does not go through the quad batch: the
    // queued quads are drawn first, so that they stay under what is drawn now.
    // Null for the back ends without a device.
    IDirect3DDevice9* (*DirectDevice)();
};

// The table of the running back end.
extern const DDBACKENDOPS* g_lpDrawBackEnd;

// The running back end (DDBACKEND_...).
inline int32_t DDBackEnd()
{
    return g_lpDrawBackEnd->nBackEnd;
}

// The back end's name in the texts of what it cannot do: "DD", "D3D", "Null"
// (as in "D3DではDDRestoreは未対応").
const char* DDBackEndTag();

// The Direct3D device with the queued quads drawn, or null without one.
inline IDirect3DDevice9* DDDirectDevice()
{
    return g_lpDrawBackEnd->DirectDevice();
}

// The three tables, each defined with its back end's device.
extern const DDBACKENDOPS g_DirectDrawOps;
extern const DDBACKENDOPS g_Direct3DOps;
extern const DDBACKENDOPS g_NullOps;
