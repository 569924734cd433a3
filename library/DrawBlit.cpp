/*
 * Copies and fills rectangles on surfaces through one of two back ends, chosen by whether
 * DeviceState is set. With no device state, DDBlt, DDFillRect and DDFillRectColor clip the
 * rectangles themselves and call DirectDraw BltFast or Blt. With it, DDBlt hands the copy to
 * DDBltCore without scaling. DDBltCore resolves both surfaces, then either copies pixels in
 * software when either texture is in system memory, or writes a quad into the source's vertex
 * buffer with DDWriteQuad and draws it onto the destination as render target. After each Direct3D
 * draw or clear the render target is set back to DeviceState->StandingTarget.
 */
#include "library/DrawBlit.h"

#include <algorithm>
#include <cstring>

#include "library/DrawDevice.h"
#include "library/DrawPalette.h"
#include "library/PixelAccess.h"
#include "library/SurfaceLock.h"

namespace {

// Null when the surface data or its DirectDraw part is missing, so callers can return
// DDERR_INVALIDPARAMS instead of dereferencing.
IDirectDrawSurface7* DirectDrawSurfaceOf(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDD ? lpSD->lpDD->lpDDSurface : nullptr;
}

// A surface can take part in a Direct3D blit or fill only with a texture part (lpDT); every
// Direct3D path tests this before touching lpDT.
bool HasTexturePart(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDT;
}

// Clips a fill rectangle: a negative start becomes 0 (the end is then not limited),
// otherwise the end is held to the surface.
RECT ClipFill(const DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight)
{
    RECT rc = {x, y, x + nWidth, y + nHeight};
    if (x < 0) rc.left = 0;
    else rc.right = std::min<LONG>(rc.right, lpSD->nWidth);
    if (y < 0) rc.top = 0;
    else rc.bottom = std::min<LONG>(rc.bottom, lpSD->nHeight);
    return rc;
}

// Used for each pixel of a software copy, on both source and destination, so a rectangle partly
// off either surface loses only its outside pixels.
bool IsInside(const DDSURFACEDATA* lpSD, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < lpSD->nWidth && y < lpSD->nHeight;
}

// Copies pixels when a texture lives in system memory and cannot be drawn from.
template <class Pixel>
void CopyPixels(const SurfaceLock& dest, const DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                const SurfaceLock& src, const DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                bool bSkipTransparent, Pixel nTransparent, bool bToBackBuffer16)
{
    // Scaling is nearest-neighbour with a step of source size over destination size: sw 32 and dw
    // 64 give fx 0.5, so destination column 5 reads source column sx + 2. A zero destination size
    // keeps a step of 1, and its loop then runs no times.
    const bool bScaled = dw != sw || dh != sh;
    const float fx = bScaled && dw ? static_cast<float>(sw) / static_cast<float>(dw) : 1.0f;
    const float fy = bScaled && dh ? static_cast<float>(sh) / static_cast<float>(dh) : 1.0f;
    for (int32_t i = 0; i < dh; ++i) {
        int32_t nSrcY = bScaled ? static_cast<int32_t>(i * fy) + sy : sy + i;
        for (int32_t j = 0; j < dw; ++j) {
            int32_t nSrcX;
            if (!bScaled) {
                nSrcX = sx + j;
            } else {
                int32_t c = static_cast<int32_t>(j * fx);
                // Scaled columns whose offset falls outside the source width are skipped, not
                // clamped; with a negative width only offsets between sw and 0 are kept and
                // shifted by one, so columns left of sx are read.
                if (sw >= 0) {
                    if (c < 0 || c >= sw) continue;
                } else {
                    if (c <= sw || c > 0) continue;
                    c -= 1;
                }
                nSrcX = c + sx;
            }
            if (!IsInside(lpSrc, nSrcX, nSrcY) || !IsInside(lpDest, dx + j, dy + i)) continue;
            Pixel p = src.Row<Pixel>(nSrcY)[nSrcX];
            // Transparency is tested on the raw source value, before any format conversion,
            // against the colour key of the matching depth.
            if (bSkipTransparent && p == nTransparent) continue;
            // Only a 16-bit copy onto the fullscreen back buffer converts the pixel from the
            // texture format to the back-buffer format; every other copy moves the value
            // unchanged.
            if (bToBackBuffer16)
                p = static_cast<Pixel>(TextureToBackBuffer16(static_cast<uint16_t>(p), TexturePixelFormat,
                                                             BackBufferPixelFormat));
            dest.Row<Pixel>(dy + i)[dx + j] = p;
        }
    }
}

HRESULT SoftwareBlit(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                     int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    // Depths other than 16 and 32 bits copy nothing but still report success.
    if (ColorDepth != 16 && ColorDepth != 32) return D3D_OK;
    SurfaceLock dest, src;
    if (!dest.Lock(lpDest)) return D3DERR_INVALIDCALL;
    if (!src.Lock(lpSrc)) return D3DERR_INVALIDCALL;
    // Only flag value 1 enables the colour-key skip; any other flag copies every pixel.
    const bool bSkip = nFlags == 1;
    if (ColorDepth == 16)
        CopyPixels<uint16_t>(dest, lpDest, dx, dy, dw, dh, src, lpSrc, sx, sy, sw, sh, bSkip,
                             DeviceState->Transparent16, DDIsFullscreenBackBuffer(lpDest));
    else
        CopyPixels<uint32_t>(dest, lpDest, dx, dy, dw, dh, src, lpSrc, sx, sy, sw, sh, bSkip,
                             DeviceState->Transparent, false);
    src.Unlock();
    dest.Unlock();
    return D3D_OK;
}

// Stage 0 takes the texture as argument 1 for both colour and alpha; the caller chooses both
// operations and both second arguments.
void SetTextureStage(DWORD nColorOp, DWORD nColorArg2, DWORD nAlphaOp, DWORD nAlphaArg2)
{
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, nColorOp);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, nColorArg2);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, nAlphaOp);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, nAlphaArg2);
}

// Draws the four vertices DDWriteQuad last wrote into lpVertexOwner's buffer as a two-triangle
// strip; the texture may be null, as in a colour fill.
HRESULT DrawQuadFrom(DDSURFACEDATA* lpVertexOwner, IDirect3DTexture9* lpTexture)
{
    lpDevice->SetTexture(0, lpTexture);
    lpDevice->SetStreamSource(0, lpVertexOwner->lpDT->lpVertexBuffer, 0, sizeof(QUADVERTEX));
    lpDevice->SetFVF(QUADVERTEX_FVF);
    return lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

HRESULT HardwareBlit(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                     int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    // Texture co-ordinates are the source rectangle divided by the texture's size: sx 16 and sw 32
    // in a 256-wide texture give u from 0.0625 to 0.1875. A zero size would divide by zero, so it
    // is rejected.
    const float tw = static_cast<float>(lpSrc->nTexWidth), th = static_cast<float>(lpSrc->nTexHeight);
    if (tw <= 0 || th <= 0) return D3DERR_INVALIDCALL;
    // The quad goes into the source's own vertex buffer, which DrawQuadFrom then reads, with
    // DeviceState->ModulateColor as its diffuse colour.
    if (!DDWriteQuad(lpSrc, static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dw),
                     static_cast<float>(dh), DeviceState->ModulateColor, sx / tw, sy / th, (sx + sw) / tw,
                     (sy + sh) / th))
        return D3DERR_INVALIDCALL;
    if (!DDBeginScene() || !DDSetRenderTarget(lpDest)) return D3DERR_INVALIDCALL;
    if (nFlags == 0 && lpSrc->lpDT->bColorKey) {
        // An opaque copy leaves the transparent colour where the source is
        // transparent, as DirectDraw does.
        D3DRECT rc = {dx, dy, dx + dw, dy + dh};
        DWORD nClear;
        // The back buffer has its own transparent value, distinct from the one used for other
        // surfaces.
        if (lpDest == &BackBuffer)
            nClear = ColorDepth == 16 ? DeviceState->BackTransparent16 : DeviceState->BackTransparent;
        else
            nClear = ColorDepth == 16 ? DeviceState->Transparent16 : DeviceState->Transparent;
        lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, nClear, 1.0f, 0);
    }
    // Colour and alpha both combine the texture with the vertex diffuse colour, by the operations
    // stored in DeviceState.
    SetTextureStage(static_cast<DWORD>(DeviceState->ColorOp), D3DTA_DIFFUSE, static_cast<DWORD>(DeviceState->AlphaOp),
                    D3DTA_DIFFUSE);
    HRESULT hr = DrawQuadFrom(lpSrc, lpSrc->lpDT->lpTexture);
    // Restored whatever hr is, so the next draw starts from the standing target.
    DDSetRenderTarget(DeviceState->StandingTarget);
    return hr;
}

HRESULT StretchBltDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                             DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    // Empty or negative destination sizes do nothing and report 0; this also guards the divisions
    // below.
    if (dw < 1 || dh <= 0) return 0;
    IDirectDrawSurface7* lpDestSurface = DirectDrawSurfaceOf(lpDest);
    IDirectDrawSurface7* lpSrcSurface = DirectDrawSurfaceOf(lpSrc);
    if (!lpDestSurface || !lpSrcSurface) return DDERR_INVALIDPARAMS;
    RECT rcDest = {dx, dy, dx + dw, dy + dh};
    RECT rcSrc = {sx, sy, sx + sw, sy + sh};
    // Source pixels per destination pixel, used to trim the source by the share the destination
    // loses to clipping: dx -10, dw 100 and sw 50 give fx 0.5, so the destination starts at 0 and
    // the source's left edge moves right by 5.
    const double fy = static_cast<double>(sh) / dh, fx = static_cast<double>(sw) / dw;
    if (sx < 0) rcSrc.left = 0;
    if (sy < 0) rcSrc.top = 0;
    rcSrc.right = std::min<LONG>(rcSrc.right, lpSrc->nWidth);
    rcSrc.bottom = std::min<LONG>(rcSrc.bottom, lpSrc->nHeight);
    if (dx < 0) {
        rcDest.left = 0;
        rcSrc.left -= static_cast<LONG>(fx * dx);
    }
    // The overhang past the destination's right edge, scaled by fx, is cut from the source's right
    // edge; top and bottom below are trimmed by fy the same way.
    if (dx + dw > lpDest->nWidth) {
        rcSrc.right -= static_cast<LONG>(fx * (dx + dw - lpDest->nWidth));
        rcDest.right = lpDest->nWidth;
    }
    if (dy < 0) {
        rcDest.top = 0;
        rcSrc.top -= static_cast<LONG>(fy * dy);
    }
    if (dy + dh > lpDest->nHeight) {
        rcSrc.bottom -= static_cast<LONG>(fy * (dy + dh - lpDest->nHeight));
        rcDest.bottom = lpDest->nHeight;
    }
    // Flag 1 becomes a source colour-key blit; any other value is passed through as Blt flags with
    // waiting added.
    DWORD nBltFlags = nFlags == 1 ? (DDBLT_WAIT | DDBLT_KEYSRC) : (static_cast<DWORD>(nFlags) | DDBLT_WAIT);
    return lpDestSurface->Blt(&rcDest, lpSrcSurface, &rcSrc, nBltFlags, nullptr);
}

}  // namespace

bool DDWriteQuad(DDSURFACEDATA* lpSD, float x, float y, float w, float h, DWORD nDiffuse, float u0, float v0,
                 float u1, float v1)
{
    if (!HasTexturePart(lpSD) || !lpSD->lpDT->lpVertexBuffer) return false;
    void* pData = nullptr;
    if (FAILED(lpSD->lpDT->lpVertexBuffer->Lock(0, 4 * sizeof(QUADVERTEX), &pData, 0))) return false;
    // Pre-transformed vertices are shifted by half a pixel so that texels land on pixel centres
    // under Direct3D 9's rasterisation rules.
    const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
    // This corner order is what a triangle strip of two triangles needs to cover the rectangle.
    QUADVERTEX quad[4] = {
        {l, t, 0.0f, 1.0f, nDiffuse, u0, v0},
        {l, b, 0.0f, 1.0f, nDiffuse, u0, v1},
        {r, t, 0.0f, 1.0f, nDiffuse, u1, v0},
        {r, b, 0.0f, 1.0f, nDiffuse, u1, v1},
    };
    memcpy(pData, quad, sizeof quad);
    lpSD->lpDT->lpVertexBuffer->Unlock();
    return true;
}

HRESULT DDBlt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
              int32_t sx, int32_t sy, int32_t nFlags)
{
    // Under Direct3D the copy is DDBltCore with equal source and destination sizes, so nothing is
    // scaled.
    if (DeviceState) return DDBltCore(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, nFlags);
    IDirectDrawSurface7* lpDestSurface = DirectDrawSurfaceOf(lpDest);
    IDirectDrawSurface7* lpSrcSurface = DirectDrawSurfaceOf(lpSrc);
    if (!lpDestSurface || !lpSrcSurface) return DDERR_INVALIDPARAMS;
    // The source rectangle is clipped here before BltFast: a negative start moves to 0 and the end
    // is held to the source surface.
    RECT rc = {sx, sy, sx + nWidth, sy + nHeight};
    if (sx < 0) rc.left = 0;
    if (sy < 0) rc.top = 0;
    rc.right = std::min<LONG>(rc.right, lpSrc->nWidth);
    rc.bottom = std::min<LONG>(rc.bottom, lpSrc->nHeight);
    // A negative destination start moves the source start right by the same amount; otherwise the
    // source is shortened to what fits. With destination width 640, dx 600, width 64 and sx 0, 64
    // + 600 exceeds 640, so rc.right becomes 40 and 40 pixels are copied.
    if (dx < 0) {
        rc.left -= dx;
        dx = 0;
    } else if (rc.right - rc.left + dx > lpDest->nWidth) {
        rc.right = lpDest->nWidth - dx + rc.left;
    }
    if (dy < 0) {
        rc.top -= dy;
        dy = 0;
    } else if (rc.bottom - rc.top + dy > lpDest->nHeight) {
        rc.bottom = lpDest->nHeight - dy + rc.top;
    }
    // nFlags goes straight to BltFast, with waiting for the blitter added.
    return lpDestSurface->BltFast(dx, dy, lpSrcSurface, &rc, static_cast<DWORD>(nFlags) | DDBLTFAST_WAIT);
}

HRESULT DDBltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    if (!lpDest || !lpSrc) return D3DERR_INVALIDCALL;
    // Without device state the request goes to DirectDraw Blt, which can stretch.
    if (!DeviceState) return StretchBltDirectDraw(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
    if (!lpDevice) return D3DERR_INVALIDCALL;
    DDResolveSurface(&lpDest);
    DDResolveSurface(&lpSrc);
    // While flushing, the surfaces passed are replaced: the virtual back buffer is copied onto the
    // real back buffer, using the given rectangles.
    if (DeviceState->Flushing) {
        lpDest = &BackBuffer;
        lpSrc = &VirBackBuffer;
    } else {
        // DDMapBackBuffer receives each pointer's address, so it can redirect either surface
        // before the texture parts are checked.
        DDMapBackBuffer(&lpDest);
        DDMapBackBuffer(&lpSrc);
    }
    if (!HasTexturePart(lpDest) || !HasTexturePart(lpSrc)) return D3DERR_INVALIDCALL;
    // Either side in system memory is enough to force the software copy.
    if (lpSrc->lpDT->bSystemMemory || lpDest->lpDT->bSystemMemory)
        return SoftwareBlit(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
    return HardwareBlit(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
}

// The palette number becomes a colour through PalNumToRGB on both back ends; under Direct3D the
// fill itself is DDFillRectColor.
HRESULT DDFillRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nPalNum)
{
    if (DeviceState) return DDFillRectColor(lpSD, x, y, nWidth, nHeight, PalNumToRGB(nPalNum));
    IDirectDrawSurface7* lpSurface = DirectDrawSurfaceOf(lpSD);
    if (!lpSurface) return DDERR_INVALIDPARAMS;
    RECT rc = ClipFill(lpSD, x, y, nWidth, nHeight);
    DDBLTFX fx;
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = PalNumToRGB(nPalNum);
    return lpSurface->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// Fills the whole surface; a null surface is rejected here because its size is read.
HRESULT DDFillSurface(DDSURFACEDATA* lpSD, uint32_t nPalNum)
{
    if (!lpSD) return DDERR_INVALIDPARAMS;
    return DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPalNum);
}

namespace {
// Writes the colour pixel by pixel, clipped to 0 and to the surface size; only 32-bit depth writes
// anything, other depths return D3D_OK with the texture unchanged.
HRESULT FillSystemMemoryTexture(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                                uint32_t nColor)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return D3DERR_INVALIDCALL;
    if (ColorDepth == 32) {
        for (int32_t yy = std::max(y, 0); yy < y + nHeight && yy < lpSD->nHeight; ++yy)
            for (int32_t xx = std::max(x, 0); xx < x + nWidth && xx < lpSD->nWidth; ++xx)
                lock.Row<uint32_t>(yy)[xx] = nColor;
    }
    return D3D_OK;
}
}  // namespace

// nColor is a device colour used as is; under Direct3D it is drawn as an untextured quad whose
// colour and alpha come from the texture factor.
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nColor)
{
    if (!lpSD) return DDERR_INVALIDPARAMS;
    if (!DeviceState) {
        IDirectDrawSurface7* lpSurface = DirectDrawSurfaceOf(lpSD);
        if (!lpSurface) return DDERR_INVALIDPARAMS;
        RECT rc = ClipFill(lpSD, x, y, nWidth, nHeight);
        DDBLTFX fx;
        memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        fx.dwFillColor = nColor;
        return lpSurface->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }
    if (!lpDevice) return D3DERR_INVALIDCALL;
    // DDPrepareSurface receives the pointer's address and so can swap the surface before its
    // texture part is checked.
    DDPrepareSurface(&lpSD);
    if (!HasTexturePart(lpSD)) return D3DERR_INVALIDCALL;
    if (lpSD->lpDT->bSystemMemory) return FillSystemMemoryTexture(lpSD, x, y, nWidth, nHeight, nColor);
    if (!DDBeginScene() || !DDSetRenderTarget(lpSD)) return D3DERR_INVALIDCALL;
    RECT rc = ClipFill(lpSD, x, y, nWidth, nHeight);
    const bool bBack = lpSD == &BackBuffer;
    // The back buffer compares with its own transparent value; other surfaces match only when
    // colour-keyed.
    if ((bBack && nColor == DeviceState->BackTransparent) ||
        (!bBack && lpSD->lpDT->bColorKey && nColor == DeviceState->Transparent)) {
        // Filling with the transparent colour empties: a quad of alpha 0 would
        // leave the target as it was.
        D3DRECT rcClear = {rc.left, rc.top, rc.right, rc.bottom};
        DWORD nClear = bBack ? DeviceState->BackTransparent
                             : (ColorDepth == 16 ? DeviceState->Transparent16 : DeviceState->Transparent);
        lpDevice->Clear(1, &rcClear, D3DCLEAR_TARGET, nClear, 1.0f, 0);
        DDSetRenderTarget(DeviceState->StandingTarget);
        return D3D_OK;
    }
    HRESULT hr = D3DERR_INVALIDCALL;
    // Texture co-ordinates are all 0 because no texture is bound; the colour is set both as
    // diffuse and as the texture factor, and stage 0 selects the factor for colour and alpha.
    if (DDWriteQuad(lpSD, static_cast<float>(rc.left), static_cast<float>(rc.top),
                    static_cast<float>(rc.right - rc.left), static_cast<float>(rc.bottom - rc.top), nColor, 0, 0, 0,
                    0)) {
        lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, nColor);
        lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        hr = DrawQuadFrom(lpSD, nullptr);
    }
    // Restored even when the quad could not be written.
    DDSetRenderTarget(DeviceState->StandingTarget);
    return hr;
}
