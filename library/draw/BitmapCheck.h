#pragma once
// The checks a bitmap file passes before anything reads its pixels. The drawing
// layer takes the Windows bitmaps that the system loader reads: 1, 4, 8, 16, 24 and
// 32 bits per pixel, uncompressed, run-length compressed (4 and 8 bits) or with
// colour masks (16 and 32 bits), bottom-up or top-down, with an information header
// of any Windows version (40, 52, 56, 108 or 124 bytes). Everything the loaders
// read must lie inside the file; anything else is refused before it is read.
#include <cstddef>
#include <cstdint>

enum BitmapFault {
    BITMAP_OK = 0,
    BITMAP_NO_FILE,      // cannot be opened
    BITMAP_SHORT,        // ends before its headers, its colour table or its pixels
    BITMAP_SIGNATURE,    // does not start with "BM"
    BITMAP_HEADER,       // an information-header size that no bitmap version has
    BITMAP_SIZE,         // width not positive, height 0, or larger than the loader takes
    BITMAP_FORMAT,       // a depth, compression or colour count the loaders do not take
    BITMAP_OFFSET,       // the pixels start inside the headers, the masks or the colour table
    BITMAP_RUNS,         // a run-length stream that leaves its rows or its bytes
};

// What the headers say, in the terms the loaders use.
struct BITMAPFORM {
    uint32_t nInfoSize = 0;     // bytes of the information header
    int32_t nWidth = 0;
    int32_t nHeight = 0;        // rows, always positive
    bool bTopDown = false;      // the first stored row is the top one
    uint16_t nBits = 0;         // bits per pixel
    uint32_t nCompression = 0;  // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
    uint32_t nColours = 0;      // entries of the colour table
    uint32_t nOffset = 0;       // where the pixels start in the file
    uint32_t nPixelBytes = 0;   // bytes of pixels (the stream of a compressed file)
};

// Checks the file's bytes; nFileSize is the whole file's size, p holds its first
// min(nSize, nFileSize) bytes: at least the headers and the colour table, and for a
// run-length file its whole stream, which is walked code by code. The form is
// filled in when the check passes.
BitmapFault CheckBitmapBytes(const uint8_t* p, size_t nSize, uint64_t nFileSize, BITMAPFORM* lpForm = nullptr);
// Opens the file and checks it (reading a run-length stream whole).
BitmapFault CheckBitmapFile(const char* szFileName, BITMAPFORM* lpForm = nullptr);

// Bytes the headers of a bitmap take at most (file header, the largest
// information header).
const size_t BITMAP_HEADER_BYTES = 14 + 124;
// The largest image a run-length file may unpack to: its bytes do not bound it, and
// the loader allocates it whole before it reads a code.
const uint64_t BITMAP_MAX_UNPACKED_BYTES = 64u << 20;
// The largest width (and height of a bottom-up bitmap) the system loader takes.
const int32_t BITMAP_MAX_SIDE = 65535;
