// The states of the play scene around play: the intro labels (state 1), the pause
// menu (3), the result screen after a cleared stage (4), the continue menu after
// a defeat in story mode (5) and the game-over screen (6). Each draws the frozen
// play frame and adds its own labels, menus and texts.
#include <algorithm>

#include "datamodel/SystemData.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameWindow.h"
#include "game/base/InputDevices.h"
#include "game/base/Ranking.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "library/core/AppState.h"
#include "library/core/DbcsText.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/sound/SoundEffects.h"

namespace {

const int32_t GAME_TYPE_REPLAY = 4;
const int32_t PLAY_MODE_STORY = 0, PLAY_MODE_CHALLENGE = 1, PLAY_MODE_FREE = 2;

// Each intro label stays until its counter reaches this.
const int32_t LABEL_FRAMES = 80;
// The result screen takes the decide key (or leaves by itself) from this count on;
// the clear label flies together until 100.
const int32_t RESULT_READY = 200;
// At 4 per frame the counter reaches 100 (label settled) after 25 frames and 200 (ready) after 50.
const int32_t CLEAR_LABEL_SETTLED = 100;
const int32_t CLEAR_LABEL_STEP = 4;

const uint16_t BUTTON_DECIDE = 0x1;
const uint16_t BUTTON_CANCEL = 0x2;
const int32_t SOUND_CURSOR = 0;

// The menus: first term, where they stand.
const int32_t TERM_PAUSE_FIRST = 19;     // "しゅうりょう", "つづける", "リトライ"
const int32_t TERM_CONTINUE_FIRST = 22;  // "リトライ", "マップへ戻る"
const int32_t TERM_RANK_KEY = 27;        // "F3キーでランキングへ登録"
const int32_t MENU_CENTRE_X = 320;
const int32_t MENU_Y = 272;
const int32_t MENU_ROW = 16;
const int32_t RANK_KEY_Y = 456;
const int32_t TALLY_X = 336, TALLY_Y = 224;

// The pictures of bmp\Word.bmp and bmp\Accessory.bmp: source x, y, size.
const int32_t SURFACE_ACCESSORY = 49;
const int32_t SURFACE_WORD = 51;
// sx, sy: source position on the word surface; w, h: size; x, y: screen destination.
struct Label {
    int32_t sx, sy, w, h, x, y;
};
const Label LABEL_STAGE = {0, 0, 128, 32, 256, 224};
const Label LABEL_REPLAY = {0, 32, 128, 32, 256, 224};
const Label LABEL_READY = {160, 0, 80, 32, 280, 224};
const Label LABEL_CLEAR = {0, 64, 128, 32, 256, 192};
const Label LABEL_GAME_OVER = {0, 96, 144, 32, 248, 224};
const int32_t DIGIT_SIZE = 32, DIGIT_ROW_Y = 128, STAGE_NUMBER_X = 384, STAGE_NUMBER_Y = 224;
const int32_t ARROW_SX = 64, ARROW_SY = 0, ARROW_SIZE = 16;
const int32_t CLEAR_LABEL_STRIPS = 4;

InputState& Player1()
{
    return PlayerInputs[0];
}

// The menus' filters of player 1: held directions repeat, a button reports once.
InputState& MenuInput()
{
    // The filters change the shared player-1 record in place, so MoveMenuCursor, which reads
    // Player1(), sees the filtered directions.
    InputState& input = Player1();
    input.ApplyKeyRepeat();
    input.LatchButtons(0);
    return input;
}

void DrawLabel(const Label& label)
{
    // Drawing is skipped until the game is initialised, and the same holds for the other draws
    // here.
    if (!Initialised) return;
    DDBlt(&BackBuffer, label.x, label.y, label.w, label.h, &GameSurfaces[SURFACE_WORD], label.sx, label.sy, 1);
}

void DrawStageNumber(int32_t nNumber)
{
    if (!Initialised) return;
    char szDigits[16];
    // Each digit is copied from source x digit*32 on row 128. Example: stage 12 puts '1' at x 384
    // and '2' at 416. A non-digit such as '-' is skipped but still takes its position.
    snprintf(szDigits, sizeof szDigits, "%d", static_cast<int>(nNumber));
    for (int32_t i = 0; szDigits[i]; ++i) {
        if (szDigits[i] < '0' || szDigits[i] > '9') continue;
        DDBlt(&BackBuffer, STAGE_NUMBER_X + i * DIGIT_SIZE, STAGE_NUMBER_Y, DIGIT_SIZE, DIGIT_SIZE,
              &GameSurfaces[SURFACE_WORD], (szDigits[i] - '0') * DIGIT_SIZE, DIGIT_ROW_Y, 1);
    }
}

// Ranking registration by key (F3) on the result screen: modes 0 and 1.
bool ManualRankingMode()
{
    // Modes 0 and 1 register by F3, modes 2 and 3 automatically when leaving the result screen.
    // Any other mode does neither.
    return GameOptions.m_nRegisterMode == 0 || GameOptions.m_nRegisterMode == 1;
}

bool AutomaticRankingMode()
{
    return GameOptions.m_nRegisterMode == 2 || GameOptions.m_nRegisterMode == 3;
}

}  // namespace

bool PlayScene::RankKeyHeld()
{
    return IsKeyDown(VK_F3);
}

void PlayScene::Intro()
{
    // The frozen play frame is drawn on every intro frame, with or without a label.
    DrawFrame(0, 1, 0, 1);
    // A test play of one stage starts at once.
    if (!(bTestPlay && bStartupStage)) {
        if (g_SceneManager.m_nGameType == GAME_TYPE_REPLAY) {
            // The counter is incremented before the test, so a label shows for 79 frames (counter
            // 1..79) and passes on the 80th. The ready label counts m_nCounter2 the same way,
            // after the first label.
            if (++m_nCounter < LABEL_FRAMES) {
                DrawLabel(LABEL_REPLAY);
                return;
            }
        } else if (CurrentStage.m_bShowStageText) {
            if (++m_nCounter < LABEL_FRAMES) {
                DrawLabel(LABEL_STAGE);
                DrawStageNumber(g_SaveData.m_nStageNo);
                return;
            }
        }
        if (CurrentStage.m_bShowReady && ++m_nCounter2 < LABEL_FRAMES) {
            DrawLabel(LABEL_READY);
            return;
        }
    }
    // Flying heroes get animation 2, walking ones 0, as play begins.
    if (Hero* pHero = PlayerHero()) pHero->m_Draw.m_Anime.Set(pHero->m_bFlying ? 2 : 0, 1);
    m_nCounter = 0;
    m_nState = PLAY_PLAY;
}

int32_t PlayScene::PauseEntryCount() const
{
    const SaveData& save = g_SaveData;
    switch (g_SceneManager.m_nPlayMode) {
    case PLAY_MODE_FREE: return 3;
    case PLAY_MODE_STORY:
        // Three entries add the retry row. In story mode this needs the project's retry option and
        // the current world cleared. Challenge mode reads m_vChallenge at stage number minus 1.
        return ProjectSystemData.m_bStoryPauseRetry && save.m_vWorldCleared[save.m_nStageNo] ? 3 : 2;
    case PLAY_MODE_CHALLENGE:
        return ProjectSystemData.m_bChallengePauseRetry && save.m_vChallenge[save.m_nStageNo - 1].m_bCleared ? 3
                                                                                                            : 2;
    default: return 2;
    }
}

// The menu's column and cursor for this frame; the row the cursor is on.
int32_t PlayScene::MoveMenuCursor(int32_t nFirstTerm, int32_t nEntries)
{
    InputState& input = Player1();
    // The column is centred on x 320 for the menu's terms. The cursor moves over nEntries rows 16
    // pixels apart from y 272.
    m_nMenuX = SystemTextColumnX(MENU_CENTRE_X, nFirstTerm, nEntries, 1);
    GameMenuCursor.MoveGrid(input.m_nDirectionWord, m_nMenuX, MENU_Y, 0, MENU_ROW, 1, nEntries);
    PlayCursorSound(input.m_nDirectionWord, CURSOR_SOUND_VERTICAL, SOUND_CURSOR);
    return GameMenuCursor.Current().m_nRow;
}

void PlayScene::DrawMenu(int32_t nFirstTerm, int32_t nEntries)
{
    DrawFrame(0, 1, 0, 1);
    if (!Initialised) return;
    DrawSystemTextBox(&BackBuffer, m_nMenuX, MENU_Y, nFirstTerm, nEntries, 1);
    const CursorLevel& cursor = GameMenuCursor.Current();
    DDBlt(&BackBuffer, cursor.m_nX, cursor.m_nY, ARROW_SIZE, ARROW_SIZE, &GameSurfaces[SURFACE_ACCESSORY], ARROW_SX,
          ARROW_SY, 1);
}

// Fades out to a scene, the title's cursor on the game type.
void PlayScene::LeaveForScene(int32_t nScene)
{
    g_SceneManager.m_nNextScene = nScene;
    GameMenuCursor.Current().m_nRow = g_SceneManager.m_nGameType;
    m_nSubStep = 0;
    m_nState = PLAY_FADE_OUT;
}

void PlayScene::PauseMenu()
{
    // A frame in which the replay save keys acted does nothing else.
    if (ReplaySaveKeys()) return;
    const int32_t nEntries = PauseEntryCount();
    if (m_nSubStep == 0) {
        // On the menu's first frame the cursor starts on row 1, the continue entry.
        GameMenuCursor.Current().m_nRow = 1;
        m_nSubStep = 1;
    }
    const InputState& input = MenuInput();
    const int32_t nRow = MoveMenuCursor(TERM_PAUSE_FIRST, nEntries);
    if (input.m_nButtonWord & BUTTON_DECIDE) {
        PlaySystemSound(SYSTEM_SOUND_DECIDE);
        switch (nRow) {
        case 0:
            // A startup stage closes the main window instead of fading to the title.
            if (bStartupStage) {
                m_nState = PLAY_FADE_OUT;
                PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
            } else {
                LeaveForScene(SCENE_TITLE);
            }
            return;
        case 1:
            // m_bDecideHeld is set on each way back into play from this menu.
            m_bDecideHeld = 1;
            m_nState = m_nSavedState;
            m_nSubStep = m_nSavedSubStep;
            return;
        default:
            m_bDecideHeld = 1;
            // Retry restores the stage's start state before setting the stage again, then replays
            // the intro.
            RestoreStageStart(1);
            SetStage(1, 0);
            m_nSubStep = 0;
            m_nState = PLAY_INTRO;
            return;
        }
    }
    if (input.m_nButtonWord & BUTTON_CANCEL) {
        PlaySystemSound(SYSTEM_SOUND_CANCEL);
        m_bDecideHeld = 1;
        m_nState = m_nSavedState;
        // Cancel restores the saved sub-step only when the retry row exists (3 entries); with 2
        // entries the sub-step restarts at 0.
        m_nSubStep = nEntries == 3 ? m_nSavedSubStep : 0;
        return;
    }
    DrawMenu(TERM_PAUSE_FIRST, nEntries);
}

void PlayScene::Result()
{
    // With no wait after clear, the pause key, the replay save keys and F3 are all ignored, and
    // the screen leaves by itself.
    const int32_t bAutomatic = CurrentStage.m_bNoWaitAfterClear;
    if (!bAutomatic) {
        if (CheckPauseKey()) {
            m_nSubStep = 0;
            m_nState = PLAY_PAUSE;
            return;
        }
        if (ReplaySaveKeys()) return;
        if (ManualRankingMode() && RankKeyHeld()) RegisterRanking();
    }
    if (m_nSubStep == 0) {
        m_nCounter = 0;
        m_nSubStep = 1;
    }
    const InputState& input = MenuInput();
    bool bLeave = false;
    if (bAutomatic) {
        // The counter is advanced by DrawResultScreen: 4 per frame, or straight to 200 when the
        // clear label is hidden. An automatic result therefore leaves 50 frames in, or on the next
        // frame.
        bLeave = m_nCounter >= RESULT_READY;
    } else if ((input.m_nButtonWord & BUTTON_DECIDE) && m_nCounter >= RESULT_READY) {
        bLeave = true;
        // When this registers a new record, no decide sound is played here.
        if (m_bNewRecord && AutomaticRankingMode()) RegisterRanking();
        else PlaySystemSound(SYSTEM_SOUND_DECIDE);
    }
    if (bLeave) {
        g_SceneManager.m_nNextScene = NextSceneAfterStage();
        m_nCounter = 0;
        m_nSubStep = 0;
        m_nState = PLAY_FADE_OUT;
        return;
    }
    DrawResultScreen();
}

void PlayScene::DrawResultScreen()
{
    const int32_t bAutomatic = CurrentStage.m_bNoWaitAfterClear;
    // A rank position other than -1 means some ranking has a place to offer.
    const bool bAnyPosition = std::any_of(m_vRankPos.begin(), m_vRankPos.end(), [](int32_t n) { return n != -1; });
    const bool bOffersKey = !bAutomatic && !m_bRankDone && bAnyPosition && ManualRankingMode();
    DrawFrame(0, 1, 0, bOffersKey ? 0 : 1);
    if (bOffersKey && Initialised) {
        const char* szText = ProjectSystemData.m_cgTerms[TERM_RANK_KEY].c_str();
        // The key text is centred on x 320 by moving left 8 pixels per counted character.
        GameFonts[GAME_FONT_MENU].Draw(&BackBuffer, MENU_CENTRE_X - CountChars(szText) * 8, RANK_KEY_Y, szText, 0);
    }
    if (CurrentStage.m_bShowClear) {
        // The count stops at the ready mark: nothing after it changes.
        m_nCounter = std::min(m_nCounter + CLEAR_LABEL_STEP, RESULT_READY);
        if (Initialised) {
            const Label& l = LABEL_CLEAR;
            // Below 100 the label is split into 4 strips of 8 rows, apart by 100 minus the
            // counter. Example: counter 40 gives 60, shrinking to 0 as the strips come together.
            if (m_nCounter < CLEAR_LABEL_SETTLED)
                DDBltSplit(&BackBuffer, l.x, l.y, l.w, l.h, l.h / CLEAR_LABEL_STRIPS, CLEAR_LABEL_SETTLED - m_nCounter,
                           &GameSurfaces[SURFACE_WORD], l.sx, l.sy, 1, 0);
            else
                DrawLabel(l);
        }
    } else {
        m_nCounter = RESULT_READY;
    }
    // The tally appears only once the ready mark is reached, with ranking on and outside the
    // automatic mode.
    if (m_nCounter >= RESULT_READY && g_SceneManager.m_bRanking && !bAutomatic && Initialised)
        DrawResultTally(&BackBuffer, TALLY_X, TALLY_Y, m_vRankPos);
}

void PlayScene::ContinueMenu()
{
    if (ReplaySaveKeys()) return;
    if (m_nSubStep == 0) {
        // The continue menu opens with the cursor on retry.
        GameMenuCursor.Current().m_nRow = 0;
        m_nSubStep = 1;
    }
    const InputState& input = MenuInput();
    const int32_t nRow = MoveMenuCursor(TERM_CONTINUE_FIRST, 2);
    if (input.m_nButtonWord & BUTTON_DECIDE) {
        PlaySystemSound(SYSTEM_SOUND_DECIDE);
        if (nRow == 0) {
            // Unlike the pause menu's retry, this does not call RestoreStageStart first.
            SetStage(1, 0);
            m_nState = PLAY_INTRO;
        } else {
            // Marks the return to the world map as coming back from a stage.
            g_SaveData.m_bBackFromStage = 1;
            LeaveForScene(SCENE_WORLD_MAP);
        }
        return;
    }
    DrawMenu(TERM_CONTINUE_FIRST, 2);
}

void PlayScene::EndScreen()
{
    // The game-over screen still opens the pause menu and honours the replay save keys. Decide
    // leads to the title.
    if (CheckPauseKey()) {
        m_nSubStep = 0;
        m_nState = PLAY_PAUSE;
        return;
    }
    if (ReplaySaveKeys()) return;
    const InputState& input = MenuInput();
    if (input.m_nButtonWord & BUTTON_DECIDE) {
        PlaySystemSound(SYSTEM_SOUND_DECIDE);
        g_SceneManager.m_nNextScene = SCENE_TITLE;
        m_nState = PLAY_FADE_OUT;
        return;
    }
    DrawFrame(0, 1, 0, 1);
    if (CurrentStage.m_bShowGameOver) DrawLabel(LABEL_GAME_OVER);
}
