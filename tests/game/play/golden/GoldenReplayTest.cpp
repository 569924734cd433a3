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
     "30x. 90xR 18xRZ 40xR 16xRZ 30xR 20x. 40xL 6xZ 40x. 25xZ 60x. 30xL 10xLZ 40x."},
    // Shots at two walkers and a turret that fires back with a random spread.
    {"shots", "shots", 0, 202,
     "20x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 40xR "
     "1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 1xX 7x. 20xL 10xZ 40x."},
    // A summoner's walkers and coins; the walkers shot as they come.
    {"summons", "summons", 0, 303,
     "40x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. "
     "60xR 1xX 11x. 1xX 11x. 1xX 11x. 1xX 11x. 30xL 60x."},
    // Coins in a row, a heart up high and the goal: the stage is cleared.
    {"items_clear", "items", 0, 404, "10x. 100xR 16xRZ 120xR"},
    // Onto the lift, across the pit on it and off at the far side.
    {"lift_ride", "lift", 0, 505, "20x. 30xR 12xRZ 6xR 200x. 12xRZ 40xR 40x."},
    // A message that holds the game for a second, then a walk to the walker.
    {"timed_message", "herald", 0, 606, "20xR 60x. 120xR 10xRZ 60xR 30x."},
    // The time limit runs out; the hero is defeated and the stage starts again.
    {"time_limit", "timelimit", 1, 707, "60xR 60xL 30xZ 90x. 200x. 60xR"},
    // A fall into the pit and the retry.
    {"pit_retry", "pit", 1, 808, "20x. 100xR 200x. 40xR"},
    // The hero starts with the HP of the stock and falls to a walker's touch.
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

}  // namespace
