// The blit-built effects, recorded blit by blit instead of drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "library/draw/BlitEffect.h"

namespace {

struct Blit {
    bool bCore;
    DDSURFACEDATA* lpDest;
    int32_t dx, dy, dw, dh;
    DDSURFACEDATA* lpSrc;
    int32_t sx, sy, sw, sh;
    int32_t nFlags;
};

class RecordingSink : public BlitSink {
public:
    HRESULT Blt(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t w, int32_t h, DDSURFACEDATA* lpSrc,
                int32_t sx, int32_t sy, int32_t nFlags) override
    {
        m_Blits.push_back({false, lpDest, dx, dy, w, h, lpSrc, sx, sy, w, h, nFlags});
        return static_cast<HRESULT>(m_Blits.size());
    }
    HRESULT BltCore(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                    int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags) override
    {
        m_Blits.push_back({true, lpDest, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, nFlags});
        return static_cast<HRESULT>(m_Blits.size());
    }
    std::vector<Blit> m_Blits;
};

class BlitEffectTest : public ::testing::Test {
protected:
    DDSURFACEDATA m_Dest, m_SrcA, m_SrcB;
    RecordingSink m_Sink;
};

TEST_F(BlitEffectTest, WaveShiftsEachRowBySineOfItsPlace)
{
    // Four rows, one period, amplitude 10: s = 90, 180, 270, 360 degrees.
    DDBltWave(&m_Dest, 100, 50, 32, 4, 1, 10.0, 0, &m_SrcA, 7, 9, 1, 0, m_Sink);
    ASSERT_EQ(4u, m_Sink.m_Blits.size());
    const int32_t offsets[] = {10, 0, -10, 0};
    for (int32_t i = 0; i < 4; ++i) {
        const Blit& b = m_Sink.m_Blits[i];
        EXPECT_FALSE(b.bCore);
        EXPECT_EQ(100 + offsets[i], b.dx) << i;
        EXPECT_EQ(50 + i, b.dy) << i;
        EXPECT_EQ(32, b.dw);
        EXPECT_EQ(1, b.dh);
        EXPECT_EQ(7, b.sx);
        EXPECT_EQ(9 + i, b.sy);
        EXPECT_EQ(1, b.nFlags);
    }
    // Columns move up and down; a phase of 90 degrees moves the wave along.
    m_Sink.m_Blits.clear();
    DDBltWave(&m_Dest, 100, 50, 4, 32, 1, 10.0, 90, &m_SrcA, 7, 9, 0, 1, m_Sink);
    ASSERT_EQ(4u, m_Sink.m_Blits.size());
    const int32_t shifted[] = {0, -10, 0, 10};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(100 + i, m_Sink.m_Blits[i].dx) << i;
        EXPECT_EQ(50 + shifted[i], m_Sink.m_Blits[i].dy) << i;
        EXPECT_EQ(7 + i, m_Sink.m_Blits[i].sx) << i;
        EXPECT_EQ(32, m_Sink.m_Blits[i].dh);
    }
    // Amplitude 0 draws the rows unshifted; no rows draw nothing.
    m_Sink.m_Blits.clear();
    DDBltWave(&m_Dest, 0, 0, 8, 3, 5, 0.0, 33, &m_SrcA, 0, 0, 0, 0, m_Sink);
    for (const Blit& b : m_Sink.m_Blits) EXPECT_EQ(0, b.dx);
    EXPECT_EQ(3u, m_Sink.m_Blits.size());
    m_Sink.m_Blits.clear();
    DDBltWave(&m_Dest, 0, 0, 8, 0, 5, 3.0, 0, &m_SrcA, 0, 0, 0, 0, m_Sink);
    DDBltWave(&m_Dest, 0, 0, -4, 8, 5, 3.0, 0, &m_SrcA, 0, 0, 0, 1, m_Sink);
    EXPECT_TRUE(m_Sink.m_Blits.empty());
}

TEST_F(BlitEffectTest, SplitPushesOddAndEvenStripsApart)
{
    // Width 100 in strips of 32: strips at 0, 32 and 64; the last 4 columns are not drawn.
    DDBltSplit(&m_Dest, 10, 20, 100, 40, 32, 5, &m_SrcA, 1, 2, 1, 1, m_Sink);
    ASSERT_EQ(3u, m_Sink.m_Blits.size());
    const int32_t xs[] = {32, 0, 64}, ys[] = {15, 25, 25};  // the odd strip first, raised
    for (int32_t i = 0; i < 3; ++i) {
        const Blit& b = m_Sink.m_Blits[i];
        EXPECT_EQ(10 + xs[i], b.dx) << i;
        EXPECT_EQ(ys[i], b.dy) << i;
        EXPECT_EQ(32, b.dw);
        EXPECT_EQ(40, b.dh);
        EXPECT_EQ(1 + xs[i], b.sx) << i;
        EXPECT_EQ(2, b.sy);
    }
    // Horizontal strips: odd ones left, even ones right, each the full width.
    m_Sink.m_Blits.clear();
    DDBltSplit(&m_Dest, 10, 20, 50, 20, 10, 3, &m_SrcA, 0, 0, 0, 0, m_Sink);
    ASSERT_EQ(2u, m_Sink.m_Blits.size());
    EXPECT_EQ(7, m_Sink.m_Blits[0].dx);
    EXPECT_EQ(30, m_Sink.m_Blits[0].dy);
    EXPECT_EQ(13, m_Sink.m_Blits[1].dx);
    EXPECT_EQ(20, m_Sink.m_Blits[1].dy);
    EXPECT_EQ(50, m_Sink.m_Blits[1].dw);
    // A strip of 0 is one plain blit.
    m_Sink.m_Blits.clear();
    DDBltSplit(&m_Dest, 10, 20, 50, 20, 0, 3, &m_SrcA, 4, 5, 1, 0, m_Sink);
    ASSERT_EQ(1u, m_Sink.m_Blits.size());
    EXPECT_EQ(10, m_Sink.m_Blits[0].dx);
    EXPECT_EQ(50, m_Sink.m_Blits[0].dw);
    EXPECT_EQ(4, m_Sink.m_Blits[0].sx);
}

TEST_F(BlitEffectTest, FoldPhasesSqueezeAndTurnBetweenTheTwoImages)
{
    // Height 64: v runs 0 .. 31, 31 .. 0, 0 .. ; image A for p < 32, B for 32 .. 95, A again from 96.
    for (int32_t p = 0; p < 200; ++p) {
        m_Sink.m_Blits.clear();
        DDBltFold(&m_Dest, 100, 200, 48, 64, &m_SrcA, 1, 2, &m_SrcB, 3, 4, 40, 60, 1, p, 1, m_Sink);
        ASSERT_EQ(1u, m_Sink.m_Blits.size()) << p;
        const Blit& b = m_Sink.m_Blits[0];
        const int32_t q = p % 32;
        const int32_t v = (p / 32) % 2 == 0 ? q : 31 - q;
        const bool bBack = ((p + 32) / 64) % 2 == 1;
        EXPECT_TRUE(b.bCore);
        EXPECT_EQ(100, b.dx) << p;
        EXPECT_EQ(200 + v, b.dy) << p;
        EXPECT_EQ(48, b.dw) << p;
        EXPECT_EQ(64 - 2 * v, b.dh) << p;
        EXPECT_EQ(bBack ? &m_SrcB : &m_SrcA, b.lpSrc) << p;
        EXPECT_EQ(bBack ? 3 : 1, b.sx) << p;
        EXPECT_EQ(bBack ? 4 : 2, b.sy) << p;
        EXPECT_EQ(40, b.sw);
        EXPECT_EQ(60, b.sh);
    }
    const int32_t firstVs[] = {0, 1, 2};
    for (int32_t p : firstVs) {
        int32_t v = -1;
        bool bBack = true;
        ASSERT_TRUE(FoldStep(64, p, v, bBack));
        EXPECT_EQ(p, v);
        EXPECT_FALSE(bBack);
    }
    int32_t v = -1;
    bool bBack = false;
    ASSERT_TRUE(FoldStep(64, 32, v, bBack));
    EXPECT_EQ(31, v);
    EXPECT_TRUE(bBack);

    // Along x with an odd width: half 3.
    m_Sink.m_Blits.clear();
    DDBltFold(&m_Dest, 0, 0, 7, 10, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 7, 10, 0, 4, 0, m_Sink);
    ASSERT_EQ(1u, m_Sink.m_Blits.size());
    EXPECT_EQ(1, m_Sink.m_Blits[0].dx);  // q 1, odd run: 3 - 1 - 1
    EXPECT_EQ(5, m_Sink.m_Blits[0].dw);
    EXPECT_EQ(10, m_Sink.m_Blits[0].dh);
    // Another direction value draws nothing.
    m_Sink.m_Blits.clear();
    DDBltFold(&m_Dest, 0, 0, 7, 10, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 7, 10, 0, 4, 2, m_Sink);
    EXPECT_TRUE(m_Sink.m_Blits.empty());
}

TEST_F(BlitEffectTest, FoldOfSizesBelowTwoDoesNotDivideByZero)
{
    for (int32_t p : {0, 1, 2, 77}) {
        m_Sink.m_Blits.clear();
        DDBltFold(&m_Dest, 5, 6, 8, 1, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 8, 1, 0, p, 1, m_Sink);
        ASSERT_EQ(1u, m_Sink.m_Blits.size()) << p;  // one line: drawn from A as it is
        EXPECT_EQ(6, m_Sink.m_Blits[0].dy);
        EXPECT_EQ(1, m_Sink.m_Blits[0].dh);
        EXPECT_EQ(&m_SrcA, m_Sink.m_Blits[0].lpSrc);
        m_Sink.m_Blits.clear();
        DDBltFold(&m_Dest, 5, 6, 1, 8, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 1, 8, 0, p, 0, m_Sink);
        ASSERT_EQ(1u, m_Sink.m_Blits.size()) << p;
        EXPECT_EQ(1, m_Sink.m_Blits[0].dw);
        m_Sink.m_Blits.clear();
        DDBltFold(&m_Dest, 5, 6, 8, 0, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 8, 0, 0, p, 1, m_Sink);
        DDBltFold(&m_Dest, 5, 6, -3, 8, &m_SrcA, 0, 0, &m_SrcB, 0, 0, 8, 0, 0, p, 0, m_Sink);
        EXPECT_TRUE(m_Sink.m_Blits.empty()) << p;
    }
}

TEST_F(BlitEffectTest, CircleCopiesRowsOfTheDiscInsideTheWindow)
{
    m_SrcA.nWidth = 100;
    m_SrcA.nHeight = 100;
    // Radius 1: every row is empty.
    EXPECT_EQ(0, DDBltCircle(&m_Dest, 50, 50, 40, 40, 1, &m_SrcA, 50, 50, 1, m_Sink));
    EXPECT_TRUE(m_Sink.m_Blits.empty());
    EXPECT_EQ(0, DDBltCircle(&m_Dest, 50, 50, 40, 40, 0, &m_SrcA, 50, 50, 1, m_Sink));

    // Radius 3 around (50, 50): rows 3 .. -2, e = -trunc(sqrt(9 - i^2)), one less where it reaches the radius.
    const HRESULT hr = DDBltCircle(&m_Dest, 200, 100, 40, 40, 3, &m_SrcA, 50, 50, 1, m_Sink);
    struct Row {
        int32_t i, e;
    };
    const Row rows[] = {{2, -2}, {1, -2}, {0, -2}, {-1, -2}, {-2, -2}};  // row 3 is empty
    ASSERT_EQ(5u, m_Sink.m_Blits.size());
    EXPECT_EQ(5, hr);  // the last blit's result
    for (size_t k = 0; k < 5; ++k) {
        const Blit& b = m_Sink.m_Blits[k];
        EXPECT_EQ(100 + rows[k].i, b.dy) << k;
        EXPECT_EQ(200 + rows[k].e, b.dx) << k;
        EXPECT_EQ(-2 * rows[k].e, b.dw) << k;
        EXPECT_EQ(1, b.dh);
        EXPECT_EQ(50 + rows[k].e, b.sx) << k;
        EXPECT_EQ(50 + rows[k].i, b.sy) << k;
        EXPECT_EQ(1, b.nFlags);
    }

    // Near the source's left edge the rows are cut at 0 and the destination moves with them;
    // the window of half height 1 keeps rows 0 and -1 only.
    m_Sink.m_Blits.clear();
    DDBltCircle(&m_Dest, 200, 100, 40, 1, 5, &m_SrcA, 2, 50, 0, m_Sink);
    ASSERT_EQ(2u, m_Sink.m_Blits.size());
    EXPECT_EQ(100, m_Sink.m_Blits[0].dy);
    EXPECT_EQ(0, m_Sink.m_Blits[0].sx);
    EXPECT_EQ(198, m_Sink.m_Blits[0].dx);
    EXPECT_EQ(6, m_Sink.m_Blits[0].dw);  // from -2 .. 6 (e = -4 after the step at the radius) cut to 0 .. 6
    // Near its right edge they end at the source's width.
    m_Sink.m_Blits.clear();
    DDBltCircle(&m_Dest, 200, 100, 40, 1, 5, &m_SrcA, 98, 50, 0, m_Sink);
    ASSERT_EQ(2u, m_Sink.m_Blits.size());
    EXPECT_EQ(94, m_Sink.m_Blits[0].sx);
    EXPECT_EQ(6, m_Sink.m_Blits[0].dw);
}

// Every destination pixel a set of one-row blits covers, with the source pixel it
// came from.
std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> Coverage(
    const std::vector<Blit>& blits)
{
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> map;
    for (const Blit& b : blits)
        for (int32_t j = 0; j < b.dw; ++j) map[{b.dx + j, b.dy}].push_back({b.sx + j, b.sy});
    return map;
}

TEST_F(BlitEffectTest, BurstAtDistanceZeroReassemblesTheSquare)
{
    for (int32_t nSide : {64, 10, 2}) {
        m_Sink.m_Blits.clear();
        DDBltBurst(&m_Dest, 100, 50, nSide, nSide, &m_SrcA, 7, 9, 0, 1, m_Sink);
        const auto map = Coverage(m_Sink.m_Blits);
        ASSERT_EQ(static_cast<size_t>(nSide * nSide), map.size()) << nSide;
        for (const auto& entry : map) {
            const int32_t x = entry.first.first, y = entry.first.second;
            ASSERT_GE(x, 100);
            ASSERT_LT(x, 100 + nSide);
            ASSERT_GE(y, 50);
            ASSERT_LT(y, 50 + nSide);
            ASSERT_EQ(1u, entry.second.size()) << x << "," << y;  // each pixel exactly once
            EXPECT_EQ(std::make_pair(x - 93, y - 41), entry.second[0]);
        }
        for (const Blit& b : m_Sink.m_Blits) {
            EXPECT_EQ(1, b.dh);
            EXPECT_EQ(1, b.nFlags);
        }
    }
    m_Sink.m_Blits.clear();
    DDBltBurst(&m_Dest, 0, 0, 64, 1, &m_SrcA, 0, 0, 0, 0, m_Sink);
    EXPECT_TRUE(m_Sink.m_Blits.empty());
}

TEST_F(BlitEffectTest, BurstPiecesFlyAlongTheirOwnDirections)
{
    // Side 64, distance 100: the pixel of each triangle near its middle moves by
    // (truncate(100 cos t), -truncate(100 sin t)).
    DDBltBurst(&m_Dest, 0, 0, 64, 64, &m_SrcA, 0, 0, 100, 0, m_Sink);
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> moved;  // source -> destination
    for (const Blit& b : m_Sink.m_Blits)
        for (int32_t j = 0; j < b.dw; ++j) moved[{b.sx + j, b.sy}] = {b.dx + j, b.dy};
    struct Piece {
        int32_t sx, sy, nDegrees;
    };
    const Piece pieces[] = {{5, 20, 150},  {20, 5, 120},  {44, 5, 60},  {59, 20, 30},
                            {5, 44, 210},  {20, 59, 240}, {44, 59, 300}, {59, 44, 330}};
    for (const Piece& p : pieces) {
        const auto it = moved.find({p.sx, p.sy});
        ASSERT_NE(moved.end(), it) << p.nDegrees;
        const double t = p.nDegrees * 0.017453292519943295;
        EXPECT_EQ(p.sx + static_cast<int32_t>(100 * std::cos(t)), it->second.first) << p.nDegrees;
        EXPECT_EQ(p.sy - static_cast<int32_t>(100 * std::sin(t)), it->second.second) << p.nDegrees;
    }
    EXPECT_EQ(64u * 64u, moved.size());
}

}  // namespace
