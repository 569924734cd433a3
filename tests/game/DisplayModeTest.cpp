// The display mode from the System.ini settings, the desktop's depth, the system's
// version and the project's bitmap format: one row per case.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "game/shell/DisplayMode.h"

namespace {

enum Outcome { OK, WINDOW_MESSAGE, MESSAGE };

struct ModeCase {
    const char* szName;
    // The settings and what the system reports.
    int32_t nDirect3D;
    int32_t nWindowMode;
    int32_t nBpp;
    int32_t nVSync;
    int32_t nDesktop;
    int32_t bOS6;
    int32_t nBitmapFormat;
    // The resolved mode.
    int32_t bWindowed;
    int32_t nResolvedVSync;
    int32_t nResolvedBpp;
    Outcome outcome;
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c)
{
    return os << c.szName;
}

class DisplayModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DisplayModeTable, ResolvesAndChecks)
{
    const ModeCase& c = GetParam();
    SystemIniSettings s;
    memset(&s, 0, sizeof s);
    s.nDirect3D = c.nDirect3D;
    s.nWindowMode = c.nWindowMode;
    s.nBpp = c.nBpp;
    s.nVSync = c.nVSync;
    const DisplayMode mode = ResolveDisplayMode(s, c.nDesktop, c.bOS6, c.nBitmapFormat);
    EXPECT_EQ(mode.bWindowed, c.bWindowed);
    EXPECT_EQ(mode.nVSync, c.nResolvedVSync);
    EXPECT_EQ(mode.nBpp, c.nResolvedBpp);
    switch (c.outcome) {
    case OK: EXPECT_EQ(mode.szError, nullptr); break;
    case WINDOW_MESSAGE: EXPECT_EQ(mode.szError, DISPLAY_MODE_WINDOW_MESSAGE); break;
    case MESSAGE: EXPECT_EQ(mode.szError, DISPLAY_MODE_MESSAGE); break;
    }
}

// Columns: Direct3D, WindowMode, Bpp, VSync, desktop, OS 6.0+, bitmap format ->
// windowed, vsync, bpp, outcome.
INSTANTIATE_TEST_SUITE_P(
    Modes, DisplayModeTable,
    ::testing::Values(
        // Direct3D in a window: the depth is the desktop's and must be 16 or 32.
        ModeCase{"D3dWindowAuto32", 1, 1, 0, 2, 32, 1, 0, 1, 1, 32, OK},
        ModeCase{"D3dWindowAuto16", 1, 1, 0, 2, 16, 0, 1, 1, 1, 16, OK},
        ModeCase{"D3dWindowAuto24", 1, 1, 0, 0, 24, 1, 0, 1, 0, 24, WINDOW_MESSAGE},
        ModeCase{"D3dWindow16On32", 1, 1, 16, 1, 32, 1, 0, 1, 1, 16, WINDOW_MESSAGE},
        ModeCase{"D3dWindow32On16", 1, 1, 32, 1, 16, 1, 1, 1, 1, 32, WINDOW_MESSAGE},
        ModeCase{"D3dWindow32On32", 1, 1, 32, 0, 32, 0, 1, 1, 0, 32, OK},
        ModeCase{"D3dWindow24On24", 1, 1, 24, 2, 24, 1, 0, 1, 1, 24, MESSAGE},
        ModeCase{"D3dWindowModeAnyNonZero", 1, 5, 0, 2, 32, 1, 0, 1, 1, 32, OK},
        // Direct3D full screen: automatic is 32 whatever the bitmaps; 8 and 24 fail.
        ModeCase{"D3dFullAuto8BitBitmaps", 1, 0, 0, 2, 24, 1, 0, 0, 1, 32, OK},
        ModeCase{"D3dFullAuto24BitBitmaps", 1, 0, 0, 2, 16, 0, 1, 0, 1, 32, OK},
        ModeCase{"D3dFull16OldSystem", 1, 0, 16, 3, 32, 0, 0, 0, 1, 16, OK},
        ModeCase{"D3dFull8", 1, 0, 8, 0, 32, 1, 0, 0, 0, 8, MESSAGE},
        ModeCase{"D3dFull24", 1, 0, 24, 1, 32, 1, 1, 0, 1, 24, MESSAGE},
        // DirectDraw in a window: vertical sync always off; the desktop's depth.
        ModeCase{"DdWindowAuto32VSyncOn", 0, 1, 0, 1, 32, 1, 0, 1, 0, 32, OK},
        ModeCase{"DdWindowAuto16", 0, 1, 0, 2, 16, 0, 1, 1, 0, 16, OK},
        ModeCase{"DdWindowAuto24", 0, 1, 0, 2, 24, 1, 1, 1, 0, 24, WINDOW_MESSAGE},
        ModeCase{"DdWindowAuto24PaletteBitmaps", 0, 1, 0, 2, 24, 0, 0, 1, 0, 24, WINDOW_MESSAGE},
        ModeCase{"DdWindow8", 0, 1, 8, 0, 32, 1, 0, 1, 0, 8, MESSAGE},
        ModeCase{"DdWindow32On16", 0, 1, 32, 1, 16, 1, 0, 1, 0, 32, WINDOW_MESSAGE},
        ModeCase{"DdWindow16On16", 0, 1, 16, 2, 16, 1, 1, 1, 0, 16, OK},
        // DirectDraw full screen: automatic vertical sync by the system, automatic
        // depth by the bitmaps; 8 bits only with palette bitmaps.
        ModeCase{"DdFullAuto8BitBitmaps", 0, 0, 0, 2, 32, 1, 0, 0, 0, 8, OK},
        ModeCase{"DdFullAuto8BitBitmapsOldSystem", 0, 0, 0, 2, 32, 0, 0, 0, 1, 8, OK},
        ModeCase{"DdFullAuto24BitBitmaps", 0, 0, 0, 2, 16, 1, 1, 0, 0, 32, OK},
        ModeCase{"DdFullVSyncOnStays", 0, 0, 0, 1, 24, 1, 1, 0, 1, 32, OK},
        ModeCase{"DdFullVSyncOffStays", 0, 0, 16, 0, 24, 0, 1, 0, 0, 16, OK},
        ModeCase{"DdFull8With24BitBitmaps", 0, 0, 8, 0, 32, 1, 1, 0, 0, 8, MESSAGE},
        ModeCase{"DdFull8WithPalette", 0, 0, 8, 3, 16, 0, 0, 0, 1, 8, OK},
        ModeCase{"DdFull24", 0, 0, 24, 2, 24, 1, 0, 0, 0, 24, MESSAGE},
        ModeCase{"DdFull32", 0, 0, 32, 2, 16, 1, 0, 0, 0, 32, OK}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.szName); });

}  // namespace
