/*
 * Maps a scene type to a new scene of the matching class. Allocation uses nothrow new, so running
 * out of memory gives null, the same result as an unknown type.
 */
#include "game/shell/GameScenes.h"

#include <new>

#include "game/base/Scene.h"
#include "game/play/PlayScene.h"
#include "game/shell/MenuScenes.h"

Scene* CreateGameScene(int32_t nScene)
{
    switch (nScene) {
    case SCENE_TITLE: return new (std::nothrow) TitleScene();
    case SCENE_WORLD_MAP: return new (std::nothrow) WorldMapScene();
    case SCENE_WORLD_MAP_MENU: return new (std::nothrow) WorldMapMenuScene();
    case SCENE_CHALLENGE: return new (std::nothrow) ChallengeScene();
    case SCENE_PLAY: return new (std::nothrow) PlayScene();
    case SCENE_OPTION: return new (std::nothrow) OptionScene();
    default: return nullptr;
    }
}
