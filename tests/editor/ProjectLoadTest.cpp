// The Editor's project load on the generated art: palettes, the standard surfaces
// with the sheets of the graphic selection, and the files whose absence ends it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/WorldMapData.h"
#include "editor/shell/ProjectLoad.h"
#include "library/core/SerializableRecord.h"
#include "library/window/GlobalPalette.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

using kstest::MessageBoxLog;

namespace {

// Copies a folder tree recursively and skips the "." and ".." entries. The result of
// CreateDirectoryA is ignored, so the target may already exist. CopyFileA is called with FALSE so
// existing files are overwritten, which lets the damaged-palette cases copy again over earlier
// copies. An ASSERT failure returns only from this helper, not from the calling test.
void CopyFolder(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << from;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CopyFolder(from + "\\" + name, to + "\\" + name);
        else ASSERT_TRUE(CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) << name;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

class ProjectLoadTest : public kstest::TempDirTest {
protected:
    // Each test starts from a fresh copy of the generated art in a temporary folder, with an empty
    // data folder and no world back image named.
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        CopyFolder(std::string(KS_ART_DIR) + "\\bmp", "bmp");
        ASSERT_TRUE(CreateDirectoryA("data", nullptr));
        ProjectWorldMap.m_strBackImage.clear();
        MessageBoxLog::Get().Clear();
    }
};

TEST_F(ProjectLoadTest, GeneratedArtLoadsEverySurface)
{
    // A stage path and a loaded flag are set here so the test can check, at its end, that the load
    // clears both.
    CurrentStagePath = "x.stg4";
    StageLoaded = 1;
    ASSERT_EQ(1, ProjectLoad());
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    // Without backgrounds their surfaces stay empty; every other one is loaded.
    EXPECT_EQ(nullptr, StandardSurfaces[STANDARD_BACK].m_hDC);
    EXPECT_EQ(nullptr, StandardSurfaces[STANDARD_WORLD_BACK].m_hDC);
    for (int32_t i = 1; i < STANDARD_BITMAP_COUNT; ++i) {
        if (i == STANDARD_WORLD_BACK) continue;
        EXPECT_NE(nullptr, StandardSurfaces[i].m_hDC) << i;
        EXPECT_GT(StandardSurfaces[i].m_nWidth, 0) << i;
    }
    EXPECT_EQ(256, StandardSurfaces[STANDARD_SHEET_SHOT].m_nWidth);
    EXPECT_EQ(480, StandardSurfaces[STANDARD_SHEET_SHOT].m_nHeight);
    // The mirrored copy of a character is its plain one with each cell turned over.
    const GdiSurface& plain = StandardSurfaces[STANDARD_CHARA];
    const GdiSurface& mirrored = StandardSurfaces[STANDARD_CHARA + 1];
    ASSERT_EQ(plain.m_nWidth, mirrored.m_nWidth);
    int nDiffer = 0;
    // For the first 32-pixel cell, pixel x of the plain sheet must equal pixel 31-x of the
    // mirrored one. nDiffer > 0 shows the cell is not symmetric, since otherwise the check could
    // not tell the two sheets apart. HasFailure stops the loop at the first mismatch.
    for (int y = 0; y < plain.m_nHeight; ++y)
        for (int x = 0; x < 32; ++x) {
            COLORREF a = GetPixel(plain.m_hDC, x, y);
            EXPECT_EQ(a, GetPixel(mirrored.m_hDC, 31 - x, y)) << x << "," << y;
            if (a != GetPixel(mirrored.m_hDC, x, y)) ++nDiffer;
            if (HasFailure()) return;
        }
    EXPECT_GT(nDiffer, 0);
    // The block sheet is the block bitmap.
    EXPECT_EQ(GetPixel(StandardSurfaces[STANDARD_BLOCK].m_hDC, 5, 5),
              GetPixel(StandardSurfaces[STANDARD_SHEET_BLOCK].m_hDC, 5, 5));
    // The five sheets side by side, for a person to look at.
    texttest::ScreenImage image;
    image.nWidth = 5 * 256;
    image.nHeight = 480;
    image.pixels.assign(static_cast<size_t>(image.nWidth) * image.nHeight, 0);
    // Sheet n goes to columns 256n to 256n+255, clipped to 256 by 480. Pixel (10,3) of sheet 2,
    // for example, lands at index 3*1280+512+10. The COLORREF is repacked as 0xRRGGBB.
    for (int32_t n = 0; n < 5; ++n) {
        const GdiSurface& sheet = StandardSurfaces[STANDARD_SHEET_BLOCK + n];
        for (int32_t y = 0; y < 480 && y < sheet.m_nHeight; ++y)
            for (int32_t x = 0; x < 256 && x < sheet.m_nWidth; ++x) {
                COLORREF c = GetPixel(sheet.m_hDC, x, y);
                image.pixels[static_cast<size_t>(y) * image.nWidth + 256 * n + x] =
                    GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
    }
    ASSERT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\editor_selection_sheets.png", image));
    EXPECT_EQ(0, StageLoaded);
    EXPECT_EQ("", CurrentStagePath);
}

TEST_F(ProjectLoadTest, MissingBlockBitmapEndsTheLoad)
{
    ASSERT_TRUE(DeleteFileA("bmp\\Block.bmp"));
    EXPECT_EQ(0, ProjectLoad());
    const auto& boxes = MessageBoxLog::Get().Boxes();
    ASSERT_FALSE(boxes.empty());
    // Named by the bitmap loader and once more by the project load.
    int nNamed = 0;
    // Counts the boxes that name the bitmap; exactly two are expected.
    for (const auto& box : boxes) nNamed += box.text == "bmp\\Block.bmp が読み込めません！";
    EXPECT_EQ(2, nNamed);
}

TEST_F(ProjectLoadTest, MissingPaletteFilesEndTheLoad)
{
    // The files are deleted one after another and never restored, so the second load misses both
    // files. Its message names Palette.bmp, so Palette.bmp is looked for before Palette2.bmp.
    for (const char* szFile : {"bmp\\plt\\Palette2.bmp", "bmp\\plt\\Palette.bmp"}) {
        ASSERT_TRUE(DeleteFileA(szFile));
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(0, ProjectLoad()) << szFile;
        ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
        EXPECT_EQ(std::string("パレットの生成に失敗！\n") + szFile + " が見つかりません！",
                  MessageBoxLog::Get().Boxes()[0].text);
    }
}

// A palette bitmap that is there but of no use is told apart from a missing one.
TEST_F(ProjectLoadTest, DamagedPaletteFilesAreToldAsDamaged)
{
    struct Case {
        const char* szFile;
        std::string strContents;
    };
    const Case cases[] = {
        {"bmp\\plt\\Palette.bmp", "not a bitmap at all"},
        {"bmp\\plt\\Palette.bmp", ""},
        {"bmp\\plt\\Palette2.bmp", std::string("BM") + std::string(60, '\x7f')},
    };
    // The art is copied again before each case, so only one palette file is damaged at a time:
    // text, an empty file, or a "BM" header followed by filler.
    for (const Case& c : cases) {
        CopyFolder(std::string(KS_ART_DIR) + "\\bmp", "bmp");
        ASSERT_TRUE(kstest::WriteFileBytes(c.szFile, std::vector<uint8_t>(c.strContents.begin(), c.strContents.end())));
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(0, ProjectLoad()) << c.szFile;
        ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size()) << c.szFile;
        EXPECT_EQ(std::string("パレットの生成に失敗！\n") + c.szFile +
                      " が壊れているか、256色のビットマップではありません！",
                  MessageBoxLog::Get().Boxes()[0].text);
    }
}

}  // namespace
