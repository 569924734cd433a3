/*
 * Runs the title scene: a fade-in, the menu, the save-slot list for Continue, and a fade-out to
 * the scene the chosen item asks for. The menu window is drawn once into its own surface and
 * copied to the back buffer each frame. It is drawn again when a display restore loses its
 * picture. Decide sets the play mode and the progress for the chosen item before asking for the
 * next scene. g_SceneManager carries the game type, the play mode and the next scene across
 * scenes.
 */
#include "game/shell/TitleScene.h"

#include <algorithm>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/GameGlobals.h"
#include "game/base/FreePlay.h"
#include "game/base/GameRequests.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SceneFades.h"
#include "game/base/SaveData.h"
#include "game/base/SaveSlots.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "library/core/AppState.h"
#include "library/core/DbcsText.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"

namespace {

// The STATE_ constants below are indexes into this table.
const Scene::StateFunction TitleStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&TitleScene::Menu),
    static_cast<Scene::StateFunction>(&TitleScene::ChooseSaveSlot),
    &Scene::CallFadeOut,
};
const int32_t TITLE_STATE_COUNT = 4;
const int32_t STATE_MENU = 1;
const int32_t STATE_SAVE_SLOT = 2;
const int32_t STATE_FADE_OUT = 3;

const int32_t TITLE_SURFACES[] = {TITLE_SURFACE_TITLE, TITLE_SURFACE_GAME_MODE, TITLE_SURFACE_ACCESSORY,
                                  TITLE_SURFACE_WINDOW};
const int32_t TITLE_SURFACE_LIST_COUNT = 4;

const int32_t ROW_HEIGHT = 32;        // a menu row, and the cursor's size
const int32_t SLOT_LIST_X = 152;
const int32_t SLOT_LIST_Y = 160;
const int32_t SLOT_ROW_HEIGHT = 16;
const int32_t SLOT_ROWS_MAX = 10;

// Buttons 1 and 2 of the menus: decide and cancel.
const uint16_t BUTTON_DECIDE = 0x1;
const uint16_t BUTTON_CANCEL = 0x2;
const uint16_t TITLE_BUTTON_MASK = BUTTON_DECIDE | BUTTON_CANCEL;

// The system sounds the title plays.
const int32_t SOUND_CURSOR = 0;
const int32_t SOUND_DECIDE = 1;
const int32_t SOUND_CANCEL = 2;
const int32_t SOUND_ERROR = 3;

// The play mode of a replay (the System record's fourth per-mode entries).
const int32_t PLAY_MODE_REPLAY = 3;

InputState& Player1()
{
    return PlayerInputs[0];
}

DDSURFACEDATA& Surface(int32_t nSlot)
{
    return GameSurfaces[nSlot];
}

void CloseGame()
{
    PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
}

// Sets the lives for the mode. A limited mode counts the life in play, so 3 start lives leave 2 in
// m_nLivesLeft. An unlimited mode sets both values to UNLIMITED_LIVES.
void SetLives(SaveData& save, int32_t nMode)
{
    if (ProjectSystemData.m_cgInfiniteLives[nMode]) {
        save.m_nLives = save.m_nLivesLeft = UNLIMITED_LIVES;
        return;
    }
    save.m_nLives = ProjectSystemData.m_cgStartLives[nMode];
    save.m_nLivesLeft = save.m_nLives - 1;
}

}  // namespace

// A new story starts on the world map's start cell in round 0, with the story mode's lives.
void ResetStoryProgress()
{
    g_SaveData.Reset();
    g_SaveData.m_nMapX = ProjectWorldMap.m_nStartX;
    g_SaveData.m_nMapY = ProjectWorldMap.m_nStartY;
    g_SaveData.m_nRound = 0;
    SetLives(g_SaveData, GAME_STORY);
}

// The stage-file request waits for the main thread's answer (its done flag).
int32_t RequestFreeStage()
{
    return RequestStageFile();
}

TitleScene::TitleScene()
{
    SetStates(TitleStates, TITLE_STATE_COUNT);
}

// Releases the fixed title surfaces and the menu window built by BuildMenuWindow.
TitleScene::~TitleScene()
{
    for (int32_t nSlot : TITLE_SURFACES) DDReleaseSurface(&Surface(nSlot));
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
}

void TitleScene::Frame()
{
    // Key repeat and latched buttons are set before the states run. Menu and ChooseSaveSlot then
    // read the direction and button words.
    Player1().ApplyKeyRepeat();
    Player1().LatchButtons(TITLE_BUTTON_MASK);
    RunStates();
}

void TitleScene::Init()
{
    RequestBgm(BGM_SLOT_TITLE, 0, 0);
    // A failed load asks the game to close, but Init goes on.
    if (!DDLoadSurfaces(GameSurfaces, TITLE_SURFACES, TITLE_SURFACE_LIST_COUNT)) CloseGame();
    GameMenuCursor.ResetLevels();
    BuildItemList();
    // The item chosen last, when it is shown; otherwise the game type stands as a
    // row, and the first move wraps a row past the end to the top.
    int32_t nRow = g_SceneManager.m_nGameType;
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        if (m_nItems[i] == g_SceneManager.m_nGameType) nRow = i;
    }
    GameMenuCursor.Current().m_nRow = nRow;
    // With a title image, the window is placed with its centre at x 288. For example, a strip 192
    // wide gives x 192.
    if (ProjectSystemData.m_bTitleImage) m_nWindowX = 288 - Surface(TITLE_SURFACE_GAME_MODE).nWidth / 2;
    BuildMenuWindow();
    m_nSubStep = 0;
}

void TitleScene::BuildItemList()
{
    m_nItemCount = 0;
    // Only enabled items become rows, and never more than TITLE_ITEM_COUNT of them.
    for (int32_t i = 0; i < TITLE_ITEM_COUNT && i < ProjectSystemData.m_cgTitleMenu.Count(); ++i) {
        if (ProjectSystemData.m_cgTitleMenu[i].m_bEnabled) m_nItems[m_nItemCount++] = i;
    }
    // The menu is never empty. With no item enabled, New Game is the only row.
    if (m_nItemCount == 0) m_nItems[m_nItemCount++] = TITLE_NEW_GAME;
}

bool TitleScene::BuildMenuWindow()
{
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
    // The extra 32 is the column on the left where the cursor sits.
    int32_t nWidth = Surface(TITLE_SURFACE_GAME_MODE).nWidth + 32;
    if (!ProjectSystemData.m_bTitleImage) {
        int32_t nLongest = 0;
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            nLongest = std::max(nLongest, CountChars(ProjectSystemData.m_cgTitleMenu[m_nItems[i]].m_strText.c_str()));
        }
        // Each character is 32 wide, plus the frame and the cursor column. For example, a longest
        // text of 8 characters gives 34 + 256 = 290.
        nWidth = 34 + ROW_HEIGHT * nLongest;
    }
    // Each row is 32 high, plus 2 for the frame. For example, 4 rows give 130.
    const int32_t nHeight = 2 + ROW_HEIGHT * m_nItemCount;
    if (!DDAddSurface(MenuSurfaces, MenuSurfaceDefs, nWidth, nHeight, 1, 0, 0, 0)) {
        CloseGame();
        return false;
    }
    DrawMenuWindow();
    return true;
}

void TitleScene::DrawMenuWindow()
{
    if (MenuSurfaces.empty()) return;
    DDSURFACEDATA& window = MenuSurfaces[0];
    // Records the restore count the picture belongs to. DrawTitle compares it to see whether the
    // window must be drawn again.
    m_nRestoresSeen = nSurfaceRestoreCount;
    if (window.lpDT) window.lpDT->bContentsLost = 0;
    if (ProjectSystemData.m_bTitleImage) {
        DDFillSurface(&window, 0);
        DDSURFACEDATA& modes = Surface(TITLE_SURFACE_GAME_MODE);
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            // The strip holds one 32-high band per item number, so row i takes the band of item
            // m_nItems[i].
            DDBlt(&window, 32, ROW_HEIGHT * i, modes.nWidth, ROW_HEIGHT, &modes, 0, ROW_HEIGHT * m_nItems[i], 1);
        }
    } else {
        DDBltFramed(&window, 1, 1, window.nWidth - 2, window.nHeight - 2, &Surface(TITLE_SURFACE_WINDOW), 1, 240);
        for (int32_t i = 0; i < m_nItemCount; ++i) {
            GameFonts[GAME_FONT_TITLE].Draw(&window, 32, ROW_HEIGHT * i,
                                            ProjectSystemData.m_cgTitleMenu[m_nItems[i]].m_strText.c_str(), 0);
        }
    }
    DDSettleSurface(&window);  // copied onto the back buffer every frame from now on
}

void TitleScene::DrawTitle()
{
    // The title picture is copied without transparency, so it covers the whole 640 by 480 back
    // buffer each frame.
    DDBlt(&BackBuffer, 0, 0, 640, 480, &Surface(TITLE_SURFACE_TITLE), 0, 0, 0);
    if (!MenuSurfaces.empty()) {
        DDSURFACEDATA& window = MenuSurfaces[0];
        // A restore after a lost display keeps the surface but not its picture.
        if (m_nRestoresSeen != nSurfaceRestoreCount || (window.lpDT && window.lpDT->bContentsLost)) DrawMenuWindow();
        DDBlt(&BackBuffer, m_nWindowX, m_nWindowY, window.nWidth, window.nHeight, &window, 0, 0, 1);
    }
    CycleInvincibleColours();
}

void TitleScene::FadeIn()
{
    // In 8-bit colour the menu window is drawn again on every frame of the fade-in.
    if (Initialised && ColorDepth == 8) DrawMenuWindow();
    DrawTitle();
    if (StepFadeIn()) m_nState = STATE_MENU;
}

void TitleScene::Menu()
{
    InputState& input = Player1();
    // Moves the cursor over a single column of m_nItemCount rows, each 32 high, starting at the
    // window's corner.
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, m_nWindowX, m_nWindowY, 0, ROW_HEIGHT, 1, m_nItemCount);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, SOUND_CURSOR);
    const CursorLevel& cursor = GameMenuCursor.Current();
    // Without the decide button, only the title and the cursor are drawn.
    if (!(input.m_nButtonWord & BUTTON_DECIDE)) {
        DrawTitle();
        DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, ROW_HEIGHT, ROW_HEIGHT, &Surface(TITLE_SURFACE_ACCESSORY), 0, 0,
              1);
        return;
    }
    RequestSound(SOUND_DECIDE);
    // The row is clamped into the list, because Init may have set it to a game type that is not a
    // shown row.
    const int32_t nItem = m_nItems[std::min(std::max(cursor.m_nRow, 0), m_nItemCount - 1)];
    // Kept so that Init puts the cursor back on this item when the title is entered again.
    g_SceneManager.m_nGameType = nItem;
    Decide(nItem);
}

void TitleScene::SetPlayMode(int32_t nMode)
{
    g_SceneManager.m_nPlayMode = nMode;
    g_SceneManager.m_bRanking = ProjectSystemData.m_cgRankings[nMode].m_bEnabled;
}

void TitleScene::RequestScene(int32_t nScene)
{
    g_SceneManager.m_nNextScene = nScene;
    m_nState = STATE_FADE_OUT;
}

void TitleScene::Decide(int32_t nItem)
{
    switch (nItem) {
    case TITLE_NEW_GAME:
        SetPlayMode(GAME_STORY);
        ResetStoryProgress();
        RequestScene(SCENE_WORLD_MAP);
        break;
    case TITLE_CONTINUE:
        SetPlayMode(GAME_STORY);
        // A new cursor level for the slot list. Cancel pops it, which restores the menu row.
        GameMenuCursor.Push(1);
        m_nSubStep = 0;
        m_nState = STATE_SAVE_SLOT;
        break;
    case TITLE_CHALLENGE:
        SetPlayMode(GAME_CHALLENGE);
        // Without a usable challenge file, the progress is reset with one record per challenge
        // world; a negative count gives none.
        if (!g_SaveData.LoadChallenge()) {
            g_SaveData.Reset();
            g_SaveData.m_vChallenge.assign(std::max(ProjectSystemData.m_nChallengeWorlds, 0), ChallengeRecord());
        }
        RequestScene(SCENE_CHALLENGE);
        break;
    case TITLE_FREE:
        SetPlayMode(GAME_FREE);
        // When the stage request gives nothing, the title stays in the menu.
        if (RequestFreeStage()) {
            // The dialog takes replay files too: those play as a replay.
            if (bRequestIsReplay) EnterReplayMode();
            RequestScene(SCENE_PLAY);
        }
        break;
    case TITLE_REPLAY:
        SetPlayMode(PLAY_MODE_REPLAY);
        // Without a replay file, the title stays in the menu.
        if (RequestReplayFile()) RequestScene(SCENE_PLAY);
        break;
    case TITLE_OPTION:
        RequestScene(SCENE_OPTION);
        break;
    case TITLE_EXIT:
        // The close is posted to the window, so the scene keeps running until the message is
        // handled.
        CloseGame();
        break;
    default:
        break;
    }
}

void TitleScene::ChooseSaveSlot()
{
    // The first frame of the state sets the cursor at the top, loads the slot list and goes on to
    // sub-step 1 in the same frame.
    if (m_nSubStep == 0) {
        GameMenuCursor.Current() = CursorLevel{0, 0, 0, 0};
        m_nSlotTop = 0;
        m_nSubStep = 1;
        LoadSlotList(SaveSlotList);
    } else if (m_nSubStep > 1) {
        return;
    }
    InputState& input = Player1();
    // At most 10 rows are shown, and MoveList scrolls m_nSlotTop over the whole list.
    m_nSlotRows = std::min(SaveSlotList.Count(), SLOT_ROWS_MAX);
    GameMenuCursor.MoveList(input.m_nDirectionWord, 1, m_nSlotTop, SLOT_LIST_Y, SLOT_ROW_HEIGHT, SLOT_LIST_X,
                            m_nSlotRows, SaveSlotList.Count(), 1);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_HORIZONTAL | CURSOR_SOUND_VERTICAL, SOUND_CURSOR);
    const CursorLevel& cursor = GameMenuCursor.Current();
    if (input.m_nButtonWord & BUTTON_DECIDE) {
        // A damaged slot is refused (its reason is in the report log) and the
        // progress stays as it was.
        if (!SaveSlotList[cursor.m_nRow].m_bUsed || !g_SaveData.LoadSlot(cursor.m_nRow)) {
            RequestSound(SOUND_ERROR);
            return;
        }
        RequestSound(SOUND_DECIDE);
        RequestScene(SCENE_WORLD_MAP);
        return;
    }
    if (input.m_nButtonWord & BUTTON_CANCEL) {
        RequestSound(SOUND_CANCEL);
        GameMenuCursor.Pop(1);
        m_nState = STATE_MENU;
        m_nSubStep = 0;
        return;
    }
    // Nothing is drawn on frames that decide or cancel.
    DDBlt(&BackBuffer, 0, 0, 640, 480, &Surface(TITLE_SURFACE_TITLE), 0, 0, 0);
    CycleInvincibleColours();
    DrawSlotList(&BackBuffer, SLOT_LIST_X, SLOT_LIST_Y, SaveSlotList, m_nSlotTop, m_nSlotRows);
    // The 16 by 16 pointer is taken from x 64 of the accessory surface.
    DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, 16, 16, &Surface(TITLE_SURFACE_ACCESSORY), 64, 0, 1);
}

void TitleScene::FadeOut()
{
    // Until the fade is complete, the last picture stays on the back buffer. After it, the screen
    // is cleared and the scene switches to the one RequestScene set.
    if (!StepFadeOut()) return;
    ClearSceneScreen();
    GameMenuCursor.ResetLevels();
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
