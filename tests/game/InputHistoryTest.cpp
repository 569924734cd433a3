// The memory of past frames: the two history rings and the key run histories.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/base/InputDevices.h"
#include "game/base/InputHistory.h"
#include "game/base/InputState.h"
#include "game/base/KeyConfig.h"

namespace {

typedef std::vector<std::pair<int32_t, int32_t>> Runs;  // {state, length}, newest first

Runs FirstRuns(const KeyRunHistory& h, int32_t n)
{
    Runs runs;
    for (int32_t i = 0; i < n; ++i) runs.emplace_back(h.Run(i).nState, h.Run(i).nRun);
    return runs;
}

TEST(InputHistory, ANewRingIsZeroAndARepeatedWordLengthensItsRun)
{
    InputHistory h;
    for (int32_t r = 0; r < INPUT_RING_COUNT; ++r) {
        EXPECT_EQ(0, h.Index(r));
        for (int32_t i = 0; i < INPUT_HISTORY_SIZE; ++i) {
            EXPECT_EQ(0, h.Entry(r, i).nWord);
            EXPECT_EQ(0, h.Entry(r, i).nRun);
        }
    }
    // A, B, B after a different newest word: B has run 2; WordAt 0 and 1 give B, 2 gives A.
    h.Push(7, 0);  // A (differs from the zero entry)
    h.Push(2, 0);  // B
    h.Push(2, 0);  // B
    EXPECT_EQ(2, h.Index(INPUT_RING_DIRECTION));
    EXPECT_EQ(2, h.Entry(INPUT_RING_DIRECTION, 2).nWord);
    EXPECT_EQ(2, h.Entry(INPUT_RING_DIRECTION, 2).nRun);
    EXPECT_EQ(2, h.WordAt(INPUT_RING_DIRECTION, 0));
    EXPECT_EQ(2, h.WordAt(INPUT_RING_DIRECTION, 1));
    EXPECT_EQ(7, h.WordAt(INPUT_RING_DIRECTION, 2));
    // The button ring saw 0 three times: its zero entry just grew.
    EXPECT_EQ(0, h.Index(INPUT_RING_BUTTONS));
    EXPECT_EQ(3, h.Entry(INPUT_RING_BUTTONS, 0).nRun);
}

TEST(InputHistory, WordAtWalksBackThroughRunsAndStopsAtTheOldest)
{
    InputHistory h;
    // Buttons over 40 changes: word w lasts (w % 3) + 1 frames.
    std::vector<uint16_t> frames;
    for (uint16_t w = 1; w <= 40; ++w) {
        for (int i = 0; i < (w % 3) + 1; ++i) frames.push_back(w);
    }
    for (uint16_t w : frames) h.Push(0, w);
    EXPECT_EQ(40 % INPUT_HISTORY_SIZE, h.Index(INPUT_RING_BUTTONS));
    // Every frame the ring still holds reads back (32 runs: words 9 to 40).
    int32_t nHeld = 0;
    for (uint16_t w = 9; w <= 40; ++w) nHeld += (w % 3) + 1;
    for (int32_t n = 0; n < nHeld; ++n) {
        ASSERT_EQ(frames[frames.size() - 1 - n], h.WordAt(INPUT_RING_BUTTONS, n)) << n;
    }
    // Older frames read as the oldest word held, never as a newer one.
    EXPECT_EQ(9, h.WordAt(INPUT_RING_BUTTONS, nHeld));
    EXPECT_EQ(9, h.WordAt(INPUT_RING_BUTTONS, 100000));
    EXPECT_EQ(9, h.WordAt(INPUT_RING_BUTTONS, 2147483647));
    EXPECT_EQ(40, h.WordAt(INPUT_RING_BUTTONS, -5));
    EXPECT_EQ(0, h.WordAt(5, 0));  // no such ring
    h.Clear();
    EXPECT_EQ(0, h.Index(INPUT_RING_BUTTONS));
    EXPECT_EQ(0, h.WordAt(INPUT_RING_BUTTONS, 3));
}

TEST(InputHistory, ThePreviousFrameOfAFreshPressIsUp)
{
    // The pause loop's test: button 1 down now and not one frame earlier.
    InputHistory h;
    h.Push(0, 0);
    h.Push(0, 1);
    EXPECT_EQ(1, h.WordAt(INPUT_RING_BUTTONS, 0) & 1);
    EXPECT_EQ(0, h.WordAt(INPUT_RING_BUTTONS, 1) & 1);
    h.Push(0, 1);
    EXPECT_EQ(1, h.WordAt(INPUT_RING_BUTTONS, 1) & 1);
}

TEST(KeyRunHistory, ChangesStartRunsAtTheFrontAndTheLengthStays32)
{
    KeyRunHistory h;
    ASSERT_EQ(INPUT_HISTORY_SIZE, h.RunCount());
    EXPECT_EQ((Runs{{0, 0}, {0, 0}}), FirstRuns(h, 2));
    h.Update(0, 0, true);  // off, as the empty run: it grows
    EXPECT_EQ((Runs{{0, 1}, {0, 0}}), FirstRuns(h, 2));
    for (int i = 0; i < 3; ++i) h.Update(0x5, 0x4, true);
    EXPECT_EQ((Runs{{1, 3}, {0, 1}, {0, 0}}), FirstRuns(h, 3));
    h.Update(0x5, 0x5, false);  // equality test: still on
    EXPECT_EQ((Runs{{1, 4}, {0, 1}}), FirstRuns(h, 2));
    h.Update(0x7, 0x5, false);
    EXPECT_EQ((Runs{{0, 1}, {1, 4}, {0, 1}}), FirstRuns(h, 3));
    // 40 more changes: the oldest drop off and there are still exactly 32.
    for (int i = 0; i < 40; ++i) h.Update(static_cast<uint16_t>(i % 2), 1, true);
    EXPECT_EQ(INPUT_HISTORY_SIZE, h.RunCount());
    EXPECT_EQ((Runs{{1, 1}, {0, 1}}), FirstRuns(h, 2));
    EXPECT_EQ(1, h.Run(31).nRun);
    h.Reset();
    EXPECT_EQ(INPUT_HISTORY_SIZE, h.RunCount());
    EXPECT_EQ((Runs{{0, 0}}), FirstRuns(h, 1));
}

TEST(KeyRuns, ThreeFramesOfButton1ThenTwoUp)
{
    const KeyConfig saved = g_KeyConfig;
    SetDefaultKeyConfig(&g_KeyConfig);
    ScriptedInputDevices devices;
    ScopedInputDevices install(&devices);
    InputState input;
    input.InitButtonMap();
    for (int f = 0; f < 5; ++f) {
        devices.SetKey('Z', f < 3);
        input.PollFixed(0, 3, 60);
        input.UpdateKeyRuns();
    }
    g_KeyConfig = saved;
    EXPECT_EQ((Runs{{0, 2}, {1, 3}, {0, 0}}), FirstRuns(input.m_vButtonRuns[1], 3));
    // "No button" is the mirror image.
    EXPECT_EQ((Runs{{1, 2}, {0, 3}, {0, 0}}), FirstRuns(input.m_vButtonRuns[0], 3));
}

TEST(KeyRuns, EachTestIsOnForItsOwnWords)
{
    // Which direction tests and button tests are on for a word.
    const struct {
        uint16_t nDirectionWord;
        std::vector<int32_t> directionTests;
        uint16_t nButtonWord;
        std::vector<int32_t> buttonTests;
    } cases[] = {
        {0, {0}, 0, {0}},
        {1, {1, 9}, 0x1, {1}},
        {2, {2, 9}, 0x80, {8}},
        {4, {3, 9}, 0x81, {1, 8}},
        {8, {4, 9}, 0x6, {2, 3}},
        {5, {5, 9}, 0x10, {5}},
        {9, {6, 9}, 0x20, {6}},
        {6, {7, 9}, 0x40, {7}},
        {10, {8, 9}, 0xFF, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, {9}, 0x100, {}},  // opposite keys: only "any"; a ninth button bit is no button
        {15, {9}, 0x8, {4}},
    };
    for (const auto& c : cases) {
        InputState input;
        input.m_nDirectionWord = c.nDirectionWord;
        input.m_nButtonWord = c.nButtonWord;
        input.UpdateKeyRuns();
        ASSERT_EQ(DIRECTION_TEST_COUNT, input.m_vDirectionRuns.Count());
        ASSERT_EQ(BUTTON_TEST_COUNT, input.m_vButtonRuns.Count());
        for (int32_t t = 0; t < DIRECTION_TEST_COUNT; ++t) {
            bool bOn = false;
            for (int32_t e : c.directionTests) bOn |= e == t;
            EXPECT_EQ(bOn ? 1 : 0, input.m_vDirectionRuns[t].Run(0).nState) << c.nDirectionWord << " test " << t;
        }
        for (int32_t t = 0; t < BUTTON_TEST_COUNT; ++t) {
            bool bOn = false;
            for (int32_t e : c.buttonTests) bOn |= e == t;
            EXPECT_EQ(bOn ? 1 : 0, input.m_vButtonRuns[t].Run(0).nState) << c.nButtonWord << " test " << t;
        }
    }
}

TEST(KeyRuns, ResetEmptiesEveryHistoryAndClearHistoryTheRings)
{
    InputState input;
    input.m_nDirectionWord = 2;
    input.m_nButtonWord = 1;
    input.PushHistory();
    input.UpdateKeyRuns();
    input.ResetKeyRuns();
    for (int32_t t = 0; t < DIRECTION_TEST_COUNT; ++t) {
        EXPECT_EQ((Runs{{0, 0}}), FirstRuns(input.m_vDirectionRuns[t], 1));
        EXPECT_EQ(INPUT_HISTORY_SIZE, input.m_vDirectionRuns[t].RunCount());
    }
    for (int32_t t = 0; t < BUTTON_TEST_COUNT; ++t) EXPECT_EQ((Runs{{0, 0}}), FirstRuns(input.m_vButtonRuns[t], 1));
    EXPECT_EQ(2, input.m_History.WordAt(INPUT_RING_DIRECTION, 0));
    input.ClearHistory();
    EXPECT_EQ(0, input.m_History.WordAt(INPUT_RING_DIRECTION, 0));
    EXPECT_EQ(0, input.m_History.Index(INPUT_RING_DIRECTION));
}

TEST(KeyRuns, ACopyOwnsItsHistories)
{
    InputState input;
    input.m_nButtonWord = 1;
    input.UpdateKeyRuns();
    InputState copy = input;
    copy.m_nButtonWord = 0;
    copy.UpdateKeyRuns();
    copy.PushHistory();
    EXPECT_EQ((Runs{{1, 1}}), FirstRuns(input.m_vButtonRuns[1], 1));
    EXPECT_EQ((Runs{{0, 1}, {1, 1}}), FirstRuns(copy.m_vButtonRuns[1], 2));
    EXPECT_EQ(0, input.m_History.Entry(INPUT_RING_BUTTONS, 0).nRun);
}

TEST(KeyRuns, ANewRecordHasItsDefaults)
{
    InputState input;
    EXPECT_EQ(5, input.m_nDirection);
    EXPECT_EQ(0, input.m_nDirectionWord);
    EXPECT_EQ(0, input.m_nButtonWord);
    EXPECT_EQ(0, input.m_nJoystickRetry);
    EXPECT_EQ(0, input.m_bLatched);
    EXPECT_EQ(DIRECTION_TEST_COUNT, input.m_vDirectionRuns.Count());
    EXPECT_EQ(BUTTON_TEST_COUNT, input.m_vButtonRuns.Count());
    input.SetKeyRepeat(18, 6);
    input.InitButtonMap();
    EXPECT_EQ(18u, input.m_nRepeatDelay);
    EXPECT_EQ(6u, input.m_nRepeatInterval);
    for (int32_t i = 0; i < INPUT_BUTTON_COUNT; ++i) EXPECT_EQ(1 << i, input.m_nButtonMap[i]);
}

}  // namespace
