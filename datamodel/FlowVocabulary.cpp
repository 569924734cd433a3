/*
 * Defines the status and state tables with their value ranges, and the choice-name tables of flow
 * commands and conditions. StatusListRow and StateListRow pick the system or character table by
 * owner and return null for a row outside it. SystemStatus2Table is the one non-const table: its
 * rows stay default-constructed until FillSystemStatus2Table puts in the scroll-kind names. Its
 * rows must therefore be filled before anything shows them.
 */
#include "datamodel/FlowVocabulary.h"

#include "datamodel/VocabularyTable.h"

// The row number is the stored status value, so rows must not be reordered. Row 0 selects a
// character variable, whose number is given separately.
const StatusRow CharaStatusTable[CHARA_STATUS_COUNT] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"獲得スコア", -999999, 999999, -999999, 999999, 0, 0, 1},
};

const StatusRow SystemValueTable[SYSTEM_VALUE_COUNT] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

int32_t StatusListCount(int32_t nOwner)
{
    // Every owner other than OWNER_SYSTEM, including OWNER_TARGET and any unknown value, gets the
    // character list.
    return nOwner == OWNER_SYSTEM ? SYSTEM_VALUE_COUNT : CHARA_STATUS_COUNT;
}

const StatusRow* StatusListRow(int32_t nOwner, int32_t nRow)
{
    // The same owner test picks both the count and the table, so the bound always fits the array.
    // With SYSTEM_VALUE_COUNT 5, OWNER_SYSTEM row 5 is null, while owner 0 row 5 gives the "キャラID"
    // row.
    if (!IsTableRow(nRow, StatusListCount(nOwner))) return nullptr;
    return nOwner == OWNER_SYSTEM ? &SystemValueTable[nRow] : &CharaStatusTable[nRow];
}

// One choice only; the "消滅" state row below uses it.
const char* const SingleOnNames[SINGLE_ON_COUNT + 1] = {"ON", ""};

namespace {
// Value names of the character states.
const char* const OffOnNames[] = {"OFF", "ON", ""};
// Four choices, numbered 0 to 3 like the bounds of the "飛行" row below.
const char* const FlyingNames[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                   "ON (ブロックに当たると即死)", ""};
const char* const InvincibleNames[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const GiantNames[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
}  // namespace

// The row number is the stored state number; CHARA_STATUS2_GIANT names row 5.
const StateRow CharaStatus2Table[CHARA_STATUS2_COUNT] = {
    StateRow("消滅", 0, 0, 0, SingleOnNames),
    StateRow("透明", 0, 1, 0, OffOnNames),
    StateRow("向き固定", 0, 1, 0, OffOnNames),
    StateRow("飛行", 0, 3, 0, FlyingNames),
    StateRow("無敵", 0, 2, 0, InvincibleNames),
    StateRow("巨大化", 1, 10, 1, GiantNames),
    StateRow("オートスクロールとシンクロ", 0, 1, 0, OffOnNames),
};

// Not const and not filled here, so its rows are default StateRows until FillSystemStatus2Table
// runs.
StateRow SystemStatus2Table[SYSTEM_STATUS2_COUNT];

void FillSystemStatus2Table(const char* const* ppScrollKindNames)
{
    // Both rows take the same caller-given name table; calling again replaces both rows.
    SystemStatus2Table[0] = StateRow("横スクロール", 0, 1, 0, ppScrollKindNames);
    SystemStatus2Table[1] = StateRow("縦スクロール", 0, 1, 0, ppScrollKindNames);
}

int32_t StateListCount(int32_t nOwner)
{
    return nOwner == OWNER_SYSTEM ? SYSTEM_STATUS2_COUNT : CHARA_STATUS2_COUNT;
}

const StateRow* StateListRow(int32_t nOwner, int32_t nRow)
{
    if (!IsTableRow(nRow, StateListCount(nOwner))) return nullptr;
    // Same owner split as StatusListRow. A system row read before FillSystemStatus2Table is still
    // the default row.
    return nOwner == OWNER_SYSTEM ? &SystemStatus2Table[nRow] : &CharaStatus2Table[nRow];
}

const char* const CharaStateNames[CHARA_STATE_COUNT + 1] = {
    "左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", ""};

const char* const FlowOperationNames[FLOW_OPERATION_COUNT + 1] = {
    "開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const FlowOperationTargetNames[FLOW_OPERATION_TARGET_COUNT + 1] = {
    "このフロー", "このフロー以外全て", "IDで指定", ""};

const char* const SubjectNames[SUBJECT_COUNT + 1] = {"自分", "ターゲット", ""};
// "システム" is row 2 only in the system variants, matching OWNER_SYSTEM 2, so the row number equals
// the owner value.
const char* const SubjectSystemNames[SUBJECT_SYSTEM_COUNT + 1] = {"自分", "ターゲット", "システム", ""};
// Same rows as SubjectNames with a different first label, so the stored owner numbers mean the
// same.
const char* const HeroSubjectNames[SUBJECT_COUNT + 1] = {"主人公", "ターゲット", ""};
const char* const HeroSubjectSystemNames[SUBJECT_SYSTEM_COUNT + 1] = {"主人公", "ターゲット", "システム", ""};

const char* const StatusOperandTypeNames[STATUS_OPERAND_TYPE_COUNT + 1] = {"ステータス", "変数", ""};
const char* const ValueOperandTypeNames[VALUE_OPERAND_TYPE_COUNT + 1] = {
    "定数", "乱数", "ステータス", "変数", ""};
const char* const VariableScopeNames[VARIABLE_SCOPE_COUNT + 1] = {"コモン変数", "ステージ変数", ""};
const char* const StatusCalcModeNames[STATUS_CALC_MODE_COUNT + 1] = {
    "通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};

const char* const StageClearNames[STAGE_CLEAR_COUNT + 1] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};

const char* const MessagePositionNames[MESSAGE_POSITION_COUNT + 1] = {
    "画面中央に表示", "自分の上に表示", "自分の下に表示", "自分の中心に表示", "主人公の上に表示",
    "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", ""};
const char* const MessageDurationNames[MESSAGE_DURATION_COUNT + 1] = {
    "進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};

const char* const TargetSettingNames[TARGET_SETTING_COUNT + 1] = {
    "主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const char* const TargetRangeNames[TARGET_RANGE_COUNT + 1] = {
    "全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};

const char* const GetItemPaletteNames[GET_ITEM_PALETTE_COUNT + 1] = {"コモンパレット", "ステージパレット", ""};
// A one-row subset of GetItemPaletteNames, so row 0 is the common palette in both tables.
const char* const GetItemPaletteCommonNames[GET_ITEM_PALETTE_COMMON_COUNT + 1] = {"コモンパレット", ""};

const char* const PicturePositionNames[PICTURE_POSITION_COUNT + 1] = {
    "画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", ""};
const char* const PictureDurationNames[PICTURE_DURATION_COUNT + 1] = {
    "進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};

const char* const EffectPlayModeNames[EFFECT_PLAY_MODE_COUNT + 1] = {"通常実行", "反転実行", "往復実行", ""};

const char* const BackgroundShowNames[BACKGROUND_SHOW_COUNT + 1] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
