#pragma once
// SurfaceLock: the pixels of one surface, locked for reading and writing, in either
// back end. Under Direct3D a render target is read back into its system-memory copy
// when locked and uploaded again when unlocked. Pixels are always handed out in
// the colour depth's own format, also when the device stores a texture in another
// one. The guard unlocks when it goes out of scope.
#include <cstdint>
#include <vector>

#include "library/draw/DrawSurface.h"

class SurfaceLock {
public:
    SurfaceLock() = default;
    ~SurfaceLock() { Unlock(); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    // True with the pixel pointer and the row pitch in pixels; false when the
    // surface cannot be locked (Unlock is still safe to call).
    bool Lock(DDSURFACEDATA* lpSD, void** ppPixels = nullptr, int32_t* pnPitch = nullptr);
    void Unlock();

    void* Pixels() const { return m_pPixels; }
    int32_t Pitch() const { return m_nPitch; }  // in pixels
    template <class T>
    T* Row(int32_t y) const
    {
        return static_cast<T*>(m_pPixels) + static_cast<intptr_t>(y) * m_nPitch;
    }

    DDSURFACEDATA* m_lpSD = nullptr;
    void* m_pPixels = nullptr;
    int32_t m_nPitch = 0;

    // The back ends' locks (library/draw/DrawBackEnd.h): the DirectDraw surface;
    // the Direct3D texture or its system-memory copy; a scratch buffer for a
    // surface that keeps no pixels (Null).
    bool LockDirectDraw(DDSURFACEDATA* lpSD);
    bool LockDirect3D(DDSURFACEDATA* lpSD);
    bool LockScratch(DDSURFACEDATA* lpSD);

private:
    enum LockedPart { NOTHING, TEXTURE_SURFACE, SYSTEM_COPY, DIRECTDRAW_SURFACE, SCRATCH };
    void ConvertIn(const void* pStored, int32_t nStoredPitch);
    void ConvertOut();

    LockedPart m_nLocked = NOTHING;
    void* m_pStored = nullptr;      // the device's pixels while they are converted
    int32_t m_nStoredPitch = 0;     // in bytes
    std::vector<uint8_t> m_Scratch;
};
