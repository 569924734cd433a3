#pragma once
// SceneManager: owns the six scenes, keeps the current one (and only it) alive,
// and runs one frame of it per tick of the game thread with everything around it:
// the frame pacing, the restore of lost DirectDraw surfaces, the player-input poll,
// the frame-rate display and the presentation of the back buffer. It also holds
// the game-wide mode fields the scenes read.
//
// Frame runs on the game thread, or on a nested frame loop's thread while the game
// thread waits for it; never on two threads at once.
#include <windows.h>

#include <cstdint>

#include "game/base/Scene.h"

class PlayScene;

class SceneManager {
public:
    SceneManager() = default;
    ~SceneManager();  // DestroyAll
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // One frame; 0 means stop the Game.
    int32_t Frame();
    // Makes the scene of type nScene exist and deletes every other one; a type
    // above 5 leaves no scene.
    void SwitchScene(int32_t nScene);
    void DestroyAll();

    // The steps of a frame, also run by the nested frame loops in this order.
    void WaitFrame();
    int32_t SurfaceRestore();
    void PollPlayerInput();
    void PresentFrame();

    // The scene of a type (null when it does not exist or the type is unknown).
    Scene* SceneOfType(int32_t nScene) const;
    // The scene whose frame runs, or null.
    Scene* CurrentScene() const { return SceneOfType(m_nScene); }

    Scene* m_pTitle = nullptr;
    Scene* m_pWorldMap = nullptr;
    Scene* m_pWorldMapMenu = nullptr;
    Scene* m_pChallenge = nullptr;
    Scene* m_pOption = nullptr;
    Scene* m_pPlay = nullptr;
    int32_t m_nScene = 0;
    int32_t m_nNextScene = 0;
    int32_t m_nPrevScene = 0;
    int32_t m_nGameType = 0;    // 0, 1 story, 2 challenge, 3 free play, 4 replay
    int32_t m_nPlayMode = 0;    // 0 story, 1 challenge, 2 free, 3 replay
    int32_t m_nChallengeRow = 0;
    int32_t m_nChallengeTop = 0;
    int32_t m_bRanking = 0;
    int32_t m_nFrameRate = 0;   // 60, or the stage's rate during play
    int32_t m_nFadeStep = 0;    // 10

private:
    Scene*& PointerOfType(int32_t nScene);
    void DrawFrameRate(int32_t nFps, int32_t nMilliseconds);
};

// The Game's scene manager.
extern SceneManager g_SceneManager;
// The play scene while it exists (set whenever the scene manager creates it).
extern PlayScene* g_pPlayScene;

// The body of the game thread: runs frames while the application is active until
// WM_QUIT arrives or a frame answers 0 (then it closes the main window). 1.
unsigned __stdcall GameLoop(void* pArg);

// How a scene of a type is made. The Game's own factory makes the six scene
// classes, which stand above this layer: the start-up registers it with
// SetGameSceneFactory (and so do tests that run the real scenes). SetSceneFactory
// puts in another one instead (tests' scenes of their own); null restores the
// Game's. Returns the one put in before (null: the Game's). Without any factory no
// scene is made.
typedef Scene* (*SceneFactory)(int32_t nScene);
SceneFactory SetSceneFactory(SceneFactory pfnFactory);
void SetGameSceneFactory(SceneFactory pfnFactory);

// How the player's input is read once per frame: the Game's own polls the input
// vector (PollGameInput). Null: no input is read. Returns the previous one.
typedef void (*PlayerInputPoll)();
PlayerInputPoll SetPlayerInputPoll(PlayerInputPoll pfnPoll);

// The frame-rate display: processing times of the last 16 frames in a ring, their
// mean renewed each time the ring has been filled, and the last counts.
const int32_t FPS_RING_SIZE = 16;
struct FrameRateDisplay {
    int32_t m_nFps = 0;            // frames counted in the last full second
    int32_t m_nProcessTime = 0;    // the last frame's processing time in ms
    int32_t m_nRing[FPS_RING_SIZE] = {};
    int32_t m_nRingIndex = 0;
    int32_t m_nMean = 0;

    // Records one frame; the mean changes only when the ring index returns to 0.
    void Add(int32_t nFps, int32_t nMilliseconds);
};
extern FrameRateDisplay g_FrameRateDisplay;

// DirectDraw full screen presents by copying the back buffer instead of flipping
// (set by the start-up: vertical sync off, or a display slower than the frame rate).
extern int32_t bPresentByCopy;

// How many times the lost DirectDraw surfaces were restored: a scene that keeps a
// picture of its own in a blank surface draws it again when the count moved.
extern int32_t nSurfaceRestoreCount;
