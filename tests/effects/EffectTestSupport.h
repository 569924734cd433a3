#pragma once
// Pixel buffers and colour modes for the effect tables: an image in memory with a
// guard band around it (wider rows and extra rows) that no effect may touch.
#include <cstdint>
#include <vector>

#include "library/draw/PixelEffect.h"

namespace efftest {

class Image {
public:
    static constexpr uint32_t GUARD = 0xA5A5A5A5u;

    Image(int32_t nDepth, int32_t nWidth, int32_t nHeight, uint32_t nFill = 0);
    // Copies own their pixels.
    Image(const Image& other) { *this = other; }
    Image& operator=(const Image& other)
    {
        m_nDepth = other.m_nDepth;
        m_Storage = other.m_Storage;
        m_Buffer = other.m_Buffer;
        m_Buffer.pBits = m_Storage.data();
        m_nRows = other.m_nRows;
        return *this;
    }
    uint32_t Get(int32_t x, int32_t y) const { return ReadPixelValue(m_Buffer, m_nDepth, x, y); }
    void Set(int32_t x, int32_t y, uint32_t v) { WritePixelValue(m_Buffer, m_nDepth, x, y, v); }
    void Fill(uint32_t v);
    const PIXELBUFFER& Buffer() const { return m_Buffer; }
    // True while every pixel outside the image (the guard band) is as it was made.
    bool GuardIntact() const;

private:
    int32_t m_nDepth;
    std::vector<uint32_t> m_Storage;
    PIXELBUFFER m_Buffer;
    int32_t m_nRows;
};

// The modes of each back end and depth; nTransparent as given.
PIXELMODE DirectDraw8(uint32_t nTransparent = 0);
PIXELMODE DirectDraw16(uint32_t nTransparent = 0);   // R5G6B5
PIXELMODE DirectDraw32(uint32_t nTransparent = 0);
PIXELMODE Direct3D16(uint32_t nTransparent = 0);     // A1R5G5B5 textures
PIXELMODE Direct3D16Back(uint32_t nTransparent = 0); // a target in the R5G6B5 back buffer
PIXELMODE Direct3D32(uint32_t nTransparent = 0);

// 16-bit values from channels: R5G6B5, A1R5G5B5 with the alpha bit.
uint32_t Rgb565(int32_t r, int32_t g, int32_t b);
uint32_t Argb1555(int32_t r, int32_t g, int32_t b);

}  // namespace efftest
