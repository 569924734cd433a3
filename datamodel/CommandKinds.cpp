/*
 * Defines the character and item command kind tables, the two lookups that check a kind against
 * its table, and the name lists of the item "フローの変更" command. CommandKindRowOf gives a row
 * pointer, or null for a kind outside its table. EquivalentCharaKind turns a shared item kind into
 * its character kind by adding ITEM_KIND_OFFSET.
 */
#include "datamodel/CommandKinds.h"

#include "datamodel/VocabularyTable.h"

// constexpr definitions: both tables are constant-initialised, so code that runs
// before the entry point (other tables, handler tables) already sees them filled.
constexpr CommandKindRow CommandKindTable[CHARA_COMMAND_KIND_COUNT] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 10},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 11},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};

// Rows 2..21 are taken from the character table, so the two can never disagree.
constexpr CommandKindRow ItemCommandKindTable[ITEM_COMMAND_KIND_COUNT] = {
    {"", 0},
    {"フローの変更", 2},
    CommandKindTable[17], CommandKindTable[18], CommandKindTable[19], CommandKindTable[20],
    CommandKindTable[21], CommandKindTable[22], CommandKindTable[23], CommandKindTable[24],
    CommandKindTable[25], CommandKindTable[26], CommandKindTable[27], CommandKindTable[28],
    CommandKindTable[29], CommandKindTable[30], CommandKindTable[31], CommandKindTable[32],
    CommandKindTable[33], CommandKindTable[34], CommandKindTable[35], CommandKindTable[36],
};

// Every family other than COMMAND_FAMILY_CHARA falls through to the item table. This matches the
// rule that any non-zero family is an item command.
const CommandKindRow* CommandKindRowOf(int8_t cFamily, int32_t nKind)
{
    if (cFamily == COMMAND_FAMILY_CHARA)
        return IsTableRow(nKind, CHARA_COMMAND_KIND_COUNT) ? &CommandKindTable[nKind] : nullptr;
    return IsTableRow(nKind, ITEM_COMMAND_KIND_COUNT) ? &ItemCommandKindTable[nKind] : nullptr;
}

int32_t EquivalentCharaKind(int8_t cFamily, int32_t nKind)
{
    if (cFamily == COMMAND_FAMILY_CHARA) return IsTableRow(nKind, CHARA_COMMAND_KIND_COUNT) ? nKind : CMD_NONE;
    // For example, item kind 5 gives 5 + 15 = 20, CMD_WARP, and item kind 21 gives 36,
    // CMD_RUN_CODE. Item kinds 0 and 1 and out-of-range kinds fall to CMD_NONE.
    if (nKind >= FIRST_SHARED_ITEM_KIND && nKind < ITEM_COMMAND_KIND_COUNT) return nKind + ITEM_KIND_OFFSET;
    return CMD_NONE;
}

// Each name list holds one more entry than its count: a closing empty string. ItemFlowIdNames has
// 27 names ("全て削除" and the 26 letters) followed by "".
const char* const ItemFlowOperationNames[ITEM_FLOW_OPERATION_COUNT + 1] = {"追加", "変更", "削除", ""};

const char* const ItemFlowIdNames[ITEM_FLOW_ID_COUNT + 1] = {
    "全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "",
};
