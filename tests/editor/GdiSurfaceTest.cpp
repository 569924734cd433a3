// The Editor's GDI surfaces on real memory DCs: DIB sections in the palette and in
// true colour, bitmap files checked before they are read (and honoured as their
// headers say), mirroring and masks, masked blits, lines, grids and text.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/BitmapFile.h"
#include "library/core/PathUtil.h"
#include "library/draw/BitmapCheck.h"
#include "library/window/GdiSurface.h"
#include "library/window/GlobalPalette.h"
#include "library/window/SurfaceBits.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

using kstest::ByteBuilder;
using kstest::MessageBoxLog;

namespace {

// Suffixes the loader appends to the file name in its message box. The tests expect CANNOT_READ
// for missing, truncated, zero-width and unknown-header files, and NOT_SUPPORTED for 4-bit, 32-bit
// and RLE8 files.
const char* const CANNOT_READ = " が読み込めません！";
const char* const NOT_SUPPORTED = " の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";

// A bitmap file built field by field. Dots come from a function of (x, y) with y
// counted from the top: a palette index, or 0xRRGGBB for 24 bits.
struct BmpFixture {
    int32_t nWidth = 4;
    int32_t nHeight = 3;  // negative: rows stored top-down
    uint16_t nBitCount = 8;
    uint32_t nCompression = BI_RGB;
    uint32_t nColoursUsed = 0;  // written to the header; the table then has this many entries
    uint32_t nInfoSize = 40;
    uint32_t nGap = 0;          // bytes between the colour table and the pixels
    size_t nCut = 0;            // bytes cut off the end
    // The default gives distinct indices 0 to 23 on the 4 × 3 image, for example (3, 2) is 23, so
    // any misplaced row or column shows.
    std::function<uint32_t(int32_t, int32_t)> dot = [](int32_t x, int32_t y) { return x + 10 * y; };
    // When not empty, the dots are ignored and these bytes become the pixel data unchanged.
    std::vector<uint8_t> pixels;  // raw pixel bytes instead of the dots (compressed forms)
};

std::vector<uint8_t> MakeBmp(const BmpFixture& s)
{
    const int32_t nRows = s.nHeight < 0 ? -s.nHeight : s.nHeight;
    const int32_t nStride = DibStride(s.nWidth, s.nBitCount);
    // Table entries: for 8 bits or fewer, nColoursUsed if set, else 2^bits (256 for 8, 16 for 4).
    // True colour has no table.
    const uint32_t nTable = s.nBitCount <= 8 ? (s.nColoursUsed ? s.nColoursUsed : (1u << s.nBitCount)) : 0;
    std::vector<uint8_t> pixels = s.pixels;
    if (pixels.empty()) {
        pixels.assign(static_cast<size_t>(nStride) * nRows, 0);
        for (int32_t r = 0; r < nRows; ++r) {
            // Bottom-up files store the bottom row first, so with 3 rows file row 0 holds y = 2.
            // Top-down files store rows in order.
            const int32_t y = s.nHeight < 0 ? r : nRows - 1 - r;  // the file's row r
            uint8_t* row = &pixels[static_cast<size_t>(r) * nStride];
            for (int32_t x = 0; x < s.nWidth; ++x) {
                const uint32_t v = s.dot(x, y);
                if (s.nBitCount == 8) {
                    row[x] = static_cast<uint8_t>(v);
                } else if (s.nBitCount == 24 || s.nBitCount == 32) {
                    // Dots are stored blue, green, red; a 32-bit dot's fourth byte stays zero.
                    uint8_t* p = row + x * (s.nBitCount / 8);
                    p[0] = static_cast<uint8_t>(v);
                    p[1] = static_cast<uint8_t>(v >> 8);
                    p[2] = static_cast<uint8_t>(v >> 16);
                } else if (s.nBitCount == 4) {
                    // Two dots per byte, the even x in the high nibble; this is why the row was
                    // zeroed before ORing.
                    row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
                }
            }
        }
    }
    // Pixel offset = 14-byte file header + info header + 4 bytes per table entry + gap. For
    // example, the default 8-bit file gives 14 + 40 + 1024 = 1078.
    const uint32_t nOffset = 14 + s.nInfoSize + nTable * 4 + s.nGap;
    ByteBuilder b;
    // File header: "BM", the file size, the two reserved 16-bit words as one zero I32, then the
    // pixel offset.
    b.Raw("BM", 2).I32(static_cast<int32_t>(nOffset + pixels.size())).I32(0).I32(static_cast<int32_t>(nOffset));
    b.I32(static_cast<int32_t>(s.nInfoSize)).I32(s.nWidth).I32(s.nHeight).I16(1).I16(static_cast<int16_t>(s.nBitCount));
    // Compression, image size in bytes, and 2835 dots per metre in both directions.
    b.I32(static_cast<int32_t>(s.nCompression)).I32(static_cast<int32_t>(pixels.size())).I32(2835).I32(2835);
    b.I32(static_cast<int32_t>(s.nColoursUsed)).I32(0);
    // Pads headers longer than 40 bytes with zeros, for example 84 zeros for a 124-byte header.
    for (uint32_t i = 40; i < s.nInfoSize; ++i) b.I8(0);
    // Entry i is blue i, green 255 − i, red i / 2, reserved 0; the palette reader test checks blue
    // and green.
    for (uint32_t i = 0; i < nTable; ++i) b.Bytes({uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    // The gap is filled with 0x5A so a loader that ignores the offset reads wrong, nonzero
    // indices.
    for (uint32_t i = 0; i < s.nGap; ++i) b.I8(static_cast<int8_t>(0x5A));
    b.Append(pixels);
    std::vector<uint8_t> bytes = b.Data();
    // Cutting bytes from the end leaves the pixel data shorter than the headers promise.
    bytes.resize(bytes.size() - s.nCut);
    return bytes;
}

// No GdiFlush here, so callers flush after drawing before they read.
uint8_t Index(const GdiSurface& s, int32_t x, int32_t y)
{
    return static_cast<const uint8_t*>(s.m_lpBits)[y * s.Stride() + x];
}

// 0xRRGGBB of a 24- or 32-bit surface's dot.
uint32_t Rgb(const GdiSurface& s, int32_t x, int32_t y, bool bMask = false)
{
    // Flushes so pending GDI drawing has reached the DIB bits before they are read.
    GdiFlush();
    const int32_t nDot = s.m_Bitmap.bmBitsPixel / 8;
    // With bMask the same stride is used over the mask bits.
    const uint8_t* p = static_cast<const uint8_t*>(bMask ? s.m_lpMaskBits : s.m_lpBits) + y * s.Stride() + x * nDot;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

class GdiSurfaceTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        // Saved whole and put back in TearDown, because the tests change the shared palette and
        // its indices.
        m_Saved = GlobalPalette;
        // Entry i is blue i, green i, red 255 − i; the 8-bit mask test builds its expected colours
        // from this.
        for (int i = 0; i < 256; ++i) GlobalPalette.m_Entries[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(255 - i), 0};
        GlobalPalette.m_cTransparentIndex = 0;
        GlobalPalette.m_cMaskIndex = 0;
        // Transparent true colour (0, 177, 0), which reads as 0x00B100 in the 24-bit tests.
        SetTransparentColor24(0, 177, 0);
    }
    void TearDown() override
    {
        GlobalPalette = m_Saved;
        kstest::TempDirTest::TearDown();
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const kstest::ShownBox& b : MessageBoxLog::Get().Boxes()) texts.push_back(b.text);
        return texts;
    }
    // Writes the fixture to t.bmp and clears the message log, so BoxTexts shows only this load's
    // messages. It then loads with the given mask and mirror sizes.
    int32_t Load(GdiSurface& surface, const BmpFixture& bmp, int32_t bMask = 0, int32_t nMirrorW = 0,
                 int32_t nMirrorH = 0)
    {
        kstest::WriteFileBytes("t.bmp", MakeBmp(bmp));
        MessageBoxLog::Get().Clear();
        return surface.LoadBitmapFile("t.bmp", 0, bMask, nMirrorW, nMirrorH);
    }
    GlobalPaletteState m_Saved;
};

TEST_F(GdiSurfaceTest, CreateDibMakesWhiteTopDownSurfaces)
{
    const struct {
        int32_t nBits;
        int32_t nStride;
    } cases[] = {{8, 12}, {24, 32}, {32, 40}};
    for (const auto& c : cases) {
        GdiSurface s;
        // The last argument 1 asks for a mask, so a mask DC and mask bits must exist.
        ASSERT_EQ(1, s.CreateDib(10, 3, c.nBits, 1)) << c.nBits;
        EXPECT_EQ(10, s.m_nWidth);
        EXPECT_EQ(3, s.m_nHeight);
        EXPECT_EQ(c.nBits, s.m_Bitmap.bmBitsPixel);
        EXPECT_EQ(c.nStride, s.Stride());
        ASSERT_TRUE(s.m_hMaskDC && s.m_lpMaskBits);
        GdiFlush();
        const uint8_t* p = static_cast<const uint8_t*>(s.m_lpBits);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t i = 0; i < 10 * c.nBits / 8; ++i) ASSERT_EQ(255, p[y * s.Stride() + i]) << c.nBits;
        // Made again: the old handles go, the new ones stand.
        HDC hOld = s.m_hDC;
        // Made again without a mask: the DC is new and the mask DC is gone.
        ASSERT_EQ(1, s.CreateDib(4, 4, c.nBits, 0));
        EXPECT_NE(hOld, s.m_hDC);
        EXPECT_EQ(nullptr, s.m_hMaskDC);
    }
    GdiSurface bad;
    EXPECT_EQ(0, bad.CreateDib(0, 5, 8, 0));
}

TEST_F(GdiSurfaceTest, EightBitSurfacesShowEntriesZeroAndLastAsBlackAndWhite)
{
    GdiSurface s;
    ASSERT_EQ(1, s.CreateDib(4, 4, 8, 0));
    RGBQUAD table[256];
    ASSERT_EQ(256u, GetDIBColorTable(s.m_hDC, 0, 256, table));
    // The fixture palette has red 255 at entry 0 and red 0 at entry 255, so a black 0 and white
    // 255 show that those two entries are overridden.
    EXPECT_EQ(0, table[0].rgbRed + table[0].rgbGreen + table[0].rgbBlue);
    EXPECT_EQ(255, table[255].rgbRed);
    EXPECT_EQ(255, table[255].rgbGreen);
    EXPECT_EQ(255, table[255].rgbBlue);
    for (int i = 1; i < 255; ++i) {
        EXPECT_EQ(GlobalPalette.m_Entries[i].rgbRed, table[i].rgbRed) << i;
        EXPECT_EQ(GlobalPalette.m_Entries[i].rgbBlue, table[i].rgbBlue) << i;
    }
}

TEST_F(GdiSurfaceTest, BlankDefinitionGivesAWhiteSurfaceAndOpensNoFile)
{
    // A one-byte file under the definition's name: had the loader read it, the load would fail.
    kstest::WriteFileBytes("E", {'x'});  // a file named "E" is never read
    BitmapFileDef def = {};
    strcpy(def.szName, "E");
    def.nBitCount = 8;
    def.bMask = 1;
    def.nWidth = 256;
    def.nHeight = 480;
    GdiSurface s;
    // A definition with a size and no file data gives a white 8-bit surface of that size, with a
    // mask and no message.
    ASSERT_EQ(1, s.LoadBitmapFile(def));
    EXPECT_EQ(256, s.m_nWidth);
    EXPECT_EQ(480, s.m_nHeight);
    EXPECT_TRUE(s.m_hMaskDC);
    GdiFlush();
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 256; ++x) ASSERT_EQ(255, Index(s, x, y));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());

    // With zero width the surface cannot be made, so the load fails with one read-failure message
    // naming "E".
    def.nWidth = 0;  // a blank surface that cannot be made
    EXPECT_EQ(0, s.LoadBitmapFile(def));
    EXPECT_EQ(std::vector<std::string>{std::string("E") + CANNOT_READ}, BoxTexts());
}

TEST_F(GdiSurfaceTest, EightBitRowsLoadIntactWhateverTheWidth)
{
    BmpFixture bmp;
    // 37 dots give a 40-byte stride in both the file and the surface, so the 3 padding bytes must
    // not shift later rows.
    bmp.nWidth = 37;
    bmp.nHeight = 5;
    bmp.dot = [](int32_t x, int32_t y) { return (x * 7 + y * 31) & 0xFF; };
    GdiSurface s;
    ASSERT_EQ(1, Load(s, bmp));
    EXPECT_EQ(37, s.m_nWidth);
    EXPECT_EQ(40, s.Stride());
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 37; ++x) ASSERT_EQ(bmp.dot(x, y), Index(s, x, y)) << x << "," << y;
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

TEST_F(GdiSurfaceTest, HeadersAreHonoured)
{
    // A short colour table, a gap before the pixels and the largest header all move
    // where the pixels start; the dots must come out the same.
    BmpFixture plain;
    BmpFixture shortTable;
    // 16 entries make the table 64 bytes instead of 1024, so the pixels start earlier; the dots
    // stay within 0 to 15.
    shortTable.nColoursUsed = 16;
    shortTable.dot = [](int32_t x, int32_t y) { return (x + y) & 15; };
    BmpFixture gap;
    // Ten bytes between the table and the pixels: only the file header's offset finds them.
    gap.nGap = 10;
    BmpFixture v5;
    v5.nInfoSize = 124;
    BmpFixture v5True;
    v5True.nInfoSize = 124;
    v5True.nBitCount = 24;
    // Distinct 24-bit dots, for example x = 1, y = 2 gives 0x204062.
    v5True.dot = [](int32_t x, int32_t y) { return static_cast<uint32_t>(0x102030 * (x + 1) + y); };
    for (const BmpFixture* bmp : {&plain, &shortTable, &gap, &v5, &v5True}) {
        GdiSurface s;
        ASSERT_EQ(1, Load(s, *bmp));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                if (bmp->nBitCount == 8) {
                    EXPECT_EQ(bmp->dot(x, y), Index(s, x, y)) << x << "," << y;
                } else {
                    EXPECT_EQ(bmp->dot(x, y), Rgb(s, x, y)) << x << "," << y;
                }
            }
    }
}

TEST_F(GdiSurfaceTest, TopDownFilesLoadTheRightWayUpWhenTheCheckAcceptsThem)
{
    BmpFixture bmp;
    bmp.nHeight = -3;
    const std::vector<uint8_t> bytes = MakeBmp(bmp);
    // The test follows CheckBitmapBytes' verdict. If the file is accepted, the image must load the
    // right way up; otherwise the message must match the kind of fault.
    const BitmapFault fault = CheckBitmapBytes(bytes.data(), bytes.size(), bytes.size());
    GdiSurface s;
    const int32_t nResult = Load(s, bmp);
    if (fault == BITMAP_OK) {
        ASSERT_EQ(1, nResult);
        EXPECT_EQ(3, s.m_nHeight);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(bmp.dot(x, y), Index(s, x, y));
    } else {
        EXPECT_EQ(0, nResult);
        EXPECT_EQ(std::vector<std::string>{std::string("t.bmp") + (fault == BITMAP_FORMAT ? NOT_SUPPORTED : CANNOT_READ)},
                  BoxTexts());
    }
}

TEST_F(GdiSurfaceTest, FilesOutsideTheFormsAreRefusedWithTheirMessage)
{
    BmpFixture fourBit;
    fourBit.nBitCount = 4;
    BmpFixture thirtyTwo;
    thirtyTwo.nBitCount = 32;
    BmpFixture rle8;
    rle8.nCompression = BI_RLE8;
    // The run bytes are followed by 0, 1.
    rle8.pixels = {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1};  // three runs of four dots, end of bitmap
    BmpFixture truncated;
    truncated.nCut = 3;
    BmpFixture noDots;
    noDots.nWidth = 0;
    BmpFixture bigHeader;
    bigHeader.nInfoSize = 130;  // larger than any known header
    const struct {
        const char* szWhat;
        const BmpFixture* bmp;
        const char* szMessage;
    } cases[] = {
        {"4-bit", &fourBit, NOT_SUPPORTED},      {"32-bit", &thirtyTwo, NOT_SUPPORTED},
        {"RLE8", &rle8, NOT_SUPPORTED},          {"truncated", &truncated, CANNOT_READ},
        {"no width", &noDots, CANNOT_READ},      {"unknown header", &bigHeader, CANNOT_READ},
    };
    for (const auto& c : cases) {
        GdiSurface s;
        EXPECT_EQ(0, Load(s, *c.bmp)) << c.szWhat;
        EXPECT_EQ(std::vector<std::string>{std::string("t.bmp") + c.szMessage}, BoxTexts()) << c.szWhat;
        // A refused file leaves m_hDC null.
        EXPECT_EQ(nullptr, s.m_hDC) << c.szWhat;  // nothing made, nothing drawn
    }
    GdiSurface s;
    MessageBoxLog::Get().Clear();
    EXPECT_EQ(0, s.LoadBitmapFile("missing.bmp", 0, 0, 0, 0));
    EXPECT_EQ(std::vector<std::string>{std::string("missing.bmp") + CANNOT_READ}, BoxTexts());
    // 100 'A' bytes lack the "BM" signature.
    kstest::WriteFileBytes("text.bmp", std::vector<uint8_t>(100, 'A'));
    MessageBoxLog::Get().Clear();
    EXPECT_EQ(0, s.LoadBitmapFile("text.bmp", 0, 0, 0, 0));
    EXPECT_EQ(std::vector<std::string>{std::string("text.bmp") + CANNOT_READ}, BoxTexts());
}

TEST_F(GdiSurfaceTest, DamagedFilesNeverCrashTheLoaderOrThePaletteReader)
{
    BmpFixture eight;
    eight.nWidth = 37;
    eight.nColoursUsed = 20;
    BmpFixture trueColour;
    trueColour.nBitCount = 24;
    trueColour.nInfoSize = 124;
    for (const BmpFixture* bmp : {&eight, &trueColour}) {
        const std::vector<uint8_t> valid = MakeBmp(*bmp);
        int nShapes = 0;
        // FeedMutatedFiles writes damaged variants of the valid file and counts them as accepted
        // or refused by the lambda's result.
        const kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* szPath) {
            MessageBoxLog::Get().Clear();
            GdiSurface s;
            // Loads with a mask and with 32-dot horizontal and 2-row vertical mirror bands, so
            // damaged sizes also pass through mirroring.
            const int32_t nLoaded = s.LoadBitmapFile(szPath, 0, 1, 32, 2);
            // Accepted: a surface of the file's size; refused: one message naming the file.
            if (nLoaded) {
                // nShapes counts accepted loads with a positive size and both sets of bits; it
                // must equal the accepted count.
                if (s.m_nWidth > 0 && s.m_nHeight > 0 && s.m_lpBits && s.m_lpMaskBits) ++nShapes;
            } else {
                EXPECT_EQ(1u, MessageBoxLog::Get().Boxes().size());
            }
            RGBQUAD table[256];
            // The result is ignored: the palette reader only has to survive every variant.
            ReadBitmapPalette(table, szPath);
            return nLoaded != 0;
        }, 1500);
        // Both counts must be positive so the variants reach the accepting and the refusing paths.
        EXPECT_GT(stats.nAccepted, 0);
        EXPECT_GT(stats.nRefused, 0);
        EXPECT_EQ(stats.nAccepted, nShapes);
    }
}

TEST_F(GdiSurfaceTest, MirrorsAreAppliedToTheLoadedImage)
{
    // A character sheet 70 dots wide in 32-dot cells: two bands mirrored, 6 columns left.
    BmpFixture wide;
    // 70 dots hold two full 32-dot bands, 0–31 and 32–63, which are reversed; 64–69 stay put.
    wide.nWidth = 70;
    wide.nHeight = 2;
    wide.dot = [](int32_t x, int32_t y) { return static_cast<uint32_t>(x + y); };
    GdiSurface s;
    ASSERT_EQ(1, Load(s, wide, 1, 32, 0));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 70; ++x) {
            // For example x = 0 reads source 31, x = 32 reads 63, and x = 64 reads 64.
            const int32_t sx = x < 32 ? 31 - x : x < 64 ? 95 - x : x;
            ASSERT_EQ(sx + y, Index(s, x, y)) << x << "," << y;
            // The mask follows the mirrored image: dot 0 is transparent.
            ASSERT_EQ(sx + y == 0 ? 255 : 0, static_cast<const uint8_t*>(s.m_lpMaskBits)[y * s.Stride() + x]);
        }

    // Cells of 2 x 2 turned by 180 degrees; the fifth column and row stay.
    BmpFixture cells;
    cells.nWidth = 5;
    cells.nHeight = 5;
    // With 2 × 2 cells each cell in the 4 × 4 corner is flipped both ways, so (0, 0) gets source
    // (1, 1).
    ASSERT_EQ(1, Load(s, cells, 0, 2, 2));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const int32_t sx = x < 4 && y < 4 ? (x / 2) * 2 + 1 - x % 2 : x;
            const int32_t sy = x < 4 && y < 4 ? (y / 2) * 2 + 1 - y % 2 : y;
            EXPECT_EQ(cells.dot(sx, sy), Index(s, x, y)) << x << "," << y;
        }

    // Bands of 2 rows mirrored top to bottom; the odd last row stays.
    ASSERT_EQ(1, Load(s, cells, 0, 0, 2));
    const int32_t rows[5] = {1, 0, 3, 2, 4};
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(cells.dot(3, rows[y]), Index(s, 3, y)) << y;
}

TEST_F(GdiSurfaceTest, TrueColourTransparencyMasksOntoThirtyTwoBits)
{
    BmpFixture bmp;
    bmp.nBitCount = 24;
    bmp.nWidth = 4;
    bmp.nHeight = 1;
    // 0x00B100 is the transparent colour set in SetUp.
    const uint32_t dots[4] = {0x00B100, 0xFF0000, 0x00B100, 0x0A141E};
    bmp.dot = [&dots](int32_t x, int32_t) { return dots[x]; };
    GdiSurface src;
    ASSERT_EQ(1, Load(src, bmp, 1));
    // The transparent colour becomes black in the image, white in the mask.
    const uint32_t image[4] = {0, 0xFF0000, 0, 0x0A141E};
    const uint32_t mask[4] = {0xFFFFFF, 0, 0xFFFFFF, 0};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(image[x], Rgb(src, x, 0)) << x;
        EXPECT_EQ(mask[x], Rgb(src, x, 0, true)) << x;
    }

    GdiSurface dst;
    ASSERT_EQ(1, dst.CreateDib(4, 1, 32, 0));
    dst.Fill(RGB(0x20, 0x40, 0xFF));
    // Mode 0 draws masked: transparent dots keep the fill 0x2040FF.
    EXPECT_TRUE(dst.BltMasked(0, 0, 4, 1, src, 0, 0, 0));
    const uint32_t masked[4] = {0x2040FF, 0xFF0000, 0x2040FF, 0x0A141E};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(masked[x], Rgb(dst, x, 0)) << x;

    // Mode 1 copies the image as it is, so transparent dots come out black.
    EXPECT_TRUE(dst.BltMasked(0, 0, 4, 1, src, 0, 0, 1));
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(image[x], Rgb(dst, x, 0)) << x;

    // Stretched to twice the size, masked.
    GdiSurface big;
    ASSERT_EQ(1, big.CreateDib(8, 2, 32, 0));
    big.Fill(RGB(0x20, 0x40, 0xFF));
    // 4 × 1 stretched to 8 × 2: each source dot covers two columns, checked on row 1.
    big.StretchBltMasked(0, 0, 8, 2, src, 0, 0, 4, 1, 0);
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(masked[x / 2], Rgb(big, x, 1)) << x;
}

TEST_F(GdiSurfaceTest, EightBitMasksDrawOnlyTheOpaqueDots)
{
    BmpFixture bmp;
    bmp.nWidth = 4;
    bmp.nHeight = 1;
    const uint32_t dots[4] = {0, 7, 0, 200};
    bmp.dot = [&dots](int32_t x, int32_t) { return dots[x]; };
    GdiSurface src;
    ASSERT_EQ(1, Load(src, bmp, 1));
    GdiSurface dst;
    ASSERT_EQ(1, dst.CreateDib(4, 1, 32, 0));
    dst.Fill(RGB(1, 2, 3));
    dst.BltMasked(0, 0, 4, 1, src, 0, 0, 0);
    // Turns a palette index into 0xRRGGBB for the fixture palette, for example 7 gives 0xF80707.
    auto colour = [](int i) { return static_cast<uint32_t>((255 - i) << 16 | i << 8 | i); };
    const uint32_t expected[4] = {0x010203, colour(7), 0x010203, colour(200)};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(expected[x], Rgb(dst, x, 0)) << x;
}

TEST_F(GdiSurfaceTest, LinesFramesAndGrids)
{
    GdiSurface s;
    ASSERT_EQ(1, s.CreateDib(8, 8, 32, 0));
    s.Fill(RGB(0, 0, 0));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(0u, Rgb(s, x, y));
    // FillLines leaves the dot at its right end.
    s.FillLines(2, 99, 5, 3, RGB(255, 0, 0));
    // Only row 2, columns 2 to 4, turn red; column 5 stays black.
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(x >= 2 && x < 5 ? 0xFF0000u : 0u, Rgb(s, x, 2)) << x;
    EXPECT_EQ(0u, Rgb(s, 2, 3));

    s.Fill(RGB(0, 0, 0));
    ASSERT_EQ(1, s.SetPen(PS_SOLID, 1, RGB(0, 255, 0)));
    // A 4 × 3 frame at (1, 1) has corners at (1, 1), (5, 1), (5, 4) and (1, 4), so its far edges
    // fall on x + w and y + h. Its inside, (3, 2), is untouched.
    EXPECT_TRUE(s.Frame(1, 1, 4, 3));
    EXPECT_EQ(0x00FF00u, Rgb(s, 1, 1));
    EXPECT_EQ(0x00FF00u, Rgb(s, 5, 1));
    EXPECT_EQ(0x00FF00u, Rgb(s, 5, 4));
    EXPECT_EQ(0x00FF00u, Rgb(s, 1, 4));
    EXPECT_EQ(0u, Rgb(s, 3, 2));
    EXPECT_TRUE(s.Line(0, 7, 7, 7));
    EXPECT_EQ(0x00FF00u, Rgb(s, 6, 7));

    // A zero cell size draws nothing; a 4-dot grid draws every fourth line and the
    // right and bottom edges, then lets its pen go.
    s.Fill(RGB(0, 0, 0));
    // A zero cell width draws no lines at all, not even the edges.
    s.Grid(0, 0, 8, 8, 0, 4, RGB(255, 255, 255));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(0u, Rgb(s, x, y));
    s.Grid(0, 0, 8, 8, 4, 4, RGB(255, 255, 255));
    // The grid's pen is released, leaving m_hPen null.
    EXPECT_EQ(nullptr, s.m_hPen);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            // Lines fall on multiples of 4 and on 7, the last column and row.
            const bool bLine = x % 4 == 0 || x == 7 || y % 4 == 0 || y == 7;
            EXPECT_EQ(bLine ? 0xFFFFFFu : 0u, Rgb(s, x, y)) << x << "," << y;
        }
}

// Rows of the surface that hold a lit dot.
std::vector<int32_t> LitRows(const GdiSurface& s)
{
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < s.m_nHeight; ++y)
        for (int32_t x = 0; x < s.m_nWidth; ++x)
            if (Rgb(s, x, y)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(GdiSurfaceTest, TextLinesAreTwentyDotsApart)
{
    GdiSurface s;
    ASSERT_EQ(1, s.CreateDib(64, 64, 32, 0));
    s.Fill(RGB(0, 0, 0));
    s.TextOutF(2, 1, "%s", "H");
    const std::vector<int32_t> one = LitRows(s);
    ASSERT_FALSE(one.empty());
    ASSERT_LT(one.back() - one.front(), 20);

    s.Fill(RGB(0, 0, 0));
    s.TextOutF(2, 1, "%s\n%s", "H", "H");
    const std::vector<int32_t> two = LitRows(s);
    std::vector<int32_t> expected = one;
    // The second line's rows must be the first line's shifted down by 20.
    for (int32_t y : one) expected.push_back(y + 20);
    EXPECT_EQ(expected, two);

    // The surface's own font is selected for the text and given back afterwards.
    HFONT hFont = s.CreateTextFont("MS Gothic", 6, 12);
    ASSERT_TRUE(hFont);
    EXPECT_EQ(hFont, s.m_hFont);
    // DrawTextLines may select the surface's font, but the font selected before must be back
    // afterwards.
    HGDIOBJ hBefore = GetCurrentObject(s.m_hDC, OBJ_FONT);
    s.DrawTextLines(0, 0, "a\n\nb", RGB(255, 255, 255), TRANSPARENT);
    EXPECT_EQ(hBefore, GetCurrentObject(s.m_hDC, OBJ_FONT));
    // A long format is cut to the 256-byte buffer, not written past it.
    s.TextOutF(0, 0, "%s", std::string(1000, 'W').c_str());
}

TEST_F(GdiSurfaceTest, PaletteFilesGiveTheirColourTable)
{
    BmpFixture full;
    kstest::WriteFileBytes("full.bmp", MakeBmp(full));
    BmpFixture sixteen;
    sixteen.nColoursUsed = 16;
    sixteen.dot = [](int32_t, int32_t) { return 3u; };
    kstest::WriteFileBytes("sixteen.bmp", MakeBmp(sixteen));
    BmpFixture trueColour;
    trueColour.nBitCount = 24;
    kstest::WriteFileBytes("true.bmp", MakeBmp(trueColour));
    BmpFixture truncated;
    truncated.nCut = 1;
    kstest::WriteFileBytes("cut.bmp", MakeBmp(truncated));

    RGBQUAD table[256];
    ASSERT_EQ(1, ReadBitmapPalette(table, "full.bmp"));
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(i, table[i].rgbBlue);
        EXPECT_EQ(255 - i, table[i].rgbGreen);
    }
    ASSERT_EQ(1, ReadBitmapPalette(table, "sixteen.bmp"));
    EXPECT_EQ(15, table[15].rgbBlue);
    EXPECT_EQ(240, table[15].rgbGreen);
    // Beyond the file's 16 entries the table is filled with zeros.
    EXPECT_EQ(0, table[16].rgbGreen);  // beyond the table: zero
    EXPECT_EQ(0, table[255].rgbGreen);

    RGBQUAD before[256];
    // A failed read must leave the caller's table unchanged.
    memcpy(before, table, sizeof table);
    for (const char* szName : {"true.bmp", "cut.bmp", "missing.bmp"}) {
        EXPECT_EQ(0, ReadBitmapPalette(table, szName)) << szName;
        EXPECT_EQ(0, memcmp(before, table, sizeof table)) << szName;
    }
    // A name of 300 characters, longer than MAX_PATH, is refused.
    EXPECT_EQ(0, ReadBitmapPalette(table, std::string(300, 'p').c_str()));

    // Entry 200 of full.bmp is blue 200, green 55.
    ASSERT_EQ(1, LoadGlobalPalette("full.bmp"));
    EXPECT_EQ(200, GlobalPalette.m_Entries[200].rgbBlue);
    EXPECT_EQ(55, GlobalPalette.m_Entries[200].rgbGreen);
}

TEST_F(GdiSurfaceTest, TransparentAndMaskEntriesFindTheFirstMatchingColour)
{
    // Two entries share a colour; the lookups must pick the first, 9.
    GlobalPalette.m_Entries[9] = RGBQUAD{1, 2, 3, 0};
    GlobalPalette.m_Entries[40] = RGBQUAD{1, 2, 3, 0};
    const RGBQUAD entry = {1, 2, 3, 77};  // the reserved byte does not count
    SetTransparentEntry(&entry);
    EXPECT_EQ(9, GlobalPalette.m_cTransparentIndex);
    SetMaskEntry(&entry);
    EXPECT_EQ(9, GlobalPalette.m_cMaskIndex);
    // A colour found in no entry leaves both indices where they were.
    const RGBQUAD none = {1, 1, 1, 0};
    SetTransparentEntry(&none);
    SetMaskEntry(&none);
    EXPECT_EQ(9, GlobalPalette.m_cTransparentIndex);
    EXPECT_EQ(9, GlobalPalette.m_cMaskIndex);
    SetTransparentColor24(1, 2, 3);
    // Stored as red, green, blue, then zero.
    EXPECT_EQ(0, memcmp(GlobalPalette.m_TransparentRgb, "\x01\x02\x03\x00", 4));
}

// A bitmap as the system reads it, for comparison.
class SystemBitmap {
public:
    explicit SystemBitmap(const std::string& strPath)
    {
        // LR_CREATEDIBSECTION keeps the file's bit depth and gives readable bits; GetObjectA fills
        // the DIBSECTION.
        m_hBitmap = static_cast<HBITMAP>(
            LoadImageA(nullptr, strPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (m_hBitmap) GetObjectA(m_hBitmap, sizeof m_Dib, &m_Dib);
    }
    ~SystemBitmap()
    {
        if (m_hBitmap) DeleteObject(m_hBitmap);
    }
    bool Loaded() const { return m_hBitmap != nullptr; }
    const BITMAP& Info() const { return m_Dib.dsBm; }
    // The dot (x, y) from the top: an index, or 0xRRGGBB.
    uint32_t Dot(int32_t x, int32_t y) const
    {
        const BITMAP& bm = m_Dib.dsBm;
        // Row y from the top is read at bmHeight − 1 − y, which takes the bits to be stored
        // bottom-up.
        const uint8_t* p = static_cast<const uint8_t*>(bm.bmBits) + (bm.bmHeight - 1 - y) * bm.bmWidthBytes;
        if (bm.bmBitsPixel == 8) return p[x];
        // Three bytes per dot: anything not 8-bit is read as 24-bit.
        p += x * 3;
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    std::vector<RGBQUAD> Table() const
    {
        std::vector<RGBQUAD> table(256);
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, m_hBitmap);
        // Shrunk to the count GetDIBColorTable returns, which is 0 for a bitmap without a colour
        // table.
        table.resize(GetDIBColorTable(hDC, 0, 256, table.data()));
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        return table;
    }

private:
    HBITMAP m_hBitmap = nullptr;
    DIBSECTION m_Dib = {};
};

TEST_F(GdiSurfaceTest, TheStandardArtLoads)
{
    const std::string strArt = KS_ART_DIR;
    const std::string strPalette = strArt + "\\bmp\\plt\\Palette.bmp";
    ASSERT_EQ(1, LoadGlobalPalette(strPalette.c_str()));
    const std::vector<RGBQUAD> table = SystemBitmap(strPalette).Table();
    ASSERT_EQ(256u, table.size());
    // The palette loaded from the file must match the system's reading of the same file byte for
    // byte.
    EXPECT_EQ(0, memcmp(table.data(), GlobalPalette.m_Entries, sizeof GlobalPalette.m_Entries));

    std::vector<StringEx> files;
    for (const char* szFolder : {"\\bmp", "\\bmp\\plt", "\\e_bmp"})
        ASSERT_EQ(1, ListFilesWithExtension(files, (strArt + szFolder).c_str(), "bmp")) << szFolder;
    ASSERT_GE(files.size(), 25u);
    const uint8_t* rgb = GlobalPalette.m_TransparentRgb;
    // The transparent colour as 0xRRGGBB, taken from m_TransparentRgb's red, green, blue order.
    const uint32_t nTransparent = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    for (const StringEx& file : files) {
        SCOPED_TRACE(file.SafeCStr());
        SystemBitmap expected(file.SafeCStr());
        ASSERT_TRUE(expected.Loaded());
        GdiSurface s;
        MessageBoxLog::Get().Clear();
        ASSERT_EQ(1, s.LoadBitmapFile(file.SafeCStr(), 0, 1, 0, 0));
        EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
        ASSERT_EQ(expected.Info().bmWidth, s.m_nWidth);
        ASSERT_EQ(expected.Info().bmHeight, s.m_nHeight);
        ASSERT_EQ(expected.Info().bmBitsPixel, s.m_Bitmap.bmBitsPixel);
        GdiFlush();
        for (int32_t y = 0; y < s.m_nHeight; ++y)
            for (int32_t x = 0; x < s.m_nWidth; ++x) {
                uint32_t nDot = expected.Dot(x, y);
                if (s.m_Bitmap.bmBitsPixel == 8) {
                    ASSERT_EQ(nDot, Index(s, x, y)) << x << "," << y;
                } else {
                    // In a true-colour surface the transparent colour reads as black; every other
                    // dot must equal the system's.
                    ASSERT_EQ(nDot == nTransparent ? 0u : nDot, Rgb(s, x, y)) << x << "," << y;
                }
            }
    }
}

// A row of the standard character sheet plain, mirrored in 32-dot bands and
// copied opaque, each stretched to twice its size onto a true-colour surface over a
// grid, with two lines of text: written as a PNG for a person to look at.
TEST_F(GdiSurfaceTest, APictureOfTheSurfacesForAPerson)
{
    const std::string strArt = KS_ART_DIR;
    ASSERT_EQ(1, LoadGlobalPalette((strArt + "\\bmp\\plt\\Palette.bmp").c_str()));
    // Index 0 is made transparent and black the mask entry before the sheet is loaded.
    GlobalPalette.m_cTransparentIndex = 0;
    const RGBQUAD black = {0, 0, 0, 0};
    SetMaskEntry(&black);
    const std::string strSheet = strArt + "\\bmp\\Character1.bmp";
    GdiSurface plain, mirrored;
    ASSERT_EQ(1, plain.LoadBitmapFile(strSheet.c_str(), 0, 1, 0, 0));
    ASSERT_EQ(1, mirrored.LoadBitmapFile(strSheet.c_str(), 0, 1, 32, 0));

    GdiSurface view;
    ASSERT_EQ(1, view.CreateDib(320, 240, 32, 0));
    view.Fill(RGB(40, 60, 110));
    view.Grid(0, 0, 320, 240, 32, 32, RGB(255, 255, 255));
    // A 160 × 32 strip from y = 32 is drawn at twice its size into each 64-row band.
    view.StretchBltMasked(0, 0, 320, 64, plain, 0, 32, 160, 32, 0);
    view.StretchBltMasked(0, 64, 320, 64, mirrored, 0, 32, 160, 32, 0);
    view.StretchBltMasked(0, 128, 320, 64, plain, 0, 32, 160, 32, 1);  // opaque: transparent dots black
    view.TextOutF(8, 196, "%s\n%s %d", "ケストロヴァ", "二行目", 2);

    texttest::ScreenImage image;
    image.nWidth = view.m_nWidth;
    image.nHeight = view.m_nHeight;
    for (int32_t y = 0; y < image.nHeight; ++y)
        for (int32_t x = 0; x < image.nWidth; ++x) image.pixels.push_back(Rgb(view, x, y));
    ASSERT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\editor_gdi_surfaces.png", image));
    // Where the sheet is transparent the grid's background shows through.
    bool bBackground = false;
    // 0x283C6E is the fill RGB(40, 60, 110). Row 1 is searched from x = 1 so the grid line at
    // column 0 is skipped.
    for (int32_t x = 1; x < 320 && !bBackground; ++x) bBackground = Rgb(view, x, 1) == 0x283C6Eu;
    EXPECT_TRUE(bBackground);
}

}  // namespace
