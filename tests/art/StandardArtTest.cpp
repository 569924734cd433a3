// Checks the generated standard art (KS_ART_DIR, the build's art folder) the way
// the programs read it: the BMP headers, LoadImageA as DIB sections, the palette
// block of the palette bitmap and the 8-bit mixing tables.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace {

// Joins a relative art path onto the KS_ART_DIR folder with a backslash.
std::string ArtPath(const std::string& strName)
{
    return std::string(KS_ART_DIR) + "\\" + strName;
}

// A bitmap's path under the art folder and the pixel size its readers expect.
struct SheetDef {
    const char* szName;
    int32_t nWidth;
    int32_t nHeight;
};

// Every standard bitmap with the size its readers address.
const SheetDef kSheets[] = {
    {"bmp\\plt\\Palette.bmp", 16, 24},      {"bmp\\plt\\Palette2.bmp", 16, 24},
    {"bmp\\Debug.bmp", 256, 16},            {"bmp\\Block.bmp", 256, 480},
    {"bmp\\Character1.bmp", 640, 480},      {"bmp\\Character2.bmp", 640, 480},
    {"bmp\\Character3.bmp", 640, 480},      {"bmp\\Character4.bmp", 640, 480},
    {"bmp\\Character5.bmp", 640, 480},      {"bmp\\Character6.bmp", 640, 480},
    {"bmp\\Character7.bmp", 640, 480},      {"bmp\\Character8.bmp", 640, 480},
    {"bmp\\Shot.bmp", 128, 480},            {"bmp\\Item.bmp", 512, 480},
    {"bmp\\Item_Mini.bmp", 256, 240},       {"bmp\\Mark.bmp", 256, 480},
    {"bmp\\Window.bmp", 640, 480},          {"bmp\\StatusWindow.bmp", 640, 20},
    {"bmp\\Title.bmp", 640, 480},           {"bmp\\GameMode.bmp", 192, 224},
    {"bmp\\Accessory.bmp", 128, 176},       {"bmp\\Symbol.bmp", 416, 16},
    {"bmp\\Word.bmp", 320, 192},            {"bmp\\WorldMapChip.bmp", 160, 160},
    {"bmp\\WorldEvent.bmp", 64, 256},       {"e_bmp\\ToolBar_Palette.bmp", 48, 15},
    {"e_bmp\\ToolBar_TestPlay.bmp", 32, 15}, {"e_bmp\\ToolBar_WorldPalette.bmp", 32, 15},
    {"e_bmp\\ToolBar_Pen.bmp", 80, 15},     {"e_bmp\\ToolBar_PltEdit.bmp", 32, 15},
};

// Palette index 0 means "nothing drawn" for CellIsEmpty and for the mixing tables.
constexpr int kTransparentIndex = 0;
// Entries 208 to 239 are skipped both as mix results and as candidates in the nearest-colour
// check.
constexpr int kBlinkFirst = 208;  // entries the Game rotates; never a mix result
constexpr int kBlinkLast = 239;

// Copies four bytes at nPos in the machine's byte order. Callers first check that the file holds
// at least 1078 bytes, so header offsets up to 34 are in range.
int32_t Le32(const std::vector<uint8_t>& data, size_t nPos)
{
    int32_t v = 0;
    std::memcpy(&v, data.data() + nPos, sizeof v);
    return v;
}

int16_t Le16(const std::vector<uint8_t>& data, size_t nPos)
{
    int16_t v = 0;
    std::memcpy(&v, data.data() + nPos, sizeof v);
    return v;
}

// A bitmap loaded as the programs load it: LoadImageA as a DIB section.
class DibImage {
public:
    // LR_CREATEDIBSECTION keeps the file's pixels and colour table as they are, instead of
    // converting them to the screen's format.
    explicit DibImage(const std::string& strPath)
    {
        m_hBitmap = static_cast<HBITMAP>(LoadImageA(nullptr, strPath.c_str(), IMAGE_BITMAP, 0, 0,
                                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        // If GetObjectA cannot fill a whole DIBSECTION, the struct is zeroed, bmBits becomes null
        // and Loaded reports false.
        if (m_hBitmap && GetObjectA(m_hBitmap, sizeof m_Dib, &m_Dib) != sizeof m_Dib)
            m_Dib = DIBSECTION{};
    }
    ~DibImage()
    {
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
    }
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Loaded is true only when there is both a handle and a pixel pointer; Index and CellIsEmpty
    // read through bmBits without checking.
    bool Loaded() const { return m_hBitmap && m_Dib.dsBm.bmBits; }
    const BITMAP& Info() const { return m_Dib.dsBm; }

    // GetDIBColorTable only works on a bitmap selected into a device context. The old object is
    // selected back before the context is deleted.
    std::vector<RGBQUAD> ColourTable() const
    {
        std::vector<RGBQUAD> table(256);
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, m_hBitmap);
        // Shrinks the vector to the number of entries actually read, so a failed read gives an
        // empty table.
        table.resize(GetDIBColorTable(hDC, 0, 256, table.data()));
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        return table;
    }

    // Palette index of the pixel (x, y), y from the top.
    int Index(int x, int y) const
    {
        const BITMAP& bm = m_Dib.dsBm;
        const uint8_t* pBits = static_cast<const uint8_t*>(bm.bmBits);
        // With a positive height the rows are stored bottom-up, so row y from the top is stored
        // row bmHeight - 1 - y; in a 24-row bitmap y = 0 reads stored row 23. bmWidthBytes
        // includes the row padding, and each pixel is one byte.
        return pBits[static_cast<size_t>(bm.bmHeight - 1 - y) * bm.bmWidthBytes + x];
    }

    // True only if every pixel in the w by h rectangle at (x0, y0) is index 0.
    bool CellIsEmpty(int x0, int y0, int w, int h) const
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (Index(x, y) != kTransparentIndex)
                    return false;
        return true;
    }

private:
    HBITMAP m_hBitmap = nullptr;
    DIBSECTION m_Dib{};
};

struct Rgb {
    int r, g, b;
};

// Keeps the red, green and blue channels as ints so that sums and differences do not wrap.
std::vector<Rgb> ToRgb(const std::vector<RGBQUAD>& table)
{
    std::vector<Rgb> out;
    for (const RGBQUAD& q : table)
        out.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
    return out;
}

// The palette as the Game shows it with colour option n: rows 16-207 rotated by
// n rows toward lower numbers, or, from 12 on, every row a copy of row n - 11.
std::vector<Rgb> Variation(const std::vector<Rgb>& pal, int n)
{
    std::vector<Rgb> out = pal;
    // Some worked cases: n = 1, k = 0 takes pal[32]; n = 1, k = 176 wraps to pal[16]. n = 12
    // repeats pal[16..31] across the range, and n = 23 repeats pal[192..207].
    for (int k = 0; k < 192; ++k)
        out[16 + k] = n < 12 ? pal[16 + (k + 16 * n) % 192] : pal[16 * (n - 11) + k % 16];
    return out;
}

// The two-digit name means table 3 is read from "hbt03.dat".
std::vector<uint8_t> ReadHbt(int n)
{
    char szName[32];
    std::snprintf(szName, sizeof szName, "bmp\\hbt\\hbt%02d.dat", n);
    return kstest::ReadFileBytes(ArtPath(szName));
}

// 1078 bytes is the 14-byte file header, plus the 40-byte info header, plus 256 four-byte colour
// entries.
TEST(StandardArt, EveryBitmapIsAn8BitBmpOfItsSizeSharingThePalette)
{
    const std::vector<uint8_t> palette = kstest::ReadFileBytes(ArtPath("bmp\\plt\\Palette.bmp"));
    ASSERT_GE(palette.size(), 1078u);
    // Holds Palette.bmp's colour table bytes; every sheet's table must match them byte for byte.
    const std::vector<uint8_t> paletteTable(palette.begin() + 54, palette.begin() + 1078);
    for (const SheetDef& def : kSheets) {
        SCOPED_TRACE(def.szName);
        const std::vector<uint8_t> file = kstest::ReadFileBytes(ArtPath(def.szName));
        ASSERT_GE(file.size(), 1078u) << "missing or short";
        // Each row is padded to a multiple of four bytes, so a 15-pixel toolbar row takes 16 bytes
        // and a 640-pixel row takes 640.
        const size_t nStride = (static_cast<size_t>(def.nWidth) + 3) & ~static_cast<size_t>(3);
        EXPECT_EQ('B', file[0]);
        EXPECT_EQ('M', file[1]);
        EXPECT_EQ(static_cast<int32_t>(file.size()), Le32(file, 2));
        EXPECT_EQ(1078, Le32(file, 10));  // pixels right after the 256-entry table
        EXPECT_EQ(40, Le32(file, 14));
        EXPECT_EQ(def.nWidth, Le32(file, 18));
        EXPECT_EQ(def.nHeight, Le32(file, 22));  // positive: rows stored bottom-up
        EXPECT_EQ(1, Le16(file, 26));
        EXPECT_EQ(8, Le16(file, 28));
        EXPECT_EQ(0, Le32(file, 30));  // BI_RGB
        // A file with no bytes after the last padded row.
        EXPECT_EQ(1078 + nStride * def.nHeight, file.size());
        EXPECT_TRUE(std::equal(paletteTable.begin(), paletteTable.end(), file.begin() + 54));

        // The second half of each round reads the same file through GDI, as the programs do, and
        // compares GDI's view with the raw header.
        DibImage image(ArtPath(def.szName));
        ASSERT_TRUE(image.Loaded());
        EXPECT_EQ(def.nWidth, image.Info().bmWidth);
        EXPECT_EQ(def.nHeight, image.Info().bmHeight);
        EXPECT_EQ(8, image.Info().bmBitsPixel);
        EXPECT_EQ(256u, image.ColourTable().size());
    }
}

TEST(StandardArt, PaletteBitmapHasTheTransparentColourTopLeftAndEntryKAtRow8PlusKDiv16)
{
    for (const char* szName : {"bmp\\plt\\Palette.bmp", "bmp\\plt\\Palette2.bmp"}) {
        SCOPED_TRACE(szName);
        DibImage image(ArtPath(szName));
        ASSERT_TRUE(image.Loaded());
        const std::vector<Rgb> pal = ToRgb(image.ColourTable());
        ASSERT_EQ(256u, pal.size());
        // The top-left pixel is the transparent colour.
        EXPECT_EQ(kTransparentIndex, image.Index(0, 0));
        // Entry k sits at column k % 16 and row 8 + k / 16, so entry 37 is at (5, 10) and the 256
        // entries fill rows 8 to 23.
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(k, image.Index(k % 16, 8 + k / 16)) << "entry " << k;
        // The transparent colour (0, 177, 0) exists once, so "the first entry of
        // that colour" is entry 0; entry 15, the mask colour, and 16, the clear
        // colour, are black.
        EXPECT_EQ(0, pal[0].r);
        EXPECT_EQ(177, pal[0].g);
        EXPECT_EQ(0, pal[0].b);
        // Every entry other than 0 must differ from the transparent colour, so a search for that
        // colour can only find entry 0.
        for (int k = 1; k < 256; ++k)
            EXPECT_FALSE(pal[k].r == 0 && pal[k].g == 177 && pal[k].b == 0) << "entry " << k;
        for (int k : {15, 16})
            EXPECT_EQ(0, pal[k].r + pal[k].g + pal[k].b) << "entry " << k;
    }
}

// Each rectangle below must be wholly index 0 or must have at least one drawn pixel.
TEST(StandardArt, EmptyGraphicZeroAndDrawnCellsWhereTheProgramsLook)
{
    struct Cell {
        const char* szName;
        int x, y, w, h;
        bool bEmpty;
    };
    const Cell cells[] = {
        {"bmp\\Block.bmp", 0, 0, 32, 32, true},        // block 0
        {"bmp\\Block.bmp", 32, 0, 32, 32, false},      // block 15
        {"bmp\\Character1.bmp", 0, 0, 640, 32, true},  // graphic 0, every frame
        {"bmp\\Item.bmp", 0, 0, 64, 32, true},         // item 0, both frames
        {"bmp\\Item_Mini.bmp", 0, 0, 32, 16, true},
        {"bmp\\Item.bmp", 64, 0, 32, 32, false},       // item 15
        {"bmp\\Item_Mini.bmp", 32, 0, 16, 16, false},
        {"bmp\\Shot.bmp", 96, 464, 16, 16, false},     // shot 119, frame 0
        {"bmp\\Mark.bmp", 224, 448, 32, 32, false},    // mark 119
        {"bmp\\Symbol.bmp", 400, 0, 16, 16, false},    // the letter z
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(c.szName) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        DibImage image(ArtPath(c.szName));
        ASSERT_TRUE(image.Loaded());
        EXPECT_EQ(c.bEmpty, image.CellIsEmpty(c.x, c.y, c.w, c.h));
    }

    // Every character of the sheets has its 20 frames, and none looks the same
    // mirrored: the facing shows.
    for (int nSheet = 1; nSheet <= 8; ++nSheet) {
        DibImage image(ArtPath("bmp\\Character" + std::to_string(nSheet) + ".bmp"));
        ASSERT_TRUE(image.Loaded());
        // A sheet is 20 frames of 32 pixels across (640) by 15 rows of 32 (480). Row 0 of sheet 1
        // is graphic 0, which the table above expects to be empty, so sheet 1 starts at row 1.
        for (int nRow = nSheet == 1 ? 1 : 0; nRow < 15; ++nRow) {
            for (int nFrame = 0; nFrame < 20; ++nFrame)
                ASSERT_FALSE(image.CellIsEmpty(nFrame * 32, nRow * 32, 32, 32))
                    << "sheet " << nSheet << " row " << nRow << " frame " << nFrame;
            // Compares column x with column 31 - x over the left half of each row of the first
            // 32-pixel cell. The check stops at the first difference, and a row with none fails.
            bool bSymmetric = true;
            for (int y = 0; y < 32 && bSymmetric; ++y)
                for (int x = 0; x < 16 && bSymmetric; ++x)
                    bSymmetric = image.Index(x, nRow * 32 + y) == image.Index(31 - x, nRow * 32 + y);
            EXPECT_FALSE(bSymmetric) << "sheet " << nSheet << " row " << nRow;
        }
    }
}

// Each table is 256 by 256, and the mix of a and b is stored at a * 256 + b.
TEST(StandardArt, EveryMixingTableMixesAColourWithItselfToItselfAndKeepsIndexZeroOut)
{
    for (int n = 0; n < 24; ++n) {
        SCOPED_TRACE("hbt" + std::to_string(n));
        const std::vector<uint8_t> hbt = ReadHbt(n);
        ASSERT_EQ(65536u, hbt.size());
        for (int a = 0; a < 256; ++a) {
            // The tests cover three cases: mixing a colour with itself, mixing it with index 0 on
            // either side, and symmetry for every pair with b greater than a.
            ASSERT_EQ(a, hbt[a * 256 + a]);
            ASSERT_EQ(a, hbt[a * 256]);  // a mix with the empty index is the other colour
            ASSERT_EQ(a, hbt[a]);
            for (int b = a + 1; b < 256; ++b) {
                const int nMix = hbt[a * 256 + b];
                ASSERT_EQ(nMix, hbt[b * 256 + a]) << a << "," << b;
                if (a != 0) {
                    // This is skipped for a = 0, because row 0 gives back b itself, and b may be a
                    // blinking entry.
                    ASSERT_TRUE(nMix != 0 && (nMix < kBlinkFirst || nMix > kBlinkLast))
                        << a << "," << b << " -> " << nMix;
                }
            }
        }
    }
}

// Checks tables 0, 5 and 11 (rotations) and tables 12 and 23 (row copies) against the palette as
// that variation shows it.
TEST(StandardArt, MixingTablesPickTheColourNearestTheAverageInTheirVariation)
{
    DibImage image(ArtPath("bmp\\plt\\Palette.bmp"));
    ASSERT_TRUE(image.Loaded());
    const std::vector<Rgb> base = ToRgb(image.ColourTable());
    ASSERT_EQ(256u, base.size());
    for (int n : {0, 5, 11, 12, 23}) {
        SCOPED_TRACE("hbt" + std::to_string(n));
        const std::vector<Rgb> pal = Variation(base, n);
        const std::vector<uint8_t> hbt = ReadHbt(n);
        ASSERT_EQ(65536u, hbt.size());
        // Compares 2 × colour with the sum of the pair rather than the colour with the average.
        // This is twice the offset from the average, which keeps the maths in integers without
        // changing which colour is nearest.
        auto distance = [&](int i, const Rgb& sum) {  // to the average, doubled
            const int dr = 2 * pal[i].r - sum.r, dg = 2 * pal[i].g - sum.g, db = 2 * pal[i].b - sum.b;
            return dr * dr + dg * dg + db * db;
        };
        for (int a = 1; a < 256; ++a) {
            for (int b = a + 1; b < 256; ++b) {
                const Rgb sum{pal[a].r + pal[b].r, pal[a].g + pal[b].g, pal[a].b + pal[b].b};
                const int nGot = distance(hbt[a * 256 + b], sum);
                // The table's choice must be no farther than any candidate other than 0 and the
                // blinking entries. Ties are allowed.
                for (int i = 1; i < 256; ++i) {
                    if (i >= kBlinkFirst && i <= kBlinkLast)
                        continue;
                    ASSERT_LE(nGot, distance(i, sum)) << a << "," << b << " vs " << i;
                }
            }
        }
        // A sample that reads as a mix: black and white give a middle grey.
        const Rgb& grey = pal[hbt[15 * 256 + 255]];
        EXPECT_NEAR(128, (grey.r + grey.g + grey.b) / 3, 12);
    }
}

}  // namespace
