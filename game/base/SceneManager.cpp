#include "game/base/SceneManager.h"

#include <algorithm>
#include <new>
#include <vector>

#include "game/base/GameGlobals.h"
#include "game/base/GameGuard.h"
#include "game/base/GameRequests.h"
#include "game/base/FrameTimeLog.h"
#include "game/base/GameWindow.h"
#include "game/base/PlaySceneAccess.h"
#include "game/base/PlayerInput.h"
#include "game/base/SystemIniSettings.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/ReportTask.h"
#include "library/core/StartupProfile.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawRestore.h"

PlayScene* g_pPlayScene = nullptr;
PlaySceneAccess g_PlayAccess = {};
FrameRateDisplay g_FrameRateDisplay;
int32_t bPresentByCopy = 0;
int32_t nSurfaceRestoreCount = 0;

namespace {

// The Game's own factory, registered from above, and the one put in for a while
// instead of it (null: the Game's).
SceneFactory g_pfnGameSceneFactory = nullptr;
SceneFactory g_pfnSceneFactory = nullptr;
PlayerInputPoll g_pfnInputPoll = PollGameInput;

// DirectDraw runs (not Direct3D, not before the drawing layer is up).
bool DirectDrawRuns()
{
    return Initialised && lpDirectDraw && DDBackEnd() == DDBACKEND_DIRECTDRAW;
}

bool SurfaceIsLost(DDSURFACEDATA& sd)
{
    return sd.lpDD && sd.lpDD->lpDDSurface && sd.lpDD->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

// Restores one lost surface: its memory, then its picture (a bitmap at the current
// depth; a blank surface keeps nothing). False when it cannot be restored.
bool RestoreSurface(DDSURFACEDATA& sd)
{
    if (!SurfaceIsLost(sd)) return true;
    if (FAILED(sd.lpDD->lpDDSurface->Restore())) return false;
    if (!sd.szFileName[0] || strcmp(sd.szFileName, "E") == 0) return true;
    return DDReloadSurfaceImage(&sd, ColorDepth);
}

template <class C>
bool RestoreAll(C& surfaces)
{
    for (DDSURFACEDATA& sd : surfaces) {
        if (!RestoreSurface(sd)) return false;
    }
    return true;
}

// The start-up profile's part of the frames (while the debug log is on): the parts
// of the first frames, then when each scene first showed and when it first stood
// faded in.
const int32_t PROFILED_FRAMES = 20;
int32_t g_nProfiledFrames = 0;
int32_t g_nShownScene = -1;
int32_t g_nFadedScene = -1;
bool g_bFirstScreenShown = false;

struct FrameTimes {
    double dStart, dWaited, dRan, dPresented;
};

void ProfileFrame(int32_t nScene, const Scene* pScene, const FrameTimes& t)
{
    if (!EcLogEnabled()) return;
    if (g_nProfiledFrames < PROFILED_FRAMES) {
        ++g_nProfiledFrames;
        StartupProfileMarkF("frame %d of scene %d: wait %.1f, scene %.1f, present %.1f ms", g_nProfiledFrames,
                            nScene, t.dWaited - t.dStart, t.dRan - t.dWaited, t.dPresented - t.dRan);
    }
    if (nScene != g_nShownScene) {
        g_nShownScene = nScene;
        g_nFadedScene = -1;
        StartupProfileMarkF("scene %d: first frame presented", nScene);
    }
    // State 0 is the fade-in; the frame that leaves it drew the picture in full.
    if (pScene && pScene->m_nState >= 1 && g_nFadedScene != nScene) {
        g_nFadedScene = nScene;
        StartupProfileMarkF("scene %d: shown in full", nScene);
    }
}

}  // namespace

SceneFactory SetSceneFactory(SceneFactory pfnFactory)
{
    SceneFactory pfnOld = g_pfnSceneFactory;
    g_pfnSceneFactory = pfnFactory;
    return pfnOld;
}

void SetGameSceneFactory(SceneFactory pfnFactory)
{
    g_pfnGameSceneFactory = pfnFactory;
}

PlayerInputPoll SetPlayerInputPoll(PlayerInputPoll pfnPoll)
{
    PlayerInputPoll pfnOld = g_pfnInputPoll;
    g_pfnInputPoll = pfnPoll;
    return pfnOld;
}

const PlaySceneAccess& PlayAccess()
{
    return g_PlayAccess;
}

int32_t RegisterPlaySceneAccess(const PlaySceneAccess& access)
{
    g_PlayAccess = access;
    return 1;
}

void FrameRateDisplay::Add(int32_t nFps, int32_t nMilliseconds)
{
    m_nFps = nFps;
    m_nProcessTime = nMilliseconds;
    m_nRing[m_nRingIndex] = nMilliseconds;
    if (++m_nRingIndex < FPS_RING_SIZE) return;
    m_nRingIndex = 0;
    int32_t nSum = 0;
    for (int32_t n : m_nRing) nSum += n;
    m_nMean = nSum >> 4;
}

SceneManager::~SceneManager()
{
    DestroyAll();
}

Scene*& SceneManager::PointerOfType(int32_t nScene)
{
    static Scene* s_pNone;
    switch (nScene) {
    case SCENE_TITLE: return m_pTitle;
    case SCENE_WORLD_MAP: return m_pWorldMap;
    case SCENE_WORLD_MAP_MENU: return m_pWorldMapMenu;
    case SCENE_CHALLENGE: return m_pChallenge;
    case SCENE_PLAY: return m_pPlay;
    case SCENE_OPTION: return m_pOption;
    default: s_pNone = nullptr; return s_pNone;
    }
}

Scene* SceneManager::SceneOfType(int32_t nScene) const
{
    return const_cast<SceneManager*>(this)->PointerOfType(nScene);
}

void SceneManager::SwitchScene(int32_t nScene)
{
    // The order of deletion: title, world-map menu, world map, challenge, play, options.
    static const int32_t s_nOrder[SCENE_TYPE_COUNT] = {SCENE_TITLE,     SCENE_WORLD_MAP_MENU, SCENE_WORLD_MAP,
                                                       SCENE_CHALLENGE, SCENE_PLAY,           SCENE_OPTION};
    for (int32_t nType : s_nOrder) {
        Scene*& pScene = PointerOfType(nType);
        if (nType == nScene || !pScene) continue;
        if (nType == SCENE_PLAY) g_pPlayScene = nullptr;
        Scene* pOld = pScene;
        pScene = nullptr;
        delete pOld;
    }
    if (nScene < 0 || nScene >= SCENE_TYPE_COUNT) return;
    Scene*& pScene = PointerOfType(nScene);
    if (pScene) return;
    const SceneFactory pfnFactory = g_pfnSceneFactory ? g_pfnSceneFactory : g_pfnGameSceneFactory;
    if (!pfnFactory) return;
    pScene = pfnFactory(nScene);
    if (!pScene) {
        OutOfMemoryExit();
        return;
    }
    if (nScene == SCENE_PLAY) g_pPlayScene = g_PlayAccess.pfnOf ? g_PlayAccess.pfnOf(pScene) : nullptr;
}

void SceneManager::DestroyAll()
{
    SwitchScene(-1);
    g_pPlayScene = nullptr;
}

int32_t SceneManager::Frame()
{
    FrameTimes times;
    times.dStart = ProfileClockMs();
    WaitFrame();
    times.dWaited = ProfileClockMs();
    StopwatchStart();
    const int64_t nStart = MicrosecondClock();
    if (DirectDrawRuns() && !SurfaceRestore()) return 0;
    PollPlayerInput();
    RunGuarded([this] { SwitchScene(m_nScene); });
    const int32_t nScene = m_nScene;
    Scene* pScene = CurrentScene();
    if (pScene) pScene->Frame();

    const int32_t nFps = FpsMeter();
    const int32_t nMilliseconds = static_cast<int32_t>(StopwatchElapsed());
    FrameTimeLogAdd(m_nScene, pScene ? pScene->m_nState : -1, nMilliseconds, MicrosecondClock() - nStart,
                    nStart);
    if (g_pPlayScene) g_PlayAccess.pfnSetFps(g_pPlayScene, nFps);
    if (SystemIni.nShowFps) {
        g_FrameRateDisplay.Add(nFps, nMilliseconds);
        DrawFrameRate(nFps, g_FrameRateDisplay.m_nMean);
    }
    times.dRan = ProfileClockMs();
    PresentFrame();
    times.dPresented = ProfileClockMs();
    ProfileFrame(nScene, pScene, times);
    // The first screen stands in full: the report parts that measure may run now.
    if (!g_bFirstScreenShown && pScene && pScene->m_nState >= 1) {
        g_bFirstScreenShown = true;
        ReleaseMeasuringParts();
    }
    return 1;
}

void SceneManager::DrawFrameRate(int32_t nFps, int32_t nMean)
{
    Font& font = GameFonts[1];
    const std::vector<Font*>& fonts = FontList();
    if (!Initialised || std::find(fonts.begin(), fonts.end(), &font) == fonts.end()) return;  // not created
    font.DrawFormat(&BackBuffer, 495, 463, "FPS%2d(%2d)", static_cast<int>(nFps), static_cast<int>(nMean));
}

void SceneManager::WaitFrame()
{
    // Under Direct3D with vertical sync the presentation waits for the display, and
    // at 60 Hz the pacer then finds its time passed and waits for nothing. Where
    // the presentation does not wait (no vertical blank, a driver that ignores the
    // interval, a faster display), the pacer holds the frame rate: the game's
    // speed never depends on the display.
    const uint32_t nRate = m_nFrameRate > 0 ? static_cast<uint32_t>(m_nFrameRate) : 0;
    while (!FramePacer(nRate)) {
    }
}

int32_t SceneManager::SurfaceRestore()
{
    if (!DirectDrawRuns()) return 1;
    if (!SurfaceIsLost(PrimarySurface)) return 1;
    if (!DDRestore()) return 0;
    ++nSurfaceRestoreCount;
    if (!RestoreAll(CharaExcSurfaces) || !RestoreAll(EffectSurfaces) || !RestoreAll(SwordSurfaces) ||
        !RestoreAll(PictureSurfaces) || !RestoreAll(MenuSurfaces) || !RestoreAll(MessageWindowSurfaces)) {
        return 0;
    }
    for (int32_t i = 0; i < GAME_FONT_COUNT; ++i) {
        DDSURFACEDATA& sd = DigitSurfaces[i];
        if (!SurfaceIsLost(sd)) continue;
        if (FAILED(sd.lpDD->lpDDSurface->Restore())) return 0;
        DrawDigitStrip(&sd, GameFonts[i]);
    }
    return 1;
}

void SceneManager::PollPlayerInput()
{
    if (g_pfnInputPoll) g_pfnInputPoll();
}

void SceneManager::PresentFrame()
{
    if (!Initialised) return;
    if (DDBackEnd() == DDBACKEND_DIRECT3D) {
        if (!DDPresent()) SendGameRequest(WM_REQ_RESETDEVICE, 0, 0);
        return;
    }
    if (DDBackEnd() == DDBACKEND_NULL) {
        DDPresent();  // ends the frame of the frame log
        return;
    }
    if (!lpDirectDraw) return;
    const bool bFastStage = g_pPlayScene && g_PlayAccess.pfnStageFrameRate(g_pPlayScene) > 60;
    if (Windowed) {
        if (!bFastStage) DDWaitForVerticalBlank();
        DDBltToWindow();
        return;
    }
    if (!bPresentByCopy && !bFastStage) DDFlip();
    else DDBlt(&PrimarySurface, 0, 0, 640, 480, &BackBuffer, 0, 0, 0);
}

unsigned __stdcall GameLoop(void*)
{
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                EcLogLine("GameLoop WM_QUIT!");
                return 1;
            }
            continue;  // the starter's WM_APP and anything else
        }
        if (!bAppActive) {
            Sleep(1);  // inactive: nothing to run; the poll need not hold a core
            continue;
        }
        int32_t nResult = 1;
        RunGuarded([&nResult] { nResult = g_SceneManager.Frame(); });
        if (!nResult) {
            PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
            return 1;
        }
    }
}
