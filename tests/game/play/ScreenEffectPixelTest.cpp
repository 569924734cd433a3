// Screen effects whose look matters, drawn by the real back ends in a window as
// the play frame draws them (into the effect buffer while an effect runs): the
// move, the circle around the hero's place and the mosaic, each read back from
// the back buffer and kept as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/EffectState.h"
#include "game/play/PlayScene.h"
#include "game/play/ScreenEffects.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_SHOT_DIR
#error "KS_SHOT_DIR must name the folder of the screenshots"
#endif

namespace {

using drawtest::BackEnd;

const uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00, WHITE = 0xFFFFFF,
               BLACK = 0x000000;

class ScreenEffectPixelTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(Open(GetParam().bDirect3D, GetParam().nDepth));
        ASSERT_TRUE(DDCreateSurface(&GameSurfaces[SURFACE_SCREEN_EFFECT_COPY], 640, 480, 1, 0, 0, 0, 0));
        m_pScene.reset(new PlayScene());
        g_pPlayScene = m_pScene.get();
    }
    void TearDown() override
    {
        m_pScene.reset();
        g_pPlayScene = nullptr;
        DDReleaseSurface(&GameSurfaces[SURFACE_SCREEN_EFFECT_COPY]);
        PlayScrEffects.clear();
        BuildEffectStateTable2();
        DrawTest::TearDown();
    }
    // The frame before the effect: four coloured quadrants, a white square in the
    // middle and one-dot black and white stripes at the top left.
    static void DrawWorld()
    {
        DDFillRectColor(&BackBuffer, 0, 0, 320, 240, 0xFF000000u | RED);
        DDFillRectColor(&BackBuffer, 320, 0, 320, 240, 0xFF000000u | GREEN);
        DDFillRectColor(&BackBuffer, 0, 240, 320, 240, 0xFF000000u | BLUE);
        DDFillRectColor(&BackBuffer, 320, 240, 320, 240, 0xFF000000u | YELLOW);
        DDFillRectColor(&BackBuffer, 300, 220, 40, 40, 0xFF000000u | WHITE);
        for (int32_t x = 0; x < 64; ++x)
            DDFillRectColor(&BackBuffer, x, 0, 1, 64, 0xFF000000u | (x % 2 ? WHITE : BLACK));
    }
    // The effect of kind nKind run for nFrames frames as the play frame runs it:
    // the world drawn into the effect buffer, then the dispatch; the buffer shown
    // at the end.
    void Run(int32_t nKind, std::vector<int32_t> params, int32_t nFrames)
    {
        ScrEffectRecord record;
        record.m_nKind = nKind;
        for (size_t i = 0; i < params.size(); ++i) record.m_nParam[i] = params[i];
        PlayScrEffects.assign({ScrEffectRecord(), record});
        BuildEffectStateTable2();
        m_pScene->m_ScreenEffect.StartScreen(1, 0, 0);
        for (int32_t i = 0; i < nFrames; ++i) {
            DDSetVirtualBackBuffer(1);
            DrawWorld();
            m_pScene->ScreenEffectDispatch(0);
        }
        DDSetVirtualBackBuffer(0);
    }
    static uint32_t At(int32_t x, int32_t y)
    {
        SurfaceLock lock;
        if (!lock.Lock(&BackBuffer)) return 0xDEADBEEF;
        return lock.Row<uint32_t>(y)[x] & 0xFFFFFF;
    }
    static void WriteShot(const std::string& strName)
    {
        texttest::ScreenImage image;
        image.nWidth = 640;
        image.nHeight = 480;
        image.pixels.resize(640 * 480);
        SurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&BackBuffer));
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) image.pixels[static_cast<size_t>(y) * 640 + x] = lock.Row<uint32_t>(y)[x] & 0xFFFFFF;
        ASSERT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\" + strName, image));
    }
    std::string Label() const { return drawtest::BackEndLabel(GetParam()); }

    std::unique_ptr<PlayScene> m_pScene;
};

TEST_P(ScreenEffectPixelTest, MoveShiftsTheWholeFrame)
{
    // From (0, 0) to (100, 50) over a second; after 31 frames it stands at (50, 25).
    Run(1, {10, 0, 0, 100, 50}, 32);
    WriteShot("screen_effect_move_" + Label() + ".png");
    EXPECT_EQ(RED, At(50 + 100, 25 + 100));
    EXPECT_EQ(GREEN, At(50 + 330, 25 + 10));
    EXPECT_EQ(WHITE, At(50 + 320, 25 + 240));
    EXPECT_EQ(YELLOW, At(639, 479));
    // Uncovered at the left and the top: not the picture.
    const uint32_t nUncovered = At(20, 10);
    EXPECT_NE(RED, nUncovered);
    EXPECT_NE(WHITE, nUncovered);
    EXPECT_EQ(nUncovered, At(300, 12));
}

TEST_P(ScreenEffectPixelTest, CircleShowsOnlyAroundTheCentre)
{
    // Radius 100 about the screen centre (no hero).
    Run(10, {10, 100, 100}, 1);
    WriteShot("screen_effect_circle_" + Label() + ".png");
    EXPECT_EQ(WHITE, At(320, 240));
    EXPECT_EQ(RED, At(320 - 60, 240 - 60));
    EXPECT_EQ(YELLOW, At(320 + 60, 240 + 60));
    EXPECT_EQ(GREEN, At(320 + 90, 240 - 10));
    const uint32_t nOutside = At(320 + 80, 240 + 80);  // 113 from the centre
    EXPECT_NE(YELLOW, nOutside);
    EXPECT_EQ(nOutside, At(5, 5));
    EXPECT_EQ(nOutside, At(630, 470));
}

TEST_P(ScreenEffectPixelTest, MosaicPaintsBlocks)
{
    Run(13, {10, 16, 16}, 1);
    WriteShot("screen_effect_mosaic_" + Label() + ".png");
    // The stripes become blocks of one colour.
    for (int32_t by = 0; by < 4; ++by)
        for (int32_t bx = 0; bx < 4; ++bx) {
            const uint32_t c = At(bx * 16, by * 16);
            for (int32_t d = 1; d < 16; d += 3) {
                EXPECT_EQ(c, At(bx * 16 + d, by * 16)) << bx << "," << by;
                EXPECT_EQ(c, At(bx * 16, by * 16 + d)) << bx << "," << by;
            }
        }
    EXPECT_EQ(RED, At(100, 100));
    EXPECT_EQ(YELLOW, At(600, 400));
    EXPECT_EQ(WHITE, At(320, 240));
}

INSTANTIATE_TEST_SUITE_P(Windowed, ScreenEffectPixelTest,
                         ::testing::Values(BackEnd{false, 32}, BackEnd{true, 32}), drawtest::BackEndName);

}  // namespace
