// The story slots and the challenge file: names, saving with its result, the slot
// list, loading with the lives rule, the drawing of the list.
#include <gtest/gtest.h>

#include <cstring>

#include "game/base/SaveSlots.h"
#include "game/base/SystemTextBox.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/shell/PlayerFileFixture.h"
#include "tests/support/MutatedFiles.h"

namespace {

// The fixture empties every row of the global SaveSlotList in both SetUp and TearDown, so rows one
// test fills never reach another.
class SaveSlotsTest : public kstest::PlayerFileTest {
protected:
    void SetUp() override
    {
        kstest::PlayerFileTest::SetUp();
        for (SlotSummary& row : SaveSlotList) row = SlotSummary();
    }
    void TearDown() override
    {
        for (SlotSummary& row : SaveSlotList) row = SlotSummary();
        kstest::PlayerFileTest::TearDown();
    }
    // TempFilesIn counts the *.tmp files in a folder and returns 0 when none match. The do-while
    // counts the first match, then one more for each further match. Tests use it to show that a
    // failed save leaves no temporary file behind.
    static int TempFilesIn(const char* szFolder)
    {
        WIN32_FIND_DATAA fd;
        std::string strPattern = std::string(szFolder) + "\\*.tmp";
        HANDLE h = FindFirstFileA(strPattern.c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return 0;
        int n = 0;
        do ++n;
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return n;
    }
};

// Slot indices start at 0 and file numbers at 1, written with two digits: 0 gives Story01, 8 gives
// Story09 and 98 gives Story99.
TEST_F(SaveSlotsTest, SlotNumbersAreTwoDigitsFromOne)
{
    const struct {
        int32_t nSlot;
        const char* szName;
    } cases[] = {{0, "user_data\\story\\Story01.dat"}, {8, "user_data\\story\\Story09.dat"},
                 {98, "user_data\\story\\Story99.dat"}};
    for (const auto& c : cases) {
        char szPath[MAX_PATH];
        SlotFileName(szPath, sizeof szPath, c.nSlot);
        EXPECT_STREQ(c.szName, szPath);
    }
}

TEST_F(SaveSlotsTest, ASavedSlotLoadsBackAndItsRowShowsTheTime)
{
    g_SaveData.m_nTotalScore = 4321;
    g_SaveData.m_nLivesLeft = 3;
    g_SaveData.m_vCommonVars[10] = 9;
    // Saving to slot index 4 writes Story05.dat, marks row 4 used and copies the save time into
    // that row. Sound 3, the one a failed save plays, must not play.
    ASSERT_EQ(1, g_SaveData.SaveToSlot(4));
    EXPECT_TRUE(kstest::FileExists("user_data\\story\\Story05.dat"));
    EXPECT_EQ(1, SaveSlotList[4].m_bUsed);
    EXPECT_EQ(g_SaveData.m_SaveTime.wYear, SaveSlotList[4].m_Time.wYear);
    EXPECT_GE(g_SaveData.m_SaveTime.wYear, 2000);
    EXPECT_EQ(0, SoundsPlayed(3));

    // With infinite lives off for the story mode, the stored 3 lives load back as they were.
    ProjectSystemData.m_cgInfiniteLives[GAME_STORY] = 0;
    SaveData loaded;
    ASSERT_EQ(1, loaded.LoadSlot(4));
    EXPECT_EQ(4321, loaded.m_nTotalScore);
    EXPECT_EQ(3, loaded.m_nLivesLeft);
    EXPECT_EQ(9, loaded.m_vCommonVars[10]);
    // Slot 5 has no file, so LoadSlot returns 0 and the earlier loaded values stay.
    EXPECT_EQ(0, loaded.LoadSlot(5));  // no such file: nothing changes
    EXPECT_EQ(4321, loaded.m_nTotalScore);
}

TEST_F(SaveSlotsTest, TheLivesRuleFollowsTheModeOfTheLoad)
{
    struct Case {
        const char* szName;
        int32_t bUnlimited;
        int32_t nStored;
        int32_t nLives, nLivesLeft;
    };
    // In unlimited mode both lives values load as 999999, even though 3 were stored. A save made
    // with unlimited lives that is loaded in limited mode falls back to the first start-lives
    // value, 4. A limited save keeps its stored 2. m_nLives stays 999999 in all three cases.
    const Case cases[] = {
        {"unlimited mode", 1, 3, 999999, 999999},
        {"saved unlimited, limited now", 0, 999999, 999999, 4},
        {"limited", 0, 2, 999999, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The same unlimited flag goes to the first two modes, so the story slot and the challenge
        // file follow the same rule.
        ProjectSystemData.m_cgInfiniteLives.assign({c.bUnlimited, c.bUnlimited, 0, 0});
        ProjectSystemData.m_cgStartLives.assign({4, 6, 5, 99});
        // Reset clears the state of the previous case before the lives are set.
        g_SaveData.Reset();
        g_SaveData.m_nLives = 999999;
        g_SaveData.m_nLivesLeft = c.nStored;
        ASSERT_EQ(1, g_SaveData.SaveToSlot(0));
        ASSERT_EQ(1, g_SaveData.SaveChallenge());
        SaveData story, challenge;
        ASSERT_EQ(1, story.LoadSlot(0));
        ASSERT_EQ(1, challenge.LoadChallenge());
        EXPECT_EQ(c.nLives, story.m_nLives);
        EXPECT_EQ(c.nLivesLeft, story.m_nLivesLeft);
        // The challenge mode starts with its own lives.
        EXPECT_EQ(c.nLivesLeft == 4 ? 6 : c.nLivesLeft, challenge.m_nLivesLeft);
    }
}

TEST_F(SaveSlotsTest, ASaveIntoAFolderInTheWayFailsOnceReportedAndKeepsTheRow)
{
    // The first save succeeds, so row 2 gets a time that the failed save must then leave alone.
    g_SaveData.m_SaveTime = {2020, 1, 3, 2, 10, 20, 0, 0};
    ASSERT_EQ(1, g_SaveData.SaveToSlot(2));
    const SYSTEMTIME before = SaveSlotList[2].m_Time;
    ASSERT_TRUE(DeleteFileA("user_data\\story\\Story03.dat"));
    // A folder now stands where Story03.dat was, so the next save into slot 2 cannot write its
    // file.
    ASSERT_TRUE(CreateDirectoryA("user_data\\story\\Story03.dat", nullptr));
    kstest::MessageBoxLog::Get().Clear();
    const SYSTEMTIME saveTime = g_SaveData.m_SaveTime;

    // The failed save returns 0, shows one message box, plays sound 3 once and leaves the row time
    // and m_SaveTime as they were. It leaves no .tmp file and writes the same message to the
    // report log.
    EXPECT_EQ(0, g_SaveData.SaveToSlot(2));
    ASSERT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("user_data\\story\\Story03.dat の保存に失敗しました！", kstest::MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ(1, SoundsPlayed(3));
    // memcmp compares the whole SYSTEMTIME byte for byte, so a change in any field fails the
    // check.
    EXPECT_EQ(0, memcmp(&before, &SaveSlotList[2].m_Time, sizeof before));
    EXPECT_EQ(0, memcmp(&saveTime, &g_SaveData.m_SaveTime, sizeof saveTime));
    EXPECT_EQ(0, TempFilesIn("user_data\\story"));
    EXPECT_NE(std::string::npos,
              kstest::ReadFileText(ReportLogPath()).find("user_data\\story\\Story03.dat の保存に失敗しました！"));

    // The challenge file and the options report the same way.
    ASSERT_TRUE(CreateDirectoryA("user_data\\challenge\\Challenge.dat", nullptr));
    kstest::MessageBoxLog::Get().Clear();
    // The box count goes from 1 to 2 across the challenge file and the options file, so each
    // failed save shows exactly one box.
    EXPECT_EQ(0, g_SaveData.SaveChallenge());
    EXPECT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    ASSERT_TRUE(CreateDirectoryA("user_data\\Option.dat", nullptr));
    EXPECT_EQ(0, GameOptions.SaveOptions("user_data\\Option.dat"));
    EXPECT_EQ(2u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ(0, TempFilesIn("user_data\\challenge"));
    EXPECT_EQ(0, TempFilesIn("user_data"));
}

TEST_F(SaveSlotsTest, TheSlotListReadsEachRowOnItsOwn)
{
    g_SaveData.m_SaveTime = {};
    // The good slot file is written first, so its bytes can be cut to make the damaged slot file.
    ASSERT_EQ(1, g_SaveData.SaveToSlot(0));
    const SYSTEMTIME first = g_SaveData.m_SaveTime;
    // Slot 2 is damaged: it follows a good row, whose time it must not show.
    std::vector<uint8_t> bytes = kstest::ReadFileBytes("user_data\\story\\Story01.dat");
    // Keeping only the first half of the bytes makes Story02.dat, the file for row index 1, a
    // damaged file.
    bytes.resize(bytes.size() / 2);
    kstest::WriteFileBytes("user_data\\story\\Story02.dat", bytes);
    // Every row is marked used first, so the rows without a file coming back unused shows that
    // LoadSlotList rewrites each row.
    for (SlotSummary& row : SaveSlotList) row.m_bUsed = 1;

    LoadSlotList(SaveSlotList);
    EXPECT_EQ(1, SaveSlotList[0].m_bUsed);
    EXPECT_EQ(first.wMinute, SaveSlotList[0].m_Time.wMinute);
    EXPECT_EQ(first.wYear, SaveSlotList[0].m_Time.wYear);
    EXPECT_EQ(1, SaveSlotList[1].m_bUsed);
    // The damaged row stays used with a zero year, not the time of the good row read before it.
    EXPECT_EQ(0, SaveSlotList[1].m_Time.wYear);
    for (int32_t r = 2; r < SAVE_SLOT_COUNT; ++r) EXPECT_EQ(0, SaveSlotList[r].m_bUsed) << r;
}

TEST_F(SaveSlotsTest, ADamagedChallengeFileIsSetAsideAndRefused)
{
    // These six bytes make a damaged file: the load returns 0, the total score stays 8 and the
    // file is renamed to Challenge.dat.broken.
    kstest::WriteFileBytes("user_data\\challenge\\Challenge.dat", {0xF5, 0x01, 0, 0, 9, 0});
    g_SaveData.m_nTotalScore = 8;
    EXPECT_EQ(0, g_SaveData.LoadChallenge());
    EXPECT_EQ(8, g_SaveData.m_nTotalScore);
    EXPECT_FALSE(kstest::FileExists("user_data\\challenge\\Challenge.dat"));
    EXPECT_TRUE(kstest::FileExists("user_data\\challenge\\Challenge.dat.broken"));
    ASSERT_EQ(1, g_SaveData.SaveChallenge());
    EXPECT_EQ(1, g_SaveData.LoadChallenge());
    // A missing file is no damage.
    ASSERT_TRUE(DeleteFileA("user_data\\challenge\\Challenge.dat"));
    // With no file at all the load returns 0, and the .broken copy from before is still there.
    EXPECT_EQ(0, g_SaveData.LoadChallenge());
    EXPECT_TRUE(kstest::FileExists("user_data\\challenge\\Challenge.dat.broken"));
}

TEST_F(SaveSlotsTest, MutatedChallengeFilesAreRefusedAndSetAsideOrMeetTheInvariants)
{
    ProjectSystemData.m_nChallengeWorlds = 4;
    g_SaveData.Validate();
    g_SaveData.m_vChallenge[2].m_bCleared = 1;
    g_SaveData.m_nChallengeOpen = 3;
    // The saved challenge state, with 4 worlds, world 2 cleared and 3 open, is the valid file the
    // mutations start from.
    ASSERT_EQ(1, g_SaveData.SaveChallenge());
    const std::vector<uint8_t> valid = kstest::ReadFileBytes("user_data\\challenge\\Challenge.dat");
    int nBad = 0;
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(
        valid,
        [&](const char* szPath) {
            // The .broken file from the previous mutation is removed, so its presence after a
            // refused load can only come from this load.
            DeleteFileA("user_data\\challenge\\Challenge.dat.broken");
            CopyFileA(szPath, "user_data\\challenge\\Challenge.dat", FALSE);
            SaveData save;
            // A total score of 31 marks the starting progress. A refused load must leave it equal
            // to the copy taken before, and must set the file aside.
            save.m_nTotalScore = 31;
            SaveData before(save);
            if (!save.LoadChallenge()) {
                if (!kstest::SameProgress(before, save)) ++nBad;
                if (!kstest::FileExists("user_data\\challenge\\Challenge.dat.broken")) ++nBad;
                return false;
            }
            if (!kstest::MeetsSaveInvariants(save)) ++nBad;
            // Returning true counts the file as accepted, and an accepted load must still meet the
            // save invariants. nAccepted above 0 shows that some mutated files do load.
            return true;
        },
        800);
    EXPECT_EQ(0, nBad);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_GT(stats.nAccepted, 0);
}

TEST_F(SaveSlotsTest, TheListDrawsRowsLinesNumbersAndTimes)
{
    // The Null back end records each draw operation instead of drawing, and the test reads the
    // records back as texts, fill lines and the framed blit.
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    ASSERT_TRUE(GameFonts[GAME_FONT_MENU].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
    SaveSlotList[97].m_bUsed = 1;
    // The SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, so this row
    // shows as "2026/03/09 08:07" and the seconds are not shown.
    SaveSlotList[97].m_Time = {2026, 3, 0, 9, 8, 7, 6, 0};
    // A damaged slot file: the row is used but has no time to show (not zeros).
    SaveSlotList[96].m_bUsed = 1;
    SaveSlotList[96].m_Time = {};
    DDNullClearLog();
    // The list is drawn from row 96 with four rows. Each row shows its index plus one: "97" for
    // the damaged row, which has no time, then "98" with its time, then "99". Nothing is drawn for
    // the row past the list.
    DrawSlotList(&BackBuffer, 100, 50, SaveSlotList, 96, 4);
    std::vector<std::string> texts;
    int nLines = 0;
    RECT rcFrame = {};
    for (const NULLDRAWOP& op : DDNullCurrentOps()) {
        if (op.strOp == "Font::Draw") texts.push_back(op.strText);
        if (op.strOp == "DDFillRect") ++nLines;
        if (op.strOp == "DDBltFramed") rcFrame = op.rcDest;
    }
    // Rows 97, 98, 99 and one past the list: three lines between four rows.
    EXPECT_EQ(3, nLines);
    EXPECT_EQ((std::vector<std::string>{"97", "98", "2026/03/09 08:07\n", "99"}), texts);
    // The frame starts at x = 100 and is 320 wide and 64 tall for the four rows.
    EXPECT_EQ(100, rcFrame.left);
    EXPECT_EQ(320, rcFrame.right - rcFrame.left);
    EXPECT_EQ(64, rcFrame.bottom - rcFrame.top);
    GameFonts[GAME_FONT_MENU].Release();
    DDReleaseAll();
}

}  // namespace
