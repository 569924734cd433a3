#pragma once
// The menu scenes of the Game. Each but the title is a placeholder scene until its
// own states are written.
#include "game/shell/PlaceholderScene.h"
#include "game/shell/TitleScene.h"

class WorldMapScene : public PlaceholderScene {
public:
    WorldMapScene() : PlaceholderScene(SCENE_WORLD_MAP) {}
};

// Its fade-out keeps the menu cursor and makes the scene start afresh next time.
class WorldMapMenuScene : public PlaceholderScene {
public:
    WorldMapMenuScene() : PlaceholderScene(SCENE_WORLD_MAP_MENU) {}

protected:
    void FinishFadeOut() override;
};

class ChallengeScene : public PlaceholderScene {
public:
    ChallengeScene() : PlaceholderScene(SCENE_CHALLENGE) {}
};

class OptionScene : public PlaceholderScene {
public:
    OptionScene() : PlaceholderScene(SCENE_OPTION) {}
};
