// The title scene on the Null back end: its menu built from the System record's
// items, the cursor, each item's action, the save-slot list and the progress
// resets of a new story. Input is set on player 1's record frame by frame; the
// requests to the main thread go to a recording sender that answers at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/shell/GameScenes.h"
#include "game/base/SaveSlots.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "game/shell/TitleScene.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"

namespace {

// Each request the scene sent, as "message minus WM_USER:wParam"; SetUp and the tests clear it
// before the frames they check.
std::vector<std::string> g_Requests;
int32_t g_nFileAnswer = 0;  // what the stage and replay dialogs answer

// SetUp installs this as the request sender. It logs each request, answers the stage and replay
// requests with g_nFileAnswer through bRequestResult, and sets *pDone at once, so the scene never
// waits.
void RecordingSender(UINT uMsg, WPARAM wParam, LPARAM, volatile int32_t* pDone)
{
    // For example, a request of WM_USER + 5 with wParam 1 is logged as "5:1".
    std::string s = std::to_string(uMsg - WM_USER) + ":" + std::to_string(static_cast<int>(wParam));
    g_Requests.push_back(s);
    if (uMsg == WM_REQ_STAGEFILE || uMsg == WM_REQ_REPLAYFILE) bRequestResult = g_nFileAnswer;
    // A null pDone is skipped.
    if (pDone) *pDone = 1;
}

// An 8-bit bitmap file of a size (the Null back end reads only its header).
void WriteBitmap(const char* szPath, int32_t nWidth, int32_t nHeight)
{
    // Takes the 8-bit, uncompressed, bottom-up form with a 40-byte info header; if several match,
    // the last wins, and if none does, spec stays zeroed.
    kstest::BitmapSpec spec = {};
    for (const kstest::BitmapSpec& s : kstest::BitmapForms()) {
        if (s.nBits == 8 && s.nCompression == BI_RGB && !s.bTopDown && s.nInfoSize == 40) spec = s;
    }
    kstest::BitmapPicture picture;
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    picture.colours = {RGBQUAD{255, 0, 255, 0}, RGBQUAD{0, 0, 0, 0}};
    // The product is taken in size_t, so a large width times height is not computed in int.
    picture.pixels.assign(static_cast<size_t>(nWidth) * nHeight, 1);
    ASSERT_TRUE(kstest::WriteFileBytes(szPath, kstest::BuildBitmap(spec, picture)));
}

std::vector<LONG> Corners(const RECT& rc)
{
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// The log prefix of a sound request; Sounds() strips it so only the wParam is left.
const std::string SOUND_REQUEST = std::to_string(WM_REQ_SOUND - WM_USER) + ":";

class TitleSceneTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        // The scene manager builds its scenes through this factory; SwitchScene in every test
        // depends on it.
        SetGameSceneFactory(CreateGameScene);
        CreateDirectoryA("bmp", nullptr);
        // The scene's pictures; on the Null back end only their header sizes matter, and those
        // sizes set the window and strip geometry checked below.
        WriteBitmap("bmp\\Title.bmp", 640, 480);
        WriteBitmap("bmp\\GameMode.bmp", 192, 224);
        WriteBitmap("bmp\\Accessory.bmp", 128, 176);
        WriteBitmap("bmp\\Window.bmp", 64, 64);
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[GAME_FONT_MENU].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        ASSERT_TRUE(GameFonts[GAME_FONT_TITLE].Create("ＭＳ ゴシック", 0, 30, 32, 32, 241, nullptr, 1, 240, nullptr));
        // The old sender is kept so TearDown can put it back.
        m_pfnOldSender = SetGameRequestSender(RecordingSender);
        g_Requests.clear();
        g_nFileAnswer = 0;
        ProjectSystemData.SetDefaults();
        ProjectSystemData.m_bTitleImage = 0;
        // Map start (7, 3): the reset test expects ResetStoryProgress to copy these values into
        // the save.
        ProjectWorldMap.m_nStartX = 7;
        ProjectWorldMap.m_nStartY = 3;
        PlayerInputs[0] = InputState();
        // Fixed key-repeat timing; the held-key test counts its frames against it.
        PlayerInputs[0].SetKeyRepeat(18, 6);
        g_SceneManager.DestroyAll();
        g_SceneManager.m_nScene = SCENE_TITLE;
        g_SceneManager.m_nNextScene = SCENE_TITLE;
        g_SceneManager.m_nGameType = 0;
        g_SceneManager.m_nFadeStep = 10;
        // The cursor levels are global; they are reset so that Depth() counts only what this
        // test's scene pushes.
        GameMenuCursor.ResetLevels();
    }
    void TearDown() override
    {
        g_SceneManager.DestroyAll();
        SetGameRequestSender(m_pfnOldSender);
        GameFonts[GAME_FONT_MENU].Release();
        GameFonts[GAME_FONT_TITLE].Release();
        DDReleaseAll();
        ProjectSystemData.SetDefaults();
        // g_SaveData is global and tests fill it with their own values, so it is reset here.
        g_SaveData.Reset();
        PlayerInputs[0] = InputState();
        kstest::TempDirTest::TearDown();
    }

    // The title made and faded in: it waits in its menu.
    TitleScene& OpenTitle()
    {
        // Runs at most 40 fade-in frames until the scene reaches state 1, its menu. EXPECT rather
        // than ASSERT lets a stuck fade be reported while the scene is still returned.
        g_SceneManager.SwitchScene(SCENE_TITLE);
        // m_pTitle is a base pointer; the cast relies on SCENE_TITLE having made a TitleScene.
        TitleScene* pTitle = static_cast<TitleScene*>(g_SceneManager.m_pTitle);
        for (int i = 0; i < 40 && pTitle->m_nState != 1; ++i) Step(0, 0);
        EXPECT_EQ(1, pTitle->m_nState);
        return *pTitle;
    }
    // One frame with the keys down that are given (direction and button words).
    void Step(uint16_t nDirection, uint16_t nButtons)
    {
        // Both words are set whole, so any key not named here is up in this frame.
        PlayerInputs[0].m_nDirectionWord = nDirection;
        PlayerInputs[0].m_nButtonWord = nButtons;
        // The draw log is cleared first, so DDNullCurrentOps then holds only this frame's
        // operations.
        DDNullClearLog();
        g_SceneManager.m_pTitle->Frame();
    }
    // A key pressed for one frame and released for one.
    void Press(uint16_t nDirection, uint16_t nButtons)
    {
        // The released frame makes the next press count as a new press rather than a held key.
        Step(nDirection, nButtons);
        Step(0, 0);
    }
    static int32_t CursorRow() { return GameMenuCursor.Current().m_nRow; }
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> sounds;
        for (const std::string& s : g_Requests) {
            // Keeps only sound requests, matched by their prefix.
            if (s.compare(0, SOUND_REQUEST.size(), SOUND_REQUEST) == 0) sounds.push_back(s.substr(SOUND_REQUEST.size()));
        }
        return sounds;
    }
    // The operations drawn so far in this frame onto a target.
    static std::vector<NULLDRAWOP> OpsOn(const std::string& strTarget)
    {
        std::vector<NULLDRAWOP> ops;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strTarget == strTarget) ops.push_back(op);
        }
        return ops;
    }

    GameRequestSender m_pfnOldSender = nullptr;
    kstest::MainWindowProbe m_Window;
};

TEST_F(TitleSceneTest, TheCursorStartsOnTheItemOfTheLastGameType)
{
    struct Case {
        const char* szName;
        uint8_t nEnabled;  // bit n: item n shown
        int32_t nGameType;
        int32_t nItems;
        int32_t nRow;
    };
    // Bit n of the mask shows item n. With 0x09, items 0 and 3 are shown, so the last type, 3, is
    // the second row (1). With 0x03, item 2 is absent and the cursor falls back to row 0. With no
    // bit set, the menu still holds "new game" alone.
    const Case cases[] = {
        {"all items, challenge last", 0x7F, 2, 7, 2},
        {"all items, exit last", 0x7F, 6, 7, 6},
        {"challenge hidden: row 2 of the shown", 0x7B, 2, 6, 2},
        {"challenge hidden, two shown: wraps to 0", 0x03, 2, 2, 0},
        {"free is the second shown", 0x09, 3, 2, 1},
        {"none enabled: new game alone", 0x00, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        for (int32_t i = 0; i < TITLE_ITEM_COUNT; ++i) ProjectSystemData.m_cgTitleMenu[i].m_bEnabled = (c.nEnabled >> i) & 1;
        g_SceneManager.DestroyAll();
        g_SceneManager.m_nGameType = c.nGameType;
        TitleScene& title = OpenTitle();
        Step(0, 0);  // the first menu frame places the cursor
        EXPECT_EQ(c.nItems, title.m_nItemCount);
        EXPECT_EQ(c.nRow, CursorRow());
        // Rows are 32 pixels apart from y 240: row 2 sits at 304.
        EXPECT_EQ(240 + 32 * c.nRow, GameMenuCursor.Current().m_nY);
        if (c.nEnabled == 0) {
            EXPECT_EQ(TITLE_NEW_GAME, title.m_nItems[0]);
        }
    }
}

TEST_F(TitleSceneTest, UpAndDownMoveTheCursorAroundTheMenu)
{
    OpenTitle();
    // From row 0, up wraps to row 6, the last of seven. Down twice then wraps through 0 to 1.
    Press(DIR_UP, 0);
    EXPECT_EQ(6, CursorRow());
    Press(DIR_DOWN, 0);
    Press(DIR_DOWN, 0);
    EXPECT_EQ(1, CursorRow());
    // Held, the key repeats only after its delay.
    for (int i = 0; i < 10; ++i) Step(DIR_DOWN, 0);
    EXPECT_EQ(2, CursorRow());
}

TEST_F(TitleSceneTest, EachItemSetsItsModeAndAsksForItsScene)
{
    struct Case {
        int32_t nItem;
        int32_t nFileAnswer;
        int32_t nPlayMode;  // -1: unchanged
        int32_t bRanking;
        int32_t nState;
        int32_t nNextScene;
        const char* szRequest;  // the request after the decide sound, or ""
        int32_t nCloses;
    };
    const std::string stage = std::to_string(WM_REQ_STAGEFILE - WM_USER) + ":0";
    const std::string replay = std::to_string(WM_REQ_REPLAYFILE - WM_USER) + ":0";
    // A file answer of 0 is a cancelled dialog: the scene stays in its menu (state 1) and the next
    // scene stays SCENE_TITLE, while 1 goes on to play. A -1 in the mode or ranking column means
    // the item leaves the 99 set below.
    const Case cases[] = {
        {TITLE_NEW_GAME, 0, 0, 1, 3, SCENE_WORLD_MAP, "", 0},
        {TITLE_CONTINUE, 0, 0, 1, 2, SCENE_TITLE, "", 0},
        {TITLE_CHALLENGE, 0, 1, 0, 3, SCENE_CHALLENGE, "", 0},
        {TITLE_FREE, 1, 2, 1, 3, SCENE_PLAY, stage.c_str(), 0},
        {TITLE_FREE, 0, 2, 1, 1, SCENE_TITLE, stage.c_str(), 0},
        {TITLE_REPLAY, 1, 3, 0, 3, SCENE_PLAY, replay.c_str(), 0},
        {TITLE_REPLAY, 0, 3, 0, 1, SCENE_TITLE, replay.c_str(), 0},
        {TITLE_OPTION, 0, -1, -1, 3, SCENE_OPTION, "", 0},
        {TITLE_EXIT, 0, -1, -1, 1, SCENE_TITLE, "", 1},
    };
    // Rankings are on for even game types and off for odd ones. So each case's bRanking is the
    // flag of its play mode: modes 0 and 2 have rankings, modes 1 and 3 do not.
    for (int32_t nMode = 0; nMode < GAME_TYPE_COUNT; ++nMode)
        ProjectSystemData.m_cgRankings[nMode].m_bEnabled = nMode % 2 == 0 ? 1 : 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nItem);
        SCOPED_TRACE(c.nFileAnswer);
        g_SceneManager.DestroyAll();
        // The game type is set to the item, so the cursor starts on that item and the decide key
        // picks it.
        g_SceneManager.m_nGameType = c.nItem;
        // 99 is written by no item, so an unchanged field shows through.
        g_SceneManager.m_nPlayMode = 99;
        g_SceneManager.m_bRanking = 99;
        g_SceneManager.m_nNextScene = SCENE_TITLE;
        g_nFileAnswer = c.nFileAnswer;
        TitleScene& title = OpenTitle();
        // The first menu frame places the cursor; the next frame presses the decide key (button
        // bit 0x1).
        Step(0, 0);
        g_Requests.clear();
        // Clears close requests left by earlier passes so that only this item's are counted.
        m_Window.TakeCloseRequests();
        Step(0, 0x1);
        EXPECT_EQ(c.nItem, g_SceneManager.m_nGameType);
        EXPECT_EQ(c.nPlayMode < 0 ? 99 : c.nPlayMode, g_SceneManager.m_nPlayMode);
        EXPECT_EQ(c.bRanking < 0 ? 99 : c.bRanking, g_SceneManager.m_bRanking);
        EXPECT_EQ(c.nState, title.m_nState);
        EXPECT_EQ(c.nNextScene, g_SceneManager.m_nNextScene);
        ASSERT_FALSE(g_Requests.empty());
        // Every item first plays sound 1, the decide sound, before any file request.
        EXPECT_EQ(SOUND_REQUEST + "1", g_Requests[0]);
        std::vector<std::string> others(g_Requests.begin() + 1, g_Requests.end());
        EXPECT_EQ(c.szRequest[0] ? std::vector<std::string>{c.szRequest} : std::vector<std::string>{}, others);
        // Only the exit item asks the main window to close.
        EXPECT_EQ(c.nCloses, m_Window.TakeCloseRequests());
        // A cancelled file keeps the menu and its cursor.
        if (c.nState == 1) {
            EXPECT_EQ(c.nItem, title.m_nItems[CursorRow()]);
        }
    }
}

TEST_F(TitleSceneTest, ANewStoryResetsTheProgressToTheMapStartWithTheStoryLives)
{
    struct Case {
        int32_t bUnlimited;
        int32_t nLives;
        int32_t nLivesLeft;
    };
    // With limited lives, the lives left are one less than the start (4 gives 3); with unlimited
    // lives, both are 999999 whatever the start.
    for (const Case& c : {Case{0, 4, 3}, Case{1, 999999, 999999}}) {
        SCOPED_TRACE(c.bUnlimited);
        ProjectSystemData.m_cgStartLives[GAME_STORY] = 4;
        ProjectSystemData.m_cgInfiniteLives[GAME_STORY] = c.bUnlimited;
        // Every field below is given a value no reset leaves, so each check shows it was
        // rewritten.
        g_SaveData.m_nRound = 5;
        g_SaveData.m_nTotalScore = 1234;
        g_SaveData.m_vCommonVars.assign(3, 9);
        g_SaveData.m_vStageBest.resize(2);
        g_SaveData.m_vChallenge.resize(4);
        g_SaveData.m_nLastSlot = 8;
        g_SaveData.m_sPlayerName = "zzz";
        ResetStoryProgress();
        EXPECT_EQ(7, g_SaveData.m_nMapX);
        EXPECT_EQ(3, g_SaveData.m_nMapY);
        EXPECT_EQ(0, g_SaveData.m_nRound);
        EXPECT_EQ(0, g_SaveData.m_nTotalScore);
        EXPECT_EQ(c.nLives, g_SaveData.m_nLives);
        EXPECT_EQ(c.nLivesLeft, g_SaveData.m_nLivesLeft);
        // What every reset leaves.
        EXPECT_EQ(25, g_SaveData.m_vStockHeld.Count());
        EXPECT_EQ(1, g_SaveData.m_vStock.Count());
        ASSERT_EQ(1000, g_SaveData.m_vWorldCleared.Count());
        EXPECT_EQ(1, g_SaveData.m_vWorldCleared[0]);
        EXPECT_EQ(0, g_SaveData.m_vWorldCleared[1]);
        ASSERT_EQ(256, g_SaveData.m_vCommonVars.Count());
        EXPECT_EQ(0, g_SaveData.m_vCommonVars[0]);
        EXPECT_EQ(0, g_SaveData.m_vStageBest.Count());
        EXPECT_EQ(0, g_SaveData.m_vChallenge.Count());
        EXPECT_EQ(1, g_SaveData.m_nChallengeOpen);
        EXPECT_EQ(-1, g_SaveData.m_nLastSlot);
        EXPECT_EQ("aaa", g_SaveData.m_sPlayerName);
    }
}

TEST_F(TitleSceneTest, AChallengeWithoutItsFileStartsFromAResetProgressWithOneRecordPerChallenge)
{
    // Twelve challenge worlds must give twelve challenge records after the reset.
    ProjectSystemData.m_nChallengeWorlds = 12;
    g_SaveData.m_nTotalScore = 500;
    g_SceneManager.m_nGameType = TITLE_CHALLENGE;
    OpenTitle();
    Step(0, 0);
    // Deciding on the challenge item resets the progress at once: the total score drops from 500
    // to 0.
    Step(0, 0x1);
    EXPECT_EQ(0, g_SaveData.m_nTotalScore);
    ASSERT_EQ(12, g_SaveData.m_vChallenge.Count());
    EXPECT_EQ(0, g_SaveData.m_vChallenge[11].m_bCleared);
    EXPECT_EQ(1, g_SaveData.m_vWorldCleared[0]);
}

TEST_F(TitleSceneTest, TheSlotListPagesThroughNinetyNineSlotsAndRefusesAnEmptyOne)
{
    g_SceneManager.m_nGameType = TITLE_CONTINUE;
    TitleScene& title = OpenTitle();
    Step(0, 0);
    Step(0, 0x1);
    // State 2 is the slot list, which pushes a second cursor level over the menu's.
    ASSERT_EQ(2, title.m_nState);
    EXPECT_EQ(2, GameMenuCursor.Depth());
    Step(0, 0);  // the list is filled and shown
    // Ten rows of the 99 slots are visible at a time.
    EXPECT_EQ(10, title.m_nSlotRows);
    EXPECT_EQ(99, SaveSlotList.Count());
    // The list does not wrap: up at row 0 stays at 0.
    Press(DIR_UP, 0);
    EXPECT_EQ(0, CursorRow());
    // Right moves nine rows: from row 0 to 9, which becomes the top row. Twelve more would reach
    // 117, but the cursor stops at 98, with top 89 so that the cursor sits on the last visible
    // row.
    Press(DIR_RIGHT, 0);
    EXPECT_EQ(9, CursorRow());
    EXPECT_EQ(9, title.m_nSlotTop);
    // The first visible row is at x 152, y 160; rows are 16 pixels high.
    EXPECT_EQ(160, GameMenuCursor.Current().m_nY);
    EXPECT_EQ(152, GameMenuCursor.Current().m_nX);
    for (int i = 0; i < 12; ++i) Press(DIR_RIGHT, 0);
    EXPECT_EQ(98, CursorRow());
    EXPECT_EQ(89, title.m_nSlotTop);
    EXPECT_EQ(160 + 16 * 9, GameMenuCursor.Current().m_nY);
    // Every slot is empty: the decide key plays the error sound and the list stays.
    g_Requests.clear();
    Press(0, 0x1);
    EXPECT_EQ(std::vector<std::string>{"3"}, Sounds());
    EXPECT_EQ(2, title.m_nState);
    // Cancel goes back to the menu with its cursor on "continue".
    g_Requests.clear();
    // Button bit 0x2 cancels; it plays sound 2 and pops the list's cursor level.
    Step(0, 0x2);
    EXPECT_EQ(std::vector<std::string>{"2"}, Sounds());
    EXPECT_EQ(1, title.m_nState);
    EXPECT_EQ(0, title.m_nSubStep);
    EXPECT_EQ(1, GameMenuCursor.Depth());
    // The menu cursor is back on row 1, "continue".
    EXPECT_EQ(1, CursorRow());
}

TEST_F(TitleSceneTest, ADamagedSlotIsRefusedAndAGoodOneContinues)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\story", nullptr);
    // A valid save is written to slot index 1 (Story02.dat), then copied five bytes short into
    // slot index 0's file, Story01.dat.
    SaveData saved;
    saved.m_nTotalScore = 4321;
    ASSERT_EQ(1, saved.SaveToSlot(1));
    std::vector<uint8_t> bytes = kstest::ReadFileBytes("user_data\\story\\Story02.dat");
    bytes.resize(bytes.size() - 5);
    ASSERT_TRUE(kstest::WriteFileBytes("user_data\\story\\Story01.dat", bytes));
    g_SceneManager.m_nGameType = TITLE_CONTINUE;
    TitleScene& title = OpenTitle();
    Step(0, 0);
    Step(0, 0x1);
    Step(0, 0);
    // The marker 5 must survive the refused load of the damaged slot.
    g_SaveData.m_nTotalScore = 5;
    g_Requests.clear();
    Press(0, 0x1);  // slot 1, damaged
    EXPECT_EQ(std::vector<std::string>{"3"}, Sounds());
    EXPECT_EQ(2, title.m_nState);
    EXPECT_EQ(5, g_SaveData.m_nTotalScore);
    Press(DIR_DOWN, 0);
    g_Requests.clear();
    Press(0, 0x1);  // slot 2
    EXPECT_EQ(std::vector<std::string>{"1"}, Sounds());
    // Loading slot index 1 brings back the score 4321 saved above and moves on to the world map.
    EXPECT_EQ(4321, g_SaveData.m_nTotalScore);
    EXPECT_EQ(SCENE_WORLD_MAP, g_SceneManager.m_nNextScene);
}

TEST_F(TitleSceneTest, TheSlotListDrawsTenNumberedRowsWithTheCursor)
{
    g_SceneManager.m_nGameType = TITLE_CONTINUE;
    OpenTitle();
    Step(0, 0);
    Step(0, 0x1);
    Step(0, 0);
    const std::vector<NULLDRAWOP> ops = OpsOn("BackBuffer");
    ASSERT_FALSE(ops.empty());
    int nLines = 0;
    std::vector<std::string> texts;
    for (const NULLDRAWOP& op : ops) {
        // The separator lines are the 320-wide fills: nine of them between ten rows.
        if (op.strOp == "DDFillRect" && op.rcDest.right - op.rcDest.left == 320) ++nLines;
        if (op.strOp == "Font::Draw") texts.push_back(op.strText);
    }
    EXPECT_EQ(9, nLines);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), texts);
    // The cursor is drawn last, from x 64 of its source, 16 wide, onto the first visible row.
    const NULLDRAWOP& cursor = ops.back();
    EXPECT_EQ("DDBlt", cursor.strOp);
    EXPECT_EQ(152, cursor.rcDest.left);
    EXPECT_EQ(160, cursor.rcDest.top);
    EXPECT_EQ(64, cursor.rcSrc.left);
    EXPECT_EQ(16, cursor.rcSrc.right - cursor.rcSrc.left);
}

TEST_F(TitleSceneTest, TheMenuWindowIsFramedWithTheItemTextsOrStripsOfTheModePicture)
{
    // Texts: 34 + 32 x the longest text ("しゅうりょう", six characters) by 2 + 32 x 7.
    g_SceneManager.SwitchScene(SCENE_TITLE);
    // This text has eight characters, two more than the longest default, so the width below
    // becomes 34 + 32 × 8; the percent sign is drawn as written.
    ProjectSystemData.m_cgTitleMenu[3].m_strText = "100%sフリー";
    DDNullClearLog();
    g_SceneManager.m_pTitle->Frame();
    ASSERT_EQ(1u, MenuSurfaces.size());
    EXPECT_EQ(34 + 32 * 8, MenuSurfaces[0].nWidth);
    EXPECT_EQ(2 + 32 * 7, MenuSurfaces[0].nHeight);
    std::vector<std::string> texts;
    int nFramed = 0;
    for (const NULLDRAWOP& op : DDNullCurrentOps()) {
        // The window's frame is drawn one pixel inside the surface's edge, in colour 240, exactly
        // once.
        if (op.strOp == "DDBltFramed" && op.rcDest.left == 1 && op.rcDest.top == 1 &&
            op.rcDest.right == MenuSurfaces[0].nWidth - 1 && op.nColor == 240) {
            ++nFramed;
        }
        if (op.strOp == "Font::Draw") {
            texts.push_back(op.strText);
            EXPECT_EQ(32, op.rcDest.left);
            EXPECT_EQ(32 * static_cast<int>(texts.size() - 1), op.rcDest.top);
        }
    }
    EXPECT_EQ(1, nFramed);
    EXPECT_EQ((std::vector<std::string>{"はじめから", "つづきから", "チャレンジ", "100%sフリー", "リプレイ", "オプション",
                                        "しゅうりょう"}),
              texts);
    g_SceneManager.DestroyAll();
    // DestroyAll frees the menu surfaces along with the scene.
    EXPECT_TRUE(MenuSurfaces.empty());

    // The picture: the window centred on 288 from the strips' width, one strip per
    // shown item taken at the item's number.
    ProjectSystemData.m_bTitleImage = 1;
    // With item 1 hidden, six strips are shown, so the height is 2 + 32 × 6.
    ProjectSystemData.m_cgTitleMenu[1].m_bEnabled = 0;
    TitleScene& title = OpenTitle();
    // Centred on 288: half of the 192-wide strips is 96.
    EXPECT_EQ(288 - 96, title.m_nWindowX);
    EXPECT_EQ(192 + 32, MenuSurfaces[0].nWidth);
    EXPECT_EQ(2 + 32 * 6, MenuSurfaces[0].nHeight);
    g_SceneManager.DestroyAll();
    DDNullClearLog();
    g_SceneManager.SwitchScene(SCENE_TITLE);
    g_SceneManager.m_pTitle->Frame();
    std::vector<int> strips;
    for (const NULLDRAWOP& op : DDNullCurrentOps()) {
        if (op.strOp == "DDBlt" && op.strSource.find("GameMode.bmp") != std::string::npos) {
            EXPECT_EQ(32, op.rcDest.left);
            EXPECT_EQ(32 * static_cast<int>(strips.size()), op.rcDest.top);
            strips.push_back(op.rcSrc.top);
        }
    }
    // Item n's strip starts at y 32 × n of GameMode.bmp; item 1 is hidden, so 32 is missing.
    EXPECT_EQ((std::vector<int>{0, 64, 96, 128, 160, 192}), strips);
}

TEST_F(TitleSceneTest, TheMenuFrameDrawsTitleWindowAndCursor)
{
    g_SceneManager.m_nGameType = TITLE_FREE;
    TitleScene& title = OpenTitle();
    Step(0, 0);
    const std::vector<NULLDRAWOP> ops = OpsOn("BackBuffer");
    // Exactly three blits in the menu frame: the title picture, the menu window and the cursor.
    ASSERT_EQ(3u, ops.size());
    EXPECT_NE(std::string::npos, ops[0].strSource.find("Title.bmp"));
    EXPECT_EQ(0, ops[0].nFlags);
    EXPECT_EQ((std::vector<LONG>{192, 240, 192 + MenuSurfaces[0].nWidth, 240 + MenuSurfaces[0].nHeight}), Corners(ops[1].rcDest));
    EXPECT_EQ(1, ops[1].nFlags);
    EXPECT_NE(std::string::npos, ops[2].strSource.find("Accessory.bmp"));
    // The cursor is on row 3, where TITLE_FREE sits when all seven items are shown. It is drawn
    // from the 32 × 32 corner of Accessory.bmp.
    EXPECT_EQ((std::vector<LONG>{192, 240 + 32 * 3, 224, 240 + 32 * 4}), Corners(ops[2].rcDest));
    EXPECT_EQ((std::vector<LONG>{0, 0, 32, 32}), Corners(ops[2].rcSrc));
    EXPECT_EQ(1, title.m_nState);
}

TEST_F(TitleSceneTest, TheFadeOutHandsOverToTheRequestedScene)
{
    g_SceneManager.m_nGameType = TITLE_OPTION;
    TitleScene& title = OpenTitle();
    Step(0, 0);
    Step(0, 0x1);
    ASSERT_EQ(3, title.m_nState);
    // An extra cursor level pushed here is gone after the hand-over, when the depth is back to 1.
    GameMenuCursor.Push(0);
    // At most 40 fade-out frames, until the manager leaves the title.
    for (int i = 0; i < 40 && g_SceneManager.m_nScene == SCENE_TITLE; ++i) Step(0, 0);
    EXPECT_EQ(SCENE_OPTION, g_SceneManager.m_nScene);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nPrevScene);
    EXPECT_EQ(1, GameMenuCursor.Depth());
}

TEST_F(TitleSceneTest, AMissingTitlePictureClosesTheGame)
{
    // Without Title.bmp, the first frame cannot load the picture, and the test expects a close
    // request to follow.
    DeleteFileA("bmp\\Title.bmp");
    kstest::MessageBoxLog::Get().Clear();
    g_SceneManager.SwitchScene(SCENE_TITLE);
    g_SceneManager.m_pTitle->Frame();
    EXPECT_GE(m_Window.TakeCloseRequests(), 1);
}

TEST(SlotFileNames, SlotsAreNumberedFromOneInTwoDigits)
{
    char szPath[MAX_PATH];
    // Slot indexes start at 0, but file numbers start at 1 and have two digits: index 0 is Story01
    // and index 98 is Story99.
    SlotFileName(szPath, sizeof szPath, 0);
    EXPECT_STREQ("user_data\\story\\Story01.dat", szPath);
    SlotFileName(szPath, sizeof szPath, 8);
    EXPECT_STREQ("user_data\\story\\Story09.dat", szPath);
    SlotFileName(szPath, sizeof szPath, 98);
    EXPECT_STREQ("user_data\\story\\Story99.dat", szPath);
}

}  // namespace
