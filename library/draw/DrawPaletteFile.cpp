// The palette and the transparent colour read from bitmap files.
#include "library/draw/DrawPalette.h"

#include <cstring>

#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawUnPal.h"
#include "library/draw/SurfaceLock.h"

// Returns false, with palette untouched, for a null palette, a file LoadBitmapFile cannot open, or
// a bitmap that is not 8-bit.
bool DDLoadPaletteFromFile(PALETTEENTRY* palette, const char* szFileName)
{
    if (!palette) return false;
    HBITMAP hBitmap = LoadBitmapFile(szFileName);
    if (!hBitmap) return false;
    // The 256 colours come from a colour table of 256 entries: an 8-bit bitmap's.
    BITMAP bm;
    memset(&bm, 0, sizeof bm);
    if (!GetObjectA(hBitmap, sizeof bm, &bm) || bm.bmBitsPixel != 8) {
        DeleteObject(hBitmap);
        return false;
    }
    RGBQUAD table[PALETTE_SIZE];
    // Zeroed so a colour table shorter than 256 entries leaves the rest black.
    memset(table, 0, sizeof table);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    GetDIBColorTable(hDC, 0, PALETTE_SIZE, table);
    for (int32_t i = 0; i < PALETTE_SIZE; ++i) {
        palette[i].peRed = table[i].rgbRed;
        palette[i].peGreen = table[i].rgbGreen;
        palette[i].peBlue = table[i].rgbBlue;
        // Entries 0 to 9 and 246 to 255, where Windows keeps its static colours, are PC_EXPLICIT.
        palette[i].peFlags = (i < 10 || i > 245) ? PC_EXPLICIT : PC_RESERVED;
    }
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hBitmap);

    if (ColorDepth == 8) {
        if (DirectDrawState && lpDDPalette) lpDDPalette->SetEntries(0, 0, PALETTE_SIZE, palette);
    } else if (ColorDepth == 16 || ColorDepth == 24 || ColorDepth == 32) {
        // Without a palette the display shows what the pixels hold, so that is what
        // the palette numbers must stand for.
        DDSURFACEDATA temporary;
        // Above 8 bits the colours are replaced by those read back from a surface made from the
        // file at the display depth.
        DDCreateSurfaceFromFile(&temporary, szFileName, 0, ColorDepth, 1, 0, 0, 0, 0, 0, 0);
        DDGetPaletteFromSurface(palette, &temporary);
        DDReleaseSurface(&temporary);
    }
    return true;
}

namespace {
// Direct3D 16-bit: the colour 16-bit bitmaps are keyed on is entry 0 of an 8-bit
// palette bitmap's colour table. False when the bitmap cannot be loaded.
bool TakeColorKey16FromTable(const char* szFileName)
{
    HBITMAP hBitmap = LoadBitmapFile(szFileName);
    if (!hBitmap) return false;
    BITMAP bm;
    memset(&bm, 0, sizeof bm);
    GetObjectA(hBitmap, sizeof bm, &bm);
    // A bitmap that is not 8-bit leaves ColorKey16 as it was and still returns true.
    if (bm.bmBitsPixel == 8) {
        RGBQUAD entry = {};
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        GetDIBColorTable(hDC, 0, 1, &entry);
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeviceState->ColorKey16[0] = entry.rgbBlue;
        DeviceState->ColorKey16[1] = entry.rgbGreen;
        DeviceState->ColorKey16[2] = entry.rgbRed;
    }
    DeleteObject(hBitmap);
    return true;
}
}  // namespace

int32_t DDSetTransmit(const char* szFileName)
{
    // The top-left pixel is read from a temporary surface made from the file at the display depth.
    // Returns 0 when creating or locking that surface fails.
    DDSURFACEDATA temporary;
    if (!DDCheckSurfaceError(DDCreateSurfaceFromFile(&temporary, szFileName, 0, ColorDepth, 1, 0, 0, 0, 0, 0, 0))) {
        EcLog("%s 作成失敗！", szFileName);
        return 0;
    }
    SurfaceLock lock;
    if (!lock.Lock(&temporary)) {
        EcLog("Lock 失敗！");
        return 0;
    }
    const uint8_t* p = static_cast<const uint8_t*>(lock.Pixels());
    // The back end is found through DDBackEnd. Direct3D at a depth other than 16 or 32 sets
    // nothing and still returns 1.
    if (DDBackEnd() == DDBACKEND_DIRECT3D) {
        if (ColorDepth == 16) {
            SurfaceTransparent = *reinterpret_cast<const uint16_t*>(p);
            if (!TakeColorKey16FromTable(szFileName)) return 0;
        } else if (ColorDepth == 32) {
            // The channels are copied out before Unlock, after which p must not be read.
            uint8_t r = p[2], g = p[1], b = p[0];
            lock.Unlock();
            DDSetTransmit(r, g, b);
        }
    } else if (ColorDepth == 8) {
        // At 8 bits the first byte is the palette index itself.
        SurfaceTransparent = p[0];
    } else if (ColorDepth == 16) {
        SurfaceTransparent = *reinterpret_cast<const uint16_t*>(p);
    } else if (ColorDepth == 32) {
        SurfaceTransparent = *reinterpret_cast<const uint32_t*>(p);
        // The raw first three bytes (blue, green, red) are copied into the key in the order the
        // RGB form uses.
        if (DirectDrawState) memcpy(DirectDrawState->ColorKey32, p, 3);
    }
    return 1;
}
