#pragma once
// The project the golden replays play: one common palette and one small stage per
// scenario, built in code with the data model's records. Each stage shows one
// part of stage play (movement and jumps, shots, summons, items and a clear,
// block characters, a timed message, the time limit, a defeat and its retry, the
// status stock). The palette is the sample's with a few more characters; every
// stage is ground along the bottom with the hero at the left.
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"

// Common palette entries beyond the sample's (hero 1, walker 2, coin 1, goal 2).
const int16_t GOLDEN_CHARA_TURRET = 3;     // stands and fires at the hero every second
const int16_t GOLDEN_CHARA_SUMMONER = 4;   // summons a walker and a coin every two seconds
const int16_t GOLDEN_CHARA_LIFT = 5;       // a block character that rides left and right
const int16_t GOLDEN_CHARA_HERALD = 6;     // shows a timed message that holds the game
const int16_t GOLDEN_ITEM_HEART = 3;       // gives the hero one HP

// The hero fires a straight shot with button 2 (X) once per press.
const uint16_t GOLDEN_BUTTON_SHOT = 2;
const int32_t GOLDEN_SHOT_POWER = 5;
const int32_t GOLDEN_STAGE_HEIGHT = 15;
const int32_t GOLDEN_GROUND_TOP = 12;
// The time limit of the time-limit stage, in seconds.
const int32_t GOLDEN_TIME_LIMIT = 4;
// The hero's HP in the status stock of the stock stage.
const int32_t GOLDEN_STOCK_HP = 1;
// The stock target of the hero's HP (of the System record's 25).
const int32_t GOLDEN_STOCK_TARGET_HP = 11;
const char* const GOLDEN_HERALD_TEXT = "ようこそ！\n一秒だけ止まります";

// What a scenario starts from besides its stage: the lives, and whether the
// progress holds a status stock from an earlier stage.
struct GoldenStart {
    int32_t nLives = 3;
    int32_t bStock = 0;
};

// The common palette of every golden stage.
void BuildGoldenPalette(PaletteData& palette);
// The game-system settings: the sample's, with the F1 and F2 replays on and the
// status stock carrying the hero's HP from stage to stage.
void BuildGoldenSystemData(SystemData& system);

// The stage of a scenario by name (see GoldenStageNames); false for a name not known.
bool BuildGoldenStage(const std::string& strName, StageData& stage, GoldenStart& start);
// The stage names, in the order of the scenarios.
std::vector<std::string> GoldenStageNames();
