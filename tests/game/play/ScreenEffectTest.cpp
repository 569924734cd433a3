// The screen effects on the Null back end: how long each runs, the run types and
// the loop, the frozen frames, the calls each kind makes as the frame log shows
// them, the tables built from the records, and the records that cannot run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectState.h"
#include "game/play/ScreenEffects.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/play/PlayFixture.h"

namespace {

ScrEffectRecord Record(int32_t nKind, std::vector<int32_t> params)
{
    ScrEffectRecord r;
    r.m_nKind = nKind;
    for (size_t i = 0; i < params.size() && i < EFFECT_PARAM_COUNT; ++i) r.m_nParam[i] = params[i];
    return r;
}

class ScreenEffectTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        Bare();
    }
    void TearDown() override
    {
        PlayScrEffects.clear();
        BuildEffectStateTable2();
        DDReleaseAll();
        PlayFixture::TearDown();
    }
    // Record 1 of the screen-effect database, started with a run type and loop.
    void Start(const ScrEffectRecord& record, int32_t nRunType = 0, int32_t bLoop = 0)
    {
        PlayScrEffects.assign({ScrEffectRecord(), record});
        BuildEffectStateTable2();
        m_pScene->m_ScreenEffect.StartScreen(1, nRunType, bLoop);
    }
    // One frame; the calls it made.
    std::vector<NULLDRAWOP> Frame(int32_t bFrozen = 0)
    {
        DDNullClearLog();
        m_pScene->ScreenEffectDispatch(bFrozen);
        return DDNullCurrentOps();
    }
    bool Running() const { return m_pScene->m_ScreenEffect.m_nId != 0; }
    // Frames until the effect ends (the ending frame counted), at most nLimit.
    int32_t FramesToEnd(int32_t nLimit = 100000)
    {
        int32_t n = 0;
        while (Running() && n < nLimit) {
            m_pScene->ScreenEffectDispatch(0);
            ++n;
        }
        return n;
    }
    // The transforming call of a frame: the last one (after the copy and the fill).
    static const NULLDRAWOP& Drawn(const std::vector<NULLDRAWOP>& ops) { return ops.back(); }
    double Value() const { return m_pScene->m_ScreenEffect.m_dValue; }
};

TEST_F(ScreenEffectTest, TimeCountingKindsRunTheirTenthsOfASecond)
{
    struct Case {
        int32_t nKind, nTime, nFrames;
    } cases[] = {{1, 10, 67}, {1, 1, 12}, {2, 10, 67}, {3, 1, 12}, {8, 10, 67}, {8, 1, 12},
                 // A run time of 0 or less counts as one tenth.
                 {1, 0, 12}, {2, -5, 12}};
    for (const Case& c : cases) {
        Start(Record(c.nKind, {c.nTime, 3, 2, 4, 5}));
        EXPECT_EQ(c.nFrames, FramesToEnd()) << "kind " << c.nKind << " time " << c.nTime;
    }
}

TEST_F(ScreenEffectTest, RangeKindsRunFromStartToEnd)
{
    // Rotation from 0 to 90 over one second: 60 steps of 1.5, ended when past 90.
    Start(Record(9, {10, 0, 90}));
    EXPECT_EQ(61, FramesToEnd());
    // Downward: from 90 to 0.
    Start(Record(9, {10, 90, 0}));
    EXPECT_EQ(61, FramesToEnd());
    // A reversed start runs from the end to the start.
    Start(Record(9, {10, 0, 90}), EFFECT_RUN_REVERSE);
    EXPECT_DOUBLE_EQ(90.0, Value());
    Frame();
    EXPECT_DOUBLE_EQ(88.5, Value());
    // Equal start and end: speed 0, never over.
    Start(Record(9, {10, 45, 45}));
    EXPECT_EQ(5000, FramesToEnd(5000));
    EXPECT_TRUE(Running());
    // Run time 0: one tenth.
    Start(Record(4, {0, 0, 60, 16}));
    EXPECT_EQ(7, FramesToEnd());
}

TEST_F(ScreenEffectTest, ThereAndBackRisesFallsAndEnds)
{
    Start(Record(11, {1, 32, 64}), EFFECT_RUN_BOTH);
    std::vector<double> values = {Value()};
    while (Running() && values.size() < 100) {
        Frame();
        values.push_back(Value());
    }
    EXPECT_FALSE(Running());
    // Up to 64, then from 64 down, and over once below 32.
    size_t nTurn = 1;
    while (nTurn < values.size() && values[nTurn] >= values[nTurn - 1]) ++nTurn;
    ASSERT_LT(nTurn, values.size());
    EXPECT_NEAR(64.0, values[nTurn - 1], 1e-9);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + nTurn));
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend() - nTurn + 1));
    EXPECT_LT(values.back(), 32.0);
    // With the loop flag it alternates for ever.
    Start(Record(11, {1, 32, 64}), EFFECT_RUN_BOTH, 1);
    EXPECT_EQ(3000, FramesToEnd(3000));
    Start(Record(1, {1, 0, 0, 10, 10}), EFFECT_RUN_NORMAL, 1);
    EXPECT_EQ(3000, FramesToEnd(3000));
}

TEST_F(ScreenEffectTest, FrozenFramesDrawButHold)
{
    Start(Record(6, {10, 0, 60, 4}));
    Frame();
    const double dValue = Value();
    const int32_t nPhase = m_pScene->m_ScreenEffect.m_nWork1;
    for (int i = 0; i < 5; ++i) {
        const std::vector<NULLDRAWOP> ops = Frame(1);
        ASSERT_EQ(3u, ops.size());
        EXPECT_EQ("DDBltWave", ops.back().strOp);
    }
    EXPECT_EQ(dValue, Value());
    EXPECT_EQ(nPhase, m_pScene->m_ScreenEffect.m_nWork1);
    EXPECT_EQ(5000, [&] {
        int n = 0;
        while (n < 5000 && Running()) {
            Frame(1);
            ++n;
        }
        return n;
    }());
}

TEST_F(ScreenEffectTest, EveryFrameCopiesClearsAndDrawsBack)
{
    Start(Record(9, {10, 0, 90}));
    const std::vector<NULLDRAWOP> ops = Frame();
    ASSERT_EQ(3u, ops.size());
    EXPECT_EQ("DDBlt", ops[0].strOp);
    EXPECT_EQ(SURFACE_SCREEN_EFFECT_COPY, ops[0].nTarget);
    EXPECT_EQ("BackBuffer", ops[0].strSource);
    EXPECT_EQ(0, ops[0].nFlags);
    EXPECT_EQ("DDFillSurface", ops[1].strOp);
    EXPECT_EQ(16u, ops[1].nColor);
    EXPECT_EQ("DDBltRotate", ops[2].strOp);
    EXPECT_EQ(SURFACE_SCREEN_EFFECT_COPY, ops[2].nSource);
    EXPECT_EQ((std::vector<int32_t>{320, 240, 0}), ops[2].Params);
    EXPECT_EQ((std::vector<int32_t>{320, 240, 1}), Frame().back().Params);
}

TEST_F(ScreenEffectTest, MoveInterpolatesFromStartToEnd)
{
    // From (0, 0) to (100, 50) over 10 tenths.
    Start(Record(1, {10, 0, 0, 100, 50}));
    std::vector<std::pair<int32_t, int32_t>> at;
    while (Running()) {
        const NULLDRAWOP op = Drawn(Frame());
        at.emplace_back(op.rcDest.left, op.rcDest.top);
    }
    ASSERT_EQ(67u, at.size());
    EXPECT_EQ(std::make_pair(0, 0), at[0]);
    EXPECT_EQ(std::make_pair(0, 0), at[1]);  // the first frame's value was 0
    EXPECT_EQ(std::make_pair(50, 25), at[31]);
    EXPECT_EQ(std::make_pair(99, 49), at[61]);  // the value just under 10 after 60 sixths
    EXPECT_EQ(101, at[62].first);
    // Reversed: from the end to the start.
    Start(Record(1, {10, 0, 0, 100, 50}), EFFECT_RUN_REVERSE);
    EXPECT_EQ(100, Drawn(Frame()).rcDest.left);
    EXPECT_EQ(100, Drawn(Frame()).rcDest.left);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(90, Drawn(Frame()).rcDest.left);
    EXPECT_EQ(0, PlayScrEffects[1].m_nParam[1]);  // the database keeps its order
}

TEST_F(ScreenEffectTest, ShakeTurnsAtItsAmplitude)
{
    // Amplitude 6, twice over one second: 4 x 6 x 2 / 60 = 0.8 dots a frame.
    Start(Record(2, {10, 6, 2}));
    std::vector<int32_t> offsets;
    while (Running()) {
        const NULLDRAWOP op = Drawn(Frame());
        EXPECT_EQ(0, op.rcDest.top);
        offsets.push_back(op.rcDest.left);
    }
    EXPECT_EQ(6, *std::max_element(offsets.begin(), offsets.end()));
    EXPECT_EQ(-6, *std::min_element(offsets.begin(), offsets.end()));
    // Up first, turning at +6, then down to -6.
    const auto top = std::find(offsets.begin(), offsets.end(), 6);
    const auto bottom = std::find(offsets.begin(), offsets.end(), -6);
    EXPECT_LT(top, bottom);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), top));
    // The vertical shake moves along y.
    Start(Record(3, {10, 6, 2}));
    Frame();
    Frame();
    const NULLDRAWOP op = Drawn(Frame());
    EXPECT_EQ(0, op.rcDest.left);
    EXPECT_EQ(1, op.rcDest.top);
}

TEST_F(ScreenEffectTest, SplitAndWaveCalls)
{
    // Strips of 100 dots: ceil(480 / 100) = 5 strips cover 500 rows.
    Start(Record(4, {10, 0, 60, 100}));
    NULLDRAWOP op = Drawn(Frame());
    EXPECT_EQ("DDBltSplit", op.strOp);
    EXPECT_EQ(500, op.rcDest.bottom);
    EXPECT_EQ((std::vector<int32_t>{100, 0, 0}), op.Params);
    EXPECT_EQ((std::vector<int32_t>{100, 1, 0}), Drawn(Frame()).Params);
    // Vertical strips of 64: 10 across 640.
    Start(Record(5, {10, 0, 60, 64}));
    op = Drawn(Frame());
    EXPECT_EQ(640, op.rcDest.right);
    EXPECT_EQ((std::vector<int32_t>{64, 0, 1}), op.Params);
    // A strip of 0 or less: one strip.
    Start(Record(4, {10, 0, 60, 0}));
    EXPECT_EQ((std::vector<int32_t>{480, 0, 0}), Drawn(Frame()).Params);
    // The wave: length P4, amplitude the value (in thousandths), phase + 1 a frame.
    Start(Record(7, {10, 0, 60, 3}));
    std::vector<int32_t> phases;
    for (int i = 0; i < 3; ++i) {
        op = Drawn(Frame());
        EXPECT_EQ("DDBltWave", op.strOp);
        EXPECT_EQ(3, op.Params[0]);
        EXPECT_EQ(1, op.Params[3]);
        phases.push_back(op.Params[2]);
    }
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), phases);
    EXPECT_EQ(2000, op.Params[1]);  // the value after two steps of 1
    m_pScene->m_ScreenEffect.m_nWork1 = 359;
    EXPECT_EQ(359, Drawn(Frame()).Params[2]);
    EXPECT_EQ(0, Drawn(Frame()).Params[2]);
}

TEST_F(ScreenEffectTest, CircleZoomLensAndMosaicCalls)
{
    // No hero: about the screen centre; the extent is the farther edge.
    Start(Record(10, {10, 200, 0}));
    NULLDRAWOP op = Drawn(Frame());
    EXPECT_EQ("DDBltCircle", op.strOp);
    EXPECT_EQ(0, op.rcDest.left);
    EXPECT_EQ(640, op.rcDest.right);
    EXPECT_EQ((std::vector<int32_t>{200}), op.Params);
    // Zoom 1280 / 640 = 2: a 320 x 240 window around the centre fills the screen.
    Start(Record(11, {10, 1280, 1280}));
    op = Drawn(Frame());
    EXPECT_EQ("DDBltCore", op.strOp);
    EXPECT_EQ(160, op.rcSrc.left);
    EXPECT_EQ(320, op.rcSrc.right - op.rcSrc.left);
    EXPECT_EQ(640, op.rcDest.right);
    // 320 / 640: the whole frame at half size, centred.
    Start(Record(11, {10, 320, 320}));
    op = Drawn(Frame());
    EXPECT_EQ(160, op.rcDest.left);
    EXPECT_EQ(120, op.rcDest.top);
    EXPECT_EQ(320, op.rcDest.right - op.rcDest.left);
    // Below 0: factor 0, nothing drawn back.
    Start(Record(11, {10, -100, -100}));
    EXPECT_EQ("DDFillSurface", Drawn(Frame()).strOp);
    // The lens at the centre plus (P4, P5).
    Start(Record(12, {10, 50, 50, 20, -10}));
    op = Drawn(Frame());
    EXPECT_EQ("DDBltLens", op.strOp);
    EXPECT_EQ((std::vector<int32_t>{50}), op.Params);
    const int32_t nRadius = static_cast<int32_t>(std::sqrt(2.0) * 340);  // 340 to the left edge
    EXPECT_EQ(340 - nRadius, op.rcDest.left);
    EXPECT_EQ(230 - nRadius, op.rcDest.top);
    // The mosaic's block size; 1 or less draws the frame as it is.
    Start(Record(13, {10, 8, 8}));
    op = Drawn(Frame());
    EXPECT_EQ("DDMosaic", op.strOp);
    EXPECT_EQ((std::vector<int32_t>{8}), op.Params);
    Start(Record(13, {10, 0, 0}));
    EXPECT_EQ("DDBlt", Drawn(Frame()).strOp);
}

TEST_F(ScreenEffectTest, BlinkShowsTheBackgroundsEveryOtherInterval)
{
    CurrentStage.m_cgBackground.clear();
    Start(Record(8, {10, 2}));
    std::vector<int32_t> shown;
    for (int i = 0; i < 8; ++i) shown.push_back(Frame().empty() ? 0 : 1);
    EXPECT_EQ((std::vector<int32_t>{1, 1, 0, 0, 1, 1, 0, 0}), shown);
}

TEST_F(ScreenEffectTest, RecordsThatCannotRunEndAtOnce)
{
    for (int32_t nKind : {0, 14, 99, -1}) {
        Start(Record(nKind, {10, 0, 10, 10}));
        EXPECT_TRUE(Frame().empty()) << nKind;
        EXPECT_FALSE(Running()) << nKind;
    }
    // Nothing runs: nothing happens.
    EXPECT_TRUE(Frame().empty());
}

TEST_F(ScreenEffectTest, TablesSwapInTheirOwnCopy)
{
    PlayScrEffects.assign({ScrEffectRecord(), Record(1, {10, 1, 2, 3, 4}), Record(2, {5, 6, 7}),
                           Record(9, {0, 10, 20}), Record(6, {30, 40, 10, 5}), Record(8, {4, 3}),
                           Record(42, {1, 2, 3})});
    BuildEffectStateTable2();
    ASSERT_EQ(7, ScreenEffectStateTable.Count());
    ASSERT_EQ(7, ScreenEffectStateTableReversed.Count());
    // The project's records keep their order; the reversed copy is swapped.
    EXPECT_EQ(1, PlayScrEffects[1].m_nParam[1]);
    EXPECT_EQ(3, ScrEffectRecordsReversed[1].m_nParam[1]);
    EXPECT_EQ(4, ScrEffectRecordsReversed[1].m_nParam[2]);
    EXPECT_EQ(&PlayScrEffects[1], ScreenEffectStateTable[1].m_pRecord);
    EXPECT_EQ(&ScrEffectRecordsReversed[1], ScreenEffectStateTableReversed[1].m_pRecord);
    struct Row {
        int32_t nIndex, bReversed;
        double dValue, dSpeed;
        int32_t nWork1, nWork2;
    } rows[] = {
        {1, 0, 0.0, 1.0 / 6, 1, 2},  {1, 1, 0.0, 1.0 / 6, 3, 4},   {2, 0, 0.0, 1.0 / 6, 0, 0},
        {3, 0, 10.0, 10.0 / 6, 0, 0}, {3, 1, 20.0, 10.0 / 6, 0, 0}, {4, 0, 40.0, 30.0 / 180, 0, 0},
        {4, 1, 10.0, 30.0 / 180, 0, 0}, {5, 0, 0.0, 1.0 / 6, 0, 0}, {6, 0, 0.0, 0.0, 0, 0},
    };
    for (const Row& r : rows) {
        const EffectState& e = (r.bReversed ? ScreenEffectStateTableReversed : ScreenEffectStateTable)[r.nIndex];
        EXPECT_EQ(r.nIndex, e.m_nId);
        EXPECT_DOUBLE_EQ(r.dValue, e.m_dValue) << r.nIndex << "/" << r.bReversed;
        EXPECT_DOUBLE_EQ(r.dSpeed, e.m_dSpeed) << r.nIndex << "/" << r.bReversed;
        EXPECT_EQ(r.nWork1, e.m_nWork1) << r.nIndex << "/" << r.bReversed;
        EXPECT_EQ(r.nWork2, e.m_nWork2) << r.nIndex << "/" << r.bReversed;
    }
}

TEST_F(ScreenEffectTest, SetStageEndsARunningEffect)
{
    Start(Record(9, {10, 0, 90}));
    ASSERT_TRUE(Running());
    m_pScene.reset();
    PlayScene& scene = PlayFixture::Start();
    scene.m_ScreenEffect.StartScreen(1, 0, 0);
    scene.SetStage(1, 1);
    EXPECT_EQ(0, scene.m_ScreenEffect.m_nId);
}

}  // namespace
