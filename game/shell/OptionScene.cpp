/*
 * Runs the options screen through a three-state table: fade in, item handling, then fade out. The
 * items shown are the System record's enabled option menu entries. The whole screen is drawn once
 * onto a 640 x 480 work surface. That surface is redrawn whenever a value changes or the surface
 * is restored or lost, and it is copied to the back buffer each frame with the cursors drawn on
 * top. Choosing an item either edits its value in place (applying colour and volume at once),
 * opens name entry, or leaves. Fading out saves the options and hands over to the next scene.
 */
#include "game/shell/OptionScene.h"

#include <algorithm>
#include <string>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "game/base/GameRequests.h"
#include "game/shell/GameSoundTable.h"
#include "game/shell/MenuSceneHelpers.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SceneFades.h"
#include "game/base/SystemTextBox.h"
#include "game/shell/TitleScene.h"
#include "library/core/DbcsText.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"

// Holds the last attenuation ApplySoundVolume set; it starts at 0.
int32_t AppliedSoundVolume = 0;

namespace {

// m_nState indexes this table, so the order must agree with STATE_ITEMS, STATE_FADE_OUT and
// OPTION_STATE_COUNT. The cast lets an OptionScene member sit among Scene member pointers.
const Scene::StateFunction OptionStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&OptionScene::Items),
    &Scene::CallFadeOut,
};
const int32_t OPTION_STATE_COUNT = 3;
const int32_t STATE_ITEMS = 1;
const int32_t STATE_FADE_OUT = 2;

const int32_t OPTION_SURFACES[] = {MENU_SURFACE_ACCESSORY, MENU_SURFACE_WINDOW};
const int32_t OPTION_SURFACE_COUNT = 2;

// Row i of the list sits at y = 96 + 16 * i. CURSOR_LOOK and CURSOR_SECOND_LOOK are the source x
// positions of the two cursor pictures in Accessory.bmp.
const int32_t LIST_CURSOR_X = 48;
const int32_t LIST_Y = 96;
const int32_t ROW = 16;
const int32_t TEXT_X = 64;
const int32_t VALUE_X = 208;
const int32_t VALUE_CURSOR_X = 192;
const int32_t CURSOR_LOOK = 64;
const int32_t CURSOR_SECOND_LOOK = 80;

// The largest value of each value item (the smallest is 0).
int32_t ItemMaximum(int32_t nItem)
{
    // The default case also covers the name item, but EditValue reaches this only for items up to
    // OPTION_ITEM_REGISTER_MODE.
    switch (nItem) {
    case OPTION_ITEM_COLOR: return OPTION_COLOR_MAX;
    case OPTION_ITEM_MUSIC: return 1;
    case OPTION_ITEM_VOLUME: return OPTION_VOLUME_MAX;
    default: return OPTION_REGISTER_MODE_COUNT - 1;
    }
}

// Returns a pointer into GameOptions itself, so an edit changes the live options straight away.
int32_t* ItemField(int32_t nItem)
{
    switch (nItem) {
    case OPTION_ITEM_COLOR: return &GameOptions.m_nColor;
    case OPTION_ITEM_MUSIC: return &GameOptions.m_bMusic;
    case OPTION_ITEM_VOLUME: return &GameOptions.m_nVolume;
    default: return &GameOptions.m_nRegisterMode;
    }
}

// The value an item shows.
std::string ItemValueText(int32_t nItem)
{
    const OptionRecord& o = GameOptions;
    switch (nItem) {
    case OPTION_ITEM_COLOR: return std::to_string(o.m_nColor);
    case OPTION_ITEM_MUSIC: return o.m_bMusic ? "ON" : "OFF";
    case OPTION_ITEM_VOLUME: return std::to_string(o.m_nVolume);
    case OPTION_ITEM_REGISTER_MODE:
        // Clamping keeps a damaged mode inside the names table; for example, -2 shows name 0.
        return RegisterModeNames[std::min(std::max(o.m_nRegisterMode, 0), OPTION_REGISTER_MODE_COUNT - 1)];
    case OPTION_ITEM_REGISTER_NAME: return o.m_strRegisterName;
    default: return std::string();
    }
}

}  // namespace

// The step's attenuation, as the start-up loads the sounds with it: step 10 (no
// attenuation) leaves each sound at its own volume.
void ApplySoundVolume(int32_t nStep)
{
    // Each buffer of each entry gets the master attenuation. When that is 0 (step 10), the buffer
    // gets its definition's own volume instead, or 0 if the entry has no definition.
    AppliedSoundVolume = MasterVolume(nStep);
    for (int32_t i = 0; i < GameSounds.Count(); ++i) {
        SoundEntry& entry = GameSounds[i];
        const int32_t nOwn = i < GameSoundDefs.Count() ? GameSoundDefs[i].m_nVolume : 0;
        for (int32_t b = 0; b < entry.m_nCount; ++b)
            DS_SetVolume(entry, b, AppliedSoundVolume ? AppliedSoundVolume : nOwn, 0);
    }
}

OptionScene::OptionScene()
{
    SetStates(OptionStates, OPTION_STATE_COUNT);
}

OptionScene::~OptionScene()
{
    // Frees both fixed surfaces loaded in Init and the work surface.
    for (int32_t nSlot : OPTION_SURFACES) DDReleaseSurface(&MenuSurface(nSlot));
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
}

void OptionScene::Frame()
{
    // Input is prepared before RunStates, so the running state sees this frame's repeated
    // directions and the latched decide and cancel buttons.
    MenuPlayer().ApplyKeyRepeat();
    MenuPlayer().LatchButtons(MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL);
    RunStates();
}

void OptionScene::Init()
{
    RequestBgm(BGM_SLOT_OPTION, 0, 0);
    // On failure the main window is asked to close, but Init does not return; the rest still runs.
    if (!DDLoadSurfaces(GameSurfaces, OPTION_SURFACES, OPTION_SURFACE_COUNT)) CloseGameWindow();
    GameMenuCursor.ResetLevels();
    BuildItemList();
    // Any work surface left from before is released, so exactly one remains at index 0.
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
    if (!DDAddSurface(MenuSurfaces, MenuSurfaceDefs, 640, 480, 1, 0, 0, 0)) CloseGameWindow();
    DrawScreenSurface();
    // Sub-step 0 makes Items reset the cursor on its first frame.
    m_nSubStep = 0;
}

void OptionScene::BuildItemList()
{
    // Keeps the positions of the enabled entries; for example, enabled entries 0, 2 and 4 give
    // m_nItems {0, 2, 4} and a count of 3.
    m_nItemCount = 0;
    const CheckedVector<SystemMenuItem>& items = ProjectSystemData.m_cgOptionMenu;
    for (int32_t i = 0; i < OPTION_ITEM_COUNT && i < items.Count(); ++i) {
        if (items[i].m_bEnabled) m_nItems[m_nItemCount++] = i;
    }
    // Colour alone keeps the list from being empty, so m_nItemCount - 1 in ChooseItem is never
    // negative.
    if (m_nItemCount == 0) m_nItems[m_nItemCount++] = OPTION_ITEM_COLOR;
}

void OptionScene::DrawScreenSurface()
{
    if (MenuSurfaces.empty()) return;
    DDSURFACEDATA* lpScreen = &MenuSurfaces[0];
    // ShowScreen compares against this to notice a surface restore since this draw.
    m_nRestoresSeen = nSurfaceRestoreCount;
    if (lpScreen->lpDT) lpScreen->lpDT->bContentsLost = 0;
    Font& title = GameFonts[GAME_FONT_TITLE];
    Font& menu = GameFonts[GAME_FONT_MENU];
    DDFillSurface(lpScreen, 0);
    title.DrawWindowFrame(lpScreen, 1, 1, 638, 478);
    const std::string& strTitle = ProjectSystemData.m_cgTitleMenu[TITLE_OPTION].m_strText;
    // Centres the title at half of 32 pixels per character; a 5-character title starts at x = 240.
    title.Draw(lpScreen, 320 - 16 * CountChars(strTitle.c_str()), 32, strTitle.c_str(), 0);
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        const int32_t y = LIST_Y + ROW * i;
        menu.Draw(lpScreen, TEXT_X, y, ProjectSystemData.m_cgOptionMenu[m_nItems[i]].m_strText.c_str(), 0);
        // The value is the player's text (the name): drawn, never formatted.
        menu.Draw(lpScreen, VALUE_X, y, ItemValueText(m_nItems[i]).c_str(), 1);
    }
    DDSettleSurface(lpScreen);  // copied onto the back buffer every frame from now on
}

void OptionScene::ShowScreen()
{
    if (!Initialised || MenuSurfaces.empty()) return;
    DDSURFACEDATA& screen = MenuSurfaces[0];
    // Redraws only after a restore or lost contents, then copies the whole work surface.
    if (m_nRestoresSeen != nSurfaceRestoreCount || (screen.lpDT && screen.lpDT->bContentsLost)) DrawScreenSurface();
    DDBlt(&BackBuffer, 0, 0, 640, 480, &screen, 0, 0, 0);
    CycleInvincibleColours();
}

void OptionScene::FadeIn()
{
    if (Initialised && ColorDepth == 8) DrawScreenSurface();
    ShowScreen();
    // Once StepFadeIn reports done, the item state takes over.
    if (StepFadeIn()) m_nState = STATE_ITEMS;
}

void OptionScene::StartFadeOut()
{
    RequestNextScene(SCENE_TITLE);
    m_nState = STATE_FADE_OUT;
}

void OptionScene::Items()
{
    if (m_nSubStep == 0) {
        // Sets all four fields of the current cursor level to 0.
        GameMenuCursor.Current() = CursorLevel{0, 0, 0, 0};
        m_nSubStep = 1;
    }
    if (m_nSubStep == 1) ChooseItem();
    else ChangeValue();
}

void OptionScene::ChooseItem()
{
    InputState& input = MenuPlayer();
    // A grid of one column and m_nItemCount rows, at x = 48 and y = 96, 16 pixels apart.
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, LIST_CURSOR_X, LIST_Y, 0, ROW, 1, m_nItemCount);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    if (input.m_nButtonWord & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
        // The row is clamped to the list; with 3 items, row 5 becomes 2.
        const int32_t nRow = std::min(std::max(GameMenuCursor.Current().m_nRow, 0), m_nItemCount - 1);
        m_nEditItem = m_nItems[nRow];
        // This depends on the item order: items up to the register mode are edited here, the name
        // opens entry and then the screen is redrawn, and any later item leaves.
        if (m_nEditItem <= OPTION_ITEM_REGISTER_MODE) {
            EditValue(m_nEditItem);
        } else if (m_nEditItem == OPTION_ITEM_REGISTER_NAME) {
            RequestNameEntry();
            DrawScreenSurface();
        } else {
            StartFadeOut();
        }
        return;
    }
    if (input.m_nButtonWord & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        StartFadeOut();
        return;
    }
    ShowScreen();
    if (!Initialised) return;
    const CursorLevel& cursor = GameMenuCursor.Current();
    // The cursor is drawn after the screen copy, so it lies on top.
    DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), CURSOR_LOOK, 0, 1);
}

void OptionScene::EditValue(int32_t nItem)
{
    m_pnField = ItemField(nItem);
    m_nMin = 0;
    m_nMax = ItemMaximum(nItem);
    // Kept so that cancel can restore it; the pushed level makes the list cursor the parent.
    m_nValueBefore = *m_pnField;
    GameMenuCursor.Push(0);
    m_nSubStep = 2;
}

void OptionScene::ApplyEditedValue()
{
    // Only colour and volume take effect at once; the other items just change the option.
    if (m_nEditItem == OPTION_ITEM_COLOR) LoadPaletteVariation(GameOptions.m_nColor);
    else if (m_nEditItem == OPTION_ITEM_VOLUME) ApplySoundVolume(GameOptions.m_nVolume);
}

void OptionScene::ChangeValue()
{
    InputState& input = MenuPlayer();
    const uint16_t nDir = input.m_nDirectionWord;
    if (nDir & (DIR_UP | DIR_DOWN)) {
        // Up wins when both are held. Values wrap: the music item at 1 plus up gives 2, which is
        // above the maximum of 1, so it becomes 0.
        int32_t nValue = *m_pnField + ((nDir & DIR_UP) ? 1 : -1);
        if (nValue < m_nMin) nValue = m_nMax;
        if (nValue > m_nMax) nValue = m_nMin;
        *m_pnField = nValue;
        ApplyEditedValue();
        DrawScreenSurface();
    }
    PlayCursorSound(nDir, CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    if (input.m_nButtonWord & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
        GameMenuCursor.Pop(1);
        m_nSubStep = 1;
        return;
    }
    if (input.m_nButtonWord & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        *m_pnField = m_nValueBefore;
        ApplyEditedValue();
        GameMenuCursor.Pop(1);
        m_nSubStep = 1;
        DrawScreenSurface();
        return;
    }
    ShowScreen();
    if (!Initialised || !GameMenuCursor.Parent()) return;
    const CursorLevel& list = *GameMenuCursor.Parent();
    DDSURFACEDATA* lpAccessory = &MenuSurface(MENU_SURFACE_ACCESSORY);
    // The list cursor keeps its row in its second look, and the value cursor sits at x = 192 on
    // the same row.
    DDBlt(&BackBuffer, list.m_nX, list.m_nY, 16, 16, lpAccessory, CURSOR_SECOND_LOOK, 0, 1);
    DDBlt(&BackBuffer, VALUE_CURSOR_X, list.m_nY, 16, 16, lpAccessory, CURSOR_LOOK, 0, 1);
}

void OptionScene::FadeOut()
{
    // The fade is stepped once per frame until StepFadeOut reports it finished.
    if (!StepFadeOut()) return;
    ClearSceneScreen();
    RequestResetMusic();
    // A failed save has been reported (report log and box); the options stay in
    // effect until the program ends and the scene leaves all the same.
    GameOptions.SaveOptions(PathTable[PATH_OPTION]);
    GameMenuCursor.ResetLevels();
    g_SceneManager.m_nPrevScene = SCENE_OPTION;
    // The next scene was set by StartFadeOut, which always asks for the title.
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
