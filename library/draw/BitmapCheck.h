#pragma once
// The checks a bitmap file passes before anything reads its pixels: the drawing
// layer loads only what it can read whole, uncompressed 8- and 24-bit Windows
// bitmaps, and refuses anything else instead of reading past the data.
#include <cstddef>
#include <cstdint>

enum BitmapFault {
    BITMAP_OK = 0,
    BITMAP_NO_FILE,      // cannot be opened
    BITMAP_SHORT,        // ends before its headers or its pixels
    BITMAP_SIGNATURE,    // does not start with "BM"
    BITMAP_HEADER,       // an information header the loaders do not know
    BITMAP_SIZE,         // width or height not positive
    BITMAP_FORMAT,       // not an uncompressed 8- or 24-bit image, or more than 256 colours
    BITMAP_OFFSET,       // the pixels start inside the headers or the colour table
};

// Checks the file's bytes; nFileSize is the whole file's size, p holds at least
// its first min(nSize, nFileSize) bytes (the headers).
BitmapFault CheckBitmapBytes(const uint8_t* p, size_t nSize, uint64_t nFileSize);
// Opens the file and checks its headers against its size.
BitmapFault CheckBitmapFile(const char* szFileName);

// Bytes the headers of a bitmap take at most (file header, the largest
// information header).
const size_t BITMAP_HEADER_BYTES = 14 + 124;
