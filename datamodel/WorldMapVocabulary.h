#pragma once
// Vocabulary of the world map's events. Each table ends with one empty string; the
// constant counts the choices, and the stored value is the row.
#include <cstdint>

// What an event page is: a world (a stage to play), a road or a wall.
const int32_t WORLD_EVENT_TYPE_COUNT = 3;
const int32_t WORLD_EVENT_WORLD = 0;
extern const char* const WorldEventTypeNames[WORLD_EVENT_TYPE_COUNT + 1];

// What clearing a world does to the game.
const int32_t GAME_CLEAR_ACTION_COUNT = 3;
extern const char* const GameClearActionNames[GAME_CLEAR_ACTION_COUNT + 1];
