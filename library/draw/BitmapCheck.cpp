#include "library/draw/BitmapCheck.h"

#include <windows.h>

#include <cstring>

namespace {

const size_t FILE_HEADER = 14;
const uint32_t INFO_HEADER_MIN = 40;   // BITMAPINFOHEADER
const uint32_t INFO_HEADER_MAX = 124;  // BITMAPV5HEADER

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

BitmapFault CheckBitmapBytes(const uint8_t* p, size_t nSize, uint64_t nFileSize)
{
    if (nSize > nFileSize) nSize = static_cast<size_t>(nFileSize);
    if (nSize < 2) return BITMAP_SHORT;
    if (p[0] != 'B' || p[1] != 'M') return BITMAP_SIGNATURE;
    if (nSize < FILE_HEADER + INFO_HEADER_MIN) return BITMAP_SHORT;
    const uint32_t nOffset = Le32(p + 10);
    const uint8_t* info = p + FILE_HEADER;
    const uint32_t nInfoSize = Le32(info);
    if (nInfoSize < INFO_HEADER_MIN || nInfoSize > INFO_HEADER_MAX) return BITMAP_HEADER;
    if (FILE_HEADER + nInfoSize > nFileSize) return BITMAP_SHORT;
    const int32_t nWidth = static_cast<int32_t>(Le32(info + 4));
    const int32_t nHeight = static_cast<int32_t>(Le32(info + 8));
    if (nWidth <= 0 || nHeight <= 0) return BITMAP_SIZE;
    const uint16_t nPlanes = Le16(info + 12), nBits = Le16(info + 14);
    const uint32_t nCompression = Le32(info + 16), nColoursUsed = Le32(info + 32);
    if (nPlanes != 1 || (nBits != 8 && nBits != 24) || nCompression != BI_RGB) return BITMAP_FORMAT;
    uint64_t nTable = 0;
    if (nBits == 8) {
        if (nColoursUsed > 256) return BITMAP_FORMAT;
        nTable = static_cast<uint64_t>(nColoursUsed ? nColoursUsed : 256) * 4;
    }
    if (nOffset < FILE_HEADER + nInfoSize + nTable) return BITMAP_OFFSET;
    // Rows are padded to whole 32-bit words.
    const uint64_t nRowBytes = (static_cast<uint64_t>(nWidth) * nBits + 31) / 32 * 4;
    if (nOffset + nRowBytes * static_cast<uint64_t>(nHeight) > nFileSize) return BITMAP_SHORT;
    return BITMAP_OK;
}

BitmapFault CheckBitmapFile(const char* szFileName)
{
    if (!szFileName || !szFileName[0]) return BITMAP_NO_FILE;
    HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return BITMAP_NO_FILE;
    LARGE_INTEGER size = {};
    uint8_t header[BITMAP_HEADER_BYTES] = {};
    DWORD nRead = 0;
    const bool bRead = GetFileSizeEx(hFile, &size) && ReadFile(hFile, header, sizeof header, &nRead, nullptr);
    CloseHandle(hFile);
    if (!bRead) return BITMAP_NO_FILE;
    return CheckBitmapBytes(header, nRead, static_cast<uint64_t>(size.QuadPart));
}
