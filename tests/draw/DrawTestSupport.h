#pragma once
// Fixtures of the drawing tests: a window with a 640 x 480 client area on the test
// display, palette bitmaps built in code, and the release of the drawing layer
// after every test.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "library/draw/DrawDevice.h"
#include "tests/support/TestSupport.h"

namespace drawtest {

// One windowed back end at one colour depth: the parameter of the tests that run
// on every back end. Named and printed by its fields, never by its raw bytes.
struct BackEnd {
    bool bDirect3D;
    int32_t nDepth;
};
inline std::string BackEndLabel(const BackEnd& b)
{
    return std::string(b.bDirect3D ? "Direct3D" : "DirectDraw") + std::to_string(b.nDepth);
}
inline std::string BackEndName(const ::testing::TestParamInfo<BackEnd>& info)
{
    return BackEndLabel(info.param);
}
inline void PrintTo(const BackEnd& b, std::ostream* os) { *os << BackEndLabel(b); }

// A visible top-level window whose client area is 640 x 480 at (100, 100); it
// lives until the test's process ends.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// Colour-table entry i of the palette bitmaps: channels that 5- and 6-bit formats
// hold exactly (multiples of 8, green of 4) and never black.
RGBQUAD PaletteColour(int32_t i);

// An 8-bit bitmap of nWidth x nHeight whose colour table is PaletteColour; pixel
// (x, y) holds index(x, y).
std::vector<uint8_t> Bitmap8(int32_t nWidth, int32_t nHeight, int32_t (*index)(int32_t x, int32_t y));
// A 24-bit bitmap whose pixel (x, y) is colour(x, y) (0x00RRGGBB).
std::vector<uint8_t> Bitmap24(int32_t nWidth, int32_t nHeight, uint32_t (*colour)(int32_t x, int32_t y));
// The palette bitmap: 16 x 24, the palette block from row 8 holds index k at entry
// k's place, every pixel above it index 0 (the transparent colour).
std::vector<uint8_t> PaletteBitmap();

// Runs the drawing layer in a window for one test and takes it down afterwards.
class DrawTest : public kstest::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    bool Open(bool bDirect3D, int32_t nDepth);

    TestWindow* m_pWindow = nullptr;
    static const int32_t TABLE_SIZE = 4;
    DDSURFACEDATA m_Table[TABLE_SIZE];
    SURFACEDEF m_Defs[TABLE_SIZE] = {};
};

// The pixel at (x, y) of a surface through SurfaceLock, and a write of one.
uint32_t ReadPixel(DDSURFACEDATA* lpSD, int32_t x, int32_t y);
bool WritePixel(DDSURFACEDATA* lpSD, int32_t x, int32_t y, uint32_t nValue);
// DirectDraw in a window: what the Game's frame does to show the back buffer.
HRESULT PresentDirectDraw();

}  // namespace drawtest
