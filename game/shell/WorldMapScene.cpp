/*
 * Runs the world map of the story as a state machine: state 0 fades in, state 1 walks the cursor,
 * state 2 asks before a stage and state 3 fades out. Init puts the cursor back on the cell kept in
 * the progress, finds the event under it, makes a surface for the ranking window, autosaves after
 * play and draws the view into a work surface. Each frame copies that work surface to the screen
 * and draws the cursor sprite, the lives box, the ranking window and the entry texts on top. A
 * step redraws the work surface only when the view scrolls. Starting a stage loads it, writes the
 * stage and entry into g_SaveData and fades out to the play scene.
 */
#include "game/shell/WorldMapScene.h"

#include <algorithm>
#include <cstring>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameRequests.h"
#include "game/shell/MenuSceneHelpers.h"
#include "game/base/NumberText.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SceneFades.h"
#include "game/base/Ranking.h"
#include "game/base/SaveData.h"
#include "game/base/SystemTextBox.h"
#include "library/core/DbcsText.h"
#include "library/core/MessageBox.h"
#include "library/core/StringUtil.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"

namespace {

// The order must match STATE_WALK, STATE_CONFIRM and STATE_FADE_OUT.
const Scene::StateFunction WorldMapStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&WorldMapScene::MoveOnMap),
    static_cast<Scene::StateFunction>(&WorldMapScene::ConfirmStage),
    &Scene::CallFadeOut,
};
const int32_t WORLD_MAP_STATE_COUNT = 4;
const int32_t STATE_WALK = 1;
const int32_t STATE_CONFIRM = 2;
const int32_t STATE_FADE_OUT = 3;

// Init loads these six slots and the destructor releases the same list. The file of
// SURFACE_WORLD_BACK is set just before the load.
const int32_t MAP_SURFACES[] = {SURFACE_WORLD_BACK, MENU_SURFACE_MAP_CHIP, MENU_SURFACE_WORLD_EVENT,
                                MENU_SURFACE_ACCESSORY, MENU_SURFACE_WINDOW, MENU_SURFACE_MAP_WORK};
const int32_t MAP_SURFACE_COUNT = 6;

const int32_t CELL = 32;
const int32_t VIEW_COLUMNS = 20;
const int32_t VIEW_ROWS = 15;
// The view of 20 by 15 cells of 32 dots fills 640 by 480, and FollowCursor keeps the cursor at
// view cell (9, 7). A cursor at (12, 3) gives the view origin (3, -4), and DrawMap skips the rows
// above the map.
const int32_t CURSOR_VIEW_COLUMN = 9;  // the cursor's cell within the view
const int32_t CURSOR_VIEW_ROW = 7;
const int32_t CHIP_SHEET_COLUMNS = 5;
// Each look is drawn 40 times before the other, so one cycle takes 80 draws.
const int32_t SPRITE_PHASE_DRAWS = 40;  // draws of each look of the walking cursor

const int32_t RANKING_WINDOW_X = 367;
const int32_t RANKING_WINDOW_Y = 64;
const int32_t RANKING_WINDOW_WIDTH = 272;
const int32_t RANKING_WINDOW_HEIGHT = 352;

const int32_t CONFIRM_CENTRE_X = 304;
const int32_t CONFIRM_Y = 260;
const int32_t TERM_CHALLENGE_STAGE = 10;  // "ステージに挑む", then "やっぱりやめる"
const int32_t TERM_SCORE = 2;             // "スコア"
const int32_t ENTRY_CENTRE_X = 304;
const int32_t ENTRY_NAME_Y_WITH_SCORE = 184;
const int32_t ENTRY_TEXT_Y = 204;

const int32_t LIVES_RIGHT = 605;
const int32_t LIVES_Y = 17;

const char* const MSG_STAGE_UNREADABLE = "ステージファイル %s が読み込めません！";

Font& MenuFont()
{
    return GameFonts[GAME_FONT_MENU];
}

// The comparisons of a page condition: equal, not equal, at least, at most,
// greater, less. Any other comparison fails.
bool CompareCondition(int32_t nValue, int32_t nCompare, int32_t nWith)
{
    switch (nCompare) {
    case 0: return nValue == nWith;
    case 1: return nValue != nWith;
    case 2: return nValue >= nWith;
    case 3: return nValue <= nWith;
    case 4: return nValue > nWith;
    case 5: return nValue < nWith;
    default: return false;
    }
}

// A map stores any world and variable number it was given: one outside the
// progress's lists is a world not cleared and a condition that does not hold,
// never a bad index.
bool WorldIsCleared(int32_t nWorld)
{
    return nWorld >= 0 && nWorld < g_SaveData.m_vWorldCleared.Count() && g_SaveData.m_vWorldCleared[nWorld] != 0;
}

bool VariableHolds(int32_t nVar, int32_t nCompare, int32_t nValue)
{
    if (nVar < 0 || nVar >= g_SaveData.m_vCommonVars.Count()) return false;
    return CompareCondition(g_SaveData.m_vCommonVars[nVar], nCompare, nValue);
}

// A page needs all three checks to hold. A needed world of 0 or less and a condition variable of 0
// mean no check, and the progress's total score must reach the page's score.
bool PageAppears(const WorldEventPage& page)
{
    if (page.m_nNeedWorld > 0 && !WorldIsCleared(page.m_nNeedWorld)) return false;
    if (page.m_nCondVar != 0 && !VariableHolds(page.m_nCondVar, page.m_nCompare, page.m_nCondValue)) return false;
    return g_SaveData.m_nWorldScore >= page.m_nTotalScore;
}

bool RankingEntryEnabled()
{
    return ProjectSystemData.m_cgRankings[GAME_STORY].m_bEnabled != 0;
}

void SetLivesForEntry()
{
    SaveData& save = g_SaveData;
    if (ProjectSystemData.m_bReturnToMapOnDeath) {
        // When the project returns to the map on death, lives are unlimited if the story has
        // infinite lives, and otherwise one more than the lives left: 2 left gives 3.
        save.m_nLives = ProjectSystemData.m_cgInfiniteLives[GAME_STORY] ? UNLIMITED_LIVES : save.m_nLivesLeft + 1;
        return;
    }
    save.m_nLives = ProjectSystemData.m_cgStartLives[GAME_STORY];
}

}  // namespace

WorldMapScene::WorldMapScene()
{
    SetStates(WorldMapStates, WORLD_MAP_STATE_COUNT);
}

WorldMapScene::~WorldMapScene()
{
    // Also frees the ranking-window surface that Init made in MenuSurfaces.
    for (int32_t nSlot : MAP_SURFACES) DDReleaseSurface(&MenuSurface(nSlot));
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
}

// Pages are tried in their stored order and the first one whose conditions hold wins. The result
// is null when none holds.
WorldEventPage* WorldMapScene::ShownPage(WorldEvent& event)
{
    for (WorldEventPage& page : event.m_cgPages) {
        if (PageAppears(page)) return &page;
    }
    return nullptr;
}

bool WorldMapScene::IsCleared(const WorldEventPage* pPage)
{
    return pPage && WorldIsCleared(pPage->m_nWorldNo);
}

// A cell with no shown page never counts as passable here.
bool WorldMapScene::CanPass(const WorldEventPage* pPage)
{
    if (!pPage) return false;
    return pPage->m_bPassUncleared || IsCleared(pPage);
}

CursorLevel& WorldMapScene::Cursor()
{
    return GameMenuCursor.Current();
}

// Returns true only when the view origin changed, so callers redraw the work surface just then.
bool WorldMapScene::FollowCursor()
{
    const int32_t nViewX = Cursor().m_nColumn - CURSOR_VIEW_COLUMN;
    const int32_t nViewY = Cursor().m_nRow - CURSOR_VIEW_ROW;
    const bool bMoved = nViewX != m_nViewX || nViewY != m_nViewY;
    m_nViewX = nViewX;
    m_nViewY = nViewY;
    return bMoved;
}

void WorldMapScene::PlaceCursor(int32_t nX, int32_t nY)
{
    CursorLevel& cursor = Cursor();
    // Clamped into the map. For a map of width 0 the upper bound is max(-1, 0) = 0, so the column
    // becomes 0. The screen position never changes, because the view scrolls instead.
    cursor.m_nColumn = std::min(std::max(nX, 0), std::max(ProjectWorldMap.m_nWidth - 1, 0));
    cursor.m_nRow = std::min(std::max(nY, 0), std::max(ProjectWorldMap.m_nHeight - 1, 0));
    cursor.m_nX = MAP_CURSOR_SCREEN_X;
    cursor.m_nY = MAP_CURSOR_SCREEN_Y;
}

// Takes only the first event on the cell. An event with no shown page keeps m_pEvent but leaves
// the page null, so the cell behaves like plain ground and its chip decides blocking.
void WorldMapScene::FindEntryAtCursor()
{
    m_pEvent = nullptr;
    m_pPage = nullptr;
    m_nEvent = m_nPage = -1;
    const int32_t nX = Cursor().m_nColumn;
    const int32_t nY = Cursor().m_nRow;
    CheckedVector<WorldEvent>& events = ProjectWorldMap.m_cgEvents;
    for (int32_t i = 0; i < events.Count(); ++i) {
        if (events[i].m_nX != nX || events[i].m_nY != nY) continue;
        m_pEvent = &events[i];
        m_nEvent = i;
        m_pPage = ShownPage(events[i]);
        // The page's index is its distance from the event's first page.
        if (m_pPage) m_nPage = static_cast<int32_t>(m_pPage - &events[i].m_cgPages[0]);
        return;
    }
}

bool WorldMapScene::AtStageEntry() const
{
    return m_pPage && m_pPage->m_nType == WORLD_PAGE_STAGE_ENTRY;
}

// A cell or chip outside the map's lists counts as blocked, so a bad index can never be walked
// onto.
bool WorldMapScene::ChipBlocked(int32_t nX, int32_t nY) const
{
    const WorldMapData& map = ProjectWorldMap;
    const int32_t nCell = map.CellIndex(nX, nY);
    if (nCell < 0 || nCell >= map.m_cgCells.Count()) return true;
    const int32_t nChip = map.m_cgCells[nCell];
    if (nChip < 0 || nChip >= map.m_cgChips.Count()) return true;
    return map.m_cgChips[nChip].m_bBlocked != 0;
}

void WorldMapScene::Frame()
{
    MenuPlayer().ApplyKeyRepeat();
    MenuPlayer().LatchButtons(MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL | MENU_BUTTON_RANKING | MENU_BUTTON_NEXT_RANKING);
    RunStates();
}

void WorldMapScene::Init()
{
    RequestBgm(BGM_SLOT_STORY, 0, 0);
    // The world map's background picture name goes into the surface table before the load, so
    // DDLoadSurfaces reads this map's picture.
    BoundedCopy(GameSurfaceDefs[SURFACE_WORLD_BACK].szFileName, MAX_PATH, ProjectWorldMap.m_strBackImage.c_str());
    if (!DDLoadSurfaces(GameSurfaces, MAP_SURFACES, MAP_SURFACE_COUNT)) CloseGameWindow();
    GameMenuCursor.ResetLevels();
    PlaceCursor(g_SaveData.m_nMapX, g_SaveData.m_nMapY);
    FollowCursor();
    m_nFacing = g_SaveData.m_nFacing;
    FindEntryAtCursor();
    m_SavedCursor = Cursor();
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
    // The ranking window is made again on each Init, as the only entry of MenuSurfaces, which
    // DrawRankingWindow and DrawScreen use.
    if (!DDAddSurface(MenuSurfaces, MenuSurfaceDefs, RANKING_WINDOW_WIDTH, RANKING_WINDOW_HEIGHT, 1, 0, 0, 0))
        CloseGameWindow();
    DrawRankingWindow();
    if (AtStageEntry()) {
        LoadEntryData();
        // Remembering the cell stops MoveOnMap from loading the same entry's data again on the
        // first frame.
        m_LastEntryCell = Cursor();
    }
    // The autosave after play: the flag is set only together with a known slot.
    if (g_SaveData.m_bAutoSave && g_SceneManager.m_nPrevScene == SCENE_PLAY && g_SaveData.m_nLastSlot >= 0)
        g_SaveData.SaveToSlot(g_SaveData.m_nLastSlot);
    DrawMap();
    m_nSubStep = 0;
}

void WorldMapScene::LoadEntryData()
{
    g_SaveData.SetStageFile(m_pPage->m_strStartStage.c_str());
    // m_nEntryValue is the value DrawEntryTexts shows after the score term.
    m_nEntryValue = g_SaveData.FindEntryValue(g_SaveData.m_sStageFile.c_str());
    // Without ranking mode, no records are loaded and the window keeps its last contents.
    if (!g_SceneManager.m_bRanking) return;
    RankingSetRecord::Load(GameRankings, GAME_STORY, g_SaveData.m_sStageFile.c_str());
    g_SaveData.SelectNextRanking(GAME_STORY, 0);
    DrawRankingWindow();
}

void WorldMapScene::DrawRankingWindow()
{
    if (MenuSurfaces.empty()) return;
    DDSURFACEDATA& window = MenuSurfaces[0];
    // Remembering the restore count lets DrawScreen notice a later surface restore and draw the
    // window again.
    m_nRestoresSeen = nSurfaceRestoreCount;
    if (window.lpDT) window.lpDT->bContentsLost = 0;
    DDFillSurface(&window, 0);
    GameRankings.DrawRanking(&window, 0, 0, g_SaveData.m_nRankingKind, -1);
    DDSettleSurface(&window);  // copied onto the back buffer every frame from now on
}

void WorldMapScene::DrawMap()
{
    if (!Initialised) return;
    const WorldMapData& map = ProjectWorldMap;
    DDSURFACEDATA* lpWork = &MenuSurface(MENU_SURFACE_MAP_WORK);
    // Fills with the map's background colour, then lays the back picture shifted by whole cells of
    // the view origin.
    DDFillSurface(lpWork, static_cast<uint32_t>(map.m_nBackColour));
    if (map.m_bBackImage) {
        DDSURFACEDATA& back = MenuSurface(SURFACE_WORLD_BACK);
        DDBlt(lpWork, -CELL * m_nViewX, -CELL * m_nViewY, back.nWidth, back.nHeight, &back, 0, 0, 0);
    }
    DDSURFACEDATA* lpChips = &MenuSurface(MENU_SURFACE_MAP_CHIP);
    for (int32_t r = 0; r < VIEW_ROWS; ++r) {
        const int32_t y = m_nViewY + r;
        if (y < 0 || y >= map.m_nHeight) continue;
        for (int32_t c = 0; c < VIEW_COLUMNS; ++c) {
            const int32_t x = m_nViewX + c;
            if (x < 0 || x >= map.m_nWidth) continue;
            const int32_t nCell = map.CellIndex(x, y);
            if (nCell >= map.m_cgCells.Count()) continue;
            const int32_t nChip = map.m_cgCells[nCell];
            if (nChip < 0 || nChip >= map.m_cgChips.Count()) continue;
            const int32_t nGraphic = map.m_cgChips[nChip].m_nGraphic;
            // The chip sheet has 5 columns of 32 dots. Graphic 7 lies in column 2 of row 1, so it
            // is read from (64, 32).
            DDBlt(lpWork, CELL * c, CELL * r, CELL, CELL, lpChips, (nGraphic % CHIP_SHEET_COLUMNS) * CELL,
                  (nGraphic / CHIP_SHEET_COLUMNS) * CELL, 1);
        }
    }
    DDSURFACEDATA* lpEvents = &MenuSurface(MENU_SURFACE_WORLD_EVENT);
    for (WorldEvent& event : ProjectWorldMap.m_cgEvents) {
        const WorldEventPage* pPage = ShownPage(event);
        if (!pPage) continue;
        DDBlt(lpWork, CELL * (event.m_nX - m_nViewX), CELL * (event.m_nY - m_nViewY), CELL, CELL, lpEvents,
              IsCleared(pPage) ? CELL : 0, CELL * pPage->m_nGraphic, 1);
    }
    DDSettleSurface(lpWork);  // copied onto the back buffer every frame until the view moves
}

void WorldMapScene::DrawCursorSprite()
{
    static const POINT SOURCES[] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
    // One source corner per facing 0 to 3; any other facing uses the first.
    const POINT& src = SOURCES[m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0];
    // The shift is decided before the counter moves. At count 45 the second look (32 dots right)
    // is drawn and the counter becomes 46; at 79 it wraps to 0.
    const int32_t nShift = m_nSpriteDraws < SPRITE_PHASE_DRAWS ? 0 : CELL;
    m_nSpriteDraws = (m_nSpriteDraws + 1) % (2 * SPRITE_PHASE_DRAWS);
    DDBlt(&BackBuffer, MAP_CURSOR_SCREEN_X, MAP_CURSOR_SCREEN_Y, CELL, CELL, &MenuSurface(MENU_SURFACE_ACCESSORY),
          src.x + nShift, src.y, 1);
}

void WorldMapScene::DrawLivesBox()
{
    if (!ProjectSystemData.m_bShowLivesOnMap) return;
    const int32_t nLives = g_SaveData.m_nLivesLeft;
    const bool bUnlimited = nLives == UNLIMITED_LIVES;
    const int32_t nDigits = bUnlimited ? 1 : DigitCount(nLives);
    // The box is anchored to the right at 605. Twelve lives give two digits, so x = 573 and the
    // frame is 48 wide: one cell for the icon and two for the digits.
    const int32_t x = LIVES_RIGHT - 16 * nDigits;
    MenuFont().DrawWindowFrame(&BackBuffer, x, LIVES_Y, (nDigits + 1) * 16, 20);
    DDBlt(&BackBuffer, x, LIVES_Y + 2, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), 0, 48, 1);
    if (bUnlimited) MenuFont().Draw(&BackBuffer, x + 16, LIVES_Y + 2, "∞", 1);
    else MenuFont().DrawFormat(&BackBuffer, x + 16, LIVES_Y + 2, "%d", nLives);
}

void WorldMapScene::DrawEntryTexts()
{
    const std::string& strName = m_pPage->m_strWorldName;
    if (strName.empty()) return;
    const int32_t nChars = CountChars(strName.c_str());
    // The score line appears only with the project switch on and a value above zero. The name then
    // moves up to make room for it.
    const bool bScore = ProjectSystemData.m_bStoryHighScore && m_nEntryValue > 0;
    // The name is centred on 304: x = 304 - 8 * chars, with a width of 16 * chars.
    Font::DrawTextWindowFormat(&MenuFont(), &BackBuffer, ENTRY_CENTRE_X - 8 * nChars,
                               bScore ? ENTRY_NAME_Y_WITH_SCORE : ENTRY_TEXT_Y, 16 * nChars, 16, "%s",
                               strName.c_str());
    if (!bScore) return;
    const std::string& strTerm = ProjectSystemData.m_cgTerms[TERM_SCORE];
    const int32_t nWidth = 16 * (CountChars(strTerm.c_str()) + DigitCount(m_nEntryValue));
    Font::DrawTextWindowFormat(&MenuFont(), &BackBuffer, ENTRY_CENTRE_X - nWidth / 2, ENTRY_TEXT_Y, nWidth, 16,
                               "%s%d", strTerm.c_str(), m_nEntryValue);
}

void WorldMapScene::DrawScreen(bool bEntryTexts)
{
    if (!Initialised) return;
    DDBlt(&BackBuffer, 0, 0, 640, 480, &MenuSurface(MENU_SURFACE_MAP_WORK), 0, 0, 0);
    DrawCursorSprite();
    DrawLivesBox();
    // The window is shown only while the ranking is enabled and the player has toggled it on. It
    // is drawn again after any surface restore since its last draw, or when its contents were
    // lost.
    if (RankingEntryEnabled() && g_SaveData.m_bShowRanking && !MenuSurfaces.empty()) {
        DDSURFACEDATA& window = MenuSurfaces[0];
        if (m_nRestoresSeen != nSurfaceRestoreCount || (window.lpDT && window.lpDT->bContentsLost))
            DrawRankingWindow();
        DDBlt(&BackBuffer, RANKING_WINDOW_X, RANKING_WINDOW_Y, window.nWidth, window.nHeight, &window, 0, 0, 1);
    }
    if (bEntryTexts && AtStageEntry()) DrawEntryTexts();
    CycleInvincibleColours();
}

void WorldMapScene::FadeIn()
{
    if (Initialised && ColorDepth == 8) DrawRankingWindow();
    // The entry texts stay hidden while the screen comes back from a stage.
    DrawScreen(!g_SaveData.m_bBackFromStage);
    if (!StepFadeIn()) return;
    m_nState = STATE_WALK;
    if (!AtStageEntry()) return;
    if (g_SaveData.m_bBackFromStage) {
        g_SaveData.m_bBackFromStage = 0;
        // A cleared stage leaves the cursor on the entry.
        if (IsCleared(m_pPage)) return;
        // A failed stage: the cursor steps back off the entry it came from.
        PlaceCursor(g_SaveData.m_nPrevX, g_SaveData.m_nPrevY);
        FollowCursor();
        FindEntryAtCursor();
        DrawMap();
        return;
    }
    if (IsCleared(m_pPage)) return;
    // The map opened on an unfinished entry: its stage starts at once.
    if (!GameStage::LoadStageThreaded(m_pPage->m_strStartStage.c_str(), 1, &StageTemplate)) {
        ErrorBoxF(MSG_STAGE_UNREADABLE, m_pPage->m_strStartStage.c_str());
        CloseGameWindow();
        return;
    }
    StartEntryStage();
    g_SaveData.m_nPrevX = Cursor().m_nColumn;
    g_SaveData.m_nPrevY = Cursor().m_nRow;
    m_nSubStep = 0;
    StartFadeOut(SCENE_PLAY);
}

// Does not reset m_nSubStep; the callers that need it do that themselves.
void WorldMapScene::StartFadeOut(int32_t nScene)
{
    RequestNextScene(nScene);
    m_nState = STATE_FADE_OUT;
}

void WorldMapScene::MoveOnMap()
{
    InputState& input = MenuPlayer();
    const uint16_t nDir = input.m_nDirectionWord;
    if (nDir & MENU_DIRECTION_BITS) {
        CursorLevel& cursor = Cursor();
        // The cell before the step is kept both in the progress and in m_SavedCursor, which a
        // blocked step returns to.
        g_SaveData.m_nPrevX = cursor.m_nColumn;
        g_SaveData.m_nPrevY = cursor.m_nRow;
        m_SavedCursor = cursor;
        int32_t nX = cursor.m_nColumn, nY = cursor.m_nRow;
        // One step per frame. Left wins over right, right over up, and up over down. The facing
        // turns even when the step turns out to be blocked.
        if (nDir & DIR_LEFT) { --nX; m_nFacing = MAP_FACING_LEFT; }
        else if (nDir & DIR_RIGHT) { ++nX; m_nFacing = MAP_FACING_RIGHT; }
        else if (nDir & DIR_UP) { --nY; m_nFacing = MAP_FACING_UP; }
        else { ++nY; m_nFacing = MAP_FACING_DOWN; }
        PlaceCursor(nX, nY);
        FindEntryAtCursor();
        // A shown page decides blocking by its type alone, and its chip is not checked. Without a
        // page, the chip decides.
        const bool bBlocked = (!m_pPage && ChipBlocked(cursor.m_nColumn, cursor.m_nRow)) ||
                              (m_pPage && m_pPage->m_nType == WORLD_PAGE_BLOCKS_WAY);
        if (bBlocked) {
            cursor = m_SavedCursor;
        } else {
            g_SaveData.m_nFacing = m_nFacing;
            if (FollowCursor()) DrawMap();
        }
    }
    PlayCursorSound(nDir, CURSOR_SOUND_HORIZONTAL | CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    // Searched again, because a blocked step put the cursor back on the old cell.
    FindEntryAtCursor();
    const uint16_t nButtons = input.m_nButtonWord;
    if (AtStageEntry()) {
        if (Cursor().m_nColumn != m_LastEntryCell.m_nColumn || Cursor().m_nRow != m_LastEntryCell.m_nRow) {
            LoadEntryData();
            m_LastEntryCell = Cursor();
        }
        // An entry that cannot be passed opens the prompt with no button. Leaving the prompt then
        // sends the cursor back off it.
        if (!CanPass(m_pPage)) {
            OpenConfirmation();
            return;
        }
        if (nButtons & MENU_BUTTON_DECIDE) {
            // A cleared entry that cannot be played again ignores the button.
            if (IsCleared(m_pPage) && !m_pPage->m_bPlayAfterClear) return;
            OpenConfirmation();
            return;
        }
        HandleRankingButtons(nButtons);
    }
    // Keeps the cell so the map opens there again after the menu scene.
    if (nButtons & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_MENU_CALL);
        g_SaveData.m_nMapX = Cursor().m_nColumn;
        g_SaveData.m_nMapY = Cursor().m_nRow;
        m_nSubStep = 0;
        StartFadeOut(SCENE_WORLD_MAP_MENU);
        return;
    }
    DrawScreen(true);
}

void WorldMapScene::HandleRankingButtons(uint16_t nButtons)
{
    if (!(nButtons & (MENU_BUTTON_RANKING | MENU_BUTTON_NEXT_RANKING))) return;
    if (nButtons & MENU_BUTTON_RANKING) {
        if (RankingEntryEnabled()) {
            RequestSound(MENU_SOUND_PAGE);
            g_SaveData.m_bShowRanking = !g_SaveData.m_bShowRanking;
        } else {
            // With the ranking disabled, the button only keeps the window hidden.
            g_SaveData.m_bShowRanking = 0;
        }
    }
    // Moving to the next ranking needs at least two rankings for the story.
    if ((nButtons & MENU_BUTTON_NEXT_RANKING) && RankingEntryEnabled() &&
        ProjectSystemData.RankingCount(GAME_STORY) >= 2) {
        RequestSound(MENU_SOUND_PAGE);
        g_SaveData.SelectNextRanking(GAME_STORY, 1);
    }
    // Runs after either ranking button, even when nothing changed.
    DrawRankingWindow();
}

void WorldMapScene::OpenConfirmation()
{
    // Keeps the cell so the map opens on this entry again after play or a menu.
    g_SaveData.m_nMapX = Cursor().m_nColumn;
    g_SaveData.m_nMapY = Cursor().m_nRow;
    // The prompt's two rows get a new cursor level, which LeaveConfirmation pops.
    GameMenuCursor.Push(0);
    m_nSubStep = 0;
    m_nState = STATE_CONFIRM;
}

int32_t WorldMapScene::LoadEntryStage()
{
    // With no page the name is empty, so the load fails and the error box shows.
    const char* szStage = m_pPage ? m_pPage->m_strStartStage.c_str() : "";
    if (GameStage::LoadStageThreaded(szStage, 1, &StageTemplate)) return 1;
    ErrorBoxF(MSG_STAGE_UNREADABLE, szStage);
    return 0;
}

void WorldMapScene::ConfirmStage()
{
    if (m_nSubStep == 0) {
        RequestSound(MENU_SOUND_DECIDE);
        // The stage is loaded once, on entry to the prompt. Only success lets the first row start
        // it.
        m_bStageLoaded = LoadEntryStage();
        // Starts on row 1, the second term, so a plain decide declines.
        Cursor().m_nRow = 1;
        m_nSubStep = 1;
    }
    InputState& input = MenuPlayer();
    const int32_t x = SystemTextColumnX(CONFIRM_CENTRE_X, TERM_CHALLENGE_STAGE, 2, 1);
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, x, CONFIRM_Y, 0, 16, 1, 2);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    const uint16_t nButtons = input.m_nButtonWord;
    if (nButtons & MENU_BUTTON_DECIDE) {
        RequestSound(MENU_SOUND_DECIDE);
        // A failed load turns the first row into the same leave as the second.
        if (Cursor().m_nRow == 0 && m_bStageLoaded) {
            g_SaveData.m_nFacing = m_nFacing;
            StartEntryStage();
            StartFadeOut(SCENE_PLAY);
            return;
        }
        LeaveConfirmation();
        return;
    }
    if (nButtons & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        LeaveConfirmation();
        return;
    }
    // The ranking buttons keep working while the prompt is open.
    HandleRankingButtons(nButtons);
    if (!Initialised) return;
    DrawScreen(true);
    DrawSystemTextBox(&BackBuffer, x, CONFIRM_Y, TERM_CHALLENGE_STAGE, 2, 1);
    DDBlt(&BackBuffer, Cursor().m_nX, Cursor().m_nY, 16, 16, &MenuSurface(MENU_SURFACE_ACCESSORY), 64, 0, 1);
}

void WorldMapScene::LeaveConfirmation()
{
    GameMenuCursor.Pop(1);
    // After an entry that cannot be passed, the cursor goes back to its cell before the step and
    // the view follows it.
    if (!CanPass(m_pPage)) {
        // An entry that cannot be passed sends the cursor back where it came from.
        Cursor() = m_SavedCursor;
        if (FollowCursor()) DrawMap();
        FindEntryAtCursor();
    }
    m_nSubStep = 0;
    m_nState = STATE_WALK;
}

void WorldMapScene::StartEntryStage()
{
    g_SaveData.SetStageFile(CurrentStagePath.SafeCStr());
    // Without a page the stage number is 0. Each start begins the sequence at 1 and records the
    // event and page indices of the entry.
    g_SaveData.m_nStageNo = m_pPage ? m_pPage->m_nWorldNo : 0;
    g_SaveData.m_nSeqNo = 1;
    g_SaveData.SetMapEntry(m_nEvent, m_nPage);
    SetLivesForEntry();
    bChallengeStage = 0;
}

void WorldMapScene::FadeOut()
{
    DrawScreen(true);
    if (!StepFadeOut()) return;
    ClearSceneScreen();
    // The cursor stack is cleared for the next scene, and Init of this scene restores the cell
    // from the progress.
    GameMenuCursor.ResetLevels();
    g_SceneManager.m_nPrevScene = SCENE_WORLD_MAP;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
