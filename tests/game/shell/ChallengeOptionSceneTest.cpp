// The challenge and option scenes on the Null back end: the challenge list with its
// rows, paging and stage names, a missing challenge stage; the options' values
// wrapping, the effects that show at once and a cancelled change, the name entry
// request, and the save and music reset when the scene leaves.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/StageData.h"
#include "game/shell/GameSoundTable.h"
#include "game/shell/MenuScenes.h"
#include "game/base/OptionRecord.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace {

using kstest::MenuRequests;
using kstest::MenuSceneTest;

// Each test starts in challenge mode with 30 challenge worlds, none forced open, and 30 empty
// records, so the number of open entries alone decides the list.
class ChallengeSceneTest : public MenuSceneTest {
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        g_SceneManager.m_nPlayMode = GAME_CHALLENGE;
        ProjectSystemData.m_nChallengeWorlds = 30;
        ProjectSystemData.m_bAllWorldsOpen = 0;
        g_SaveData.m_vChallenge.assign(30, ChallengeRecord());
    }
    ChallengeScene& OpenList() { return static_cast<ChallengeScene&>(Open(SCENE_CHALLENGE)); }
};

TEST_F(ChallengeSceneTest, TheStageOfAnEntryIsNamedByItsNumber)
{
    // The entry number is written as two digits and followed by "-1", so 7 becomes "c07-1".
    EXPECT_EQ("data\\stg4\\c07-1.stg4", ChallengeStageName(7));
    EXPECT_EQ("data\\stg4\\c01-1.stg4", ChallengeStageName(1));
    EXPECT_EQ("data\\stg4\\c25-1.stg4", ChallengeStageName(25));
}

TEST_F(ChallengeSceneTest, TheEntryCountFollowsTheOpenedChallenges)
{
    g_SaveData.m_nChallengeOpen = 1;
    // Without the all-open flag the count is the number of opened challenges; with it the count is
    // all 30 worlds.
    EXPECT_EQ(1, ChallengeScene::EntryCount());
    ProjectSystemData.m_bAllWorldsOpen = 1;
    EXPECT_EQ(30, ChallengeScene::EntryCount());
}

TEST_F(ChallengeSceneTest, TwentyFiveOpenEntriesShowTenRowsAndPage)
{
    g_SaveData.m_nChallengeOpen = 25;
    ChallengeScene& list = OpenList();
    // The first frame selects the entry under the cursor (row 0), which sets the stage file to
    // c01.
    Step(0, 0);
    EXPECT_EQ(25, list.m_nEntryCount);
    EXPECT_EQ(10, list.m_nVisibleRows);
    EXPECT_EQ("data\\stg4\\c01.", g_SaveData.m_sStageFile);
    // Right jumps nine rows and the top follows. From row 9, the next press takes the top to 18,
    // clamped to 15 (25 entries minus 10 rows), and the press after that clamps the row to the
    // last entry, 24.
    Press(DIR_RIGHT, 0);
    EXPECT_EQ(9, Cursor().m_nRow);
    EXPECT_EQ(9, list.m_nTop);
    EXPECT_EQ("data\\stg4\\c10.", g_SaveData.m_sStageFile) << "the entry under the cursor is selected";
    Press(DIR_RIGHT, 0);
    EXPECT_EQ(18, Cursor().m_nRow);
    EXPECT_EQ(15, list.m_nTop);
    Press(DIR_RIGHT, 0);
    EXPECT_EQ(24, Cursor().m_nRow);
    EXPECT_EQ(10, list.m_nVisibleRows);
    // Rows lie 32 apart from y 160, and row 24 sits 9 below the top (15), so y is 160 + 288.
    EXPECT_EQ(160 + 32 * 9, Cursor().m_nY);
    EXPECT_EQ(32, Cursor().m_nX);
    Press(DIR_LEFT, 0);
    EXPECT_EQ(15, Cursor().m_nRow);
    // Left also moves nine rows: 24 becomes 15, and the top moves back from 15 to 6.
    EXPECT_EQ(6, list.m_nTop);
}

TEST_F(ChallengeSceneTest, AMissingChallengeStagePlaysTheErrorSoundAndShowsItsBox)
{
    // No stage file is written here, so choosing the second entry (row 1) cannot load c02-1.
    g_SaveData.m_nChallengeOpen = 3;
    ChallengeScene& list = OpenList();
    Press(DIR_DOWN, 0);
    // Requests from the cursor move are cleared so that only the decide press's sounds and boxes
    // are checked.
    MenuRequests().clear();
    Press(0, 0x1);
    EXPECT_EQ(std::vector<int>{3}, Sounds());
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("ステージファイル data\\stg4\\c02-1.stg4 が読み込めません！", Boxes()[0].text);
    EXPECT_EQ(1, list.m_nState) << "the list stays";
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

TEST_F(ChallengeSceneTest, AChosenStageIsSetUpForPlayAndTheListReopensThere)
{
    StageData stage;
    cEdChara hero;
    hero.m_nGraphicNo = 2;
    hero.m_cControl = 0;
    stage.m_cgChara[stage.CellIndex(1, 1)] = hero;
    ASSERT_EQ(1, stage.Save("data\\stg4\\c02-1.stg4_501"));
    ProjectSystemData.m_cgStartLives[GAME_CHALLENGE] = 3;
    ProjectSystemData.m_cgInfiniteLives[GAME_CHALLENGE] = 0;
    g_SaveData.m_nChallengeOpen = 3;
    ChallengeScene& list = OpenList();
    Press(DIR_DOWN, 0);
    MenuRequests().clear();
    Step(0, 0x1);
    EXPECT_EQ(std::vector<int>{1}, Sounds());
    EXPECT_EQ(2, list.m_nState);
    EXPECT_EQ(SCENE_PLAY, g_SceneManager.m_nNextScene);
    EXPECT_EQ("data\\stg4\\c02.", g_SaveData.m_sStageFile);
    EXPECT_EQ(2, g_SaveData.m_nStageNo);
    EXPECT_EQ(1, g_SaveData.m_nSeqNo);
    EXPECT_EQ(1, g_SaveData.m_bSequence);
    // The test expects the mode's 3 starting lives, with one fewer left once play is set up.
    EXPECT_EQ(3, g_SaveData.m_nLives);
    EXPECT_EQ(2, g_SaveData.m_nLivesLeft);
    EXPECT_EQ(1, g_SceneManager.m_nChallengeRow);
    // The remembered row survives destroying the scenes, so the reopened list starts on entry 2.
    g_SceneManager.DestroyAll();
    OpenList();
    EXPECT_EQ(1, Cursor().m_nRow);
}

TEST_F(ChallengeSceneTest, CancelGoesBackToTheTitle)
{
    ChallengeScene& list = OpenList();
    MenuRequests().clear();
    Step(0, 0x2);
    EXPECT_EQ(std::vector<int>{2}, Sounds());
    EXPECT_EQ(2, list.m_nState);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
}

class OptionSceneTest : public MenuSceneTest {
protected:
    OptionScene& OpenOptions() { return static_cast<OptionScene&>(Open(SCENE_OPTION)); }
    // Presses down until the cursor reaches nRow and then decides. This relies on the cursor
    // starting at or above nRow.
    void DecideRow(int32_t nRow)
    {
        Step(0, 0);
        while (Cursor().m_nRow < nRow) Press(DIR_DOWN, 0);
        Press(0, 0x1);
    }
};

TEST_F(OptionSceneTest, ValuesWrapAtBothEnds)
{
    struct Case {
        int32_t nRow;
        int32_t nStart;
        uint16_t nKey;
        int32_t nAfter;
    };
    const Case cases[] = {
        {OPTION_ITEM_COLOR, 23, DIR_UP, 0},
        {OPTION_ITEM_COLOR, 0, DIR_DOWN, 23},
        {OPTION_ITEM_MUSIC, 1, DIR_UP, 0},
        {OPTION_ITEM_VOLUME, 10, DIR_UP, 0},
        {OPTION_ITEM_VOLUME, 0, DIR_DOWN, 10},
        {OPTION_ITEM_REGISTER_MODE, 3, DIR_UP, 0},
        {OPTION_ITEM_REGISTER_MODE, 2, DIR_UP, 3},
    };
    // Indexed by the row, so the first four option items must be colour, music, volume and
    // register mode, in that order, as 0 to 3.
    int32_t* pFields[] = {&GameOptions.m_nColor, &GameOptions.m_bMusic, &GameOptions.m_nVolume,
                          &GameOptions.m_nRegisterMode};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRow);
        SCOPED_TRACE(c.nStart);
        // Each case resets the options and opens a fresh scene, so one case's value never carries
        // into the next.
        GameOptions.SetDefaults();
        *pFields[c.nRow] = c.nStart;
        g_SceneManager.DestroyAll();
        OptionScene& options = OpenOptions();
        DecideRow(c.nRow);
        // 2 is the state for editing a value and 1 the state for the item list.
        ASSERT_EQ(2, options.m_nSubStep);
        Press(c.nKey, 0);
        EXPECT_EQ(c.nAfter, *pFields[c.nRow]);
        Press(0, 0x1);
        EXPECT_EQ(1, options.m_nSubStep);
        EXPECT_EQ(c.nAfter, *pFields[c.nRow]) << "deciding keeps the value";
    }
}

TEST_F(OptionSceneTest, CancellingAChangeRestoresTheValueAndItsVolume)
{
    GameOptions.m_nVolume = 7;
    OptionScene& options = OpenOptions();
    DecideRow(OPTION_ITEM_VOLUME);
    Press(DIR_UP, 0);
    EXPECT_EQ(8, GameOptions.m_nVolume);
    // Raising the volume from 7 to 8 takes effect on the sound volume at once, and it still holds
    // after another frame.
    EXPECT_EQ(MasterVolume(8), AppliedSoundVolume) << "the volume applies at once";
    Step(0, 0);
    EXPECT_EQ(MasterVolume(8), AppliedSoundVolume);
    Press(0, 0x2);
    EXPECT_EQ(1, options.m_nSubStep);
    // Cancelling returns both the option and the applied volume to 7, the value held before
    // editing.
    EXPECT_EQ(7, GameOptions.m_nVolume);
    EXPECT_EQ(MasterVolume(7), AppliedSoundVolume);
    EXPECT_EQ(OPTION_ITEM_VOLUME, Cursor().m_nRow) << "the list cursor stays on the item";
    Step(0, 0);
    bool bShown = false;
    for (const NULLDRAWOP& op : DDNullCurrentOps()) bShown = bShown || op.strOp == "DDBlt";
    EXPECT_TRUE(bShown);
}

TEST_F(OptionSceneTest, MusicIsShownAsOnOrOff)
{
    GameOptions.m_bMusic = 0;
    OptionScene& options = OpenOptions();
    DecideRow(OPTION_ITEM_MUSIC);
    ASSERT_EQ(2, options.m_nSubStep);
    Press(DIR_UP, 0);
    EXPECT_EQ(1, GameOptions.m_bMusic);
    // The value changes, but the music reset is asked for only when the scene leaves.
    EXPECT_EQ(0, Requests(WM_REQ_RESETMUSIC)) << "music takes effect when the scene leaves";
}

TEST_F(OptionSceneTest, TheNameItemAsksForTheNameEntry)
{
    OpenOptions();
    DecideRow(OPTION_ITEM_REGISTER_NAME);
    EXPECT_EQ(1, Requests(WM_REQ_NAMEENTRY));
}

TEST_F(OptionSceneTest, LeavingSavesTheOptionsAndResetsTheMusic)
{
    OptionScene& options = OpenOptions();
    DecideRow(OPTION_ITEM_VOLUME);
    // One step down while editing lowers the volume; the saved file is expected to hold 6.
    Press(DIR_DOWN, 0);
    Press(0, 0x1);
    // Three downs move from the volume row past register mode and name to the return row, and
    // deciding there leaves.
    Press(DIR_DOWN, 0);
    Press(DIR_DOWN, 0);
    Press(DIR_DOWN, 0);
    Press(0, 0x1);
    EXPECT_EQ(2, options.m_nState);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
    // The move to the title takes several frames, so the test steps up to 40 until the scene
    // changes.
    for (int i = 0; i < 40 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) Step(0, 0);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
    EXPECT_EQ(SCENE_OPTION, g_SceneManager.m_nPrevScene);
    EXPECT_EQ(1, Requests(WM_REQ_RESETMUSIC));
    OptionRecord read;
    ASSERT_EQ(1, read.LoadOptions("user_data\\Option.dat"));
    EXPECT_EQ(6, read.m_nVolume);
}

TEST_F(OptionSceneTest, AFailedSaveIsReportedAndTheSceneStillLeaves)
{
    // A directory at the option file's path makes the save fail; cancelling still leaves, and one
    // box reports the failure.
    CreateDirectoryA("user_data\\Option.dat", nullptr);
    OpenOptions();
    Step(0, 0x2);
    for (int i = 0; i < 40 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) Step(0, 0);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].text.find("の保存に失敗しました！"));
}

}  // namespace
