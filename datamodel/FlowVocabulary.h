#pragma once
// Vocabulary of the commands and conditions of flows: the status and state lists
// with their ranges, and the string tables whose row numbers the commands and
// conditions store. Each string table ends with one empty string that is not a
// choice; its length constant counts the choices only.
#include <cstdint>

#include "datamodel/StateRow.h"
#include "datamodel/StatusRow.h"

// Owner values of status conditions and operations: 0 the object itself, 1 its
// target, 2 the system (system values and system states instead of the character's).
const int32_t OWNER_SELF = 0;
const int32_t OWNER_TARGET = 1;
const int32_t OWNER_SYSTEM = 2;

// Character statuses; row 0 selects a character variable, whose number (1 to 8) is
// given separately.
const int32_t CHARA_STATUS_COUNT = 15;
extern const StatusRow CharaStatusTable[CHARA_STATUS_COUNT];

// System values (owner "システム").
const int32_t SYSTEM_VALUE_COUNT = 5;
extern const StatusRow SystemValueTable[SYSTEM_VALUE_COUNT];

// The status list of an owner: the system values for OWNER_SYSTEM, else the
// character statuses. The row is null when nRow lies outside the list.
int32_t StatusListCount(int32_t nOwner);
const StatusRow* StatusListRow(int32_t nOwner, int32_t nRow);

// Character states ("ステータス条件2", "ステータスの操作2").
const int32_t CHARA_STATUS2_COUNT = 7;
extern const StateRow CharaStatus2Table[CHARA_STATUS2_COUNT];
const int32_t CHARA_STATUS2_GIANT = 5;  // "巨大化"

// System states: horizontal and vertical scrolling. The rows take their value names
// from the stage settings' scroll-kind table, so they are empty until the Editor's
// start-up calls FillSystemStatus2Table with that table, after every static table
// exists.
const int32_t SYSTEM_STATUS2_COUNT = 2;
extern StateRow SystemStatus2Table[SYSTEM_STATUS2_COUNT];
void FillSystemStatus2Table(const char* const* ppScrollKindNames);

// The state list of an owner (system states for OWNER_SYSTEM); null outside.
int32_t StateListCount(int32_t nOwner);
const StateRow* StateListRow(int32_t nOwner, int32_t nRow);

// Character conditions of "ステータス条件3".
const int32_t CHARA_STATE_COUNT = 4;
extern const char* const CharaStateNames[CHARA_STATE_COUNT + 1];

// "フローの操作": the operation and whom it addresses.
const int32_t FLOW_OPERATION_COUNT = 6;
extern const char* const FlowOperationNames[FLOW_OPERATION_COUNT + 1];
const int32_t FLOW_OPERATION_TARGET_COUNT = 3;
extern const char* const FlowOperationTargetNames[FLOW_OPERATION_TARGET_COUNT + 1];

// Owners: of characters ("自分") and of blocks and items outside their flows
// ("主人公"), each without and with the system.
const int32_t SUBJECT_COUNT = 2;
extern const char* const SubjectNames[SUBJECT_COUNT + 1];
const int32_t SUBJECT_SYSTEM_COUNT = 3;
extern const char* const SubjectSystemNames[SUBJECT_SYSTEM_COUNT + 1];
extern const char* const HeroSubjectNames[SUBJECT_COUNT + 1];
extern const char* const HeroSubjectSystemNames[SUBJECT_SYSTEM_COUNT + 1];

// Operands of "ステータス条件" and "ステータスの操作".
const int32_t STATUS_OPERAND_TYPE_COUNT = 2;  // left: status or variable
extern const char* const StatusOperandTypeNames[STATUS_OPERAND_TYPE_COUNT + 1];
const int32_t VALUE_OPERAND_TYPE_COUNT = 4;  // right: constant, random, status, variable
extern const char* const ValueOperandTypeNames[VALUE_OPERAND_TYPE_COUNT + 1];
const int32_t VARIABLE_SCOPE_COUNT = 2;  // common or stage variable
extern const char* const VariableScopeNames[VARIABLE_SCOPE_COUNT + 1];
const int32_t STATUS_CALC_MODE_COUNT = 3;  // "ステータスの操作": how the value is computed
extern const char* const StatusCalcModeNames[STATUS_CALC_MODE_COUNT + 1];

// The value names of the state "消滅".
const int32_t SINGLE_ON_COUNT = 1;
extern const char* const SingleOnNames[SINGLE_ON_COUNT + 1];

// "ステージクリア".
const int32_t STAGE_CLEAR_COUNT = 3;
extern const char* const StageClearNames[STAGE_CLEAR_COUNT + 1];

// "メッセージ".
const int32_t MESSAGE_POSITION_COUNT = 9;
extern const char* const MessagePositionNames[MESSAGE_POSITION_COUNT + 1];
const int32_t MESSAGE_DURATION_COUNT = 3;
extern const char* const MessageDurationNames[MESSAGE_DURATION_COUNT + 1];

// "ターゲットの設定".
const int32_t TARGET_SETTING_COUNT = 4;
extern const char* const TargetSettingNames[TARGET_SETTING_COUNT + 1];
const int32_t TARGET_RANGE_COUNT = 3;
extern const char* const TargetRangeNames[TARGET_RANGE_COUNT + 1];

// "アイテムの取得": both palettes, or the common palette alone.
const int32_t GET_ITEM_PALETTE_COUNT = 2;
extern const char* const GetItemPaletteNames[GET_ITEM_PALETTE_COUNT + 1];
const int32_t GET_ITEM_PALETTE_COMMON_COUNT = 1;
extern const char* const GetItemPaletteCommonNames[GET_ITEM_PALETTE_COMMON_COUNT + 1];

// "ピクチャーの表示" (the position also for "エフェクトの実行").
const int32_t PICTURE_POSITION_COUNT = 5;
extern const char* const PicturePositionNames[PICTURE_POSITION_COUNT + 1];
const int32_t PICTURE_DURATION_COUNT = 3;
extern const char* const PictureDurationNames[PICTURE_DURATION_COUNT + 1];

// "キャラエフェクトの実行", "画面エフェクトの実行".
const int32_t EFFECT_PLAY_MODE_COUNT = 3;
extern const char* const EffectPlayModeNames[EFFECT_PLAY_MODE_COUNT + 1];

// "背景の変更".
const int32_t BACKGROUND_SHOW_COUNT = 3;
extern const char* const BackgroundShowNames[BACKGROUND_SHOW_COUNT + 1];
