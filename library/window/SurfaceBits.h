#pragma once
// Work on the pixels of a top-down DIB section without a device: the mirroring of
// loaded bitmaps in cells and the masks of their transparent dots. Rows are nStride
// bytes apart; a dot takes nDotBytes bytes (1 for 8-bit, 3 for 24-bit: blue, green,
// red).
#include <cstdint>

// Bytes of one DIB row: width x bits rounded up to whole 32-bit words.
int32_t DibStride(int32_t nWidth, int32_t nBitCount);

// Mirrors the image in place in cells of nCellWidth x nCellHeight dots: with both
// sizes every whole cell is turned by 180 degrees; with only a width each band that
// wide is mirrored left to right over the full height; with only a height each band
// that high is mirrored top to bottom over the full width. Dots beyond the last
// whole cell stay as they are; with neither size nothing changes.
void MirrorCells(uint8_t* lpBits, int32_t nStride, int32_t nWidth, int32_t nHeight, int32_t nDotBytes,
                 int32_t nCellWidth, int32_t nCellHeight);

// An 8-bit mask: 255 where the image dot is the transparent index, the mask index
// elsewhere.
void BuildMask8(const uint8_t* lpImage, uint8_t* lpMask, int32_t nStride, int32_t nWidth, int32_t nHeight,
                uint8_t cTransparentIndex, uint8_t cMaskIndex);
// A 24-bit mask: white where the image dot has the transparent colour, black
// elsewhere.
void BuildMask24(const uint8_t* lpImage, uint8_t* lpMask, int32_t nStride, int32_t nWidth, int32_t nHeight,
                 uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);
// Sets every dot of the transparent colour to black.
void BlackenColour24(uint8_t* lpImage, int32_t nStride, int32_t nWidth, int32_t nHeight, uint8_t cbRed,
                     uint8_t cbGreen, uint8_t cbBlue);
