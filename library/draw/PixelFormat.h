#pragma once
// Pixel formats of the drawing layer and the channel arithmetic every pixel routine
// shares. Everything here is a pure function of its arguments, except the two
// process-wide formats that the device set-up fills.
#include <windows.h>

#include <cstdint>

// One pixel format: per channel the shift of its lowest bit and its maximum (the
// channel mask shifted down, e.g. 31 for five bits), plus the alpha shift and the
// value an opaque alpha field holds.
struct PIXELFORMAT {
    int32_t nRedShift;
    int32_t nGreenShift;
    int32_t nBlueShift;
    int32_t nAlphaShift;
    int32_t nRedMax;
    int32_t nGreenMax;
    int32_t nBlueMax;
    int32_t nAlphaValue;
};

extern const PIXELFORMAT PIXELFORMAT_A1R5G5B5;
extern const PIXELFORMAT PIXELFORMAT_R5G6B5;
extern const PIXELFORMAT PIXELFORMAT_A8R8G8B8;

// The format of every surface of the current depth (Direct3D: the texture format;
// DirectDraw: read from the display surfaces), and the format the Direct3D back
// buffer keeps in 16-bit colour when it differs from the textures (R5G6B5).
extern PIXELFORMAT TexturePixelFormat;
extern PIXELFORMAT BackBufferPixelFormat;

// Reads a channel mask as DirectDraw reports it: the shift is the number of zero
// bits below the lowest set bit, counted over at most nBitCount bits; the maximum
// is the mask shifted down. A mask without a set bit inside the bit count leaves
// the maximum as it was (the shift becomes nBitCount).
void ReadChannelMask(uint32_t nMask, uint32_t nBitCount, int32_t& nShift, int32_t& nMax);
// The red, green and blue fields of a format from its masks; alpha is not touched.
void PixelFormatFromMasks(PIXELFORMAT& pf, uint32_t nRedMask, uint32_t nGreenMask, uint32_t nBlueMask,
                          uint32_t nBitCount);

inline int32_t DecodeChannel(uint32_t nPixel, int32_t nShift, int32_t nMax)
{
    return static_cast<int32_t>((nPixel >> nShift) & static_cast<uint32_t>(nMax));
}
// channel x 255 / maximum (0 for a maximum of 0) and back: value x maximum / 255.
int32_t ExpandChannel(int32_t nChannel, int32_t nMax);
int32_t ReduceChannel(int32_t nValue, int32_t nMax);

// Raw channel values (already in the format's ranges) masked and shifted.
uint32_t EncodeMasked(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue);
// The same with the alpha bit of a 16-bit texture format ((alpha value AND 1) <<
// alpha shift): the form every Direct3D 16-bit texel takes.
uint32_t EncodeTexture16(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue);
// Colours of 0 to 255 reduced to the format (x maximum / 255), shifted, no alpha.
uint32_t EncodeScaled(const PIXELFORMAT& pf, int32_t nRed, int32_t nGreen, int32_t nBlue);

// 0xFF000000 + red x 65536 + green x 256 + blue, and the same without alpha.
inline uint32_t OpaqueARGB(int32_t r, int32_t g, int32_t b)
{
    return 0xFF000000u | (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
           static_cast<uint32_t>(b & 255);
}
inline uint32_t PackRGB32(int32_t r, int32_t g, int32_t b)
{
    return OpaqueARGB(r, g, b) & 0x00FFFFFFu;
}

// A 16-bit pixel of the texture format rewritten in the back-buffer format: red and
// blue as they are, the five-bit green doubled into six bits, no alpha bit.
uint16_t TextureToBackBuffer16(uint16_t nPixel, const PIXELFORMAT& tex, const PIXELFORMAT& back);

// Texels of a device that keeps a 16-bit depth's render targets in 32 bits, seen in
// the depth's A1R5G5B5 form and written back. The round trip 16 -> 32 -> 16 gives
// the same value; alpha of 128 or more is opaque.
uint16_t A8R8G8B8ToA1R5G5B5(uint32_t nPixel);
uint32_t A1R5G5B5ToA8R8G8B8(uint16_t nPixel);

// Mix of a fade or palette blend in 256ths: (colour x (256 - w) + w x source) >> 8.
inline int32_t MixChannel(int32_t nColour, int32_t nWeight, int32_t nSource)
{
    return (nColour * (256 - nWeight) + nWeight * nSource) >> 8;
}
// One pixel of the palette-less fade: the source pixel mixed toward (R, G, B) by
// weight a (256 = the source, 0 = the colour). 16-bit: channels expanded to 0-255,
// mixed, reduced, encoded without alpha. 32-bit: bytes mixed, the target's fourth
// byte kept.
uint16_t FadePixel16(uint16_t nSource, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue,
                     const PIXELFORMAT& pf);
uint32_t FadePixel32(uint32_t nSource, uint32_t nTarget, int32_t a, int32_t nRed, int32_t nGreen, int32_t nBlue);

// The texture size a device with the given rules allocates: with bPow2Only every
// value that is not a power of two becomes twice its highest set bit (100 -> 128;
// 0 stays), then with bSquareOnly the smaller value becomes the larger.
void FixTextureSize(int32_t& nWidth, int32_t& nHeight, bool bPow2Only, bool bSquareOnly);
