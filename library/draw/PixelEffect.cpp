/*
 * Supplies what the per-pixel effects share. It reads the transparent value and colour mode from
 * the running back end, reads and writes raw pixels by depth, and decodes and encodes 16-bit
 * channels. A lock turns locked surfaces into bounded buffers. The Direct3D path builds a quad
 * with MakeEffectQuad and lets a callback set its stages; DDDrawEffectQuad then copies the quad
 * into the owner's vertex buffer and draws it.
 */
#include "library/draw/PixelEffect.h"

#include <algorithm>
#include <cstring>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelAccess.h"

uint32_t EffectTransparent()
{
    if (DDBackEnd() == DDBACKEND_DIRECT3D) return ColorDepth == 16 ? DeviceState->Transparent16 : DeviceState->Transparent;
    return SurfaceTransparent;
}

PIXELMODE CurrentPixelMode(const DDSURFACEDATA* lpTarget, uint32_t nTransparent)
{
    PIXELMODE mode;
    mode.nDepth = ColorDepth;
    mode.bDirect3D = (DDBackEnd() == DDBACKEND_DIRECT3D);
    mode.Format = TexturePixelFormat;
    mode.BackFormat = BackBufferPixelFormat;
    // Set only for 16-bit Direct3D, so EncodeTarget16 writes the back-buffer encoding for that one
    // case.
    mode.bBackTarget = mode.bDirect3D && ColorDepth == 16 && DDIsFullscreenBackBuffer(lpTarget);
    mode.nTransparent = nTransparent;
    return mode;
}

uint32_t ReadPixelValue(const PIXELBUFFER& buffer, int32_t nDepth, int32_t x, int32_t y)
{
    switch (nDepth) {
    case 8: return buffer.At<uint8_t>(x, y);
    case 16: return buffer.At<uint16_t>(x, y);
    case 32: return buffer.At<uint32_t>(x, y);
    // A depth other than 8, 16 or 32 reads as 0; WritePixelValue likewise writes nothing for it.
    default: return 0;
    }
}

void WritePixelValue(const PIXELBUFFER& buffer, int32_t nDepth, int32_t x, int32_t y, uint32_t nValue)
{
    switch (nDepth) {
    case 8: buffer.At<uint8_t>(x, y) = static_cast<uint8_t>(nValue); break;
    case 16: buffer.At<uint16_t>(x, y) = static_cast<uint16_t>(nValue); break;
    case 32: buffer.At<uint32_t>(x, y) = nValue; break;
    default: break;
    }
}

CHANNELS Decode16(uint32_t nPixel, const PIXELFORMAT& pf)
{
    return {DecodeChannel(nPixel, pf.nRedShift, pf.nRedMax), DecodeChannel(nPixel, pf.nGreenShift, pf.nGreenMax),
            DecodeChannel(nPixel, pf.nBlueShift, pf.nBlueMax)};
}

uint32_t EncodeBack16(const PIXELFORMAT& back, int32_t r, int32_t g6, int32_t b)
{
    return (static_cast<uint32_t>(r) << back.nRedShift) | (static_cast<uint32_t>(g6) << back.nGreenShift) |
           (static_cast<uint32_t>(b) << back.nBlueShift);
}

uint32_t EncodeTarget16(const PIXELMODE& mode, int32_t r, int32_t g, int32_t b)
{
    if (!mode.bDirect3D) return EncodeMasked(mode.Format, r, g, b);
    // For example, g = 20 goes into the back buffer's green field as 40.
    if (mode.bBackTarget) return EncodeBack16(mode.BackFormat, r, g * 2, b);
    return EncodeTexture16(mode.Format, r, g, b);
}

PIXELBUFFER PixelEffectLock::BufferOf(const SurfaceLock& lock, const DDSURFACEDATA* lpSD)
{
    // Starts from the lock's pointer and pitch with the record's size, then narrows the size to
    // what the locked pixels really cover.
    PIXELBUFFER buffer;
    buffer.pBits = lock.Pixels();
    buffer.nPitch = lock.Pitch();
    buffer.nWidth = lpSD->nWidth;
    buffer.nHeight = lpSD->nHeight;
    // The Direct3D back buffer is the window's client area, which may be smaller
    // than the screen size the record carries.
    if (lpSD->lpDT && lpSD->lpDT->Desc.Width > 0) {
        buffer.nWidth = std::min<int32_t>(buffer.nWidth, static_cast<int32_t>(lpSD->lpDT->Desc.Width));
        buffer.nHeight = std::min<int32_t>(buffer.nHeight, static_cast<int32_t>(lpSD->lpDT->Desc.Height));
    }
    // Capping the width at the pitch (both in pixels) keeps a row's reads from running into the
    // next row.
    buffer.nWidth = std::min(buffer.nWidth, buffer.nPitch);
    return buffer;
}

bool PixelEffectLock::Lock(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource)
{
    // The target is locked first; with no source, only the target is locked and Source() stays an
    // empty buffer.
    if (!lpTarget || !m_Target.Lock(lpTarget)) return false;
    m_TargetBuffer = BufferOf(m_Target, lpTarget);
    if (lpSource) {
        // A failed source lock unlocks the target again, so a false result leaves nothing locked.
        if (!m_Source.Lock(lpSource)) {
            m_Target.Unlock();
            return false;
        }
        m_SourceBuffer = BufferOf(m_Source, lpSource);
    }
    return true;
}

bool DDInSystemMemory(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDT && lpSD->lpDT->bSystemMemory;
}

bool DDHasTexture(const DDSURFACEDATA* lpSD)
{
    return lpSD && lpSD->lpDT && lpSD->lpDT->lpTexture && lpSD->nTexWidth > 0 && lpSD->nTexHeight > 0;
}

void MakeEffectQuad(EFFECTVERTEX* pQuad, int32_t x, int32_t y, int32_t w, int32_t h, DWORD nDiffuse, int32_t sx,
                    int32_t sy, int32_t nTexWidth, int32_t nTexHeight)
{
    // The half-pixel shift lines texel centres up with pixel centres under Direct3D 9
    // rasterisation: x = 10, w = 4 gives edges at 9.5 and 13.5.
    const float l = static_cast<float>(x) - 0.5f, t = static_cast<float>(y) - 0.5f;
    const float r = static_cast<float>(x + w) - 0.5f, b = static_cast<float>(y + h) - 0.5f;
    const float tw = static_cast<float>(nTexWidth), th = static_cast<float>(nTexHeight);
    // Coordinates are the source rectangle over the texture size: sx = 16, w = 32 on a 64-wide
    // texture gives u from 0.25 to 0.75.
    const float u0 = sx / tw, v0 = sy / th, u1 = (sx + w) / tw, v1 = (sy + h) / th;
    // This vertex order makes the two triangles of the four-vertex strip that DDDrawEffectQuad
    // draws.
    pQuad[0] = {l, t, 0.0f, 1.0f, nDiffuse, u0, v0};
    pQuad[1] = {l, b, 0.0f, 1.0f, nDiffuse, u0, v1};
    pQuad[2] = {r, t, 0.0f, 1.0f, nDiffuse, u1, v0};
    pQuad[3] = {r, b, 0.0f, 1.0f, nDiffuse, u1, v1};
}

void SetStage0(DWORD nColorOp, DWORD nColorArg2, DWORD nAlphaOp, DWORD nAlphaArg2)
{
    IDirect3DDevice9* lpDev = DDDirectDevice();
    lpDev->SetTextureStageState(0, D3DTSS_COLOROP, nColorOp);
    lpDev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    lpDev->SetTextureStageState(0, D3DTSS_COLORARG2, nColorArg2);
    lpDev->SetTextureStageState(0, D3DTSS_ALPHAOP, nAlphaOp);
    lpDev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    lpDev->SetTextureStageState(0, D3DTSS_ALPHAARG2, nAlphaArg2);
}

namespace {
bool WriteVertices(DDSURFACEDATA* lpOwner, const EFFECTVERTEX* pQuad)
{
    // Both the copy below and the stream stride depend on this size.
    static_assert(sizeof(EFFECTVERTEX) == 28, "the quad vertex is 28 bytes");
    if (!lpOwner || !lpOwner->lpDT || !lpOwner->lpDT->lpVertexBuffer) return false;
    void* pData = nullptr;
    // Only the first four vertices are locked and overwritten, so the buffer must hold at least
    // four.
    if (FAILED(lpOwner->lpDT->lpVertexBuffer->Lock(0, 4 * sizeof(EFFECTVERTEX), &pData, 0))) return false;
    memcpy(pData, pQuad, 4 * sizeof(EFFECTVERTEX));
    lpOwner->lpDT->lpVertexBuffer->Unlock();
    return true;
}
}  // namespace

bool DDDrawEffectQuad(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpVertexOwner, const EFFECTVERTEX* pQuad,
                      IDirect3DTexture9* lpTexture, void (*setStages)(const void* pContext), const void* pContext)
{
    // Returns before anything is written when the back end or the device is missing.
    if (DDBackEnd() != DDBACKEND_DIRECT3D || !lpDevice) return false;
    if (!WriteVertices(lpVertexOwner, pQuad)) return false;
    // The vertices are written before the scene begins, so a failed write leaves the render target
    // untouched.
    if (!DDBeginScene() || !DDSetRenderTarget(lpTarget)) return false;
    IDirect3DDevice9* lpDev = DDDirectDevice();  // the quad goes past the batch
    // The callback runs after the target is set and before the texture and stream are bound; a
    // null callback leaves the current stage states in place.
    if (setStages) setStages(pContext);
    lpDev->SetTexture(0, lpTexture);
    lpDev->SetStreamSource(0, lpVertexOwner->lpDT->lpVertexBuffer, 0, sizeof(EFFECTVERTEX));
    lpDev->SetFVF(QUADVERTEX_FVF);
    HRESULT hr = lpDev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // This runs before the result is checked, so a failed draw also ends on the standing target.
    DDSetRenderTarget(DeviceState->StandingTarget);
    return SUCCEEDED(hr);
}
