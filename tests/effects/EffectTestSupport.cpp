/*
 * Builds test pixel images whose rows run past the image by guard columns, with guard rows below,
 * all preset to GUARD, so GuardIntact can tell whether drawing wrote outside the image. It also
 * makes the pixel modes the tests draw in and packs 16-bit colours.
 */
#include "tests/effects/EffectTestSupport.h"

namespace efftest {

namespace {
const int32_t GUARD_COLUMNS = 3;
const int32_t GUARD_ROWS = 2;

PIXELMODE Mode(int32_t nDepth, bool bDirect3D, const PIXELFORMAT& pf, bool bBack, uint32_t nTransparent)
{
    PIXELMODE mode;
    mode.nDepth = nDepth;
    mode.bDirect3D = bDirect3D;
    mode.Format = pf;
    mode.BackFormat = PIXELFORMAT_R5G6B5;
    mode.bBackTarget = bBack;
    mode.nTransparent = nTransparent;
    return mode;
}
}  // namespace

Image::Image(int32_t nDepth, int32_t nWidth, int32_t nHeight, uint32_t nFill) : m_nDepth(nDepth)
{
    // The pitch counts pixels, so each row is wider than the image by the guard columns.
    const int32_t nPitch = nWidth + GUARD_COLUMNS;
    m_nRows = nHeight + GUARD_ROWS;
    const size_t nBytes = static_cast<size_t>(nPitch) * m_nRows * (nDepth / 8);
    // Rounds the bytes up to whole 32-bit words and adds one spare word: depth 16 and 10 by 4 give
    // pitch 13, 6 rows, 156 bytes, 40 words.
    m_Storage.assign((nBytes + 3) / 4 + 1, GUARD);
    m_Buffer.pBits = m_Storage.data();
    m_Buffer.nPitch = nPitch;
    m_Buffer.nWidth = nWidth;
    m_Buffer.nHeight = nHeight;
    Fill(nFill);
}

void Image::Fill(uint32_t v)
{
    for (int32_t y = 0; y < m_Buffer.nHeight; ++y)
        for (int32_t x = 0; x < m_Buffer.nWidth; ++x) Set(x, y, v);
}

bool Image::GuardIntact() const
{
    PIXELBUFFER whole = m_Buffer;
    whole.nWidth = whole.nPitch;
    whole.nHeight = m_nRows;
    // Only the guard's low bits for the depth are compared, since an 8- or 16-bit pixel read holds
    // no more.
    const uint32_t nGuard = m_nDepth == 32 ? GUARD : (m_nDepth == 16 ? (GUARD & 0xFFFF) : (GUARD & 0xFF));
    for (int32_t y = 0; y < m_nRows; ++y)
        for (int32_t x = 0; x < whole.nPitch; ++x)
            if (!m_Buffer.Contains(x, y) && ReadPixelValue(whole, m_nDepth, x, y) != nGuard) return false;
    return true;
}

PIXELMODE DirectDraw8(uint32_t t)
{
    return Mode(8, false, PIXELFORMAT_A8R8G8B8, false, t);
}
PIXELMODE DirectDraw16(uint32_t t)
{
    return Mode(16, false, PIXELFORMAT_R5G6B5, false, t);
}
PIXELMODE DirectDraw32(uint32_t t)
{
    return Mode(32, false, PIXELFORMAT_A8R8G8B8, false, t);
}
PIXELMODE Direct3D16(uint32_t t)
{
    return Mode(16, true, PIXELFORMAT_A1R5G5B5, false, t);
}
PIXELMODE Direct3D16Back(uint32_t t)
{
    return Mode(16, true, PIXELFORMAT_A1R5G5B5, true, t);
}
PIXELMODE Direct3D32(uint32_t t)
{
    return Mode(32, true, PIXELFORMAT_A8R8G8B8, false, t);
}

uint32_t Rgb565(int32_t r, int32_t g, int32_t b)
{
    // Components are not masked, so they must fit 5, 6 and 5 bits: Rgb565(31, 63, 31) is 0xFFFF.
    return (static_cast<uint32_t>(r) << 11) | (static_cast<uint32_t>(g) << 5) | static_cast<uint32_t>(b);
}

uint32_t Argb1555(int32_t r, int32_t g, int32_t b)
{
    // 0x8000 sets the alpha bit on every colour.
    return 0x8000u | (static_cast<uint32_t>(r) << 10) | (static_cast<uint32_t>(g) << 5) | static_cast<uint32_t>(b);
}

}  // namespace efftest
