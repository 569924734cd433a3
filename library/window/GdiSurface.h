#pragma once
// A GDI drawing surface: a memory device context with its bitmap, an optional mask
// context with its own bitmap, and an extra object (a pen) selected into the first
// context. The surface owns every handle it holds and releases them when destroyed.
//
// The Editor draws every picture it shows on such surfaces: DIB sections in its
// 256-colour palette (GlobalPalette.h) or in true colour, bitmaps loaded with their
// cells mirrored and masks of their transparent dots, masked blits, fills, lines,
// grids and text.
#include <windows.h>

#include <cstdint>

// One bitmap for GdiSurface::LoadBitmapFile: a file, or "E" for a blank surface of
// the given depth and size.
struct BitmapFileDef {
    char szName[260];       // file name relative to the current folder, or "E"
    int32_t nBitCount;      // depth of a blank surface (a file has its own)
    int32_t bMask;          // non-zero: build the mask surface too
    int32_t nMirrorWidth;   // non-zero: mirror the image in cells this wide
    int32_t nMirrorHeight;  // non-zero: mirror the image in cells this high
    int32_t nWidth;         // size of a blank surface
    int32_t nHeight;
};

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

    // A top-down DIB section of the size and depth (8: in the global palette, with
    // entry 0 black and entry 255 white; 24 or 32: true colour) in a memory DC,
    // filled white; with bMask a second one of the same form for the mask (left
    // unfilled). What the surface held before is released first. 1, or 0 when a
    // section cannot be made.
    int32_t CreateDib(int32_t nWidth, int32_t nHeight, int32_t nBitCount, int32_t bMask);

    // Loads an uncompressed 8- or 24-bit bitmap file (or makes the blank surface
    // "E"), mirrors it in cells and builds its mask as the definition asks; in a
    // 24-bit image the transparent colour then becomes black. A file that fails the
    // bitmap check is refused with "%s が読み込めません！" or, for another format,
    // "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。".
    // 1, or 0 on failure. Defined by the Editor's controls (editor/controls/
    // BitmapFile.cpp), which stand on the drawing layer's bitmap check.
    int32_t LoadBitmapFile(const BitmapFileDef& def);
    int32_t LoadBitmapFile(const char* szName, int32_t nBitCount, int32_t bMask, int32_t nMirrorWidth,
                           int32_t nMirrorHeight);

    // Copies the source's dots; with a mask and bOpaque 0 only its opaque dots (the
    // mask ANDed, then the image ORed). The result of the last BitBlt.
    BOOL BltMasked(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, const GdiSurface& src, int32_t nSrcX,
                   int32_t nSrcY, int32_t bOpaque);
    // The same, stretching the source extent onto the destination extent.
    void StretchBltMasked(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, const GdiSurface& src,
                          int32_t nSrcX, int32_t nSrcY, int32_t nSrcWidth, int32_t nSrcHeight, int32_t bOpaque);

    // Fills the whole surface with horizontal lines of the colour (the pen stays).
    void Fill(COLORREF crColour);
    void FillRgb(const RGBQUAD* lpEntry);
    // Lines from (nLeft, r) to (nRight, r), the dot at nRight not drawn, for each row
    // r from 0 to nRows - 1 (the pen stays selected).
    void FillLines(int32_t nLeft, int32_t nUnused, int32_t nRight, int32_t nRows, COLORREF crColour);

    // Selects a new pen (the old one deleted); for PS_DOT the background becomes
    // transparent. 1, or 0 (no pen selected) when it cannot be made.
    int32_t SetPen(int32_t nStyle, int32_t nWidth, COLORREF crColour);
    BOOL Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    BOOL Frame(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight);
    // Lines every nCellWidth and nCellHeight dots from (x, y) over the area, with its
    // right and bottom edges; nothing when a cell size is 0. The pen is deleted after.
    void Grid(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nCellWidth, int32_t nCellHeight,
              COLORREF crColour);

    // A Shift-JIS font that becomes the surface's (the one it held is deleted).
    HFONT CreateTextFont(const char* szFace, int32_t nCharWidth, int32_t nCharHeight);
    // Draws the text line by line from (x, y), each "\n" 20 dots further down, in the
    // surface's font when it has one.
    void DrawTextLines(int32_t x, int32_t y, const char* szText, COLORREF crColour, int32_t nBkMode);
    // Formats into a 256-byte buffer (a longer text is cut) and draws it in white
    // on a transparent background.
    void TextOutF(int32_t x, int32_t y, const char* szFormat, ...);

    // Bytes of one row of the image and of the mask.
    int32_t Stride() const { return m_Bitmap.bmWidthBytes; }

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
