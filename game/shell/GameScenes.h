#pragma once
// The Game's own scene factory: the six scene classes by scene type. The start-up
// registers it with the scene manager (SetGameSceneFactory).
#include <cstdint>

class Scene;

// A new scene of the type (SCENE_TITLE .. SCENE_OPTION), null for another type or
// when memory runs out.
Scene* CreateGameScene(int32_t nScene);
