#pragma once
// WorldMapScene: scene 1, the hub of the story. The project's world map in a
// 20 x 15 cell view that scrolls with a walking cursor, the placed events shown by
// the first page whose conditions hold, the lives left and, on a stage entry, its
// name, its best value and its ranking. Deciding on an entry confirms and starts
// its stage; cancelling opens the world-map menu. The map also starts an unfinished
// entry by itself when it opens on one, steps the cursor back after a failed stage
// and autosaves after play.
//
// The scene keeps nothing between visits: position, facing, previous cell and the
// ranking choices live in the running progress.
#include <cstdint>

#include "datamodel/WorldEvent.h"
#include "game/base/Scene.h"
#include "library/core/MenuCursor.h"

// Kinds of event page.
const int32_t WORLD_PAGE_STAGE_ENTRY = 0;
const int32_t WORLD_PAGE_BLOCKS_WAY = 2;

// Facing of the cursor.
enum MapFacing : int32_t { MAP_FACING_DOWN = 0, MAP_FACING_UP = 1, MAP_FACING_LEFT = 2, MAP_FACING_RIGHT = 3 };

// Where the cursor stands on the screen; the view scrolls around it.
const int32_t MAP_CURSOR_SCREEN_X = 288;
const int32_t MAP_CURSOR_SCREEN_Y = 224;

class WorldMapScene : public Scene {
public:
    WorldMapScene();
    // Releases the fixed surfaces and the ranking window.
    ~WorldMapScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // State 1: walking. State 2: the stage confirmation.
    void MoveOnMap();
    void ConfirmStage();

    // The first page of the event whose appearance conditions hold, or null.
    static WorldEventPage* ShownPage(WorldEvent& event);
    // The page's world is cleared (a world number outside the list is not).
    static bool IsCleared(const WorldEventPage* pPage);
    // The cursor may stand on the page's cell without clearing it.
    static bool CanPass(const WorldEventPage* pPage);
    // The running progress set up for playing the entry at the cursor, whose stage
    // was just loaded.
    void StartEntryStage();

    int32_t m_nViewX = 0;  // map cell at the screen's top-left corner
    int32_t m_nViewY = 0;
    WorldEvent* m_pEvent = nullptr;      // the event at the cursor, or null
    WorldEventPage* m_pPage = nullptr;   // its shown page, or null
    int32_t m_nEvent = -1;               // their indices (event in the map, page in the event)
    int32_t m_nPage = -1;
    int32_t m_nFacing = 0;
    CursorLevel m_SavedCursor = {};      // the cursor before the last move
    CursorLevel m_LastEntryCell = {-1, -1, 0, 0};  // where the entry data was last loaded
    int32_t m_nEntryValue = 0;
    int32_t m_nSpriteDraws = 0;          // draws of the cursor sprite, 0..79
    int32_t m_bStageLoaded = 0;          // the confirmation's stage load succeeded

private:
    CursorLevel& Cursor();
    // The view follows the cursor; true when it moved.
    bool FollowCursor();
    void PlaceCursor(int32_t nX, int32_t nY);
    // The event and shown page at the cursor.
    void FindEntryAtCursor();
    bool AtStageEntry() const;
    bool ChipBlocked(int32_t nX, int32_t nY) const;
    // Takes the entry's stage file, value and rankings.
    void LoadEntryData();
    // Buttons 3 and 4 on the ranking display.
    void HandleRankingButtons(uint16_t nButtons);
    void DrawRankingWindow();
    void DrawMap();
    void DrawScreen(bool bEntryTexts);
    void DrawCursorSprite();
    void DrawLivesBox();
    void DrawEntryTexts();
    // Loads the entry's stage for play; the box and 0 on failure.
    int32_t LoadEntryStage();
    void OpenConfirmation();
    void LeaveConfirmation();
    void StartFadeOut(int32_t nScene);

    int32_t m_nRestoresSeen = 0;
};
