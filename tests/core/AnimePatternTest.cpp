#include <vector>

#include <gtest/gtest.h>

#include "library/core/AnimePattern.h"
#include "library/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

// Step results of n ticks.
std::vector<int32_t> Steps(AnimePattern& anime, int n)
{
    std::vector<int32_t> frames;
    for (int i = 0; i < n; ++i) frames.push_back(anime.Step());
    return frames;
}

const int32_t LOOPING[] = {0, 5, 0, 1, 5, 0, -2, 0, 0};
const int32_t HOLDING[] = {2, 3, 0, -1, 0, 0};
const int32_t JUMPING[] = {3, 4, 0, -3, 7, 0, 99, 99, 99};  // the jump ends the list
const int32_t SHORT[] = {4, 0, 0, 5, 1, 0, -2, 0, 0};
const int32_t LOCKED[] = {6, 3, 1, 7, 3, 0x100, -1, 0, 0};  // only the low byte locks
const int32_t TARGET[] = {8, 2, 0, 9, 2, 0, -2, 0, 0};
const int32_t CONTROL_ONLY[] = {-1, 0, 0};

const int32_t* const SOURCE[] = {LOOPING, HOLDING, JUMPING, SHORT, LOCKED, CONTROL_ONLY, nullptr, TARGET, nullptr};
// Pattern 7 of the table is the jump target; fill the gap at 6 with a copy of LOOPING.
const int32_t* const SOURCE_WITH_TARGET[] = {LOOPING, HOLDING, JUMPING, SHORT, LOCKED, CONTROL_ONLY, LOOPING, TARGET,
                                             nullptr};

TEST(AnimePatternTest, BuildCopiesEachListUpToItsControlEntry)
{
    AnimePattern anime;
    anime.Build(SOURCE);  // stops at the first null
    EXPECT_EQ(6, anime.PatternCount());
    anime.Build(SOURCE_WITH_TARGET);
    EXPECT_EQ(8, anime.PatternCount());
    anime.Build(nullptr);  // nothing changes
    EXPECT_EQ(8, anime.PatternCount());

    AnimePattern empty;
    EXPECT_EQ(0, empty.Step());
    EXPECT_EQ(0, empty.Frame());
    EXPECT_EQ(1, empty.Set(3, 0));  // nothing built, nothing locked
}

TEST(AnimePatternTest, StepSequences)
{
    struct Case {
        int32_t pattern;
        std::vector<int32_t> frames;
    } cases[] = {
        // Loop: frame 0 for 5 ticks (the first one before any step), frame 1 for 5.
        {0, {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        // Hold: the last real frame stays for ever.
        {1, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // Jump: frame 3 for 4 ticks, then pattern 7 from entry 0 in the same step.
        {2, {3, 3, 3, 8, 8, 9, 9, 8, 8}},
        // Durations 0 and 1 both show the frame for one tick.
        {3, {5, 4, 5, 4, 5}},
    };
    for (const Case& c : cases) {
        AnimePattern anime;
        anime.Build(SOURCE_WITH_TARGET);
        ASSERT_EQ(1, anime.Set(c.pattern, 0));
        EXPECT_EQ(c.frames, Steps(anime, static_cast<int>(c.frames.size()))) << "pattern " << c.pattern;
    }
}

TEST(AnimePatternTest, LockedFrameRefusesSwitchesUnlessForced)
{
    AnimePattern anime;
    anime.Build(SOURCE_WITH_TARGET);
    ASSERT_EQ(1, anime.Set(4, 0));
    EXPECT_EQ(6, anime.Step());
    EXPECT_EQ(0, anime.Set(0, 0));
    EXPECT_EQ(0, anime.Change(0, 0));
    EXPECT_EQ(4, anime.Pattern());
    EXPECT_EQ(1, anime.Tick());  // nothing was reset

    // Change to the current pattern succeeds at once and keeps the tick running.
    EXPECT_EQ(1, anime.Change(4, 0));
    EXPECT_EQ(1, anime.Tick());
    EXPECT_EQ(6, anime.Step());
    EXPECT_EQ(7, anime.Step());  // the locked frame has passed (0x100 does not lock)
    EXPECT_EQ(1, anime.Change(0, 0));
    EXPECT_EQ(0, anime.Pattern());

    ASSERT_EQ(1, anime.Set(4, 1));
    EXPECT_EQ(1, anime.Set(1, 1));  // forced
    EXPECT_EQ(1, anime.Pattern());
    EXPECT_EQ(0, anime.Entry());
    EXPECT_EQ(0, anime.Tick());
}

TEST(AnimePatternTest, SetRestartsAndChangeDoesNotRestart)
{
    AnimePattern anime;
    anime.Build(SOURCE_WITH_TARGET);
    Steps(anime, 6);  // pattern 0, entry 1, tick 1
    EXPECT_EQ(1, anime.Entry());
    anime.Change(0, 0);
    EXPECT_EQ(1, anime.Entry());
    anime.Set(0, 0);
    EXPECT_EQ(0, anime.Entry());
    EXPECT_EQ(0, anime.Tick());
    EXPECT_EQ(0, anime.Frame());
}

const int32_t ENDING[] = {1, 2, 0, 2, 1, 1, -4, 0, 0};
const int32_t LOOP_ONLY[] = {-2, 0, 1};
const int32_t END_ONLY[] = {-4, 0, 0};
const int32_t JUMP_ONLY[] = {-3, 0, 0};
const int32_t* const CONTROL_SOURCE[] = {ENDING, CONTROL_ONLY, LOOP_ONLY, END_ONLY, JUMP_ONLY, nullptr};

TEST(AnimePatternTest, EndCodeAndPatternsWithoutFrames)
{
    struct Case {
        int32_t pattern;
        std::vector<int32_t> frames;
        int32_t entry;  // after the steps
    } cases[] = {
        // Two ticks of frame 1, one of frame 2, then the end for good.
        {0, {1, 2, ANIME_END, ANIME_END, ANIME_END}, 2},
        // A pattern of one control code stays on it and never shows it.
        {1, {0, 0, 0}, 0},
        {2, {0, 0, 0}, 0},
        {3, {ANIME_END, ANIME_END}, 0},
        {4, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        kstest::MainWindowProbe probe;
        AnimePattern anime;
        anime.Build(CONTROL_SOURCE);
        ASSERT_EQ(1, anime.Set(c.pattern, 1));
        EXPECT_EQ(c.frames, Steps(anime, static_cast<int>(c.frames.size()))) << "pattern " << c.pattern;
        EXPECT_EQ(c.entry, anime.Entry()) << "pattern " << c.pattern;
        EXPECT_EQ(c.frames.back(), anime.Frame()) << "pattern " << c.pattern;
        EXPECT_EQ(0, probe.TakeCloseRequests()) << "pattern " << c.pattern;
    }
}

TEST(AnimePatternTest, AdvanceRunsSeveralTicks)
{
    struct Case {
        int32_t pattern;
        int32_t ticks;
        int32_t result;
        int32_t entry;
        int32_t tick;
    } cases[] = {
        {0, 0, 0, 0, 0},     // nothing runs: the current frame
        {0, -3, 0, 0, 0},
        {0, 7, 1, 1, 2},     // as seven single steps
        {0, 10, 0, 0, 0},    // round the loop
        {5, 2, 2, 1, 0},     // ENDING (pattern 5 here): frame 2 after two ticks
        {5, 1000, ANIME_END, 2, 0},  // stops at the end
    };
    const int32_t* const source[] = {LOOPING, HOLDING, SHORT, LOCKED, TARGET, ENDING, nullptr};
    for (const Case& c : cases) {
        AnimePattern anime;
        anime.Build(source);
        anime.Set(c.pattern, 1);
        EXPECT_EQ(c.result, anime.Advance(c.ticks)) << c.pattern << " x " << c.ticks;
        EXPECT_EQ(c.entry, anime.Entry()) << c.pattern << " x " << c.ticks;
        EXPECT_EQ(c.tick, anime.Tick()) << c.pattern << " x " << c.ticks;
    }
}

TEST(AnimePatternTest, WrittenDurationTakesEffect)
{
    AnimePattern anime;
    anime.Build(CONTROL_SOURCE);
    anime.Set(0, 1);
    EXPECT_EQ(2, anime.EntryDuration(0, 0));
    anime.SetEntryDuration(0, 1, 4);
    EXPECT_EQ(4, anime.EntryDuration(0, 1));
    EXPECT_EQ((std::vector<int32_t>{1, 2, 2, 2, 2, ANIME_END}), Steps(anime, 6));
}

class AnimePatternBadIndexTest : public kstest::TempDirTest {};

TEST_F(AnimePatternBadIndexTest, PatternOutsideTheTableIsAFatalErrorThatRunsOn)
{
    kstest::MainWindowProbe probe;
    AnimePattern anime;
    anime.Build(SOURCE_WITH_TARGET);
    anime.Set(20, 1);
    EXPECT_EQ(0, anime.Frame());  // element 0 stands in
    EXPECT_EQ(1, probe.TakeCloseRequests());
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("err V[20]"));
}

}  // namespace
