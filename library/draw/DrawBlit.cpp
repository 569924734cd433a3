/*
 * Draws blits, colour fills, framed rectangles and decimal numbers onto surfaces through two back
 * ends. Under DirectDraw, clipped rectangles go to the surface's Blt or BltFast. Under Direct3D, a
 * blit becomes a textured quad queued in a batch, or a CPU pixel copy when either texture lives in
 * system memory. The public DD* entry points record the call in the draw log when g_bDrawLogNext
 * is set, then dispatch through g_lpDrawBackEnd to the matching ...DirectDraw or ...Direct3D
 * function. The colour variants set the modulate colour and colour op in DeviceState around the
 * Direct3D blit and reset them afterwards.
 */
#include "library/draw/DrawBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "library/draw/BlitClip.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawLog.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/QuadBatch.h"
#include "library/draw/SurfaceLock.h"

namespace {

// Null when the record or its DirectDraw part is missing; callers turn that into
// DDERR_INVALIDPARAMS.
IDirectDrawSurface7* DirectDrawSurfaceOf(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDD ? lpSD->lpDD->lpDDSurface : nullptr;
}

// The Direct3D paths need the texture part and return D3DERR_INVALIDCALL without it.
bool HasTexturePart(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDT;
}

LONG SourceEdge(double v)
{
    return static_cast<LONG>(std::floor(v + 0.5));
}

// Clips a fill rectangle to the surface; false when nothing of it is inside.
bool ClipFill(const DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, RECT& rc)
{
    // A zero or negative size is rejected before any arithmetic.
    if (nWidth <= 0 || nHeight <= 0) return false;
    // 64-bit sums, so x + nWidth cannot overflow near INT32_MAX. Example on a 100-wide surface: x
    // = -5, nWidth = 20 gives left 0, right 15; x = 95 gives right min(115, 100) = 100.
    const int64_t nRight = static_cast<int64_t>(x) + nWidth, nBottom = static_cast<int64_t>(y) + nHeight;
    rc.left = std::max<int32_t>(x, 0);
    rc.top = std::max<int32_t>(y, 0);
    rc.right = static_cast<LONG>(std::min<int64_t>(nRight, lpSD->nWidth));
    rc.bottom = static_cast<LONG>(std::min<int64_t>(nBottom, lpSD->nHeight));
    // A rectangle wholly outside the surface ends with right <= left: x = 120 gives left 120 and
    // right 100, so the result is false.
    return rc.right > rc.left && rc.bottom > rc.top;
}

// Both axes of a blit clipped against both surfaces.
bool ClipBlit(const DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const DDSURFACEDATA* lpSrc,
              int32_t sx, int32_t sy, int32_t sw, int32_t sh, BLITSPAN& x, BLITSPAN& y)
{
    // The vertical span is computed only when the horizontal one succeeds. Callers read x and y
    // only on true.
    return ClipBlitSpan(dx, dw, sx, sw, lpDest->nWidth, lpSrc->nWidth, x) &&
           ClipBlitSpan(dy, dh, sy, sh, lpDest->nHeight, lpSrc->nHeight, y);
}

// Copies pixels when a texture lives in system memory and cannot be drawn from.
template <class Pixel>
void CopyPixels(const SurfaceLock& dest, const SurfaceLock& src, const BLITSPAN& x, const BLITSPAN& y,
                bool bSkipTransparent, Pixel nTransparent, bool bToBackBuffer16)
{
    // Sizes come from the clipped destination span, not from the caller's width and height.
    const int32_t nWidth = x.nDest1 - x.nDest0, nHeight = y.nDest1 - y.nDest0;
    // With no mirroring and equal source and destination widths, pixels map one to one, so the
    // source index is nSrcLeft + j and SpanSourcePixel is not called for each pixel.
    const bool bPlainRow = !x.bMirror && x.dSrc1 - x.dSrc0 == nWidth;
    const int32_t nSrcLeft = SpanSourcePixel(x, 0);
    for (int32_t i = 0; i < nHeight; ++i) {
        const Pixel* pSrc = src.Row<Pixel>(SpanSourcePixel(y, i));
        Pixel* pDest = dest.Row<Pixel>(y.nDest0 + i) + x.nDest0;
        for (int32_t j = 0; j < nWidth; ++j) {
            Pixel p = pSrc[bPlainRow ? nSrcLeft + j : SpanSourcePixel(x, j)];
            // Colour-keyed copy: a source pixel equal to the transparent value leaves the
            // destination pixel as it was.
            if (bSkipTransparent && p == nTransparent) continue;
            // Only a 16-bit copy into the fullscreen back buffer converts texels from the texture
            // format to the back buffer format. 32-bit copies pass false.
            if (bToBackBuffer16)
                p = static_cast<Pixel>(TextureToBackBuffer16(static_cast<uint16_t>(p), TexturePixelFormat,
                                                             BackBufferPixelFormat));
            pDest[j] = p;
        }
    }
}

HRESULT SoftwareBlit(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, const BLITSPAN& x, const BLITSPAN& y,
                     int32_t nFlags)
{
    // Colour depths other than 16 and 32 copy nothing but still report success.
    if (ColorDepth != 16 && ColorDepth != 32) return D3D_OK;
    SurfaceLock dest, src;
    if (!dest.Lock(lpDest)) return D3DERR_INVALIDCALL;
    if (!src.Lock(lpSrc)) return D3DERR_INVALIDCALL;
    // Only flag 1 skips transparent pixels; every other flag value copies opaque.
    const bool bSkip = nFlags == 1;
    if (ColorDepth == 16)
        CopyPixels<uint16_t>(dest, src, x, y, bSkip, DeviceState->Transparent16, DDIsFullscreenBackBuffer(lpDest));
    else
        CopyPixels<uint32_t>(dest, src, x, y, bSkip, DeviceState->Transparent, false);
    src.Unlock();
    dest.Unlock();
    return D3D_OK;
}

// Queues the quad of the rectangle rc for the batch of blits and fills: the
// vertices go with the draw call rather than through the surface's vertex buffer,
// which a queued draw still reading it would keep from being rewritten.
HRESULT DrawQuad(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rc, DWORD nDiffuse, float u0,
                 float v0, float u1, float v1)
{
    // The half-pixel shift lines pixel centres up with texel centres under Direct3D 9 rules, so a
    // 1:1 copy samples each texel exactly.
    const float l = static_cast<float>(rc.left) - 0.5f, t = static_cast<float>(rc.top) - 0.5f;
    const float r = static_cast<float>(rc.right) - 0.5f, b = static_cast<float>(rc.bottom) - 0.5f;
    // Corners in the order top-left, bottom-left, top-right, bottom-right, with u0/v0 at the left
    // and top edges and u1/v1 at the right and bottom.
    const QUADVERTEX quad[4] = {
        {l, t, 0.0f, 1.0f, nDiffuse, u0, v0},
        {l, b, 0.0f, 1.0f, nDiffuse, u0, v1},
        {r, t, 0.0f, 1.0f, nDiffuse, u1, v0},
        {r, b, 0.0f, 1.0f, nDiffuse, u1, v1},
    };
    return DDQueueQuad(lpTexture, stage, rc, quad);
}

// The target of a blit or fill, bound without drawing the batch when it is the
// one its quads already go to.
bool BeginQuadTarget(DDSURFACEDATA* lpDest)
{
    // The scene is begun before the target is bound; a false from either step stops the caller
    // from drawing.
    return DDBeginScene() && DDBindQuadTarget(lpDest);
}

HRESULT HardwareBlit(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, const BLITSPAN& x, const BLITSPAN& y,
                     int32_t nFlags)
{
    // A texture released by a device reset that has not finished draws nothing.
    IDirect3DTexture9* lpTexture = lpSrc->lpDT->lpTexture;
    if (!lpTexture) return D3DERR_INVALIDCALL;
    // The texture may be larger than the image because of padding, so texture coordinates are
    // divided by the texture size, not the image size.
    const float tw = static_cast<float>(lpSrc->nTexWidth), th = static_cast<float>(lpSrc->nTexHeight);
    if (tw <= 0 || th <= 0) return D3DERR_INVALIDCALL;
    // Example: source edges 0 to 32 in a 64-wide texture give u from 0 to 0.5. Fractional edges
    // from a stretched span are kept as they are.
    float u0 = static_cast<float>(x.dSrc0) / tw, u1 = static_cast<float>(x.dSrc1) / tw;
    float v0 = static_cast<float>(y.dSrc0) / th, v1 = static_cast<float>(y.dSrc1) / th;
    // Mirroring swaps the coordinates, so the quad's left edge samples the source's right edge.
    if (x.bMirror) std::swap(u0, u1);
    if (y.bMirror) std::swap(v0, v1);
    if (!BeginQuadTarget(lpDest)) return D3DERR_INVALIDCALL;
    // Applies only to an opaque copy (flag 0) from a colour-keyed source. The destination
    // rectangle is cleared to the transparent value before the quad is drawn over it.
    if (nFlags == 0 && lpSrc->lpDT->bColorKey) {
        // An opaque copy leaves the transparent colour where the source is
        // transparent, as DirectDraw does.
        D3DRECT rc = {x.nDest0, y.nDest0, x.nDest1, y.nDest1};
        DWORD nClear;
        // The back buffer has its own transparent values; other targets use the texture values for
        // the current depth.
        if (lpDest == &BackBuffer)
            nClear = ColorDepth == 16 ? DeviceState->BackTransparent16 : DeviceState->BackTransparent;
        else
            nClear = ColorDepth == 16 ? DeviceState->Transparent16 : DeviceState->Transparent;
        DDDirectDevice()->Clear(1, &rc, D3DCLEAR_TARGET, nClear, 1.0f, 0);
    }
    // Texture and diffuse are combined with the colour and alpha ops read from DeviceState at this
    // moment. The diffuse is ModulateColor, which DDBltColorDirect3D sets around the call.
    const QUADSTAGE stage = {static_cast<DWORD>(DeviceState->ColorOp), D3DTA_DIFFUSE,
                             static_cast<DWORD>(DeviceState->AlphaOp), D3DTA_DIFFUSE, 0};
    const RECT rcDest = {x.nDest0, y.nDest0, x.nDest1, y.nDest1};
    // A surface drawn onto itself reads what the quads before it drew, and what is
    // drawn after it must not come first: it is drawn alone.
    const bool bOntoItself = lpSrc->lpDT->lpSurface == lpDest->lpDT->lpSurface;
    // The first flush puts earlier quads into the texture before it is read. The flush after this
    // quad draws it before anything queued later. The returned result is the second flush's.
    if (bOntoItself) DDFlushQuads();
    HRESULT hr = DrawQuad(lpTexture, stage, rcDest, DeviceState->ModulateColor, u0, v0, u1, v1);
    if (bOntoItself) hr = DDFlushQuads();
    // The standing target is restored after every blit that bound its target, whether or not the
    // draw succeeded.
    DDRestoreStandingTarget();
    return hr;
}

HRESULT StretchBltDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                             DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    // An empty destination size does nothing and succeeds.
    if (dw < 1 || dh <= 0) return DD_OK;
    IDirectDrawSurface7* lpDestSurface = DirectDrawSurfaceOf(lpDest);
    IDirectDrawSurface7* lpSrcSurface = DirectDrawSurfaceOf(lpSrc);
    if (!lpDestSurface || !lpSrcSurface) return DDERR_INVALIDPARAMS;
    BLITSPAN x, y;
    if (!ClipBlit(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, x, y)) return DD_OK;
    RECT rcDest = {x.nDest0, y.nDest0, x.nDest1, y.nDest1};
    // The fractional source span is rounded to whole pixels for the DirectDraw rectangle.
    RECT rcSrc = {SourceEdge(x.dSrc0), SourceEdge(y.dSrc0), SourceEdge(x.dSrc1), SourceEdge(y.dSrc1)};
    // Rounding can collapse a narrow span: edges 0.2 and 0.4 both become 0, and nothing is drawn.
    if (rcSrc.right <= rcSrc.left || rcSrc.bottom <= rcSrc.top) return DD_OK;
    // Flag 1 becomes a source colour-key blit. Any other value is passed on as raw DDBLT flags
    // together with DDBLT_WAIT.
    DWORD nBltFlags = nFlags == 1 ? (DDBLT_WAIT | DDBLT_KEYSRC) : (static_cast<DWORD>(nFlags) | DDBLT_WAIT);
    DDBLTFX fx;
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    if (x.bMirror) fx.dwDDFX |= DDBLTFX_MIRRORLEFTRIGHT;
    if (y.bMirror) fx.dwDDFX |= DDBLTFX_MIRRORUPDOWN;
    // DDBLT_DDFX, and the fx structure, are passed only when an axis is mirrored.
    if (fx.dwDDFX) nBltFlags |= DDBLT_DDFX;
    return lpDestSurface->Blt(&rcDest, lpSrcSurface, &rcSrc, nBltFlags, fx.dwDDFX ? &fx : nullptr);
}

}  // namespace

bool DDWriteQuad(DDSURFACEDATA* lpSD, float x, float y, float w, float h, DWORD nDiffuse, float u0, float v0,
                 float u1, float v1)
{
    // Unlike DrawQuad, this writes into the surface's own vertex buffer, so it needs that buffer.
    if (!HasTexturePart(lpSD) || !lpSD->lpDT->lpVertexBuffer) return false;
    void* pData = nullptr;
    // All four vertices are locked from offset 0 and rewritten together.
    if (FAILED(lpSD->lpDT->lpVertexBuffer->Lock(0, 4 * sizeof(QUADVERTEX), &pData, 0))) return false;
    // Same half-pixel shift as DrawQuad, but from float position and size instead of an integer
    // rectangle.
    const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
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

HRESULT DDBltDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                        DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags)
{
    IDirectDrawSurface7* lpDestSurface = DirectDrawSurfaceOf(lpDest);
    IDirectDrawSurface7* lpSrcSurface = DirectDrawSurfaceOf(lpSrc);
    if (!lpDestSurface || !lpSrcSurface) return DDERR_INVALIDPARAMS;
    // Clipped first, so that BltFast never fails for a partly visible rectangle.
    BLITSPAN x, y;
    // The source uses the destination size, so there is never any scaling, only clipping.
    if (!ClipBlit(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, x, y)) return DD_OK;
    RECT rc = {SourceEdge(x.dSrc0), SourceEdge(y.dSrc0), SourceEdge(x.dSrc1), SourceEdge(y.dSrc1)};
    // nFlags is passed straight through as BltFast flags together with DDBLTFAST_WAIT.
    return lpDestSurface->BltFast(x.nDest0, y.nDest0, lpSrcSurface, &rc, static_cast<DWORD>(nFlags) | DDBLTFAST_WAIT);
}

HRESULT DDBltDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                      DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags)
{
    // An unscaled blit is the core blit with the source size equal to the destination size.
    return DDBltCoreDirect3D(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, nFlags);
}

HRESULT DDBltCoreDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                            DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    if (!lpDest || !lpSrc) return D3DERR_INVALIDCALL;
    return StretchBltDirectDraw(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
}

HRESULT DDBltCoreDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                          DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    // The device must exist before surfaces are resolved.
    if (!lpDest || !lpSrc || !lpDevice) return D3DERR_INVALIDCALL;
    DDResolveSurface(&lpDest);
    DDResolveSurface(&lpSrc);
    // While DeviceState->Flushing is set, every blit is turned into a copy from VirBackBuffer onto
    // BackBuffer, whatever surfaces were passed in.
    if (DeviceState->Flushing) {
        lpDest = &BackBuffer;
        lpSrc = &VirBackBuffer;
    } else {
        DDMapBackBuffer(&lpDest);
        DDMapBackBuffer(&lpSrc);
    }
    // Checked after resolving and mapping, because those steps can replace either pointer.
    if (!HasTexturePart(lpDest) || !HasTexturePart(lpSrc)) return D3DERR_INVALIDCALL;
    // Clipped against the source as well: beyond its image a texture holds padding
    // or, with wrapping addresses, the other side of the picture.
    BLITSPAN x, y;
    if (!ClipBlit(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, x, y)) return D3D_OK;
    // If either side is a system-memory texture, the copy is done on the CPU through locked rows
    // instead of a quad.
    if (lpSrc->lpDT->bSystemMemory || lpDest->lpDT->bSystemMemory) return SoftwareBlit(lpDest, lpSrc, x, y, nFlags);
    return HardwareBlit(lpDest, lpSrc, x, y, nFlags);
}

void DDBltExDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                       DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR&)
{
    // The colour settings have no effect on DirectDraw.
    DDBltDirectDraw(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nFlags);
}

void DDBltExDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                     DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color)
{
    // Unscaled: the source size repeats the destination size.
    DDBltColorDirect3D(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, nFlags, color);
}

void DDBltColorDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                          DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags,
                          const DDBLTCOLOR&)
{
    // The colour settings are ignored and the blit's result is discarded.
    DDBltCoreDirectDraw(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
}

void DDBltColorDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                        int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags, const DDBLTCOLOR& color)
{
    // The colour and op are read into the quad's stage and diffuse during the blit, so the resets
    // that follow do not affect this blit. Its result is discarded.
    DDSetModulateColor(color.nModulateColor);
    DDSetColorOp(color.nColorOp);
    DDBltCoreDirect3D(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
    DDResetModulateColor();
    DDResetColorOp();
}

HRESULT DDBlt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
              int32_t sx, int32_t sy, int32_t nFlags)
{
    DrawLogScope log;
    // Built and recorded only when logging is switched on for the next call.
    if (g_bDrawLogNext) log.Record(BlitOp("DDBlt", lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, nFlags));
    return g_lpDrawBackEnd->Blt(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nFlags);
}

HRESULT DDBltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(BlitOp("DDBltCore", lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags));
    return g_lpDrawBackEnd->BltCore(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
}

namespace {
NULLDRAWOP ColorBlitOp(const char* szOp, DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                       DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags,
                       const DDBLTCOLOR& color)
{
    // A blit record extended with the modulate colour and the colour op.
    NULLDRAWOP op = BlitOp(szOp, lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags);
    op.nColor = color.nModulateColor;
    op.Params = {color.nColorOp};
    return op;
}
}  // namespace

void DDBltEx(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
             int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(ColorBlitOp("DDBltEx", lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, nFlags, color));
    g_lpDrawBackEnd->BltEx(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nFlags, color);
}

void DDBltColor(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags, const DDBLTCOLOR& color)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(ColorBlitOp("DDBltColor", lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags, color));
    g_lpDrawBackEnd->BltColor(lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags, color);
}

HRESULT DDFillRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nPalNum)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(RectOp("DDFillRect", lpSD, x, y, nWidth, nHeight, nPalNum));
    // The palette number becomes a colour here and goes straight to the back end, so the call is
    // recorded under DDFillRect rather than also under DDFillRectColor.
    return g_lpDrawBackEnd->FillRectColor(lpSD, x, y, nWidth, nHeight, PalNumToRGB(nPalNum));
}

HRESULT DDFillSurface(DDSURFACEDATA* lpSD, uint32_t nPalNum)
{
    // Checked before the size fields are read for the whole-surface rectangle.
    if (!lpSD) return DDERR_INVALIDPARAMS;
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(RectOp("DDFillSurface", lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPalNum));
    return DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPalNum);
}

namespace {
HRESULT FillSystemMemoryTexture(DDSURFACEDATA* lpSD, const RECT& rc, uint32_t nColor)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return D3DERR_INVALIDCALL;
    // In 16-bit colour the ARGB colour is written as the texel it stands for.
    const uint16_t nColor16 = A8R8G8B8ToA1R5G5B5(nColor);
    for (LONG yy = rc.top; yy < rc.bottom; ++yy) {
        // At any depth other than 16 or 32, no row is written, yet the fill still reports success.
        if (ColorDepth == 32) std::fill(lock.Row<uint32_t>(yy) + rc.left, lock.Row<uint32_t>(yy) + rc.right, nColor);
        else if (ColorDepth == 16) std::fill(lock.Row<uint16_t>(yy) + rc.left, lock.Row<uint16_t>(yy) + rc.right, nColor16);
    }
    return D3D_OK;
}

HRESULT ColorFillDirectDraw(DDSURFACEDATA* lpSD, const RECT& rc, uint32_t nColor)
{
    IDirectDrawSurface7* lpSurface = DirectDrawSurfaceOf(lpSD);
    if (!lpSurface) return DDERR_INVALIDPARAMS;
    // Copied because Blt takes a non-const RECT pointer.
    RECT rcFill = rc;
    DDBLTFX fx;
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = nColor;
    return lpSurface->Blt(&rcFill, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}
}  // namespace

HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, uint32_t nColor)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(RectOp("DDFillRectColor", lpSD, x, y, nWidth, nHeight, nColor));
    return g_lpDrawBackEnd->FillRectColor(lpSD, x, y, nWidth, nHeight, nColor);
}

HRESULT DDFillRectColorDirectDraw(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                                  uint32_t nColor)
{
    if (!lpSD) return DDERR_INVALIDPARAMS;
    RECT rc;
    if (!ClipFill(lpSD, x, y, nWidth, nHeight, rc)) return DD_OK;
    return ColorFillDirectDraw(lpSD, rc, nColor);
}

HRESULT DDFillRectColorDirect3D(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                                uint32_t nColor)
{
    if (!lpSD) return DDERR_INVALIDPARAMS;
    RECT rc;
    if (!lpDevice) return D3DERR_INVALIDCALL;
    // Passed by address because the call can replace the record the fill works on.
    DDPrepareSurface(&lpSD);
    if (!HasTexturePart(lpSD)) return D3DERR_INVALIDCALL;
    if (!ClipFill(lpSD, x, y, nWidth, nHeight, rc)) return D3D_OK;
    // A system-memory texture is filled by writing rows on the CPU, not by drawing.
    if (lpSD->lpDT->bSystemMemory) return FillSystemMemoryTexture(lpSD, rc, nColor);
    if (!BeginQuadTarget(lpSD)) return D3DERR_INVALIDCALL;
    const bool bBack = lpSD == &BackBuffer;
    // For the back buffer, only the colour is compared. Any other target must also be colour-keyed
    // before a fill with the transparent colour becomes a clear.
    if ((bBack && nColor == DeviceState->BackTransparent) ||
        (!bBack && lpSD->lpDT->bColorKey && nColor == DeviceState->Transparent)) {
        // Filling with the transparent colour empties: a quad of alpha 0 would
        // leave the target as it was.
        D3DRECT rcClear = {rc.left, rc.top, rc.right, rc.bottom};
        // For the back buffer, BackTransparent is the clear value at either depth.
        DWORD nClear = bBack ? DeviceState->BackTransparent
                             : (ColorDepth == 16 ? DeviceState->Transparent16 : DeviceState->Transparent);
        DDDirectDevice()->Clear(1, &rcClear, D3DCLEAR_TARGET, nClear, 1.0f, 0);
        DDRestoreStandingTarget();
        return D3D_OK;
    }
    // The colour is the texture factor, so fills of one colour share a draw.
    const QUADSTAGE stage = {D3DTOP_SELECTARG2, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TFACTOR, nColor};
    HRESULT hr = DrawQuad(nullptr, stage, rc, nColor, 0, 0, 0, 0);
    DDRestoreStandingTarget();
    return hr;
}

void DDFrameRect(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nThickness,
                 uint32_t nPalNum)
{
    DrawLogScope log;
    if (g_bDrawLogNext) {
        NULLDRAWOP op = RectOp("DDFrameRect", lpSD, x, y, nWidth, nHeight, nPalNum);
        op.Params = {nThickness};
        log.Record(op);
    }
    // Four bars: top, bottom, left, right. The side bars span the full height, so the corners are
    // filled twice. Example: x = 10, y = 10, 100 by 50, thickness 2 fills rows 10–11 and 58–59,
    // then columns 10–11 and 108–109. A thickness over half the size makes the bars overlap.
    DDFillRect(lpSD, x, y, nWidth, nThickness, nPalNum);
    DDFillRect(lpSD, x, y + nHeight - nThickness, nWidth, nThickness, nPalNum);
    DDFillRect(lpSD, x, y, nThickness, nHeight, nPalNum);
    DDFillRect(lpSD, x + nWidth - nThickness, y, nThickness, nHeight, nPalNum);
}

void DDBltFramed(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, DDSURFACEDATA* lpSrc,
                 int32_t nThickness, uint32_t nPalNum)
{
    DrawLogScope log;
    if (g_bDrawLogNext) {
        NULLDRAWOP op = BlitOp("DDBltFramed", lpDest, x, y, nWidth, nHeight, lpSrc, 0, 0, nWidth, nHeight, 0);
        op.nColor = nPalNum;
        op.Params = {nThickness};
        log.Record(op);
    }
    // Source from 0,0 with flag 0, so the copy is opaque.
    DDBlt(lpDest, x, y, nWidth, nHeight, lpSrc, 0, 0, 0);
    // The frame surrounds the image: with x = 10, width 100 and thickness 2, it spans 8 to 112, so
    // its bars cover columns 8–9 and 110–111 and leave the image itself untouched.
    DDFrameRect(lpDest, x - nThickness, y - nThickness, nWidth + 2 * nThickness, nHeight + 2 * nThickness,
                nThickness, nPalNum);
}

int32_t DecimalDigits(int32_t nValue, int32_t* pDigits)
{
    // Counts the digits first; 0 counts as one digit.
    int32_t nCount = 1;
    for (int32_t v = nValue / 10; v > 0; v /= 10) ++nCount;
    int32_t v = nValue;
    // Fills from the last slot backwards: 407 gives a count of 3 and digits {4, 0, 7}. The caller
    // must pass a non-negative value.
    for (int32_t k = nCount - 1; k >= 0; --k, v /= 10) pDigits[k] = v % 10;
    return nCount;
}

HRESULT DDBltNumber(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nDigitWidth, int32_t nDigitHeight,
                    DDSURFACEDATA* lpStrip, int32_t sx, int32_t sy, int32_t nFlags, int32_t nValue, int32_t nMinDigits,
                    int32_t bCentre)
{
    DrawLogScope log;
    if (g_bDrawLogNext) {
        NULLDRAWOP op = BlitOp("DDBltNumber", lpDest, x, y, nDigitWidth, nDigitHeight, lpStrip, sx, sy, nDigitWidth,
                               nDigitHeight, nFlags);
        op.Params = {nValue, nMinDigits, bCentre};
        log.Record(op);
    }
    // Negative values are rejected after the call has been recorded.
    if (nValue < 0) return DDERR_INVALIDPARAMS;
    // Ten slots hold every non-negative int32_t, which has at most 10 digits.
    int32_t digits[10];
    const int32_t nCount = DecimalDigits(nValue, digits);
    int32_t nOffset = 0;
    // Padding is blank space, not leading zeros. Example: nMinDigits 5, 3 digits, width 8 give an
    // offset of 16, or 8 when centred.
    if (nCount < nMinDigits) {
        nOffset = (nMinDigits - nCount) * nDigitWidth;
        if (bCentre) nOffset /= 2;
    }
    HRESULT hr = DD_OK;
    // Each digit is cut from the strip at sx + nDigitWidth * digit, so the strip holds 0 to 9 side
    // by side. Only the last digit's result is returned.
    for (int32_t k = 0; k < nCount; ++k)
        hr = DDBlt(lpDest, x + nOffset + k * nDigitWidth, y, nDigitWidth, nDigitHeight, lpStrip,
                   sx + nDigitWidth * digits[k], sy, nFlags);
    return hr;
}
