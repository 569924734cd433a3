/*
 * Builds and reads the stage-art fixture. SetUp copies the generated art folder tree into a local
 * bmp folder. It resets the world map's back image and the animation-set and character-specific
 * bitmap databases to a single entry, then loads the project bitmaps. TearDown releases the
 * character surfaces before the base TearDown runs. Dot reads a 32-bit surface's memory directly,
 * while MaskedDot reads a source through GDI. Mismatches and Untouched compare the two readings
 * square by square, and WriteShot saves a surface as a PNG.
 */
#include "tests/editor/stageview/StageArtFixture.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/WorldMapData.h"
#include "editor/shell/ProjectLoad.h"
#include "library/core/SerializableRecord.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace stageviewtest {

namespace {
void CopyFolder(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << from;
    do {
        std::string name = fd.cFileName;
        // Skipping the two entries for this folder and its parent keeps the recursion from looping
        // on itself.
        if (name == "." || name == "..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CopyFolder(from + "\\" + name, to + "\\" + name);
        else ASSERT_TRUE(CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) << name;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}
}  // namespace

uint32_t Rgb(COLORREF c)
{
    // Turns a COLORREF (0x00BBGGRR) into 0x00RRGGBB, the order Dot yields; RGB(10, 20, 30) becomes
    // 0x0A141E.
    return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

void StageArtTest::SetUp()
{
    TempDirTest::SetUp();
    SetDataVersion(DATA_VERSION, 0);
    CopyFolder(std::string(KS_ART_DIR) + "\\bmp", "bmp");
    ProjectWorldMap.m_strBackImage.clear();
    ProjectDatabases.m_cgAnimeSet.resize(1);
    ProjectDatabases.m_cgCharaExcBmp.resize(1);
    ProjectDatabases.m_cgCharaExcBmp[0].m_strPath.clear();
    // The log is cleared before loading, so the test sees only messages raised from here on.
    kstest::MessageBoxLog::Get().Clear();
    ASSERT_EQ(1, LoadProjectBitmaps());
}

void StageArtTest::TearDown()
{
    for (GdiSurface& s : CharaExcSurfaces) s.Release();
    CharaExcSurfaces.clear();
    TempDirTest::TearDown();
}

void StageArtTest::MakeTarget(GdiSurface& surface, int32_t nWidth, int32_t nHeight)
{
    // 32 bits per dot lets Dot read each dot as one uint32_t.
    ASSERT_EQ(1, surface.CreateDib(nWidth, nHeight, 32, 0));
    surface.Fill(BACKGROUND);
    surface.ReleaseExtra();
}

uint32_t StageArtTest::Dot(const GdiSurface& surface, int32_t x, int32_t y)
{
    // Row y starts y times the stride bytes into the bits. The low three bytes of a dot are blue,
    // green, red, so the mask leaves 0x00RRGGBB.
    const uint32_t* lpRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.m_lpBits) +
                                                              static_cast<size_t>(y) * surface.Stride());
    return lpRow[x] & 0xFFFFFF;
}

uint32_t StageArtTest::MaskedDot(const GdiSurface& source, int32_t x, int32_t y)
{
    // A white mask dot is transparent, and a masked copy leaves BACKGROUND there; without a mask
    // DC every dot counts as opaque.
    if (source.m_hMaskDC && GetPixel(source.m_hMaskDC, x, y) == RGB(255, 255, 255)) return Rgb(BACKGROUND);
    return Rgb(GetPixel(source.m_hDC, x, y));
}

bool StageArtTest::Untouched(const GdiSurface& surface, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight)
{
    for (int32_t j = y; j < y + nHeight; ++j)
        for (int32_t i = x; i < x + nWidth; ++i)
            if (Dot(surface, i, j) != Rgb(BACKGROUND)) return false;
    return true;
}

int32_t StageArtTest::Mismatches(const GdiSurface& target, int32_t x, int32_t y, const GdiSurface& source,
                                 int32_t nSrcX, int32_t nSrcY, int32_t nSize)
{
    int32_t n = 0;
    for (int32_t j = 0; j < nSize; ++j)
        for (int32_t i = 0; i < nSize; ++i)
            if (Dot(target, x + i, y + j) != MaskedDot(source, nSrcX + i, nSrcY + j)) ++n;
    return n;
}

void StageArtTest::WriteShot(const GdiSurface& surface, const char* szName)
{
    texttest::ScreenImage image;
    image.nWidth = surface.m_nWidth;
    image.nHeight = surface.m_nHeight;
    // Each dot is copied row by row, y * width + x, in Dot's 0x00RRGGBB form.
    image.pixels.resize(static_cast<size_t>(image.nWidth) * image.nHeight);
    for (int32_t y = 0; y < image.nHeight; ++y)
        for (int32_t x = 0; x < image.nWidth; ++x) image.pixels[static_cast<size_t>(y) * image.nWidth + x] = Dot(surface, x, y);
    ASSERT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\" + szName, image));
}

}  // namespace stageviewtest
