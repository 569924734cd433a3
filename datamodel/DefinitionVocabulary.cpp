/*
 * Defines the display texts of the definition choice fields: each array has one text per choice
 * and then the empty terminator. The stored value is the row, except for ImmuneFactionNames (row -
 * 1) and GiantSizeNames (row + 1).
 */
#include "datamodel/DefinitionVocabulary.h"

// Row 3 is GRAPHIC_SHEET_SHOT and row 4 is GRAPHIC_SHEET_CHARA_EXC; both sheet tables hold the
// same five texts.
const char* const BlockGraphicSheetNames[GRAPHIC_SHEET_COUNT + 1] = {
    "ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const GraphicSheetNames[GRAPHIC_SHEET_COUNT + 1] = {
    "ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};

const char* const TransparentNames[ON_OFF_COUNT + 1] = {"OFF", "ON", ""};
const char* const FlowOnOffNames[ON_OFF_COUNT + 1] = {"OFF", "ON", ""};

const char* const EmblemShowNames[EMBLEM_SHOW_COUNT + 1] = {"表示しない", "表示する", "エディターでのみ表示", ""};

const char* const BlockTypeNames[BLOCK_TYPE_COUNT + 1] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Row 0 stores -1 and row 8 stores 7, so ResetChoice with nOffset -1 accepts exactly -1 to 7.
const char* const ImmuneFactionNames[IMMUNE_FACTION_COUNT + 1] = {
    "なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const BlockActionNames[BLOCK_ACTION_COUNT + 1] = {
    "なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度", ""};

const char* const ItemPaletteNames[ITEM_PALETTE_COUNT + 1] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const CommonItemPaletteNames[COMMON_ITEM_PALETTE_COUNT + 1] = {"なし", "コモンパレット", ""};

const char* const CharaControlNames[CHARA_CONTROL_COUNT + 1] = {"プレイヤー", "コンピューター", ""};
// A single choice, so 0 is the only stored value that names a row.
const char* const PlayerNumberNames[PLAYER_NUMBER_COUNT + 1] = {"1", ""};
const char* const FlyModeNames[FLY_MODE_COUNT + 1] = {
    "OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", ""};
const char* const InvincibleModeNames[INVINCIBLE_MODE_COUNT + 1] = {
    "OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const CharaOnOffNames[ON_OFF_COUNT + 1] = {"OFF", "ON", ""};
// Ten texts and two empty ones make twelve entries; row 0 is stored as 1 and row 9, the last text,
// as 10.
const char* const GiantSizeNames[GIANT_SIZE_COUNT + 2] = {
    "しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", "", ""};
// The same texts without the first row, again followed by two empty entries.
const char* const GiantOnlySizeNames[GIANT_ONLY_SIZE_COUNT + 2] = {
    "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", "", ""};
const char* const SightShapeNames[SIGHT_SHAPE_COUNT + 1] = {
    "画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const char* const BodyHitRangeNames[BODY_HIT_RANGE_COUNT + 1] = {
    "キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲", "ショット対キャラの当たり判定範囲",
    "32×32", ""};
const char* const ActRangeNames[ACT_RANGE_COUNT + 1] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const char* const ActJudgeNames[ACT_JUDGE_COUNT + 1] = {
    "範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立", "範囲とグループが偽なら成立", ""};

const char* const TakeTypeNames[TAKE_TYPE_COUNT + 1] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

// Rows 0 to 2 equal SOURCE_NONE, SOURCE_COMMON and SOURCE_STAGE; the common table repeats its
// first two rows and the none table its first row.
const char* const InheritSourceNames[INHERIT_SOURCE_COUNT + 1] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const char* const InheritCommonNames[INHERIT_COMMON_COUNT + 1] = {"継承しない", "コモンパレット", ""};
const char* const InheritStageNames[INHERIT_STAGE_COUNT + 1] = {"継承しない", "ステージパレット", ""};
const char* const InheritNoneNames[INHERIT_NONE_COUNT + 1] = {"継承しない", ""};
