/*
 * Defines the three fixed channel layouts, the two process-wide formats, and conversions between
 * channel values, packed pixels and texture sizes. Formats read from masks go through
 * ReadChannelMask. Colours of 0 to 255 enter a format by ReduceChannel and leave it by
 * ExpandChannel, and FadePixel16 wraps a MixChannel blend between the two. The 16/32-bit texel
 * converters form an exact round trip from 16 bits.
 */
#include "library/draw/PixelFormat.h"

// Field order is the struct's: red, green, blue and alpha shifts, then the red, green and blue
// maxima and the opaque alpha value; here alpha is bit 15 with value 1.
const PIXELFORMAT PIXELFORMAT_A1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};
const PIXELFORMAT PIXELFORMAT_R5G6B5 = {11, 5, 0, 16, 31, 63, 31, 0};
const PIXELFORMAT PIXELFORMAT_A8R8G8B8 = {16, 8, 0, 24, 255, 255, 255, 255};

// Zero until the device set-up fills them.
PIXELFORMAT TexturePixelFormat = {};
PIXELFORMAT BackBufferPixelFormat = {};

void ReadChannelMask(uint32_t nMask, uint32_t nBitCount, int32_t& nShift, int32_t& nMax)
{
    // Counts zero bits below the lowest set bit; the n < 32 bound keeps 1u << n defined when
    // nBitCount exceeds 32. Example: mask 0x07E0 in 16 bits gives shift 5 and maximum 0x3F = 63.
    uint32_t n = 0;
    while (n < nBitCount && n < 32 && !(nMask & (1u << n))) ++n;
    nShift = static_cast<int32_t>(n);
    // A mask with no set bit in range leaves nMax unchanged.
    if (n < nBitCount && n < 32) nMax = static_cast<int32_t>(nMask >> n);
}

void PixelFormatFromMasks(PIXELFORMAT& pf, uint32_t nRedMask, uint32_t nGreenMask, uint32_t nBlueMask,
                          uint32_t nBitCount)
{
    ReadChannelMask(nRedMask, nBitCount, pf.nRedShift, pf.nRedMax);
    ReadChannelMask(nGreenMask, nBitCount, pf.nGreenShift, pf.nGreenMax);
    ReadChannelMask(nBlueMask, nBitCount, pf.nBlueShift, pf.nBlueMax);
}

int32_t ExpandChannel(int32_t nChannel, int32_t nMax)
{
    // Example: 16 of a five-bit channel gives 16 x 255 / 31 = 131 with integer division.
    return nMax > 0 ? nChannel * 255 / nMax : 0;
}

int32_t ReduceChannel(int32_t nValue, int32_t nMax)
{
    // Truncating: 131 x 31 / 255 = 15, so expanding and reducing 16 gives 15.
    return nValue * nMax / 255;
}

uint32_t EncodeMasked(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue)
{
    // Each value is masked to its maximum before the shift, so an out-of-range channel loses its
    // high bits instead of spilling into a neighbour; 32 in a five-bit field becomes 0.
    return (static_cast<uint32_t>(nBlue & pf.nBlueMax) << pf.nBlueShift) |
           (static_cast<uint32_t>(nGreen & pf.nGreenMax) << pf.nGreenShift) |
           (static_cast<uint32_t>(nRed & pf.nRedMax) << pf.nRedShift);
}

uint32_t EncodeTexture16(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue)
{
    return EncodeMasked(pf, nRed, nGreen, nBlue) | (static_cast<uint32_t>(pf.nAlphaValue & 1) << pf.nAlphaShift);
}

uint32_t EncodeScaled(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue)
{
    // Example: 255 in R5G6B5 green gives 255 x 63 / 255 = 63 at shift 5.
    return (static_cast<uint32_t>(ReduceChannel(nBlue, pf.nBlueMax)) << pf.nBlueShift) |
           (static_cast<uint32_t>(ReduceChannel(nGreen, pf.nGreenMax)) << pf.nGreenShift) |
           (static_cast<uint32_t>(ReduceChannel(nRed, pf.nRedMax)) << pf.nRedShift);
}

uint16_t TextureToBackBuffer16(uint16_t nPixel, const PIXELFORMAT& tex, const PIXELFORMAT& back)
{
    // Doubling leaves green's lowest bit 0, so 31 becomes 62; the texture's alpha bit is dropped
    // because only the three channels are shifted back.
    uint32_t g = static_cast<uint32_t>(DecodeChannel(nPixel, tex.nGreenShift, tex.nGreenMax)) * 2;
    uint32_t b = static_cast<uint32_t>(DecodeChannel(nPixel, tex.nBlueShift, tex.nBlueMax));
    uint32_t r = static_cast<uint32_t>(DecodeChannel(nPixel, tex.nRedShift, tex.nRedMax));
    return static_cast<uint16_t>((g << back.nGreenShift) | (b << back.nBlueShift) | (r << back.nRedShift));
}

uint16_t A8R8G8B8ToA1R5G5B5(uint32_t nPixel)
{
    // Alpha is a threshold at 128; each colour keeps its top five bits.
    uint32_t a = (nPixel >> 24) >= 128 ? 0x8000u : 0u;
    uint32_t r = ((nPixel >> 16) & 255) >> 3;
    uint32_t g = ((nPixel >> 8) & 255) >> 3;
    uint32_t b = (nPixel & 255) >> 3;
    return static_cast<uint16_t>(a | (r << 10) | (g << 5) | b);
}

uint32_t A1R5G5B5ToA8R8G8B8(uint16_t nPixel)
{
    // Repeats a channel's top bits in the low three, so 31 becomes 255 and 0 stays 0; >> 3 then
    // restores the five bits.
    auto widen = [](uint32_t v) { return (v << 3) | (v >> 2); };
    uint32_t a = (nPixel & 0x8000u) ? 0xFF000000u : 0u;
    return a | (widen((nPixel >> 10) & 31) << 16) | (widen((nPixel >> 5) & 31) << 8) | widen(nPixel & 31);
}

uint16_t FadePixel16(uint16_t nSource, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue, const PIXELFORMAT& pf)
{
    // Each channel is expanded to 0-255, mixed with the fade colour and reduced; the source's
    // alpha bit is not carried over.
    int32_t r = ExpandChannel(DecodeChannel(nSource, pf.nRedShift, pf.nRedMax), pf.nRedMax);
    int32_t g = ExpandChannel(DecodeChannel(nSource, pf.nGreenShift, pf.nGreenMax), pf.nGreenMax);
    int32_t b = ExpandChannel(DecodeChannel(nSource, pf.nBlueShift, pf.nBlueMax), pf.nBlueMax);
    r = ReduceChannel(MixChannel(nRed, a, r), pf.nRedMax);
    g = ReduceChannel(MixChannel(nGreen, a, g), pf.nGreenMax);
    b = ReduceChannel(MixChannel(nBlue, a, b), pf.nBlueMax);
    return static_cast<uint16_t>(EncodeMasked(pf, r, g, b));
}

uint32_t FadePixel32(uint32_t nSource, uint32_t nTarget, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue)
{
    // Bytes are mixed directly; the fourth byte comes from nTarget, not nSource.
    int32_t r = MixChannel(nRed, a, static_cast<int32_t>((nSource >> 16) & 255));
    int32_t g = MixChannel(nGreen, a, static_cast<int32_t>((nSource >> 8) & 255));
    int32_t b = MixChannel(nBlue, a, static_cast<int32_t>(nSource & 255));
    return (nTarget & 0xFF000000u) | PackRGB32(r, g, b);
}

namespace {
int32_t RoundUpToPowerOfTwo(int32_t nValue)
{
    uint32_t v = static_cast<uint32_t>(nValue);
    // v & (v - 1) clears the lowest set bit, so it is zero exactly for 0 and powers of two. A
    // negative value has bit 31 set, and doubling it gives 0.
    if (!(v & (v - 1))) return nValue;  // 0 and powers of two stay
    uint32_t nHigh = 1u << 31;
    while (!(v & nHigh)) nHigh >>= 1;
    return static_cast<int32_t>(nHigh << 1);
}
}  // namespace

void FixTextureSize(int32_t& nWidth, int32_t& nHeight, bool bPow2Only, bool bSquareOnly)
{
    if (bPow2Only) {
        nWidth = RoundUpToPowerOfTwo(nWidth);
        nHeight = RoundUpToPowerOfTwo(nHeight);
    }
    if (bSquareOnly) {
        // Runs after any power-of-two rounding: 64 x 100 becomes 64 x 128 and then 128 x 128.
        if (nWidth < nHeight) nWidth = nHeight;
        else nHeight = nWidth;
    }
}
