// Surface records under both back ends: registration in growing containers, the
// device reset, system-memory textures, lists, and loading from the fixed table.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cstring>
#include <iterator>
#include <list>
#include <string>

#include "library/core/CheckedContainers.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawRestore.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/PixelFormat.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::ReadPixel;
using drawtest::WritePixel;

// Adds nothing to drawtest::DrawTest; each test below calls its Open first and then uses the
// drawing globals that Open sets up.
class SurfaceTest : public drawtest::DrawTest {};

TEST_F(SurfaceTest, RegisteredRecordsFollowAGrowingVectorAndSurviveTheReset)
{
    ASSERT_TRUE(Open(true, 32));
    const std::vector<DDSURFACEDATA*>& reg = RegisteredSurfaces();
    {
        CheckedVector<DDSURFACEDATA> surfaces;
        CheckedVector<SURFACEDEF> defs;
        // Forty additions make the CheckedVector grow several times, so the registry is only right
        // if it follows each record to its new address.
        for (int32_t i = 0; i < 40; ++i) ASSERT_TRUE(DDAddSurface(surfaces, defs, 16 + i, 8, 0, 0, 0, 0)) << i;
        ASSERT_EQ(40, defs.Count());
        // The last definition keeps the width it was given: 16 + 39 = 55.
        EXPECT_EQ(55, defs[39].nWidth);
        EXPECT_STREQ("", defs[39].szFileName);
        // 42 is the two fixed records, VirBackBuffer and WorkSD at indices 0 and 1, plus the 40
        // added ones, which start at index 2.
        ASSERT_EQ(42u, reg.size());
        EXPECT_EQ(&VirBackBuffer, reg[0]);
        EXPECT_EQ(&WorkSD, reg[1]);
        for (int32_t i = 0; i < 40; ++i) {
            EXPECT_EQ(&surfaces[i], reg[i + 2]) << i;  // the record's current address
            EXPECT_EQ(16 + i, reg[i + 2]->nWidth) << i;
            // Serials count on from the fixed records: the first added record has serial 3 and the
            // fortieth has 42.
            EXPECT_EQ(i + 3, reg[i + 2]->lpDT->nSerial) << i;
        }
        ASSERT_TRUE(WritePixel(&surfaces[39], 1, 1, 0xFF123456));

        // A reset re-creates every registered surface empty and flags it.
        ASSERT_EQ(1, DDRestoreSurface());
        // The reset neither adds nor drops registrations.
        ASSERT_EQ(42u, reg.size());
        for (int32_t i = 0; i < 40; ++i) {
            ASSERT_NE(nullptr, surfaces[i].lpDT->lpTexture) << i;
            // The texture is new, so the pixel written before the reset is gone and the record
            // says so.
            EXPECT_EQ(1, surfaces[i].lpDT->bContentsLost) << i;
            EXPECT_EQ(i + 3, surfaces[i].lpDT->nSerial) << i;
        }
        EXPECT_NE(nullptr, BackBuffer.lpDT->lpSurface);
        EXPECT_NE(nullptr, VirBackBuffer.lpDT->lpTexture);
        // The re-created texture is writable and reads back what was written.
        ASSERT_TRUE(WritePixel(&surfaces[39], 2, 2, 0xFF654321));
        EXPECT_EQ(0xFF654321u, ReadPixel(&surfaces[39], 2, 2));
        // Fill the back buffer with palette entry 5, blit a 16 by 8 record onto it and present, to
        // check that the reset back buffer still takes draws.
        CurrentPalette[5] = {255, 0, 255, 0};
        DDFillSurface(&BackBuffer, 5);
        EXPECT_EQ(S_OK, DDBlt(&BackBuffer, 0, 0, 16, 8, &surfaces[0], 0, 0, 0));
        EXPECT_EQ(1, DDPresent());

        // Moving a record keeps its registration with it.
        DDSURFACEDATA moved = std::move(surfaces[5]);
        // The move takes lpDT and leaves the source empty; record 5 sits at registry index 7
        // because of the two fixed entries.
        EXPECT_EQ(nullptr, surfaces[5].lpDT);
        EXPECT_EQ(&moved, reg[7]);
        // Moving back points the registration at the vector slot again.
        surfaces[5] = std::move(moved);
        EXPECT_EQ(&surfaces[5], reg[7]);
    }
    // Records that go out of scope release themselves and leave the list.
    EXPECT_EQ(2u, reg.size());
}

TEST_F(SurfaceTest, ListRemovalFindsTheRecordByItsAddress)
{
    // Uses the DirectDraw back end, which LoadSurfacesTest names for false.
    ASSERT_TRUE(Open(false, 32));
    std::list<DDSURFACEDATA> surfaces;
    std::list<SURFACEDEF> defs;
    for (int32_t w : {10, 20, 30}) ASSERT_TRUE(DDAddSurfaceToList(surfaces, defs, w, 5, 0, 1, 0, 0));
    EXPECT_EQ(30, surfaces.back().nWidth);
    EXPECT_EQ(1, surfaces.back().nMemoryKind);
    DDSURFACEDATA stray;
    // Removal looks for the record's address, so a record that is not in the list removes nothing
    // and returns 0.
    EXPECT_EQ(0, DDRemoveSurface(surfaces, defs, &stray));
    EXPECT_EQ(3u, surfaces.size());
    // Removing the middle record (width 20) also drops the definition at the same position, so the
    // definitions left are 10 and 30.
    EXPECT_EQ(1, DDRemoveSurface(surfaces, defs, &*std::next(surfaces.begin())));
    ASSERT_EQ(2u, surfaces.size());
    ASSERT_EQ(2u, defs.size());
    EXPECT_EQ(10, defs.front().nWidth);
    EXPECT_EQ(30, defs.back().nWidth);
    EXPECT_EQ(30, surfaces.back().nWidth);
    DDReleaseSurfaceList(surfaces);
    // Releasing the list keeps its records but clears their lpDD.
    EXPECT_EQ(nullptr, surfaces.front().lpDD);
}

// A texture creator that fails every default-pool request with D3DERR_OUTOFVIDEOMEMORY and creates
// any other pool's texture with D3DXCreateTexture.
HRESULT WINAPI NoVideoMemory(IDirect3DDevice9* lpDev, UINT w, UINT h, UINT nLevels, DWORD nUsage, D3DFORMAT nFormat,
                             D3DPOOL nPool, IDirect3DTexture9** lplpTexture)
{
    if (nPool == D3DPOOL_DEFAULT) return D3DERR_OUTOFVIDEOMEMORY;
    return D3DXCreateTexture(lpDev, w, h, nLevels, nUsage, nFormat, nPool, lplpTexture);
}

// The parameter is the colour depth passed to Open: 16 or 32.
class SystemMemoryTextureTest : public drawtest::DrawTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SystemMemoryTextureTest, TexturesGoToSystemMemoryAndAreCopiedInSoftware)
{
    const bool b16 = GetParam() == 16;
    // The creator is installed before Open so that the virtual back buffer is built under it too,
    // and the old one is put back once sd exists.
    DDTextureCreator pfnOld = DDSetTextureCreator(NoVideoMemory);
    ASSERT_TRUE(Open(true, GetParam()));
    EXPECT_EQ(1, VirBackBuffer.lpDT->bSystemMemory);
    EXPECT_EQ(0, VirBackBuffer.lpDT->bRenderTarget);
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 30, 1, 0, 0, 0, 0));
    EXPECT_EQ(1, sd.lpDT->bSystemMemory);
    DDSetTextureCreator(pfnOld);

    const uint32_t nWhite = b16 ? 0xFFFF : 0xFFFFFFFF, nRed = b16 ? 0xFC00 : 0xFFFF0000, nClear = 0;
    ASSERT_TRUE(WritePixel(&sd, 0, 0, nWhite));
    ASSERT_TRUE(WritePixel(&sd, 1, 0, nClear));
    ASSERT_TRUE(WritePixel(&sd, 2, 0, nRed));
    CurrentPalette[5] = {255, 0, 255, 0};
    DDFillSurface(&BackBuffer, 5);

    // In the 16-bit back buffer's own format the five-bit green is doubled.
    auto back = [&](uint32_t nTexel) -> uint32_t {
        // At 32 bits only the low 24 bits are compared, so alpha is ignored.
        if (!b16) return nTexel & 0xFFFFFF;
        return DDIsFullscreenBackBuffer(&BackBuffer) ? TextureToBackBuffer16(static_cast<uint16_t>(nTexel),
                                                                         TexturePixelFormat, BackBufferPixelFormat)
                                                 : nTexel;
    };
    auto at = [&](int32_t x, int32_t y) { return ReadPixel(&BackBuffer, x, y) & (b16 ? 0xFFFF : 0xFFFFFF); };
    // (50, 50) is never blitted to, so it keeps the fill colour from palette entry 5.
    const uint32_t nMagenta = at(50, 50);

    EXPECT_EQ(S_OK, DDBlt(&BackBuffer, 10, 20, 3, 1, &sd, 0, 0, 1));  // transparent pixels skipped
    EXPECT_EQ(back(nWhite), at(10, 20));
    EXPECT_EQ(nMagenta, at(11, 20));
    EXPECT_EQ(back(nRed), at(12, 20));
    EXPECT_EQ(S_OK, DDBlt(&BackBuffer, 10, 21, 3, 1, &sd, 0, 0, 0));  // everything copied
    EXPECT_EQ(back(nClear), at(11, 21));
    // A negative source width reads the cell from its right edge leftwards.
    EXPECT_EQ(S_OK, DDBltCore(&BackBuffer, 30, 20, 3, 1, &sd, 3, 0, -3, 1, 0));
    EXPECT_EQ(back(nRed), at(30, 20));
    EXPECT_EQ(back(nClear), at(31, 20));
    EXPECT_EQ(back(nWhite), at(32, 20));
    // Scaled by two: each source pixel twice.
    EXPECT_EQ(S_OK, DDBltCore(&BackBuffer, 40, 20, 6, 2, &sd, 0, 0, 3, 1, 1));
    EXPECT_EQ(back(nWhite), at(41, 21));
    EXPECT_EQ(back(nRed), at(44, 20));
    EXPECT_EQ(nMagenta, at(42, 20));

    // The fallback to system memory is reported in the test log.
    const std::string strLog = kstest::ReadFileText("Report_Test.txt");
    EXPECT_NE(std::string::npos, strLog.find("VRAM不足のためシステムメモリにテクスチャを作成します。(空)")) << strLog;
}

INSTANTIATE_TEST_SUITE_P(Depth, SystemMemoryTextureTest, ::testing::Values(16, 32));

// The parameter picks the back end: true is Direct3D, false DirectDraw.
class LoadSurfacesTest : public drawtest::DrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadSurfacesTest, EntriesOfTheTableAreLoadedAndOptionalFailuresSkipped)
{
    ASSERT_TRUE(kstest::WriteFileBytes("Palette.bmp", drawtest::PaletteBitmap()));
    strcpy(m_Defs[0].szFileName, "Palette.bmp");
    // Entry 1 gets its size from the definition, 32 by 16, and under Direct3D it becomes an
    // "OffScreen" surface, not one from a file.
    strcpy(m_Defs[1].szFileName, "E");
    m_Defs[1].nWidth = 32;
    m_Defs[1].nHeight = 16;
    m_Defs[1].nColorKey = 1;
    strcpy(m_Defs[2].szFileName, "missing.bmp");
    // Entries 2 and 3 name the same missing file, but only entry 2 is marked optional.
    m_Defs[2].nOptional = 1;
    strcpy(m_Defs[3].szFileName, "missing.bmp");
    ASSERT_TRUE(Open(GetParam(), 32));

    // With index 99 in the list the call still succeeds, and no message box appears.
    const int32_t optional[] = {0, 1, 2, 99};
    EXPECT_TRUE(DDLoadSurfaces(m_Table, optional, 4));
    EXPECT_EQ(16, m_Table[0].nWidth);
    EXPECT_EQ(24, m_Table[0].nHeight);
    EXPECT_STREQ("Palette.bmp", m_Table[0].szFileName);
    EXPECT_EQ(32, m_Table[1].nWidth);
    EXPECT_EQ(16, m_Table[1].nHeight);
    // The optional entry that failed is left without a texture.
    EXPECT_TRUE(m_Table[2].lpDT == nullptr || m_Table[2].lpDT->lpTexture == nullptr);
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());

    const int32_t required[] = {3};
    // A required entry that fails makes the call return false and shows one message box naming the
    // file.
    EXPECT_FALSE(DDLoadSurfaces(m_Table, required, 1));
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("missing.bmp の読み込みに失敗！", boxes[0].text);
    // The surface types and the log line are checked only under Direct3D.
    if (GetParam()) {
        EXPECT_STREQ("OffScreenFromFile", m_Table[0].szSurfaceType);
        EXPECT_STREQ("OffScreen", m_Table[1].szSurfaceType);
        EXPECT_STREQ("E", m_Table[1].szFileName);
        const std::string strLog = kstest::ReadFileText("Report_Test.txt");
        EXPECT_NE(std::string::npos, strLog.find("LoadImage Err missing.bmp")) << strLog;
    }
}

// Names each instance after its back end, not after the bool.
INSTANTIATE_TEST_SUITE_P(BackEnd, LoadSurfacesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
