// The world-map menu on the Null back end: its items, the save into a slot and the
// slot file read back, the slot cursor, autosave on and off, the prompt without a
// known slot, back and the title prompt.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/MenuScenes.h"
#include "game/base/SaveSlots.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace {

using kstest::MenuRequests;
using kstest::MenuSceneTest;

// A path counts as present when it has any attributes, so a folder counts as well as a file.
bool FileExists(const char* szPath)
{
    return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES;
}

// Contains is true when any text holds strPart as a substring.
bool Contains(const std::vector<std::string>& texts, const std::string& strPart)
{
    for (const std::string& s : texts)
        if (s.find(strPart) != std::string::npos) return true;
    return false;
}

class WorldMapMenuSceneTest : public MenuSceneTest {
protected:
    WorldMapMenuScene& OpenMenu() { return static_cast<WorldMapMenuScene&>(Open(SCENE_WORLD_MAP_MENU)); }
    // The menu item at shown row nRow decided.
    void DecideRow(int32_t nRow)
    {
        Step(0, 0);
        while (Cursor().m_nRow < nRow) Press(DIR_DOWN, 0);
        Press(0, 0x1);
    }
};

TEST_F(WorldMapMenuSceneTest, WithoutEnabledItemsOnlySaveIsShown)
{
    // With every map-menu item disabled, the menu still keeps save as its single item.
    for (SystemMenuItem& item : ProjectSystemData.m_cgMapMenu) item.m_bEnabled = 0;
    WorldMapMenuScene& menu = OpenMenu();
    EXPECT_EQ(1, menu.m_nItemCount);
    EXPECT_EQ(MAP_MENU_SAVE, menu.m_nItems[0]);
    Step(0, 0);
    const std::vector<std::string> texts = TextsOn("BackBuffer");
    EXPECT_TRUE(Contains(texts, "セーブ"));
    EXPECT_FALSE(Contains(texts, "もどる"));
    EXPECT_FALSE(Contains(texts, "タイトルへ"));
}

TEST_F(WorldMapMenuSceneTest, EachItemLeadsToItsState)
{
    // With autosave disabled the rows are save, back and the title prompt. Save leads to state 2,
    // back to state 6 with the world map as the next scene, and the title prompt to state 5.
    ProjectSystemData.m_cgMapMenu[MAP_MENU_AUTO_SAVE].m_bEnabled = 0;
    struct Case {
        int32_t nRow;
        int32_t nState;
        int32_t nNextScene;
    };
    for (const Case& c : {Case{0, 2, SCENE_WORLD_MAP_MENU}, Case{1, 6, SCENE_WORLD_MAP},
                          Case{2, 5, SCENE_WORLD_MAP_MENU}}) {
        SCOPED_TRACE(c.nRow);
        // Each case destroys the scenes and resets the menu cursor levels, so the menu opens fresh
        // on row 0.
        g_SceneManager.DestroyAll();
        GameMenuCursor.ResetLevels();
        WorldMapMenuScene& menu = OpenMenu();
        EXPECT_EQ(3, menu.m_nItemCount);
        DecideRow(c.nRow);
        EXPECT_EQ(c.nState, menu.m_nState);
        EXPECT_EQ(c.nNextScene, g_SceneManager.m_nNextScene) << "back asks for the map";
    }
}

TEST_F(WorldMapMenuSceneTest, SavingIntoSlotOneWritesTheProgressWithTheMapPosition)
{
    g_SaveData.m_nMapX = 12;
    g_SaveData.m_nMapY = 3;
    g_SaveData.m_nWorldScore = 450;
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(0);
    ASSERT_EQ(2, menu.m_nState);
    EXPECT_EQ(0, Cursor().m_nRow) << "no save yet: the first row";
    // Ten slot rows are shown at once.
    EXPECT_EQ(10, menu.m_nSlotRows);
    Press(0, 0x1);
    EXPECT_EQ(1, Cursor().m_nRow) << "the confirmation starts on its cancel line";
    Press(DIR_UP, 0);
    MenuRequests().clear();
    Press(0, 0x1);
    // Choosing yes saves into slot index 0 with sound 5 only. It sets the last slot to 0, and the
    // slot file holds the map position, the world score and the last slot.
    EXPECT_EQ(std::vector<int>{5}, Sounds());
    EXPECT_EQ(0, g_SaveData.m_nLastSlot);
    SaveData read;
    ASSERT_TRUE(read.Load("user_data\\story\\Story01.dat"));
    EXPECT_EQ(12, read.m_nMapX);
    EXPECT_EQ(3, read.m_nMapY);
    EXPECT_EQ(450, read.m_nWorldScore);
    EXPECT_EQ(0, read.m_nLastSlot);
    EXPECT_EQ(1, SaveSlotList[0].m_bUsed);
    // Back in the list, then the main menu with its cursor where it was.
    Press(0, 0x2);
    EXPECT_EQ(1, menu.m_nState);
    EXPECT_EQ(1, GameMenuCursor.Depth());
}

TEST_F(WorldMapMenuSceneTest, TheSlotListOpensOnTheSlotSavedLast)
{
    g_SaveData.m_nLastSlot = 98;
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(0);
    EXPECT_EQ(98, Cursor().m_nRow);
    // The list opens on row 98, the last slot. The top is 89, so that row is the tenth and last
    // one shown: 98 - 9 = 89. The cursor y is 160 + 16 * 9 = 304, and down cannot move past the
    // last slot.
    EXPECT_EQ(89, menu.m_nSlotTop);
    EXPECT_EQ(160 + 16 * 9, Cursor().m_nY);
    EXPECT_EQ(152, Cursor().m_nX);
    Press(DIR_DOWN, 0);
    EXPECT_EQ(98, Cursor().m_nRow);
}

TEST_F(WorldMapMenuSceneTest, AutosaveWithoutASlotShowsTheNoticeAndSavesNothing)
{
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(1);
    ASSERT_EQ(3, menu.m_nState);
    Step(0, 0);
    // With no last slot, sub-step 2 shows the notice that the save target is unknown. Deciding
    // returns to the menu, autosave stays off and no slot file is written.
    EXPECT_EQ(2, menu.m_nSubStep);
    EXPECT_TRUE(Contains(TextsOn("BackBuffer"), "保存先が不明です！一度は「セーブ」して下さい！"));
    Press(0, 0x1);
    EXPECT_EQ(1, menu.m_nState);
    EXPECT_EQ(0, g_SaveData.m_bAutoSave);
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA("user_data\\story\\*.dat", &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hFind);
    if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
}

TEST_F(WorldMapMenuSceneTest, AutosaveOnSavesAtOnceWithTheFlagOn)
{
    g_SaveData.m_nLastSlot = 4;
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(1);
    Step(0, 0);
    // While autosave is off the setting opens on row 1, so pressing up picks on. Deciding saves at
    // once to Story05.dat, the file for last slot 4, with autosave stored as on.
    EXPECT_EQ(1, Cursor().m_nRow) << "the cursor on the setting: off";
    Press(DIR_UP, 0);
    Press(0, 0x1);
    EXPECT_EQ(1, menu.m_nState);
    EXPECT_EQ(1, g_SaveData.m_bAutoSave);
    SaveData read;
    ASSERT_TRUE(read.Load("user_data\\story\\Story05.dat"));
    EXPECT_EQ(1, read.m_bAutoSave) << "the slot stores autosave on";
    EXPECT_EQ(4, read.m_nLastSlot);
    // Off saves nothing more.
    DeleteFileA("user_data\\story\\Story05.dat");
    DecideRow(1);
    Step(0, 0);
    // With autosave now on the setting opens on row 0, so pressing down picks off, and switching
    // off writes no file.
    EXPECT_EQ(0, Cursor().m_nRow);
    Press(DIR_DOWN, 0);
    Press(0, 0x1);
    EXPECT_EQ(0, g_SaveData.m_bAutoSave);
    EXPECT_FALSE(FileExists("user_data\\story\\Story05.dat"));
}

// An autosave switched on whose save fails is reported with the error sound
// alone, and autosave stays off.
TEST_F(WorldMapMenuSceneTest, ASaveThatFailsIsReported)
{
    g_SaveData.m_nLastSlot = 4;
    // A folder where the slot file should be: the save cannot replace it.
    CreateDirectoryA("user_data\\story\\Story05.dat", nullptr);
    OpenMenu();
    DecideRow(1);
    Step(0, 0);
    Press(DIR_UP, 0);
    MenuRequests().clear();
    Press(0, 0x1);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].text.find("の保存に失敗しました！"));
    EXPECT_EQ(std::vector<int>({3}), Sounds());
    EXPECT_EQ(0, g_SaveData.m_bAutoSave);
    EXPECT_EQ(4, g_SaveData.m_nLastSlot);
}

// A save into a slot that fails keeps the last slot where it was (the slot list
// opens there next time) and sounds the error alone, not the save sound too.
TEST_F(WorldMapMenuSceneTest, AFailedSaveIntoASlotKeepsTheLastSlot)
{
    g_SaveData.m_nLastSlot = 1;
    CreateDirectoryA("user_data\\story\\Story03.dat", nullptr);
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(0);
    ASSERT_EQ(2, menu.m_nState);
    // The list opens on the last slot, row 1. Pressing down reaches row 2, whose file path is
    // blocked by a folder, and up then decide answers yes to the confirmation.
    ASSERT_EQ(1, Cursor().m_nRow);
    Press(DIR_DOWN, 0);
    Press(0, 0x1);
    Press(DIR_UP, 0);
    MenuRequests().clear();
    Press(0, 0x1);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(std::vector<int>({3}), Sounds());
    EXPECT_EQ(1, g_SaveData.m_nLastSlot);
    EXPECT_EQ(0, SaveSlotList[2].m_bUsed);
}

TEST_F(WorldMapMenuSceneTest, TheTitlePromptStartsOnCancelAndReturnsToTheMenu)
{
    WorldMapMenuScene& menu = OpenMenu();
    DecideRow(3);
    ASSERT_EQ(5, menu.m_nState);
    Step(0, 0);
    // The title prompt opens on its cancel row 1. Deciding cancel returns to state 1 with the menu
    // cursor back on row 3.
    EXPECT_EQ(1, Cursor().m_nRow);
    Press(0, 0x1);
    EXPECT_EQ(1, menu.m_nState);
    Step(0, 0);
    EXPECT_EQ(3, Cursor().m_nRow) << "the menu cursor where it was";
    Press(0, 0x1);
    Press(DIR_UP, 0);
    // Up moves to yes and a step with button 0x1 decides it: state 6 asks for the title scene.
    Step(0, 0x1);
    EXPECT_EQ(6, menu.m_nState);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
    // The scene change is stepped for at most 40 frames, so the loop ends even if the scene never
    // changes. The menu then lies behind as the previous scene, with its state reset to -1.
    for (int i = 0; i < 40 && g_SceneManager.m_nScene == SCENE_WORLD_MAP_MENU; ++i) Step(0, 0);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
    EXPECT_EQ(SCENE_WORLD_MAP_MENU, g_SceneManager.m_nPrevScene);
    EXPECT_EQ(-1, menu.m_nState) << "the menu starts afresh next time";
}

}  // namespace
