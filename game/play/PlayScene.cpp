/*
 * Runs the play scene's life: a table of state functions driven by RunStates, start-up that loads
 * surfaces and resets the run, fades, and per-frame counting of play time and the time limit. The
 * scene reads and writes the shared stage lists and g_SaveData, and clears those lists when it is
 * destroyed. If KS_PLAY_TRACE names a file, TraceFrame writes one digest line per frame so that
 * two runs can be compared.
 */
#include "game/play/PlayScene.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/play/ContactGrid.h"
#include "game/play/ReplayPlay.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/PlaySceneAccess.h"
#include "game/base/SceneFades.h"
#include "game/base/Ranking.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"

namespace {
// The entries are in PlayState order, from PLAY_FADE_IN to PLAY_FADE_OUT, so m_nState picks the
// function for the current state.
const Scene::StateFunction PlayStates[PLAY_STATE_COUNT] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&PlayScene::Intro),
    static_cast<Scene::StateFunction>(&PlayScene::Play),
    static_cast<Scene::StateFunction>(&PlayScene::PauseMenu),
    static_cast<Scene::StateFunction>(&PlayScene::Result),
    static_cast<Scene::StateFunction>(&PlayScene::ContinueMenu),
    static_cast<Scene::StateFunction>(&PlayScene::EndScreen),
    &Scene::CallFadeOut,
};

const int32_t PLAY_TIME_MAX = 599999;
const int32_t TIME_LEFT_MAX = 999;

// The calls the Game's base makes on the play scene, registered as soon as this
// unit is linked in (before any play scene can exist).
const PlaySceneAccess PlayCalls = {
    [](Scene* pScene) -> PlayScene* { return dynamic_cast<PlayScene*>(pScene); },
    [](PlayScene* pScene) { pScene->m_bAbort = 1; },
    [](PlayScene* pScene, int32_t nFps) { pScene->m_nFps = nFps; },
    [](const PlayScene* pScene) { return pScene->StageFrameRate(); },
    [](PlayScene* pScene) { return &pScene->m_sRankName; },
};
// This value exists only so that the registration runs during static initialisation.
const int32_t PlayCallsRegistered = RegisterPlaySceneAccess(PlayCalls);
}  // namespace

int32_t PlaySurfaceSlots(int32_t* pSlots)
{
    int32_t nCount = 0;
    for (int32_t i = 0; i < GAME_SURFACE_COUNT; ++i)
        if (i != 1 && i != 47 && i != 48 && i != 52 && i != 53 && i != 54) pSlots[nCount++] = i;
    return nCount;
}

PlayScene::PlayScene()
{
    SetStates(PlayStates, PLAY_STATE_COUNT);
    m_ShotGroups.Resize(GROUP_COUNT);
    // The shot list files each shot in these groups, so the groups must be sized before any shot
    // is added.
    m_ShotList.m_pGroups = &m_ShotGroups;
    g_SaveData.nStageBgm = 0;  // the first SetStage starts the stage music
    const char* szTrace = getenv("KS_PLAY_TRACE");
    // A failed fopen leaves the pointer null, and TraceFrame then writes nothing to a file.
    if (szTrace && *szTrace) m_pTraceFile = fopen(szTrace, "w");
    ReportLog("Play scene: %s", CurrentStagePath.SafeCStr());
}

PlayScene::~PlayScene()
{
    if (m_pTraceFile) fclose(m_pTraceFile);
    // Surfaces were loaded only when Initialised, so they are released only then.
    if (Initialised) {
        int32_t nSlots[GAME_SURFACE_COUNT];
        const int32_t nCount = PlaySurfaceSlots(nSlots);
        for (int32_t i = 0; i < nCount; ++i) DDReleaseSurface(&GameSurfaces[nSlots[i]]);
        ReleaseImageSets();
        ClearPictures();
    }
    // Emptying the shared lists and the map leaves nothing of this stage for the next scene.
    m_ShotList.clear();
    CharaList.Clear();
    ItemList.clear();
    PlayerHeroes.clear();
    ClearMap();
}

void PlayScene::Frame()
{
    RunStates();
}

int32_t PlayScene::LogicSteps() const
{
    return CurrentStage.m_nSubSteps;
}

void PlayScene::Init()
{
    m_nRankSpare = 0;
    m_vRankPos.Resize(RANK_KIND_COUNT);
    m_vRankValues.Resize(RANK_KIND_COUNT);
    for (int32_t i = 0; i < SURFACE_STAGE_BACK_COUNT; ++i) {
        SURFACEDEF& def = GameSurfaceDefs[SURFACE_STAGE_BACK_FIRST + i];
        def.szFileName[0] = '\0';
        // A missing background, or one that is a plain colour fill, leaves the slot's file name
        // empty.
        if (i < CurrentStage.m_cgBackground.Count() && !CurrentStage.m_cgBackground[i].m_bColourFill) {
            lstrcpynA(def.szFileName, CurrentStage.m_cgBackground[i].m_strImage.c_str(), MAX_PATH);
            DDProbeBitmapSize(&def.nWidth, &def.nHeight, def.szFileName, 640, 480);
        }
    }
    // On entry from another scene, everything is loaded, the run is reset and a life is taken.
    // Coming from play again, only the stage backgrounds are reloaded.
    if (g_SceneManager.m_nPrevScene != SCENE_PLAY) {
        if (!LoadStandardSurfaces()) {
            RequestFatalClose();
            return;
        }
        if (Initialised) {
            BuildShotSheets();
            LoadCharaBitmaps();
            LoadSwordBitmaps();
            LoadEffectBitmaps();
        }
        // A replay plays on from the progress it recorded: no life is taken.
        if (ReplayPlaying()) g_SaveAtStart = g_SaveData;
        ResetForRun();
        if (!ReplayPlaying()) UseLife();
    } else if (!LoadBackgroundSurfaces()) {
        RequestFatalClose();
        return;
    }
    SetStage(0, 1);
    GameMenuCursor.ResetLevels();
    m_nSubStep = 0;
}

void PlayScene::ResetForRun()
{
    // A replay keeps the progress as it was loaded, and its buffer.
    if (!ReplayPlaying()) {
        g_SaveData.m_nLivesLeft = g_SaveData.m_nLives;
        g_SaveData.m_nScore = g_SaveData.m_nTotalScore = 0;
        g_SaveData.m_nSumTimeLeft = g_SaveData.m_nSumPlayTime = 0;
        g_SaveData.m_nSumHpLeft = g_SaveData.m_nSumSpLeft = 0;
        if (bStartupStage) g_SaveData.m_nSeqNo = 1;
        ReplayBuffers[0].Clear();
        ReplayBuffers[1].Clear();
    }
    m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0.0;
    m_nSubStep = 0;
    // The chained assignment sets all five fields to 0.
    m_nCounter = m_nCounter2 = m_bDecideHeld = m_nTimeLeft = m_bRankDone = 0;
    m_TextList.clear();
    // The results of this play are ranked against, and saved with, the stage's own
    // rankings.
    if (g_SceneManager.m_bRanking)
        RankingSetRecord::Load(GameRankings, g_SceneManager.m_nPlayMode, g_SaveData.m_sStageFile.c_str());
}

bool PlayScene::UseLife()
{
    // The start-up stage and unlimited lives never use a life. Otherwise 3 lives left become 2 and
    // the call returns true, while 0 left stays 0 and returns false.
    if (bStartupStage) return true;
    if (g_SaveData.m_nLivesLeft == UNLIMITED_LIVES) return true;
    if (g_SaveData.m_nLivesLeft <= 0) return false;
    --g_SaveData.m_nLivesLeft;
    return true;
}

void PlayScene::FadeIn()
{
    // The frame is drawn without advancing and with the world frozen while the fade runs.
    DrawFrame(0, 1, 0, 1);
    if (StepFadeIn()) m_nState = PLAY_INTRO;
}

void PlayScene::FadeOut()
{
    DrawFrame(0, 1, 0, 1);
    if (!StepFadeOut()) return;
    ClearSceneScreen();
    // Game type 3 outside a sequence starts free play again on the same stage path. If that start
    // fails, the game closes.
    if (g_SceneManager.m_nGameType == 3 && !g_SaveData.m_bSequence) {
        StringEx sPath = CurrentStagePath;
        if (!StartFreePlay(sPath.SafeCStr(), 0)) RequestFatalClose();
    }
    // The frame rate returns to 60 for the next scene, and m_nState -1 leaves the state table.
    g_SceneManager.m_nFrameRate = 60;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
    g_SceneManager.m_nPrevScene = SCENE_PLAY;
    m_nState = -1;
}

bool PlayScene::CheckPauseKey()
{
    if (!PauseKeyHeld()) return false;
    PlaySystemSound(SYSTEM_SOUND_PAUSE);
    // The state and sub-step are saved so that the pause menu can go back to them.
    m_nSavedState = m_nState;
    m_nSavedSubStep = m_nSubStep;
    return true;
}

void PlayScene::CountPlayTime()
{
    // Counting stops once the time reaches the cap. Play time is frames×100/60: for example, 90
    // frames give 150. It reaches 599999 after about 360000 frames, long before frames×100 could
    // overflow.
    if (m_nPlayTime > PLAY_TIME_MAX - 1) return;
    ++m_nPlayFrames;
    m_nPlayTime = std::min(m_nPlayFrames * 100 / 60, PLAY_TIME_MAX);
}

bool PlayScene::CountTimeLimit(int32_t nDelta)
{
    // The limit changes only on the frames EveryNth(1, 60) picks. nDelta may be negative. With 1
    // left and a delta of -1, the time becomes 0 and the call returns true, and a result below 0
    // is clamped to 0.
    if (m_bTimeStopped || !EveryNth(1, 60)) return false;
    m_nTimeLeft = std::min(m_nTimeLeft + nDelta, TIME_LEFT_MAX);
    if (m_nTimeLeft > 0) return false;
    m_nTimeLeft = 0;
    return true;
}

namespace {
// The raw bits of a position: the trace compares runs bit for bit.
uint64_t DoubleBits(double d)
{
    uint64_t n;
    // memcpy copies the bytes without breaking the type-aliasing rules.
    memcpy(&n, &d, sizeof n);
    return n;
}

// A 64-bit mix (splitmix64's finaliser) of one value into a running hash.
uint64_t MixInto(uint64_t nHash, uint64_t nValue)
{
    // The previous hash is folded in shifted both ways, so the same value gives different results
    // at different points in the chain.
    uint64_t z = nHash ^ (nValue + 0x9E3779B97F4A7C15ull + (nHash << 6) + (nHash >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t CharacterHash(const Character& chara)
{
    // The id is cast to uint32_t, so a negative id mixes as its 32-bit pattern rather than being
    // sign-extended.
    uint64_t n = MixInto(0, static_cast<uint32_t>(chara.m_nId));
    n = MixInto(n, DoubleBits(chara.m_dX));
    n = MixInto(n, DoubleBits(chara.m_dY));
    return MixInto(n, static_cast<uint32_t>(chara.m_nHp));
}
}  // namespace

std::string PlayScene::TraceLine() const
{
    const Hero* pHero = PlayerHero();
    const double dX = pHero ? pHero->m_dX : 0.0, dY = pHero ? pHero->m_dY : 0.0;
    // Summed per-character hashes do not depend on the list's order.
    uint64_t nCharas = pHero ? CharacterHash(*pHero) : 0;
    // The sum wraps modulo 2^64. The hero's hash is included when there is a hero.
    for (const auto& p : CharaList) nCharas += CharacterHash(*p);
    char szLine[512];
    // The fields follow the order documented in the header, and the 512-byte buffer truncates
    // rather than overflows.
    snprintf(szLine, sizeof szLine,
             "%d %d %.3f %.3f %d %08x %016llx %016llx %d %d %d %d %d %d %d %d %d %d %d %d %016llx",
             m_nTraceFrame, m_nState, dX, dY, m_nStepCount, m_Random.State(),
             static_cast<unsigned long long>(DoubleBits(dX)), static_cast<unsigned long long>(DoubleBits(dY)),
             pHero ? pHero->m_nHp : 0, pHero ? pHero->m_nSp : 0, g_SaveData.m_nScore, g_SaveData.m_nTotalScore,
             g_SaveData.m_nLivesLeft, m_nTimeLeft, m_nPlayTime, static_cast<int>(CharaList.size()),
             static_cast<int>(m_ShotList.size()), static_cast<int>(ItemList.size()),
             static_cast<int>(m_TextList.size()), static_cast<int>(m_EffectList.size()),
             static_cast<unsigned long long>(nCharas));
    return szLine;
}

void PlayScene::TraceFrame()
{
    // With no sink, m_nTraceFrame does not advance either, so frame numbers count only traced
    // frames.
    if (!m_pTraceFile && !m_pTraceLines) return;
    const std::string strLine = TraceLine();
    ++m_nTraceFrame;
    if (m_pTraceLines) m_pTraceLines->push_back(strLine);
    if (m_pTraceFile) {
        fputs(strLine.c_str(), m_pTraceFile);
        fputc('\n', m_pTraceFile);
        // Flushing every line keeps the trace up to the last frame if the run stops abruptly.
        fflush(m_pTraceFile);
    }
}
