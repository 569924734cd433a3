// Character effects whose look matters, drawn by the real back ends in a window:
// the rotation by 90 degrees, the circle and the half blend, each read back
// pixel by pixel from the back buffer, and the row kept as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/play/CharaEffectDraw.h"
#include "game/play/NpcCharacter.h"
#include "game/play/EffectState.h"
#include "game/play/GraphicSource.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_SHOT_DIR
#error "KS_SHOT_DIR must name the folder of the screenshots"
#endif

namespace {

using drawtest::BackEnd;

const uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00, GREY = 0x808080;
const int32_t TOP = 100;

// The picture: four quadrants of 16 x 16, so that a turn moves each colour on.
uint32_t Quadrant(int32_t x, int32_t y)
{
    return y < 16 ? (x < 16 ? RED : GREEN) : (x < 16 ? BLUE : YELLOW);
}

class CharacterEffectPixelTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
        ASSERT_TRUE(DDCreateSurface(&m_Picture, 32, 32, 1, 0, 0, 0, 0));
        {
            SurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&m_Picture));
            for (int32_t y = 0; y < 32; ++y)
                for (int32_t x = 0; x < 32; ++x) lock.Row<uint32_t>(y)[x] = 0xFF000000u | Quadrant(x, y);
        }
        {
            SurfaceLock lock;
            ASSERT_TRUE(lock.Lock(&BackBuffer));
            for (int32_t y = 0; y < 480; ++y)
                for (int32_t x = 0; x < 640; ++x) lock.Row<uint32_t>(y)[x] = 0xFF000000u | GREY;
        }
        for (DDSURFACEDATA*& p : m_Source.lpSurface) p = &m_Picture;
        m_Chara.m_Def.m_cGiant = 1;
        DrawRect& r = m_Chara.m_Draw.m_Rect;
        r.m_nDrawWidth = r.m_nDrawHeight = r.m_nBaseDrawWidth = r.m_nBaseDrawHeight = 32;
    }
    void TearDown() override
    {
        PlayCharaEffects.clear();
        BuildEffectStateTable();
        DDReleaseSurface(&m_Picture);
        DrawTest::TearDown();
    }
    // One frame of the effect kind with its parameters, the picture's top-left at
    // (nLeft, TOP).
    void DrawEffect(int32_t nKind, std::vector<int32_t> params, int32_t nLeft)
    {
        CharaEffectRecord record;
        record.m_nKind = nKind;
        for (size_t i = 0; i < params.size(); ++i) record.m_nParam[i] = params[i];
        PlayCharaEffects.assign({CharaEffectRecord(), record});
        BuildEffectStateTable();
        m_Chara.m_Effect.Start(1, 0, 0);
        m_Chara.m_Draw.m_Rect.m_nScrLeft = nLeft;
        m_Chara.m_Draw.m_Rect.m_nScrTop = TOP;
        CharaEffectDrawTable[nKind](m_Chara, &BackBuffer, m_Source, 0, 1);
    }
    static uint32_t At(int32_t x, int32_t y)
    {
        SurfaceLock lock;
        if (!lock.Lock(&BackBuffer)) return 0xDEADBEEF;
        return lock.Row<uint32_t>(y)[x] & 0xFFFFFF;
    }
    // The row of pictures, three times enlarged.
    void WriteShot(const std::string& strName)
    {
        const int32_t x0 = 0, y0 = TOP - 20, w = 340, h = 72, k = 3;
        texttest::ScreenImage image;
        image.nWidth = w * k;
        image.nHeight = h * k;
        image.pixels.resize(static_cast<size_t>(image.nWidth) * image.nHeight);
        SurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&BackBuffer));
        for (int32_t y = 0; y < image.nHeight; ++y)
            for (int32_t x = 0; x < image.nWidth; ++x)
                image.pixels[static_cast<size_t>(y) * image.nWidth + x] =
                    lock.Row<uint32_t>(y0 + y / k)[x0 + x / k] & 0xFFFFFF;
        ASSERT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\" + strName, image));
    }

    DDSURFACEDATA m_Picture;
    DrawSource m_Source;
    NpcCharacter m_Chara;
};

bool Near(uint32_t a, uint32_t b, int nTolerance)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255)) > nTolerance) return false;
    return true;
}

TEST_P(CharacterEffectPixelTest, RotationCircleAndHalfBlend)
{
    DrawEffect(0, {}, 20);               // the plain picture, for the eye
    DrawEffect(7, {100, 90, 90}, 100);   // turned by 90 degrees about its centre
    DrawEffect(8, {100, 90, 90}, 160);   // the other rotation kind, the same turn
    DrawEffect(10, {100, 12, 12}, 220);  // a circle of radius 12 about the centre
    DrawEffect(14, {100, 50}, 280);      // at half opacity over the grey
    WriteShot("chara_effects_" + drawtest::BackEndLabel(GetParam()) + ".png");

    // The plain picture.
    EXPECT_EQ(RED, At(28, TOP + 8));
    EXPECT_EQ(YELLOW, At(44, TOP + 24));
    // A quarter turn, clockwise on the screen: the top-left quadrant goes to the
    // top-right, the top-right to the bottom-right.
    for (int32_t nLeft : {100, 160}) {
        EXPECT_EQ(BLUE, At(nLeft + 8, TOP + 8)) << nLeft;
        EXPECT_EQ(RED, At(nLeft + 24, TOP + 8)) << nLeft;
        EXPECT_EQ(GREEN, At(nLeft + 24, TOP + 24)) << nLeft;
        EXPECT_EQ(YELLOW, At(nLeft + 8, TOP + 24)) << nLeft;
        EXPECT_EQ(GREY, At(nLeft + 16, TOP - 2)) << nLeft;  // nothing outside the square
    }
    // The circle: inside the radius the picture in place, outside it the grey.
    EXPECT_EQ(RED, At(220 + 16 - 6, TOP + 16 - 6));
    EXPECT_EQ(YELLOW, At(220 + 16 + 6, TOP + 16 + 6));
    EXPECT_EQ(GREEN, At(220 + 16 + 10, TOP + 16 - 2));
    EXPECT_EQ(GREY, At(220 + 2, TOP + 2));
    EXPECT_EQ(GREY, At(220 + 16 + 10, TOP + 16 + 10));
    EXPECT_EQ(GREY, At(220 + 16, TOP + 16 - 14));
    // The half blend: every channel halfway between the picture and the grey.
    const struct {
        int32_t x, y;
        uint32_t nPicture;
    } blends[] = {{4, 4, RED}, {28, 4, GREEN}, {4, 28, BLUE}, {28, 28, YELLOW}};
    for (const auto& b : blends) {
        uint32_t nExpected = 0;
        for (int s = 0; s < 24; s += 8) nExpected |= (((b.nPicture >> s & 255) + 128) / 2) << s;
        const uint32_t nSeen = At(280 + b.x, TOP + b.y);
        EXPECT_TRUE(Near(nExpected, nSeen, 2)) << std::hex << nSeen << " instead of " << nExpected;
    }
    EXPECT_EQ(GREY, At(280 + 33, TOP + 4));
}

INSTANTIATE_TEST_SUITE_P(Windowed, CharacterEffectPixelTest,
                         ::testing::Values(BackEnd{false, 32}, BackEnd{true, 32}), drawtest::BackEndName);

}  // namespace
