/*
 * Checks the Timing helpers against a fake millisecond clock instead of timeGetTime. The fixture
 * installs FakeClock through SetTimingClock and resets the shared timing state, so each test
 * drives FramePacer, FpsMeter, EveryNth and the stopwatch purely by setting g_nNow before each
 * call. TearDown puts the previous clock back, so later tests keep working.
 */
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include <gtest/gtest.h>

#include "library/core/Timing.h"

namespace {

// The fake time that FakeClock returns; each result depends only on the timestamps a test writes
// here.
uint32_t g_nNow = 0;
uint32_t FakeClock()
{
    return g_nNow;
}

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetTimingClock returns the clock it replaces, which is kept so TearDown can restore it.
        m_pfnOld = SetTimingClock(FakeClock);
        ResetTimingState();
    }
    void TearDown() override { SetTimingClock(m_pfnOld); }
    TimingClock m_pfnOld = nullptr;
};

TEST_F(TimingTest, FramePacerSpacesFramesBy16msFromEachSuccess)
{
    struct Step {
        uint32_t now;
        bool ready;
    } steps[] = {
        {1000, true},  {1001, false}, {1015, false}, {1016, true},  {1031, false},
        {1032, true},  // exactly 16 after the last success
        {1090, true},  // a late frame is not made up:
        {1100, false}, {1105, false}, {1106, true},  // the next waits 16 from 1090
    };
    for (const Step& s : steps) {
        g_nNow = s.now;
        // At 60 a frame is due 16 ms after the last success, for example 1016 after 1000; a
        // refused call does not move that point.
        EXPECT_EQ(s.ready, FramePacer(60)) << s.now;
    }
}

TEST_F(TimingTest, FramePacerWithoutRateAlwaysAllowsAndSurvivesTheClockWrap)
{
    g_nNow = 5;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(FramePacer(0));

    ResetTimingState();
    // Readiness must be judged by unsigned difference: after the wrap, 2 and 7 are numerically
    // smaller than the start yet still early.
    g_nNow = 0xFFFFFFF8u;
    EXPECT_TRUE(FramePacer(60));   // next at 0xFFFFFFF8 + 16 = 8 after the wrap
    g_nNow = 2;
    EXPECT_FALSE(FramePacer(60));
    g_nNow = 7;
    EXPECT_FALSE(FramePacer(60));
    g_nNow = 8;
    EXPECT_TRUE(FramePacer(60));
}

TEST_F(TimingTest, FpsMeterReportsCompletedSecondsAndSkipsTheClosingCall)
{
    // A steady 60 calls a second: the first window counts 60, the later ones 59
    // because the call that closes a window counts in neither.
    std::vector<int32_t> results;
    for (uint32_t k = 0; k <= 180; ++k) {
        // k = 60 gives 50000 + 1000 = 51000, exactly one second after the first call, which closes
        // the first window.
        g_nNow = 50000 + k * 1000 / 60;
        results.push_back(FpsMeter());
    }
    for (uint32_t k = 0; k < 60; ++k) EXPECT_EQ(0, results[k]) << k;
    for (uint32_t k = 60; k < 120; ++k) EXPECT_EQ(60, results[k]) << k;
    for (uint32_t k = 120; k <= 180; ++k) EXPECT_EQ(59, results[k]) << k;
}

TEST_F(TimingTest, EveryNthSharesOneCounter)
{
    // Per the table, mode 2 tests the counter for zero without counting, mode 0 resets it, and
    // other modes count and report each nth call.
    struct Call {
        int32_t mode;
        uint32_t n;
        bool result;
    } calls[] = {
        {2, 3, true},                                                 // fresh counter is 0
        {1, 3, false}, {1, 3, false}, {1, 3, true},
        {1, 3, false}, {1, 3, false}, {1, 3, true},
        {1, 3, false}, {2, 3, false},                                 // counted once: not 0
        {0, 3, false}, {2, 3, true},                                  // reset
        {5, 2, false}, {5, 2, true},                                  // any other mode counts
    };
    int i = 0;
    for (const Call& c : calls) EXPECT_EQ(c.result, EveryNth(c.mode, c.n)) << "call " << i++;
}

TEST_F(TimingTest, StopwatchMeasuresAcrossTheWrap)
{
    g_nNow = 500;
    EXPECT_EQ(500u, StopwatchStart());
    g_nNow = 750;
    EXPECT_EQ(250u, StopwatchElapsed());
    g_nNow = 0xFFFFFF00u;
    StopwatchStart();
    g_nNow = 0x10;
    // The elapsed time is the unsigned difference, so 0x10 - 0xFFFFFF00 wraps to 0x110 (256 + 16).
    EXPECT_EQ(0x110u, StopwatchElapsed());
}

TEST(TimingClockTest, NullRestoresTheSystemClock)
{
    SetTimingClock(FakeClock);
    g_nNow = 1;
    EXPECT_EQ(1u, TimingNow());
    // Null hands timing back to the system clock; the 1000 ms bound only allows for scheduling
    // delay between the two reads.
    EXPECT_EQ(FakeClock, SetTimingClock(nullptr));
    uint32_t nBefore = timeGetTime();
    uint32_t nNow = TimingNow();
    EXPECT_LE(nNow - nBefore, 1000u);
}

}  // namespace
