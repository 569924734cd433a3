// The palette, the transparent colour and colour-keyed bitmaps from files, in every
// windowed back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelFormat.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::PaletteColour;
using drawtest::ReadPixel;

using drawtest::BackEnd;
using drawtest::BackEndName;
class PaletteFileTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    bool D3D() const { return GetParam().bDirect3D; }
    int32_t Depth() const { return GetParam().nDepth; }
};

TEST_P(PaletteFileTest, PaletteComesFromThePixelsOfThePaletteBitmap)
{
    // The palette bitmap is written to the working directory before the device opens, so
    // DDLoadPaletteFromFile reads it back from disk.
    ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", drawtest::PaletteBitmap()));
    ASSERT_TRUE(Open(D3D(), Depth()));
    ASSERT_TRUE(DDLoadPaletteFromFile(CurrentPalette, "Palette.bmp"));
    // The sampled indices include both ends of the palette and entries inside and outside the
    // first and last ten, so the flag rule below is checked on each side of its boundaries.
    for (int32_t k : {0, 1, 7, 100, 200, 255}) {
        const RGBQUAD q = PaletteColour(k);
        const PALETTEENTRY& e = CurrentPalette[k];
        // In 16-bit DirectDraw each entry holds the channel cut to its field width. For example, a
        // red of 200 is expected as 200 >> 3 = 25, and a green of 200 as 200 >> 2 = 50, because
        // green has six bits.
        if (!D3D() && Depth() == 16) {  // raw channels of R5G6B5
            EXPECT_EQ(q.rgbRed >> 3, e.peRed) << k;
            EXPECT_EQ(q.rgbGreen >> 2, e.peGreen) << k;
            EXPECT_EQ(q.rgbBlue >> 3, e.peBlue) << k;
        } else if (D3D() && Depth() == 16) {  // 0-255 from five bits
            // The tolerance of 9 covers the low three bits dropped from each channel, worth up to
            // 7, and the rounding when the five bits are spread back over 0-255.
            EXPECT_NEAR(q.rgbRed, e.peRed, 9) << k;
            EXPECT_NEAR(q.rgbGreen, e.peGreen, 9) << k;
            EXPECT_NEAR(q.rgbBlue, e.peBlue, 9) << k;
        } else {
            EXPECT_EQ(q.rgbRed, e.peRed) << k;
            EXPECT_EQ(q.rgbGreen, e.peGreen) << k;
            EXPECT_EQ(q.rgbBlue, e.peBlue) << k;
        }
        // Flags are checked only for Direct3D. Entries 0-9 and 246-255 are expected PC_EXPLICIT,
        // and every entry between them PC_RESERVED.
        if (D3D()) {
            EXPECT_EQ((k < 10 || k > 245) ? PC_EXPLICIT : PC_RESERVED, e.peFlags) << k;
        }
    }

    // Given a file name, DDSetTransmit returns 1 when it has taken the transparent colour from the
    // bitmap.
    ASSERT_EQ(1, DDSetTransmit("Palette.bmp"));
    const RGBQUAD q = PaletteColour(0);  // the top-left pixel
    if (D3D()) {
        if (Depth() == 32) {
            // In 32-bit Direct3D the key bytes are ordered blue, green, red, and BackTransparent
            // holds the opaque ARGB form. The plain transparent values are expected to stay 0.
            EXPECT_EQ(q.rgbBlue, DeviceState->ColorKey32[0]);
            EXPECT_EQ(q.rgbRed, DeviceState->ColorKey32[2]);
            EXPECT_EQ(OpaqueARGB(q.rgbRed, q.rgbGreen, q.rgbBlue), DeviceState->BackTransparent);
            EXPECT_EQ(0u, DeviceState->Transparent);
            EXPECT_EQ(0u, SurfaceTransparent);
        } else {
            // In 16-bit Direct3D the surface value is the A1R5G5B5 encoding with each channel cut
            // to five bits and the alpha bit 0x8000 set.
            EXPECT_EQ(0x8000u | EncodeMasked(PIXELFORMAT_A1R5G5B5, q.rgbRed >> 3, q.rgbGreen >> 3, q.rgbBlue >> 3),
                      SurfaceTransparent);
            EXPECT_EQ(q.rgbBlue, DeviceState->ColorKey16[0]);  // colour-table entry 0
            EXPECT_EQ(q.rgbGreen, DeviceState->ColorKey16[1]);
            EXPECT_EQ(q.rgbRed, DeviceState->ColorKey16[2]);
        }
    } else if (Depth() == 32) {
        // Only the low 24 bits are compared, so the top byte of the 32-bit DirectDraw value does
        // not matter.
        EXPECT_EQ(PackRGB32(q.rgbRed, q.rgbGreen, q.rgbBlue), SurfaceTransparent & 0xFFFFFF);
        EXPECT_EQ(q.rgbBlue, DirectDrawState->ColorKey32[0]);
        EXPECT_EQ(q.rgbGreen, DirectDrawState->ColorKey32[1]);
        EXPECT_EQ(q.rgbRed, DirectDrawState->ColorKey32[2]);
    } else {
        EXPECT_EQ(EncodeMasked(PIXELFORMAT_R5G6B5, q.rgbRed >> 3, q.rgbGreen >> 2, q.rgbBlue >> 3), SurfaceTransparent);
    }
}

TEST_P(PaletteFileTest, ColourKeyedBitmapLeavesTheBackgroundWhereItIsTransparent)
{
    ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", drawtest::PaletteBitmap()));
    // The left half of the 32x32 bitmap is palette number 0, the colour DDSetTransmit takes from
    // the top-left pixel, and the right half is number 100.
    ASSERT_TRUE(kstest::WriteFileBytes("Chara.bmp", drawtest::Bitmap8(32, 32, [](int32_t x, int32_t) {
                                           return x < 16 ? 0 : 100;
                                       })));
    ASSERT_TRUE(Open(D3D(), Depth()));
    ASSERT_TRUE(DDLoadPaletteFromFile(CurrentPalette, "Palette.bmp"));
    ASSERT_EQ(1, DDSetTransmit("Palette.bmp"));
    DDSURFACEDATA sd;
    // The third argument 1 requests a colour-keyed surface, and the return value 0 means success.
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "Chara.bmp", 1, ColorDepth, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(32, sd.nWidth);
    EXPECT_STREQ("Chara.bmp", sd.szFileName);

    DDFillSurface(&BackBuffer, 200);
    // The two sample points lie in the transparent half (10,10) and the opaque half (30,10), and
    // both are read from the filled background before the blit.
    const uint32_t nBackground = ReadPixel(&BackBuffer, 10, 10), nOther = ReadPixel(&BackBuffer, 30, 10);
    // With the last argument 1 the blit honours the key. The transparent half must leave the
    // background in place, while the other half must change it, and (17,31) must then match
    // (30,10) because it also lies in the number-100 half.
    EXPECT_EQ(S_OK, DDBlt(&BackBuffer, 0, 0, 32, 32, &sd, 0, 0, 1));
    EXPECT_EQ(nBackground, ReadPixel(&BackBuffer, 10, 10));
    EXPECT_NE(nOther, ReadPixel(&BackBuffer, 30, 10));
    EXPECT_EQ(ReadPixel(&BackBuffer, 30, 10), ReadPixel(&BackBuffer, 17, 31));
}

TEST_P(PaletteFileTest, MirroredCellsOfABitmap)
{
    // 100 x 2, every column its own colour: cells of 32 are reversed, the last 4 columns dropped.
    ASSERT_TRUE(kstest::WriteFileBytes("Strip.bmp", drawtest::Bitmap24(100, 2, [](int32_t x, int32_t) {
                                           // Column x gets red 2x, green 255 - 2x and blue 64, and
                                           // 2x stays below 256 for x up to 99, so no two columns
                                           // share a colour.
                                           return static_cast<uint32_t>(((x * 2) << 16) | (255 - x * 2) << 8 | 64);
                                       })));
    ASSERT_TRUE(Open(D3D(), Depth()));
    DDSURFACEDATA plain, mirrored;
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&plain, "Strip.bmp", 0, ColorDepth, 0, 0, 0, 0, 0, 0, 0));
    // The ninth argument 32 sets the width of each mirrored cell, and the plain surface passes 0.
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&mirrored, "Strip.bmp", 0, ColorDepth, 0, 0, 0, 0, 32, 0, 0));
    EXPECT_EQ(32, mirrored.nMirrorWidth);
    // Each mirrored column must show the plain column MirrorIndex gives. For example, x = 50 lies
    // in the cell starting at 32, so it shows 32 + 31 - 18 = 45.
    for (int32_t x : {0, 1, 31, 32, 50, 95})
        EXPECT_EQ(ReadPixel(&plain, MirrorIndex(x, 32), 1), ReadPixel(&mirrored, x, 1)) << x;
    // Columns 96 to 99 hold no whole cell: DirectDraw keeps the surface's fill
    // there, Direct3D its cleared transparent texels.
    const uint32_t nEmpty = D3D() ? 0u : PalNumToRGB(0);
    for (int32_t x = 96; x < 100; ++x) {
        // The mask keeps the colour bits only: 16 bits at depth 16 and 24 bits at depth 32.
        EXPECT_EQ(nEmpty, ReadPixel(&mirrored, x, 1) & (Depth() == 16 ? 0xFFFF : 0xFFFFFF)) << x;
        // The plain surface does hold a different value in these columns, so the mirrored
        // surface's value cannot come from the picture itself.
        EXPECT_NE(nEmpty, ReadPixel(&plain, x, 1) & (Depth() == 16 ? 0xFFFF : 0xFFFFFF)) << x;
    }
}

TEST_P(PaletteFileTest, MissingFilesFailAndDamagedPaletteBitmapsAreReadSafely)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    EXPECT_FALSE(DDLoadPaletteFromFile(CurrentPalette, "missing.bmp"));
    EXPECT_EQ(0, DDSetTransmit("missing.bmp"));
    DDSURFACEDATA sd;
    // Error code 8 is the code SurfaceErrorToken names LOADIMAGE_ERR in the arithmetic tests.
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, "missing.bmp", 0, ColorDepth, 0, 0, 0, 0, 0, 0, 0));
    // Too small for the palette block: only pixels inside the bitmap are read.
    ASSERT_TRUE(kstest::WriteFileBytes("Small.bmp", drawtest::Bitmap8(8, 10, [](int32_t, int32_t) { return 3; })));
    // Loading an 8x10 bitmap still succeeds, and entry 255, beyond the pixels the bitmap has, is
    // expected to carry the red of PaletteColour(255).
    EXPECT_TRUE(DDLoadPaletteFromFile(CurrentPalette, "Small.bmp"));
    EXPECT_EQ(PaletteColour(255).rgbRed, CurrentPalette[255].peRed);
    ASSERT_TRUE(kstest::WriteFileBytes("Broken.bmp", {'B', 'M', 1, 2, 3}));
    // Five bytes with only the signature must be reported as a failure rather than read.
    EXPECT_FALSE(DDLoadPaletteFromFile(CurrentPalette, "Broken.bmp"));
}

// The suite runs in four windowed back ends, DirectDraw and Direct3D each at 16 and 32 bits, and
// BackEndName gives each instance its name.
INSTANTIATE_TEST_SUITE_P(Windowed, PaletteFileTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         BackEndName);

}  // namespace
