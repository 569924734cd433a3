#pragma once
// TitleScene: scene 0, the title picture with the menu of the System record's
// title items. Each item starts a mode of the game: a new story, a saved story
// (through the save-slot list), the challenge mode, free play of a stage or replay
// file, a replay, the options, or the end of the program. The scene object is made
// anew for each visit; only the scene manager's game type survives, and puts the
// cursor back on the item chosen last.
#include <cstdint>

#include "game/base/Scene.h"

// The title items by number, in the order of the System record's title menu.
enum TitleItem : int32_t {
    TITLE_NEW_GAME = 0,
    TITLE_CONTINUE = 1,
    TITLE_CHALLENGE = 2,
    TITLE_FREE = 3,
    TITLE_REPLAY = 4,
    TITLE_OPTION = 5,
    TITLE_EXIT = 6,
};
const int32_t TITLE_ITEM_COUNT = 7;

// The slots of the fixed surface table the title loads.
const int32_t TITLE_SURFACE_WINDOW = 45;     // bmp\Window.bmp
const int32_t TITLE_SURFACE_TITLE = 47;      // bmp\Title.bmp
const int32_t TITLE_SURFACE_GAME_MODE = 48;  // bmp\GameMode.bmp
const int32_t TITLE_SURFACE_ACCESSORY = 49;  // bmp\Accessory.bmp

class TitleScene : public Scene {
public:
    TitleScene();
    // Releases the four fixed surfaces and empties the menu surfaces.
    ~TitleScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // State 1: the menu. State 2: the save-slot list of "continue".
    void Menu();
    void ChooseSaveSlot();

    int32_t m_nItemCount = 0;                    // shown items, 1..7
    int32_t m_nItems[TITLE_ITEM_COUNT] = {};     // item number of each shown row, top first
    int32_t m_nSlotTop = 0;                      // first visible row of the slot list
    int32_t m_nSlotRows = 0;                     // visible rows of the slot list, at most 10
    int32_t m_nWindowX = 192;                    // the menu window's top-left corner
    int32_t m_nWindowY = 240;

private:
    void BuildItemList();
    // The menu window surface, made again; false (the Game is asked to close) when
    // it cannot be made.
    bool BuildMenuWindow();
    void DrawMenuWindow();
    void DrawTitle();
    // Carries out the item decided in the menu.
    void Decide(int32_t nItem);
    // Asks for scene nScene and fades out.
    void RequestScene(int32_t nScene);
    // Play mode of the System record's per-mode entries, with its ranking switch.
    void SetPlayMode(int32_t nMode);

    int32_t m_nRestoresSeen = 0;  // surface restores the window was drawn after
};

// A new story: the progress reset, the world map's start cell, round 0 and the
// story's lives.
void ResetStoryProgress();

// Asks the main thread for a stage or replay file to play freely and waits for it.
// 1 when one was loaded.
int32_t RequestFreeStage();
