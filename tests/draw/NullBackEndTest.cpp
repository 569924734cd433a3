// The Null back end and the frame log: the standard art loaded with no window and
// no device, a frame of blits, fills, a frame, a number, text and a screen effect
// read back as a list of operations; and the same frame drawn by DirectDraw and
// Direct3D in a window giving the same list.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "library/core/Log.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawFade.h"
#include "library/draw/DrawNull.h"
#include "library/draw/Font.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/support/TestSupport.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

namespace {

std::string ArtPath(const char* szName)
{
    return std::string(KS_ART_DIR) + "\\" + szName;
}

// The Game's kind of surface table: sheets of the standard art, and an empty
// surface of a requested size.
struct SheetRow {
    const char* szName;  // under the art folder, or "E"
    int32_t nWidth;      // the size the sheet has (or is asked for)
    int32_t nHeight;
    int32_t nColorKey;
};
const SheetRow kSheets[] = {
    {"bmp\\Title.bmp", 640, 480, 0},      {"bmp\\Block.bmp", 256, 480, 1},  {"bmp\\Character1.bmp", 640, 480, 1},
    {"bmp\\Window.bmp", 640, 480, 0},     {"bmp\\Symbol.bmp", 416, 16, 1},  {"bmp\\Item_Mini.bmp", 256, 240, 1},
    {"bmp\\StatusWindow.bmp", 640, 20, 1}, {"bmp\\WorldEvent.bmp", 64, 256, 1}, {"E", 320, 48, 1},
};
enum Sheet { TITLE, BLOCK, CHARA, WINDOW, SYMBOL, ITEM_MINI, STATUS, WORLD_EVENT, DIGITS, SHEETS };

const char* const FACE = "ＭＳ ゴシック";

class SurfaceTable {
public:
    SurfaceTable()
    {
        for (int32_t i = 0; i < SHEETS; ++i) {
            const SheetRow& row = kSheets[i];
            SURFACEDEF& d = m_Defs[i];
            const std::string strName = row.szName[0] == 'E' && !row.szName[1] ? "E" : ArtPath(row.szName);
            strcpy(d.szFileName, strName.c_str());
            d.nColorKey = row.nColorKey;
            if (strName == "E") {
                d.nWidth = row.nWidth;
                d.nHeight = row.nHeight;
            }
            m_Indices.push_back(i);
        }
    }
    ~SurfaceTable()
    {
        for (DDSURFACEDATA& sd : m_Surfaces) DDReleaseSurface(&sd);
    }
    DDSURFACEDATA* Surfaces() { return m_Surfaces; }
    SURFACEDEF* Defs() { return m_Defs; }
    bool Load() { return DDLoadSurfaces(m_Surfaces, m_Indices.data(), SHEETS); }
    DDSURFACEDATA& operator[](int32_t i) { return m_Surfaces[i]; }

private:
    DDSURFACEDATA m_Surfaces[SHEETS];
    SURFACEDEF m_Defs[SHEETS] = {};
    std::vector<int32_t> m_Indices;
};

// One frame of a play scene in miniature.
void DrawFrame(SurfaceTable& t, Font& font, int32_t nScore)
{
    DDBlt(&BackBuffer, 0, 0, 640, 480, &t[TITLE], 0, 0, 0);
    DDBlt(&BackBuffer, 32, 64, 32, 32, &t[BLOCK], 64, 0, 1);
    DDBltCore(&BackBuffer, 100, 200, 32, 32, &t[CHARA], 64, 0, -32, 32, 1);
    DDBltEx(&BackBuffer, 140, 200, 32, 32, &t[CHARA], 0, 32, 1, DDBLTCOLOR{0x80FFFFFF, 4});
    DDFillRect(&BackBuffer, 0, 460, 640, 20, 16);
    DDFrameRect(&BackBuffer, 8, 8, 200, 40, 2, 255);
    DDBltFramed(&BackBuffer, 400, 300, 160, 80, &t[WINDOW], 1, 15);
    DDBltNumber(&BackBuffer, 520, 8, 32, 48, &t[DIGITS], 0, 0, 1, nScore, 5, 0);
    font.Draw(&BackBuffer, 16, 12, "スコア", 0);
    DDBltWave(&BackBuffer, 0, 0, 640, 480, 2, 4.0, 30, &t[TITLE], 0, 0, 0, 0);
    DDPresent();
}

NULLDRAWOP Op(const char* szOp, const std::string& strTarget, int32_t nTarget, RECT rcDest,
              const std::string& strSource, int32_t nSource, RECT rcSrc, int32_t nFlags, uint32_t nColor,
              std::vector<int32_t> params = {}, const char* szText = "")
{
    NULLDRAWOP op;
    op.strOp = szOp;
    op.strTarget = strTarget;
    op.nTarget = nTarget;
    op.rcDest = rcDest;
    op.strSource = strSource;
    op.nSource = nSource;
    op.rcSrc = rcSrc;
    op.nFlags = nFlags;
    op.nColor = nColor;
    op.Params = params;
    op.strText = szText;
    return op;
}

// The frame of DrawFrame as the log lists it: what was asked, in order, each call
// once (the blits a number, a frame or an effect makes are not listed).
std::vector<NULLDRAWOP> ExpectedFrame(int32_t nScore)
{
    const std::string B = "BackBuffer";
    return {
        Op("DDBlt", B, -1, {0, 0, 640, 480}, ArtPath("bmp\\Title.bmp"), TITLE, {0, 0, 640, 480}, 0, 0),
        Op("DDBlt", B, -1, {32, 64, 64, 96}, ArtPath("bmp\\Block.bmp"), BLOCK, {64, 0, 96, 32}, 1, 0),
        Op("DDBltCore", B, -1, {100, 200, 132, 232}, ArtPath("bmp\\Character1.bmp"), CHARA, {64, 0, 32, 32}, 1, 0),
        Op("DDBltEx", B, -1, {140, 200, 172, 232}, ArtPath("bmp\\Character1.bmp"), CHARA, {0, 32, 32, 64}, 1,
           0x80FFFFFF, {4}),
        Op("DDFillRect", B, -1, {0, 460, 640, 480}, "", -1, {}, 0, 16),
        Op("DDFrameRect", B, -1, {8, 8, 208, 48}, "", -1, {}, 0, 255, {2}),
        Op("DDBltFramed", B, -1, {400, 300, 560, 380}, ArtPath("bmp\\Window.bmp"), WINDOW, {0, 0, 160, 80}, 0, 15,
           {1}),
        Op("DDBltNumber", B, -1, {520, 8, 552, 56}, "", DIGITS, {0, 0, 32, 48}, 1, 0, {nScore, 5, 0}),
        Op("Font::Draw", B, -1, {16, 12, 16, 12}, "", -1, {}, 0, 255, {0, 15, 0, 18}, "スコア"),
        Op("DDBltWave", B, -1, {0, 0, 640, 480}, ArtPath("bmp\\Title.bmp"), TITLE, {0, 0, 640, 480}, 0, 0,
           {2, 4000, 30, 0}),
    };
}

void ExpectFrame(const std::vector<NULLDRAWOP>& expected, const std::vector<NULLDRAWOP>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], actual[i]) << "operation " << i;
}

// The Null back end in a test: no window, a 640 x 480 screen in 32-bit colour.
class NullBackEndTest : public kstest::TempDirTest {
protected:
    void TearDown() override
    {
        m_Font.Release();
        DDReleaseAll();
        TempDirTest::TearDown();
    }
    bool Open(int32_t nDepth = 32)
    {
        return DDInit(DDBACKEND_NULL, nullptr, 640, 480, nDepth, 0, 1, 1, 60, 0, m_Table.Surfaces(), m_Table.Defs(),
                      SHEETS);
    }
    bool CreateFont() { return m_Font.Create(FACE, 0, 15, 0, 18, 255, nullptr, 0, 0, nullptr); }

    SurfaceTable m_Table;
    Font m_Font;
};

TEST_F(NullBackEndTest, OpensWithoutAWindowAndLoadsTheStandardSheetsWithTheirSizes)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(DDBACKEND_NULL, DDBackEnd());
    EXPECT_EQ(1, Initialised);
    EXPECT_EQ(nullptr, DeviceState);
    EXPECT_EQ(nullptr, lpDirectDraw);
    EXPECT_EQ(640, BackBuffer.nWidth);
    EXPECT_EQ(480, BackBuffer.nHeight);
    ASSERT_TRUE(m_Table.Load());
    for (int32_t i = 0; i < SHEETS; ++i) {
        SCOPED_TRACE(kSheets[i].szName);
        EXPECT_EQ(kSheets[i].nWidth, m_Table[i].nWidth);
        EXPECT_EQ(kSheets[i].nHeight, m_Table[i].nHeight);
    }
    // A lock hands out a buffer of the surface's size to write into.
    SurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&m_Table[SYMBOL]));
    EXPECT_GE(lock.Pitch(), 416);
    lock.Row<uint32_t>(15)[415] = 0x12345678;
    EXPECT_EQ(0x12345678u, lock.Row<uint32_t>(15)[415]);
    lock.Unlock();
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(NullBackEndTest, AFrameIsLoggedAsItWasAskedForAndPresentEndsIt)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(m_Table.Load());
    ASSERT_TRUE(CreateFont());
    EXPECT_EQ(0, DDNullFrameCount());
    DrawFrame(m_Table, m_Font, 42);
    EXPECT_EQ(1, DDNullFrameCount());
    EXPECT_TRUE(DDNullCurrentOps().empty());
    ExpectFrame(ExpectedFrame(42), DDNullLastFrame());

    // The next frame collects until it is presented.
    DDFillSurface(&m_Table[DIGITS], 0);
    ASSERT_EQ(1u, DDNullCurrentOps().size());
    EXPECT_EQ(Op("DDFillSurface", "", DIGITS, {0, 0, 320, 48}, "", -1, {}, 0, 0), DDNullCurrentOps()[0]);
    ExpectFrame(ExpectedFrame(42), DDNullLastFrame());
    DDPresent();
    EXPECT_EQ(2, DDNullFrameCount());
    ASSERT_EQ(1u, DDNullLastFrame().size());
}

TEST_F(NullBackEndTest, FadesEndAndTextMeasuresWithoutADevice)
{
    ASSERT_TRUE(Open(16));
    ASSERT_TRUE(CreateFont());
    // 90 degrees in steps of 30: 90, 60, 30, then the end state returns true.
    int32_t nSteps = 1;
    while (!DDFadeOut(nullptr, 0, 255, 0, 0, 0, 30.0, nullptr, 0) && nSteps < 10) ++nSteps;
    EXPECT_EQ(4, nSteps);
    ASSERT_EQ(4u, DDNullCurrentOps().size());
    EXPECT_EQ("DDFadeOut", DDNullCurrentOps()[3].strOp);
    DDPresent();

    const SIZE one = m_Font.Measure("ABC"), two = m_Font.Measure("ABC\nA");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(one.cy, 0);
    EXPECT_EQ(one.cx, two.cx);
    EXPECT_GT(two.cy, one.cy);
    // A text window of size 0 takes the text's size: a frame and the text.
    m_Font.DrawTextWindow(&BackBuffer, 10, 10, 0, 0, "ABC", 0);
    ASSERT_EQ(2u, DDNullCurrentOps().size());
    EXPECT_EQ("DDBltFramed", DDNullCurrentOps()[0].strOp);
    EXPECT_EQ(RECT({10, 10, 10 + one.cx, 10 + one.cy}), DDNullCurrentOps()[0].rcDest);
    EXPECT_EQ("Font::Draw", DDNullCurrentOps()[1].strOp);
}

TEST_F(NullBackEndTest, WhatItCannotAnswerIsOneDebugLineNeverABox)
{
    EcLogSetup(1, "EC_Test.txt");
    strcpy(m_Table.Defs()[BLOCK].szFileName, "missing.bmp");
    ASSERT_TRUE(Open());
    EXPECT_FALSE(m_Table.Load());
    DDSURFACEDESC2 desc;
    void* pPixels = nullptr;
    EXPECT_FALSE(DDLock(&m_Table[TITLE], &desc, &pPixels, 32));
    EcLogSetup(0, "EC_Test.txt");
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    const std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("EC_Test.txt"));
    const std::vector<std::string> expected = {"missing.bmp", "LOADIMAGE_ERR", "missing.bmp の読み込みに失敗！",
                                               "NullではDDLockは未対応"};
    EXPECT_EQ(expected, lines);
}

// The windowed back ends record the same frame while a test asks them to.
class RecordedBackEndTest : public drawtest::DrawTest, public ::testing::WithParamInterface<drawtest::BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        DDRecordFrames(true);
    }
    void TearDown() override
    {
        m_Font.Release();
        DDRecordFrames(false);
        DDReleaseAll();
        DrawTest::TearDown();
    }

    SurfaceTable m_Sheets;
    Font m_Font;
};

TEST_P(RecordedBackEndTest, TheFrameOfTheNullBackEndIsTheFrameOfTheDevice)
{
    ASSERT_TRUE(DDInit(GetParam().bDirect3D ? DDBACKEND_DIRECT3D : DDBACKEND_DIRECTDRAW, m_pWindow->Handle(), 640,
                       480, GetParam().nDepth, 0, 1, 1, 60, 0, m_Sheets.Surfaces(), m_Sheets.Defs(), SHEETS));
    ASSERT_TRUE(m_Sheets.Load());
    ASSERT_TRUE(m_Font.Create(FACE, 0, 15, 0, 18, 255, nullptr, 0, 0, nullptr));
    EXPECT_TRUE(DDNullCurrentOps().empty());  // loading and fonts draw nothing of the frame
    DrawFrame(m_Sheets, m_Font, 1234);
    EXPECT_EQ(1, DDNullFrameCount());
    ExpectFrame(ExpectedFrame(1234), DDNullLastFrame());
}

INSTANTIATE_TEST_SUITE_P(Windowed, RecordedBackEndTest,
                         ::testing::Values(drawtest::BackEnd{false, 32}, drawtest::BackEnd{true, 32},
                                           drawtest::BackEnd{false, 16}, drawtest::BackEnd{true, 16}),
                         drawtest::BackEndName);

// Without a test asking, the windowed back ends keep no log.
class UnrecordedBackEndTest : public drawtest::DrawTest {};

TEST_F(UnrecordedBackEndTest, NothingIsRecordedUnlessAsked)
{
    ASSERT_TRUE(Open(false, 32));
    DDFillRect(&BackBuffer, 0, 0, 10, 10, 1);
    DDPresent();
    EXPECT_TRUE(DDNullCurrentOps().empty());
    EXPECT_EQ(0, DDNullFrameCount());
}

}  // namespace
