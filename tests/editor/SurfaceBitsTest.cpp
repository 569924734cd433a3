// Mirroring in cells and the masks of transparent dots, on plain pixel arrays.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "library/window/SurfaceBits.h"

namespace {

// An 8-bit image whose dot (x, y) holds its column, or with bRows its row.
std::vector<uint8_t> Ramp(int32_t nWidth, int32_t nHeight, bool bRows)
{
    const int32_t nStride = DibStride(nWidth, 8);
    std::vector<uint8_t> bits(static_cast<size_t>(nStride) * nHeight, 0xEE);  // padding marked
    for (int32_t y = 0; y < nHeight; ++y)
        for (int32_t x = 0; x < nWidth; ++x) bits[y * nStride + x] = static_cast<uint8_t>(bRows ? y : x);
    return bits;
}

TEST(SurfaceBitsTest, StrideRoundsRowsToWholeWords)
{
    EXPECT_EQ(40, DibStride(37, 8));
    EXPECT_EQ(112, DibStride(37, 24));
    EXPECT_EQ(148, DibStride(37, 32));
    EXPECT_EQ(4, DibStride(1, 24));
    EXPECT_EQ(4, DibStride(4, 8));
}

TEST(SurfaceBitsTest, CellWidthMirrorsEachWholeBandAndLeavesTheRest)
{
    // Width 70 in bands of 32: two bands mirrored, the last 6 columns untouched.
    std::vector<uint8_t> bits = Ramp(70, 3, false);
    const int32_t nStride = DibStride(70, 8);
    MirrorCells(bits.data(), nStride, 70, 3, 1, 32, 0);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 32; ++x) EXPECT_EQ(31 - x, bits[y * nStride + x]) << x;
        for (int32_t x = 32; x < 64; ++x) EXPECT_EQ(95 - x, bits[y * nStride + x]) << x;
        for (int32_t x = 64; x < 70; ++x) EXPECT_EQ(x, bits[y * nStride + x]) << x;
        EXPECT_EQ(0xEE, bits[y * nStride + 70]);  // padding
    }
}

TEST(SurfaceBitsTest, CellHeightMirrorsBandsTopToBottom)
{
    std::vector<uint8_t> bits = Ramp(5, 7, true);
    const int32_t nStride = DibStride(5, 8);
    MirrorCells(bits.data(), nStride, 5, 7, 1, 0, 3);
    const uint8_t rows[7] = {2, 1, 0, 5, 4, 3, 6};
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(rows[y], bits[y * nStride + x]) << x << "," << y;
}

TEST(SurfaceBitsTest, BothSizesTurnEachCellBy180Degrees)
{
    // 24-bit, 5 x 5 in cells of 2 x 2: four whole cells, the last row and column stay.
    const int32_t nWidth = 5, nHeight = 5, nStride = DibStride(nWidth, 24);
    std::vector<uint8_t> bits(static_cast<size_t>(nStride) * nHeight);
    auto dot = [&](int32_t x, int32_t y) { return &bits[y * nStride + x * 3]; };
    for (int32_t y = 0; y < nHeight; ++y)
        for (int32_t x = 0; x < nWidth; ++x) {
            dot(x, y)[0] = static_cast<uint8_t>(x);
            dot(x, y)[1] = static_cast<uint8_t>(y);
            dot(x, y)[2] = 0x77;
        }
    MirrorCells(bits.data(), nStride, nWidth, nHeight, 3, 2, 2);
    for (int32_t y = 0; y < nHeight; ++y)
        for (int32_t x = 0; x < nWidth; ++x) {
            int32_t sx = x, sy = y;
            if (x < 4 && y < 4) {
                sx = (x / 2) * 2 + 1 - x % 2;
                sy = (y / 2) * 2 + 1 - y % 2;
            }
            EXPECT_EQ(sx, dot(x, y)[0]) << x << "," << y;
            EXPECT_EQ(sy, dot(x, y)[1]) << x << "," << y;
            EXPECT_EQ(0x77, dot(x, y)[2]);
        }
}

TEST(SurfaceBitsTest, OddCellsKeepTheirMiddleDot)
{
    std::vector<uint8_t> bits = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    MirrorCells(bits.data(), 4, 3, 3, 1, 3, 3);
    EXPECT_EQ((std::vector<uint8_t>{9, 8, 7, 0, 6, 5, 4, 0, 3, 2, 1, 0}), bits);
    MirrorCells(bits.data(), 4, 3, 3, 1, 0, 0);  // neither size: nothing
    EXPECT_EQ((std::vector<uint8_t>{9, 8, 7, 0, 6, 5, 4, 0, 3, 2, 1, 0}), bits);
    MirrorCells(bits.data(), 4, 3, 3, 1, 4, 0);  // a band wider than the image: nothing
    EXPECT_EQ((std::vector<uint8_t>{9, 8, 7, 0, 6, 5, 4, 0, 3, 2, 1, 0}), bits);
}

TEST(SurfaceBitsTest, MasksMarkTheTransparentDots)
{
    const std::vector<uint8_t> image8 = {0, 3, 0, 9, 0xEE, 0xEE, 0xEE, 0xEE};
    std::vector<uint8_t> mask8(8, 0x11);
    BuildMask8(image8.data(), mask8.data(), 4, 4, 1, 0, 15);
    EXPECT_EQ((std::vector<uint8_t>{255, 15, 255, 15, 0x11, 0x11, 0x11, 0x11}), mask8);

    // Blue, green, red: (0, 177, 0) is transparent; a dot that differs in one
    // channel is not.
    std::vector<uint8_t> image24 = {0, 177, 0, 0, 177, 1, 10, 20, 30, 0xEE, 0xEE, 0xEE};
    std::vector<uint8_t> mask24(12, 0x11);
    BuildMask24(image24.data(), mask24.data(), 12, 3, 1, 0, 177, 0);
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 0, 0, 0, 0x11, 0x11, 0x11}), mask24);
    BlackenColour24(image24.data(), 12, 3, 1, 0, 177, 0);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0, 177, 1, 10, 20, 30, 0xEE, 0xEE, 0xEE}), image24);
}

}  // namespace
