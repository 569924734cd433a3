#pragma once
// Windows bitmap files built in code in each form the drawing layer takes: every
// depth, uncompressed, run-length compressed or with colour masks, bottom-up or
// top-down, with each information header. One picture (a table of colours and the
// colour number of each pixel) is stored in the form asked for.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kstest {

struct BitmapSpec {
    const char* szName;
    uint32_t nInfoSize;     // 40, 52, 56, 108 or 124
    uint16_t nBits;         // 1, 4, 8, 16, 24 or 32
    uint32_t nCompression;  // BI_RGB, BI_RLE4, BI_RLE8 or BI_BITFIELDS
    bool bTopDown;
    uint32_t masks[4];      // red, green, blue, alpha of BI_BITFIELDS (else unused)
    uint8_t nFourthByte;    // the unused byte of 32-bit pixels
};

// Every form, named ("8-bit RLE", "32-bit top-down" ...).
std::vector<BitmapSpec> BitmapForms();

// The picture: colours (at most 16; 2 for 1-bit files) and the colour number of each
// pixel, rows from the top.
struct BitmapPicture {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    std::vector<RGBQUAD> colours;
    std::vector<uint8_t> pixels;
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * nWidth + x]; }
};

// 13 x 7 dots (odd, so rows are padded): colour 0 (magenta, 255, 0, 255) in the
// top-left 2 x 2 dots and on a diagonal, the others in a pattern that differs row by
// row and column by column. Every colour survives 5-bit channels exactly.
BitmapPicture TestPicture(uint16_t nBits);

// The file of the picture in the given form.
std::vector<uint8_t> BuildBitmap(const BitmapSpec& spec, const BitmapPicture& picture);

// Run-length stream of the picture's rows, bottom row first (runs, literal runs, an
// end of row after each row and the end of the bitmap).
std::vector<uint8_t> EncodeRuns(const BitmapPicture& picture, uint16_t nBits);

}  // namespace kstest
