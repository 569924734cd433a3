#pragma once
// The command kind tables: the one list of character and item command kinds that
// the records' validation, the Game's handler tables and the Editor's command
// choosers and dialogs all index. Row 0 of each table is the empty "no kind" row.
//
// Item kind 1 changes the flows of the character that takes the item; item kinds 2
// to 21 are character kinds 17 to 36 (item kind k = character kind k + 15) with the
// same names and parameter counts: rows 2..21 of the item table are rows 17..36 of
// the character table.
#include <cstdint>

#include "datamodel/CommandKindRow.h"

const int32_t CHARA_COMMAND_KIND_COUNT = 37;  // rows, the empty row 0 included
const int32_t ITEM_COMMAND_KIND_COUNT = 22;
extern const CommandKindRow CommandKindTable[CHARA_COMMAND_KIND_COUNT];
extern const CommandKindRow ItemCommandKindTable[ITEM_COMMAND_KIND_COUNT];

// Command families (CommandRecord::m_family): any non-zero value is an item command.
const int8_t COMMAND_FAMILY_CHARA = 0;
const int8_t COMMAND_FAMILY_ITEM = 1;

// Character command kinds.
enum CharaCommandKind : int32_t {
    CMD_NONE = 0,
    CMD_WAIT = 1,
    CMD_MOVE_STRAIGHT = 2,
    CMD_MOVE_GROUND_TURN = 3,
    CMD_MOVE_CIRCLE = 4,
    CMD_MOVE_CHARGE = 5,
    CMD_MOVE_HOMING = 6,
    CMD_MOVE_AVOID_OFFSCREEN = 7,
    CMD_MOVE_DISABLE = 8,
    CMD_TURN = 9,
    CMD_JUMP = 10,
    CMD_SHOT = 11,
    CMD_SWORD = 12,
    CMD_SUMMON_BLOCK = 13,
    CMD_SUMMON_CHARA = 14,
    CMD_SUMMON_ITEM = 15,
    CMD_FLOW_OPERATION = 16,
    CMD_STAGE_CLEAR = 17,
    CMD_GAME_WAIT = 18,
    CMD_MESSAGE = 19,
    CMD_WARP = 20,
    CMD_TARGET = 21,
    CMD_STATUS = 22,
    CMD_STATUS2 = 23,
    CMD_GET_ITEM = 24,
    CMD_CHANGE_GRAPHIC = 25,
    CMD_CHANGE_ANIME_SET = 26,
    CMD_PLAY_ANIME = 27,
    CMD_PLAY_EFFECT = 28,
    CMD_PLAY_CHARA_EFFECT = 29,
    CMD_PLAY_SCR_EFFECT = 30,
    CMD_SHOW_PICTURE = 31,
    CMD_SCREEN_COLOUR = 32,
    CMD_CHANGE_BACKGROUND = 33,
    CMD_PLAY_SOUND = 34,
    CMD_PLAY_BGM = 35,
    CMD_RUN_CODE = 36,
};

// Item command kinds of their own; the others map onto character kinds.
const int32_t ITEM_CMD_FLOW_CHANGE = 1;
const int32_t ITEM_KIND_OFFSET = 15;     // item kind k (2..21) = character kind k + 15
const int32_t FIRST_SHARED_ITEM_KIND = 2;

// The row of a command's kind in its family's table; null when the kind lies
// outside the table (a damaged or foreign file), so it is never used as an index.
const CommandKindRow* CommandKindRowOf(int8_t cFamily, int32_t nKind);

// The character kind an item kind stands for (2..21 -> 17..36); CMD_NONE for the
// flow change, row 0 and kinds outside the table. A character kind maps to itself
// while it lies in its table.
int32_t EquivalentCharaKind(int8_t cFamily, int32_t nKind);

// "フローの変更": the operation (parameter 0) and the flow ID to delete
// (parameter 1: 0 all, 1..26 the letters "A".."Z"). Closed by an empty row.
const int32_t ITEM_FLOW_OPERATION_COUNT = 3;
extern const char* const ItemFlowOperationNames[ITEM_FLOW_OPERATION_COUNT + 1];
const int32_t ITEM_FLOW_ID_COUNT = 27;
extern const char* const ItemFlowIdNames[ITEM_FLOW_ID_COUNT + 1];
