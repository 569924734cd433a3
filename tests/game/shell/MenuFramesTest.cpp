// The frames of the menu scenes compared operation by operation with the Null back
// end's frame log: the world map (its work surface of chips and events, then the
// screen with the cursor, the lives box, the ranking window, the world name and
// score line, and the ranking buttons 3 and 4), the world-map menu with its total
// score box, the challenge list and the option rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/WorldMapData.h"
#include "game/shell/MenuSceneHelpers.h"
#include "game/shell/MenuScenes.h"
#include "game/base/Ranking.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace {

using kstest::MenuSceneTest;

std::string Base(const std::string& s)
{
    const size_t n = s.find_last_of('\\');
    return n == std::string::npos ? s : s.substr(n + 1);
}

std::string At(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top);
}

std::string Size(const RECT& rc)
{
    return std::to_string(rc.right - rc.left) + "x" + std::to_string(rc.bottom - rc.top);
}

// One operation as a line: what it draws, from where, at which place.
std::string Line(const NULLDRAWOP& op)
{
    if (op.strOp == "Font::Draw") return "text " + op.strText + " at " + At(op.rcDest);
    if (op.strOp == "DDBltFramed") return "frame at " + At(op.rcDest) + " " + Size(op.rcDest);
    if (op.strOp == "DDFillSurface") return "fill " + std::to_string(op.nColor);
    if (op.strOp == "DDFillRect") return "fillrect " + std::to_string(op.nColor) + " at " + At(op.rcDest) + " " + Size(op.rcDest);
    if (op.strOp == "DDBlt") {
        const std::string strSource = !op.strSource.empty() ? Base(op.strSource)
                                      : op.nSource >= 0     ? "#" + std::to_string(op.nSource)
                                                            : "list";
        return "blt " + strSource + " at " + At(op.rcDest) + " " + Size(op.rcDest) + " from " + At(op.rcSrc) +
               (op.nFlags ? " keyed" : "");
    }
    return op.strOp;
}

// The lines drawn onto the back buffer, onto a fixed surface, or onto the scene's
// own surfaces (outside the table).
std::vector<std::string> LinesOnBackBuffer()
{
    std::vector<std::string> lines;
    for (const NULLDRAWOP& op : DDNullCurrentOps())
        if (op.strTarget == "BackBuffer") lines.push_back(Line(op));
    return lines;
}
std::vector<std::string> LinesOnSlot(int32_t nSlot)
{
    std::vector<std::string> lines;
    for (const NULLDRAWOP& op : DDNullCurrentOps())
        if (op.nTarget == nSlot && op.strTarget != "BackBuffer") lines.push_back(Line(op));
    return lines;
}
std::vector<std::string> LinesOnSceneSurfaces()
{
    std::vector<std::string> lines;
    for (const NULLDRAWOP& op : DDNullCurrentOps())
        if (op.nTarget < 0 && op.strTarget != "BackBuffer") lines.push_back(Line(op));
    return lines;
}

const char* const STAGE = "data\\stg4\\Forest.stg4";

class MenuFramesTest : public MenuSceneTest {
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        g_SceneManager.m_bRanking = 1;
    }
};

// ---- The world map

class WorldMapFramesTest : public MenuFramesTest {
protected:
    void SetUp() override
    {
        MenuFramesTest::SetUp();
        WorldMapData& map = ProjectWorldMap;
        for (int32_t& nChip : map.m_cgCells) nChip = 5;
        map.m_cgCells[map.CellIndex(0, 0)] = 7;
        map.m_cgChips[7].m_nGraphic = 8;  // column 3, row 1 of the chip sheet
        map.m_nBackColour = 30;
        // The cursor stands on a cleared entry (world 1); another event of world 2
        // (not cleared) lies two cells to the right; a third shows no page.
        WorldEventPage entry;
        entry.m_nType = WORLD_PAGE_STAGE_ENTRY;
        entry.m_nWorldNo = 1;
        entry.m_nGraphic = 1;
        entry.m_bPlayAfterClear = 1;
        entry.m_strWorldName = "はじまりの森";
        entry.m_strStartStage = STAGE;
        WorldEventPage other = entry;
        other.m_nWorldNo = 2;
        other.m_nGraphic = 3;
        WorldEventPage hidden = entry;
        hidden.m_nNeedWorld = 5;
        for (auto place : {std::make_pair(5, 5), std::make_pair(7, 5), std::make_pair(9, 9)}) {
            WorldEvent event;
            event.m_nX = place.first;
            event.m_nY = place.second;
            event.m_cgPages.assign(1, place.first == 5 ? entry : place.first == 7 ? other : hidden);
            map.m_cgEvents.push_back(event);
        }
        g_SaveData.m_vWorldCleared[1] = 1;
        g_SaveData.m_nMapX = g_SaveData.m_nMapY = 5;
        g_SaveData.m_nFacing = 2;  // left
        g_SaveData.m_nLivesLeft = 3;
        g_SaveData.SetStageFile(STAGE);
        g_SaveData.UpdateEntryValue(g_SaveData.m_sStageFile.c_str(), 450);
        g_SaveData.m_bShowRanking = 1;
        g_SaveData.m_nRankingKind = 0;
        ProjectSystemData.m_bShowLivesOnMap = 1;
        ProjectSystemData.m_bStoryHighScore = 1;
        RankingFlagsEntry& story = ProjectSystemData.m_cgRankings[GAME_STORY];
        story.m_bEnabled = 1;
        story.m_cgKinds.assign({1, 0, 1, 0, 0});
        g_SceneManager.m_nPlayMode = GAME_STORY;
    }
    WorldMapScene& OpenMap() { return static_cast<WorldMapScene&>(Open(SCENE_WORLD_MAP)); }
    // The screen of the map: the work surface, the cursor of a look and facing
    // source, the lives box, the ranking window (when shown) and the entry's texts.
    static std::vector<std::string> Screen(int32_t nSourceX, bool bRanking)
    {
        std::vector<std::string> lines = {
            "blt #67 at 0,0 640x480 from 0,0",
            "blt Accessory.bmp at 288,224 32x32 from " + std::to_string(nSourceX) + ",96 keyed",
            "frame at 589,17 32x20",
            "blt Accessory.bmp at 589,19 16x16 from 0,48 keyed",
            "text 3 at 605,19",
        };
        if (bRanking) lines.push_back("blt list at 367,64 272x352 from 0,0 keyed");
        // The name ("はじまりの森", six characters) at y 184 over the score line, and
        // "スコア" with 450 centred on 304 at y 204.
        lines.push_back("frame at 256,184 96x16");
        lines.push_back("text はじまりの森 at 256,184");
        lines.push_back("frame at 256,204 96x16");
        lines.push_back("text スコア450 at 256,204");
        return lines;
    }
};

TEST_F(WorldMapFramesTest, TheScreenDrawsCursorLivesRankingAndEntryTexts)
{
    WorldMapScene& map = OpenMap();
    map.m_nSpriteDraws = 0;
    Step(0, 0);
    // Facing left: the source (64, 96), for 40 draws, then 32 to the right.
    EXPECT_EQ(Screen(64, true), LinesOnBackBuffer());
    for (int32_t i = 1; i < 40; ++i) Step(0, 0);
    Step(0, 0);
    EXPECT_EQ(Screen(96, true), LinesOnBackBuffer());
    for (int32_t i = 1; i < 40; ++i) Step(0, 0);
    Step(0, 0);
    EXPECT_EQ(Screen(64, true), LinesOnBackBuffer());
}

// The work surface: the background colour, the chips of the view's cells inside
// the map, then the events with a shown page (cleared in the second column).
TEST_F(WorldMapFramesTest, TheMapDrawsChipsThenEventsIntoItsWorkSurface)
{
    OpenMap();
    // A step down moves the view: the map is drawn again.
    Step(DIR_DOWN, 0);
    const std::vector<std::string> lines = LinesOnSlot(MENU_SURFACE_MAP_WORK);
    // The cursor at (5, 6): the view's top left cell is (-4, -1); map cells 0..19 x
    // 0..13 are in view, at (32 (x + 4), 32 (y + 1)).
    std::vector<std::string> expected = {"fill 30"};
    for (int32_t y = 0; y <= 13; ++y) {
        for (int32_t x = 0; x <= 15; ++x) {
            const bool bSeven = x == 0 && y == 0;
            expected.push_back("blt WorldMapChip.bmp at " + std::to_string(32 * (x + 4)) + "," +
                               std::to_string(32 * (y + 1)) + " 32x32 from " + (bSeven ? "96,32" : "0,32") + " keyed");
        }
    }
    expected.push_back("blt WorldEvent.bmp at 288,192 32x32 from 32,32 keyed");
    expected.push_back("blt WorldEvent.bmp at 352,192 32x32 from 0,96 keyed");
    EXPECT_EQ(expected, lines);
}

// Button 3 switches the ranking window off and on, button 4 steps to the next
// ranking kind the mode keeps (score, then clear time), each with sound 6.
TEST_F(WorldMapFramesTest, RankingButtonsThreeAndFourSwitchTheWindowAndTheKind)
{
    WorldMapScene& map = OpenMap();
    map.m_nSpriteDraws = 0;
    kstest::MenuRequests().clear();
    Step(0, 0x4);
    EXPECT_EQ(0, g_SaveData.m_bShowRanking);
    EXPECT_EQ(Screen(64, false), LinesOnBackBuffer());
    Step(0, 0);
    Step(0, 0x4);
    EXPECT_EQ(1, g_SaveData.m_bShowRanking);
    Step(0, 0);
    Step(0, 0x8);
    EXPECT_EQ(2, g_SaveData.m_nRankingKind);
    // The window is drawn anew with the clear-time ranking.
    const std::vector<std::string> window = LinesOnSceneSurfaces();
    ASSERT_GE(window.size(), 3u);
    EXPECT_EQ("fill 0", window[0]);
    EXPECT_EQ("frame at 1,1 270x350", window[1]);
    EXPECT_EQ("text ランキング    クリア時間 at 0,0", window[2]);
    EXPECT_EQ(std::vector<int>({6, 6, 6}), Sounds());
    // Without the mode's ranking entry button 3 leaves the window off, silently.
    ProjectSystemData.m_cgRankings[GAME_STORY].m_bEnabled = 0;
    kstest::MenuRequests().clear();
    Step(0, 0);
    Step(0, 0x4);
    EXPECT_EQ(0, g_SaveData.m_bShowRanking);
    EXPECT_TRUE(Sounds().empty());
}

// ---- The world-map menu

TEST_F(MenuFramesTest, TheWorldMapMenuDrawsItsWindowItemsTotalScoreAndCursor)
{
    ProjectSystemData.m_bStoryTotalScore = 1;
    g_SaveData.m_nWorldScore = 12345;
    Open(SCENE_WORLD_MAP_MENU);
    Step(0, 0);
    Step(DIR_DOWN, 0);
    // Four items, the longest six characters: 112 x 64 at (264, 192); the texts at
    // x 280; "トータルスコア" with five digits: 16 x 12 wide, centred on 320 at y 260.
    const std::vector<std::string> expected = {
        "fill 16",
        "frame at 264,192 112x64",
        "text セーブ at 280,192",
        "text オートセーブ at 280,208",
        "text もどる at 280,224",
        "text タイトルへ at 280,240",
        "frame at 224,260 192x16",
        "text トータルスコア12345 at 224,260",
        "blt Accessory.bmp at 264,208 16x16 from 64,0 keyed",
    };
    EXPECT_EQ(expected, LinesOnBackBuffer());
    // Without a score (or without the setting) no box.
    g_SaveData.m_nWorldScore = 0;
    Step(0, 0);
    const std::vector<std::string> lines = LinesOnBackBuffer();
    EXPECT_EQ(7u, lines.size());
}

// ---- The challenge list

TEST_F(MenuFramesTest, TheChallengeListDrawsRowsSignsScoresAndTheRanking)
{
    ProjectSystemData.m_nChallengeWorlds = 12;
    ProjectSystemData.m_bAllWorldsOpen = 0;
    ProjectSystemData.m_bChallengeHighScore = 1;
    ProjectSystemData.m_bChallengeTotalScore = 1;
    ProjectSystemData.m_cgRankings[GAME_CHALLENGE].m_bEnabled = 1;
    g_SaveData.m_vChallenge.Resize(12);
    g_SaveData.m_nChallengeOpen = 3;
    g_SaveData.m_vChallenge[1].m_bCleared = 1;
    g_SaveData.m_vChallenge[1].m_nBestScore = 700;
    g_SaveData.m_nWorldScore = 900;
    g_SaveData.m_bShowRanking = 0;
    g_SceneManager.m_nPlayMode = GAME_CHALLENGE;
    DDNullClearLog();
    Open(SCENE_CHALLENGE);
    Step(0, 0);
    // The back buffer: the screen surface, then the cursor at (32, 160).
    EXPECT_EQ((std::vector<std::string>{"blt list at 0,0 640x480 from 0,0",
                                        "blt Accessory.bmp at 32,160 32x32 from 0,0 keyed"}),
              LinesOnBackBuffer());
    // The screen surface, drawn again when the selection moves.
    Step(DIR_DOWN, 0);
    const std::vector<std::string> expected = {
        "fill 0",
        "frame at 1,1 638x478",
        "text チャレンジ at 240,32",
        "text トータルスコア900 at 240,88",
        "text          ハイスコア at 32,128",
        "text ワールド1 at 64,160",
        "text 0 at 320,160",
        "text ワールド2 at 64,192",
        "blt Accessory.bmp at 256,192 32x32 from 96,0 keyed",
        "text 700 at 320,192",
        "text ワールド3 at 64,224",
        "text 0 at 320,224",
    };
    EXPECT_EQ(expected, LinesOnSceneSurfaces());
    EXPECT_EQ((std::vector<std::string>{"blt list at 0,0 640x480 from 0,0",
                                        "blt Accessory.bmp at 32,192 32x32 from 0,0 keyed"}),
              LinesOnBackBuffer());
    // With the ranking shown: no high-score heading, the ranking at (292, 108).
    Step(0, 0);
    Step(0, 0x4);
    const std::vector<std::string> ranked = LinesOnSceneSurfaces();
    ASSERT_GE(ranked.size(), 5u);
    EXPECT_EQ("text ワールド1 at 64,160", ranked[4]);
    bool bRanking = false;
    for (const std::string& s : ranked) bRanking = bRanking || s == "frame at 293,109 270x350";
    EXPECT_TRUE(bRanking);
}

// ---- The options

TEST_F(MenuFramesTest, TheOptionRowsShowEachItemsTextAndValue)
{
    GameOptions.SetDefaults();
    GameOptions.m_nColor = 4;
    GameOptions.m_bMusic = 0;
    GameOptions.m_nVolume = 9;
    GameOptions.m_nRegisterMode = 1;
    GameOptions.m_strRegisterName = "xyz";
    DDNullClearLog();
    Open(SCENE_OPTION);
    Step(0, 0);
    Step(DIR_DOWN, 0);
    Step(0, 0x1);  // the music item: editing
    Step(DIR_UP, 0);  // on
    const std::vector<std::string> expected = {
        "fill 0",
        "frame at 1,1 638x478",
        "text オプション at 240,32",
        "text カラー at 64,96",
        "text 4 at 208,96",
        "text BGM at 64,112",
        "text ON at 208,112",
        "text SE at 64,128",
        "text 9 at 208,128",
        "text ランキング登録 at 64,144",
        "text 手動登録（登録名固定） at 208,144",
        "text ランキング登録名 at 64,160",
        "text xyz at 208,160",
        "text もどる at 64,176",
        "text  at 208,176",  // "もどる" has no value
    };
    EXPECT_EQ(expected, LinesOnSceneSurfaces());
    // The back buffer: the surface, the list cursor in its second look at the item
    // and the value cursor at x 192.
    EXPECT_EQ((std::vector<std::string>{"blt list at 0,0 640x480 from 0,0",
                                        "blt Accessory.bmp at 48,112 16x16 from 80,0 keyed",
                                        "blt Accessory.bmp at 192,112 16x16 from 64,0 keyed"}),
              LinesOnBackBuffer());
}

}  // namespace
