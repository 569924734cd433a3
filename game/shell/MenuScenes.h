#pragma once
// The menu scenes of the Game, for the factory that makes them.
#include "game/shell/ChallengeScene.h"
#include "game/shell/OptionScene.h"
#include "game/shell/TitleScene.h"
#include "game/shell/WorldMapMenuScene.h"
#include "game/shell/WorldMapScene.h"
