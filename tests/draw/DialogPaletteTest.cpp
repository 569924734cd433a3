// The file dialogs' palette hook: the drawing layer installs it only while
// DirectDraw shows its palette on an 8-bit display, the hook lends entry 0 as black
// and puts the saved colour back, and the release of the back end removes it. No
// 8-bit display exists here: the desktop depth the window set-up read is set by hand.
#include <gtest/gtest.h>

#include "library/core/DialogPalette.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawDialogPalette.h"
#include "library/draw/DrawPalette.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

TEST(DialogPaletteTest, OnlyDirectDrawOnAnEightBitDisplayShowsThePalette)
{
    struct Case {
        bool bDirect3D;
        int32_t nWindowed, nColorDepth, nDesktopDepth;
        bool bExpected;
    } cases[] = {
        {false, 0, 8, 32, true},    // full screen at 8 bits
        {false, 0, 16, 8, false},   // full screen at 16 bits on an 8-bit desktop
        {false, 0, 32, 32, false},
        {false, 1, 32, 8, true},    // in a window on an 8-bit desktop
        {false, 1, 8, 32, false},   // in a window on a true-colour desktop
        {true, 0, 8, 8, false},     // Direct3D never
        {true, 1, 32, 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bExpected, PaletteDisplay(c.bDirect3D, c.nWindowed, c.nColorDepth, c.nDesktopDepth))
            << c.bDirect3D << " " << c.nWindowed << " " << c.nColorDepth << " " << c.nDesktopDepth;
}

class DialogPaletteDeviceTest : public drawtest::DrawTest {};

PALETTEENTRY Entry0()
{
    PALETTEENTRY e = {1, 2, 3, 4};
    if (lpDDPalette) lpDDPalette->GetEntries(0, 0, 1, &e);
    return e;
}

TEST_F(DialogPaletteDeviceTest, TheHookLendsEntryZeroWhileDirectDrawShowsItsPalette)
{
    SetDialogPaletteHook(nullptr);
    // Direct3D installs nothing.
    ASSERT_TRUE(Open(true, 32));
    EXPECT_EQ(nullptr, CurrentDialogPaletteHook());
    // DirectDraw on a true-colour desktop: nothing either.
    ASSERT_TRUE(Open(false, 32));
    ASSERT_NE(nullptr, lpDDPalette);
    EXPECT_EQ(nullptr, CurrentDialogPaletteHook());
    EXPECT_FALSE(DDDialogPaletteHook(true));

    // The same set-up on an 8-bit desktop.
    DesktopDepth = 8;
    DDUpdateDialogPaletteHook();
    const DialogPaletteHook pfnHook = CurrentDialogPaletteHook();
    ASSERT_NE(nullptr, pfnHook);
    SavedPalette[0] = {200, 100, 50, 0};
    lpDDPalette->SetEntries(0, 0, 1, &SavedPalette[0]);
    EXPECT_TRUE(pfnHook(true));
    PALETTEENTRY e = Entry0();
    EXPECT_EQ(0, e.peRed);
    EXPECT_EQ(0, e.peGreen);
    EXPECT_EQ(0, e.peBlue);
    EXPECT_TRUE(pfnHook(false));
    e = Entry0();
    EXPECT_EQ(200, e.peRed);
    EXPECT_EQ(100, e.peGreen);
    EXPECT_EQ(50, e.peBlue);

    // The release of the back end takes the hook away; another hook is left alone.
    DDReleaseAll();
    EXPECT_EQ(nullptr, CurrentDialogPaletteHook());
    const DialogPaletteHook pfnOther = [](bool) { return false; };
    SetDialogPaletteHook(pfnOther);
    DDUpdateDialogPaletteHook();
    EXPECT_EQ(pfnOther, CurrentDialogPaletteHook());
    SetDialogPaletteHook(nullptr);
}

}  // namespace
