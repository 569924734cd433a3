// Bitmaps that other programs wrote, shipped by the packages scripts/setup.sh
// installs (wxWidgets' samples, pygame): 1-, 4-, 8-bit, 8-bit run-length, 24-bit and
// 32-bit files with colour masks and a version 5 header. Each back end loads them,
// draws them side by side and shows them; every dot on the back buffer must be the
// colour the system loader reads from the file, and the screen is kept as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/draw/BitmapCheck.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_SHOT_DIR
#error "KS_SHOT_DIR must name the folder of the screenshots"
#endif

namespace {

using drawtest::BackEnd;

// Under Wine the Z: drive maps to the Unix root, so these are the folders the installed packages
// put their files in.
#define WX_SAMPLES "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\"
#define PYGAME "Z:\\usr\\lib\\python3\\dist-packages\\pygame\\"

struct PackageFile {
    const char* szPath;
    const char* szForm;
    int32_t x, y;  // where it is drawn
};

// The first entry's dot drawn at 4, 4 is the one checked on the screenshot later.
const PackageFile FILES[] = {
    {PYGAME "pygame_icon_mac.bmp", "32-bit, colour masks, version 5 header", 4, 4},
    {WX_SAMPLES "image\\horse.bmp", "8-bit run-length", 264, 4},
    {WX_SAMPLES "html\\test\\pic2.bmp", "8-bit", 468, 4},
    {WX_SAMPLES "drawing\\image.bmp", "24-bit", 4, 268},
    {WX_SAMPLES "drawing\\mask.bmp", "1-bit", 88, 268},
    {WX_SAMPLES "svg\\SVGlogo24.bmp", "24-bit", 172, 268},
    {WX_SAMPLES "drawing\\pat35.bmp", "1-bit, 2 colours", 240, 268},
    {WX_SAMPLES "ownerdrw\\bell.bmp", "4-bit", 276, 268},
    {WX_SAMPLES "grid\\bitmap1.bmp", "4-bit, 16 colours", 300, 268},
    {WX_SAMPLES "ownerdrw\\info_mono.bmp", "8-bit", 328, 268},
    {PYGAME "pygame_icon.bmp", "4-bit", 348, 268},
    {WX_SAMPLES "drawing\\pat4.bmp", "4-bit", 384, 268},
};

// The file's dots as the system loader reads them (0x00RRGGBB, rows from the top).
std::vector<uint32_t> LoaderPixels(const char* szPath, int32_t& nWidth, int32_t& nHeight)
{
    std::vector<uint32_t> pixels;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, szPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // On failure the vector is empty and nWidth and nHeight are left untouched; the caller asserts
    // that the vector is not empty.
    if (!hBitmap) return pixels;
    BITMAP bm = {};
    GetObjectA(hBitmap, sizeof bm, &bm);
    nWidth = bm.bmWidth;
    nHeight = bm.bmHeight;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    // A negative height asks for top-down rows, so a dot's index is y * width + x.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    pixels.resize(static_cast<size_t>(nWidth) * nHeight);
    HDC hDC = CreateCompatibleDC(nullptr);
    GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(nHeight), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
    // GetDIBits gives no colour in the top byte, so it is cleared before comparing.
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

uint32_t BackBufferColour(SurfaceLock& lock, int32_t x, int32_t y)
{
    if (BytesPerPixel == 4) return lock.Row<uint32_t>(y)[x] & 0xFFFFFF;
    // In 16-bit colour the layout of the pixel is taken from the back-buffer format when
    // DeviceState is set, and from the texture format otherwise.
    const PIXELFORMAT& pf = DeviceState ? BackBufferPixelFormat : TexturePixelFormat;
    const uint16_t p = lock.Row<uint16_t>(y)[x];
    // Takes a channel's bits out of the 16-bit pixel and widens them to 0–255, so the result is
    // comparable with LoaderPixels.
    auto channel = [&](int32_t nShift, int32_t nMax) {
        return static_cast<uint32_t>(ExpandChannel(DecodeChannel(p, nShift, nMax), nMax));
    };
    return channel(pf.nRedShift, pf.nRedMax) << 16 | channel(pf.nGreenShift, pf.nGreenMax) << 8 |
           channel(pf.nBlueShift, pf.nBlueMax);
}

// Equal in 32-bit colour; within one step of a 5-bit channel in 16-bit colour (24-bit
// dots are scaled down, rounding toward zero).
bool Close(uint32_t a, uint32_t b)
{
    // In 0–255 terms a 5-bit step is 255 / 31 ≈ 8.2, so a tolerance of 10 allows one step plus
    // rounding.
    const int nTolerance = BytesPerPixel == 2 ? 10 : 0;
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255)) > nTolerance) return false;
    return true;
}

class PackageBitmapTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {};

TEST_P(PackageBitmapTest, ScreenshotOfBitmapsFromOtherProgramsInEveryBackEnd)
{
    ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
    // Clears the back buffer to black, so any dot outside the bitmaps is zero.
    DDFillSurface(&BackBuffer, 0);
    // One surface per file, kept until after the screen is presented and released at the end of
    // the test.
    std::vector<DDSURFACEDATA> surfaces(sizeof FILES / sizeof FILES[0]);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        const PackageFile& f = FILES[i];
        BITMAPFORM form;
        // The file checker must accept every file, and the size it reports must match the loaded
        // surface.
        ASSERT_EQ(BITMAP_OK, CheckBitmapFile(f.szPath, &form)) << f.szPath;
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&surfaces[i], f.szPath, 0, ColorDepth, 0, 0, 0, 0, 0, 0, 0)) << f.szPath;
        EXPECT_EQ(form.nWidth, surfaces[i].nWidth) << f.szPath;
        EXPECT_EQ(form.nHeight, surfaces[i].nHeight) << f.szPath;
        EXPECT_TRUE(SUCCEEDED(DDBlt(&BackBuffer, f.x, f.y, surfaces[i].nWidth, surfaces[i].nHeight, &surfaces[i], 0,
                                   0, 0)))
            << f.szPath;
    }
    {
        // The lock lives only for this block, so the back buffer is unlocked again before the
        // screen is presented.
        SurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&BackBuffer));
        for (const PackageFile& f : FILES) {
            int32_t w = 0, h = 0;
            // The system loader's reading of the file is the reference that every back end must
            // match.
            const std::vector<uint32_t> expected = LoaderPixels(f.szPath, w, h);
            ASSERT_FALSE(expected.empty()) << f.szPath;
            int32_t nWrong = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const uint32_t e = expected[static_cast<size_t>(y) * w + x];
                    const uint32_t seen = BackBufferColour(lock, f.x + x, f.y + y);
                    // Every wrong dot is counted, but only the first three per file are reported,
                    // which keeps the output short.
                    if (!Close(e, seen) && nWrong++ < 3)
                        ADD_FAILURE() << f.szPath << " (" << f.szForm << ") at " << x << ", " << y << ": " << std::hex
                                      << seen << " instead of " << e;
                }
            EXPECT_EQ(0, nWrong) << f.szPath;
        }
    }
    // Holds the display lock and keeps the window topmost until the end of the test.
    texttest::ScreenTurn turn(m_pWindow->Handle());
    texttest::ScreenImage shot;
    const uint32_t nCorner = [] {
        int32_t w = 0, h = 0;
        return LoaderPixels(FILES[0].szPath, w, h)[0];
    }();
    // Tries up to 30 times: it presents, pumps messages four times with 25 ms pauses (about 100
    // ms), then captures, and stops once the capture is 640 wide with the expected corner colour.
    for (int nTry = 0; nTry < 30; ++nTry) {
        if (GetParam().bDirect3D) EXPECT_EQ(1, DDPresent());
        else EXPECT_EQ(DD_OK, drawtest::PresentDirectDraw());
        for (int nWait = 0; nWait < 4; ++nWait) {
            texttest::PumpMessages();
            Sleep(25);
        }
        shot = texttest::CaptureClientArea(m_pWindow->Handle());
        if (shot.nWidth == 640 && Close(nCorner, shot.At(4, 4))) break;
    }
    const std::string strPath =
        std::string(KS_SHOT_DIR) + "\\package_bitmaps_" + drawtest::BackEndLabel(GetParam()) + ".png";
    // The PNG is written before the final checks, so it is kept even when they fail.
    ASSERT_TRUE(texttest::WritePng(strPath, shot));
    ASSERT_EQ(640, shot.nWidth);
    EXPECT_TRUE(Close(nCorner, shot.At(4, 4))) << std::hex << shot.At(4, 4);
    for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}

// Runs the test for windowed DirectDraw and Direct3D, each at 16-bit and 32-bit colour.
INSTANTIATE_TEST_SUITE_P(Windowed, PackageBitmapTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         drawtest::BackEndName);

}  // namespace
