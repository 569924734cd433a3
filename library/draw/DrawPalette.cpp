/*
 * Turns palette numbers into pixel values for the current depth and back end, loads the 256
 * colours from an 8-bit bitmap, and sets the transparent colour from red, green and blue or from a
 * bitmap's top-left pixel. PalNumToRGB and DDSetTransmit read DeviceState to tell Direct3D from
 * DirectDraw. PaletteNumberToPixel and TransmitFromRGB compute from explicit arguments, and the
 * global forms pass them the current state. The last functions blend and rotate ranges of palette
 * arrays the caller supplies.
 */
#include "library/draw/DrawPalette.h"

#include <cstring>

#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawUnPal.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/SurfaceLock.h"

PALETTEENTRY CurrentPalette[PALETTE_SIZE];
PALETTEENTRY SavedPalette[PALETTE_SIZE];
uint32_t SurfaceTransparent = 0;

// Direct3D accepts only 16 and 32 bits, where number 0 is the transparent value and any other
// number an opaque ARGB colour. DirectDraw at 8 bits returns the number itself, e.g. 5 gives 5. 24
// and 32 bits share one packing, and any other depth gives 0.
uint32_t PaletteNumberToPixel(uint32_t dwPalNum, const PALETTEENTRY& e, bool bDirect3D, int32_t nColorDepth,
                              const PIXELFORMAT& pf, uint32_t nTransparent)
{
    if (bDirect3D) {
        if (nColorDepth != 16 && nColorDepth != 32) return 0;
        return dwPalNum == 0 ? nTransparent : OpaqueARGB(e.peRed, e.peGreen, e.peBlue);
    }
    switch (nColorDepth) {
    case 8: return dwPalNum;
    case 16: return EncodeMasked(pf, e.peRed, e.peGreen, e.peBlue);
    case 24:
    case 32: return PackRGB32(e.peRed, e.peGreen, e.peBlue);
    default: return 0;
    }
}

uint32_t PalNumToRGB(uint32_t dwPalNum)
{
    if (dwPalNum > 255) {
        EcLog("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
        return 0;
    }
    // A non-null DeviceState means Direct3D, and the transparent value then comes from the device
    // state. DirectDraw passes 0, which its branches never use.
    return PaletteNumberToPixel(dwPalNum, CurrentPalette[dwPalNum], DeviceState != nullptr, ColorDepth,
                                TexturePixelFormat, DeviceState ? DeviceState->Transparent : 0);
}

uint16_t DDRGBTo16(const PALETTEENTRY& entry)
{
    if (DeviceState) return 0;
    return static_cast<uint16_t>(EncodeMasked(TexturePixelFormat, entry.peRed, entry.peGreen, entry.peBlue));
}

void DDGetPixelFormat(PIXELFORMAT& pf)
{
    // Under Direct3D, with no surface, or when the query fails, pf keeps whatever the caller put
    // in it.
    if (DeviceState) return;
    // The surfaces' format: the back buffer's where it exists (in a window of
    // another depth the surfaces are made in the asked one), else the primary's.
    IDirectDrawSurface7* lpSurface = nullptr;
    if (BackBuffer.lpDD && BackBuffer.lpDD->lpDDSurface) lpSurface = BackBuffer.lpDD->lpDDSurface;
    else if (PrimarySurface.lpDD) lpSurface = PrimarySurface.lpDD->lpDDSurface;
    if (!lpSurface) return;
    DDPIXELFORMAT ddpf;
    memset(&ddpf, 0, sizeof ddpf);
    ddpf.dwSize = sizeof ddpf;
    if (FAILED(lpSurface->GetPixelFormat(&ddpf))) return;
    PixelFormatFromMasks(pf, ddpf.dwRBitMask, ddpf.dwGBitMask, ddpf.dwBBitMask, ddpf.dwRGBBitCount);
}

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
    memset(table, 0, sizeof table);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    GetDIBColorTable(hDC, 0, PALETTE_SIZE, table);
    for (int32_t i = 0; i < PALETTE_SIZE; ++i) {
        palette[i].peRed = table[i].rgbRed;
        palette[i].peGreen = table[i].rgbGreen;
        palette[i].peBlue = table[i].rgbBlue;
        // The first and last ten entries, where Windows keeps its static system colours, are
        // marked PC_EXPLICIT; the 236 between are PC_RESERVED.
        palette[i].peFlags = (i < 10 || i > 245) ? PC_EXPLICIT : PC_RESERVED;
    }
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hBitmap);

    if (ColorDepth == 8) {
        // At 8 bits the colours reach the display only through the DirectDraw palette, and only
        // when one exists.
        if (DirectDrawState && lpDDPalette) lpDDPalette->SetEntries(0, 0, PALETTE_SIZE, palette);
    } else if (ColorDepth == 16 || ColorDepth == 24 || ColorDepth == 32) {
        // Without a palette the display shows what the pixels hold, so that is what
        // the palette numbers must stand for.
        DDSURFACEDATA temporary;
        // The palette is then replaced by colours read from a surface made from the same file at
        // the display depth.
        DDCreateSurfaceFromFile(&temporary, szFileName, 0, ColorDepth, 1, 0, 0, 0, 0, 0, 0);
        DDGetPaletteFromSurface(palette, &temporary);
        DDReleaseSurface(&temporary);
    }
    return true;
}

TRANSMITVALUES TransmitFromRGB(bool bDirect3D, int32_t nColorDepth, const PIXELFORMAT& tex, const PIXELFORMAT& back,
                               uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    // Zero-filled, so every flag not set below is false and every value 0.
    TRANSMITVALUES v;
    memset(&v, 0, sizeof v);
    if (bDirect3D) {
        // Direct3D always sets ColorKey32. At 32 bits bSurface is set while nSurface stays 0, so
        // SurfaceTransparent becomes 0 and the colour sits in nBackTransparent. Other depths set
        // nothing more.
        v.bColorKey32 = true;
        if (nColorDepth == 32) {
            v.bDevice = v.bSurface = true;
            v.nBackTransparent = OpaqueARGB(cbRed, cbGreen, cbBlue);
        } else if (nColorDepth == 16) {
            // Transparent texels are alpha 0 as in 32-bit colour; the back buffer
            // holds the colour in its own format, and 16-bit bitmaps are keyed on it.
            v.bDevice = v.bSurface = v.bColorKey16 = true;
            v.nBackTransparent = OpaqueARGB(cbRed, cbGreen, cbBlue);
            v.nBackTransparent16 = static_cast<uint16_t>(EncodeScaled(back, cbRed, cbGreen, cbBlue));
        }
        return v;
    }
    // DirectDraw at 8 or 24 bits returns with nothing set, so SurfaceTransparent and the keys keep
    // their values.
    if (nColorDepth == 32) {
        v.bSurface = v.bColorKey32 = true;
        v.nSurface = PackRGB32(cbRed, cbGreen, cbBlue);
    } else if (nColorDepth == 16) {
        v.bSurface = v.bNotice16 = true;
        v.nSurface = EncodeScaled(tex, cbRed, cbGreen, cbBlue) & 0xFFFF;
    }
    return v;
}

void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    const bool bDirect3D = DeviceState != nullptr;
    TRANSMITVALUES v = TransmitFromRGB(bDirect3D, ColorDepth, TexturePixelFormat,
                                       bDirect3D ? BackBufferPixelFormat : TexturePixelFormat, cbRed, cbGreen, cbBlue);
    if (v.bSurface) SurfaceTransparent = v.nSurface;
    if (bDirect3D) {
        if (v.bDevice) {
            DeviceState->Transparent = v.nTransparent;
            DeviceState->BackTransparent = v.nBackTransparent;
            DeviceState->Transparent16 = v.nTransparent16;
            DeviceState->BackTransparent16 = v.nBackTransparent16;
        }
        // The key is stored in blue, green, red order, the byte order of a 32-bit pixel in memory,
        // which matches the three bytes the file form copies.
        uint8_t key[3] = {cbBlue, cbGreen, cbRed};
        if (v.bColorKey32) memcpy(DeviceState->ColorKey32, key, 3);
        if (v.bColorKey16) memcpy(DeviceState->ColorKey16, key, 3);
        return;
    }
    if (v.bColorKey32 && DirectDrawState) {
        DirectDrawState->ColorKey32[0] = cbBlue;
        DirectDrawState->ColorKey32[1] = cbGreen;
        DirectDrawState->ColorKey32[2] = cbRed;
    }
    // The notice shows the requested colour next to the 16-bit value decoded back into channels,
    // so the precision lost can be seen.
    if (v.bNotice16) {
        const PIXELFORMAT& pf = TexturePixelFormat;
        EcLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        DebugErrorBoxF("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(v.nSurface), cbRed, cbGreen,
                       cbBlue, ExpandChannel(DecodeChannel(v.nSurface, pf.nRedShift, pf.nRedMax), pf.nRedMax),
                       ExpandChannel(DecodeChannel(v.nSurface, pf.nGreenShift, pf.nGreenMax), pf.nGreenMax),
                       ExpandChannel(DecodeChannel(v.nSurface, pf.nBlueShift, pf.nBlueMax), pf.nBlueMax));
    }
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
    // A bitmap that is not 8-bit leaves ColorKey16 unchanged and still counts as success.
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
    if (DeviceState) {
        if (ColorDepth == 16) {
            // Direct3D 16-bit keeps the raw pixel and takes the key separately from the bitmap's
            // colour table.
            SurfaceTransparent = *reinterpret_cast<const uint16_t*>(p);
            if (!TakeColorKey16FromTable(szFileName)) return 0;
        } else if (ColorDepth == 32) {
            // The channels are copied out before Unlock, after which p must not be read. Direct3D
            // at other depths sets nothing yet returns 1.
            uint8_t r = p[2], g = p[1], b = p[0];
            lock.Unlock();
            DDSetTransmit(r, g, b);
        }
    } else if (ColorDepth == 8) {
        SurfaceTransparent = p[0];
    } else if (ColorDepth == 16) {
        SurfaceTransparent = *reinterpret_cast<const uint16_t*>(p);
    } else if (ColorDepth == 32) {
        SurfaceTransparent = *reinterpret_cast<const uint32_t*>(p);
        // The raw first three bytes (blue, green, red) become the key, in the order the RGB form
        // stores it.
        if (DirectDrawState) memcpy(DirectDrawState->ColorKey32, p, 3);
    }
    return 1;
}

void DDBlendPaletteEntries(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t w, int32_t nRed,
                           int32_t nGreen, int32_t nBlue, const PALETTEENTRY* source)
{
    // An nFirst above nLast passes the check but runs no iteration. Each entry is copied whole
    // first, so only its channels and flags change.
    if (!palette || !source || nFirst < 0 || nLast >= PALETTE_SIZE) return;
    for (int32_t i = nFirst; i <= nLast; ++i) {
        palette[i] = source[i];
        palette[i].peRed = static_cast<BYTE>(MixChannel(nRed, w, source[i].peRed));
        palette[i].peGreen = static_cast<BYTE>(MixChannel(nGreen, w, source[i].peGreen));
        palette[i].peBlue = static_cast<BYTE>(MixChannel(nBlue, w, source[i].peBlue));
        palette[i].peFlags = PC_RESERVED;
    }
}

void RotatePaletteRange(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nCount, int32_t nDirection)
{
    if (!palette || nFirst < 0 || nLast >= PALETTE_SIZE || nFirst > nLast) return;
    const int32_t nLength = nLast - nFirst + 1;
    if (nCount < 0 || nCount > nLength) return;
    // The range is copied out first so every write reads the original order. With entries 10 to 13
    // and count 1, direction 0 moves 10 to 11 and 13 to 10. A count equal to the length makes a
    // full turn, and any other direction writes nothing.
    PALETTEENTRY range[PALETTE_SIZE];
    memcpy(range, palette + nFirst, nLength * sizeof(PALETTEENTRY));
    for (int32_t i = 0; i < nLength; ++i) {
        if (nDirection == 0) palette[nFirst + (i + nCount) % nLength] = range[i];
        else if (nDirection == 1) palette[nFirst + (i + nLength - nCount) % nLength] = range[i];
    }
}

void DDCopyPaletteRange(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nCount, int32_t nDirection,
                        const PALETTEENTRY* source)
{
    if (ColorDepth != 8 && ColorDepth != 16) return;
    if (!palette || !source) return;
    // The whole palette is copied unless both pointers name the same array, which memcpy must not
    // overlap.
    if (palette != source) memcpy(palette, source, PALETTE_SIZE * sizeof(PALETTEENTRY));
    RotatePaletteRange(palette, nFirst, nLast, nCount, nDirection);
}
