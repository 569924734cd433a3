#include "library/window/GdiSurface.h"

GdiSurface::~GdiSurface()
{
    ReleaseExtra();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
}

void GdiSurface::Release()
{
    if (m_hDC) {
        if (m_hOldBitmap) SelectObject(m_hDC, m_hOldBitmap);
        if (m_hBitmap) DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
        m_hDC = nullptr;
        m_hBitmap = nullptr;
        m_hOldBitmap = nullptr;
        m_lpBits = nullptr;
        m_nWidth = 0;
        m_nHeight = 0;
    }
    if (m_hMaskDC) {
        if (m_hOldMaskBitmap) SelectObject(m_hMaskDC, m_hOldMaskBitmap);
        if (m_hMaskBitmap) DeleteObject(m_hMaskBitmap);
        DeleteDC(m_hMaskDC);
        m_hMaskDC = nullptr;
        m_hMaskBitmap = nullptr;
        m_hOldMaskBitmap = nullptr;
        m_lpMaskBits = nullptr;
    }
}

void GdiSurface::ReleaseExtra()
{
    if (!m_hPen) return;
    if (m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
    DeleteObject(m_hPen);
    m_hPen = nullptr;
    m_hOldPen = nullptr;
}
