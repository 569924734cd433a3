// Bitmap files as the drawing layer reads them: damaged files refused before any
// pixel is read, the 24- to 16-bit conversion of DirectDraw, and the Direct3D
// device reset giving every surface its texture and pixels back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "library/draw/BitmapCheck.h"
#include "library/core/ComRelease.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawRestore.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::ReadPixel;

// Overwrites the 32-bit header field at byte offset nPos with v in the host's byte order. Nothing
// checks bounds, so nPos + 4 must lie inside b.
void Put32(std::vector<uint8_t>& b, size_t nPos, int32_t v)
{
    memcpy(&b[nPos], &v, 4);
}
void Put16(std::vector<uint8_t>& b, size_t nPos, int16_t v)
{
    memcpy(&b[nPos], &v, 2);
}

// A valid 8-bit file 10 dots wide and 4 high whose pixel at (x, y) is x + y. Each row holds 10
// bytes padded to 12, so the pixels take 48 bytes.
std::vector<uint8_t> Valid8()
{
    return drawtest::Bitmap8(10, 4, [](int32_t x, int32_t y) { return x + y; });
}
// A valid 24-bit file 10 by 4 whose pixel depends on x alone. Each row holds 30 bytes padded to
// 32, so the pixels take 128 bytes.
std::vector<uint8_t> Valid24()
{
    return drawtest::Bitmap24(10, 4, [](int32_t x, int32_t) { return static_cast<uint32_t>(x * 20); });
}

// One file image with the verdict the checker must give it, and a name that labels a failure.
struct FileCase {
    const char* szName;
    std::vector<uint8_t> bytes;
    BitmapFault nExpected;
};

// Each damaged case starts from a fresh valid image, so edits never pile up, and changes one field
// at its standard offset: 10 is the pixel offset, 14 the info header size, 18 the width, 22 the
// height, 26 the planes, 28 the bit count, 30 the compression and 46 the colour count.
std::vector<FileCase> DamagedFiles()
{
    std::vector<FileCase> cases;
    auto add = [&](const char* szName, std::vector<uint8_t> b, BitmapFault n) { cases.push_back({szName, b, n}); };
    add("8-bit", Valid8(), BITMAP_OK);
    add("24-bit", Valid24(), BITMAP_OK);
    std::vector<uint8_t> b = Valid8();
    b[0] = 'X';
    add("no signature", b, BITMAP_SIGNATURE);
    // A file of no bytes is judged too short rather than unsigned, so the length is checked before
    // the signature.
    add("empty", {}, BITMAP_SHORT);
    b = Valid8();
    // 30 bytes keep the 14-byte file header but only 16 of the 40-byte info header.
    b.resize(30);
    add("headers cut", b, BITMAP_SHORT);
    b = Valid8();
    // Dropping one byte removes only padding from the last row, yet the file is still short. The
    // checker wants every row at its padded length: 4 × 12 = 48 bytes.
    b.pop_back();
    add("last pixel row cut", b, BITMAP_SHORT);
    b = Valid24();
    // 10 bytes short of the 128 that 4 rows of 32 bytes need.
    b.resize(b.size() - 10);
    add("24-bit pixels cut", b, BITMAP_SHORT);
    b = Valid8();
    // 12 is the size of the old core header, which is refused as an unknown header.
    Put32(b, 14, 12);
    add("old core header", b, BITMAP_HEADER);
    for (int32_t nSize : {64, 92, 123}) {  // sizes no bitmap version has
        b = Valid8();
        Put32(b, 14, nSize);
        add("header of no version", b, BITMAP_HEADER);
    }
    b = Valid8();
    Put32(b, 18, 0);
    add("width 0", b, BITMAP_SIZE);
    b = Valid8();
    Put32(b, 18, -10);
    add("negative width", b, BITMAP_SIZE);
    b = Valid8();
    // A negative height marks rows stored top-down and is accepted.
    Put32(b, 22, -4);
    add("negative height (top-down)", b, BITMAP_OK);
    b = Valid8();
    // At 4 bits a row of 10 dots is 5 bytes padded to 8, so 32 bytes are needed and more are
    // present. The 256-entry table that is left over is also accepted.
    Put16(b, 28, 4);
    add("4-bit with a table of 256 colours", b, BITMAP_OK);
    b = Valid24();
    // At 32 bits each row is 40 bytes, so 160 bytes are needed and only 128 are present.
    Put16(b, 28, 32);
    add("32-bit rows cut", b, BITMAP_SHORT);
    b = Valid8();
    // With RLE8 set, the plain pixel bytes are read as runs that go past their rows.
    Put32(b, 30, BI_RLE8);
    add("run-length stream leaving its rows", b, BITMAP_RUNS);
    b = Valid8();
    Put16(b, 26, 2);
    add("two planes", b, BITMAP_FORMAT);
    b = Valid8();
    // 300 table entries is more than an 8-bit image can index.
    Put32(b, 46, 300);
    add("300 colours", b, BITMAP_FORMAT);
    b = Valid8();
    // Offset 20 falls inside the 54 bytes of headers.
    Put32(b, 10, 20);
    add("pixels inside the headers", b, BITMAP_OFFSET);
    b = Valid8();
    // 154 lies inside the 256-entry table, which runs from 54 to 14 + 40 + 1024 = 1078.
    Put32(b, 10, 14 + 40 + 100);
    add("pixels inside the colour table", b, BITMAP_OFFSET);
    b = Valid8();
    // An offset near the largest int32 is reported as short, not as overflowing when the pixel
    // size is added to it.
    Put32(b, 10, 0x7FFFFFF0);
    add("pixels beyond the file", b, BITMAP_SHORT);
    b = Valid8();
    // The largest int32 width is refused as a size; no overflowed row length is computed from it.
    Put32(b, 18, 0x7FFFFFFF);
    add("width beyond the loader's largest", b, BITMAP_SIZE);
    return cases;
}

TEST(BitmapCheckTest, HeadersAreCheckedAgainstTheFile)
{
    for (const FileCase& c : DamagedFiles())
        EXPECT_EQ(c.nExpected, CheckBitmapBytes(c.bytes.data(), c.bytes.size(), c.bytes.size())) << c.szName;
    // A colour table of fewer entries lets the pixels start earlier.
    std::vector<uint8_t> b = Valid8();
    // With 16 entries the table takes 64 bytes, so pixels starting at 118 no longer overlap it.
    Put32(b, 46, 16);
    Put32(b, 10, 14 + 40 + 64);
    EXPECT_EQ(BITMAP_OK, CheckBitmapBytes(b.data(), b.size(), b.size()));
}

TEST(BitmapSizeProbeTest, TheHeadersGiveTheSizeAndAnUnreadableFileTheDefaults)
{
    ASSERT_TRUE(kstest::WriteFileBytes("probe8.bmp", Valid8()));
    std::vector<uint8_t> cut = Valid8();
    // 20 bytes end before the width field at 18–21 is complete, so this probe, like the probe of a
    // missing file, must return the 640 by 480 defaults.
    cut.resize(20);
    ASSERT_TRUE(kstest::WriteFileBytes("probecut.bmp", cut));
    struct Case {
        const char* szFile;
        int32_t nWidth, nHeight;
    } cases[] = {{"probe8.bmp", 10, 4}, {"probecut.bmp", 640, 480}, {"probemissing.bmp", 640, 480}};
    for (const Case& c : cases) {
        // Starting at -1 shows up a probe that writes neither output.
        int32_t nWidth = -1, nHeight = -1;
        DDProbeBitmapSize(&nWidth, &nHeight, c.szFile, 640, 480);
        EXPECT_EQ(c.nWidth, nWidth) << c.szFile;
        EXPECT_EQ(c.nHeight, nHeight) << c.szFile;
    }
}

// The parameter chooses the Direct3D back end when true, as the names given at instantiation show.
class DamagedBitmapTest : public drawtest::DrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedBitmapTest, EveryLoaderRefusesADamagedFileWithItsMessage)
{
    ASSERT_TRUE(Open(GetParam(), 32));
    int32_t n = 0;
    for (const FileCase& c : DamagedFiles()) {
        // Each case gets its own file name, so no load can pick up an earlier case's file.
        const std::string strName = "damaged" + std::to_string(n++) + ".bmp";
        ASSERT_TRUE(kstest::WriteFileBytes(strName, c.bytes));
        EXPECT_EQ(c.nExpected, CheckBitmapFile(strName.c_str())) << c.szName;
        // Valid files are only checked. The loaders are run on refused files alone.
        if (c.nExpected == BITMAP_OK) continue;
        DDSURFACEDATA sd;
        // For the same refused file, the surface loader returns 8, the palette loader fails and
        // DDSetTransmit returns 0.
        EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, strName.c_str(), 0, ColorDepth, 0, 0, 0, 0, 0, 0, 0)) << c.szName;
        EXPECT_FALSE(DDLoadPaletteFromFile(SavedPalette, strName.c_str())) << c.szName;
        EXPECT_EQ(0, DDSetTransmit(strName.c_str())) << c.szName;
        // Only under Direct3D is the report log searched for a LoadImage error line that names the
        // file.
        if (GetParam()) {
            const std::string strLog = kstest::ReadFileText("Report_Test.txt");
            EXPECT_NE(std::string::npos, strLog.find("LoadImage Err " + strName)) << c.szName;
        }
    }
    EXPECT_EQ(BITMAP_NO_FILE, CheckBitmapFile("missing.bmp"));

    // A required table entry that names a damaged file stops the load with the box.
    std::vector<uint8_t> cut = Valid8();
    // Cutting 3 bytes leaves the last row short.
    cut.resize(cut.size() - 3);
    ASSERT_TRUE(kstest::WriteFileBytes("Cut.bmp", cut));
    // Table entry 1 is pointed at the cut file, so loading that entry alone must fail and raise
    // exactly one message box whose text names the file.
    strcpy(m_Defs[1].szFileName, "Cut.bmp");
    const int32_t indices[] = {1};
    EXPECT_FALSE(DDLoadSurfaces(m_Table, indices, 1));
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Cut.bmp の読み込みに失敗！", boxes[0].text);
}

INSTANTIATE_TEST_SUITE_P(BackEnd, DamagedBitmapTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Direct3D" : "DirectDraw");
                         });

class Convert16Test : public drawtest::DrawTest {};

TEST_F(Convert16Test, TwentyFourBitPixelsBecomeSixteenBitWithOnlyTheKeyTransparent)
{
    // 10 dots wide: rows of 30 bytes padded to 32, each converted from its own start.
    ASSERT_TRUE(kstest::WriteFileBytes("Rgb.bmp", drawtest::Bitmap24(10, 3, [](int32_t x, int32_t y) -> uint32_t {
                                           if (x == 0) return 0xFF00FF;  // the key
                                           if (x == 1) return 0xFF03FF;  // converts onto the key's value
                                           if (x == 2) return 0xFF01C8;  // ditto with its blue below the maximum
                                           return static_cast<uint32_t>((x * 25) << 16 | (y * 90) << 8 | (250 - x * 20));
                                       })));
    ASSERT_TRUE(Open(false, 16));
    // The expected values are built with the same pixel format the loader converts into.
    const PIXELFORMAT& pf = TexturePixelFormat;
    ASSERT_EQ(31, pf.nBlueMax);

    struct KeyCase {
        uint8_t key[3];  // blue, green, red
        uint32_t k;      // the surface transparent value
    } keys[] = {{{255, 0, 255}, EncodeScaled(pf, 255, 0, 255)}, {{200, 1, 255}, EncodeScaled(pf, 255, 1, 200)}};
    for (const KeyCase& key : keys) {
        SurfaceTransparent = key.k;
        // The key is matched against the 24-bit bytes before conversion, so a different colour
        // that converts to the same value is not transparent.
        memcpy(DirectDrawState->ColorKey16, key.key, 3);
        DDSURFACEDATA sd;
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "Rgb.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                uint32_t nExpected;
                // Only the exact key colour, column 0 for the first key or column 2 for the
                // second, becomes k.
                const bool bKey = key.key[2] == 255 && ((key.key[0] == 255 && x == 0) || (key.key[0] == 200 && x == 2));
                if (bKey) nExpected = key.k;
                else if (x == 0) nExpected = EncodeScaled(pf, 255, 0, 255);
                else if (x == 1) nExpected = EncodeScaled(pf, 255, 3, 255);
                else if (x == 2) nExpected = EncodeScaled(pf, 255, 1, 200);
                else nExpected = EncodeScaled(pf, x * 25, y * 90, 250 - x * 20);
                // A colour that is not the key but lands on its value moves one step.
                if (!bKey && nExpected == key.k)
                    nExpected = DecodeChannel(key.k, pf.nBlueShift, pf.nBlueMax) == pf.nBlueMax ? key.k - 1 : key.k + 1;
                EXPECT_EQ(nExpected, ReadPixel(&sd, x, y)) << x << ", " << y << " key " << key.k;
            }
    }
}

class DeviceResetTest : public drawtest::DrawTest, public ::testing::WithParamInterface<int32_t> {};

// Every pixel of a surface through one lock.
std::vector<uint32_t> Snapshot(DDSURFACEDATA* lpSD)
{
    // A failed lock yields an empty vector, so a later comparison fails instead of reading a
    // surface that is not locked.
    std::vector<uint32_t> v;
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return v;
    for (int32_t y = 0; y < lpSD->nHeight; ++y)
        for (int32_t x = 0; x < lpSD->nWidth; ++x)
            v.push_back(BytesPerPixel == 2 ? lock.Row<uint16_t>(y)[x] : lock.Row<uint32_t>(y)[x]);
    return v;
}

TEST_P(DeviceResetTest, EveryTextureComesBackAndNothingDrawsWithAReleasedOne)
{
    ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", drawtest::PaletteBitmap()));
    ASSERT_TRUE(kstest::WriteFileBytes("Sheet.bmp", drawtest::Bitmap8(100, 8, [](int32_t x, int32_t y) {
                                           // 100 by 8 with index 0 wherever (x + 3y) is a multiple
                                           // of 7, and values 1 to 250 elsewhere.
                                           return (x + 3 * y) % 7 == 0 ? 0 : 1 + (x * 2 + y) % 250;
                                       })));
    ASSERT_TRUE(Open(true, GetParam()));
    ASSERT_TRUE(DDLoadPaletteFromFile(CurrentPalette, "Palette.bmp"));
    ASSERT_EQ(1, DDSetTransmit("Palette.bmp"));
    DDSURFACEDATA plain, mirrored, empty, dest;
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&plain, "Sheet.bmp", 1, ColorDepth, 0, 0, 0, 0, 0, 0, 0));
    // This differs from the plain load only in the 32. Three 32-dot cells cover columns 0 to 95,
    // which leaves 96 to 99.
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&mirrored, "Sheet.bmp", 1, ColorDepth, 0, 0, 0, 0, 32, 0, 0));
    // A surface not loaded from a file cannot be refilled, so after the reset it must report its
    // contents lost.
    ASSERT_TRUE(DDCreateSurface(&empty, 16, 16, 1, 0, 0, 0, 0));
    // The destination is the sheet's size, so a whole copy can be compared with the plain
    // snapshot.
    ASSERT_TRUE(DDCreateSurface(&dest, 100, 8, 0, 0, 0, 0, 0));
    const std::vector<uint32_t> plainBefore = Snapshot(&plain), mirroredBefore = Snapshot(&mirrored);
    // Columns 96 to 99 have no whole cell to mirror: they stay cleared.
    for (int32_t x = 96; x < 100; ++x) EXPECT_EQ(0u, ReadPixel(&mirrored, x, 3)) << x;
    EXPECT_NE(0u, ReadPixel(&plain, 97, 0));

    // Half a reset: the textures are gone. Nothing draws from or into them.
    CurrentPalette[9] = {10, 200, 30, 0};
    DDFillSurface(&dest, 9);
    const std::vector<uint32_t> destBefore = Snapshot(&dest);
    // Releasing both objects by hand leaves plain as a device loss would. Each call below must
    // fail without touching dest.
    ReleaseCom(plain.lpDT->lpTexture);
    ReleaseCom(plain.lpDT->lpSurface);
    EXPECT_TRUE(FAILED(DDBlt(&dest, 0, 0, 100, 8, &plain, 0, 0, 0)));
    EXPECT_TRUE(FAILED(DDBltCore(&dest, 0, 0, 50, 8, &plain, 50, 0, -50, 8, 1)));
    EXPECT_TRUE(FAILED(DDFillSurface(&plain, 9)));
    EXPECT_EQ(destBefore, Snapshot(&dest));
    EXPECT_EQ(1, DDPresent());

    // The reset comes while a scene is open.
    DDFillSurface(&dest, 9);
    // The restore must give every registered surface a texture and a surface again and reload the
    // file-backed pixels.
    ASSERT_EQ(1, DDRestoreSurface());
    for (DDSURFACEDATA* lpSD : RegisteredSurfaces()) {
        ASSERT_NE(nullptr, lpSD->lpDT) << lpSD->szFileName;
        EXPECT_NE(nullptr, lpSD->lpDT->lpTexture) << lpSD->szFileName;
        EXPECT_NE(nullptr, lpSD->lpDT->lpSurface) << lpSD->szFileName;
    }
    EXPECT_EQ(plainBefore, Snapshot(&plain));
    EXPECT_EQ(mirroredBefore, Snapshot(&mirrored));
    EXPECT_EQ(1, empty.lpDT->bContentsLost);
    EXPECT_EQ(0, plain.lpDT->bContentsLost);
    EXPECT_TRUE(SUCCEEDED(DDBlt(&dest, 0, 0, 100, 8, &plain, 0, 0, 0)));
    EXPECT_EQ(plainBefore, Snapshot(&dest));
    EXPECT_EQ(1, DDPresent());
}

// Both depths run under Direct3D only, since the test opens with true.
INSTANTIATE_TEST_SUITE_P(Depth, DeviceResetTest, ::testing::Values(16, 32));

}  // namespace
