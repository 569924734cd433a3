// The progress operations: the stored stage name, the ranking-kind switch, the
// stage bests, the next round and the stage-start snapshot.
#include <gtest/gtest.h>

#include <cstring>

#include "game/base/FreePlay.h"
#include "game/base/SceneManager.h"
#include "tests/game/shell/PlayerFileFixture.h"

namespace {

// TearDown puts bStartupStage and the scene manager's play mode back to 0 before the base fixture
// tears down, because the stage-start snapshot test sets both globals and later tests expect them
// at 0.
class SaveProgressTest : public kstest::PlayerFileTest {
protected:
    void TearDown() override
    {
        bStartupStage = 0;
        g_SceneManager.m_nPlayMode = 0;
        kstest::PlayerFileTest::TearDown();
    }
};

TEST_F(SaveProgressTest, TheStageFileIsKeptWithoutItsExtensionOrSequenceNumber)
{
    // Each row gives a path, the name SetStageFile should keep and the sequence flag it should
    // set. A trailing "-digits" before the dot is cut and sets the flag: "a-1b-1.stg4_501" keeps
    // "a-1b." with flag 1, so only the last "-1" counts and the inner one stays in the name. "x-1"
    // has no extension yet still keeps "x." with flag 1. "abc", "", "-", "a-" and null all keep
    // the empty name with flag 0.
    const struct {
        const char* szPath;
        const char* szKept;
        int32_t bSequence;
    } cases[] = {
        {"a-1b-1.stg4_501", "a-1b.", 1},
        {"stage1.stg4_501", "stage1.", 0},
        {"a-12.stg4_501", "a.", 1},
        {"data\\stg4\\Forest-1.stg4_501", "data\\stg4\\Forest.", 1},
        {"data\\stg4\\Cave.stg4_501", "data\\stg4\\Cave.", 0},
        {"x-1", "x.", 1},
        {"abc", "", 0},
        {"", "", 0},
        {"-", "", 0},
        {"a-", "", 0},
        {nullptr, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szPath ? c.szPath : "(null)");
        // The flag is set to 7 before each call, so an expected 0 or 1 shows that SetStageFile
        // writes the flag on every input, null and empty included.
        g_SaveData.m_bSequence = 7;
        g_SaveData.SetStageFile(c.szPath);
        EXPECT_EQ(c.szKept, g_SaveData.m_sStageFile);
        EXPECT_EQ(c.bSequence, g_SaveData.m_bSequence);
    }
}

TEST_F(SaveProgressTest, TheRankingKindStepsOverTheKindsTheModeKeeps)
{
    struct Case {
        const char* szName;
        std::vector<int8_t> kinds;
        int32_t nFrom, nStep, nTo;
    };
    // Each kinds list marks which ranking kinds the mode keeps, and the selection moves nStep kept
    // kinds from nFrom, wrapping around. A start that is not kept lands on a kept kind even with
    // step 0: from 4, with only 2 kept, the result is 2. With none kept the kind stays where it
    // was, even at 7. With all five kept, from 1 the step 2147483647 leaves 2 after taking the
    // remainder by 5, and 1 + 2 = 3. The lowest step leaves -3, and 1 - 3 = -2 wraps to 3. Both
    // show that the extreme steps do not overflow. In the short list {0, 1}, kind 3 lies past the
    // list, and step 0 still lands on 1.
    const Case cases[] = {
        {"only 2, step 0", {0, 0, 1, 0, 0}, 4, 0, 2},
        {"only 2, step 1", {0, 0, 1, 0, 0}, 4, 1, 2},
        {"only 2, step -1", {0, 0, 1, 0, 0}, 4, -1, 2},
        {"kind 7, step 1", {0, 0, 1, 0, 0}, 7, 1, 2},
        {"kind 7, step 0", {0, 1, 0, 0, 0}, 7, 0, 1},
        {"kind -3, step -1", {1, 0, 0, 1, 0}, -3, -1, 3},
        {"none kept", {0, 0, 0, 0, 0}, 4, 1, 4},
        {"none kept, kind 7", {0, 0, 0, 0, 0}, 7, 1, 7},
        {"all, 4 wraps to 0", {1, 1, 1, 1, 1}, 4, 1, 0},
        {"all, 0 back to 4", {1, 1, 1, 1, 1}, 0, -1, 4},
        {"0 and 3, two steps", {1, 0, 0, 1, 0}, 0, 2, 0},
        {"all, a huge step", {1, 1, 1, 1, 1}, 1, 2147483647, 3},
        {"all, the lowest step", {1, 1, 1, 1, 1}, 1, -2147483647 - 1, 3},
        {"a short kinds list", {0, 1}, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The kinds are written into the GAME_CHALLENGE ranking entry, which is the mode every
        // case passes to SelectNextRanking.
        ProjectSystemData.m_cgRankings[GAME_CHALLENGE].m_cgKinds.assign(c.kinds.begin(), c.kinds.end());
        g_SaveData.m_nRankingKind = c.nFrom;
        g_SaveData.SelectNextRanking(GAME_CHALLENGE, c.nStep);
        EXPECT_EQ(c.nTo, g_SaveData.m_nRankingKind);
    }
    // A play mode without a ranking entry keeps none.
    g_SaveData.m_nRankingKind = 3;
    // Play mode 9 has no ranking entry, so the kind stays at 3 whatever the step.
    g_SaveData.SelectNextRanking(9, 1);
    EXPECT_EQ(3, g_SaveData.m_nRankingKind);
}

// The world score is the sum of all stage bests: 100 + 50 = 150. A lower value of 80 for "a."
// changes nothing. Raising "a." to 130 adds only the difference of 30, which gives 180. An unknown
// stage reads as 0.
TEST_F(SaveProgressTest, StageBestsKeepTheBestValueAndTheWorldScoreTheirSum)
{
    g_SaveData.UpdateEntryValue("a.", 100);
    g_SaveData.UpdateEntryValue("b.", 50);
    EXPECT_EQ(150, g_SaveData.m_nWorldScore);
    g_SaveData.UpdateEntryValue("a.", 80);  // lower: nothing
    EXPECT_EQ(150, g_SaveData.m_nWorldScore);
    EXPECT_EQ(100, g_SaveData.FindEntryValue("a."));
    g_SaveData.UpdateEntryValue("a.", 130);
    EXPECT_EQ(180, g_SaveData.m_nWorldScore);
    EXPECT_EQ(130, g_SaveData.FindEntryValue("a."));
    EXPECT_EQ(0, g_SaveData.FindEntryValue("c."));
    // Two entries after three updates of "a." show that a second value for a known stage replaces
    // its entry instead of adding a new one.
    EXPECT_EQ(2, g_SaveData.m_vStageBest.Count());
}

TEST_F(SaveProgressTest, ANewRoundUnclearsTheWorldsButWorldZero)
{
    // Every world is marked cleared and the map position is moved off the start, so that what
    // ClearWorld resets is visible.
    g_SaveData.m_vWorldCleared.Fill(1);
    g_SaveData.m_nMapX = 1;
    g_SaveData.m_nMapY = 1;
    g_SaveData.ClearWorld();
    EXPECT_EQ(1, g_SaveData.m_nRound);
    EXPECT_EQ(1, g_SaveData.m_vWorldCleared[0]);
    // ASSERT stops at the first index still marked cleared and prints that index.
    for (int32_t i = 1; i < WORLD_FLAG_COUNT; ++i) ASSERT_EQ(0, g_SaveData.m_vWorldCleared[i]) << i;
    EXPECT_EQ(ProjectWorldMap.m_nStartX, g_SaveData.m_nMapX);
    EXPECT_EQ(ProjectWorldMap.m_nStartY, g_SaveData.m_nMapY);
}

TEST_F(SaveProgressTest, TheStageStartSnapshotComesBackWholeOrAsTheProjectRestoresOnDeath)
{
    struct Case {
        const char* szName;
        int32_t bFull, nMode, bStartup, bStoryReset, bTestReset;
        int32_t nVar, nLives, nTotal;
    };
    // A full restore brings back all three values. On a death, lives stay at 1 and the total score
    // always comes back to 100. Whether the common variable comes back depends on the case. In
    // story mode m_bStoryResetVars decides it. On a start-up stage m_bTestPlayResetVars decides it
    // instead, so the story flag alone does not restore there. Play mode 3 restores the variable
    // even when both flags are 0.
    const Case cases[] = {
        {"full", 1, 0, 0, 0, 0, 1, 3, 100},
        {"death, story keeps variables", 0, 0, 0, 0, 1, 5, 1, 100},
        {"death, story restores", 0, 0, 0, 1, 0, 1, 1, 100},
        {"death, start-up stage restores", 0, 0, 1, 0, 1, 1, 1, 100},
        {"death, start-up stage keeps", 0, 0, 1, 1, 0, 5, 1, 100},
        {"death, replay always restores", 0, 3, 0, 0, 0, 1, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        g_SceneManager.m_nPlayMode = c.nMode;
        bStartupStage = c.bStartup;
        ProjectSystemData.m_bStoryResetVars = c.bStoryReset;
        ProjectSystemData.m_bTestPlayResetVars = c.bTestReset;
        // The snapshot holds variable 1, 3 lives and a total of 100. The values are then changed
        // to 5, 1 and 250, so each expectation shows which of them the restore brought back.
        g_SaveData.m_vCommonVars[4] = 1;
        g_SaveData.m_nLivesLeft = 3;
        g_SaveData.m_nTotalScore = 100;
        g_SaveData.SaveStageStart();
        g_SaveData.m_vCommonVars[4] = 5;
        g_SaveData.m_nLivesLeft = 1;
        g_SaveData.m_nTotalScore = 250;
        g_SaveData.RestoreStageStart(c.bFull);
        EXPECT_EQ(c.nVar, g_SaveData.m_vCommonVars[4]);
        EXPECT_EQ(c.nLives, g_SaveData.m_nLivesLeft);
        EXPECT_EQ(c.nTotal, g_SaveData.m_nTotalScore);
    }
}

TEST_F(SaveProgressTest, TheMapEntryIsStoredAsItsEventIndex)
{
    // The world map gets three events, so event index 2 is a valid map entry.
    ProjectWorldMap.m_cgEvents.Resize(3);
    g_SaveData.SetMapEntry(2, 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(1, g_SaveData.SaveToBuffer(bytes));
    int32_t nStored = 0;
    // The buffer holds the stored event index 20 bytes in, at 4 + 4 + 3 * 4, so it is read raw
    // from there.
    memcpy(&nStored, &bytes[4 + 4 + 3 * 4], 4);
    EXPECT_EQ(2, nStored);
    SaveData back;
    ASSERT_EQ(1, back.LoadFromBuffer(bytes));
    EXPECT_EQ(2, back.m_pMapEntry);
    // Loading brings back the event index 2 but leaves the page at NO_MAP_ENTRY.
    EXPECT_EQ(NO_MAP_ENTRY, back.m_nMapEntryPage);  // the page is the world map's to set again
    // When the entry given is NO_MAP_ENTRY, the page becomes NO_MAP_ENTRY too, even though page 4
    // was passed.
    g_SaveData.SetMapEntry(NO_MAP_ENTRY, 4);
    EXPECT_EQ(NO_MAP_ENTRY, g_SaveData.m_nMapEntryPage);
}

}  // namespace
