/*
 * Holds the name tables of the shot, sword and summon choices and the label rows of each
 * formation's and movement type's parameters. The parameter tables are flat arrays: parameter p of
 * row r is at r * SHOT_PARAM_COUNT + p. Shared rows are written once and reused, and the lookups
 * go through one bounds-checked helper.
 */
#include "datamodel/ShotVocabulary.h"

#include "datamodel/VocabularyTable.h"

namespace {
// A value-initialised row with static storage, so it can fill the blank table slots and also be
// returned by reference for any out-of-range lookup.
constexpr ParamLabelRow UNUSED{};
constexpr ParamLabelRow IntervalRow{"間隔(hbl)", 0, 40, 0};
constexpr ParamLabelRow CourseChangeRow{"軌道変更(hbl)", 0, 40, 0};
constexpr ParamLabelRow TargetForceRow{"対象勢力", 0, 7, 0};
constexpr ParamLabelRow HomingStartRow{"誘導開始(hbl)", 0, 40, 0};
constexpr ParamLabelRow HomingEndRow{"誘導終了(hbl)", 0, 999, 999};

// Both indices are checked against their own counts before the flat index is formed; move type 8
// with parameter 2 gives index 26, its start-angle row, while move type 10 or parameter 3 gives
// UNUSED.
const ParamLabelRow& ParamOf(const ParamLabelRow* pTable, int32_t nRows, int32_t nRow, int32_t nParam)
{
    if (!IsTableRow(nRow, nRows) || !IsTableRow(nParam, SHOT_PARAM_COUNT)) return UNUSED;
    return pTable[nRow * SHOT_PARAM_COUNT + nParam];
}
}  // namespace

// Each name table has one entry more than its count for the closing empty string.
const char* const ShotFormationNames[SHOT_FORMATION_COUNT + 1] = {
    "直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};

// One line per formation, in the order of ShotFormationNames.
const ParamLabelRow ShotFormationParams[SHOT_FORMATION_COUNT * SHOT_PARAM_COUNT] = {
    IntervalRow, UNUSED, UNUSED,                                              // 直進A
    IntervalRow, UNUSED, UNUSED,                                              // 直進B
    {"角度", 0, 180, 30}, UNUSED, UNUSED,                                     // 拡散
    IntervalRow, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0},            // 落雷
    UNUSED, UNUSED, UNUSED,                                                   // 爆発
    {"距離(hbl)", 0, 40, 6}, UNUSED, UNUSED,                                  // 包囲
};

const char* const ShotMoveTypeNames[SHOT_MOVE_TYPE_COUNT + 1] = {
    "直進", "主人公を狙う", "近いキャラを狙う", "ターゲットを狙う", "主人公へ誘導",
    "近いキャラへ誘導（対象死亡時、誘導を無効化）", "ターゲットへ誘導",
    "近いキャラへ誘導（対象死亡時、対象を変更）", "ウェーブ", "落下", ""};

// Rows follow ShotMoveTypeNames; rows 4 to 7 share the homing start and end rows, matching
// SHOT_MOVE_HOMING_FIRST and SHOT_MOVE_HOMING_LAST.
const ParamLabelRow ShotMoveTypeParams[SHOT_MOVE_TYPE_COUNT * SHOT_PARAM_COUNT] = {
    UNUSED, UNUSED, UNUSED,                           // 直進
    CourseChangeRow, UNUSED, UNUSED,                  // 主人公を狙う
    CourseChangeRow, TargetForceRow, UNUSED,          // 近いキャラを狙う
    CourseChangeRow, UNUSED, UNUSED,                  // ターゲットを狙う
    HomingStartRow, HomingEndRow, UNUSED,             // 主人公へ誘導
    HomingStartRow, HomingEndRow, TargetForceRow,     // 近いキャラへ誘導（誘導を無効化）
    HomingStartRow, HomingEndRow, UNUSED,             // ターゲットへ誘導
    HomingStartRow, HomingEndRow, TargetForceRow,     // 近いキャラへ誘導（対象を変更）
    {"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0},  // ウェーブ
    CourseChangeRow, UNUSED, UNUSED,                  // 落下
};

const char* const BlockSummonTypeNames[BLOCK_SUMMON_TYPE_COUNT + 1] = {
    "ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す", ""};

const char* const SummonPaletteNames[SUMMON_PALETTE_COUNT + 1] = {"コモンパレット", "ステージパレット", ""};
const char* const SummonPaletteCommonOnlyNames[2] = {"コモンパレット", ""};

const char* const SummonForceModeNames[SUMMON_FORCE_MODE_COUNT + 1] = {
    "パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

// Both ends of the homing range are included.
bool IsHomingMoveType(int32_t nMoveType)
{
    return nMoveType >= SHOT_MOVE_HOMING_FIRST && nMoveType <= SHOT_MOVE_HOMING_LAST;
}

const ParamLabelRow& ShotFormationParam(int32_t nFormation, int32_t nParam)
{
    return ParamOf(ShotFormationParams, SHOT_FORMATION_COUNT, nFormation, nParam);
}

const ParamLabelRow& ShotMoveTypeParam(int32_t nMoveType, int32_t nParam)
{
    return ParamOf(ShotMoveTypeParams, SHOT_MOVE_TYPE_COUNT, nMoveType, nParam);
}
