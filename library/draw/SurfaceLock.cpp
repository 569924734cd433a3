/*
 * Gives callers a pixel pointer and a pitch in pixels for a surface, whatever holds its pixels.
 * Lock releases any earlier lock and asks the active back end. The three DDLock functions forward
 * to LockDirectDraw, LockDirect3D and LockScratch, each recording in m_nLocked how the pixels were
 * obtained. Unlock uses that record to give them back: it frees the scratch buffer, unlocks the
 * DirectDraw surface, or unlocks the texture or its system copy. On that last path it first turns
 * 16-bit pixels back into stored 32-bit texels and uploads a render target's copy.
 */
#include "library/draw/SurfaceLock.h"

#include <algorithm>
#include <cstring>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDevice.h"
#include "library/core/MessageBox.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/QuadBatch.h"

bool SurfaceLock::Lock(DDSURFACEDATA* lpSD, void** ppPixels, int32_t* pnPitch)
{
    // Releasing first lets one SurfaceLock be locked again without an explicit Unlock.
    Unlock();
    // Set before locking, since ConvertIn and Unlock reach the surface through it.
    m_lpSD = lpSD;
    if (!lpSD) return false;
    const bool bLocked = g_lpDrawBackEnd->Lock(*this, lpSD);
    // On failure the caller gets a null pointer, whatever the back end left in m_pPixels.
    if (!bLocked) m_pPixels = nullptr;
    if (ppPixels) *ppPixels = m_pPixels;
    if (pnPitch) *pnPitch = m_nPitch;
    return bLocked;
}

bool DDLockDirectDraw(SurfaceLock& lock, DDSURFACEDATA* lpSD)
{
    return lock.LockDirectDraw(lpSD);
}

bool DDLockDirect3D(SurfaceLock& lock, DDSURFACEDATA* lpSD)
{
    DDFlushQuads();           // the pixels of the queued blits and fills are seen
    DDApplyStandingTarget();  // a surface drawn into is not locked while it is bound
    return lock.LockDirect3D(lpSD);
}

bool DDLockScratch(SurfaceLock& lock, DDSURFACEDATA* lpSD)
{
    return lock.LockScratch(lpSD);
}

bool SurfaceLock::LockDirectDraw(DDSURFACEDATA* lpSD)
{
    DDSURFACEDESC2 desc;
    if (!DDLock(lpSD, &desc, &m_pPixels, ColorDepth)) return false;
    m_nLocked = DIRECTDRAW_SURFACE;
    // Pitch turned from bytes to pixels (1280 bytes at 2 bytes a pixel gives 640); with no known
    // pixel size it stays in bytes.
    m_nPitch = BytesPerPixel > 0 ? static_cast<int32_t>(desc.lPitch) / BytesPerPixel : desc.lPitch;
    return true;
}

// A surface without pixels: a zeroed buffer of its size, forgotten at the unlock.
bool SurfaceLock::LockScratch(DDSURFACEDATA* lpSD)
{
    // Four bytes a pixel when the depth is unknown, and at least one row and one column, so the
    // buffer is never empty.
    const int32_t nBytes = BytesPerPixel > 0 ? BytesPerPixel : 4;
    const int32_t nWidth = std::max<int32_t>(lpSD->nWidth, 1), nHeight = std::max<int32_t>(lpSD->nHeight, 1);
    m_Scratch.assign(static_cast<size_t>(nWidth) * nHeight * nBytes, 0);
    m_pPixels = m_Scratch.data();
    // Rows are packed, so the pitch is the width.
    m_nPitch = nWidth;
    m_nLocked = SCRATCH;
    return true;
}

bool SurfaceLock::LockDirect3D(DDSURFACEDATA* lpSD)
{
    DDTEXTUREDATA* dt = lpSD->lpDT;
    if (!dt || !dt->lpSurface || !lpDevice) return false;
    D3DLOCKED_RECT lock;
    // Render targets other than the back buffer are copied to their system-memory surface, which
    // is locked instead and uploaded again at Unlock.
    if (dt->bRenderTarget && lpSD != &BackBuffer) {
        if (!dt->lpSystemSurface || FAILED(lpDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface))) {
            DebugErrorBoxF("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
            return false;
        }
        if (FAILED(dt->lpSystemSurface->LockRect(&lock, nullptr, 0))) {
            DebugErrorBoxF("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
            return false;
        }
        m_nLocked = SYSTEM_COPY;
    } else {
        if (FAILED(dt->lpSurface->LockRect(&lock, nullptr, 0))) {
            DebugErrorBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
            return false;
        }
        m_nLocked = TEXTURE_SURFACE;
    }
    // A non-empty Converted buffer marks a texture stored as 32-bit texels for a 16-bit depth.
    if (!dt->Converted.empty()) {
        ConvertIn(lock.pBits, lock.Pitch);
    } else {
        m_pPixels = lock.pBits;
        m_nPitch = BytesPerPixel > 0 ? lock.Pitch / BytesPerPixel : lock.Pitch;
    }
    return true;
}

// The device stores 32-bit texels for a 16-bit depth: hand out A1R5G5B5.
void SurfaceLock::ConvertIn(const void* pStored, int32_t nStoredPitch)
{
    DDTEXTUREDATA* dt = m_lpSD->lpDT;
    // A non-null m_pStored tells Unlock to convert back; the pitch is that of the stored rows.
    m_pStored = const_cast<void*>(pStored);
    m_nStoredPitch = nStoredPitch;
    m_pPixels = dt->Converted.data();
    // The converted copy is packed, so its pitch is the texture width in pixels.
    m_nPitch = static_cast<int32_t>(dt->Desc.Width);
    uint16_t* pOut = static_cast<uint16_t*>(m_pPixels);
    for (UINT y = 0; y < dt->Desc.Height; ++y) {
        // Stored rows are stepped by their byte pitch, which may exceed width x 4.
        const uint32_t* pIn = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pStored) + y * nStoredPitch);
        for (UINT x = 0; x < dt->Desc.Width; ++x) pOut[y * dt->Desc.Width + x] = A8R8G8B8ToA1R5G5B5(pIn[x]);
    }
}

void SurfaceLock::ConvertOut()
{
    DDTEXTUREDATA* dt = m_lpSD->lpDT;
    const uint16_t* pIn = static_cast<const uint16_t*>(m_pPixels);
    // Every texel is rewritten from its 16-bit form, changed or not.
    for (UINT y = 0; y < dt->Desc.Height; ++y) {
        uint32_t* pOut = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_pStored) + y * m_nStoredPitch);
        for (UINT x = 0; x < dt->Desc.Width; ++x) pOut[x] = A1R5G5B5ToA8R8G8B8(pIn[y * dt->Desc.Width + x]);
    }
}

void SurfaceLock::Unlock()
{
    // A failed lock leaves m_nLocked at NOTHING, so only the reset below runs.
    if (m_lpSD && m_nLocked != NOTHING) {
        if (m_nLocked == SCRATCH) {
            // Swapping with an empty vector frees the memory; clear would keep it.
            std::vector<uint8_t>().swap(m_Scratch);
        } else if (m_nLocked == DIRECTDRAW_SURFACE) {
            if (m_lpSD->lpDD && m_lpSD->lpDD->lpDDSurface) m_lpSD->lpDD->lpDDSurface->Unlock(nullptr);
        } else if (DDTEXTUREDATA* dt = m_lpSD->lpDT) {
            // Runs before the unlock, while the stored pixels are still locked.
            if (m_pStored) ConvertOut();
            if (m_nLocked == TEXTURE_SURFACE) {
                dt->lpSurface->UnlockRect();
            } else {
                dt->lpSystemSurface->UnlockRect();
                // Uploaded after its unlock, since UpdateSurface needs an unlocked source.
                if (!lpDevice || FAILED(lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr)))
                    DebugErrorBoxF(
                        "FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
            }
        }
    }
    // Reset in every case, so a second Unlock does nothing.
    m_nLocked = NOTHING;
    m_lpSD = nullptr;
    m_pPixels = nullptr;
    m_pStored = nullptr;
    m_nPitch = 0;
    m_nStoredPitch = 0;
}
