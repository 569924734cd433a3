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

namespace {

// A DIB section selected into a new memory DC; false when either cannot be made.
bool MakeSection(const BITMAPINFO& info, HDC& hDC, HBITMAP& hBitmap, HGDIOBJ& hOld, void*& lpBits)
{
    void* pBits = nullptr;
    HBITMAP hNew = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hNew) return false;
    HDC hNewDC = CreateCompatibleDC(nullptr);
    if (!hNewDC) {
        DeleteObject(hNew);
        return false;
    }
    hDC = hNewDC;
    hBitmap = hNew;
    lpBits = pBits;
    hOld = SelectObject(hDC, hBitmap);
    return true;
}

}  // namespace

int32_t GdiSurface::CreateDib(int32_t nWidth, int32_t nHeight, int32_t nBitCount, int32_t bMask)
{
    // A surface made again must not leave its old handles behind.
    ReleaseExtra();
    Release();
    if (nWidth <= 0 || nHeight <= 0) return 0;
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[256];
    } info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(nBitCount);
    info.bmiHeader.biCompression = BI_RGB;
    if (nBitCount == 8) info.bmiHeader.biClrUsed = 256;
    const BITMAPINFO& bmi = *reinterpret_cast<const BITMAPINFO*>(&info);
    if (!MakeSection(bmi, m_hDC, m_hBitmap, m_hOldBitmap, m_lpBits)) return 0;
    if (bMask && !MakeSection(bmi, m_hMaskDC, m_hMaskBitmap, m_hOldMaskBitmap, m_lpMaskBits)) return 0;
    BitBlt(m_hDC, 0, 0, nWidth, nHeight, nullptr, 0, 0, WHITENESS);
    GdiFlush();
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    GetObjectA(m_hBitmap, sizeof m_Bitmap, &m_Bitmap);
    return 1;
}
