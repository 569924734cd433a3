/*
 * Keeps a memory DC with a DIB section, an optional mask DC of the same form, a pen and a font,
 * and releases them in the order GDI needs. CreateDib releases what the surface held and builds
 * its sections from a header that FillDibInfo fills. Blits combine a source's mask and image with
 * AND and OR. Lines, fills and grids draw with the pen that SetPen selects. DrawTextLines selects
 * the surface font only for the length of one call.
 */
#include "library/window/GdiSurface.h"

#include <cstdarg>

#include "library/core/StringUtil.h"
#include "library/window/GlobalPalette.h"

GdiSurface::~GdiSurface()
{
    // The pen goes first because ReleaseExtra restores the replaced pen only while m_hDC still
    // exists, and Release deletes that DC.
    ReleaseExtra();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
}

void GdiSurface::Release()
{
    if (m_hDC) {
        // The section is selected back out before DeleteObject, because GDI does not delete a
        // bitmap that is still selected into a DC.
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

const int32_t TEXT_LINE_HEIGHT = 20;
const size_t TEXT_OUT_BUFFER_SIZE = 256;

// A BITMAPINFO with room for a full colour table.
struct DibInfo {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

void FillDibInfo(DibInfo& info, int32_t nWidth, int32_t nHeight, int32_t nBitCount)
{
    info = DibInfo{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(nBitCount);
    info.bmiHeader.biCompression = BI_RGB;
    if (nBitCount != 8) return;
    info.bmiHeader.biClrUsed = 256;
    // The table copies the global palette. Pinning 0 and 255 below makes the all-zero and all-one
    // indices, which the masked blits AND and OR with, show as black and white.
    for (int i = 0; i < 256; ++i) info.bmiColors[i] = GlobalPalette.m_Entries[i];
    // Entry 0 always shows black and entry 255 white, whatever the palette holds.
    info.bmiColors[0].rgbBlue = info.bmiColors[0].rgbGreen = info.bmiColors[0].rgbRed = 0;
    info.bmiColors[255].rgbBlue = info.bmiColors[255].rgbGreen = info.bmiColors[255].rgbRed = 255;
}

// A DIB section selected into a new memory DC; false when either cannot be made.
bool MakeSection(const DibInfo& info, HDC& hDC, HBITMAP& hBitmap, HGDIOBJ& hOld, void*& lpBits)
{
    void* pBits = nullptr;
    HBITMAP hNew = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits,
                                    nullptr, 0);
    if (!hNew) return false;
    HDC hNewDC = CreateCompatibleDC(nullptr);
    if (!hNewDC) {
        DeleteObject(hNew);
        return false;
    }
    hDC = hNewDC;
    hBitmap = hNew;
    lpBits = pBits;
    // The bitmap that SelectObject replaces is kept so that Release can select it back before
    // deleting the section.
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
    DibInfo info;
    FillDibInfo(info, nWidth, nHeight, nBitCount);
    if (!MakeSection(info, m_hDC, m_hBitmap, m_hOldBitmap, m_lpBits)) return 0;
    if (bMask && !MakeSection(info, m_hMaskDC, m_hMaskBitmap, m_hOldMaskBitmap, m_lpMaskBits)) return 0;
    BitBlt(m_hDC, 0, 0, nWidth, nHeight, nullptr, 0, 0, WHITENESS);
    // GdiFlush finishes the queued blit, so the dots are white before anything reads or writes
    // m_lpBits directly.
    GdiFlush();
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // m_Bitmap receives the section's BITMAP, and its bmWidthBytes is what Stride reports.
    GetObjectA(m_hBitmap, sizeof m_Bitmap, &m_Bitmap);
    return 1;
}

BOOL GdiSurface::BltMasked(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, const GdiSurface& src,
                           int32_t nSrcX, int32_t nSrcY, int32_t bOpaque)
{
    // The destination survives the AND only where the mask's bits are all ones (white), and
    // survives the OR only where the image's bits are all zeros (black). Elsewhere the image's
    // dots replace it, provided the mask is black under them.
    if (src.m_hMaskDC && !bOpaque) {
        BitBlt(m_hDC, x, y, nWidth, nHeight, src.m_hMaskDC, nSrcX, nSrcY, SRCAND);
        return BitBlt(m_hDC, x, y, nWidth, nHeight, src.m_hDC, nSrcX, nSrcY, SRCPAINT);
    }
    return BitBlt(m_hDC, x, y, nWidth, nHeight, src.m_hDC, nSrcX, nSrcY, SRCCOPY);
}

void GdiSurface::StretchBltMasked(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, const GdiSurface& src,
                                  int32_t nSrcX, int32_t nSrcY, int32_t nSrcWidth, int32_t nSrcHeight,
                                  int32_t bOpaque)
{
    if (src.m_hMaskDC && !bOpaque) {
        StretchBlt(m_hDC, x, y, nWidth, nHeight, src.m_hMaskDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCAND);
        StretchBlt(m_hDC, x, y, nWidth, nHeight, src.m_hDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCPAINT);
        return;
    }
    StretchBlt(m_hDC, x, y, nWidth, nHeight, src.m_hDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCCOPY);
}

void GdiSurface::Fill(COLORREF crColour)
{
    FillLines(0, 0, m_nWidth, m_nHeight, crColour);
}

void GdiSurface::FillRgb(const RGBQUAD* lpEntry)
{
    Fill(RGB(lpEntry->rgbRed, lpEntry->rgbGreen, lpEntry->rgbBlue));
}

void GdiSurface::FillLines(int32_t nLeft, int32_t nUnused, int32_t nRight, int32_t nRows, COLORREF crColour)
{
    SetPen(PS_SOLID, 1, crColour);
    // Rows always start at 0, and x runs from nLeft to nRight - 1 because LineTo leaves out its
    // end point. nUnused plays no part.
    for (int32_t r = 0; r < nRows; ++r) {
        MoveToEx(m_hDC, nLeft, r, nullptr);
        LineTo(m_hDC, nRight, r);
    }
}

int32_t GdiSurface::SetPen(int32_t nStyle, int32_t nWidth, COLORREF crColour)
{
    if (m_hPen) ReleaseExtra();
    HPEN hPen = CreatePen(nStyle, nWidth, crColour);
    if (!hPen) return 0;
    m_hPen = hPen;
    m_hOldPen = SelectObject(m_hDC, hPen);
    // A transparent background leaves the gaps of a dotted line showing what is underneath. The
    // mode stays set after the pen changes.
    if (nStyle == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
    return 1;
}

BOOL GdiSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveToEx(m_hDC, x1, y1, nullptr);
    return LineTo(m_hDC, x2, y2);
}

BOOL GdiSurface::Frame(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight)
{
    // The last LineTo leaves out the start corner, but the first LineTo already drew it, so the
    // frame is closed.
    MoveToEx(m_hDC, x, y, nullptr);
    LineTo(m_hDC, x + nWidth, y);
    LineTo(m_hDC, x + nWidth, y + nHeight);
    LineTo(m_hDC, x, y + nHeight);
    return LineTo(m_hDC, x, y);
}

void GdiSurface::Grid(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nCellWidth,
                      int32_t nCellHeight, COLORREF crColour)
{
    if (nCellWidth == 0 || nCellHeight == 0) return;
    SetPen(PS_SOLID, 1, crColour);
    // With nWidth 100 and nCellWidth 32, i runs from 0 to 3, giving lines at x, x+32, x+64 and
    // x+96. The next line adds the right edge at x+99, the last column inside the area.
    for (int32_t i = 0; i <= nWidth / nCellWidth; ++i) Line(x + i * nCellWidth, y, x + i * nCellWidth, y + nHeight);
    Line(x + nWidth - 1, y, x + nWidth - 1, y + nHeight);
    for (int32_t i = 0; i <= nHeight / nCellHeight; ++i)
        Line(x, y + i * nCellHeight, x + nWidth, y + i * nCellHeight);
    Line(x, y + nHeight - 1, x + nWidth, y + nHeight - 1);
    ReleaseExtra();
}

HFONT GdiSurface::CreateTextFont(const char* szFace, int32_t nCharWidth, int32_t nCharHeight)
{
    HFONT hFont = CreateFontA(nCharHeight, nCharWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, szFace);
    // Deleting the old font here is possible because DrawTextLines selects a font only for the
    // length of one call.
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = hFont;
    return hFont;
}

void GdiSurface::DrawTextLines(int32_t x, int32_t y, const char* szText, COLORREF crColour, int32_t nBkMode)
{
    if (!szText) return;
    SetTextColor(m_hDC, crColour);
    SetBkMode(m_hDC, nBkMode);
    HGDIOBJ hOldFont = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
    for (const char* p = szText;; y += TEXT_LINE_HEIGHT) {
        const int32_t nLength = LineLength(p);
        TextOutA(m_hDC, x, y, p, nLength);
        // The character after a line is either the terminator, which ends the loop, or one
        // separator, which is stepped over. An empty text still makes one TextOutA call of length
        // 0.
        if (p[nLength] == '\0') break;
        p += nLength + 1;
    }
    if (hOldFont) SelectObject(m_hDC, hOldFont);
}

void GdiSurface::TextOutF(int32_t x, int32_t y, const char* szFormat, ...)
{
    char buf[TEXT_OUT_BUFFER_SIZE];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(buf, sizeof buf, szFormat, args);
    va_end(args);
    DrawTextLines(x, y, buf, RGB(255, 255, 255), TRANSPARENT);
}
