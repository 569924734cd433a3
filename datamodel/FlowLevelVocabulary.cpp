/*
 * String tables of the flow vocabulary. Each table is indexed by a stored row number and closes
 * with an empty string placed one past its choice count.
 */
#include "datamodel/FlowLevelVocabulary.h"

// Rows are the stored m_trigger values, and TRIGGER_DEATH 3, TRIGGER_BEFORE_START 18 and
// TRIGGER_BY_COMMAND 19 index into it. Inserting a row shifts every later stored trigger, which is
// what FlowRecord::ApplyMigrations undoes for older files.
const char* const FlowTriggerNames[FLOW_TRIGGER_COUNT + 1] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    "",
};

const char* const TriggerDeathNote = "※実行時間0の並列実行コマンド（P-0）のみ実行可";
const char* const TriggerBeforeStartNote = "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";

// Row 0 "-" means no ID. Row n from 1 to 26 is the nth letter, so an m_id of 3 shows "C".
const char* const FlowIdLetters[FLOW_LETTER_COUNT + 1] = {
    "-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "",
};

const char* const FlowGroupLetters[FLOW_LETTER_COUNT + 1] = {
    "-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "",
};

const char* const KeyConditionKeyLabels[KEY_SLOT_COUNT + 1] = {
    "方向キーニュートラル", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向キーのいずれか",
    "アクションキーニュートラル", "Z", "X", "C", "V", "A", "S", "D", "F", "",
};

// Same rows in the same order as KeyConditionKeyLabels, so one slot number indexes both tables.
const char* const KeyConditionKeyNames[KEY_SLOT_COUNT + 1] = {
    "方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
    "アn", "Z", "X", "C", "V", "A", "S", "D", "F", "",
};

// Indexed by KEY_ANY 0, KEY_PRESSED 1 and KEY_RELEASED 2.
const char* const KeyStateNames[KEY_STATE_COUNT + 1] = {"--", "押", "離", ""};

const char* const KeyJudgeNames[KEY_JUDGE_COUNT + 1] = {
    "全てのキーが真なら成立",
    "1つ以上のキーが真なら成立",
    "1つだけキーが真なら成立",
    "",
};
