/*
 * Loads bitmap files into surface records for each back end. DDCreateSurfaceFromFile copies the
 * name and calls through the running back end's table. The DirectDraw path reads the bitmap for
 * its size, creates an empty surface, then fills it in DDReloadSurfaceBitsDirectDraw. It fills by
 * a raw 8-bit copy, a 24-to-16-bit conversion or GDI drawing, and may then build a palette-index
 * map. The Direct3D path has DDCreateTextureD3D build the texture, puts transparent texels right
 * and, for mirrored images, draws the mirror from a temporary unmirrored load. LoadedBitmap owns
 * the GDI objects of one load; DDLoadSurfaces loads entries of the definition table.
 */
#include "library/draw/DrawBitmap.h"

#include <d3dx9.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "library/core/AppState.h"
#include "library/draw/BitmapCheck.h"
#include "library/draw/BitmapDib.h"
#include "library/core/ComRelease.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawLog.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/PixelFormat.h"
#include "library/core/StringUtil.h"
#include "library/draw/SurfaceLock.h"

namespace {

// A loaded bitmap selected into a memory DC for as long as the object lives.
class LoadedBitmap {
public:
    // m_Form is declared before m_hBitmap, so it already exists when its address is passed here.
    explicit LoadedBitmap(const char* szFileName) : m_hBitmap(LoadBitmapDib(szFileName, &m_Form))
    {
        // Zeroing first makes Width, Height and HasBits read 0 and null when the load or
        // GetObjectA fails.
        memset(&m_Dib, 0, sizeof m_Dib);
        if (!m_hBitmap) return;
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        // The DIBSECTION size is accepted only for a DIB section. Otherwise only the BITMAP part
        // is read, dsBmih stays zero (so Row treats the rows as bottom-up), and bmBits stays null.
        if (!GetObjectA(m_hBitmap, sizeof m_Dib, &m_Dib)) GetObjectA(m_hBitmap, sizeof m_Dib.dsBm, &m_Dib.dsBm);
    }
    // The old object is selected back before the DC is deleted, and the bitmap is deleted only
    // after it has left the DC.
    ~LoadedBitmap()
    {
        if (m_hDC) {
            SelectObject(m_hDC, m_hOld);
            DeleteDC(m_hDC);
        }
        if (m_hBitmap) DeleteObject(m_hBitmap);
    }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;

    bool Loaded() const { return m_hBitmap != nullptr; }
    HDC DC() const { return m_hDC; }
    int32_t Width() const { return m_Dib.dsBm.bmWidth; }
    int32_t Height() const { return m_Dib.dsBm.bmHeight; }
    int32_t BitsPerPixel() const { return m_Dib.dsBm.bmBitsPixel; }
    // Source row y from the top; DIB rows are stored bottom-up unless the file
    // says otherwise.
    const uint8_t* Row(int32_t y) const
    {
        const uint8_t* pBits = static_cast<const uint8_t*>(m_Dib.dsBm.bmBits);
        int32_t nRow = m_Dib.dsBmih.biHeight < 0 ? y : Height() - 1 - y;
        // The row offset is multiplied in pointer width, not 32 bits.
        return pBits + static_cast<intptr_t>(nRow) * m_Dib.dsBm.bmWidthBytes;
    }
    bool HasBits() const { return m_Dib.dsBm.bmBits != nullptr; }
    HBITMAP Handle() const { return m_hBitmap; }
    const BITMAPFORM& Form() const { return m_Form; }

private:
    BITMAPFORM m_Form;
    HBITMAP m_hBitmap;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DIBSECTION m_Dib;
};

// Walks the pixels of a bitmap with the mirroring of the load: calls copy(source
// row, destination row, source column, destination column) for each pixel that
// lands inside both the image and the surface.
template <class CopyPixel>
void ForEachMirroredPixel(int32_t nWidth, int32_t nHeight, int32_t nSurfaceWidth, int32_t nSurfaceHeight,
                          int32_t nMirrorWidth, int32_t nMirrorHeight, CopyPixel copy)
{
    // Each break ends the rest of the walk (or the rest of the row), not only the current pixel.
    for (int32_t y = 0; y < nHeight; ++y) {
        int32_t dy = nMirrorHeight > 0 ? MirrorIndex(y, nMirrorHeight) : y;
        if (dy >= nHeight || dy >= nSurfaceHeight) break;
        for (int32_t x = 0; x < nWidth; ++x) {
            int32_t dx = nMirrorWidth > 0 ? MirrorIndex(x, nMirrorWidth) : x;
            if (dx >= nWidth || dx >= nSurfaceWidth) break;
            copy(y, dy, x, dx);
        }
    }
}

// If the lock fails, nothing is copied and the caller still carries on.
void CopyBits8(DDSURFACEDATA* lpSD, const LoadedBitmap& bmp, int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return;
    ForEachMirroredPixel(bmp.Width(), bmp.Height(), lpSD->nWidth, lpSD->nHeight, nMirrorWidth, nMirrorHeight,
                         [&](int32_t y, int32_t dy, int32_t x, int32_t dx) {
                             lock.Row<uint8_t>(dy)[dx] = bmp.Row(y)[x];
                         });
}

// 24-bit bitmaps in 16-bit colour: only pixels of the transparent colour become
// transparent; a colour that happens to convert to the transparent value is moved
// one step off it.
void Convert24To16(DDSURFACEDATA* lpSD, const LoadedBitmap& bmp, int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return;
    const uint16_t k = static_cast<uint16_t>(SurfaceTransparent);
    uint8_t key[3] = {};
    // The key bytes are compared in the bitmap's own byte order. EncodeScaled is passed p[2],
    // p[1], p[0], the reverse of the stored bytes.
    if (DirectDrawState) memcpy(key, DirectDrawState->ColorKey16, 3);
    const PIXELFORMAT& pf = TexturePixelFormat;
    ForEachMirroredPixel(bmp.Width(), bmp.Height(), lpSD->nWidth, lpSD->nHeight, nMirrorWidth, nMirrorHeight,
                         [&](int32_t y, int32_t dy, int32_t x, int32_t dx) {
                             const uint8_t* p = bmp.Row(y) + x * 3;
                             uint16_t v;
                             if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) {
                                 v = k;
                             } else {
                                 v = static_cast<uint16_t>(EncodeScaled(pf, p[2], p[1], p[0]));
                                 // An opaque colour that encodes to the transparent value is moved
                                 // down by one when its blue channel is at its maximum, and up by
                                 // one otherwise.
                                 if (v == k)
                                     v = DecodeChannel(v, pf.nBlueShift, pf.nBlueMax) == pf.nBlueMax ? v - 1 : v + 1;
                             }
                             lock.Row<uint16_t>(dy)[dx] = v;
                         });
}

// Draws the bitmap through the surface's DC, so GDI does the format conversion. Mirroring draws
// each whole tile flipped in place, starting at the tile's far edge with negative extents. A
// partial tile at the right or bottom is left undrawn. If GetDC fails, nothing is drawn.
void DrawWithGdi(DDSURFACEDATA* lpSD, const LoadedBitmap& bmp, int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    IDirectDrawSurface7* lpSurface = lpSD->lpDD->lpDDSurface;
    HDC hDC = nullptr;
    if (FAILED(lpSurface->GetDC(&hDC))) return;
    const int32_t w = bmp.Width(), h = bmp.Height();
    if (nMirrorWidth > 0 && nMirrorHeight > 0) {
        for (int32_t cy = 0; cy + nMirrorHeight <= h; cy += nMirrorHeight)
            for (int32_t cx = 0; cx + nMirrorWidth <= w; cx += nMirrorWidth)
                StretchBlt(hDC, cx + nMirrorWidth - 1, cy + nMirrorHeight - 1, -nMirrorWidth, -nMirrorHeight,
                           bmp.DC(), cx, cy, nMirrorWidth, nMirrorHeight, SRCCOPY);
    } else if (nMirrorWidth > 0) {
        for (int32_t cx = 0; cx + nMirrorWidth <= w; cx += nMirrorWidth)
            StretchBlt(hDC, cx + nMirrorWidth - 1, 0, -nMirrorWidth, h, bmp.DC(), cx, 0, nMirrorWidth, h, SRCCOPY);
    } else if (nMirrorHeight > 0) {
        for (int32_t cy = 0; cy + nMirrorHeight <= h; cy += nMirrorHeight)
            StretchBlt(hDC, 0, cy + nMirrorHeight - 1, w, -nMirrorHeight, bmp.DC(), 0, cy, w, nMirrorHeight, SRCCOPY);
    } else {
        BitBlt(hDC, 0, 0, w, h, bmp.DC(), 0, 0, SRCCOPY);
    }
    lpSurface->ReleaseDC(hDC);
}

// The palette number of every pixel of a 16-bit surface; in 24 and 32 bits the map
// is dropped. False (after the out-of-memory box) when the surface cannot be locked.
bool BuildPaletteIndexMap(DDSURFACEDATA* lpSD)
{
    DDSURFACEHOLDER* holder = lpSD->lpDD;
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) {
        OutOfMemoryExit();
        return false;
    }
    // The old map is dropped first, so every depth but 16 ends with no map.
    delete[] holder->lpPalIndexMap;
    holder->lpPalIndexMap = nullptr;
    if (ColorDepth != 16) return true;
    const int32_t nPitch = lock.Pitch();
    // One zeroed byte per pixel, with rows lock.Pitch() apart. A pixel matching no palette colour
    // keeps 0, the same as entry 0.
    holder->lpPalIndexMap = new uint8_t[static_cast<size_t>(nPitch) * lpSD->nHeight]();
    uint16_t colours[PALETTE_SIZE];
    // The palette is converted to 16 bits once. std::find returns the first match, so a repeated
    // colour maps to its lowest index.
    for (int32_t n = 0; n < PALETTE_SIZE; ++n) colours[n] = DDRGBTo16(CurrentPalette[n]);
    for (int32_t y = 0; y < lpSD->nHeight; ++y) {
        const uint16_t* pRow = lock.Row<uint16_t>(y);
        for (int32_t x = 0; x < lpSD->nWidth; ++x) {
            const uint16_t* pFound = std::find(colours, colours + PALETTE_SIZE, pRow[x]);
            if (pFound != colours + PALETTE_SIZE)
                holder->lpPalIndexMap[y * nPitch + x] = static_cast<uint8_t>(pFound - colours);
        }
    }
    return true;
}

// The bitmap's transparent texels put right through a lock, unless the load did
// it on the way (DDTexelsClearedOnLoad).
void ClearTransparentTexels(DDSURFACEDATA* lpSD)
{
    if (!lpSD->lpDT || DDTexelsClearedOnLoad(lpSD->lpDT)) return;
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return;
    // Pitch times BytesPerPixel gives the row distance in bytes.
    DDClearTransparentRows(lock.Row<uint8_t>(0), lock.Pitch() * BytesPerPixel, lpSD->nWidth, lpSD->nHeight);
}

}  // namespace

// Returns 4 with no device, no texture data or failed preparation, 8 when the bitmap cannot be
// loaded, the failing HRESULT of texture creation, and 0 on success. The colour depth argument is
// ignored.
int32_t DDCreateSurfaceFromFileDirect3D(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey, int32_t,
                                        int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute,
                                        int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight,
                                        int32_t bRecreate)
{
    if (!lpDevice) return 4;
    DDAllocSurfaceData(lpSD);
    DDTEXTUREDATA* dt = lpSD->lpDT;
    if (!dt) return 4;
    // Any old texture is released, on re-creation as well.
    ReleaseCom(dt->lpTexture);
    ReleaseCom(dt->lpSurface);
    // Only a new record is prepared; a re-created one keeps its texture data.
    if (!bRecreate &&
        !DDPrepareTextureData(lpSD, "OffScreenFromFile", szFileName, nColorKey, nSystemMemory, nSubstitute))
        return 4;
    LoadedBitmap bmp(szFileName);
    if (!bmp.Loaded()) {
        // An empty name fails with 8 and is not reported.
        if (szFileName[0]) ReportLogBoth("LoadImage Err %s", szFileName);
        return 8;
    }
    dt->bRenderTarget = 1;
    // A substitute takes only the bitmap's size. It gets no texture, no mirror and no
    // registration.
    if (nSubstitute) {
        lpSD->nWidth = lpSD->nTexWidth = bmp.Width();
        lpSD->nHeight = lpSD->nTexHeight = bmp.Height();
    } else {
        // Forms D3DX reads otherwise than the system loader get the loaded picture.
        HRESULT hr = DDCreateTextureD3D(lpSD, szFileName, bmp.Width(), bmp.Height(), nSystemMemory, bmp.Handle(),
                                        !TextureLoaderReadsForm(bmp.Form()));
        if (FAILED(hr)) return static_cast<int32_t>(hr);
        lpSD->nWidth = bmp.Width();
        lpSD->nHeight = bmp.Height();
        // The texture's size comes from its description and can differ from the picture's.
        lpSD->nTexWidth = static_cast<int32_t>(dt->Desc.Width);
        lpSD->nTexHeight = static_cast<int32_t>(dt->Desc.Height);
        ClearTransparentTexels(lpSD);
        // The same file is loaded unmirrored into a temporary record through the running back end,
        // and CreateMirror draws from that record into lpSD. CreateMirror acts only for mirroring
        // in width alone.
        if (nMirrorWidth || nMirrorHeight) {
            DDSURFACEDATA temporary;
            DDCreateSurfaceFromFile(&temporary, szFileName, nColorKey, ColorDepth, nMemoryKind, nSystemMemory, 0,
                                    nKeepIndexMap, 0, 0, 0);
            CreateMirror(lpSD, &temporary, nMirrorWidth, nMirrorHeight);
            DDReleaseSurface(&temporary);
        }
        if (!bRecreate) DDRegisterSurface(lpSD);
    }
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    lpSD->nMemoryKind = nMemoryKind;
    return 0;
}

// The system-memory, substitute and re-create arguments are ignored.
int32_t DDCreateSurfaceFromFileDirectDraw(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                          int32_t nColorDepth, int32_t nMemoryKind, int32_t, int32_t,
                                          int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight, int32_t)
{
    int32_t nWidth, nHeight;
    {
        LoadedBitmap bmp(szFileName);
        if (!bmp.Loaded()) {
            EcLogLine(szFileName);
            return 8;
        }
        nWidth = bmp.Width();
        nHeight = bmp.Height();
    }
    if (!DDCreateSurface(lpSD, nWidth, nHeight, nColorKey, nMemoryKind, 0, 0, 0)) return 4;
    if (!DDReloadSurfaceBits(lpSD, szFileName, nColorDepth, nKeepIndexMap, nMirrorWidth, nMirrorHeight)) return 8;
    // The sizes are set again after the reload, which also writes them.
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    BoundedCopy(lpSD->szFileName, sizeof lpSD->szFileName, szFileName);
    lpSD->nMemoryKind = nMemoryKind;  // the kind asked for, also after a fall-back
    return 0;
}

HBITMAP LoadBitmapFile(const char* szFileName)
{
    // Only what the loaders can read whole reaches LoadImageA and D3DX.
    return LoadBitmapDib(szFileName);
}

int32_t DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                int32_t nColorDepth, int32_t nMemoryKind, int32_t nSystemMemory,
                                int32_t nSubstitute, int32_t nKeepIndexMap, int32_t nMirrorWidth,
                                int32_t nMirrorHeight, int32_t bRecreate)
{
    if (!lpSD) return 4;
    // The name may be the record's own, which the load rewrites.
    const std::string strName = szFileName ? szFileName : "";
    // Quiet logging keeps the blits made while loading, such as the mirror, out of the frame's
    // log.
    DrawLogScope log;  // what loading draws is not the frame's
    if (g_bDrawLogNext) log.Quiet();
    return g_lpDrawBackEnd->CreateSurfaceFromFile(lpSD, strName.c_str(), nColorKey, nColorDepth, nMemoryKind,
                                                  nSystemMemory, nSubstitute, nKeepIndexMap, nMirrorWidth,
                                                  nMirrorHeight, bRecreate);
}

bool DDReloadSurfaceBits(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth, int32_t nKeepIndexMap,
                         int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    return g_lpDrawBackEnd->ReloadSurfaceBits(lpSD, szFileName, nColorDepth, nKeepIndexMap, nMirrorWidth,
                                              nMirrorHeight);
}

bool DDReloadSurfaceBitsNothing(DDSURFACEDATA*, const char*, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool DDReloadSurfaceBitsDirectDraw(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth,
                                   int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    // With no file name there is nothing to reload, and that counts as success.
    if (!szFileName || !szFileName[0]) return true;
    if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return false;
    // The name is copied because BoundedCopy below rewrites lpSD->szFileName, which
    // DDReloadSurfaceImage passes in.
    const std::string strName = szFileName;
    {
        LoadedBitmap bmp(strName.c_str());
        if (!bmp.Loaded()) return false;
        // Pixels are copied only from a bitmap of the matching kind; anything else
        // is drawn by GDI, which converts it.
        if (nColorDepth == 8 && bmp.BitsPerPixel() == 8 && bmp.HasBits())
            CopyBits8(lpSD, bmp, nMirrorWidth, nMirrorHeight);
        else if (nColorDepth == 16 && bmp.BitsPerPixel() == 24 && bmp.HasBits())
            Convert24To16(lpSD, bmp, nMirrorWidth, nMirrorHeight);
        else
            DrawWithGdi(lpSD, bmp, nMirrorWidth, nMirrorHeight);
        lpSD->nWidth = bmp.Width();
        lpSD->nHeight = bmp.Height();
    }
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    BoundedCopy(lpSD->szFileName, sizeof lpSD->szFileName, strName.c_str());
    // BuildPaletteIndexMap checks the global ColorDepth, not nColorDepth, and keeps a map only at
    // 16 bits.
    if (nKeepIndexMap && nColorDepth != 8) return BuildPaletteIndexMap(lpSD);
    delete[] lpSD->lpDD->lpPalIndexMap;
    lpSD->lpDD->lpPalIndexMap = nullptr;
    return true;
}

// A palette map is kept only if the record has one now. The stored name and mirror sizes are
// reused.
bool DDReloadSurfaceImage(DDSURFACEDATA* lpSD, int32_t nColorDepth)
{
    if (!lpSD) return false;
    const int32_t bKeep = lpSD->lpDD && lpSD->lpDD->lpPalIndexMap ? 1 : 0;
    return DDReloadSurfaceBits(lpSD, lpSD->szFileName, nColorDepth, bKeep, lpSD->nMirrorWidth, lpSD->nMirrorHeight);
}

bool CreateMirror(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int32_t nMirrorWidth, int32_t nMirrorHeight)
{
    // Every other case returns true without drawing, and so does every case that draws.
    if (DDBackEnd() != DDBACKEND_DIRECT3D || !lpDevice || !lpDest || !lpSrc || nMirrorWidth <= 0 ||
        nMirrorHeight != 0)
        return true;
    // The destination is cleared to the transparent colour only when it can be made the render
    // target; the standing target is then set back.
    if (DDSetRenderTarget(lpDest)) {
        DDDirectDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, DeviceState->Transparent, 1.0f, 0);
        DDSetRenderTarget(DeviceState->StandingTarget);
    }
    // A negative source width reads leftwards from s - 1. With tiles of 32, k = 0 fills columns
    // 0..31 from source columns 31 down to 0. A partial tile at the right stays cleared.
    for (int32_t k = 0; (k + 1) * nMirrorWidth <= lpSrc->nWidth; ++k)
        DDBltCore(lpDest, k * nMirrorWidth, 0, nMirrorWidth, lpSrc->nHeight, lpSrc, (k + 1) * nMirrorWidth, 0,
                  -nMirrorWidth, lpSrc->nHeight, 0);
    return true;
}

bool DDLoadSurfaces(DDSURFACEDATA* lpSurfaces, const int32_t* lpIndices, int32_t nCount)
{
    if (!lpSurfaces || !lpIndices || !DefinitionTable) return false;
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t n = lpIndices[i];
        // Indices outside [0, SurfaceCount) are skipped. Each listed surface is released before it
        // is loaded again.
        if (n < 0 || n >= SurfaceCount) continue;
        DDSURFACEDATA& sd = lpSurfaces[n];
        const SURFACEDEF& d = DefinitionTable[n];
        DDReleaseSurface(&sd);
        // The file name "E" asks for an empty surface of the definition's size.
        if (strcmp(d.szFileName, "E") == 0) {
            if (!DDCreateSurface(&sd, d.nWidth, d.nHeight, d.nColorKey, d.nMemoryKind, d.nSystemMemory, d.nSubstitute,
                                 0) &&
                !d.nOptional) {
                OutOfMemoryExit();
                return false;
            }
        } else if (!DDCheckSurfaceError(DDCreateSurfaceFromFile(&sd, d.szFileName, d.nColorKey, ColorDepth,
                                                                d.nMemoryKind, d.nSystemMemory, d.nSubstitute,
                                                                d.nKeepIndexMap, d.nMirrorWidth, d.nMirrorHeight, 0)) &&
                   !d.nOptional) {
            // A run without a display (the Null back end) reports to the debug log only.
            if (DDBackEnd() == DDBACKEND_NULL) EcLog("%s の読み込みに失敗！", d.szFileName);
            else ErrorBoxF("%s の読み込みに失敗！", d.szFileName);
            return false;
        }
    }
    return true;
}

bool DDProbeBitmapSize(int32_t* pbTooBig, const char* szFileName, int32_t nMaxWidth, int32_t nMaxHeight)
{
    // Under Direct3D, true is returned without reading the file, and *pbTooBig is left as it was.
    if (DDBackEnd() == DDBACKEND_DIRECT3D) return true;
    LoadedBitmap bmp(szFileName);
    if (!bmp.Loaded()) {
        if (pbTooBig) *pbTooBig = 0;
        return false;
    }
    if (pbTooBig) *pbTooBig = (bmp.Width() > nMaxWidth || bmp.Height() > nMaxHeight) ? 1 : 0;
    return true;
}

void DDProbeBitmapSize(int32_t* pnWidth, int32_t* pnHeight, const char* szFileName, int32_t nDefaultWidth,
                       int32_t nDefaultHeight)
{
    BITMAPFORM form;
    // Only CheckBitmapFile's reading of the file is used here; when it does not return BITMAP_OK,
    // the given defaults are written instead.
    const bool bRead = CheckBitmapFile(szFileName, &form) == BITMAP_OK;
    *pnWidth = bRead ? form.nWidth : nDefaultWidth;
    *pnHeight = bRead ? form.nHeight : nDefaultHeight;
}
