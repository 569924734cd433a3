// The palette colour of previews is read from a colour number held to the palette,
// whatever a file or a half-typed edit holds.
#include <windows.h>

#include <gtest/gtest.h>

#include "editor/controls/PaletteColour.h"
#include "library/window/GlobalPalette.h"

namespace {

TEST(PaletteColourTest, TheNumberIsHeldToThePaletteBeforeItIsRead)
{
    GlobalPaletteState saved = GlobalPalette;
    GlobalPalette.m_Entries[0] = RGBQUAD{1, 2, 3, 0};
    GlobalPalette.m_Entries[200] = RGBQUAD{40, 50, 60, 0};
    GlobalPalette.m_Entries[255] = RGBQUAD{7, 8, 9, 0};
    EXPECT_EQ(PaletteColourEntry(200), &GlobalPalette.m_Entries[200]);
    EXPECT_EQ(PaletteColourEntry(9999), &GlobalPalette.m_Entries[255]);
    EXPECT_EQ(PaletteColourEntry(-5), &GlobalPalette.m_Entries[0]);
    EXPECT_EQ(PaletteColour(200), RGB(60, 50, 40));
    EXPECT_EQ(PaletteColour(256), RGB(9, 8, 7));
    EXPECT_EQ(ClampPaletteIndex(-2147483647 - 1), 0);
    EXPECT_EQ(ClampPaletteIndex(2147483647), 255);
    GlobalPalette = saved;
}

}  // namespace
