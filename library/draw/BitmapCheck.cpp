#include "library/draw/BitmapCheck.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "library/core/PathUtil.h"

namespace {

const size_t FILE_HEADER = 14;
const uint32_t INFO_HEADER = 40;  // BITMAPINFOHEADER, the smallest one taken
const uint32_t MASK_BYTES = 12;   // red, green and blue masks after a 40-byte header
const uint32_t MAX_COLOURS = 256;

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The information headers of the Windows versions: 3, 2 and 3 with masks
// (Adobe's), 4 and 5. The core header of OS/2 and the sizes no version has are not.
bool KnownInfoSize(uint32_t n)
{
    return n == 40 || n == 52 || n == 56 || n == 108 || n == 124;
}

// Depth and compression the loaders take together.
bool KnownForm(uint16_t nBits, uint32_t nCompression)
{
    switch (nCompression) {
    case BI_RGB: return nBits == 1 || nBits == 4 || nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32;
    case BI_RLE8: return nBits == 8;
    case BI_RLE4: return nBits == 4;
    case BI_BITFIELDS: return nBits == 16 || nBits == 32;
    default: return false;
    }
}

uint64_t RowBytes(int32_t nWidth, uint16_t nBits)
{
    // Rows are padded to whole 32-bit words.
    return (static_cast<uint64_t>(nWidth) * nBits + 31) / 32 * 4;
}

// Walks a run-length stream over the image, bottom row first: every run, literal
// run and jump must stay inside its row and the rows, and every code inside the
// stream. The stream may end early (the rest stays blank), at the end-of-bitmap
// code, or after the end of the top row.
BitmapFault CheckRuns(const uint8_t* s, size_t nBytes, const BITMAPFORM& form)
{
    const uint64_t nWidth = static_cast<uint64_t>(form.nWidth), nHeight = static_cast<uint64_t>(form.nHeight);
    uint64_t x = 0, nRow = 0;
    size_t i = 0;
    while (i + 2 <= nBytes) {
        const uint8_t a = s[i], b = s[i + 1];
        i += 2;
        if (a) {  // a pixels of one value (pair of values in 4 bits)
            if (x + a > nWidth) return BITMAP_RUNS;
            x += a;
        } else if (b == 0) {  // end of row
            x = 0;
            if (++nRow == nHeight) return BITMAP_OK;
        } else if (b == 1) {  // end of bitmap
            return BITMAP_OK;
        } else if (b == 2) {  // jump right and up
            if (i + 2 > nBytes) return BITMAP_RUNS;
            x += s[i];
            nRow += s[i + 1];
            i += 2;
            if (x > nWidth || nRow >= nHeight) return BITMAP_RUNS;
        } else {  // b pixels stored as they are, padded to a whole word
            const size_t nLiteral = ((static_cast<size_t>(b) * form.nBits + 7) / 8 + 1) & ~static_cast<size_t>(1);
            if (x + b > nWidth || i + nLiteral > nBytes) return BITMAP_RUNS;
            x += b;
            i += nLiteral;
        }
    }
    return BITMAP_OK;
}

// The headers: everything but the pixels themselves.
BitmapFault CheckHeaders(const uint8_t* p, size_t nSize, uint64_t nFileSize, BITMAPFORM& form)
{
    if (nSize < 2) return BITMAP_SHORT;
    if (p[0] != 'B' || p[1] != 'M') return BITMAP_SIGNATURE;
    if (nSize < FILE_HEADER + 4) return BITMAP_SHORT;
    const uint8_t* info = p + FILE_HEADER;
    form.nInfoSize = Le32(info);
    if (!KnownInfoSize(form.nInfoSize)) return BITMAP_HEADER;
    if (nSize < FILE_HEADER + form.nInfoSize) return BITMAP_SHORT;
    form.nOffset = Le32(p + 10);
    const int32_t nWidth = static_cast<int32_t>(Le32(info + 4));
    const int64_t nHeight = static_cast<int32_t>(Le32(info + 8));
    if (nWidth <= 0 || nHeight == 0 || nWidth > BITMAP_MAX_SIDE || nHeight > BITMAP_MAX_SIDE ||
        -nHeight > 0x7FFFFFFF)
        return BITMAP_SIZE;
    form.nWidth = nWidth;
    form.bTopDown = nHeight < 0;
    form.nHeight = static_cast<int32_t>(nHeight < 0 ? -nHeight : nHeight);
    const uint16_t nPlanes = Le16(info + 12);
    form.nBits = Le16(info + 14);
    form.nCompression = Le32(info + 16);
    const uint32_t nColoursUsed = Le32(info + 32);
    if (nPlanes != 1 || !KnownForm(form.nBits, form.nCompression) || nColoursUsed > MAX_COLOURS)
        return BITMAP_FORMAT;
    const bool bRuns = form.nCompression == BI_RLE8 || form.nCompression == BI_RLE4;
    // A compressed image is stored bottom-up only.
    if (bRuns && form.bTopDown) return BITMAP_FORMAT;
    form.nColours = nColoursUsed ? nColoursUsed : (form.nBits <= 8 ? 1u << form.nBits : 0u);
    // The masks of a 40-byte header follow it; the larger headers hold them.
    const uint64_t nMasks = form.nCompression == BI_BITFIELDS && form.nInfoSize == INFO_HEADER ? MASK_BYTES : 0;
    const uint64_t nTableEnd = FILE_HEADER + form.nInfoSize + nMasks + form.nColours * 4ull;
    if (nTableEnd > nFileSize) return BITMAP_SHORT;
    if (form.nOffset < nTableEnd) return BITMAP_OFFSET;
    const uint64_t nUnpacked = RowBytes(form.nWidth, form.nBits) * static_cast<uint64_t>(form.nHeight);
    if (bRuns) {
        form.nPixelBytes = Le32(info + 20);  // the stream's size
        if (nUnpacked > BITMAP_MAX_UNPACKED_BYTES) return BITMAP_SIZE;
        // No stream, or one longer than any image of the bound could need (a
        // run of one pixel takes two bytes, and unpacks to half a byte at 4 bits).
        if (form.nPixelBytes < 2 || form.nPixelBytes > 4 * BITMAP_MAX_UNPACKED_BYTES) return BITMAP_RUNS;
        if (static_cast<uint64_t>(form.nOffset) + form.nPixelBytes > nFileSize) return BITMAP_SHORT;
    } else {
        if (static_cast<uint64_t>(form.nOffset) + nUnpacked > nFileSize) return BITMAP_SHORT;
        form.nPixelBytes = static_cast<uint32_t>(nUnpacked);
    }
    return BITMAP_OK;
}

}  // namespace

BitmapFault CheckBitmapBytes(const uint8_t* p, size_t nSize, uint64_t nFileSize, BITMAPFORM* lpForm)
{
    if (!p) nSize = 0;
    if (nSize > nFileSize) nSize = static_cast<size_t>(nFileSize);
    BITMAPFORM form;
    BitmapFault nFault = CheckHeaders(p, nSize, nFileSize, form);
    if (nFault != BITMAP_OK) return nFault;
    if (form.nCompression == BI_RLE8 || form.nCompression == BI_RLE4) {
        if (static_cast<uint64_t>(form.nOffset) + form.nPixelBytes > nSize) return BITMAP_SHORT;
        nFault = CheckRuns(p + form.nOffset, form.nPixelBytes, form);
        if (nFault != BITMAP_OK) return nFault;
    }
    if (lpForm) *lpForm = form;
    return BITMAP_OK;
}

BitmapFault CheckBitmapFile(const char* szFileName, BITMAPFORM* lpForm)
{
    if (!szFileName || !szFileName[0]) return BITMAP_NO_FILE;
    HANDLE hFile = CreateFileA(ProjectPath(szFileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return BITMAP_NO_FILE;
    LARGE_INTEGER size = {};
    // The headers, the masks and the largest colour table; a run-length stream is
    // read on when the headers ask for it.
    std::vector<uint8_t> bytes(BITMAP_HEADER_BYTES + MASK_BYTES + MAX_COLOURS * 4);
    DWORD nRead = 0;
    bool bRead = GetFileSizeEx(hFile, &size) &&
                 ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nRead, nullptr);
    BitmapFault nFault = BITMAP_NO_FILE;
    if (bRead) {
        const uint64_t nFileSize = static_cast<uint64_t>(size.QuadPart);
        BITMAPFORM form;
        nFault = CheckHeaders(bytes.data(), nRead, nFileSize, form);
        if (nFault == BITMAP_OK && (form.nCompression == BI_RLE8 || form.nCompression == BI_RLE4)) {
            // Bounded by the file's size (checked above) and the largest stream size.
            const size_t nEnd = static_cast<size_t>(form.nOffset) + form.nPixelBytes;
            if (nEnd > nRead) {
                bytes.resize(nEnd);
                DWORD nMore = 0;
                bRead = ReadFile(hFile, bytes.data() + nRead, static_cast<DWORD>(nEnd - nRead), &nMore, nullptr) &&
                        nMore == nEnd - nRead;
                nRead += nMore;
            }
            nFault = bRead ? CheckBitmapBytes(bytes.data(), nRead, nFileSize, &form) : BITMAP_NO_FILE;
        }
        if (nFault == BITMAP_OK && lpForm) *lpForm = form;
    }
    CloseHandle(hFile);
    return nFault;
}
