// The bitmap converter's work on one file: the colour mapping, the output palette,
// the input forms it takes and those it refuses (without writing anything and
// without allocating more than the file holds), and the replace-safe write.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "editor/shell/BitmapConvert.h"
#include "library/draw/BitmapCheck.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"

// The largest single allocation while a conversion runs: every allocation of the
// program passes here, the conversion's own included (plain, array and nothrow new
// all end in this one).
namespace {
std::atomic<bool> g_bWatching(false);
std::atomic<size_t> g_nLargest(0);
}  // namespace

// The replacements pair malloc with free themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t nBytes)
{
    if (g_bWatching && nBytes > g_nLargest) g_nLargest = nBytes;
    void* p = malloc(nBytes ? nBytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept
{
    free(p);
}
void operator delete(void* p, size_t) noexcept
{
    free(p);
}
#pragma GCC diagnostic pop

namespace {

RGBQUAD Grey(int32_t v)
{
    const uint8_t c = static_cast<uint8_t>(v);
    return RGBQUAD{c, c, c, 0};
}

// The conversion palette of these tests: entry i is the grey i, so a grey input
// colour's nearest entry is its own level.
struct Palettes {
    RGBQUAD conversion[256];
    RGBQUAD project[256];
    Palettes()
    {
        for (int32_t i = 0; i < 256; ++i) {
            conversion[i] = Grey(i);
            conversion[i].rgbReserved = 7;  // taken byte for byte
            project[i] = RGBQUAD{static_cast<uint8_t>(i), 0, 200, 0};
        }
    }
};

TEST(BitmapConvertMapping, NearestEntriesLandOutsideTheReservedOnes)
{
    const Palettes p;
    struct Case {
        int32_t nGrey;
        int32_t nExpected;
    };
    const Case cases[] = {{0, 52}, {255, 31}, {7, 16}, {210, 16}, {1, 16}, {15, 16}, {208, 16}, {254, 16},
                          {16, 16}, {100, 100}, {207, 207}};
    BitmapConvertOptions none;
    for (const Case& c : cases) {
        RGBQUAD input[256] = {};
        input[3] = Grey(c.nGrey);
        uint8_t table[256];
        BuildConvertTable(table, input, p.conversion, none);
        EXPECT_EQ(c.nExpected, table[3]) << "grey " << c.nGrey;
    }
}

TEST(BitmapConvertMapping, NearestColourComparesEachChannelWithItsOwnAndTakesTheLowestOfEquals)
{
    RGBQUAD palette[256];
    for (RGBQUAD& q : palette) q = Grey(128);
    palette[100] = RGBQUAD{255, 0, 0, 0};  // blue
    palette[101] = RGBQUAD{0, 0, 255, 0};  // red
    palette[120] = RGBQUAD{0, 250, 0, 0};
    palette[60] = RGBQUAD{0, 250, 0, 0};  // the same green, lower
    EXPECT_EQ(100, NearestPaletteIndex(palette, RGBQUAD{240, 10, 10, 0}));
    EXPECT_EQ(101, NearestPaletteIndex(palette, RGBQUAD{10, 10, 240, 0}));
    EXPECT_EQ(60, NearestPaletteIndex(palette, RGBQUAD{0, 255, 0, 0}));
    EXPECT_EQ(0, NearestPaletteIndex(palette, Grey(128)));  // every entry alike: the first
    EXPECT_EQ(0, NearestPaletteIndex(palette, RGBQUAD{128, 128, 128, 99}));  // the fourth byte is no colour
}

TEST(BitmapConvertMapping, TransparentComesBeforeTheLineColour)
{
    const Palettes p;
    RGBQUAD input[256];
    for (int32_t i = 0; i < 256; ++i) input[i] = Grey(100);
    struct Case {
        const char* szName;
        int32_t bTransparent, nTransparent, bLine, nFrom, nTo;
        int32_t nValue, nExpected;
    };
    const Case cases[] = {
        {"both match: transparent", 1, 5, 1, 5, 12, 5, 0},
        {"the line colour alone", 1, 5, 1, 6, 12, 6, 12},
        {"transparency off: the line colour", 0, 5, 1, 5, 12, 5, 12},
        {"both off: the nearest colour", 0, 5, 0, 5, 12, 5, 100},
        {"the line output is taken as it is", 0, 0, 1, 9, 255, 9, 255},
    };
    for (const Case& c : cases) {
        BitmapConvertOptions o;
        o.bUseTransparent = c.bTransparent;
        o.nTransparentIndex = c.nTransparent;
        o.bReplaceLine = c.bLine;
        o.nLineFrom = c.nFrom;
        o.nLineTo = c.nTo;
        uint8_t table[256];
        BuildConvertTable(table, input, p.conversion, o);
        EXPECT_EQ(c.nExpected, table[c.nValue]) << c.szName;
    }
}

TEST(BitmapConvertMapping, TheOutputPaletteTakesTheLineAndFixedColoursFromTheProject)
{
    const Palettes p;
    RGBQUAD out[256];
    BuildOutputPalette(out, p.conversion, p.project);
    for (int32_t i = 0; i < 256; ++i) {
        const bool bProject = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
        const RGBQUAD& want = bProject ? p.project[i] : p.conversion[i];
        EXPECT_EQ(0, memcmp(&want, &out[i], sizeof want)) << i;
    }
}

// An 8-bit file: a 20 x 12 picture whose colour number at (x, y) from the top is
// (x * 7 + y * 13) % 256, its colour table entry v the grey 255 - v.
struct Form8 {
    uint32_t nInfoSize = 40;
    uint32_t nColours = 0;  // as stored: 0 means 256
    uint32_t nGap = 0;      // bytes between the colour table and the pixels
    bool bTopDown = false;
};
const int32_t W = 20, H = 12;

uint8_t Value(int32_t x, int32_t y)
{
    return static_cast<uint8_t>((x * 7 + y * 13) % 256);
}

std::vector<uint8_t> Build8(const Form8& f)
{
    const uint32_t nTable = f.nColours ? f.nColours : 256;
    const uint32_t nOffset = 14 + f.nInfoSize + nTable * 4 + f.nGap;
    const int32_t nStride = (W + 3) / 4 * 4;
    kstest::ByteBuilder b;
    b.Bytes({'B', 'M'}).I32(static_cast<int32_t>(nOffset + nStride * H)).I32(0).I32(static_cast<int32_t>(nOffset));
    b.I32(static_cast<int32_t>(f.nInfoSize)).I32(W).I32(f.bTopDown ? -H : H).I16(1).I16(8).I32(BI_RGB);
    b.I32(nStride * H).I32(3780).I32(3780).I32(static_cast<int32_t>(f.nColours)).I32(0);
    for (uint32_t i = 40; i < f.nInfoSize; ++i) b.I8(0);
    for (uint32_t v = 0; v < nTable; ++v) b.Bytes({static_cast<uint8_t>(255 - v), static_cast<uint8_t>(255 - v),
                                                   static_cast<uint8_t>(255 - v), 0});
    for (uint32_t i = 0; i < f.nGap; ++i) b.I8(static_cast<int8_t>(0xEE));
    for (int32_t r = 0; r < H; ++r) {
        const int32_t y = f.bTopDown ? r : H - 1 - r;
        for (int32_t x = 0; x < nStride; ++x) b.I8(static_cast<int8_t>(x < W ? Value(x, y) : 0xAB));
    }
    return b.Data();
}

// What a pixel of Build8 becomes with no transparent or line colour: entries past
// the stored table are black.
uint8_t Expected(uint8_t v, const Form8& f)
{
    const uint32_t nTable = f.nColours ? f.nColours : 256;
    return static_cast<uint8_t>(MapNearestIndex(v < nTable ? 255 - v : 0));
}

// The most a conversion may allocate at once for a file: the pixels are never more
// than the file holds; the check reads the headers into a fixed 1174 bytes and
// grows that to hold a run-length stream.
size_t AllocationBound(size_t nFileBytes)
{
    return 2 * std::max<size_t>(nFileBytes, 1174);
}

class BitmapConvertFileTest : public kstest::TempDirTest {
protected:
    BitmapConvertResult Convert(const char* szOut, const char* szIn, size_t* lpLargest = nullptr)
    {
        g_nLargest = 0;
        g_bWatching = true;
        const BitmapConvertResult n = ConvertBitmapFile(szOut, szIn, m_Options, m_P.conversion, m_P.project);
        g_bWatching = false;
        if (lpLargest) *lpLargest = g_nLargest;
        return n;
    }
    Palettes m_P;
    BitmapConvertOptions m_Options;
};

// The converted file as the checks, the system loader and its bytes show it.
void ExpectPlainOutput(const std::string& strPath, const Form8& f, const Palettes& p)
{
    BITMAPFORM form;
    ASSERT_EQ(BITMAP_OK, CheckBitmapFile(strPath.c_str(), &form));
    EXPECT_EQ(40u, form.nInfoSize);
    EXPECT_EQ(1078u, form.nOffset);
    EXPECT_EQ(256u, form.nColours);
    EXPECT_FALSE(form.bTopDown);
    EXPECT_EQ(W, form.nWidth);
    EXPECT_EQ(H, form.nHeight);
    const std::vector<uint8_t> bytes = kstest::ReadFileBytes(strPath);
    const size_t nStride = (W + 3) / 4 * 4;
    ASSERT_EQ(1078 + nStride * H, bytes.size());
    EXPECT_EQ(bytes.size(), *reinterpret_cast<const uint32_t*>(&bytes[2]));
    EXPECT_EQ(3780u, *reinterpret_cast<const uint32_t*>(&bytes[14 + 24]));  // the resolution kept
    for (int32_t i = 0; i < 256; ++i) {
        const bool bProject = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
        const RGBQUAD& want = bProject ? p.project[i] : p.conversion[i];
        ASSERT_EQ(0, memcmp(&want, &bytes[54 + i * 4], 4)) << "colour " << i;
    }
    HBITMAP hBitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, strPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(hBitmap) << "the system loader refused it";
    DIBSECTION dib = {};
    ASSERT_EQ(static_cast<int>(sizeof dib), GetObjectA(hBitmap, sizeof dib, &dib));
    EXPECT_EQ(8, dib.dsBm.bmBitsPixel);
    const uint8_t* lpBits = static_cast<const uint8_t*>(dib.dsBm.bmBits);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const uint8_t nWant = Expected(Value(x, y), f);
            ASSERT_EQ(nWant, bytes[1078 + (H - 1 - y) * nStride + x]) << x << "," << y;
            ASSERT_EQ(nWant, lpBits[(H - 1 - y) * nStride + x]) << x << "," << y;
        }
    DeleteObject(hBitmap);
}

TEST_F(BitmapConvertFileTest, EveryUncompressedFormBecomesAPlainFile)
{
    struct Case {
        const char* szName;
        Form8 form;
    };
    Form8 plain, sixteen, gap, v5, topDown;
    sixteen.nColours = 16;
    gap.nGap = 10;
    v5.nInfoSize = 124;
    topDown.bTopDown = true;
    const Case cases[] = {{"plain", plain},           {"16-entry table", sixteen}, {"a gap before the pixels", gap},
                          {"version 5 header", v5}, {"top-down rows", topDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::vector<uint8_t> in = Build8(c.form);
        ASSERT_TRUE(kstest::WriteFileBytes("in.bmp", in));
        size_t nLargest = 0;
        ASSERT_EQ(CONVERT_OK, Convert("out.bmp", "in.bmp", &nLargest));
        ExpectPlainOutput("out.bmp", c.form, m_P);
        EXPECT_LE(nLargest, AllocationBound(in.size()));
        EXPECT_EQ(in, kstest::ReadFileBytes("in.bmp"));
        EXPECT_FALSE(kstest::FileExists("out.bmp.tmp"));
    }
}

TEST_F(BitmapConvertFileTest, OverwritingReplacesTheInputWhole)
{
    const Form8 f;
    ASSERT_TRUE(kstest::WriteFileBytes("same.bmp", Build8(f)));
    ASSERT_EQ(CONVERT_OK, Convert("same.bmp", "same.bmp"));
    ExpectPlainOutput("same.bmp", f, m_P);
    EXPECT_FALSE(kstest::FileExists("same.bmp.tmp"));
}

// Damaged, compressed and other-depth files: the message's kind, nothing written
// (neither a separate output nor over the input), and no allocation bigger than
// the file (a header that claims 20 GB of pixels allocates none of them).
TEST_F(BitmapConvertFileTest, RefusedInputsWriteNothingAndAllocateNoMoreThanTheFile)
{
    const std::vector<uint8_t> good = Build8(Form8());
    auto withHeight = [&](int32_t nHeight) {
        std::vector<uint8_t> v = good;
        memcpy(&v[22], &nHeight, 4);
        return v;
    };
    std::vector<uint8_t> truncated(good.begin(), good.end() - 50);
    std::vector<uint8_t> signature = good;
    signature[0] = 'X';
    std::vector<uint8_t> rle, four, twentyFour;
    for (const kstest::BitmapSpec& s : kstest::BitmapForms()) {
        const std::string strName = s.szName;
        if (strName == "8-bit RLE") rle = kstest::BuildBitmap(s, kstest::TestPicture(8));
        if (strName == "4-bit") four = kstest::BuildBitmap(s, kstest::TestPicture(4));
        if (strName == "24-bit") twentyFour = kstest::BuildBitmap(s, kstest::TestPicture(24));
    }
    struct Case {
        const char* szName;
        std::vector<uint8_t> bytes;
        BitmapConvertResult nExpected;
    };
    const Case cases[] = {
        {"4-bit", four, CONVERT_NOT_256},
        {"24-bit", twentyFour, CONVERT_NOT_256},
        {"8-bit run-length", rle, CONVERT_LOAD_FAILED},
        {"truncated pixels", truncated, CONVERT_LOAD_FAILED},
        {"height 2^30", withHeight(1 << 30), CONVERT_LOAD_FAILED},
        {"top-down height -2^30", withHeight(-(1 << 30)), CONVERT_LOAD_FAILED},
        {"bad signature", signature, CONVERT_LOAD_FAILED},
        {"empty file", {}, CONVERT_LOAD_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ASSERT_FALSE(c.bytes.empty() && std::string(c.szName) != "empty file");
        ASSERT_TRUE(kstest::WriteFileBytes("in.bmp", c.bytes));
        size_t nLargest = 0;
        EXPECT_EQ(c.nExpected, Convert("out.bmp", "in.bmp", &nLargest));
        EXPECT_LE(nLargest, AllocationBound(c.bytes.size()));
        EXPECT_FALSE(kstest::FileExists("out.bmp"));
        EXPECT_EQ(c.nExpected, Convert("in.bmp", "in.bmp"));
        EXPECT_EQ(c.bytes, kstest::ReadFileBytes("in.bmp"));
        EXPECT_FALSE(kstest::FileExists("in.bmp.tmp"));
    }
    EXPECT_EQ(CONVERT_LOAD_FAILED, Convert("out.bmp", "missing.bmp"));
}

TEST_F(BitmapConvertFileTest, AnOutputThatCannotBeWrittenLeavesTheOldFile)
{
    const std::vector<uint8_t> in = Build8(Form8());
    ASSERT_TRUE(kstest::WriteFileBytes("in.bmp", in));
    // Overwriting, when the new file cannot be made beside the input (a folder
    // holds its temporary name).
    ASSERT_TRUE(CreateDirectoryA("in.bmp.tmp", nullptr));
    EXPECT_EQ(CONVERT_OPEN_FAILED, Convert("in.bmp", "in.bmp"));
    EXPECT_EQ(in, kstest::ReadFileBytes("in.bmp"));
    RemoveDirectoryA("in.bmp.tmp");

    // A new file written whole that cannot take the output's place (a folder of
    // that name): the temporary file goes again.
    ASSERT_TRUE(CreateDirectoryA("out.bmp", nullptr));
    EXPECT_EQ(CONVERT_OPEN_FAILED, Convert("out.bmp", "in.bmp"));
    EXPECT_FALSE(kstest::FileExists("out.bmp.tmp"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("out.bmp.tmp"));

    // A folder that does not exist.
    EXPECT_EQ(CONVERT_OPEN_FAILED, Convert("nowhere\\out.bmp", "in.bmp"));
    EXPECT_EQ(in, kstest::ReadFileBytes("in.bmp"));
}

}  // namespace
