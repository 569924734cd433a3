/*
 * Creates, registers and releases the surface records that both back ends draw on. A Direct3D
 * record gets a texture through D3DX: in video memory a render target with a system-memory copy
 * that bitmaps are loaded through, or a dynamic texture in system memory when video memory runs
 * out. A DirectDraw record gets an off-screen surface, which is retried in system memory when
 * creation fails. Records made by DDCreateSurfaceDirect3D that are not substitutes join a registry
 * that DrawRestore walks after a device reset, and they leave it when they are destroyed. Records
 * live in the fixed table, or in vectors or lists whose parallel SURFACEDEF lists record how each
 * one was made.
 */
#include "library/draw/DrawSurface.h"

#include <d3dx9.h>

#include <algorithm>
#include <cstring>

#include "library/core/AppState.h"
#include "library/core/ComRelease.h"
#include "library/draw/BitmapDib.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawLog.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "library/core/StringUtil.h"

namespace {

// Makes the empty textures; DDSetTextureCreator can swap it out, and passing null restores
// D3DXCreateTexture.
DDTextureCreator g_pfnCreateTexture = D3DXCreateTexture;

// Never destroyed: records in static tables unregister themselves while the
// program's statics are torn down.
std::vector<DDSURFACEDATA*>& Registry()
{
    static std::vector<DDSURFACEDATA*>* s_pList = new std::vector<DDSURFACEDATA*>;
    return *s_pList;
}

void Unregister(DDSURFACEDATA* lpSD)
{
    std::vector<DDSURFACEDATA*>& list = Registry();
    // Removes every entry for the record, so unregistering a record that is not listed, or
    // unregistering it twice, does nothing.
    list.erase(std::remove(list.begin(), list.end(), lpSD), list.end());
}

// The texture calls of an empty surface and of a bitmap; the bitmap's name goes
// into the texts, an empty surface is "空".
struct TEXTURESOURCE {
    const char* szFileName;  // null: an empty surface
    HBITMAP hPicture;        // the bitmap as loaded, where the caller has it
    // D3DX reads a plain copy of the loaded picture instead of the file (forms it reads
    // otherwise than the system loader). The copy is made when D3DX first needs it.
    bool bPlainCopy;
    // Mutable so that the const Plain can fill it on first use; an empty result is tried again on
    // the next call.
    mutable std::vector<uint8_t> plain;
    // The plain copy, or null: D3DX reads the file itself.
    const std::vector<uint8_t>* Plain() const
    {
        // With no plain copy wanted or no loaded bitmap, D3DX reads the file instead.
        if (!bPlainCopy || !hPicture) return nullptr;
        if (plain.empty()) plain = PlainBitmapFile(hPicture);
        return plain.empty() ? nullptr : &plain;
    }
    const char* Name() const { return szFileName ? szFileName : "空"; }
};

// The colour D3DX turns into transparent black while loading: the opaque form of
// the transparent colour.
D3DCOLOR LoadingColorKey()
{
    // DeviceState must exist. ColorDepth 16 takes the 16-bit key and any other depth takes the
    // 32-bit one; the key's bytes are passed to OpaqueARGB from index 2 down to 0.
    const uint8_t* key = ColorDepth == 16 ? DeviceState->ColorKey16 : DeviceState->ColorKey32;
    return OpaqueARGB(key[2], key[1], key[0]);
}

HRESULT MakeTexture(const TEXTURESOURCE& src, DDTEXTUREDATA* dt, int32_t w, int32_t h, bool bSystemMemory)
{
    // System memory gets a dynamic texture, which cannot be a render target; video memory gets a
    // render target in the default pool, which a device reset releases.
    const DWORD nUsage = bSystemMemory ? D3DUSAGE_DYNAMIC : D3DUSAGE_RENDERTARGET;
    const D3DPOOL nPool = bSystemMemory ? D3DPOOL_SYSTEMMEM : D3DPOOL_DEFAULT;
    HRESULT hr;
    // Without a file name, an empty single-level texture is made through the exchangeable creator.
    if (!src.szFileName) {
        hr = g_pfnCreateTexture(lpDevice, w, h, 1, nUsage, DeviceState->TextureFormat, nPool, &dt->lpTexture);
    } else {
        const DWORD nFilter = bSystemMemory ? D3DX_DEFAULT : D3DX_FILTER_NONE;
        const D3DCOLOR nKey = LoadingColorKey();
        // The picture is read from the plain copy when there is one and from the file under the
        // project path otherwise, with the loading colour key made transparent either way.
        if (const std::vector<uint8_t>* lpPlain = src.Plain())
            hr = D3DXCreateTextureFromFileInMemoryEx(lpDevice, lpPlain->data(), static_cast<UINT>(lpPlain->size()),
                                                     w, h, 1, nUsage, DeviceState->TextureFormat, nPool, nFilter,
                                                     D3DX_DEFAULT, nKey, nullptr, nullptr, &dt->lpTexture);
        else
            hr = D3DXCreateTextureFromFileExA(lpDevice, ProjectPath(src.szFileName).c_str(), w, h, 1, nUsage,
                                              DeviceState->TextureFormat, nPool, nFilter, D3DX_DEFAULT, nKey, nullptr,
                                              nullptr, &dt->lpTexture);
    }
    // A failed create leaves the pointer null, so the record never keeps a pointer from a failed
    // call.
    if (FAILED(hr)) dt->lpTexture = nullptr;
    return hr;
}

// A bitmap bound for a texture in video memory: read into the texture's
// system-memory copy as D3DX reads it into a texture (the same filter and colour
// key), its transparent texels put right there, and sent up to the texture. The
// texture is never read back, so the drawing queued before it need not be waited
// for (under Wine a read-back waits for every draw queued so far).
// A 32-bit copy takes the loaded picture's texels straight: under Wine D3DX turns
// every texel through floating point, some 50 ms for a screen-sized picture.
HRESULT LoadBitmapThroughCopy(const TEXTURESOURCE& src, DDTEXTUREDATA* dt, int32_t nWidth, int32_t nHeight)
{
    const D3DCOLOR nKey = LoadingColorKey();
    HRESULT hr = D3D_OK;
    // The GDI copy is tried first. Only when it declines (a format other than A8R8G8B8, no
    // picture, or a picture larger than the surface) does D3DX read the plain copy or the file.
    if (!DDCopyPictureToSurface(src.hPicture, dt->lpSystemSurface, nKey)) {
        const std::vector<uint8_t>* lpPlain = src.Plain();
        hr = lpPlain ? D3DXLoadSurfaceFromFileInMemory(dt->lpSystemSurface, nullptr, nullptr, lpPlain->data(),
                                                       static_cast<UINT>(lpPlain->size()), nullptr, D3DX_FILTER_NONE,
                                                       nKey, nullptr)
                     : D3DXLoadSurfaceFromFileA(dt->lpSystemSurface, nullptr, nullptr, src.szFileName, nullptr,
                                                D3DX_FILTER_NONE, nKey, nullptr);
    }
    if (FAILED(hr)) {
        ReportLogBoth("D3DXLoadSurfaceFromFile Err %x %s", static_cast<unsigned>(hr), src.Name());
        return hr;
    }
    D3DLOCKED_RECT lock;
    // When the texture's bytes per pixel match the display's, texels with no alpha (at 16 bits, no
    // top bit) get the device's transparent value before the upload.
    if (DDTexelsClearedOnLoad(dt) && SUCCEEDED(dt->lpSystemSurface->LockRect(&lock, nullptr, 0))) {
        DDClearTransparentRows(static_cast<uint8_t*>(lock.pBits), lock.Pitch, nWidth, nHeight);
        dt->lpSystemSurface->UnlockRect();
    }
    // One upload from the system copy to the video texture; nothing is read back.
    hr = lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr);
    if (FAILED(hr)) ReportLogBoth("UpdateSurface Err %x %s", static_cast<unsigned>(hr), src.Name());
    return hr;
}

}  // namespace

// Fills only A8R8G8B8 surfaces at least as large as the picture. Every other case returns false
// and leaves the caller to load through D3DX.
bool DDCopyPictureToSurface(HBITMAP hPicture, IDirect3DSurface9* lpSurface, D3DCOLOR nKey)
{
    D3DSURFACE_DESC desc;
    BITMAP bm;
    if (!hPicture || !lpSurface || FAILED(lpSurface->GetDesc(&desc)) || desc.Format != D3DFMT_A8R8G8B8 ||
        !GetObjectA(hPicture, sizeof bm, &bm))
        return false;
    const int32_t nWidth = bm.bmWidth, nHeight = bm.bmHeight;
    if (nWidth <= 0 || nHeight <= 0 || static_cast<UINT>(nWidth) > desc.Width || static_cast<UINT>(nHeight) > desc.Height)
        return false;
    // GDI gives every form's pixels as 32-bit rows from the top, indexed ones
    // looked up in their colour table (what D3DX reads from the file or the plain copy).
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * nHeight);
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes GDI return the rows top-down, in the same order as the surface's
    // rows.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC hDC = CreateCompatibleDC(nullptr);
    const int nRows = GetDIBits(hDC, hPicture, 0, static_cast<UINT>(nHeight), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hDC);
    D3DLOCKED_RECT lock;
    // A short read counts as a failure, and the surface is left untouched.
    if (nRows != nHeight || FAILED(lpSurface->LockRect(&lock, nullptr, 0))) return false;
    // Every texel of the surface is written: those past the picture, such as columns 300 to 511 of
    // a 300-wide picture in a 512-wide texture, become 0, which is transparent black.
    for (UINT y = 0; y < desc.Height; ++y) {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lock.pBits) + static_cast<size_t>(y) * lock.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) {
            uint32_t c = 0;
            if (x < static_cast<UINT>(nWidth) && y < static_cast<UINT>(nHeight)) {
                // GDI's fourth byte is dropped and alpha is forced to opaque, so a texel equals
                // nKey only when its colour equals the key.
                c = 0xFF000000u | (pixels[static_cast<size_t>(y) * nWidth + x] & 0x00FFFFFFu);
                if (c == nKey) c &= 0x00FFFFFFu;  // as D3DX: the alpha alone cleared
            }
            pRow[x] = c;
        }
    }
    lpSurface->UnlockRect();
    return true;
}

// Gives the record its texture, the texture's surface level 0 and, in video memory, the
// system-memory copy; a bitmap for video memory is loaded through that copy once the texture
// exists. nWidth and nHeight are the picture's size before it is fitted to the device's texture
// rules.
HRESULT DDCreateTextureD3D(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nWidth, int32_t nHeight,
                           int32_t nSystemMemory, HBITMAP hPicture, bool bPlainCopy)
{
    // The plain-copy buffer starts empty and is filled only when D3DX asks for it.
    const TEXTURESOURCE src = {szFileName, hPicture, bPlainCopy, {}};
    DDTEXTUREDATA* dt = lpSD->lpDT;
    int32_t w = nWidth, h = nHeight;
    // FixTextureSize receives the device's power-of-two-only and square-only flags.
    DDFixTextureSize(&w, &h);
    // A size that is too large is logged either way, but only a bitmap is refused; an empty
    // surface is still attempted.
    if (!DDCheckTextureSize(w, h)) {
        ReportLogBoth("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", src.Name());
        // D3DX would copy a bitmap past the end of the largest texture it can make.
        if (szFileName) return D3DERR_INVALIDCALL;
    }
    // A bitmap for video memory is read through the system-memory copy (below);
    // the texture itself is made empty.
    const TEXTURESOURCE empty = {nullptr, nullptr, false, {}};
    if (!nSystemMemory) {
        HRESULT hr = MakeTexture(empty, dt, w, h, false);
        // Running out of video memory moves the record to system memory for the branch below; any
        // other failure ends the call here.
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            ReportLogBoth("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", src.Name());
            dt->bSystemMemory = 1;
        } else if (FAILED(hr)) {
            return hr;
        }
    }
    // A system-memory texture is made again on a re-creation too: the reset
    // released it, and every registered surface must have its texture afterwards.
    if (dt->bSystemMemory) {
        // A system-memory texture is dynamic and not a render target, so IsRenderTarget rejects it
        // and DDSetRenderTarget will not bind it.
        dt->bRenderTarget = 0;
        HRESULT hr = MakeTexture(src, dt, w, h, true);
        if (FAILED(hr)) {
            if (szFileName) ReportLogBoth("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), szFileName);
            else ReportLogBoth("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
            // A texture failure shows the device's error text, if there is any, and asks for the
            // program to close.
            DDTextureFailureClose();
            return hr;
        }
    }
    // Level 0 is the surface that every later draw and upload uses; the reference to it is kept in
    // dt->lpSurface.
    HRESULT hr = dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface);
    if (FAILED(hr)) {
        dt->lpSurface = nullptr;
        ReportLogBoth("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
        return hr;
    }
    // Desc holds the real texture size, which may be larger than the request; for example, 640x480
    // becomes 1024x512 where only powers of two are allowed.
    dt->lpTexture->GetLevelDesc(0, &dt->Desc);
    // The copy is made once and kept across re-creations, because the reset does not release it
    // and DDPrepareTextureData is skipped then. It has the texture's size and format so that
    // UpdateSurface can copy it whole.
    if (!dt->bSystemMemory && !dt->lpSystemSurface) {
        hr = lpDevice->CreateOffscreenPlainSurface(dt->Desc.Width, dt->Desc.Height, dt->Desc.Format,
                                                   D3DPOOL_SYSTEMMEM, &dt->lpSystemSurface, nullptr);
        if (FAILED(hr)) {
            dt->lpSystemSurface = nullptr;
            if (szFileName)
                ReportLogBoth("CreateOffscreenPlainSurface Err hr = %x %s", static_cast<unsigned>(hr), szFileName);
            else
                ReportLogBoth("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
            DDTextureFailureClose();
            return hr;
        }
    }
    if (szFileName && !dt->bSystemMemory) {
        // Passes the picture's size rather than the texture's, so DDClearTransparentRows visits
        // only the picture's texels.
        hr = LoadBitmapThroughCopy(src, dt, nWidth, nHeight);
        if (FAILED(hr)) return hr;
    }
    // Sizes the conversion buffer, or frees it when it is not needed.
    DDSizeConvertedPixels(dt);
    return D3D_OK;
}

// Fills in the record's names and flags and drops its system-memory copy. A substitute stops
// there; any other record gets the next serial and a new write-only vertex buffer of QUAD_BYTES.
bool DDPrepareTextureData(DDSURFACEDATA* lpSD, const char* szSurfaceType, const char* szFileName,
                          int32_t nColorKey, int32_t nSystemMemory, int32_t nSubstitute)
{
    DDTEXTUREDATA* dt = lpSD->lpDT;
    BoundedCopy(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, szSurfaceType);
    BoundedCopy(lpSD->szFileName, sizeof lpSD->szFileName, szFileName);
    dt->bSystemMemory = nSystemMemory;
    ReleaseCom(dt->lpSystemSurface);
    // Only the value 1 turns the colour key on; any other value, 2 included, turns it off.
    dt->bColorKey = nColorKey == 1 ? 1 : 0;
    if (nSubstitute) return true;
    // Serials count up from the device state, so each non-substitute preparation gets its own
    // number.
    dt->nSerial = DeviceState->SurfaceSerial++;
    ReleaseCom(dt->lpVertexBuffer);
    // The managed pool survives a device reset, so the re-creation after a reset, which skips this
    // function, still finds the buffer.
    HRESULT hr = lpDevice->CreateVertexBuffer(QUAD_BYTES, D3DUSAGE_WRITEONLY, QUADVERTEX_FVF, D3DPOOL_MANAGED,
                                              &dt->lpVertexBuffer, nullptr);
    if (FAILED(hr)) {
        dt->lpVertexBuffer = nullptr;
        // The bitmap loader gives the result code as well.
        if (strcmp(szSurfaceType, "OffScreen") == 0) ReportLogBoth("CreateVertexBuffer Err");
        else ReportLogBoth("CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
        return false;
    }
    return true;
}

// Makes an empty render-target surface of nWidth by nHeight, cleared to the device's transparent
// back colour. With bRecreate = 1 the record keeps its names, serial, vertex buffer and
// registration, and only the texture is rebuilt; a substitute gets sizes but no texture.
bool DDCreateSurfaceDirect3D(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey,
                             int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate)
{
    if (!lpDevice) return false;  // Direct3D state without a device: nothing can be made
    DDAllocSurfaceData(lpSD);
    DDTEXTUREDATA* dt = lpSD->lpDT;
    if (!dt) return false;
    // Whatever the record still held is let go first, so that creating a record
    // twice does not leak its old texture.
    ReleaseCom(dt->lpTexture);
    ReleaseCom(dt->lpSurface);
    // The record is named "OffScreen" with the file name "E", which DrawRestore's re-creation
    // reads as not loaded from a file.
    if (!bRecreate && !DDPrepareTextureData(lpSD, "OffScreen", "E", nColorKey, nSystemMemory, nSubstitute))
        return false;
    // Set before creation; DDCreateTextureD3D clears it again when the texture falls back to
    // system memory.
    dt->bRenderTarget = 1;
    if (nSubstitute) {
        // A substitute's texture size is simply the requested size, since it has no texture of its
        // own.
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->nMemoryKind = nMemoryKind;
        return true;
    }
    if (FAILED(DDCreateTextureD3D(lpSD, nullptr, nWidth, nHeight, nSystemMemory))) return false;
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    lpSD->nTexWidth = static_cast<int32_t>(dt->Desc.Width);
    lpSD->nTexHeight = static_cast<int32_t>(dt->Desc.Height);
    // The clear goes through the new target, and then the standing target is bound again so that
    // later drawing does not land on the new surface.
    if (DDSetRenderTarget(lpSD)) {
        DDDirectDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, DeviceState->BackTransparent, 1.0f, 0);
        DDSetRenderTarget(DeviceState->StandingTarget);
    }
    // Registered only on first creation; DDRegisterSurface also ignores a record that is already
    // listed.
    if (!bRecreate) DDRegisterSurface(lpSD);
    return true;
}

// Makes an off-screen DirectDraw surface. Memory kind 0 asks for video memory and kind 1 for
// system memory; when a kind-0 create fails, it is retried in system memory and the record's kind
// becomes 1.
bool DDCreateSurfaceDirectDraw(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey,
                               int32_t nMemoryKind, int32_t, int32_t, int32_t)
{
    if (!lpSD->lpDD) lpSD->lpDD = new DDSURFACEHOLDER();
    // Without a DirectDraw object the holder is still allocated, but no surface is made.
    if (!lpDirectDraw) return false;
    ReleaseCom(lpSD->lpDD->lpDDSurface);

    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = static_cast<DWORD>(nWidth);
    desc.dwHeight = static_cast<DWORD>(nHeight);
    // The format is set only when it has been filled in (dwSize non-zero); otherwise DirectDraw
    // uses the primary surface's format.
    if (DirectDrawState && DirectDrawState->SurfaceFormat.dwSize) {
        desc.dwFlags |= DDSD_PIXELFORMAT;
        desc.ddpfPixelFormat = DirectDrawState->SurfaceFormat;
    }
    int32_t nKind = nMemoryKind;
    if (nKind == 0) desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    else if (nKind == 1) desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;

    if (FAILED(lpDirectDraw->CreateSurface(&desc, &lpSD->lpDD->lpDDSurface, nullptr))) {
        lpSD->lpDD->lpDDSurface = nullptr;
        if (nKind == 0) {  // video memory is full: system memory instead
            nKind = 1;
            desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        }
        // The second try is in system memory for kind 0; any other kind is tried once more with
        // the same caps.
        if (FAILED(lpDirectDraw->CreateSurface(&desc, &lpSD->lpDD->lpDDSurface, nullptr))) {
            lpSD->lpDD->lpDDSurface = nullptr;
            return false;
        }
    }
    if (nColorKey == 1) {
        // A source colour key of a single value: the low and high bounds are both
        // SurfaceTransparent.
        DDCOLORKEY key = {SurfaceTransparent, SurfaceTransparent};
        if (FAILED(lpSD->lpDD->lpDDSurface->SetColorKey(DDCKEY_SRCBLT, &key))) return false;
    }
    // The size is set before the fill, which clips against it.
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    // Records the kind actually obtained, so a fallback to system memory shows up as 1.
    lpSD->nMemoryKind = nKind;
    // Emptied to palette number 0 by the back end's own fill.
    g_lpDrawBackEnd->FillRectColor(lpSD, 0, 0, nWidth, nHeight, PalNumToRGB(0));
    return true;
}

// An empty record: no back-end data, zero sizes and empty names.
DDSURFACEDATA::DDSURFACEDATA()
    : lpDT(nullptr),
      lpDD(nullptr),
      szSurfaceType(),
      nWidth(0),
      nHeight(0),
      nTexWidth(0),
      nTexHeight(0),
      szFileName(),
      nMemoryKind(0),
      nMirrorWidth(0),
      nMirrorHeight(0),
      lpRedirect(nullptr)
{
}

// Releases the back-end objects and then leaves the registry; this also covers substitutes, which
// DDReleaseSurface does not unregister.
DDSURFACEDATA::~DDSURFACEDATA()
{
    DDReleaseSurface(this);
    Unregister(this);
}

// Moves every field from other and takes its place in the registry, so RecreateRegistered still
// finds a record that was moved within a vector. other keeps its sizes and names but gives up its
// back-end data, so its destructor releases nothing and finds no registry entry to remove.
void DDSURFACEDATA::TakeFrom(DDSURFACEDATA& other)
{
    lpDT = other.lpDT;
    lpDD = other.lpDD;
    memcpy(szSurfaceType, other.szSurfaceType, sizeof szSurfaceType);
    nWidth = other.nWidth;
    nHeight = other.nHeight;
    nTexWidth = other.nTexWidth;
    nTexHeight = other.nTexHeight;
    memcpy(szFileName, other.szFileName, sizeof szFileName);
    nMemoryKind = other.nMemoryKind;
    nMirrorWidth = other.nMirrorWidth;
    nMirrorHeight = other.nMirrorHeight;
    lpRedirect = other.lpRedirect;
    other.lpDT = nullptr;
    other.lpDD = nullptr;
    for (DDSURFACEDATA*& p : Registry())
        if (p == &other) p = this;
}

// Starts as an empty record and then takes everything from other.
DDSURFACEDATA::DDSURFACEDATA(DDSURFACEDATA&& other) noexcept : DDSURFACEDATA()
{
    TakeFrom(other);
}

DDSURFACEDATA& DDSURFACEDATA::operator=(DDSURFACEDATA&& other) noexcept
{
    // A self-move is skipped. Otherwise this record releases its own objects and leaves the
    // registry before it takes other's place.
    if (this != &other) {
        DDReleaseSurface(this);
        Unregister(this);
        TakeFrom(other);
    }
    return *this;
}

// Returns the creator it replaces; null puts D3DXCreateTexture back.
DDTextureCreator DDSetTextureCreator(DDTextureCreator pfnCreator)
{
    DDTextureCreator pfnOld = g_pfnCreateTexture;
    g_pfnCreateTexture = pfnCreator ? pfnCreator : D3DXCreateTexture;
    return pfnOld;
}

// Closes the program after a texture failure, first showing the device's error text when there is
// any.
void DDTextureFailureClose()
{
    if (DeviceState && !DeviceState->TextureErrorText.empty()) ErrorBoxF("%s", DeviceState->TextureErrorText.c_str());
    RequestFatalClose();
}

// True for a video-memory texture whose bytes per pixel equal the display's, for example A8R8G8B8
// (4 bytes) when BytesPerPixel is 4; system-memory textures and textures of another width are left
// alone.
bool DDTexelsClearedOnLoad(const DDTEXTUREDATA* dt)
{
    return dt && !dt->bSystemMemory && FormatBytesPerPixel(dt->Desc.Format) == BytesPerPixel;
}

// Walks nHeight rows spaced nPitch bytes apart and, within the first nWidth texels of each row,
// gives every texel with zero alpha (at 16 bits, a clear top bit) the device's transparent value.
void DDClearTransparentRows(uint8_t* pBits, int32_t nPitch, int32_t nWidth, int32_t nHeight)
{
    for (int32_t y = 0; y < nHeight; ++y) {
        uint8_t* pRow = pBits + static_cast<ptrdiff_t>(y) * nPitch;
        if (ColorDepth == 16) {
            uint16_t* p = reinterpret_cast<uint16_t*>(pRow);
            for (int32_t x = 0; x < nWidth; ++x)
                if (!(p[x] & 0x8000)) p[x] = DeviceState->Transparent16;
        } else {
            uint32_t* p = reinterpret_cast<uint32_t*>(pRow);
            for (int32_t x = 0; x < nWidth; ++x)
                if (!(p[x] >> 24)) p[x] = DeviceState->Transparent;
        }
    }
}

void DDSizeConvertedPixels(DDTEXTUREDATA* dt)
{
    // A 32-bit texture on a 16-bit display gets a buffer of width × height × 2 bytes, so 1024x512
    // gives 1,048,576 bytes; in every other case the buffer is freed by swapping it with an empty
    // vector.
    if (BytesPerPixel == 2 && FormatBytesPerPixel(dt->Desc.Format) == 4)
        dt->Converted.assign(static_cast<size_t>(dt->Desc.Width) * dt->Desc.Height * BytesPerPixel, 0);
    else
        std::vector<uint8_t>().swap(dt->Converted);
}

// The live registry itself, not a copy; RecreateRegistered copies it before walking it.
std::vector<DDSURFACEDATA*>& RegisteredSurfaces()
{
    return Registry();
}

void DDRegisterSurface(DDSURFACEDATA* lpSD)
{
    std::vector<DDSURFACEDATA*>& list = Registry();
    if (std::find(list.begin(), list.end(), lpSD) == list.end()) list.push_back(lpSD);
}

// Gives the record the running back end's data holder; a null record is ignored.
void DDAllocSurfaceData(DDSURFACEDATA* lpSD)
{
    if (lpSD) g_lpDrawBackEnd->AllocSurfaceData(lpSD);
}

void DDAllocSurfaceDataDirectDraw(DDSURFACEDATA* lpSD)
{
    if (!lpSD->lpDD) lpSD->lpDD = new DDSURFACEHOLDER();
}

void DDAllocSurfaceDataDirect3D(DDSURFACEDATA* lpSD)
{
    if (!lpSD->lpDT) lpSD->lpDT = new DDTEXTUREDATA();
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind,
                     int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate)
{
    if (!lpSD) return false;
    DrawLogScope log;  // the fill of a new surface is not the frame's
    if (g_bDrawLogNext) log.Quiet();
    return g_lpDrawBackEnd->CreateSurface(lpSD, nWidth, nHeight, nColorKey, nMemoryKind, nSystemMemory, nSubstitute,
                                          bRecreate);
}

void DDFixTextureSize(int32_t* pnWidth, int32_t* pnHeight)
{
    if (!DeviceState || !pnWidth || !pnHeight) return;
    FixTextureSize(*pnWidth, *pnHeight, DeviceState->Pow2Only != 0, DeviceState->SquareOnly != 0);
}

bool DDCheckTextureSize(int32_t nWidth, int32_t nHeight)
{
    // Without device state no limits are known, and every size passes.
    if (!DeviceState) return true;
    const D3DCAPS9& caps = DeviceState->Caps;
    // Both limits are checked so that both messages can be logged. A negative size becomes a very
    // large number when cast to unsigned and fails the check.
    bool bWidthOk = static_cast<uint32_t>(nWidth) <= caps.MaxTextureWidth;
    if (!bWidthOk)
        ReportLogBoth("このビデオカードでは横幅%dを超える画像はサポートされていません！",
                      static_cast<int>(caps.MaxTextureWidth));
    if (static_cast<uint32_t>(nHeight) > caps.MaxTextureHeight) {
        ReportLogBoth("このビデオカードでは縦幅%dを超える画像はサポートされていません！",
                      static_cast<int>(caps.MaxTextureHeight));
        return false;
    }
    return bWidthOk;
}

// Releases both back ends' data. The pointers are set to null afterwards, so a second release of
// the same record does nothing.
void DDReleaseSurface(DDSURFACEDATA* lpSD)
{
    if (!lpSD) return;
    if (DDTEXTUREDATA* dt = lpSD->lpDT) {
        if (lpSD->lpRedirect) {  // a substitute owns nothing but its texture data
            delete dt;
            lpSD->lpDT = nullptr;
        } else {
            ReleaseCom(dt->lpTexture);
            ReleaseCom(dt->lpVertexBuffer);
            ReleaseCom(dt->lpSystemSurface);
            ReleaseCom(dt->lpSurface);
            Unregister(lpSD);
            delete dt;
            lpSD->lpDT = nullptr;
        }
    }
    if (DDSURFACEHOLDER* holder = lpSD->lpDD) {
        ReleaseCom(holder->lpDDSurface);
        // The palette index map is an array, so it is freed with delete[].
        delete[] holder->lpPalIndexMap;
        delete holder;
        lpSD->lpDD = nullptr;
    }
}

// Releases every record in the fixed table but leaves the table itself in place.
void DDReleaseFixedTable()
{
    for (int32_t i = 0; SurfaceTable && i < SurfaceCount; ++i) DDReleaseSurface(&SurfaceTable[i]);
}

void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}

namespace {
SURFACEDEF MakeDefinition(int32_t nWidth, int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind,
                          int32_t nSystemMemory, int32_t nSubstitute)
{
    SURFACEDEF def;
    // Zeroed first, so any field not set below is 0.
    memset(&def, 0, sizeof def);
    def.nWidth = nWidth;
    def.nHeight = nHeight;
    def.nColorKey = nColorKey;
    def.nMemoryKind = nMemoryKind;
    def.nSystemMemory = nSystemMemory;
    def.nSubstitute = nSubstitute;
    return def;
}
}  // namespace

// Appends a record and its definition together, then creates the surface. The definition is kept
// even when creation fails, so both vectors stay the same length. Growing the vector moves earlier
// records, and their move constructor points the registry at the new addresses.
bool DDAddSurface(std::vector<DDSURFACEDATA>& surfaces, std::vector<SURFACEDEF>& defs, int32_t nWidth,
                  int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute)
{
    surfaces.emplace_back();
    defs.push_back(MakeDefinition(nWidth, nHeight, nColorKey, nMemoryKind, nSystemMemory, nSubstitute));
    DDSURFACEDATA& sd = surfaces.back();
    DDAllocSurfaceData(&sd);
    return DDCreateSurface(&sd, nWidth, nHeight, nColorKey, nMemoryKind, nSystemMemory, nSubstitute, 0);
}

// The list form of DDAddSurface; list elements never move, so the record's address stays valid.
bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<SURFACEDEF>& defs, int32_t nWidth,
                        int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind, int32_t nSystemMemory,
                        int32_t nSubstitute)
{
    surfaces.emplace_back();
    defs.push_back(MakeDefinition(nWidth, nHeight, nColorKey, nMemoryKind, nSystemMemory, nSubstitute));
    DDSURFACEDATA& sd = surfaces.back();
    DDAllocSurfaceData(&sd);
    return DDCreateSurface(&sd, nWidth, nHeight, nColorKey, nMemoryKind, nSystemMemory, nSubstitute, 0);
}

// On DirectDraw only, locks the record once through a SurfaceLock that exists only for this call.
void DDSettleSurface(DDSURFACEDATA* lpSD)
{
    if (!lpSD || !lpSD->lpDD || DDBackEnd() != DDBACKEND_DIRECTDRAW) return;
    SurfaceLock lock;
    lock.Lock(lpSD);
}

// Walks records and definitions side by side and erases the pair at the same position. Returns 1
// when lpSD is found and 0 when it is not in the list.
int32_t DDRemoveSurface(std::list<DDSURFACEDATA>& surfaces, std::list<SURFACEDEF>& defs, DDSURFACEDATA* lpSD)
{
    auto itDef = defs.begin();
    for (auto it = surfaces.begin(); it != surfaces.end(); ++it) {
        if (&*it == lpSD) {
            DDReleaseSurface(lpSD);
            surfaces.erase(it);
            if (itDef != defs.end()) defs.erase(itDef);
            return 1;
        }
        if (itDef != defs.end()) ++itDef;
    }
    return 0;
}

// Maps the three known error codes to their log tokens; any other code gives null, which means no
// error.
const char* SurfaceErrorToken(int32_t nCode)
{
    switch (nCode) {
    case 4: return "CREATESURFACE_ERR";
    case 8: return "LOADIMAGE_ERR";
    case 9: return "SETCOLORKEY_ERR";
    default: return nullptr;
    }
}

// True when nCode is not a known error; otherwise the token is logged and the result is false.
bool DDCheckSurfaceError(int32_t nCode)
{
    const char* szToken = SurfaceErrorToken(nCode);
    if (!szToken) return true;
    EcLogLine(szToken);
    return false;
}


// Bytes per texel for the formats listed here; any other format gives 0, so a comparison with
// BytesPerPixel fails.
int32_t FormatBytesPerPixel(D3DFORMAT nFormat)
{
    switch (nFormat) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4: return 2;
    case D3DFMT_P8: return 1;
    default: return 0;
    }
}
