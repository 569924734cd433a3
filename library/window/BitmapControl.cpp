#include "library/window/BitmapControl.h"

#include "library/window/DialogBase.h"

BitmapControl::~BitmapControl()
{
    // The window surface's context is a window's, never a memory context: the surface's
    // own release would delete it.
    ReleaseWindowDC();
}

void BitmapControl::ReleaseWindowDC()
{
    if (m_WindowSurface.m_hDC) ReleaseDC(m_hDCWnd, m_WindowSurface.m_hDC);
    m_WindowSurface.m_hDC = nullptr;
    m_hDCWnd = nullptr;
    m_WindowSurface.ReleaseExtra();
    m_WindowSurface.Release();
}

void BitmapControl::Attach(DialogBase* lpDialog, const PictureDesc& desc)
{
    BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
    ReleaseWindowDC();
    if (!m_hWnd) return;
    m_WindowSurface.m_hDC = GetDC(m_hWnd);
    if (m_WindowSurface.m_hDC) m_hDCWnd = m_hWnd;

    int32_t nWidth = desc.nWidth;
    int32_t nHeight = desc.nHeight;
    if (nWidth == 0 || nHeight == 0) {
        RECT rc = {};
        ::GetClientRect(m_hWnd, &rc);
        nWidth = rc.right - rc.left;
        nHeight = rc.bottom - rc.top;
    } else {
        // The control stays where it is in the owner's client area (Attach has just
        // measured it); a dialog's caption and frame do not move it.
        SetWindowPos(m_hWnd, nullptr, m_nRelX, m_nRelY, nWidth, nHeight, 0);
    }
    m_Surface.CreateDib(nWidth, nHeight, 32, 0);
}
