#pragma once
// WorldMapMenuScene: scene 2, opened from the world map with the cancel button. On
// a cleared screen it shows the System record's world-map menu (save, autosave,
// back, to the title) and, when the project shows it, the total score. It saves
// the running progress into a save slot, switches autosave on or off, returns to
// the world map or goes back to the title.
#include <cstdint>

#include "game/base/Scene.h"

// The world-map menu's items by number, in the order of the System record's list.
enum MapMenuItem : int32_t { MAP_MENU_SAVE = 0, MAP_MENU_AUTO_SAVE = 1, MAP_MENU_BACK = 2, MAP_MENU_TITLE = 3 };
const int32_t MAP_MENU_ITEM_COUNT = 4;

class WorldMapMenuScene : public Scene {
public:
    WorldMapMenuScene();
    // Releases the three fixed surfaces.
    ~WorldMapMenuScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // States 1 to 5: the main menu, the save-slot list, autosave on or off, back
    // to the world map, the title prompt.
    void MainMenu();
    void SlotList();
    void AutoSaveMenu();
    void Back();
    void TitlePrompt();

    int32_t m_nItemCount = 0;
    int32_t m_nItems[MAP_MENU_ITEM_COUNT] = {};  // item number of each shown row
    int32_t m_nSlotTop = 0;
    int32_t m_nSlotRows = 0;

private:
    // Saves the progress into a slot, which becomes the last slot; a save that
    // fails keeps the last slot and sounds its error alone.
    void SaveIntoSlot(int32_t nSlot);
    void BuildItemList();
    void DrawMenuScreen();
    void DrawTotalScore();
    void DrawCursor(int32_t nSourceX);
    // Back to the main menu from a sub-state.
    void ReturnToMainMenu();
    void StartFadeOut(int32_t nScene);
};
