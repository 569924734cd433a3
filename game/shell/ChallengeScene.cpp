/*
 * Runs the challenge menu as three states: fade in, the stage list, fade out. The whole screen is
 * drawn once into the 640×480 surface at MenuSurfaces[0] and copied to the back buffer every
 * frame. It is redrawn only when the selection, the ranking view or the surfaces change. Moving
 * the cursor makes the entry under it the progress's stage file and may load its rankings.
 * Deciding loads that stage on the loader thread, fills the save data, stores the row and top row
 * in the scene manager and fades out to the play scene; cancelling fades out to the title.
 */
#include "game/shell/ChallengeScene.h"

#include <algorithm>
#include <cstdio>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameRequests.h"
#include "game/shell/MenuSceneHelpers.h"
#include "game/base/NumberText.h"
#include "game/base/SceneFades.h"
#include "game/base/Ranking.h"
#include "game/base/SaveData.h"
#include "game/base/SystemTextBox.h"
#include "game/shell/TitleScene.h"
#include "library/core/DbcsText.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"

namespace {

// The order is the state number: 0 fade in, 1 list, 2 fade out. STATE_LIST and STATE_FADE_OUT
// index into this table, so they must move with it.
const Scene::StateFunction ChallengeStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&ChallengeScene::ChooseEntry),
    &Scene::CallFadeOut,
};
const int32_t CHALLENGE_STATE_COUNT = 3;
const int32_t STATE_LIST = 1;
const int32_t STATE_FADE_OUT = 2;

// These slots of GameSurfaces are loaded in Init and released in the destructor.
const int32_t CHALLENGE_SURFACES[] = {MENU_SURFACE_ACCESSORY, MENU_SURFACE_WINDOW};
const int32_t CHALLENGE_SURFACE_COUNT = 2;

// Pixel layout of the list: rows are 32 pixels apart from y 160. The TERM_ values index
// ProjectSystemData.m_cgTerms.
const int32_t LIST_X = 32;
const int32_t LIST_Y = 160;
const int32_t ROW = 32;
const int32_t RANKING_X = 292;
const int32_t RANKING_Y = 108;
const int32_t TERM_WORLD = 0;
const int32_t TERM_HIGH_SCORE = 3;
const int32_t TERM_TOTAL_SCORE = 4;

// A format string with one %s, filled with the stage name that failed to load.
const char* const MSG_STAGE_UNREADABLE = "ステージファイル %s が読み込めません！";

Font& TitleFont()
{
    return GameFonts[GAME_FONT_TITLE];
}

bool RankingEntryEnabled()
{
    return ProjectSystemData.m_cgRankings[GAME_CHALLENGE].m_bEnabled != 0;
}

// With infinite lives both counters are UNLIMITED_LIVES. Otherwise the lives left exclude the one
// in play: 3 starting lives give m_nLivesLeft 2.
void SetChallengeLives()
{
    SaveData& save = g_SaveData;
    if (ProjectSystemData.m_cgInfiniteLives[GAME_CHALLENGE]) {
        save.m_nLives = save.m_nLivesLeft = UNLIMITED_LIVES;
        return;
    }
    save.m_nLives = ProjectSystemData.m_cgStartLives[GAME_CHALLENGE];
    save.m_nLivesLeft = save.m_nLives - 1;
}

}  // namespace

// Entry 3 gives prefix + "03-1." + extension. %02d is a least width, so entry 100 gives "100".
// snprintf cuts a name longer than MAX_PATH.
std::string ChallengeStageName(int32_t nEntry)
{
    char szName[MAX_PATH];
    snprintf(szName, sizeof szName, "%s%02d-1.%s", PathTable[PATH_CHALLENGE_STAGE_PREFIX], static_cast<int>(nEntry),
             ExtensionTable[EXT_STAGE]);
    return szName;
}

ChallengeScene::ChallengeScene()
{
    SetStates(ChallengeStates, CHALLENGE_STATE_COUNT);
}

ChallengeScene::~ChallengeScene()
{
    // The fixed slots go first, then the screen surface. Both vectors are cleared together so
    // surfaces and definitions stay paired.
    for (int32_t nSlot : CHALLENGE_SURFACES) DDReleaseSurface(&MenuSurface(nSlot));
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
}

int32_t ChallengeScene::EntryCount()
{
    // The max keeps a negative world count from reaching the row arithmetic.
    if (ProjectSystemData.m_bAllWorldsOpen) return std::max<int32_t>(ProjectSystemData.m_nChallengeWorlds, 0);
    return g_SaveData.m_nChallengeOpen;
}

void ChallengeScene::CountRows()
{
    m_nEntryCount = EntryCount();
    // Rows shown are the entries from m_nTop on, clamped to 0..10. With 13 entries, top 0 gives 10
    // rows and top 5 gives 8.
    m_nVisibleRows = std::min(std::max(m_nEntryCount - m_nTop, 0), CHALLENGE_ROWS_MAX);
}

void ChallengeScene::Frame()
{
    MenuPlayer().ApplyKeyRepeat();
    MenuPlayer().LatchButtons(MENU_BUTTON_DECIDE | MENU_BUTTON_CANCEL | MENU_BUTTON_RANKING | MENU_BUTTON_NEXT_RANKING);
    RunStates();
}

void ChallengeScene::Init()
{
    RequestBgm(BGM_SLOT_CHALLENGE, 0, 0);
    // A failed load of the fixed surfaces closes the game window.
    if (!DDLoadSurfaces(GameSurfaces, CHALLENGE_SURFACES, CHALLENGE_SURFACE_COUNT)) CloseGameWindow();
    GameMenuCursor.ResetLevels();
    // The cursor row and top row come back from the scene manager. Rows count from 0 and entries
    // from 1, hence row + 1.
    GameMenuCursor.Current().m_nRow = g_SceneManager.m_nChallengeRow;
    m_nTop = g_SceneManager.m_nChallengeTop;
    CountRows();
    SelectEntry(GameMenuCursor.Current().m_nRow + 1);
    DDReleaseSurfaceVector(MenuSurfaces);
    MenuSurfaces.clear();
    MenuSurfaceDefs.clear();
    // A single 640×480 surface becomes MenuSurfaces[0], the screen that DrawScreenSurface fills.
    if (!DDAddSurface(MenuSurfaces, MenuSurfaceDefs, 640, 480, 1, 0, 0, 0)) CloseGameWindow();
    DrawScreenSurface();
    m_nSubStep = 0;
}

void ChallengeScene::SelectEntry(int32_t nEntry)
{
    g_SaveData.SetStageFile(ChallengeStageName(nEntry).c_str());
    if (g_SceneManager.m_bRanking)
        RankingSetRecord::Load(GameRankings, GAME_CHALLENGE, g_SaveData.m_sStageFile.c_str());
}

void ChallengeScene::DrawScreenSurface()
{
    if (MenuSurfaces.empty()) return;
    DDSURFACEDATA* lpScreen = &MenuSurfaces[0];
    // ShowScreen compares this count with nSurfaceRestoreCount to learn that surfaces were
    // restored since this drawing.
    m_nRestoresSeen = nSurfaceRestoreCount;
    if (lpScreen->lpDT) lpScreen->lpDT->bContentsLost = 0;
    const SystemData& sys = ProjectSystemData;
    DDFillSurface(lpScreen, 0);
    TitleFont().DrawWindowFrame(lpScreen, 1, 1, 638, 478);
    const std::string& strTitle = sys.m_cgTitleMenu[TITLE_CHALLENGE].m_strText;
    // The title starts 16 pixels left of x 320 per character: 5 characters start at x 240.
    TitleFont().Draw(lpScreen, 320 - 16 * CountChars(strTitle.c_str()), 32, strTitle.c_str(), 0);
    const int32_t nScore = g_SaveData.m_nWorldScore;
    if (sys.m_bChallengeTotalScore && nScore > 0) {
        const std::string& strTerm = sys.m_cgTerms[TERM_TOTAL_SCORE];
        // Here each character and digit counts 16 pixels. A 4-character term with score 1234 gives
        // width 128, so x = 256.
        const int32_t nWidth = 16 * (CountChars(strTerm.c_str()) + DigitCount(nScore));
        GameFonts[GAME_FONT_MENU].DrawFormat(lpScreen, 320 - nWidth / 2, 88, "%s%d", strTerm.c_str(), nScore);
    }
    // The high-score heading appears only while the ranking is hidden.
    if (!g_SaveData.m_bShowRanking && sys.m_bChallengeHighScore)
        TitleFont().DrawFormat(lpScreen, 32, 128, "         %s", sys.m_cgTerms[TERM_HIGH_SCORE].c_str());
    const std::string& strWorld = sys.m_cgTerms[TERM_WORLD];
    const int32_t nChars = CountChars(strWorld.c_str());
    for (int32_t i = 0; i < m_nVisibleRows; ++i) {
        const int32_t y = LIST_Y + ROW * i;
        // n is the 1-based entry number shown after the world term.
        const int32_t n = m_nTop + i + 1;
        TitleFont().DrawFormat(lpScreen, 64, y, "%s%d", strWorld.c_str(), n);
        // Entries with no saved record show only their name.
        if (n - 1 >= g_SaveData.m_vChallenge.Count()) continue;
        const ChallengeRecord& record = g_SaveData.m_vChallenge[n - 1];
        if (record.m_bCleared)
            DDBlt(lpScreen, 32 * (nChars + 4), y, 32, 32, &MenuSurface(MENU_SURFACE_ACCESSORY), 96, 0, 1);
        if (sys.m_bChallengeHighScore) TitleFont().DrawFormat(lpScreen, 32 * nChars + 192, y, "%d", record.m_nBestScore);
    }
    if (RankingEntryEnabled() && g_SaveData.m_bShowRanking)
        GameRankings.DrawRanking(lpScreen, RANKING_X, RANKING_Y, g_SaveData.m_nRankingKind, -1);
    DDSettleSurface(lpScreen);  // copied onto the back buffer every frame from now on
}

void ChallengeScene::ShowScreen()
{
    if (!Initialised || MenuSurfaces.empty()) return;
    DDSURFACEDATA& screen = MenuSurfaces[0];
    // The screen is rebuilt when a restore happened or the surface reports lost contents.
    if (m_nRestoresSeen != nSurfaceRestoreCount || (screen.lpDT && screen.lpDT->bContentsLost)) DrawScreenSurface();
    DDBlt(&BackBuffer, 0, 0, 640, 480, &screen, 0, 0, 0);
}

void ChallengeScene::FadeIn()
{
    // In 8-bit colour the screen is redrawn on every fade-in step before it is shown.
    if (Initialised && ColorDepth == 8) DrawScreenSurface();
    ShowScreen();
    // When StepFadeIn reports the fade is done, control passes to the list state.
    if (StepFadeIn()) m_nState = STATE_LIST;
}

void ChallengeScene::StartFadeOut(int32_t nScene)
{
    RequestNextScene(nScene);
    g_SceneManager.m_nPrevScene = SCENE_CHALLENGE;
    m_nState = STATE_FADE_OUT;
}

void ChallengeScene::HandleRankingButtons(uint16_t nButtons)
{
    if (nButtons & MENU_BUTTON_RANKING) {
        if (RankingEntryEnabled()) {
            RequestSound(MENU_SOUND_PAGE);
            // When rankings are disabled, the ranking button only forces the view off, without a
            // sound or a redraw.
            g_SaveData.m_bShowRanking = !g_SaveData.m_bShowRanking;
            DrawScreenSurface();
        } else {
            g_SaveData.m_bShowRanking = 0;
        }
    }
    if ((nButtons & MENU_BUTTON_NEXT_RANKING) && RankingEntryEnabled()) {
        // The page sound and the switch need at least two rankings, but the screen is redrawn
        // either way.
        if (ProjectSystemData.RankingCount(GAME_CHALLENGE) >= 2) {
            RequestSound(MENU_SOUND_PAGE);
            g_SaveData.SelectNextRanking(GAME_CHALLENGE, 1);
        }
        DrawScreenSurface();
    }
}

void ChallengeScene::ChooseEntry()
{
    InputState& input = MenuPlayer();
    CountRows();
    // MoveList can scroll m_nTop, so the rows are counted again afterwards.
    GameMenuCursor.MoveList(input.m_nDirectionWord, 1, m_nTop, LIST_Y, ROW, LIST_X, m_nVisibleRows, m_nEntryCount, 1);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_HORIZONTAL | CURSOR_SOUND_VERTICAL, MENU_SOUND_CURSOR);
    CountRows();
    const int32_t nRow = GameMenuCursor.Current().m_nRow;
    // Any direction input reselects the entry under the cursor and redraws, even if the row did
    // not change.
    if (input.m_nDirectionWord & MENU_DIRECTION_BITS) {
        SelectEntry(nRow + 1);
        DrawScreenSurface();
    }
    const uint16_t nButtons = input.m_nButtonWord;
    if (nButtons & MENU_BUTTON_DECIDE) {
        const std::string strName = ChallengeStageName(nRow + 1);
        // On a failed load the scene plays the error sound, shows the box and stays in the list.
        if (!GameStage::LoadStageThreaded(strName.c_str(), 1, &StageTemplate)) {
            RequestSound(MENU_SOUND_ERROR);
            ErrorBoxF(MSG_STAGE_UNREADABLE, strName.c_str());
            return;
        }
        RequestSound(MENU_SOUND_DECIDE);
        // The stage file is taken from the loader's CurrentStagePath, not from the built name.
        g_SaveData.SetStageFile(CurrentStagePath.SafeCStr());
        g_SaveData.m_nStageNo = nRow + 1;
        g_SaveData.m_nSeqNo = 1;
        SetChallengeLives();
        g_SaveData.m_bSequence = 1;
        bChallengeStage = 1;
        // Row and top row are kept so the list reopens at this place.
        g_SceneManager.m_nChallengeRow = nRow;
        g_SceneManager.m_nChallengeTop = m_nTop;
        StartFadeOut(SCENE_PLAY);
        return;
    }
    if (nButtons & MENU_BUTTON_CANCEL) {
        RequestSound(MENU_SOUND_CANCEL);
        StartFadeOut(SCENE_TITLE);
        return;
    }
    // Ranking buttons are handled only in frames without decide or cancel.
    HandleRankingButtons(nButtons);
    ShowScreen();
    if (!Initialised) return;
    const CursorLevel& cursor = GameMenuCursor.Current();
    // The cursor is the 32×32 cell at (0, 0) of the accessory surface, drawn over the copied
    // screen.
    DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, 32, 32, &MenuSurface(MENU_SURFACE_ACCESSORY), 0, 0, 1);
}

void ChallengeScene::FadeOut()
{
    // Nothing changes until the fade-out finishes; then the next scene chosen in StartFadeOut
    // becomes current.
    if (!StepFadeOut()) return;
    ClearSceneScreen();
    GameMenuCursor.ResetLevels();
    g_SceneManager.m_nPrevScene = SCENE_CHALLENGE;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
