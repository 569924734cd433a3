// Bitmaps in every form the system loader takes: the check lets each through with
// what its headers say and refuses what lies outside the file or its rows; each
// form, loaded by either back end, draws its picture the right way up with its
// transparent colour left out; the steps that need a colour table refuse a file
// without one.
#include <gtest/gtest.h>
#include <d3dx9.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "library/core/ComRelease.h"
#include "library/draw/BitmapCheck.h"
#include "library/draw/BitmapDib.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/support/BitmapForms.h"

namespace {

using drawtest::BackEnd;
using kstest::BitmapSpec;

// Overwrites the four bytes at nPos with v in the host's byte order, which on this platform is the
// little-endian order of the bitmap headers; nPos + 4 must lie inside b.
void Put32(std::vector<uint8_t>& b, size_t nPos, int32_t v)
{
    memcpy(&b[nPos], &v, 4);
}
// The two-byte form of Put32, used here for the bit-count field at offset 28.
void Put16(std::vector<uint8_t>& b, size_t nPos, int16_t v)
{
    memcpy(&b[nPos], &v, 2);
}

// Every form encodes the same test picture at its own depth, so a form can be checked and drawn
// against one known picture.
std::vector<uint8_t> FormFile(const BitmapSpec& spec)
{
    return kstest::BuildBitmap(spec, kstest::TestPicture(spec.nBits));
}

// An unknown name records a non-fatal failure and yields the first form, so the caller still gets
// a buildable spec and the test goes on.
BitmapSpec Form(const char* szName)
{
    for (const BitmapSpec& s : kstest::BitmapForms())
        if (strcmp(s.szName, szName) == 0) return s;
    ADD_FAILURE() << "no form " << szName;
    return kstest::BitmapForms()[0];
}

// The size is passed twice, as the bytes at hand and as the file's size, so the check sees the
// whole file; lpForm, when given, receives what the headers describe.
BitmapFault Check(const std::vector<uint8_t>& b, BITMAPFORM* lpForm = nullptr)
{
    return CheckBitmapBytes(b.data(), b.size(), b.size(), lpForm);
}

TEST(BitmapFormCheckTest, EveryFormPassesWithWhatItsHeadersSay)
{
    for (const BitmapSpec& spec : kstest::BitmapForms()) {
        const std::vector<uint8_t> b = FormFile(spec);
        BITMAPFORM form;
        ASSERT_EQ(BITMAP_OK, Check(b, &form)) << spec.szName;
        EXPECT_EQ(spec.nInfoSize, form.nInfoSize) << spec.szName;
        EXPECT_EQ(13, form.nWidth) << spec.szName;
        EXPECT_EQ(7, form.nHeight) << spec.szName;
        EXPECT_EQ(spec.bTopDown, form.bTopDown) << spec.szName;
        EXPECT_EQ(spec.nBits, form.nBits) << spec.szName;
        EXPECT_EQ(spec.nCompression, form.nCompression) << spec.szName;
        // The check reports a full colour table of 1 << nBits entries for depths of 8 or less (16
        // for a 4-bit form) and none for deeper forms.
        EXPECT_EQ(spec.nBits <= 8 ? 1u << spec.nBits : 0u, form.nColours) << spec.szName;
        // A file cut anywhere inside its headers, table or pixels is short.
        for (size_t n : {b.size() - 1, static_cast<size_t>(form.nOffset), static_cast<size_t>(14 + spec.nInfoSize)})
            EXPECT_NE(BITMAP_OK, CheckBitmapBytes(b.data(), n, n)) << spec.szName << " cut to " << n;
    }
}

TEST(BitmapFormCheckTest, OnlyTheInformationHeaderSizesOfTheBitmapVersionsPass)
{
    std::vector<uint8_t> b = FormFile(Form("24-bit"));
    // The 24-bit form has a 40-byte header ending at 14 + 40 = 54; inserting 84 zero bytes there
    // keeps a 124-byte header inside the file, and the pixel offset at 10 moves to 138 to match.
    b.insert(b.begin() + 54, 124 - 40, 0);  // room for the largest header
    Put32(b, 10, 14 + 124);
    // The refused sizes include the 12-byte core header, sizes one off an accepted one, one far
    // too large and a negative one; each must give BITMAP_HEADER.
    for (int32_t nSize : {0, 12, 16, 39, 41, 64, 92, 123, 125, 1000, -40}) {
        Put32(b, 14, nSize);
        EXPECT_EQ(BITMAP_HEADER, Check(b)) << nSize;
    }
    for (int32_t nSize : {40, 52, 56, 108, 124}) {
        Put32(b, 14, nSize);
        EXPECT_EQ(BITMAP_OK, Check(b)) << nSize;
    }
}

// One damaged file, its name for failure messages and the fault the check must report for it.
struct DamagedForm {
    const char* szName;
    std::vector<uint8_t> bytes;
    BitmapFault nExpected;
};

// Position of a run-length file's stream.
size_t StreamAt(const std::vector<uint8_t>& b)
{
    // The pixel-data offset at byte 10, which for a run-length form is where the stream starts.
    uint32_t n;
    memcpy(&n, &b[10], 4);
    return n;
}

// A run-length file of the test picture with its stream replaced.
std::vector<uint8_t> WithStream(const char* szForm, const std::vector<uint8_t>& stream)
{
    // The headers and colour table are kept and the old stream is cut off; the file size at offset
    // 2 and the image size at offset 34 are then rewritten, so only the stream differs from a good
    // file.
    std::vector<uint8_t> b = FormFile(Form(szForm));
    b.resize(StreamAt(b));
    b.insert(b.end(), stream.begin(), stream.end());
    Put32(b, 2, static_cast<int32_t>(b.size()));
    Put32(b, 34, static_cast<int32_t>(stream.size()));
    return b;
}

std::vector<DamagedForm> DamagedForms()
{
    std::vector<DamagedForm> cases;
    // Each case stores its own copy of the bytes, so reusing b for the next case leaves earlier
    // cases as they were.
    auto add = [&](const char* szName, std::vector<uint8_t> b, BitmapFault n) { cases.push_back({szName, b, n}); };
    // Run-length streams (the picture is 13 dots wide and 7 rows high).
    add("runs ending without the end code", WithStream("8-bit RLE", {5, 1, 0, 0, 3, 2}), BITMAP_OK);
    // One dot, then seven end-of-line codes (fourteen zero bytes) take the position past the
    // seventh and last row; the runs of 200 that follow are not refused.
    add("runs going on after the top row", WithStream("8-bit RLE", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                    200, 7, 200, 7}),
        BITMAP_OK);
    // A jump of 13 right and 6 up from the first dot lands just past the last column of row 6,
    // which is still allowed; 0, 1 then ends the bitmap.
    add("jump to the last row", WithStream("8-bit RLE", {0, 2, 13, 6, 0, 1}), BITMAP_OK);
    // 10 + 4 = 14 dots, one more than the row's 13.
    add("run past the row's end", WithStream("8-bit RLE", {10, 1, 4, 1, 0, 1}), BITMAP_RUNS);
    add("one run longer than the row", WithStream("8-bit RLE", {14, 1, 0, 1}), BITMAP_RUNS);
    // Ten dots plus a literal run of four reach 14, past the 13-dot row.
    add("literal run past the row's end", WithStream("8-bit RLE", {10, 1, 0, 4, 1, 2, 3, 4, 0, 1}), BITMAP_RUNS);
    // The literal run claims five bytes, but only three follow.
    add("literal run cut by the stream's end", WithStream("8-bit RLE", {0, 5, 1, 2, 3}), BITMAP_RUNS);
    // A literal run of three bytes must be padded to an even length; the pad byte is missing.
    add("literal run's padding cut", WithStream("8-bit RLE", {0, 3, 1, 2, 3}), BITMAP_RUNS);
    // Nine 4-bit dots take five bytes, plus padding to six; only four follow.
    add("4-bit literal run cut", WithStream("4-bit RLE", {0, 9, 0x12, 0x34, 0x56, 0x78}), BITMAP_RUNS);
    // Two runs of seven 4-bit dots make 14, past the row.
    add("4-bit run past the row's end", WithStream("4-bit RLE", {7, 0x12, 7, 0x12, 0, 1}), BITMAP_RUNS);
    // A jump 14 right from column 0 passes column 13, the end of the row.
    add("jump right past the row", WithStream("8-bit RLE", {0, 2, 14, 0, 0, 1}), BITMAP_RUNS);
    // A jump 7 up from row 0 reaches row 7; the picture's rows are 0 to 6.
    add("jump above the top row", WithStream("8-bit RLE", {0, 2, 0, 7, 0, 1}), BITMAP_RUNS);
    add("jump cut by the stream's end", WithStream("8-bit RLE", {0, 2, 1}), BITMAP_RUNS);
    // An image size of 0 is read as an empty stream, even though stream bytes follow.
    std::vector<uint8_t> b = WithStream("8-bit RLE", {0, 1});
    Put32(b, 34, 0);
    add("no stream", b, BITMAP_RUNS);
    b = WithStream("8-bit RLE", {0, 1});
    // The image size claims three bytes where the file holds two, so the stream runs off the
    // file's end.
    Put32(b, 34, 3);
    add("stream size beyond the file", b, BITMAP_SHORT);
    b = FormFile(Form("8-bit RLE"));
    // A negative height marks rows stored top-down, which the check refuses for run-length forms.
    Put32(b, 22, -7);
    add("top-down runs", b, BITMAP_FORMAT);
    b = FormFile(Form("8-bit RLE"));
    // 60000 x 60000 dots at one byte each is 3.6 billion bytes, refused from the headers alone
    // before anything is unpacked.
    Put32(b, 18, 60000);
    Put32(b, 22, 60000);
    add("runs unpacking to 3.6 GB", b, BITMAP_SIZE);
    b = FormFile(Form("8-bit RLE"));
    // The bit count says 4 while the compression still names 8-bit runs.
    Put16(b, 28, 4);
    add("8-bit runs marked 4-bit", b, BITMAP_FORMAT);
    // Depth, compression and masks.
    b = FormFile(Form("24-bit"));
    Put32(b, 30, BI_BITFIELDS);
    add("24-bit with masks", b, BITMAP_FORMAT);
    b = FormFile(Form("8-bit"));
    Put32(b, 30, BI_BITFIELDS);
    add("8-bit with masks", b, BITMAP_FORMAT);
    b = FormFile(Form("24-bit"));
    Put32(b, 30, 4);
    add("JPEG inside", b, BITMAP_FORMAT);
    b = FormFile(Form("24-bit"));
    Put32(b, 30, 6);
    add("masks with alpha after the header", b, BITMAP_FORMAT);
    b = FormFile(Form("24-bit"));
    Put16(b, 28, 2);
    add("2-bit", b, BITMAP_FORMAT);
    b = FormFile(Form("16-bit 5-6-5 masks"));
    // The 40-byte header of this form is followed by its masks, and a pixel offset of 54 lays the
    // pixels over them.
    Put32(b, 10, 14 + 40);
    add("pixels over the masks", b, BITMAP_OFFSET);
    b = FormFile(Form("4-bit"));
    // The 4-bit table is 16 entries of 4 bytes from 54 to 118; an offset of 114 points into its
    // last entry.
    Put32(b, 10, 14 + 40 + 60);
    add("pixels over the last colour", b, BITMAP_OFFSET);
    b = FormFile(Form("32-bit"));
    // Offset 46 is the number of colours used; more than 256 is refused.
    Put32(b, 46, 257);
    add("32-bit with 257 colours", b, BITMAP_FORMAT);
    b = FormFile(Form("32-bit"));
    // Two table entries add 8 bytes after the header, which the pixel offset of 54 overlaps.
    Put32(b, 46, 2);
    add("32-bit with a colour table over its pixels", b, BITMAP_OFFSET);
    // Sizes.
    b = FormFile(Form("1-bit"));
    Put32(b, 18, 65536);
    add("wider than the loader takes", b, BITMAP_SIZE);
    b = FormFile(Form("1-bit"));
    Put32(b, 22, 65536);
    add("higher than the loader takes", b, BITMAP_SIZE);
    b = FormFile(Form("1-bit"));
    // The smallest 32-bit integer has no positive counterpart, so it cannot be turned into a row
    // count and must be refused as a size.
    Put32(b, 22, static_cast<int32_t>(0x80000000));
    add("height of the smallest integer", b, BITMAP_SIZE);
    b = FormFile(Form("1-bit top-down"));
    // 70000 top-down rows of 13 one-bit dots, each padded to 4 bytes, need 280000 bytes of pixels.
    Put32(b, 22, -70000);
    add("top-down rows beyond the file", b, BITMAP_SHORT);
    b = FormFile(Form("32-bit top-down"));
    // Dropping the last byte cuts the last row short.
    b.pop_back();
    add("32-bit top-down cut", b, BITMAP_SHORT);
    return cases;
}

TEST(BitmapFormCheckTest, WhatLiesOutsideTheFileOrItsRowsIsRefused)
{
    for (const DamagedForm& c : DamagedForms()) EXPECT_EQ(c.nExpected, Check(c.bytes)) << c.szName;
}

// The same cases as the in-memory check, read from disk, where a run-length stream must be read
// whole, not only the part near the headers.
TEST(BitmapFormCheckTest, TheFileCheckReadsARunLengthStreamWhole)
{
    kstest::TempDir dir;
    int32_t n = 0;
    for (const DamagedForm& c : DamagedForms()) {
        const std::string strName = "form" + std::to_string(n++) + ".bmp";
        ASSERT_TRUE(kstest::WriteFileBytes(strName, c.bytes));
        EXPECT_EQ(c.nExpected, CheckBitmapFile(strName.c_str())) << c.szName;
    }
    // A stream far from the headers.
    std::vector<uint8_t> b = FormFile(Form("8-bit RLE"));
    const size_t nAt = StreamAt(b);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(nAt), 5000, 0xEE);
    // 5000 filler bytes push the stream away from the headers, and the offset at 10 follows it, so
    // the check has to seek to the offset rather than read on from the colour table.
    Put32(b, 10, static_cast<int32_t>(nAt + 5000));
    ASSERT_TRUE(kstest::WriteFileBytes("Far.bmp", b));
    BITMAPFORM form;
    EXPECT_EQ(BITMAP_OK, CheckBitmapFile("Far.bmp", &form));
    EXPECT_EQ(nAt + 5000, form.nOffset);
    b.back() = 7;  // the end code becomes a run past the row
    b.push_back(1);
    // The image size must take in the added byte: the file's length less the stream's start.
    Put32(b, 34, static_cast<int32_t>(b.size() - nAt - 5000));
    ASSERT_TRUE(kstest::WriteFileBytes("Far.bmp", b));
    EXPECT_EQ(BITMAP_OK, CheckBitmapFile("Far.bmp"));  // after the end of the top row: ignored
}

// Each form loaded by each back end and drawn over a filled back buffer.
class BitmapFormDrawTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
        ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", PaletteFile()));
        ASSERT_TRUE(DDLoadPaletteFromFile(CurrentPalette, "Palette.bmp"));
        memcpy(SavedPalette, CurrentPalette, sizeof SavedPalette);
        // As the Game sets a configured transparent colour (magenta).
        ASSERT_EQ(1, DDSetTransmit("Palette.bmp"));
        // At 16 bits the key bytes are written straight into the state of whichever back end is
        // open, taken from DeviceState when it is set and from DirectDrawState otherwise; at other
        // depths the key is set through DDSetTransmit.
        if (ColorDepth == 16) {
            uint8_t* key = DeviceState ? DeviceState->ColorKey16 : DirectDrawState->ColorKey16;
            key[0] = 255, key[1] = 0, key[2] = 255;
        } else {
            DDSetTransmit(255, 0, 255);
        }
    }

    // The palette bitmap: the picture's colours first, entry 0 (the top-left dot)
    // magenta.
    static std::vector<uint8_t> PaletteFile()
    {
        kstest::BitmapPicture p = kstest::TestPicture(8);
        // Entries past the picture's own colours are filled out to 256 so the table is full.
        for (int32_t i = static_cast<int32_t>(p.colours.size()); i < 256; ++i)
            p.colours.push_back({static_cast<BYTE>(i), 64, static_cast<BYTE>(255 - i), 0});
        p.nWidth = 16;
        p.nHeight = 24;
        p.pixels.clear();
        // Rows 0 to 7 are all entry 0; rows 8 to 23 walk the entries in order, (y - 8) * 16 + x,
        // from 0 at row 8 column 0 to 255 at row 23 column 15.
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 16; ++x) p.pixels.push_back(static_cast<uint8_t>(y >= 8 ? (y - 8) * 16 + x : 0));
        return kstest::BuildBitmap(Form("8-bit"), p);
    }

    // The back buffer's colour at (x, y) as 0x00RRGGBB.
    static uint32_t ScreenColour(int32_t x, int32_t y)
    {
        SurfaceLock lock;
        if (!lock.Lock(&BackBuffer)) return 0xDEADBEEF;
        // A 32-bit buffer gives the colour in its low 24 bits; a 16-bit dot is split into channels
        // by the pixel format and each channel widened to 8 bits.
        if (BytesPerPixel == 4) return lock.Row<uint32_t>(y)[x] & 0xFFFFFF;
        const PIXELFORMAT& pf = DeviceState ? BackBufferPixelFormat : TexturePixelFormat;
        const uint16_t p = lock.Row<uint16_t>(y)[x];
        auto channel = [&](int32_t nShift, int32_t nMax) {
            return static_cast<uint32_t>(ExpandChannel(DecodeChannel(p, nShift, nMax), nMax));
        };
        return channel(pf.nRedShift, pf.nRedMax) << 16 | channel(pf.nGreenShift, pf.nGreenMax) << 8 |
               channel(pf.nBlueShift, pf.nBlueMax);
    }

    // True when each of the three channels differs by at most 8, which allows the rounding of 5-
    // and 6-bit channels: 0xFF00FF against 0xF800F8 differs by 7 per channel and passes.
    static bool Close(uint32_t a, uint32_t b)
    {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255)) > 8) return false;
        return true;
    }
};

const uint32_t BACKGROUND = 200;  // palette number of the fill under the picture

TEST_P(BitmapFormDrawTest, EveryFormDrawsItsPictureUprightWithoutItsTransparentColour)
{
    for (const BitmapSpec& spec : kstest::BitmapForms()) {
        const kstest::BitmapPicture pic = kstest::TestPicture(spec.nBits);
        ASSERT_TRUE(kstest::WriteFileBytes("Form.bmp", kstest::BuildBitmap(spec, pic)));
        DDSURFACEDATA sd;
        // A result of 0 means the surface was made; any other value skips drawing this form.
        const int32_t nLoaded = DDCreateSurfaceFromFile(&sd, "Form.bmp", 1, ColorDepth, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(0, nLoaded) << spec.szName;
        if (nLoaded) continue;
        EXPECT_EQ(13, sd.nWidth) << spec.szName;
        EXPECT_EQ(7, sd.nHeight) << spec.szName;
        DDFillSurface(&BackBuffer, BACKGROUND);
        EXPECT_TRUE(SUCCEEDED(DDBlt(&BackBuffer, 20, 30, 13, 7, &sd, 0, 0, 1))) << spec.szName;
        // The dot at (0, 0) lies outside the drawn picture, so it shows the fill as this back end
        // renders it.
        const uint32_t nBackground = ScreenColour(0, 0);
        int32_t nWrong = 0;
        for (int32_t y = 0; y < pic.nHeight; ++y)
            for (int32_t x = 0; x < pic.nWidth; ++x) {
                const uint8_t n = pic.At(x, y);
                const RGBQUAD& q = pic.colours[n];
                // Dots of colour 0, the magenta top-left colour, must let the fill show through;
                // every other dot must show its table colour.
                const uint32_t nExpected = n == 0 ? nBackground : static_cast<uint32_t>(q.rgbRed) << 16 |
                                                                      static_cast<uint32_t>(q.rgbGreen) << 8 |
                                                                      q.rgbBlue;
                const uint32_t nSeen = ScreenColour(20 + x, 30 + y);
                // Every wrong dot is counted, but only the first three of a form are reported.
                if (!Close(nExpected, nSeen) && nWrong++ < 3)
                    ADD_FAILURE() << spec.szName << " at " << x << ", " << y << ": " << std::hex << nSeen
                                  << " instead of " << nExpected;
            }
        EXPECT_EQ(0, nWrong) << spec.szName;
        DDReleaseSurface(&sd);
    }
}

TEST_P(BitmapFormDrawTest, TheTransparentColourComesFromTheTopLeftDotOfAnyForm)
{
    // What the palette bitmap gives with the colour keys as they are now.
    ASSERT_EQ(1, DDSetTransmit("Palette.bmp"));
    // The key the palette bitmap gives is the reference every form's top-left dot must reproduce.
    const uint32_t nKey = SurfaceTransparent;
    for (const BitmapSpec& spec : kstest::BitmapForms()) {
        ASSERT_TRUE(kstest::WriteFileBytes("Form.bmp", FormFile(spec)));
        EXPECT_EQ(1, DDSetTransmit("Form.bmp")) << spec.szName;
        EXPECT_EQ(nKey, SurfaceTransparent) << spec.szName;
    }
}

TEST_P(BitmapFormDrawTest, OnlyAnEightBitFileGivesAPalette)
{
    for (const BitmapSpec& spec : kstest::BitmapForms()) {
        ASSERT_TRUE(kstest::WriteFileBytes("Form.bmp", FormFile(spec)));
        PALETTEENTRY palette[PALETTE_SIZE] = {};
        // Only an 8-bit file may yield a palette; every other depth must fail.
        EXPECT_EQ(spec.nBits == 8, DDLoadPaletteFromFile(palette, "Form.bmp")) << spec.szName;
        if (spec.nBits == 8) {
            // An entry outside the picture's dots keeps its colour-table colour.
            const RGBQUAD q = kstest::TestPicture(8).colours[9];
            EXPECT_EQ(q.rgbRed, palette[9].peRed) << spec.szName;
            EXPECT_EQ(q.rgbGreen, palette[9].peGreen) << spec.szName;
            EXPECT_EQ(q.rgbBlue, palette[9].peBlue) << spec.szName;
        }
    }
}

// Both back ends, each at 16 and 32 bits.
INSTANTIATE_TEST_SUITE_P(Windowed, BitmapFormDrawTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         drawtest::BackEndName);

// A 32-bit texture takes its texels from the loaded picture instead of through
// D3DX's loader: for every form, with the colour key among the picture's colours,
// the copy holds texel for texel what D3DX's loader gives (reading the file, or the
// plain copy of a form it reads otherwise) into a surface larger than the picture.
// Another format, or a picture larger than the surface, is left to D3DX.
class PictureCopyTest : public BitmapFormDrawTest {
protected:
    // The surface lives in system memory and is filled with 0x5A bytes, so any texel neither
    // writer touches can be told apart; it is null if creation fails.
    static IDirect3DSurface9* Surface(UINT nWidth, UINT nHeight, D3DFORMAT nFormat)
    {
        IDirect3DSurface9* lpSurface = nullptr;
        if (FAILED(lpDevice->CreateOffscreenPlainSurface(nWidth, nHeight, nFormat, D3DPOOL_SYSTEMMEM, &lpSurface,
                                                         nullptr)))
            return nullptr;
        D3DLOCKED_RECT lock;
        if (SUCCEEDED(lpSurface->LockRect(&lock, nullptr, 0))) {
            memset(lock.pBits, 0x5A, static_cast<size_t>(lock.Pitch) * nHeight);  // not what either writes
            lpSurface->UnlockRect();
        }
        return lpSurface;
    }
    // Reads every texel row by row using the lock's pitch, 4 bytes each for A8R8G8B8 and 2
    // otherwise; a failed lock gives an empty vector.
    static std::vector<uint32_t> Texels(IDirect3DSurface9* lpSurface)
    {
        std::vector<uint32_t> texels;
        D3DSURFACE_DESC desc;
        D3DLOCKED_RECT lock;
        if (FAILED(lpSurface->GetDesc(&desc)) || FAILED(lpSurface->LockRect(&lock, nullptr, D3DLOCK_READONLY)))
            return texels;
        for (UINT y = 0; y < desc.Height; ++y) {
            const uint8_t* pRow = static_cast<const uint8_t*>(lock.pBits) + static_cast<size_t>(y) * lock.Pitch;
            const size_t nBytes = desc.Format == D3DFMT_A8R8G8B8 ? 4 : 2;
            for (UINT x = 0; x < desc.Width; ++x) {
                uint32_t v = 0;
                memcpy(&v, pRow + x * nBytes, nBytes);
                texels.push_back(v);
            }
        }
        lpSurface->UnlockRect();
        return texels;
    }
};

TEST_P(PictureCopyTest, TheCopyHoldsWhatTheLoaderGivesForEveryForm)
{
    const D3DCOLOR nKey = OpaqueARGB(255, 0, 255);
    for (const BitmapSpec& spec : kstest::BitmapForms()) {
        // The picture's colour 0 (the top-left dots) is the key, magenta.
        ASSERT_TRUE(kstest::WriteFileBytes("Form.bmp", FormFile(spec)));
        BITMAPFORM form;
        HBITMAP hPicture = LoadBitmapDib("Form.bmp", &form);
        ASSERT_NE(nullptr, hPicture) << spec.szName;
        // 16 x 8 is larger than the 13 x 7 picture, so the texels outside the picture are compared
        // too.
        IDirect3DSurface9* lpCopy = Surface(16, 8, D3DFMT_A8R8G8B8);
        IDirect3DSurface9* lpLoaded = Surface(16, 8, D3DFMT_A8R8G8B8);
        ASSERT_TRUE(lpCopy && lpLoaded);
        EXPECT_TRUE(DDCopyPictureToSurface(hPicture, lpCopy, nKey)) << spec.szName;
        HRESULT hr;
        // When D3DX reads this form itself, the reference comes from the file; otherwise it comes
        // from a plain bitmap rewritten from the loaded picture.
        if (TextureLoaderReadsForm(form)) {
            hr = D3DXLoadSurfaceFromFileA(lpLoaded, nullptr, nullptr, "Form.bmp", nullptr, D3DX_FILTER_NONE, nKey,
                                          nullptr);
        } else {
            const std::vector<uint8_t> plain = PlainBitmapFile(hPicture);
            hr = D3DXLoadSurfaceFromFileInMemory(lpLoaded, nullptr, nullptr, plain.data(),
                                                 static_cast<UINT>(plain.size()), nullptr, D3DX_FILTER_NONE, nKey,
                                                 nullptr);
        }
        EXPECT_EQ(D3D_OK, hr) << spec.szName;
        const std::vector<uint32_t> copied = Texels(lpCopy), loaded = Texels(lpLoaded);
        ASSERT_EQ(16u * 8u, copied.size());
        int32_t nKeyed = 0;
        for (size_t i = 0; i < copied.size(); ++i) {
            EXPECT_EQ(loaded[i], copied[i]) << spec.szName << " texel " << i % 16 << ", " << i / 16;
            // Counts dots inside the 13 x 7 picture that hold the key's colour with a zero alpha
            // byte.
            nKeyed += i % 16 < 13 && i / 16 < 7 && copied[i] == (nKey & 0x00FFFFFFu);
        }
        EXPECT_GT(nKeyed, 0) << spec.szName;  // the key's dots were there to be cleared
        ReleaseCom(lpCopy);
        ReleaseCom(lpLoaded);

        IDirect3DSurface9* lpSixteen = Surface(16, 8, D3DFMT_A1R5G5B5);
        IDirect3DSurface9* lpSmall = Surface(8, 8, D3DFMT_A8R8G8B8);
        ASSERT_TRUE(lpSixteen && lpSmall);
        // A 16-bit format and a surface smaller than the picture are both refused, and the small
        // surface keeps all 64 of its filler texels.
        EXPECT_FALSE(DDCopyPictureToSurface(hPicture, lpSixteen, nKey)) << spec.szName;
        EXPECT_FALSE(DDCopyPictureToSurface(hPicture, lpSmall, nKey)) << spec.szName;
        EXPECT_EQ(std::vector<uint32_t>(64, 0x5A5A5A5Au), Texels(lpSmall)) << spec.szName;
        ReleaseCom(lpSixteen);
        ReleaseCom(lpSmall);
        DeleteObject(hPicture);
    }
}

// Only Direct3D at 32 bits, the one case that makes 32-bit textures.
INSTANTIATE_TEST_SUITE_P(Windowed, PictureCopyTest, ::testing::Values(BackEnd{true, 32}), drawtest::BackEndName);

}  // namespace

namespace {

// Found by the fuzz driver: a 13 x 32768 run-length bitmap (well-formed, 220 bytes)
// made Direct3D's loader write past a texture the device cannot make that high.
class TallBitmapTest : public drawtest::DrawTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TallBitmapTest, ABitmapBeyondTheDevicesTexturesIsNotLoadedIntoOne)
{
    ASSERT_TRUE(Open(true, 32));
    // Twice the device's largest texture height, so no texture could hold the picture.
    const int32_t nHeight = static_cast<int32_t>(DeviceState->Caps.MaxTextureHeight) * 2;
    kstest::BitmapPicture p;
    p.nWidth = 13;
    p.nHeight = nHeight;
    p.colours = kstest::TestPicture(8).colours;
    // Every dot is colour 3, so the runs keep the file small however tall it is.
    p.pixels.assign(static_cast<size_t>(13) * nHeight, 3);
    const BitmapSpec spec = Form(GetParam() == 8 ? "8-bit RLE" : "4-bit RLE");
    ASSERT_TRUE(kstest::WriteFileBytes("Tall.bmp", kstest::BuildBitmap(spec, p)));
    // The file is well formed, so the check passes; the refusal has to come from the loader.
    ASSERT_EQ(BITMAP_OK, CheckBitmapFile("Tall.bmp"));
    DDSURFACEDATA sd;
    EXPECT_NE(0, DDCreateSurfaceFromFile(&sd, "Tall.bmp", 1, ColorDepth, 0, 0, 0, 0, 0, 0, 0));
    // sd.lpDT may be null after a failed load, so the texture is looked at only through it.
    EXPECT_EQ(nullptr, sd.lpDT ? sd.lpDT->lpTexture : nullptr);
    const std::string strLog = kstest::ReadFileText("Report_Test.txt");
    EXPECT_NE(std::string::npos, strLog.find("上記の理由でテクスチャの描画が失敗する可能性があります。(Tall.bmp)"));
    DDReleaseSurface(&sd);
}

// Both run-length depths, 4-bit and 8-bit.
INSTANTIATE_TEST_SUITE_P(Runs, TallBitmapTest, ::testing::Values(4, 8));

}  // namespace
