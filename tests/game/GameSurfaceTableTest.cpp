// The fixed surface table: every row as the scenes rely on it, and the plain copies
// that draw from the surface of the same picture.
#include <gtest/gtest.h>

#include <string>

#include "game/base/GameGlobals.h"
#include "game/base/GameSurfaceTable.h"

namespace {

// One expected row of GameSurfaceDefs. nSlot is the index that row is checked against, so rows are
// matched by slot number and not by their position in ROWS.
struct SurfaceRow {
    int nSlot;
    // Compared as a std::string with the definition's file name, so the whole path, backslashes
    // included, must match exactly.
    const char* szFile;
    // These map in order to nColorKey, nMemoryKind, nSubstitute, nOptional and nMirrorWidth, then
    // nWidth and nHeight. Only slots 63 to 68 carry a size, for example 256 by 960 in slots 63 and
    // 64.
    int nKey, nSysMem, nPlain, nOptional, nMirror, nWidth, nHeight;
};

// key, system memory, plain copy, optional, mirror cell, blank size.
const SurfaceRow ROWS[GAME_SURFACE_COUNT] = {
    {0, "bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0},
    {1, "bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0},
    {2, "bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0},
    {3, "bmp\\Block.bmp", 1, 1, 1, 0, 0, 0, 0},
    {4, "bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 0},
    {5, "bmp\\Character1.bmp", 1, 0, 0, 0, 32, 0, 0},
    {6, "bmp\\Character2.bmp", 1, 0, 0, 1, 0, 0, 0},
    {7, "bmp\\Character2.bmp", 1, 0, 0, 1, 32, 0, 0},
    {8, "bmp\\Character3.bmp", 1, 0, 0, 1, 0, 0, 0},
    {9, "bmp\\Character3.bmp", 1, 0, 0, 1, 32, 0, 0},
    {10, "bmp\\Character4.bmp", 1, 0, 0, 1, 0, 0, 0},
    {11, "bmp\\Character4.bmp", 1, 0, 0, 1, 32, 0, 0},
    {12, "bmp\\Character5.bmp", 1, 0, 0, 1, 0, 0, 0},
    {13, "bmp\\Character5.bmp", 1, 0, 0, 1, 32, 0, 0},
    {14, "bmp\\Character6.bmp", 1, 0, 0, 1, 0, 0, 0},
    {15, "bmp\\Character6.bmp", 1, 0, 0, 1, 32, 0, 0},
    {16, "bmp\\Character7.bmp", 1, 0, 0, 1, 0, 0, 0},
    {17, "bmp\\Character7.bmp", 1, 0, 0, 1, 32, 0, 0},
    {18, "bmp\\Character8.bmp", 1, 0, 0, 1, 0, 0, 0},
    {19, "bmp\\Character8.bmp", 1, 0, 0, 1, 32, 0, 0},
    {20, "bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0},
    {21, "bmp\\Shot.bmp", 1, 0, 0, 0, 16, 0, 0},
    {22, "bmp\\Character1.bmp", 1, 1, 1, 0, 0, 0, 0},
    {23, "bmp\\Character1.bmp", 1, 1, 1, 0, 32, 0, 0},
    {24, "bmp\\Character2.bmp", 1, 1, 1, 1, 0, 0, 0},
    {25, "bmp\\Character2.bmp", 1, 1, 1, 1, 32, 0, 0},
    {26, "bmp\\Character3.bmp", 1, 1, 1, 1, 0, 0, 0},
    {27, "bmp\\Character3.bmp", 1, 1, 1, 1, 32, 0, 0},
    {28, "bmp\\Character4.bmp", 1, 1, 1, 1, 0, 0, 0},
    {29, "bmp\\Character4.bmp", 1, 1, 1, 1, 32, 0, 0},
    {30, "bmp\\Character5.bmp", 1, 1, 1, 1, 0, 0, 0},
    {31, "bmp\\Character5.bmp", 1, 1, 1, 1, 32, 0, 0},
    {32, "bmp\\Character6.bmp", 1, 1, 1, 1, 0, 0, 0},
    {33, "bmp\\Character6.bmp", 1, 1, 1, 1, 32, 0, 0},
    {34, "bmp\\Character7.bmp", 1, 1, 1, 1, 0, 0, 0},
    {35, "bmp\\Character7.bmp", 1, 1, 1, 1, 32, 0, 0},
    {36, "bmp\\Character8.bmp", 1, 1, 1, 1, 0, 0, 0},
    {37, "bmp\\Character8.bmp", 1, 1, 1, 1, 32, 0, 0},
    {38, "bmp\\Shot.bmp", 1, 1, 1, 0, 0, 0, 0},
    {39, "bmp\\Shot.bmp", 1, 1, 1, 0, 16, 0, 0},
    {40, "bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0},
    {41, "bmp\\Item.bmp", 1, 1, 1, 0, 0, 0, 0},
    {42, "bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0},
    {43, "bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0},
    {44, "bmp\\Mark.bmp", 1, 1, 1, 0, 0, 0, 0},
    {45, "bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0},
    {46, "bmp\\StatusWindow.bmp", 0, 0, 0, 0, 0, 0, 0},
    {47, "bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0},
    {48, "bmp\\GameMode.bmp", 1, 0, 0, 1, 0, 0, 0},
    {49, "bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0},
    {50, "bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0},
    {51, "bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0},
    {52, "bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0},
    {53, "bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0},
    {54, "bmp\\WorldBack.bmp", 0, 1, 0, 1, 0, 0, 0},
    {55, "背景その1.bmp", 0, 0, 0, 1, 0, 0, 0},
    {56, "背景その2.bmp", 1, 0, 0, 1, 0, 0, 0},
    {57, "背景その3.bmp", 1, 0, 0, 1, 0, 0, 0},
    {58, "背景その4.bmp", 1, 0, 0, 1, 0, 0, 0},
    {59, "背景その5.bmp", 1, 0, 0, 1, 0, 0, 0},
    {60, "背景その6.bmp", 1, 0, 0, 1, 0, 0, 0},
    {61, "背景その7.bmp", 1, 0, 0, 1, 0, 0, 0},
    {62, "背景その8.bmp", 1, 0, 0, 1, 0, 0, 0},
    {63, "E", 1, 1, 0, 0, 0, 256, 960},
    {64, "E", 1, 1, 0, 0, 0, 256, 960},
    {65, "E", 1, 1, 0, 0, 0, 640, 480},
    {66, "E", 0, 1, 0, 0, 0, 640, 480},
    {67, "E", 1, 0, 0, 0, 0, 640, 480},
    {68, "E", 1, 1, 1, 0, 0, 640, 480},
};

// Both setup and teardown reset the shared game globals. Each test therefore reads GameSurfaceDefs
// and GameSurfaces in their starting state and leaves none of its changes to the next test.
class FixedSurfaceTable : public ::testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }
};

TEST_F(FixedSurfaceTable, EveryRowAsTheScenesLoadIt)
{
    for (const SurfaceRow& row : ROWS) {
        const SURFACEDEF& d = GameSurfaceDefs[row.nSlot];
        // Every failure in this iteration is tagged with the slot number, so a mismatch names its
        // row.
        SCOPED_TRACE(row.nSlot);
        EXPECT_EQ(std::string(row.szFile), d.szFileName);
        EXPECT_EQ(row.nKey, d.nColorKey);
        EXPECT_EQ(row.nSysMem, d.nMemoryKind);
        // nSystemMemory, nKeepIndexMap and nMirrorHeight are 0 in every slot, so ROWS has no
        // column for them and they are checked against constants.
        EXPECT_EQ(0, d.nSystemMemory);  // the Direct3D flag is 0 in every entry
        EXPECT_EQ(row.nPlain, d.nSubstitute);
        EXPECT_EQ(0, d.nKeepIndexMap);
        EXPECT_EQ(row.nOptional, d.nOptional);
        EXPECT_EQ(row.nMirror, d.nMirrorWidth);
        EXPECT_EQ(0, d.nMirrorHeight);
        EXPECT_EQ(row.nWidth, d.nWidth);
        EXPECT_EQ(row.nHeight, d.nHeight);
    }
}

// The 22 plain copies point at the surface of the same picture from the start, in
// either back end; every other slot is empty and links nothing.
TEST_F(FixedSurfaceTable, PlainCopiesLinkToTheirPictures)
{
    // Maps a slot to the slot whose picture it copies, or to -1. For example, slot 25 gives 25 -
    // 18 = 7, and both slots hold Character2.bmp with mirror 32.
    auto target = [](int n) {
        if (n == 3) return 2;
        if (n >= 22 && n <= 39) return n - 18;
        if (n == 41) return 40;
        if (n == 44) return 43;
        if (n == 68) return 67;
        return -1;
    };
    int nLinks = 0;
    for (int i = 0; i < GAME_SURFACE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const int t = target(i);
        // The table's own redirect lookup must agree with the lambda for every slot.
        EXPECT_EQ(t, GameSurfaceRedirectOf(i));
        const DDSURFACEDATA& sd = GameSurfaces[i];
        // The link exists before anything is loaded: a copy's lpRedirect is the address of its
        // target's GameSurfaces entry, and every other slot holds nullptr.
        EXPECT_EQ(t < 0 ? nullptr : &GameSurfaces[t], sd.lpRedirect);
        // Before loading, no slot has a device, a surface object or a file name, whether or not it
        // links to another slot.
        EXPECT_EQ(nullptr, sd.lpDT);
        EXPECT_EQ(nullptr, sd.lpDD);
        EXPECT_STREQ("", sd.szFileName);
        if (t < 0) continue;
        ++nLinks;
        // A copy has the same picture as its target, in system memory without a texture.
        EXPECT_STREQ(GameSurfaceDefs[t].szFileName, GameSurfaceDefs[i].szFileName);
        // Copying the mirror width as well keeps each mirrored copy, such as slot 23, paired with
        // the mirrored target (slot 5) and not with the unmirrored one.
        EXPECT_EQ(GameSurfaceDefs[t].nMirrorWidth, GameSurfaceDefs[i].nMirrorWidth);
        EXPECT_EQ(1, GameSurfaceDefs[i].nSubstitute);
        EXPECT_EQ(1, GameSurfaceDefs[i].nMemoryKind);
        // A target is never itself redirected, so a single lookup always reaches a real surface.
        EXPECT_EQ(-1, GameSurfaceRedirectOf(t));  // never a chain
    }
    // Slot 3, slots 22 to 39 (18 slots), and slots 41, 44 and 68 together make 1 + 18 + 3 = 22
    // links.
    EXPECT_EQ(22, nLinks);
    // Indices just outside the table, -1 and GAME_SURFACE_COUNT, give -1 and are not looked up.
    EXPECT_EQ(-1, GameSurfaceRedirectOf(-1));
    EXPECT_EQ(-1, GameSurfaceRedirectOf(GAME_SURFACE_COUNT));
}

}  // namespace
