// Blits and fills in every windowed back end, compared pixel by pixel with a
// plain model of what each call must copy: keyed and plain copies, rectangles over
// every edge of either surface, stretched and mirrored copies, fills, frames,
// framed blits and numbers from a digit strip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::BackEnd;
using drawtest::BackEndName;

// The source is smaller than the destination, so one copy can cross the edges of either surface.
const int32_t SRC_W = 40, SRC_H = 30, DEST_W = 64, DEST_H = 48;

// A pixel grid read from or written to a surface.
typedef std::vector<uint32_t> Pixels;

class BlitTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Open sets BytesPerPixel, which every static helper below reads.
        ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
        // Not colour-keyed under DirectDraw until asked: the transparent value is 0
        // in every back end here (nothing set it), and Direct3D's texel 0 is clear.
        ASSERT_TRUE(DDCreateSurface(&m_Src, SRC_W, SRC_H, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Dest, DEST_W, DEST_H, 0, 0, 0, 0, 0));
        WriteAll(&m_Src, SRC_W, SRC_H, [](int32_t x, int32_t y) { return SourceValue(x, y); });
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_Src);
        DDReleaseSurface(&m_Dest);
        DrawTest::TearDown();
    }

    static bool Is16() { return BytesPerPixel == 2; }
    // Opaque, distinct, never 0; every fifth diagonal is 0, the transparent value.
    static uint32_t SourceValue(int32_t x, int32_t y)
    {
        if ((x + y) % 5 == 0) return 0;
        // The source values are distinct because y + 1 ≤ 30 fits the low 5 bits and x + 1 ≤ 40
        // sits above them. For example, (3, 4) gives 0x8000 | 4 << 5 | 5 = 0x8085 in 16 bits.
        if (Is16()) return 0x8000u | static_cast<uint32_t>(x + 1) << 5 | static_cast<uint32_t>(y + 1);
        return 0xFF000000u | static_cast<uint32_t>(x + 1) << 8 | static_cast<uint32_t>(y + 1);
    }
    // All bits set never equals a source value, so copied and untouched pixels can be told apart.
    static uint32_t Background() { return Is16() ? 0xFFFFu : 0xFFFFFFFFu; }
    // In 32 bits the alpha byte is dropped before any comparison. In 16 bits all 16 bits are
    // compared.
    static uint32_t Significant(uint32_t v) { return Is16() ? v & 0xFFFF : v & 0xFFFFFF; }

    static void WriteAll(DDSURFACEDATA* lpSD, int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& f)
    {
        SurfaceLock lock;
        // A failed ASSERT here returns only from this helper. The test goes on with the failure
        // recorded.
        ASSERT_TRUE(lock.Lock(lpSD));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (Is16()) lock.Row<uint16_t>(y)[x] = static_cast<uint16_t>(f(x, y));
                else lock.Row<uint32_t>(y)[x] = f(x, y);
            }
    }
    static Pixels ReadAll(DDSURFACEDATA* lpSD, int32_t w, int32_t h)
    {
        // Pre-filling with 0xDEADBEEF makes a failed lock show as a mismatch, since masked values
        // never have bits above 24.
        Pixels out(static_cast<size_t>(w) * h, 0xDEADBEEF);
        SurfaceLock lock;
        if (!lock.Lock(lpSD)) return out;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                out[y * w + x] = Significant(Is16() ? lock.Row<uint16_t>(y)[x] : lock.Row<uint32_t>(y)[x]);
        return out;
    }
    void ClearDest() { WriteAll(&m_Dest, DEST_W, DEST_H, [](int32_t, int32_t) { return Background(); }); }

    // The destination as the model expects it: source (mapX(d), mapY(d)) where
    // both maps give a position inside the source, else the background.
    static Pixels Expected(const std::function<int32_t(int32_t)>& mapX, const std::function<int32_t(int32_t)>& mapY,
                           bool bSkipTransparent)
    {
        // The grid starts as background, and only positions that map into the source are
        // overwritten.
        Pixels out(static_cast<size_t>(DEST_W) * DEST_H, Significant(Background()));
        for (int32_t y = 0; y < DEST_H; ++y)
            for (int32_t x = 0; x < DEST_W; ++x) {
                const int32_t sx = mapX(x), sy = mapY(y);
                if (sx < 0 || sy < 0 || sx >= SRC_W || sy >= SRC_H) continue;
                const uint32_t v = SourceValue(sx, sy);
                // Keyed copies leave the destination's background where the source holds 0.
                if (bSkipTransparent && v == 0) continue;
                out[y * DEST_W + x] = Significant(v);
            }
        return out;
    }

    // First differing pixel, for a readable failure.
    static std::string Difference(const Pixels& expected, const Pixels& actual)
    {
        // Both grids are assumed to be DEST_W × DEST_H. An empty string means they are equal.
        for (size_t i = 0; i < expected.size(); ++i)
            if (expected[i] != actual[i]) {
                char sz[120];
                snprintf(sz, sizeof sz, "at (%d, %d): expected %08X, got %08X", static_cast<int>(i % DEST_W),
                         static_cast<int>(i / DEST_W), expected[i], actual[i]);
                return sz;
            }
        return "";
    }

    DDSURFACEDATA m_Src;
    DDSURFACEDATA m_Dest;
};

// An unscaled copy of w x h from (sx, sy) to (dx, dy): destination position d maps
// to source sx + (d - dx); a negative start drops the source's missing part
// without moving the copy (DirectDraw's way, kept in both back ends).
std::function<int32_t(int32_t)> Unscaled(int32_t d0, int32_t nLength, int32_t s0)
{
    return [=](int32_t d) -> int32_t {
        // 64-bit arithmetic keeps d - d0 from overflowing for the starts near ±2^31 in kCopies.
        const int64_t j = static_cast<int64_t>(d) - d0;
        // Example: s0 = -5, nLength = 20 maps j = 0..14 to source columns 0..14 and drops the last
        // 5.
        if (s0 < 0) return j >= 0 && j < static_cast<int64_t>(nLength) + s0 ? static_cast<int32_t>(j) : -1;
        // Example: s0 = 30, nLength = 20 maps j = 0..9 to columns 30..39; the rest lies past SRC_W
        // and stays background.
        return j >= 0 && j < nLength && s0 + j < SRC_W ? static_cast<int32_t>(s0 + j) : -1;
    };
}

struct CopyCase {
    const char* szName;
    int32_t dx, dy, w, h, sx, sy;
};

// The last two cases have ends beyond the int32 range, so the clipping must not overflow.
const CopyCase kCopies[] = {
    {"inside", 5, 6, 20, 10, 3, 4},
    {"over the destination's left", -7, 5, 20, 10, 2, 3},
    {"over the destination's right", 55, 5, 20, 10, 0, 0},
    {"over the destination's top", 5, -4, 20, 10, 1, 0},
    {"over the destination's bottom", 5, 44, 20, 10, 0, 2},
    {"over every destination edge", -10, -10, 100, 80, 0, 0},
    {"source before its left and top", 10, 10, 20, 10, -5, -3},
    {"source beyond its right and bottom", 10, 10, 20, 10, 30, 25},
    {"both surfaces' edges at once", -6, 40, 30, 20, 25, 22},
    {"entirely right of the destination", 70, 5, 10, 10, 0, 0},
    {"entirely left of the destination", -30, 0, 10, 10, 0, 0},
    {"entirely outside the source", 10, 10, 5, 5, 50, 0},
    {"empty", 10, 10, 0, 5, 0, 0},
    {"negative size", 10, 10, -5, 5, 0, 0},
    {"near the largest start", 2147483600, 0, 100, 10, 0, 0},
    {"near the smallest start", -2147483600, 0, 2147483647, 10, 0, 0},
};

TEST_P(BlitTest, PlainAndKeyedCopiesClipEveryEdge)
{
    for (const CopyCase& c : kCopies) {
        // 0 is a plain copy. 1 is keyed, leaving source zeros out.
        for (int32_t nFlags : {0, 1}) {
            ClearDest();
            EXPECT_TRUE(SUCCEEDED(DDBlt(&m_Dest, c.dx, c.dy, c.w, c.h, &m_Src, c.sx, c.sy, nFlags)))
                << c.szName << " flags " << nFlags;
            const Pixels expected = Expected(Unscaled(c.dx, c.w, c.sx), Unscaled(c.dy, c.h, c.sy), nFlags == 1);
            EXPECT_EQ("", Difference(expected, ReadAll(&m_Dest, DEST_W, DEST_H))) << c.szName << " flags " << nFlags;
        }
    }
}

struct ScaledCase {
    const char* szName;
    int32_t dx, dy, dw, dh, sx, sy, sw, sh;
    std::function<int32_t(int32_t)> mapX, mapY;
};

TEST_P(BlitTest, StretchedAndMirroredCopies)
{
    // Maps a destination position inside [d0, d0 + n) to f of its offset, and anything else to -1.
    // A negative or too-large f result also means background in Expected.
    auto range = [](int32_t d0, int32_t n, std::function<int32_t(int32_t)> f) {
        return [=](int32_t d) { return d >= d0 && d < d0 + n ? f(d - d0) : -1; };
    };
    const ScaledCase cases[] = {
        {"mirrored", 10, 5, 8, 6, 8, 2, -8, 6, range(10, 8, [](int32_t j) { return 7 - j; }),
         range(5, 6, [](int32_t i) { return 2 + i; })},
        {"upside down", 10, 5, 8, 6, 3, 8, 8, -6, range(10, 8, [](int32_t j) { return 3 + j; }),
         range(5, 6, [](int32_t i) { return 7 - i; })},
        {"mirrored over the destination's left", -3, 5, 8, 6, 8, 2, -8, 6,
         range(-3, 8, [](int32_t j) { return 7 - j; }), range(5, 6, [](int32_t i) { return 2 + i; })},
        {"mirrored over the destination's right", 60, 5, 8, 6, 8, 2, -8, 6,
         range(60, 8, [](int32_t j) { return 7 - j; }), range(5, 6, [](int32_t i) { return 2 + i; })},
        {"mirrored reading past the source's left", 10, 5, 8, 6, 4, 2, -8, 6,
         range(10, 8, [](int32_t j) { return 3 - j; }), range(5, 6, [](int32_t i) { return 2 + i; })},
        {"twice the size", 4, 4, 16, 12, 2, 2, 8, 6, range(4, 16, [](int32_t j) { return 2 + j / 2; }),
         range(4, 12, [](int32_t i) { return 2 + i / 2; })},
        {"twice the size over the destination's left and bottom", -4, 40, 16, 12, 2, 2, 8, 6,
         range(-4, 16, [](int32_t j) { return 2 + j / 2; }), range(40, 12, [](int32_t i) { return 2 + i / 2; })},
        {"twice the size, mirrored", 30, 4, 16, 12, 10, 2, -8, 6, range(30, 16, [](int32_t j) { return 9 - j / 2; }),
         range(4, 12, [](int32_t i) { return 2 + i / 2; })},
    };
    for (const ScaledCase& c : cases) {
        // DirectDraw's stretching Blt may filter (Wine's does, linearly): there only
        // the area a stretched copy covers is compared.
        const bool bExact = GetParam().bDirect3D || (std::abs(c.sw) == c.dw && std::abs(c.sh) == c.dh);
        for (int32_t nFlags : {0, 1}) {
            if (!bExact && nFlags) continue;
            ClearDest();
            EXPECT_TRUE(SUCCEEDED(DDBltCore(&m_Dest, c.dx, c.dy, c.dw, c.dh, &m_Src, c.sx, c.sy, c.sw, c.sh, nFlags)))
                << c.szName;
            Pixels expected = Expected(c.mapX, c.mapY, nFlags == 1), got = ReadAll(&m_Dest, DEST_W, DEST_H);
            if (!bExact) {
                const uint32_t nBack = Significant(Background());
                // Each pixel becomes only covered or not covered, so filtered colours still
                // compare.
                for (uint32_t& v : expected) v = v == nBack ? 0 : 1;
                for (uint32_t& v : got) v = v == nBack ? 0 : 1;
            }
            EXPECT_EQ("", Difference(expected, got)) << c.szName << " flags " << nFlags;
        }
    }
}

TEST_P(BlitTest, FillsClipToTheSurfaceAndFramesSurroundTheFramedCopy)
{
    const bool b16 = Is16();
    // A colour in the form each back end takes it, and what the surface then holds.
    uint32_t nColor, nHeld;
    // Direct3D takes ARGB and stores A1R5G5B5 at 16 bits, while DirectDraw takes the surface's own
    // value, so nHeld is computed separately for each.
    if (GetParam().bDirect3D) {
        nColor = OpaqueARGB(0xF8, 0x40, 0x08);
        nHeld = b16 ? A8R8G8B8ToA1R5G5B5(nColor) : nColor & 0xFFFFFF;
    } else {
        nColor = nHeld = b16 ? EncodeScaled(TexturePixelFormat, 0xF8, 0x40, 0x08) : 0xF84008u;
    }
    struct FillCase {
        int32_t x, y, w, h;
    } fills[] = {{3, 4, 10, 5}, {-5, -5, 12, 8}, {58, 40, 20, 20}, {-10, 10, 200, 3}, {70, 0, 5, 5}, {5, 5, 0, 4}};
    for (const FillCase& f : fills) {
        ClearDest();
        EXPECT_TRUE(SUCCEEDED(DDFillRectColor(&m_Dest, f.x, f.y, f.w, f.h, nColor)));
        const Pixels got = ReadAll(&m_Dest, DEST_W, DEST_H);
        for (int32_t y = 0; y < DEST_H; ++y)
            for (int32_t x = 0; x < DEST_W; ++x) {
                const bool bIn = x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h;
                ASSERT_EQ(bIn ? nHeld : Significant(Background()), got[y * DEST_W + x])
                    << "fill (" << f.x << ", " << f.y << ", " << f.w << ", " << f.h << ") at " << x << ", " << y;
            }
    }

    // Palette number 9 through the palette.
    CurrentPalette[9] = GetParam().bDirect3D || !b16 ? PALETTEENTRY{0xF8, 0x40, 0x08, 0} : PALETTEENTRY{31, 16, 1, 0};
    const uint32_t nFrame = PalNumToRGB(9);
    nHeld = GetParam().bDirect3D && b16 ? A8R8G8B8ToA1R5G5B5(nFrame) : Significant(nFrame);
    ClearDest();
    // The frame lies two dots thick around the 12 by 8 area at (10, 10): columns 8–9 and 22–23,
    // rows 8–9 and 18–19.
    DDBltFramed(&m_Dest, 10, 10, 12, 8, &m_Src, 2, 9);
    const Pixels got = ReadAll(&m_Dest, DEST_W, DEST_H);
    auto at = [&](int32_t x, int32_t y) { return got[y * DEST_W + x]; };
    EXPECT_EQ(Significant(SourceValue(1, 2)), at(11, 12));  // the source's top-left, copied whole
    // The area's corner takes the source's own corner, so the copy is not shifted by the frame.
    EXPECT_EQ(Significant(SourceValue(0, 0)), at(10, 10));
    for (int32_t x : {8, 9, 15, 22, 23}) {  // the frame two dots outside, both rows
        EXPECT_EQ(nHeld, at(x, 8)) << x;
        EXPECT_EQ(nHeld, at(x, 9)) << x;
        EXPECT_EQ(nHeld, at(x, 18)) << x;
        EXPECT_EQ(nHeld, at(x, 19)) << x;
    }
    for (int32_t y : {8, 13, 19}) {
        EXPECT_EQ(nHeld, at(8, y)) << y;
        EXPECT_EQ(nHeld, at(23, y)) << y;
    }
    // The dots just past the frame, at column 7, column 24 and row 20, stay background.
    EXPECT_EQ(Significant(Background()), at(7, 13));
    EXPECT_EQ(Significant(Background()), at(24, 13));
    EXPECT_EQ(Significant(Background()), at(15, 20));
}

TEST_P(BlitTest, NumbersFromADigitStrip)
{
    // Digit d of the strip is a 4 x 5 cell of one value.
    DDSURFACEDATA strip;
    ASSERT_TRUE(DDCreateSurface(&strip, 40, 5, 0, 0, 0, 0, 0));
    // The low bits count up from 0x100, so subtracting digit 0's value gives the digit.
    auto digit = [](int32_t d) { return Is16() ? 0x8000u | (0x100u + d) : 0xFF000100u + d; };
    WriteAll(&strip, 40, 5, [&](int32_t x, int32_t) { return digit(x / 4); });
    // Samples every fourth column of row y, one per 4-dot cell, and writes '.' for background.
    auto digitsAt = [&](int32_t y) {
        const Pixels got = ReadAll(&m_Dest, DEST_W, DEST_H);
        std::string s;
        for (int32_t x = 0; x < DEST_W; x += 4) {
            const uint32_t v = got[y * DEST_W + x];
            s += v == Significant(Background()) ? '.' : static_cast<char>('0' + (v - Significant(digit(0))));
        }
        return s;
    };
    struct NumberCase {
        int32_t nValue, nMin, bCentre;
        const char* szRow;  // one character per 4-dot cell, '.' where nothing is drawn
    } cases[] = {
        {7, 3, 0, "..7............."},  {7, 3, 1, ".7.............."},  {0, 1, 0, "0..............."},
        {405, 2, 0, "405............."}, {1234567890, 0, 0, "1234567890......"}, {-3, 3, 0, "................"},
        {2147483647, 12, 1, ".2147483647....."},
    };
    for (const NumberCase& c : cases) {
        ClearDest();
        // Digits are drawn from (0, 10) in 4 by 5 cells, so row 12 crosses every digit.
        DDBltNumber(&m_Dest, 0, 10, 4, 5, &strip, 0, 0, 0, c.nValue, c.nMin, c.bCentre);
        EXPECT_EQ(c.szRow, digitsAt(12)) << c.nValue << " " << c.nMin << " " << c.bCentre;
    }
    DDReleaseSurface(&strip);
}

TEST_P(BlitTest, ColourParametersTintOnlyUnderDirect3DAndAreResetAfterTheBlit)
{
    // A white source over an opaque black destination makes the red channel show the tint alone.
    WriteAll(&m_Src, SRC_W, SRC_H, [](int32_t, int32_t) { return Is16() ? 0xFFFFu : 0xFFFFFFFFu; });
    ClearDest();
    WriteAll(&m_Dest, DEST_W, DEST_H, [](int32_t, int32_t) { return Is16() ? 0x8000u : 0xFF000000u; });
    DDBltEx(&m_Dest, 0, 0, 8, 8, &m_Src, 0, 0, 0, DDBLTCOLOR{0xFF404040, D3DTOP_MODULATE});
    const uint32_t v = ReadAll(&m_Dest, DEST_W, DEST_H)[2 * DEST_W + 2];
    if (GetParam().bDirect3D) {
        const int32_t nRed = Is16() ? ExpandChannel((v >> 10) & 31, 31) : static_cast<int32_t>((v >> 16) & 255);
        // 0x40 has no exact 5-bit value, and the tolerance of 9 covers the rounding after
        // expansion.
        EXPECT_NEAR(0x40, nRed, 9);
        // After the blit the device is back to an all-ones modulate colour and plain modulation,
        // so later blits are untinted.
        EXPECT_EQ(0xFFFFFFFFu, DeviceState->ModulateColor);
        EXPECT_EQ(D3DTOP_MODULATE, DeviceState->ColorOp);
    } else {
        // DirectDraw ignores the tint and copies the white as it is.
        EXPECT_EQ(Significant(Is16() ? 0xFFFFu : 0xFFFFFFFFu), v);
    }
}

// Every windowed back end at 16 and 32 bits, each named by BackEndName.
INSTANTIATE_TEST_SUITE_P(Windowed, BlitTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         BackEndName);

}  // namespace
