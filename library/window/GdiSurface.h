#pragma once
// A GDI drawing surface: a memory device context with its bitmap, an optional mask
// context with its own bitmap, and an extra object (a pen) selected into the first
// context. The surface owns every handle it holds and releases them when destroyed.
#include <windows.h>

#include <cstdint>

class GdiSurface {
public:
    GdiSurface() = default;
    ~GdiSurface();

    // A copy starts without handles: two surfaces never own the same GDI objects.
    GdiSurface(const GdiSurface&) {}
    GdiSurface& operator=(const GdiSurface&) { return *this; }

    // For each context that exists: selects the replaced bitmap back, deletes the
    // bitmap and the context, and clears the size.
    void Release();
    // When an extra object is selected: selects the replaced object back and deletes it.
    void ReleaseExtra();

    // A top-down DIB section of the size and depth (24 or 32: true colour; 8: a blank
    // colour table) in a memory DC, filled white; with bMask a second one of the same
    // form for the mask (left unfilled). What the surface held before is released
    // first. 1, or 0 when a section cannot be made.
    int32_t CreateDib(int32_t nWidth, int32_t nHeight, int32_t nBitCount, int32_t bMask);

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    BITMAP m_Bitmap = {};
    void* m_lpBits = nullptr;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    HFONT m_hFont = nullptr;
    HDC m_hMaskDC = nullptr;
    HBITMAP m_hMaskBitmap = nullptr;
    HGDIOBJ m_hOldMaskBitmap = nullptr;
    void* m_lpMaskBits = nullptr;
    HGDIOBJ m_hPen = nullptr;  // the extra object selected into m_hDC
    HGDIOBJ m_hOldPen = nullptr;
};
