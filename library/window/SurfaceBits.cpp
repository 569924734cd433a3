/*
 * Rearranges and masks the raw dots of a DIB in memory. MirrorCells chooses, from which cell sizes
 * are positive, between turning whole cells, mirroring column bands and mirroring row bands. All
 * three go through Dot, which turns a dot coordinate into a byte address. The mask builders write
 * a separate buffer laid out like the image, and BlackenColour24 rewrites the image itself; each
 * starts every row from its own stride offset and stops after nWidth dots, so the padding at a
 * row's end is not touched.
 */
#include "library/window/SurfaceBits.h"

#include <algorithm>

namespace {

uint8_t* Dot(uint8_t* lpBits, int32_t nStride, int32_t nDotBytes, int32_t x, int32_t y)
{
    // The products are taken in ptrdiff_t so that large images do not overflow int32_t.
    return lpBits + static_cast<ptrdiff_t>(y) * nStride + static_cast<ptrdiff_t>(x) * nDotBytes;
}

void SwapDots(uint8_t* a, uint8_t* b, int32_t nDotBytes)
{
    std::swap_ranges(a, a + nDotBytes, b);
}

// Turns the cell at (x0, y0) by 180 degrees: dot (x, y) changes place with
// (w - 1 - x, h - 1 - y); walking the first half of the dots in reading order
// swaps every pair once (the middle dot of an odd cell stays).
void TurnCell(uint8_t* lpBits, int32_t nStride, int32_t nDotBytes, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    const int64_t nDots = static_cast<int64_t>(w) * h;
    for (int64_t i = 0; i < nDots / 2; ++i) {
        // Example: a 3 x 2 cell has 6 dots, so i runs 0..2 and swaps (0,0)-(2,1), (1,0)-(1,1) and
        // (2,0)-(0,1).
        int32_t x = static_cast<int32_t>(i % w), y = static_cast<int32_t>(i / w);
        SwapDots(Dot(lpBits, nStride, nDotBytes, x0 + x, y0 + y),
                 Dot(lpBits, nStride, nDotBytes, x0 + w - 1 - x, y0 + h - 1 - y), nDotBytes);
    }
}

void MirrorBandColumns(uint8_t* lpBits, int32_t nStride, int32_t nDotBytes, int32_t x0, int32_t w, int32_t nHeight)
{
    for (int32_t y = 0; y < nHeight; ++y) {
        // There are w / 2 swaps per row; with an odd w the middle column stays.
        for (int32_t x = 0; x < w / 2; ++x) {
            SwapDots(Dot(lpBits, nStride, nDotBytes, x0 + x, y), Dot(lpBits, nStride, nDotBytes, x0 + w - 1 - x, y),
                     nDotBytes);
        }
    }
}

void MirrorBandRows(uint8_t* lpBits, int32_t nStride, int32_t nDotBytes, int32_t y0, int32_t h, int32_t nWidth)
{
    for (int32_t y = 0; y < h / 2; ++y) {
        // A whole row of nWidth dots is swapped as one byte range, which leaves the row's padding
        // bytes as they are.
        SwapDots(Dot(lpBits, nStride, nDotBytes, 0, y0 + y), Dot(lpBits, nStride, nDotBytes, 0, y0 + h - 1 - y),
                 nWidth * nDotBytes);
    }
}

bool IsColour24(const uint8_t* p, uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    return p[0] == cbBlue && p[1] == cbGreen && p[2] == cbRed;
}

}  // namespace

int32_t DibStride(int32_t nWidth, int32_t nBitCount)
{
    // Worked: 5 dots at 24 bits are 120 bits; (120 + 31) / 32 = 4 words, which is 16 bytes. The
    // 64-bit product keeps wide rows from overflowing.
    return static_cast<int32_t>((static_cast<int64_t>(nWidth) * nBitCount + 31) / 32 * 4);
}

void MirrorCells(uint8_t* lpBits, int32_t nStride, int32_t nWidth, int32_t nHeight, int32_t nDotBytes,
                 int32_t nCellWidth, int32_t nCellHeight)
{
    if (!lpBits) return;
    if (nCellWidth > 0 && nCellHeight > 0) {
        // Cell counts round down: a 50-dot width with 16-dot cells gives 3 cells, and dots 48 and
        // 49 are left.
        for (int32_t cy = 0; cy < nHeight / nCellHeight; ++cy) {
            for (int32_t cx = 0; cx < nWidth / nCellWidth; ++cx) {
                TurnCell(lpBits, nStride, nDotBytes, cx * nCellWidth, cy * nCellHeight, nCellWidth, nCellHeight);
            }
        }
    } else if (nCellWidth > 0 && nCellHeight == 0) {
        for (int32_t cx = 0; cx < nWidth / nCellWidth; ++cx) {
            MirrorBandColumns(lpBits, nStride, nDotBytes, cx * nCellWidth, nCellWidth, nHeight);
        }
    } else if (nCellHeight > 0 && nCellWidth == 0) {
        for (int32_t cy = 0; cy < nHeight / nCellHeight; ++cy) {
            MirrorBandRows(lpBits, nStride, nDotBytes, cy * nCellHeight, nCellHeight, nWidth);
        }
    }
}

void BuildMask8(const uint8_t* lpImage, uint8_t* lpMask, int32_t nStride, int32_t nWidth, int32_t nHeight,
                uint8_t cTransparentIndex, uint8_t cMaskIndex)
{
    for (int32_t y = 0; y < nHeight; ++y) {
        const uint8_t* pImage = lpImage + static_cast<ptrdiff_t>(y) * nStride;
        uint8_t* pMask = lpMask + static_cast<ptrdiff_t>(y) * nStride;
        // The mask row starts at the same offset as the image row, so lpMask needs the image's
        // stride and height.
        for (int32_t x = 0; x < nWidth; ++x) pMask[x] = pImage[x] == cTransparentIndex ? 255 : cMaskIndex;
    }
}

void BuildMask24(const uint8_t* lpImage, uint8_t* lpMask, int32_t nStride, int32_t nWidth, int32_t nHeight,
                 uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue)
{
    for (int32_t y = 0; y < nHeight; ++y) {
        const uint8_t* pImage = lpImage + static_cast<ptrdiff_t>(y) * nStride;
        uint8_t* pMask = lpMask + static_cast<ptrdiff_t>(y) * nStride;
        // Both pointers step three bytes per dot within the row; the next row restarts from its
        // stride offset.
        for (int32_t x = 0; x < nWidth; ++x, pImage += 3, pMask += 3) {
            const uint8_t c = IsColour24(pImage, cbRed, cbGreen, cbBlue) ? 255 : 0;
            pMask[0] = pMask[1] = pMask[2] = c;
        }
    }
}

void BlackenColour24(uint8_t* lpImage, int32_t nStride, int32_t nWidth, int32_t nHeight, uint8_t cbRed,
                     uint8_t cbGreen, uint8_t cbBlue)
{
    for (int32_t y = 0; y < nHeight; ++y) {
        uint8_t* p = lpImage + static_cast<ptrdiff_t>(y) * nStride;
        for (int32_t x = 0; x < nWidth; ++x, p += 3) {
            if (IsColour24(p, cbRed, cbGreen, cbBlue)) p[0] = p[1] = p[2] = 0;
        }
    }
}
