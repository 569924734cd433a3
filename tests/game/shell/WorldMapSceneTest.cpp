// The world map scene on the Null back end: the page shown by its conditions, the
// walk over blocked chips and onto entries, the stage confirmation, the start of an
// entry's stage and the autosave after play.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/StageData.h"
#include "datamodel/WorldMapData.h"
#include "game/shell/MenuScenes.h"
#include "game/base/SaveSlots.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace {

using kstest::MenuRequests;
using kstest::MenuSceneTest;

// A stage with a hero, written by the data model.
void WriteHeroStage(const char* szPath)
{
    // The hero is the character with control 0 and graphic 2; one hero at cell (2, 3) is enough
    // for the saved stage to be started by the entry tests below, and the ASSERT ends the helper
    // early if saving fails.
    StageData s;
    cEdChara hero;
    hero.m_nGraphicNo = 2;
    hero.m_cControl = 0;
    s.m_cgChara[s.CellIndex(2, 3)] = hero;
    ASSERT_EQ(1, s.Save(szPath));
}

// Every condition field is left at its default, which the "always" case below shows is a page that
// always shows; callers change the type or conditions as needed.
WorldEventPage EntryPage(int32_t nWorld, const char* szStage)
{
    WorldEventPage page;
    page.m_nType = WORLD_PAGE_STAGE_ENTRY;
    page.m_nWorldNo = nWorld;
    page.m_strWorldName = "はじまりの森";
    page.m_strStartStage = szStage;
    return page;
}

WorldEvent& PlaceEvent(int32_t nX, int32_t nY, const WorldEventPage& page)
{
    WorldEvent event;
    event.m_nX = nX;
    event.m_nY = nY;
    event.m_cgPages.assign(1, page);
    ProjectWorldMap.m_cgEvents.push_back(event);
    return ProjectWorldMap.m_cgEvents.back();
}

class WorldMapSceneTest : public MenuSceneTest {
protected:
    // The map is built around the start cell (5, 5): stepping right hits blocked cell (6, 5), and
    // the entry and wall tests place their events at (4, 5) on the left.
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        // Chip 5 is passable and covers the map but cell (6, 5), of the blocked chip 0.
        ASSERT_EQ(0, ProjectWorldMap.m_cgChips[5].m_bBlocked);
        ASSERT_EQ(1, ProjectWorldMap.m_cgChips[0].m_bBlocked);
        for (int32_t& nChip : ProjectWorldMap.m_cgCells) nChip = 5;
        ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(6, 5)] = 0;
        g_SaveData.m_nMapX = 5;
        g_SaveData.m_nMapY = 5;
        // Story mode picks the GAME_STORY slots of the lives tables and the story folder the
        // autosave writes to.
        g_SceneManager.m_nPlayMode = GAME_STORY;
    }
    // Open returns the base scene, so the cast lets the tests read the map's own state, view and
    // facing.
    WorldMapScene& OpenMap() { return static_cast<WorldMapScene&>(Open(SCENE_WORLD_MAP)); }
};

TEST_F(WorldMapSceneTest, TheShownPageIsTheFirstWhoseConditionsHold)
{
    struct Case {
        const char* szName;
        int32_t nNeedWorld;
        int32_t nVar;       // common variable 5 holds 10
        int32_t nCompare;
        int32_t nValue;
        int32_t nMinScore;  // the world score is 300
        bool bShown;
    };
    // Compare codes 0 to 5 mean equal, not equal, at least, at most, greater and less. For
    // example, "greater fails at" asks 10 > 10 and fails. Code 6, out-of-range variables and
    // far-off world numbers must all fail rather than read past a list.
    const Case cases[] = {
        {"always", 0, 0, 0, 0, 0, true},
        {"required world cleared", 3, 0, 0, 0, 0, true},
        {"required world not cleared", 4, 0, 0, 0, 0, false},
        {"required world past the flags", 1000, 0, 0, 0, 0, false},
        {"required world far past the flags", 2000000, 0, 0, 0, 0, false},
        {"equal holds", 0, 5, 0, 10, 0, true},
        {"equal fails", 0, 5, 0, 11, 0, false},
        {"not equal holds", 0, 5, 1, 11, 0, true},
        {"not equal fails", 0, 5, 1, 10, 0, false},
        {"at least holds at", 0, 5, 2, 10, 0, true},
        {"at least fails", 0, 5, 2, 11, 0, false},
        {"at most holds at", 0, 5, 3, 10, 0, true},
        {"at most fails", 0, 5, 3, 9, 0, false},
        {"greater holds", 0, 5, 4, 9, 0, true},
        {"greater fails at", 0, 5, 4, 10, 0, false},
        {"less holds", 0, 5, 5, 11, 0, true},
        {"less fails at", 0, 5, 5, 10, 0, false},
        {"unknown comparison fails", 0, 5, 6, 10, 0, false},
        {"variable past the list fails", 0, 256, 0, 0, 0, false},
        {"negative variable fails", 0, -3, 0, 0, 0, false},
        {"score below the minimum", 0, 0, 0, 0, 301, false},
        {"score at the minimum", 0, 0, 0, 0, 300, true},
    };
    // The state every case is judged against: world 3 cleared, common variable 5 at 10 and a world
    // score of 300.
    g_SaveData.m_vWorldCleared[3] = 1;
    g_SaveData.m_vCommonVars[5] = 10;
    g_SaveData.m_nWorldScore = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        WorldEventPage page = EntryPage(1, "");
        page.m_nNeedWorld = c.nNeedWorld;
        page.m_nCondVar = c.nVar;
        page.m_nCompare = c.nCompare;
        page.m_nCondValue = c.nValue;
        page.m_nTotalScore = c.nMinScore;
        WorldEvent event;
        event.m_cgPages.assign(1, page);
        // A second page that always shows is taken when the first does not.
        WorldEventPage fallback = EntryPage(2, "");
        event.m_cgPages.push_back(fallback);
        WorldEventPage* pShown = WorldMapScene::ShownPage(event);
        ASSERT_NE(nullptr, pShown);
        // The world number shows which page was taken: 1 is the page under test and 2 is the
        // fallback.
        EXPECT_EQ(c.bShown ? 1 : 2, pShown->m_nWorldNo);
        // With the fallback removed, a page whose conditions fail leaves no page shown at all, so
        // ShownPage returns null.
        event.m_cgPages.resize(1);
        EXPECT_EQ(c.bShown, WorldMapScene::ShownPage(event) != nullptr);
    }
    // An index out of range must only make a condition fail and must not send the window a close
    // request.
    EXPECT_EQ(0, m_Window.TakeCloseRequests()) << "no bad index closes the Game";
}

TEST_F(WorldMapSceneTest, ClearedAndPassableFollowTheWorldFlags)
{
    g_SaveData.m_vWorldCleared[7] = 1;
    WorldEventPage page = EntryPage(7, "");
    EXPECT_TRUE(WorldMapScene::IsCleared(&page));
    EXPECT_TRUE(WorldMapScene::CanPass(&page));
    // 8 is an uncleared world, 1000 and 123456 lie past the flags, and -1 is negative. None of
    // them counts as cleared, but m_bPassUncleared alone lets the cursor pass.
    for (int32_t nWorld : {8, 1000, -1, 123456}) {
        SCOPED_TRACE(nWorld);
        page.m_nWorldNo = nWorld;
        page.m_bPassUncleared = 0;
        EXPECT_FALSE(WorldMapScene::IsCleared(&page));
        EXPECT_FALSE(WorldMapScene::CanPass(&page));
        page.m_bPassUncleared = 1;
        EXPECT_TRUE(WorldMapScene::CanPass(&page));
    }
    EXPECT_FALSE(WorldMapScene::CanPass(nullptr));
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

TEST_F(WorldMapSceneTest, ABlockedChipTurnsTheCursorWithoutMovingIt)
{
    WorldMapScene& map = OpenMap();
    EXPECT_EQ(5, Cursor().m_nColumn);
    // The view follows the cursor: at cell (5, 5) it is (-4, -2), and one step up to row 4 makes
    // m_nViewY -3.
    EXPECT_EQ(-4, map.m_nViewX);
    EXPECT_EQ(-2, map.m_nViewY);
    Press(DIR_RIGHT, 0);
    EXPECT_EQ(5, Cursor().m_nColumn);
    EXPECT_EQ(5, Cursor().m_nRow);
    EXPECT_EQ(MAP_FACING_RIGHT, map.m_nFacing);
    // A bump only turns the scene's facing; the saved facing is written when the cursor actually
    // moves, as the step up shows.
    EXPECT_EQ(MAP_FACING_DOWN, g_SaveData.m_nFacing) << "the stored facing changes only with a move";
    Press(DIR_UP, 0);
    EXPECT_EQ(4, Cursor().m_nRow);
    EXPECT_EQ(MAP_FACING_UP, g_SaveData.m_nFacing);
    // m_nPrevY keeps the row the cursor left (5). The failed-stage and cancel paths step the
    // cursor back using these saved values.
    EXPECT_EQ(5, g_SaveData.m_nPrevY);
    EXPECT_EQ(-3, map.m_nViewY);
    // The map's edge holds the cursor.
    for (int i = 0; i < 6; ++i) Press(DIR_UP, 0);
    EXPECT_EQ(0, Cursor().m_nRow);
    EXPECT_EQ(MAP_CURSOR_SCREEN_X, Cursor().m_nX);
    EXPECT_EQ(MAP_CURSOR_SCREEN_Y, Cursor().m_nY);
}

TEST_F(WorldMapSceneTest, AnEventThatBlocksTheWayTurnsTheCursorBack)
{
    WorldEventPage wall = EntryPage(0, "");
    wall.m_nType = WORLD_PAGE_BLOCKS_WAY;
    PlaceEvent(4, 5, wall);
    OpenMap();
    Press(DIR_LEFT, 0);
    EXPECT_EQ(5, Cursor().m_nColumn);
}

TEST_F(WorldMapSceneTest, AnUnclearedEntryOpensTheConfirmationAndCancelStepsBack)
{
    // The page names a stage file that does not exist, so the confirmation must report the load
    // failure.
    PlaceEvent(4, 5, EntryPage(1, "data\\stg4\\Missing-1.stg4"));
    WorldMapScene& map = OpenMap();
    Step(DIR_LEFT, 0);
    // Stepping onto an uncleared entry moves the cursor onto the entry, stores map X 4 and enters
    // state 2, the confirmation.
    EXPECT_EQ(2, map.m_nState);
    EXPECT_EQ(4, g_SaveData.m_nMapX);
    MenuRequests().clear();
    // An input-free step shows the confirmation: sound 1 plays and one box names the missing file.
    Step(0, 0);
    EXPECT_EQ(std::vector<int>{1}, Sounds());
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("ステージファイル data\\stg4\\Missing-1.stg4 が読み込めません！", Boxes()[0].text);
    EXPECT_EQ(1, Cursor().m_nRow) << "the cursor starts on the cancel line";
    // Row 1 is the cancel line, which sits 16 pixels below the box line at 260.
    EXPECT_EQ(260 + 16, Cursor().m_nY);
    EXPECT_EQ(SystemTextColumnX(304, 10, 2, 1), Cursor().m_nX);
    std::vector<std::string> texts = TextsOn("BackBuffer");
    bool bPrompt = false;
    for (const std::string& s : texts) bPrompt = bPrompt || s.find("ステージに挑む") != std::string::npos;
    EXPECT_TRUE(bPrompt);
    // 0x2 cancels: state 1 returns, the cursor goes back to column 5 and the confirmation's cursor
    // level is removed, leaving depth 1.
    Press(0, 0x2);
    EXPECT_EQ(1, map.m_nState);
    EXPECT_EQ(5, Cursor().m_nColumn) << "the cursor steps back to the cell it came from";
    EXPECT_EQ(1, GameMenuCursor.Depth());
    // Deciding on a stage that did not load leaves as cancel does.
    Step(DIR_LEFT, 0);
    Step(0, 0);
    Press(DIR_UP, 0);
    EXPECT_EQ(0, Cursor().m_nRow);
    // Row 0 with 0x1 decides, but a stage that failed to load gives the same result as cancel.
    Press(0, 0x1);
    EXPECT_EQ(1, map.m_nState);
    EXPECT_EQ(5, Cursor().m_nColumn);
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

TEST_F(WorldMapSceneTest, AClearedEntryThatCannotBePlayedAgainIgnoresDecide)
{
    g_SaveData.m_vWorldCleared[2] = 1;
    PlaceEvent(5, 5, EntryPage(2, "data\\stg4\\W2-1.stg4"));
    WorldMapScene& map = OpenMap();
    MenuRequests().clear();
    // A cleared entry without m_bPlayAfterClear ignores decide: the state stays 1 and no sound
    // plays.
    Press(0, 0x1);
    EXPECT_EQ(1, map.m_nState);
    EXPECT_TRUE(Sounds().empty());
    // The flag is changed on the page held in ProjectWorldMap, so the scene that is already open
    // sees it on the next press.
    ProjectWorldMap.m_cgEvents[0].m_cgPages[0].m_bPlayAfterClear = 1;
    Press(0, 0x1);
    EXPECT_EQ(2, map.m_nState);
}

TEST_F(WorldMapSceneTest, DecidingTheLoadedStageSetsTheProgressUpForPlay)
{
    // The file is written under the numbered name _501, while the page names the base path
    // "W3-1.stg4".
    WriteHeroStage("data\\stg4\\W3-1.stg4_501");
    ProjectSystemData.m_cgStartLives[GAME_STORY] = 5;
    ProjectSystemData.m_cgInfiniteLives[GAME_STORY] = 0;
    ProjectSystemData.m_bReturnToMapOnDeath = 0;
    g_SaveData.m_nLivesLeft = 2;
    g_SaveData.m_vWorldCleared[3] = 1;  // cleared and playable again: no start at fade-in
    WorldEventPage page = EntryPage(3, "data\\stg4\\W3-1.stg4");
    page.m_bPlayAfterClear = 1;
    PlaceEvent(5, 5, page);
    WorldMapScene& map = OpenMap();
    // The entry under the cursor sets m_sStageFile as soon as the map opens, before any decide.
    EXPECT_EQ("data\\stg4\\W3.", g_SaveData.m_sStageFile) << "the entry data names the stage";
    Press(0, 0x1);
    ASSERT_EQ(2, map.m_nState);
    EXPECT_TRUE(Boxes().empty());
    // Up moves to the decide line; the decide step then loads the stage, enters state 3 and sets
    // play as the next scene.
    Press(DIR_UP, 0);
    Step(0, 0x1);
    EXPECT_EQ(3, map.m_nState);
    EXPECT_EQ(SCENE_PLAY, g_SceneManager.m_nNextScene);
    EXPECT_EQ(3, g_SaveData.m_nStageNo);
    EXPECT_EQ(1, g_SaveData.m_nSeqNo);
    EXPECT_EQ(1, g_SaveData.m_bSequence);
    EXPECT_EQ(0, g_SaveData.m_pMapEntry);
    EXPECT_EQ(0, g_SaveData.m_nMapEntryPage);
    // With no return to the map on death, the lives are the start lives (5) and the lives left
    // stay at 2.
    EXPECT_EQ(5, g_SaveData.m_nLives);
    EXPECT_EQ(2, g_SaveData.m_nLivesLeft);
    // Returning to the map after each death: the lives left and one more.
    ProjectSystemData.m_bReturnToMapOnDeath = 1;
    // When the player returns to the map after each death, the lives are the lives left plus one:
    // 2 + 1 = 3.
    map.StartEntryStage();
    EXPECT_EQ(3, g_SaveData.m_nLives);
    ProjectSystemData.m_cgInfiniteLives[GAME_STORY] = 1;
    // Infinite lives override both rules and set the UNLIMITED_LIVES mark.
    map.StartEntryStage();
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLives);
}

TEST_F(WorldMapSceneTest, TheMapStartsAnUnfinishedEntryItOpensOn)
{
    WriteHeroStage("data\\stg4\\W1-1.stg4_501");
    PlaceEvent(5, 5, EntryPage(1, "data\\stg4\\W1-1.stg4"));
    // Opening in state 3 on an uncleared entry starts its stage right away and records the cursor
    // column in m_nPrevX.
    WorldMapScene& map = static_cast<WorldMapScene&>(Open(SCENE_WORLD_MAP, 3));
    EXPECT_EQ(3, map.m_nState);
    EXPECT_EQ(SCENE_PLAY, g_SceneManager.m_nNextScene);
    EXPECT_EQ(1, g_SaveData.m_nStageNo);
    EXPECT_EQ(5, g_SaveData.m_nPrevX);
}

TEST_F(WorldMapSceneTest, BackFromAFailedStageTheCursorStepsOffTheEntry)
{
    PlaceEvent(5, 5, EntryPage(1, "data\\stg4\\W1-1.stg4"));
    // When the map comes back from a failed stage, it clears the flag and puts the cursor on the
    // stored cell (5, 6), off the entry, so no box opens.
    g_SaveData.m_bBackFromStage = 1;
    g_SaveData.m_nPrevX = 5;
    g_SaveData.m_nPrevY = 6;
    OpenMap();
    EXPECT_EQ(0, g_SaveData.m_bBackFromStage);
    EXPECT_EQ(6, Cursor().m_nRow);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WorldMapSceneTest, CancelOpensTheMenuWithThePositionStored)
{
    WorldMapScene& map = OpenMap();
    Press(DIR_DOWN, 0);
    MenuRequests().clear();
    // Cancel plays sound 4, ends the scene and moves to the menu. The cursor's cell (5, 6) is
    // stored as the map position first.
    Step(0, 0x2);
    EXPECT_EQ(std::vector<int>{4}, Sounds());
    EXPECT_EQ(3, map.m_nState);
    EXPECT_EQ(SCENE_WORLD_MAP_MENU, g_SceneManager.m_nNextScene);
    EXPECT_EQ(5, g_SaveData.m_nMapX);
    EXPECT_EQ(6, g_SaveData.m_nMapY);
}

TEST_F(WorldMapSceneTest, TheAutosaveWritesTheSlotAfterPlay)
{
    g_SaveData.m_bAutoSave = 1;
    // Slot 2 is written as Story03.dat in the story folder, because the file number is the slot
    // plus one.
    g_SaveData.m_nLastSlot = 2;
    g_SaveData.m_nWorldScore = 77;
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    OpenMap();
    // Coming from the title writes no save.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("user_data\\story\\Story03.dat")) << "not after the title";
    // DestroyAll drops the open map so the next Open builds a new scene that checks the previous
    // scene again.
    g_SceneManager.DestroyAll();
    g_SceneManager.m_nPrevScene = SCENE_PLAY;
    OpenMap();
    SaveData read;
    ASSERT_TRUE(read.Load("user_data\\story\\Story03.dat"));
    EXPECT_EQ(77, read.m_nWorldScore);
    EXPECT_EQ(1, read.m_bAutoSave);
    EXPECT_EQ(5, read.m_nMapX);
}

TEST_F(WorldMapSceneTest, TheLivesBoxShowsUnlimitedLivesAsOneSign)
{
    ProjectSystemData.m_bShowLivesOnMap = 1;
    struct Case {
        int32_t nLives;
        const char* szText;
        int32_t nFrameX;
    };
    // The box frame is 16 pixels narrower for the one-sign "∞" than for the two digits "12", and
    // the text is drawn 16 pixels right of the frame.
    for (const Case& c : {Case{UNLIMITED_LIVES, "∞", 605 - 16}, Case{12, "12", 605 - 32}}) {
        SCOPED_TRACE(c.szText);
        g_SaveData.m_nLivesLeft = c.nLives;
        g_SceneManager.DestroyAll();
        OpenMap();
        // One step draws a frame, so the lives text appears among the Null back end's current draw
        // operations.
        Step(0, 0);
        bool bFound = false;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strTarget == "BackBuffer" && op.strText == c.szText) {
                bFound = true;
                EXPECT_EQ(c.nFrameX + 16, op.rcDest.left);
                EXPECT_EQ(19, op.rcDest.top);
            }
        }
        EXPECT_TRUE(bFound);
    }
}

}  // namespace
