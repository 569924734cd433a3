#pragma once
// The palette of 256 colours that palette numbers name in every colour depth, the
// pixel formats read from the display, and the transparent colour in the forms the
// back ends compare with.
#include <windows.h>

#include <cstdint>

#include "library/draw/PixelFormat.h"

const int32_t PALETTE_SIZE = 256;

// The palette as loaded (what palette numbers stand for) and the palette as shown
// (a copy the Game takes after loading; 8-bit fades write into it).
extern PALETTEENTRY CurrentPalette[PALETTE_SIZE];
extern PALETTEENTRY SavedPalette[PALETTE_SIZE];

// The transparent colour as one pixel value of the current depth: the DirectDraw
// colour key of colour-keyed surfaces, the value 16-bit conversion gives
// transparent pixels and the value software blits and effects skip.
extern uint32_t SurfaceTransparent;

// Pixel value of palette number dwPalNum for the current depth and back end; a
// number above 255 is logged and gives 0.
uint32_t PalNumToRGB(uint32_t dwPalNum);
// The same from explicit state: entry = the palette's colour of dwPalNum.
uint32_t PaletteNumberToPixel(uint32_t dwPalNum, const PALETTEENTRY& entry, bool bDirect3D, int32_t nColorDepth,
                              const PIXELFORMAT& pf, uint32_t nTransparent);

// DirectDraw: a palette entry of raw channel values as a pixel of the texture
// format; Direct3D: 0.
uint16_t DDRGBTo16(const PALETTEENTRY& entry);

// DirectDraw: the shifts and maxima of red, green and blue of the display surfaces.
void DDGetPixelFormat(PIXELFORMAT& pf);

// Loads the 256 colours of a palette bitmap into palette and into the display.
bool DDLoadPaletteFromFile(PALETTEENTRY* palette, const char* szFileName);

// The transparent colour from the top-left pixel of a bitmap (1), or 0 when it
// cannot be read.
int32_t DDSetTransmit(const char* szFileName);
// The transparent colour from its red, green and blue.
void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);

// Every value the RGB form sets, computed from explicit state. A value is written
// only where its flag is set.
struct TRANSMITVALUES {
    bool bSurface;          // SurfaceTransparent
    uint32_t nSurface;
    bool bDevice;           // Transparent, BackTransparent, Transparent16, BackTransparent16
    uint32_t nTransparent;
    uint32_t nBackTransparent;
    uint16_t nTransparent16;
    uint16_t nBackTransparent16;
    bool bColorKey32;       // ColorKey32 of the back end's state
    bool bColorKey16;       // ColorKey16 of the Direct3D state
    bool bNotice16;         // the 16-bit DirectDraw notice is written
};
TRANSMITVALUES TransmitFromRGB(bool bDirect3D, int32_t nColorDepth, const PIXELFORMAT& tex, const PIXELFORMAT& back,
                               uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);

// Copies entries nFirst to nLast of source into palette and mixes each toward
// (R, G, B): w = 256 gives the source, 0 the colour.
void DDBlendPaletteEntries(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t w, int32_t nRed,
                           int32_t nGreen, int32_t nBlue, const PALETTEENTRY* source);
// 8- and 16-bit colour: copies source into palette and rotates entries nFirst to
// nLast by nCount places (direction 0 toward higher numbers, 1 toward lower).
void DDCopyPaletteRange(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nCount, int32_t nDirection,
                        const PALETTEENTRY* source);
// The rotation alone; a range or count outside the palette changes nothing.
void RotatePaletteRange(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nCount, int32_t nDirection);
