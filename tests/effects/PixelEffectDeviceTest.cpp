// The effects on real surfaces of each windowed back end, read back through the
// surface lock: the pixel paths give what their tables give, the Direct3D quads
// draw what they should, and the surfaces are prepared as every effect needs.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/core/AppState.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawUnPal.h"
#include "library/draw/HbtTable.h"
#include "library/core/Log.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/PixelEffectBlur.h"
#include "library/draw/PixelEffectColor.h"
#include "library/draw/PixelEffectLens.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/effects/EffectTestSupport.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace {

using efftest::Image;

using drawtest::BackEnd;
using drawtest::BackEndName;

// A pixel of the running depth from channels in 0-255, opaque.
uint32_t Colour(int32_t r, int32_t g, int32_t b)
{
    // At 32-bit depth the channels go straight into an opaque ARGB value; only the 16-bit branch
    // below needs the texture format.
    if (ColorDepth == 32) return OpaqueARGB(r, g, b);
    const PIXELFORMAT& pf = TexturePixelFormat;
    // Each 0-255 channel is reduced to the format's own channel range before packing, so a 16-bit
    // pixel keeps only 5 or 6 bits of it.
    const int32_t rr = ReduceChannel(r, pf.nRedMax), gg = ReduceChannel(g, pf.nGreenMax),
                  bb = ReduceChannel(b, pf.nBlueMax);
    // DeviceState picks the texture encoding; when it is not set, the value is built from the
    // format's masks instead.
    return DeviceState ? EncodeTexture16(pf, rr, gg, bb) : EncodeMasked(pf, rr, gg, bb);
}

// A pattern of distinct colours; seed moves it.
uint32_t Pattern(int32_t x, int32_t y, int32_t nSeed)
{
    // Each channel wraps with & 255, so the pattern repeats across the 40-pixel width. Different
    // seeds give the source (seed 1) and the target (seed 5) different colours at the same place,
    // so a copy between them always shows.
    return Colour((x * 16 + nSeed) & 255, (y * 24 + nSeed * 3) & 255, ((x + y) * 8 + 40) & 255);
}

// Writes the pattern through a surface lock and returns false, writing nothing, when the lock
// fails. An nEvery of 0 or less turns the holes off.
bool FillSurface(DDSURFACEDATA* lpSD, int32_t nSeed, uint32_t nTransparent, int32_t nEvery)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return false;
    PIXELBUFFER buffer = {lock.Pixels(), lock.Pitch(), lpSD->nWidth, lpSD->nHeight};
    for (int32_t y = 0; y < lpSD->nHeight; ++y)
        for (int32_t x = 0; x < lpSD->nWidth; ++x) {
            // A hole falls where x * 7 + y * 3 is a multiple of nEvery. With nEvery 11, (0, 0) and
            // (5, 3) are holes, which scatters key pixels through the source for the transparency
            // paths.
            const bool bHole = nEvery > 0 && (x * 7 + y * 3) % nEvery == 0;
            WritePixelValue(buffer, ColorDepth, x, y, bHole ? nTransparent : Pattern(x, y, nSeed));
        }
    return true;
}

// Copies a surface pixel by pixel into an Image so it can be compared with the pure table
// functions. When the lock fails, the returned image keeps its initial fill.
Image Snapshot(DDSURFACEDATA* lpSD)
{
    Image image(ColorDepth, lpSD->nWidth, lpSD->nHeight);
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return image;
    PIXELBUFFER buffer = {lock.Pixels(), lock.Pitch(), lpSD->nWidth, lpSD->nHeight};
    for (int32_t y = 0; y < lpSD->nHeight; ++y)
        for (int32_t x = 0; x < lpSD->nWidth; ++x) image.Set(x, y, ReadPixelValue(buffer, ColorDepth, x, y));
    return image;
}

// The first pixel that differs, as text; empty when the surface equals the image.
std::string Difference(DDSURFACEDATA* lpSD, const Image& expected)
{
    // The surface is read once; the loops run row by row, so the reported pixel is the first
    // mismatch in row-major order.
    const Image actual = Snapshot(lpSD);
    for (int32_t y = 0; y < lpSD->nHeight; ++y)
        for (int32_t x = 0; x < lpSD->nWidth; ++x)
            if (actual.Get(x, y) != expected.Get(x, y)) {
                char sz[128];
                snprintf(sz, sizeof sz, "(%d, %d): %08x, expected %08x", x, y, actual.Get(x, y), expected.Get(x, y));
                // A non-empty result makes the EXPECT_EQ("") in the tests print the position and
                // both values.
                return sz;
            }
    return "";
}

// Installed as the texture creator: every request for the default pool fails as out of video
// memory, and every other pool goes on to D3DXCreateTexture. The second test relies on this and
// checks bSystemMemory on the target.
HRESULT WINAPI NoVideoMemory(IDirect3DDevice9* lpDev, UINT w, UINT h, UINT nLevels, DWORD nUsage, D3DFORMAT nFormat,
                             D3DPOOL nPool, IDirect3DTexture9** lplpTexture)
{
    if (nPool == D3DPOOL_DEFAULT) return D3DERR_OUTOFVIDEOMEMORY;
    return D3DXCreateTexture(lpDev, w, h, nLevels, nUsage, nFormat, nPool, lplpTexture);
}

// Each instance runs on one back end and depth from the instantiation below. Both surfaces are W x
// H, 40 x 30.
class EffectDeviceTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    static constexpr int32_t W = 40, H = 30;

    bool D3D() const { return GetParam().bDirect3D; }

    // Opens the back end with a source and a target surface; bSystemMemory puts
    // the Direct3D textures in system memory, where only the pixel paths run.
    void OpenWithSurfaces(bool bSystemMemory)
    {
        // The previous creator is kept so it can be put back once the two surfaces exist.
        DDTextureCreator pfnOld = nullptr;
        if (bSystemMemory) pfnOld = DDSetTextureCreator(NoVideoMemory);
        ASSERT_TRUE(Open(D3D(), GetParam().nDepth));
        ASSERT_TRUE(DDCreateSurface(&m_Source, W, H, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Target, W, H, 0, 0, 0, 0, 0));
        // Restored right after creation, so the forced system-memory creator applies only to these
        // two surfaces.
        if (bSystemMemory) DDSetTextureCreator(pfnOld);
        // The key differs by back end: Direct3D uses the effect transparent value, and DirectDraw
        // uses magenta in the running depth. DirectDraw also gets that magenta installed as
        // SurfaceTransparent.
        m_nKey = D3D() ? EffectTransparent() : Colour(255, 0, 255);
        if (!D3D()) SurfaceTransparent = m_nKey;
        // The source gets seed 1 with key holes every 11, and the target gets seed 5 with no
        // holes, so every effect has a different background to change.
        ASSERT_TRUE(FillSurface(&m_Source, 1, m_nKey, 11));
        ASSERT_TRUE(FillSurface(&m_Target, 5, 0, 0));
        // As the table tests show, the DirectDraw 16 colour change reads palette channels raw in
        // their 5- and 6-bit ranges. Entry 7 therefore uses small values there and 0-255 values on
        // the other back ends.
        m_Palette[7] = (!D3D() && ColorDepth == 16) ? PALETTEENTRY{10, 40, 5, 0} : PALETTEENTRY{200, 100, 50, 0};
    }

    // The target's pixel mode with the effect transparent key. The table functions get this same
    // mode, so their arithmetic follows the device path's format.
    PIXELMODE Mode() const { return CurrentPixelMode(&m_Target, EffectTransparent()); }

    // The surfaces go before the device does.
    void TearDown() override
    {
        // Both surfaces must be released before DrawTest::TearDown closes the back end.
        DDReleaseSurface(&m_Source);
        DDReleaseSurface(&m_Target);
        drawtest::DrawTest::TearDown();
    }

    DDSURFACEDATA m_Source, m_Target;
    uint32_t m_nKey = 0;
    PALETTEENTRY m_Palette[256] = {};
};

// Each step runs a table function on in-memory copies and the matching device call on the real
// surface. The surface must then equal the copy and differ from the previous state, which proves
// the call both matches and does something.
TEST_P(EffectDeviceTest, BlurMosaicLensAndBlitEffectsGiveWhatTheirTablesGive)
{
    OpenWithSurfaces(false);
    // source is a frozen copy of m_Source. expected follows what m_Target should hold after each
    // step, and previous holds the state before the step.
    Image source = Snapshot(&m_Source), expected = Snapshot(&m_Target), previous = expected;

    // The table arguments mirror the device call below. The rectangle (-3, 2, 30, 40) runs past
    // the 40 x 30 target, the radii are 2 and 3, the source is read from (4, -1), and device flag
    // 1 matches true.
    BlurPixels(Mode(), expected.Buffer(), -3, 2, 30, 40, 2, 3, source.Buffer(), 4, -1, true);
    ASSERT_TRUE(DDBlur(&m_Target, -3, 2, 30, 40, 2, 3, &m_Source, 4, -1, 1));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "blur";
    EXPECT_NE("", Difference(&m_Target, previous)) << "blur changed nothing";
    // Each step starts from the result of the one before, so the effects are checked one on top of
    // another.
    previous = expected;

    // Block size 3; the rectangle starting at (5, 3) is 50 wide and runs off the right edge.
    MosaicPixels(Mode(), expected.Buffer(), 5, 3, 50, 20, 3, source.Buffer(), 0, 2, true);
    ASSERT_TRUE(DDMosaic(&m_Target, 5, 3, 50, 20, 3, &m_Source, 0, 2, 1));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "mosaic";
    EXPECT_NE("", Difference(&m_Target, previous)) << "mosaic changed nothing";
    previous = expected;

    // The lens reads the source only inside the display and inside the source.
    ASSERT_TRUE(LensPixels(Mode(), expected.Buffer(), 20, 15, 12, 6, source.Buffer(), 18, 14, ScreenWidth,
                           ScreenHeight));
    // Radius 12 and distance 6 around (20, 15), reading the source around (18, 14). The table call
    // above receives ScreenWidth and ScreenHeight as the display bounds.
    ASSERT_TRUE(DDBltLens(&m_Target, 20, 15, 12, 6, &m_Source, 18, 14, 0));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "lens";
    EXPECT_NE("", Difference(&m_Target, previous)) << "lens changed nothing";
    previous = expected;
    // Radius 1 at distance 1 gives no lens, as in the LensTable cases, so the call fails. expected
    // is unchanged, and the check at 223 confirms the surface is too.
    EXPECT_FALSE(DDBltLens(&m_Target, 20, 15, 1, 1, &m_Source, 18, 14, 0));

    // Nothing to do is success without a change.
    EXPECT_TRUE(DDBlur(&m_Target, 0, 0, W, H, 0, 3, &m_Source, 0, 0, 1));
    // A mosaic block size of 0, like the blur radius of 0 above, reports success and changes no
    // pixel.
    EXPECT_TRUE(DDMosaic(&m_Target, 0, 0, W, H, 0, &m_Source, 0, 0, 1));
    EXPECT_EQ("", Difference(&m_Target, expected));

    // The blit-built effects through the drawing layer's own blits.
    ASSERT_TRUE(FillSurface(&m_Target, 5, 0, 0));
    // A twin of the refilled target with the same starting pixels; a plain DDBlt on it gives the
    // reference for the burst.
    DDSURFACEDATA plain;
    ASSERT_TRUE(DDCreateSurface(&plain, W, H, 0, 0, 0, 0, 0));
    ASSERT_TRUE(FillSurface(&plain, 5, 0, 0));
    DDBlt(&plain, 4, 2, 24, 24, &m_Source, 3, 1, 0);
    // With these arguments the burst must produce exactly what the plain DDBlt produced on the
    // twin.
    DDBltBurst(&m_Target, 4, 2, 24, 24, &m_Source, 3, 1, 0, 0);
    EXPECT_EQ("", Difference(&m_Target, Snapshot(&plain)));
    // A circle of the whole surface copies the disc and leaves the corners.
    const uint32_t nCorner = Snapshot(&m_Target).Get(0, 0);
    DDBltCircle(&m_Target, 20, 15, 20, 15, 10, &m_Source, 20, 15, 0);
    EXPECT_EQ(Snapshot(&m_Source).Get(20, 15), Snapshot(&m_Target).Get(20, 15));
    EXPECT_EQ(nCorner, Snapshot(&m_Target).Get(0, 0));
}

TEST_P(EffectDeviceTest, PixelPathsOfColourHalfAndRotationGiveWhatTheirTablesGive)
{
    OpenWithSurfaces(true);  // under Direct3D: textures in system memory
    if (D3D()) {
        // Confirms NoVideoMemory pushed the target into system memory, which sends the effects
        // below through the pixel paths.
        ASSERT_EQ(1, m_Target.lpDT->bSystemMemory);
    }
    Image source = Snapshot(&m_Source), expected = Snapshot(&m_Target), previous = expected;

    // The table call takes palette entry 7 and level 2 with no mixing table. The device call
    // passes the same palette, its colour selection as 0x107, and the same level 2.
    ChangePalColorPixels(Mode(), expected.Buffer(), 3, 4, 30, 20, source.Buffer(), 1, 2, true, m_Palette, 7, nullptr,
                         2);
    ASSERT_TRUE(DDChangePalColor(&m_Target, 3, 4, 30, 20, &m_Source, 1, 2, 1, m_Palette, nullptr, 0x107, 2));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "colour change";
    EXPECT_NE("", Difference(&m_Target, previous)) << "colour change changed nothing";
    previous = expected;

    // The rectangle (-5, 6, 60, 60) runs past three edges of the target. No mixing table is
    // passed, because no depth in this suite is 8-bit.
    HalfBlendPixels(Mode(), expected.Buffer(), -5, 6, 60, 60, source.Buffer(), 0, 0, true, nullptr);
    ASSERT_TRUE(DDHalfBlend(&m_Target, -5, 6, 60, 60, &m_Source, 0, 0, 1, nullptr));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "half transparency";
    EXPECT_NE("", Difference(&m_Target, previous)) << "half transparency changed nothing";
    previous = expected;

    // Centre (20, 15), a 24 x 20 rectangle with pivot (12, 10), 30 degrees, with the source read
    // from (2, 3).
    RotatePixels(Mode(), expected.Buffer(), 20, 15, 24, 20, 12, 10, 30, source.Buffer(), 2, 3, true);
    ASSERT_TRUE(DDBltRotate(&m_Target, 20, 15, 24, 20, 12, 10, 30, &m_Source, 2, 3, 1));
    EXPECT_EQ("", Difference(&m_Target, expected)) << "rotation";
    EXPECT_NE("", Difference(&m_Target, previous)) << "rotation changed nothing";
}

TEST_P(EffectDeviceTest, FadeTintAndPaletteFromPixelsInEachBackEnd)
{
    // The palette bitmap is written out first so it can be loaded as a surface near the end of the
    // test.
    ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", drawtest::PaletteBitmap()));
    OpenWithSurfaces(false);
    // Logging to EC_Test.txt is on only between the two EcLogSetup calls, so the file collects
    // just the lines of the calls in between.
    EcLogSetup(1, "EC_Test.txt");
    const Image before = Snapshot(&m_Target);
    if (D3D()) {
        // On Direct3D the unpalettised fade returns true but leaves the target as it was; the log
        // check below expects it to be recorded.
        EXPECT_TRUE(DDFade_UnPal(&m_Target, 128, 0, 0, 0, &m_Source));
        EXPECT_EQ("", Difference(&m_Target, before));
    } else {
        // On DirectDraw the tint is the call that returns true and changes nothing.
        EXPECT_TRUE(DDChangeColor(&m_Target, 0, 0, W, H, 0, 255, 0, 0));
        EXPECT_EQ("", Difference(&m_Target, before));
        // The fade rebuilds the target from the source: a = 256 is the picture in
        // 32-bit colour, a = 0 the colour rounded to the format.
        Image expected = before, source = Snapshot(&m_Source);
        // a = 256 keeps the source picture exactly, so expected is the source re-encoded in the
        // target's mode.
        FadeUnPalPixels(Mode(), expected.Buffer(), 256, 0, 0, 0, source.Buffer());
        EXPECT_TRUE(DDFade_UnPal(&m_Target, 256, 0, 0, 0, &m_Source));
        EXPECT_EQ("", Difference(&m_Target, expected));
        if (ColorDepth == 32) {
            // At 32-bit the RGB bytes must match the source exactly; the fourth byte may differ.
            EXPECT_EQ(source.Get(3, 3) & 0xFFFFFF, Snapshot(&m_Target).Get(3, 3) & 0xFFFFFF);
        }
        // a = 0 gives the plain colour (255, 128, 0), which Colour rounds to the running format.
        EXPECT_TRUE(DDFade_UnPal(&m_Target, 0, 255, 128, 0, &m_Source));
        EXPECT_EQ(Colour(255, 128, 0) & 0xFFFFFF, Snapshot(&m_Target).Get(7, 7) & 0xFFFFFF);
    }
    EcLogSetup(0, "EC_Test.txt");
    const std::vector<std::string> expectedLog = {
        D3D() ? "D3DではDDFade_UnPalは未対応"
              : "DDrawでは DDChangeColor(DDSURFACEDATA *lpSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE "
                "bRed,BYTE bGreen,BYTE bBlue) は未対応"};
    // The log must hold exactly one line, the one naming the unsupported call for this back end.
    EXPECT_EQ(expectedLog, kstest::SplitLines(kstest::ReadFileText("EC_Test.txt")));

    // The palette from the pixels of a loaded palette bitmap.
    DDSURFACEDATA sd;
    // Returns 0 on success here; the surface has the running depth.
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "Palette.bmp", 0, ColorDepth, 1, 0, 0, 0, 0, 0, 0));
    PALETTEENTRY palette[256];
    // Both palettes get the same pre-fill, so entries the read leaves alone still compare equal.
    for (PALETTEENTRY& e : palette) e = {1, 2, 3, 0};
    EXPECT_TRUE(DDGetPaletteFromSurface(palette, &sd));
    const Image pixels = Snapshot(&sd);
    PALETTEENTRY expected[256];
    for (PALETTEENTRY& e : expected) e = {1, 2, 3, 0};
    // ReadPaletteBlock on a snapshot of the loaded surface is the reference for
    // DDGetPaletteFromSurface.
    ReadPaletteBlock(CurrentPixelMode(&sd, 0), pixels.Buffer(), expected);
    for (int32_t k = 0; k < 256; ++k) {
        ASSERT_EQ(expected[k].peRed, palette[k].peRed) << k;
        ASSERT_EQ(expected[k].peGreen, palette[k].peGreen) << k;
        ASSERT_EQ(expected[k].peBlue, palette[k].peBlue) << k;
    }
    // Entry k is the pixel of row 8 + k / 16: the bitmap's colour k.
    const RGBQUAD q = drawtest::PaletteColour(200);
    if (ColorDepth == 32) {
        EXPECT_EQ(q.rgbRed, palette[200].peRed);
        EXPECT_EQ(q.rgbGreen, palette[200].peGreen);
        EXPECT_EQ(q.rgbBlue, palette[200].peBlue);
    } else {
        // At 16-bit only red is compared, within 9 for the lost low bits. Direct3D gives 0-255
        // channels, so it is expanded with 255. DirectDraw gives raw channels, which are expanded
        // from the format's red range.
        EXPECT_NEAR(q.rgbRed, ExpandChannel(palette[200].peRed, D3D() ? 255 : TexturePixelFormat.nRedMax), 9);
    }
}

// Both back ends at both depths in a window; BackEndName names the instances.
INSTANTIATE_TEST_SUITE_P(Windowed, EffectDeviceTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         BackEndName);

// ---------------------------------------------------------------- Direct3D quads

class Direct3DQuadTest : public drawtest::DrawTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        // Opened on Direct3D at the parameter depth, 16 or 32.
        ASSERT_TRUE(Open(true, GetParam()));
        ASSERT_TRUE(DDCreateSurface(&m_Source, 64, 64, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Target, 64, 64, 0, 0, 0, 0, 0));
        // The source must be in video memory so effects drawn from it take the Direct3D quad path
        // rather than the pixel path.
        ASSERT_EQ(0, m_Source.lpDT->bSystemMemory);
        // Source: left half red, right half blue, the top-left 8 x 8 transparent.
        SurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&m_Source));
        PIXELBUFFER buffer = {lock.Pixels(), lock.Pitch(), 64, 64};
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                WritePixelValue(buffer, ColorDepth, x, y,
                         x < 8 && y < 8 ? EffectTransparent() : (x < 32 ? Colour(248, 0, 0) : Colour(0, 0, 248)));
        // Unlocked before any effect draws from the source.
        lock.Unlock();
        CurrentPalette[9] = {0, 248, 0, 0};
        // Entry 9 is green 248, so any target pixel a quad did not draw stays green.
        DDFillSurface(&m_Target, 9);
    }

    void TearDown() override
    {
        DDReleaseSurface(&m_Source);
        DDReleaseSurface(&m_Target);
        drawtest::DrawTest::TearDown();
    }

    // The 0-255 channels of a pixel of a surface.
    static CHANNELS At(DDSURFACEDATA* lpSD, int32_t x, int32_t y)
    {
        const uint32_t p = Snapshot(lpSD).Get(x, y);
        // At 32-bit the low three bytes are red, green and blue; the fourth byte is ignored.
        if (ColorDepth == 32) return {int32_t((p >> 16) & 255), int32_t((p >> 8) & 255), int32_t(p & 255)};
        // The back buffer has its own 16-bit format, and any other surface is decoded as a
        // texture.
        const PIXELFORMAT& pf = (lpSD == &BackBuffer) ? BackBufferPixelFormat : TexturePixelFormat;
        const CHANNELS c = Decode16(p, pf);
        // Expanded back to 0-255 so the expectations can be written on one scale at either depth.
        return {ExpandChannel(c.r, pf.nRedMax), ExpandChannel(c.g, pf.nGreenMax), ExpandChannel(c.b, pf.nBlueMax)};
    }
    static void ExpectNear(CHANNELS expected, CHANNELS actual, int32_t nTolerance, const char* szWhat)
    {
        EXPECT_NEAR(expected.r, actual.r, nTolerance) << szWhat;
        EXPECT_NEAR(expected.g, actual.g, nTolerance) << szWhat;
        EXPECT_NEAR(expected.b, actual.b, nTolerance) << szWhat;
    }

    DDSURFACEDATA m_Source, m_Target;
};

TEST_P(Direct3DQuadTest, ColourChangeHalfTransparencyAndRotationDrawOneQuad)
{
    // At 16-bit one 5-bit step is about 8 in 0-255, hence a tolerance of 9; at 32-bit only blend
    // rounding is allowed.
    const int32_t nTolerance = GetParam() == 16 ? 9 : 2;
    PALETTEENTRY palette[256] = {};
    palette[3] = {0, 240, 0, 0};
    // Level 5 over the top half of the target (rows 0 to 31) with colour entry 3, green 240.
    ASSERT_TRUE(DDChangePalColor(&m_Target, 0, 0, 64, 32, &m_Source, 0, 0, 1, palette, nullptr, 3, 5));
    ExpectNear({0, 240, 0}, At(&m_Target, 40, 20), nTolerance, "level 5: the plain colour");
    // (4, 4) lies in the transparent 8 x 8 corner, so the target's green 248 stays.
    ExpectNear({0, 248, 0}, At(&m_Target, 4, 4), nTolerance, "transparent texel: the target stays");
    // This call covers only the bottom half, so the top half keeps the level-5 result for the
    // level-0 check below.
    ASSERT_TRUE(DDChangePalColor(&m_Target, 0, 32, 64, 32, &m_Source, 0, 0, 1, palette, nullptr, 3, 2));
    // Level 2: texel x 80 / 255 + colour x 175 / 255.
    ExpectNear({248 * 80 / 255, 240 * 175 / 255, 0}, At(&m_Target, 10, 50), nTolerance, "level 2");
    // Level 0 returns true but draws nothing, so (40, 20) still shows level 5's green 240.
    EXPECT_TRUE(DDChangePalColor(&m_Target, 0, 0, 64, 64, &m_Source, 0, 0, 1, palette, nullptr, 3, 0));
    ExpectNear({0, 240, 0}, At(&m_Target, 40, 20), nTolerance, "level 0 draws nothing");

    DDFillSurface(&m_Target, 9);
    ASSERT_TRUE(DDHalfBlend(&m_Target, 0, 0, 64, 64, &m_Source, 0, 0, 1, nullptr));
    // Red 248 over green 248 at half strength gives 124 in each of the two channels.
    ExpectNear({124, 124, 0}, At(&m_Target, 10, 20), nTolerance, "red over green at half");
    ExpectNear({0, 248, 0}, At(&m_Target, 4, 4), nTolerance, "transparent texel");
    // The alpha operation is put back for the blits that follow.
    DWORD nAlphaOp = 0;
    lpDevice->GetTextureStageState(0, D3DTSS_ALPHAOP, &nAlphaOp);
    // After DDHalfBlend, stage 0's alpha operation must be SELECTARG1 again, or later blits would
    // keep the blend's setting.
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), nAlphaOp);

    // 90 degrees clockwise about the centre: the blue right half comes down.
    DDFillSurface(&m_Target, 9);
    // A 48 x 48 square centred at (32, 32) with pivot (24, 24), reading the source from (8, 8).
    ASSERT_TRUE(DDBltRotate(&m_Target, 32, 32, 48, 48, 24, 24, 90, &m_Source, 8, 8, 1));
    ExpectNear({0, 0, 248}, At(&m_Target, 32, 48), nTolerance, "below the centre");
    ExpectNear({248, 0, 0}, At(&m_Target, 32, 16), nTolerance, "above the centre");
    // The square spans x 8 to 55, so (4, 32) is outside and keeps green.
    ExpectNear({0, 248, 0}, At(&m_Target, 4, 32), nTolerance, "outside the square");
}

TEST_P(Direct3DQuadTest, TintRedirectsAndTheVirtualBackBuffer)
{
    const int32_t nTolerance = GetParam() == 16 ? 9 : 3;
    CurrentPalette[10] = {248, 248, 248, 0};
    // Entry 10 is white 248 in each channel.
    DDFillSurface(&BackBuffer, 10);
    // White multiplied by red, blended over itself with 127 / 255.
    ASSERT_TRUE(DDChangeColor(&BackBuffer, 10, 10, 20, 20, 128, 255, 0, 0));
    // Red keeps 248, while green and blue drop to 248 * 128 / 255, about 124.
    const CHANNELS tinted = {248, 248 * 128 / 255, 248 * 128 / 255};
    ExpectNear(tinted, At(&BackBuffer, 15, 15), nTolerance, "inside the rectangle");
    // (300, 300) is far outside the 20 x 20 rectangle but is tinted just the same.
    ExpectNear(tinted, At(&BackBuffer, 300, 300), nTolerance, "the hardware path ignores the rectangle");
    // A texture is tinted the same way: green times red is black.
    ASSERT_TRUE(DDChangeColor(&m_Target, 0, 0, 1, 1, 0, 255, 0, 0));
    ExpectNear({0, 0, 0}, At(&m_Target, 30, 30), nTolerance, "green times red");

    // With the virtual back buffer on, the pixel path tints only the rectangle of
    // the virtual back buffer.
    DDSetVirtualBackBuffer(1);
    DDFillSurface(&BackBuffer, 10);
    // Read outside the rectangle first, so the tint can be shown not to reach it.
    const CHANNELS before = At(&VirBackBuffer, 50, 50);
    // Alpha 0 with blue 255 paints the plain colour inside the rectangle only.
    ASSERT_TRUE(DDChangeColor(&BackBuffer, 10, 10, 20, 20, 0, 0, 0, 255));
    ExpectNear({0, 0, 255}, At(&VirBackBuffer, 15, 15), nTolerance, "alpha 0: the colour");
    ExpectNear(before, At(&VirBackBuffer, 50, 50), 0, "outside the rectangle");
    DDSetVirtualBackBuffer(0);

    // A substitute draws through the surface it stands for.
    DDSURFACEDATA substitute;
    ASSERT_TRUE(DDCreateSurface(&substitute, 64, 64, 0, 0, 0, 1, 0));
    // lpRedirect points at m_Target, so the mosaic aimed at the substitute must change m_Target.
    substitute.lpRedirect = &m_Target;
    const uint32_t nBefore = Snapshot(&m_Target).Get(40, 40);
    ASSERT_TRUE(DDMosaic(&substitute, 0, 0, 64, 64, 4, &m_Source, 0, 0, 1));
    // Block size 4 over the red and blue source replaces the green at (40, 40).
    EXPECT_NE(nBefore, Snapshot(&m_Target).Get(40, 40));

    // With the virtual back buffer on, an effect aimed at the back buffer lands in it.
    DDFillSurface(&BackBuffer, 9);
    DDSetVirtualBackBuffer(1);
    DDFillSurface(&BackBuffer, 9);
    const uint32_t nBack = Snapshot(&BackBuffer).Get(40, 40);
    ASSERT_TRUE(DDBlur(&BackBuffer, 0, 0, 64, 64, 2, 2, &m_Source, 0, 0, 1));
    // The real back buffer stays as filled, so the blur did not land there.
    EXPECT_EQ(nBack, Snapshot(&BackBuffer).Get(40, 40));
    // Source (40, 40) and its neighbourhood are all blue, so the blur stays blue; exact at 32-bit.
    ExpectNear({0, 0, 248}, At(&VirBackBuffer, 40, 40), GetParam() == 16 ? 9 : 0, "blurred blue");
    DDSetVirtualBackBuffer(0);
}

INSTANTIATE_TEST_SUITE_P(Depth, Direct3DQuadTest, ::testing::Values(16, 32));

// ---------------------------------------------------------------- 8-bit mixing tables

TEST(GeneratedMixingTable, EightBitColourChangeAndHalfTransparency)
{
    // A zeroed buffer of HBT_TABLE_SIZE bytes that the load fills.
    std::vector<uint8_t> hbt(HBT_TABLE_SIZE, 0);
    const DDBACKENDOPS* lpOld = g_lpDrawBackEnd;
    // The DirectDraw ops are installed only around the load, and the previous ops are restored
    // right after.
    g_lpDrawBackEnd = &g_DirectDrawOps;
    ASSERT_TRUE(LoadHbtTable(hbt.data(), KS_ART_DIR "\\bmp\\hbt\\hbt00.dat"));
    g_lpDrawBackEnd = lpOld;
    PALETTEENTRY palette[256] = {};
    // A colour mixed with itself stays; level 2 goes through the table twice.
    Image source(8, 3, 1), target(8, 3, 1, 0);
    source.Set(0, 0, 31);
    source.Set(1, 0, 100);
    source.Set(2, 0, 0);
    // Colour index 31 at level 2, mixed through the loaded table.
    ChangePalColorPixels(efftest::DirectDraw8(0), target.Buffer(), 0, 0, 3, 1, source.Buffer(), 0, 0, true, palette,
                         31, hbt.data(), 2);
    EXPECT_EQ(31u, target.Get(0, 0));
    // Level 2 uses the table twice: first 100 with 31, then that result with 31 again.
    EXPECT_EQ(hbt[hbt[100 * 256 + 31] * 256 + 31], target.Get(1, 0));
    EXPECT_EQ(0u, target.Get(2, 0));  // index 0 is transparent: skipped
    // Half transparency over index 0 draws the source; over a colour the table's mix.
    Image over(8, 3, 1, 0);
    over.Set(1, 0, 50);
    // Target pixel 0 is index 0, so it takes source 31 directly. Pixel 1 mixes target 50 with
    // source 100, and source index 0 at pixel 2 leaves the target.
    HalfBlendPixels(efftest::DirectDraw8(0), over.Buffer(), 0, 0, 3, 1, source.Buffer(), 0, 0, true, hbt.data());
    EXPECT_EQ(31u, over.Get(0, 0));
    EXPECT_EQ(hbt[50 * 256 + 100], over.Get(1, 0));
    EXPECT_EQ(0u, over.Get(2, 0));
}

}  // namespace
