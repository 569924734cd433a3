// Golden replays: the regression tests of stage play. Each scenario is a stage of
// the golden project (GoldenProject.h) and a scripted input; its replay file
// (<name>.rpl4_501) and the digest line of every play frame of that replay
// (<name>.digest) are checked in beside this file. The test plays each checked-in
// replay as the Game plays a replay and compares the digests line by line,
// naming the first frame that differs.
//
// A change that is meant to change play shows as a failing scenario. To write
// the files anew (live play of each script, recorded and saved, then the saved
// replay played back for its digests), run the tests with
//     KS_GOLDEN_REGENERATE=1 scripts/test.sh -R 'game_golden_tests.*'
// and look at `git diff` of tests/game/play/golden before committing it.
//
// Besides: seeded random input, recorded, saved, loaded and replayed, gives the
// digests of the live play; and each run prints its play-step time per frame
// (unpaced), the heaviest scenario ("crowd") included, for the benchmark's record.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/play/golden/GoldenPlay.h"
#include "tests/game/play/golden/GoldenProject.h"

namespace {

struct GoldenScenario {
    const char* szName;
    const char* szStage;
    int32_t nBuffer;     // the buffer saved: 0 this attempt, 1 the attempt before a retry
    uint32_t nSeed;      // what the clock gives the live play's stage set-up
    const char* szScript;
};

const GoldenScenario SCENARIOS[] = {
    // Walks, a jump over the pit, a jump up the step, back, short and long hops.
    {"walk_jump", "field", 0, 101,
     "30x. 90xR 18xRZ 60xR 16xRZ 30xR 20x. 40xL 6xZ 40x. 25xZ 60x. 30xL 10xLZ 40x."},
    // Shots at two walkers and a turret that fires back with a random spread.
    {"shots", "shots", 0, 202,
     "20x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 40xR "
     "1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 20xL 10xZ 40x."},
    // A summoner's walker and coin (its flow reaches the coin after two seconds),
    // then shots at the summoner and a walk to the coin.
    {"summons", "summons", 0, 303,
     "130x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. "
     "60xR 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 150xR 60x."},
    // Coins in a row, a heart up high and the goal: the stage is cleared.
    {"items_clear", "items", 0, 404, "10x. 100xR 16xRZ 120xR"},
    // A jump onto the lift (a block character), the ride across the pit and a
    // jump off at the far side.
    {"lift_ride", "lift", 0, 505, "5x. 40xR 14xRZ 26xR 85x. 14xRZ 30xR 40x."},
    // A message that holds the game for a second, then a walk into the walker.
    {"timed_message", "herald", 0, 606, "20xR 60x. 120xR 10xRZ 60xR 30x."},
    // The time limit runs out and the hero is defeated: the attempt before the
    // stage starts again.
    {"time_limit", "timelimit", 1, 707, "60xR 60xL 30xZ 90x. 200x. 60xR"},
    // A fall into the pit, and the attempt after the retry (one life less), which
    // jumps the pit and reaches the goal.
    {"pit_retry", "pit", 0, 808, "20x. 80xR 150x. 50xR 14xRZ 80xR 30x."},
    // The hero starts with the HP of the stock (1) and falls to a walker's touch.
    {"stock", "stock", 1, 909, "30x. 20xR 300x. 30xR"},
    // The heaviest: a wide stage full of walkers, turrets and summoners.
    {"crowd", "crowd", 0, 1010,
     "30x. 1xX 5x. 1xX 5x. 1xX 5x. 1xX 5x. 100xR 1xX 5x. 1xX 5x. 1xX 5x. 12xRZ 100xR "
     "1xX 5x. 1xX 5x. 1xX 5x. 1xX 5x. 12xRZ 150xR 1xX 5x. 1xX 5x. 1xX 5x. 12xRZ 150xR "
     "60xL 1xX 5x. 1xX 5x. 1xX 5x. 12xRZ 200xR 1xX 5x. 1xX 5x. 1xX 5x. 100x."},
};

class GoldenReplay : public GoldenPlayTest, public ::testing::WithParamInterface<GoldenScenario> {
protected:
    static std::string ReplayPath(const GoldenScenario& s) { return GoldenDir() + "/" + s.szName + ".rpl4_501"; }
    static std::string DigestPath(const GoldenScenario& s) { return GoldenDir() + "/" + s.szName + ".digest"; }
    static void PrintStepTime(const char* szName, const GoldenRun& run)
    {
        const size_t n = run.vTrace.size();
        printf("golden %s: %u play frames, play step %.3f ms per frame (unpaced)\n", szName,
               static_cast<unsigned>(n), n ? run.dPlaySeconds * 1000.0 / static_cast<double>(n) : 0.0);
    }
    // Live play of the script, the chosen buffer saved into the source tree, and
    // the digests of that file's playback written beside it.
    void Regenerate(const GoldenScenario& s)
    {
        std::vector<InputFrame> input;
        std::string strError;
        ASSERT_TRUE(ParseInputScript(s.szScript, input, &strError)) << strError;
        const GoldenRun live = PlayLive(s.szStage, input, s.nSeed);
        ASSERT_EQ(0, live.nCloses);
        ASSERT_TRUE(SaveReplay(s.nBuffer, ReplayPath(s))) << ReplayPath(s);
        GoldenRun replay;
        ASSERT_TRUE(PlayReplay(ReplayPath(s), replay));
        ASSERT_EQ(0, replay.nCloses);
        const std::vector<std::string> comments = {
            std::string("scenario ") + s.szName + " on stage " + s.szStage + ", replay buffer " +
                std::to_string(s.nBuffer) + ", seed " + std::to_string(s.nSeed),
            std::string("input ") + s.szScript,
            "one digest line per play frame of the replay: " + std::to_string(replay.vTrace.size()) + " frames",
        };
        ASSERT_TRUE(WriteDigestFile(DigestPath(s), comments, replay.vTrace)) << DigestPath(s);
        PrintStepTime(s.szName, replay);
    }
};

TEST_P(GoldenReplay, PlaysBackAsItsDigest)
{
    const GoldenScenario& s = GetParam();
    if (GoldenRegenerate()) {
        Regenerate(s);
        return;
    }
    std::vector<std::string> expected;
    ASSERT_TRUE(ReadDigestFile(DigestPath(s), expected)) << DigestPath(s);
    ASSERT_FALSE(expected.empty());
    GoldenRun run;
    ASSERT_TRUE(PlayReplay(ReplayPath(s), run));
    EXPECT_EQ(0, run.nCloses);
    const std::string strDiff = FirstDifference(expected, run.vTrace);
    EXPECT_EQ("", strDiff) << s.szName << ": " << strDiff;
    PrintStepTime(s.szName, run);
}

std::string ScenarioName(const ::testing::TestParamInfo<GoldenScenario>& info)
{
    return info.param.szName;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenReplay, ::testing::ValuesIn(SCENARIOS), ScenarioName);

// --- Seeded random input ------------------------------------------------------

class SeededInput : public GoldenPlayTest, public ::testing::WithParamInterface<uint32_t> {};

// Live play of random input, recorded and saved; the saved replay, loaded into a
// fresh program state, plays every frame as it was played live.
TEST_P(SeededInput, ReplaysAsPlayedLive)
{
    const uint32_t nSeed = GetParam();
    const std::vector<InputFrame> input = RandomInputScript(nSeed, 900);
    const GoldenRun live = PlayLive("random", input, nSeed * 7919u);
    ASSERT_EQ(input.size(), live.vTrace.size()) << "the hero of the random stage is never defeated";
    ASSERT_TRUE(SaveReplay(0, "user_data\\rpl4\\random.rpl4_501"));
    GoldenRun replay;
    ASSERT_TRUE(PlayReplay("user_data\\rpl4\\random.rpl4_501", replay));
    EXPECT_EQ(0, live.nCloses + replay.nCloses);
    const std::string strDiff = FirstDifference(live.vTrace, replay.vTrace);
    EXPECT_EQ("", strDiff) << "seed " << nSeed << ", input " << FormatInputScript(input) << "\n" << strDiff;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededInput, ::testing::Values(1u, 42u, 4096u, 65535u, 2718281u, 0xC0FFEEu));

// --- The input scripts --------------------------------------------------------

TEST(InputScript, RunsReadAndWriteBack)
{
    struct Case {
        const char* szScript;
        size_t nFrames;
        const char* szFormatted;  // nullptr: not readable
    };
    const Case cases[] = {
        {"30x. 2xR", 32, "30x. 2xR"},
        {"1xLZ 1xLZ 3xUDX  # a comment\n 1xRZX", 6, "2xLZ 3xUDX 1xRZX"},
        {"", 0, ""},
        {"10xQ", 0, nullptr},       // no such key
        {"x.", 0, nullptr},         // no count
        {"0xR", 0, nullptr},        // an empty run
        {"5R", 0, nullptr},         // no 'x'
        {"3x", 0, nullptr},         // no keys
        {"99999xR", 0, nullptr},    // longer than any play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szScript);
        std::vector<InputFrame> frames(1);  // what was there stays
        std::string strError;
        const bool bRead = ParseInputScript(c.szScript, frames, &strError);
        EXPECT_EQ(c.szFormatted != nullptr, bRead);
        if (!bRead) {
            EXPECT_EQ(1u, frames.size());
            EXPECT_NE("", strError);
            continue;
        }
        ASSERT_EQ(c.nFrames + 1, frames.size());
        frames.erase(frames.begin());
        EXPECT_EQ(c.szFormatted, FormatInputScript(frames));
    }
    std::vector<InputFrame> frames;
    ASSERT_TRUE(ParseInputScript("1xLURDZX", frames, nullptr));
    EXPECT_EQ(15, frames[0].nDirections);
    EXPECT_EQ(3, frames[0].nButtons);
}

TEST(InputScript, TheSameSeedGivesTheSameRandomInput)
{
    const std::vector<InputFrame> a = RandomInputScript(5, 600), b = RandomInputScript(5, 600);
    EXPECT_EQ(600u, a.size());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == RandomInputScript(6, 600));
    // Runs of keys, not noise: far fewer runs than frames, and both ways walked.
    std::vector<InputFrame> runs;
    ParseInputScript(FormatInputScript(a), runs, nullptr);
    EXPECT_TRUE(runs == a);
    size_t nLeft = 0, nRight = 0;
    for (const InputFrame& f : a) {
        nLeft += (f.nDirections & 1) != 0;
        nRight += (f.nDirections & 2) != 0;
    }
    EXPECT_GT(nLeft, 60u);
    EXPECT_GT(nRight, 60u);
}

}  // namespace
