#pragma once
// What the Game's base needs of the play scene, which stands above it: the base
// holds the play scene only as g_pPlayScene and reaches it through these calls.
// The play scene's own unit registers them when it is linked in, so they are set
// whenever a play scene can exist; until then they are null.
#include <cstdint>
#include <string>

class PlayScene;
class Scene;

struct PlaySceneAccess {
    // The scene as the play scene, or null when it is another kind of scene.
    PlayScene* (*pfnOf)(Scene* pScene);
    // Asks the play scene to stop its stage (the window is closing).
    void (*pfnAbort)(PlayScene* pScene);
    // Stores the frames counted in the last second for the scene's display.
    void (*pfnSetFps)(PlayScene* pScene, int32_t nFps);
    // The frame rate of the stage being played, 30..120.
    int32_t (*pfnStageFrameRate)(const PlayScene* pScene);
    // The name entered for the ranking.
    std::string* (*pfnRankName)(PlayScene* pScene);
};

// The registered calls (all null before the play scene's unit registers them).
const PlaySceneAccess& PlayAccess();
// Registers the calls; the play scene's unit does it once at start-up. 1.
int32_t RegisterPlaySceneAccess(const PlaySceneAccess& access);
