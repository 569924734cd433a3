/*
 * Runs the world-map menu as a state machine whose state number indexes MapMenuStates: state 0
 * fades in, states 1 to 5 are the main menu, the save-slot list, the autosave prompt, the return
 * to the map and the title prompt, and state 6 fades out. Init loads the three menu surfaces,
 * builds the list of enabled items and resets the cursor stack. The main menu turns the chosen row
 * into an item number and enters state item + 2, pushing a cursor level that ReturnToMainMenu pops
 * again. m_nSubStep counts the steps inside one state and is set to 0 on every change of state.
 * Leaving always goes through StartFadeOut, whose requested scene FadeOut hands to the scene
 * manager.
 */
#include "game/shell/WorldMapMenuScene.h"

#include <algorithm>

#include "datamodel/SystemData.h"
#include "game/base/GameRequests.h"
#include "game/shell/MenuSceneHelpers.h"
#include "game/base/NumberText.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SceneFades.h"
#include "game/base/SaveData.h"
#include "game/base/SaveSlots.h"
#include "game/base/SystemTextBox.h"
#include "library/core/DbcsText.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"

namespace {

// The order must match the STATE_ constants and the item + 2 rule: save (0) runs SlotList,
// autosave (1) AutoSaveMenu, back (2) Back and title (3) TitlePrompt.
const Scene::StateFunction MapMenuStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&WorldMapMenuScene::MainMenu),
    static_cast<Scene::StateFunction>(&WorldMapMenuScene::SlotList),
    static_cast<Scene::StateFunction>(&WorldMapMenuScene::AutoSaveMenu),
    static_cast<Scene::StateFunction>(&WorldMapMenuScene::Back),
    static_cast<Scene::StateFunction>(&WorldMapMenuScene::TitlePrompt),
    &Scene::CallFadeOut,
};
// Must equal the number of entries in MapMenuStates.
const int32_t MAP_MENU_STATE_COUNT = 7;
const int32_t STATE_MAIN_MENU = 1;
const int32_t STATE_FIRST_ITEM = 2;  // item n goes to state n + 2
const int32_t STATE_FADE_OUT = 6;

// Init loads exactly these slots and the destructor releases the same list, so both stay in step.
const int32_t MAP_MENU_SURFACES[] = {MENU_SURFACE_WINDOW, MENU_SURFACE_SYMBOL, MENU_SURFACE_ACCESSORY};
const int32_t MAP_MENU_SURFACE_COUNT = 3;

const int32_t MENU_X = 264;
const int32_t MENU_Y = 192;
const int32_t ROW = 16;
const int32_t SCREEN_CENTRE_X = 320;
const int32_t TOTAL_SCORE_Y = 260;
const int32_t SLOT_LIST_X = 152;
const int32_t SLOT_LIST_Y = 160;
const int32_t SLOT_ROWS_MAX = 10;
const int32_t SAVE_PROMPT_Y = 400;
const int32_t AUTO_SAVE_Y = 224;
const int32_t NO_SLOT_Y = 232;
const int32_t TITLE_PROMPT_Y = 224;

// Terms of the System record.
const int32_t TERM_TOTAL_SCORE = 4;
const int32_t TERM_SAVE = 12;       // "セーブする", "やっぱりやめる"
const int32_t TERM_AUTO_SAVE = 14;  // "オートセーブＯＮ", "オートセーブＯＦＦ"
const int32_t TERM_NO_SLOT = 16;
const int32_t TERM_TO_TITLE = 17;   // "タイトルへ戻る", "やっぱりやめる"

// Looks of the 16-dot cursor in Accessory.bmp.
const int32_t CURSOR_LOOK = 64;
// Drawn on the slot list's row while the save prompt below it has its own cursor.
const int32_t CURSOR_SECOND_LOOK = 80;

Font& MenuFont()
{
    return GameFonts[GAME_FONT_MENU];
}

// Every screen of this scene is drawn over a fresh fill, and nothing is drawn before drawing is
// initialised.
void FillScreen()
{
    if (Initialised) DDFillSurface(&BackBuffer, 16);
}

// A two-line prompt of terms at y, centred on the screen, with the cursor beside it.
void DrawPrompt(int32_t nFirstTerm, int32_t y)
{
    if (!Initialised) return;
    FillScreen();
    // The x comes from the same SystemTextColumnX call as in MovePromptCursor, so the box and the
    // cursor's grid share one column.
    DrawSystemTextBox(&BackBuffer, SystemTextColumnX(SCREEN_CENTRE_X, nFirstTerm, 2, 1), y, nFirstTerm, 2, 1);
}

// The grid of a two-line prompt.
void MovePromptCursor(int32_t nFirstTerm, int32_t y)
{
    InputState& input = MenuPlayer();
    // A grid of one column and two rows, ROW dots apart: row 0 is the first term and row 1 the
    // second.
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, SystemTextColumnX(SCREEN_CENTRE_X, nFirstTerm, 2, 1), y, 0, ROW,
                            1, 2);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
}

}  // namespace

WorldMapMenuScene::WorldMapMenuScene()
{
    SetStates(MapMenuStates, MAP_MENU_STATE_COUNT);
}

WorldMapMenuScene::~WorldMapMenuScene()
{
    for (int32_t nSlot : MAP_MENU_SURFACES) DDReleaseSurface(&MenuSurface(nSlot));
}

void WorldMapMenuScene::Frame()
{
    MenuPlayer().ApplyKeyRepeat();
    MenuPlayer().LatchButtons(MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL);
    RunStates();
}

void WorldMapMenuScene::Init()
{
    RequestBgm(BGM_SLOT_STORY, 0, 0);
    // A failed load asks the window to close, but Init still goes on to build the items.
    if (!DDLoadSurfaces(GameSurfaces, MAP_MENU_SURFACES, MAP_MENU_SURFACE_COUNT)) CloseGameWindow();
    BuildItemList();
    GameMenuCursor.ResetLevels();
    m_nSubStep = 0;
}

// Takes the enabled items in the record's order, capped at MAP_MENU_ITEM_COUNT and at the record's
// length. With items 0, 2 and 3 enabled, m_nItems becomes {0, 2, 3}, so row 1 means item 2 and
// decides into state 4.
void WorldMapMenuScene::BuildItemList()
{
    m_nItemCount = 0;
    const CheckedVector<SystemMenuItem>& items = ProjectSystemData.m_cgMapMenu;
    for (int32_t i = 0; i < MAP_MENU_ITEM_COUNT && i < items.Count(); ++i) {
        if (items[i].m_bEnabled) m_nItems[m_nItemCount++] = i;
    }
    // When no item is enabled, save is shown alone, so the menu never has zero rows and the clamp
    // in MainMenu stays in range.
    if (m_nItemCount == 0) m_nItems[m_nItemCount++] = MAP_MENU_SAVE;
}

void WorldMapMenuScene::DrawTotalScore()
{
    const int32_t nScore = g_SaveData.m_nWorldScore;
    // Shown only when the project switch is on and the score is above zero.
    if (!ProjectSystemData.m_bStoryTotalScore || nScore <= 0) return;
    const std::string& strTerm = ProjectSystemData.m_cgTerms[TERM_TOTAL_SCORE];
    // Each character and each digit takes 16 dots. A four-character term with a score of 1234
    // gives 8 * 16 = 128 dots, so x = 320 - 64 = 256.
    const int32_t nWidth = 16 * (CountChars(strTerm.c_str()) + DigitCount(nScore));
    const int32_t x = SCREEN_CENTRE_X - nWidth / 2;
    MenuFont().DrawWindowFrame(&BackBuffer, x, TOTAL_SCORE_Y, nWidth, ROW);
    MenuFont().DrawFormat(&BackBuffer, x, TOTAL_SCORE_Y, "%s%d", strTerm.c_str(), nScore);
}

void WorldMapMenuScene::DrawMenuScreen()
{
    if (!Initialised) return;
    FillScreen();
    int32_t nLongest = 0;
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        nLongest = std::max(nLongest, CountChars(ProjectSystemData.m_cgMapMenu[m_nItems[i]].m_strText.c_str()));
    }
    // The frame is one cell wider than the longest text, leaving the cursor column at MENU_X, and
    // the text starts at MENU_X + ROW. The height is one row per shown item.
    DDBltFramed(&BackBuffer, MENU_X, MENU_Y, (nLongest + 1) * ROW, m_nItemCount * ROW,
                &MenuSurface(MENU_SURFACE_WINDOW), 1, 240);
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        MenuFont().Draw(&BackBuffer, MENU_X + ROW, MENU_Y + ROW * i,
                        ProjectSystemData.m_cgMapMenu[m_nItems[i]].m_strText.c_str(), 0);
    }
    DrawTotalScore();
    CycleInvincibleColours();
}

void WorldMapMenuScene::DrawCursor(int32_t nSourceX)
{
    if (!Initialised) return;
    // Drawn at the current cursor level's screen position, which MoveGrid or MoveList set.
    const CursorLevel& cursor = GameMenuCursor.Current();
    DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), nSourceX, 0, 1);
}

void WorldMapMenuScene::FadeIn()
{
    DrawMenuScreen();
    if (Initialised) {
        // The cursor has not moved yet, so it is drawn on the first row during the fade.
        DDBlt(&BackBuffer, MENU_X, MENU_Y, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), CURSOR_LOOK, 0, 1);
    }
    if (StepFadeIn()) m_nState = STATE_MAIN_MENU;
}

void WorldMapMenuScene::StartFadeOut(int32_t nScene)
{
    RequestNextScene(nScene);
    m_nSubStep = 0;
    m_nState = STATE_FADE_OUT;
}

void WorldMapMenuScene::ReturnToMainMenu()
{
    // Drops the level pushed when the main menu decided, so the main menu gets its own row back.
    GameMenuCursor.Pop(1);
    m_nSubStep = 0;
    m_nState = STATE_MAIN_MENU;
}

void WorldMapMenuScene::MainMenu()
{
    InputState& input = MenuPlayer();
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, MENU_X, MENU_Y, 0, ROW, 1, m_nItemCount);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    if (input.m_nButtonWord & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
        // Clamped to 0..count-1, so a row left over on the cursor level can never index past
        // m_nItems.
        const int32_t nRow = std::min(std::max(GameMenuCursor.Current().m_nRow, 0), m_nItemCount - 1);
        m_nState = m_nItems[nRow] + STATE_FIRST_ITEM;
        m_nSubStep = 0;
        // Each sub-state works on a new cursor level. Cancel below skips the push, because Back
        // fades out straight away.
        GameMenuCursor.Push(0);
        return;
    }
    if (input.m_nButtonWord & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        m_nState = STATE_FIRST_ITEM + MAP_MENU_BACK;
        return;
    }
    DrawMenuScreen();
    DrawCursor(CURSOR_LOOK);
}

void WorldMapMenuScene::SlotList()
{
    InputState& input = MenuPlayer();
    if (m_nSubStep == 0) {
        // The slot saved last, or the first row before any save.
        const int32_t nRow = std::max(g_SaveData.m_nLastSlot, 0);
        GameMenuCursor.Current() = CursorLevel{0, nRow, 0, 0};
        LoadSlotList(SaveSlotList);
        // At most 10 rows are visible, and fewer when there are fewer slots.
        m_nSlotRows = std::min(SaveSlotList.Count(), SLOT_ROWS_MAX);
        // The list starts at that row; the list movement pulls a top row past the
        // last full page back to it.
        m_nSlotTop = nRow;
        m_nSubStep = 1;
    }
    if (m_nSubStep == 1) {
        GameMenuCursor.MoveList(input.m_nDirectionWord, 1, m_nSlotTop, SLOT_LIST_Y, ROW, SLOT_LIST_X, m_nSlotRows,
                                SaveSlotList.Count(), 1);
        PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_HORIZONTAL | CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
        if (input.m_nButtonWord & MENU_BUTTON_DECIDE) {
            RequestSound(MENU_SOUND_DECIDE);
            GameMenuCursor.Push(0);
            // The confirmation starts on row 1, the second term, so a plain decide does not save.
            GameMenuCursor.Current().m_nRow = 1;
            m_nSubStep = 2;
            return;
        }
        if (input.m_nButtonWord & MENU_BUTTON_CANCEL) {
            RequestSound(MENU_SOUND_CANCEL);
            ReturnToMainMenu();
            return;
        }
        if (!Initialised) return;
        FillScreen();
        DrawSlotList(&BackBuffer, SLOT_LIST_X, SLOT_LIST_Y, SaveSlotList, m_nSlotTop, m_nSlotRows);
        DrawCursor(CURSOR_LOOK);
        return;
    }
    // The save confirmation over the list.
    MovePromptCursor(TERM_SAVE, SAVE_PROMPT_Y);
    const uint16_t nButtons = input.m_nButtonWord;
    if (nButtons & (MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL)) {
        if (nButtons & MENU_BUTTON_DECIDE) {
            if (GameMenuCursor.Current().m_nRow == 0) {
                // The parent level is the slot list, and its row is the chosen slot. Row 0 is the
                // save term. SaveIntoSlot sounds only on success, while the other row only plays
                // the decide sound.
                SaveIntoSlot(GameMenuCursor.Parent() ? GameMenuCursor.Parent()->m_nRow : 0);
            } else {
                RequestSound(MENU_SOUND_DECIDE);
            }
        } else {
            RequestSound(MENU_SOUND_CANCEL);
        }
        // Either button closes the prompt and goes back to the list (sub-step 1), so the list
        // stays open after a save.
        GameMenuCursor.Pop(1);
        m_nSubStep = 1;
        return;
    }
    if (!Initialised) return;
    FillScreen();
    DrawSlotList(&BackBuffer, SLOT_LIST_X, SLOT_LIST_Y, SaveSlotList, m_nSlotTop, m_nSlotRows);
    DrawSystemTextBox(&BackBuffer, SystemTextColumnX(SCREEN_CENTRE_X, TERM_SAVE, 2, 1), SAVE_PROMPT_Y, TERM_SAVE, 2,
                      1);
    // The list's own cursor is drawn in the second look to mark the chosen slot under the prompt.
    if (GameMenuCursor.Parent()) {
        const CursorLevel& list = *GameMenuCursor.Parent();
        DDBlt(&BackBuffer, list.m_nX, list.m_nY, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), CURSOR_SECOND_LOOK, 0,
              1);
    }
    DrawCursor(CURSOR_LOOK);
}

void WorldMapMenuScene::SaveIntoSlot(int32_t nSlot)
{
    const int32_t nOldLast = g_SaveData.m_nLastSlot;
    // The slot stores itself as the last one.
    g_SaveData.m_nLastSlot = nSlot;
    // Only a successful save plays the save sound.
    if (g_SaveData.SaveToSlot(nSlot)) RequestSound(MENU_SOUND_SAVE);
    else g_SaveData.m_nLastSlot = nOldLast;
}

void WorldMapMenuScene::AutoSaveMenu()
{
    InputState& input = MenuPlayer();
    if (m_nSubStep == 0) {
        // The cursor starts on the row that matches the current setting: row 0 when autosave is
        // on, row 1 when it is off.
        GameMenuCursor.Current() = CursorLevel{0, g_SaveData.m_bAutoSave ? 0 : 1, 0, 0};
        // Last slot -1 means no slot has been saved yet. Sub-step 2 then shows only the
        // TERM_NO_SLOT message, so autosave cannot be switched on without a slot to write into.
        m_nSubStep = g_SaveData.m_nLastSlot == -1 ? 2 : 1;
    }
    const uint16_t nButtons = input.m_nButtonWord;
    if (m_nSubStep == 1) {
        MovePromptCursor(TERM_AUTO_SAVE, AUTO_SAVE_Y);
        if (nButtons & MENU_BUTTON_DECIDE) {
            if (GameMenuCursor.Current().m_nRow == 0) {
                // The flag first: the slot then stores autosave on. A save that
                // fails leaves the flag as it was and sounds its error alone.
                const int32_t bOldAutoSave = g_SaveData.m_bAutoSave;
                g_SaveData.m_bAutoSave = 1;
                // Switching on writes the last slot at once, with the flag already set.
                if (g_SaveData.SaveToSlot(g_SaveData.m_nLastSlot)) RequestSound(MENU_SOUND_DECIDE);
                else g_SaveData.m_bAutoSave = bOldAutoSave;
            } else {
                RequestSound(MENU_SOUND_DECIDE);
                // Switching off changes only the flag in memory; nothing is written here.
                g_SaveData.m_bAutoSave = 0;
            }
        }
    } else if (nButtons & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
    }
    if (nButtons & MENU_BUTTON_CANCEL) RequestSound(MENU_SOUND_CANCEL);
    // In both sub-steps, any decide or cancel leaves for the main menu, so each visit takes one
    // answer.
    if (nButtons & (MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL)) {
        ReturnToMainMenu();
        return;
    }
    if (m_nSubStep == 1) {
        DrawPrompt(TERM_AUTO_SAVE, AUTO_SAVE_Y);
        DrawCursor(CURSOR_LOOK);
        return;
    }
    if (!Initialised) return;
    FillScreen();
    // The no-slot message has no cursor, and any button leaves.
    DrawSystemTextBox(&BackBuffer, SystemTextColumnX(SCREEN_CENTRE_X, TERM_NO_SLOT, 1, 0), NO_SLOT_Y, TERM_NO_SLOT, 1,
                      0);
}

void WorldMapMenuScene::Back()
{
    // Runs on the first frame of state 4, whether it came from the back item or from cancel in the
    // main menu.
    StartFadeOut(SCENE_WORLD_MAP);
}

void WorldMapMenuScene::TitlePrompt()
{
    InputState& input = MenuPlayer();
    if (m_nSubStep == 0) {
        // Starts on row 1, the second term, so a plain decide stays in the menu.
        GameMenuCursor.Current() = CursorLevel{0, 1, 0, 0};
        m_nSubStep = 1;
    }
    MovePromptCursor(TERM_TO_TITLE, TITLE_PROMPT_Y);
    const uint16_t nButtons = input.m_nButtonWord;
    if (nButtons & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
        if (GameMenuCursor.Current().m_nRow == 0) StartFadeOut(SCENE_TITLE);
        else ReturnToMainMenu();
        return;
    }
    if (nButtons & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        ReturnToMainMenu();
        return;
    }
    DrawPrompt(TERM_TO_TITLE, TITLE_PROMPT_Y);
    DrawCursor(CURSOR_LOOK);
}

void WorldMapMenuScene::FadeOut()
{
    if (!StepFadeOut()) return;
    FillScreen();
    // WorldMapScene autosaves only when the previous scene is play, so a return through this menu
    // does not autosave.
    g_SceneManager.m_nPrevScene = SCENE_WORLD_MAP_MENU;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
    // The menu starts afresh next time; the cursor is left for the next scene.
    m_nState = -1;
}
