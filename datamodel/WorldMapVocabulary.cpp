/*
 * Defines the two world-map name tables, each closed by an empty string.
 */
#include "datamodel/WorldMapVocabulary.h"

const char* const WorldEventTypeNames[WORLD_EVENT_TYPE_COUNT + 1] = {"ワールド", "道", "壁", ""};
const char* const GameClearActionNames[GAME_CLEAR_ACTION_COUNT + 1] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};
