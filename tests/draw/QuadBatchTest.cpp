// The batch of Direct3D blits and fills gives the picture that drawing every quad
// at once gives: a busy scene of overlapping keyed, opaque, stretched, mirrored,
// tinted and half-transparent blits from alternating sheets, fills, changes of
// target, a surface drawn onto itself, a sheet rewritten and one released while
// its quads wait, drawn once batched and once quad by quad, compared bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/QuadBatch.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::BackEnd;
using drawtest::BackEndName;

const int32_t TARGET_W = 160, TARGET_H = 120, SHEET_W = 64, SHEET_H = 48;

typedef std::vector<uint32_t> Pixels;

bool Is16() { return BytesPerPixel == 2; }

// Opaque texels of a sheet, with transparent holes (0) in a pattern of its own.
uint32_t SheetValue(int32_t nSheet, int32_t x, int32_t y)
{
    if ((x * (nSheet + 2) + y) % 7 == 0) return 0;
    const uint32_t r = static_cast<uint32_t>(x * 4 + nSheet * 40) & 0xF8, g = static_cast<uint32_t>(y * 5) & 0xF8;
    const uint32_t b = static_cast<uint32_t>(nSheet * 90 + 8) & 0xF8;
    if (Is16()) return 0x8000u | r << 7 | g << 2 | b >> 3;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

bool WriteSheet(DDSURFACEDATA* lpSD, int32_t nSheet, int32_t w, int32_t h)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = SheetValue(nSheet, x, y);
            if (Is16()) lock.Row<uint16_t>(y)[x] = static_cast<uint16_t>(v);
            else lock.Row<uint32_t>(y)[x] = v;
        }
    return true;
}

Pixels ReadAll(DDSURFACEDATA* lpSD, int32_t w, int32_t h)
{
    Pixels out(static_cast<size_t>(w) * h, 0xDEADBEEF);
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return out;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out[y * w + x] = Is16() ? lock.Row<uint16_t>(y)[x] & 0x7FFFu : lock.Row<uint32_t>(y)[x] & 0xFFFFFFu;
    return out;
}

// A fixed sequence of numbers, the same in both passes.
class Sequence {
public:
    int32_t Next(int32_t nRange)
    {
        m_nState = m_nState * 1103515245u + 12345u;
        return static_cast<int32_t>((m_nState >> 16) % static_cast<uint32_t>(nRange));
    }

private:
    uint32_t m_nState = 20240601u;
};

class QuadBatchTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        ASSERT_TRUE(Open(true, GetParam().nDepth));
        for (DDSURFACEDATA* lpSheet : {&m_SheetA, &m_SheetB})
            ASSERT_TRUE(DDCreateSurface(lpSheet, SHEET_W, SHEET_H, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Target, TARGET_W, TARGET_H, 0, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Other, SHEET_W, SHEET_H, 0, 0, 0, 0, 0));
    }
    void TearDown() override
    {
        DDSetQuadBatching(true);
        for (DDSURFACEDATA* lpSD : {&m_SheetA, &m_SheetB, &m_Target, &m_Other}) DDReleaseSurface(lpSD);
        DrawTest::TearDown();
    }

    // One blit or fill of the scene, chosen by the sequence among the first nKinds
    // kinds: those that keep the quads waiting first, then those that draw them.
    void Step(Sequence& seq, int32_t i, int32_t nKinds)
    {
        DDSURFACEDATA* lpSheet = (i & 1) ? &m_SheetA : &m_SheetB;
        const int32_t x = seq.Next(TARGET_W + 32) - 16, y = seq.Next(TARGET_H + 32) - 16;
        const int32_t w = 4 + seq.Next(28), h = 4 + seq.Next(28), sx = seq.Next(SHEET_W - 4), sy = seq.Next(SHEET_H - 4);
        const DDBLTCOLOR half = {0x80FF8040u, D3DTOP_MODULATE};
        switch (seq.Next(nKinds)) {
        case 0: DDBlt(&m_Target, x, y, w, h, lpSheet, sx, sy, 1); break;
        case 1: DDBltCore(&m_Target, x, y, w * 2, h, lpSheet, sx + w, sy, -w, h / 2 + 1, 1); break;
        case 2: DDBltColor(&m_Target, x, y, w, h, lpSheet, sx, sy, w, h, 1, half); break;
        case 3: DDFillRectColor(&m_Target, x, y, w, h, (i & 2) ? 0xFF204080u : 0xFFF0C010u); break;
        case 4: DDBlt(&m_Target, x, y, w, h, lpSheet, sx, sy, 0); break;
        case 5: DDBlt(&m_Other, x / 3, y / 3, w, h, lpSheet, sx, sy, 1); break;
        case 6: DDBlt(&BackBuffer, x, y, w, h, &m_Other, sx, sy, 1); break;
        default: DDBlt(&m_Target, x, y, w, h, &m_Target, sx, sy, 1); break;
        }
    }

    // The pictures of the targets and the corners of the back buffer and the
    // target that stays bound between drawings.
    void ReadInto(Pixels& out)
    {
        for (DDSURFACEDATA* lpSD : {&m_Target, &m_Other, &BackBuffer, DeviceState->StandingTarget}) {
            const Pixels p = ReadAll(lpSD, lpSD == &m_Other ? SHEET_W : TARGET_W, lpSD == &m_Other ? SHEET_H : TARGET_H);
            out.insert(out.end(), p.begin(), p.end());
        }
    }

    // The scene onto freshly filled surfaces, in rounds of more and more kinds of
    // drawing, each read back.
    Pixels DrawScene()
    {
        EXPECT_TRUE(WriteSheet(&m_SheetA, 0, SHEET_W, SHEET_H));
        EXPECT_TRUE(WriteSheet(&m_SheetB, 1, SHEET_W, SHEET_H));
        DDFillRectColor(&m_Target, 0, 0, TARGET_W, TARGET_H, 0xFF808080u);
        DDFillRectColor(&m_Other, 0, 0, SHEET_W, SHEET_H, 0xFF4000C0u);
        DDFillRectColor(&BackBuffer, 0, 0, TARGET_W, TARGET_H, 0xFF000040u);
        DDFillRectColor(DeviceState->StandingTarget, 0, 0, TARGET_W, TARGET_H, 0xFF000040u);
        Sequence seq;
        Pixels out;
        for (int32_t nKinds : {3, 4, 5, 8}) {
            for (int32_t i = 0; i < 60; ++i) {
                Step(seq, i, nKinds);
                // A sheet rewritten while quads that read it wait, also on the
                // target that stays bound.
                if (i == 30 && nKinds == 5) {
                    DDBlt(DeviceState->StandingTarget, 8, 8, 40, 30, &m_SheetA, 0, 0, 1);
                    EXPECT_TRUE(WriteSheet(&m_SheetA, 2, SHEET_W, SHEET_H));
                }
                if (i == 40 && nKinds == 8) DrawFromReleasedSheet();
            }
            ReadInto(out);
        }
        return out;
    }

    // A sheet released right after its blit: its quads still draw what it held.
    void DrawFromReleasedSheet()
    {
        DDSURFACEDATA sheet;
        ASSERT_TRUE(DDCreateSurface(&sheet, SHEET_W, SHEET_H, 1, 0, 0, 0, 0));
        EXPECT_TRUE(WriteSheet(&sheet, 3, SHEET_W, SHEET_H));
        DDBlt(&m_Target, 20, 30, 40, 30, &sheet, 0, 0, 1);
        DDReleaseSurface(&sheet);
    }

    DDSURFACEDATA m_SheetA, m_SheetB, m_Target, m_Other;
};

TEST_P(QuadBatchTest, BatchedSceneEqualsTheQuadByQuadScene)
{
    DDSetQuadBatching(false);
    const Pixels alone = DrawScene();
    DDSetQuadBatching(true);
    const Pixels batched = DrawScene();
    ASSERT_EQ(alone.size(), batched.size());
    size_t nDrawn = 0;
    for (uint32_t v : alone) nDrawn += v != 0x808080u && v != 0x4000C0u && v != 0x000040u;
    EXPECT_GT(nDrawn, alone.size() / 5) << "the scene draws over much of the surfaces: " << nDrawn;
    for (size_t i = 0; i < alone.size(); ++i)
        if (alone[i] != batched[i]) {
            ADD_FAILURE() << "first difference at pixel " << i << ": " << std::hex << alone[i] << " alone, "
                          << batched[i] << " batched";
            break;
        }
}

INSTANTIATE_TEST_SUITE_P(Direct3D, QuadBatchTest, ::testing::Values(BackEnd{true, 32}, BackEnd{true, 16}), BackEndName);

}  // namespace
