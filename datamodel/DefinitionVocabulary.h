#pragma once
// Vocabulary of the block, character and item definitions: the texts of their
// choice fields and of the inheritance sources. Each table ends with one empty
// text (the two giant-size tables with two); its constant counts the choices only.
// The stored value is the row, except where a table says otherwise.
#include <cstdint>

// Graphic sheets: of blocks, and of characters, items, animations and commands.
const int32_t GRAPHIC_SHEET_COUNT = 5;
extern const char* const BlockGraphicSheetNames[GRAPHIC_SHEET_COUNT + 1];
extern const char* const GraphicSheetNames[GRAPHIC_SHEET_COUNT + 1];
const int8_t GRAPHIC_SHEET_SHOT = 3;
const int8_t GRAPHIC_SHEET_CHARA_EXC = 4;  // the character-specific bitmaps

// "透明" of all three kinds, and the on/off choices of flow commands.
const int32_t ON_OFF_COUNT = 2;
extern const char* const TransparentNames[ON_OFF_COUNT + 1];
extern const char* const FlowOnOffNames[ON_OFF_COUNT + 1];

const int32_t EMBLEM_SHOW_COUNT = 3;
extern const char* const EmblemShowNames[EMBLEM_SHOW_COUNT + 1];

// Blocks.
const int32_t BLOCK_TYPE_COUNT = 3;
extern const char* const BlockTypeNames[BLOCK_TYPE_COUNT + 1];
const int32_t IMMUNE_FACTION_COUNT = 9;  // value = row - 1: -1 none, 0..7
extern const char* const ImmuneFactionNames[IMMUNE_FACTION_COUNT + 1];
const int32_t BLOCK_ACTION_COUNT = 6;
extern const char* const BlockActionNames[BLOCK_ACTION_COUNT + 1];

// The palette of the item a block gives: none, common, stage; where no stage
// palette exists (common palette entries, the default block) none or common.
const int32_t ITEM_PALETTE_COUNT = 3;
extern const char* const ItemPaletteNames[ITEM_PALETTE_COUNT + 1];
const int32_t COMMON_ITEM_PALETTE_COUNT = 2;
extern const char* const CommonItemPaletteNames[COMMON_ITEM_PALETTE_COUNT + 1];

// Characters.
const int32_t CHARA_CONTROL_COUNT = 2;
extern const char* const CharaControlNames[CHARA_CONTROL_COUNT + 1];
const int32_t PLAYER_NUMBER_COUNT = 1;
extern const char* const PlayerNumberNames[PLAYER_NUMBER_COUNT + 1];
const int32_t FLY_MODE_COUNT = 4;
extern const char* const FlyModeNames[FLY_MODE_COUNT + 1];
const int32_t INVINCIBLE_MODE_COUNT = 3;
extern const char* const InvincibleModeNames[INVINCIBLE_MODE_COUNT + 1];
extern const char* const CharaOnOffNames[ON_OFF_COUNT + 1];
const int32_t GIANT_SIZE_COUNT = 10;  // value = row + 1: 1 normal size .. 10 "×100"
extern const char* const GiantSizeNames[GIANT_SIZE_COUNT + 2];
const int32_t GIANT_ONLY_SIZE_COUNT = 9;
extern const char* const GiantOnlySizeNames[GIANT_ONLY_SIZE_COUNT + 2];
const int32_t SIGHT_SHAPE_COUNT = 5;
extern const char* const SightShapeNames[SIGHT_SHAPE_COUNT + 1];
const int32_t BODY_HIT_RANGE_COUNT = 4;
extern const char* const BodyHitRangeNames[BODY_HIT_RANGE_COUNT + 1];
const int32_t ACT_RANGE_COUNT = 4;
extern const char* const ActRangeNames[ACT_RANGE_COUNT + 1];
const int32_t ACT_JUDGE_COUNT = 3;
extern const char* const ActJudgeNames[ACT_JUDGE_COUNT + 1];

// Items.
const int32_t TAKE_TYPE_COUNT = 3;
extern const char* const TakeTypeNames[TAKE_TYPE_COUNT + 1];

// Inheritance sources offered by what is edited: a placed object (none, common,
// stage), a stage palette entry (none, common), the default source of objects
// placed from the stage palette (none, stage: row 1 stands for kind 2), and a
// common palette entry or a default definition (none).
const int32_t INHERIT_SOURCE_COUNT = 3;
extern const char* const InheritSourceNames[INHERIT_SOURCE_COUNT + 1];
const int32_t INHERIT_COMMON_COUNT = 2;
extern const char* const InheritCommonNames[INHERIT_COMMON_COUNT + 1];
const int32_t INHERIT_STAGE_COUNT = 2;
extern const char* const InheritStageNames[INHERIT_STAGE_COUNT + 1];
const int32_t INHERIT_NONE_COUNT = 1;
extern const char* const InheritNoneNames[INHERIT_NONE_COUNT + 1];
