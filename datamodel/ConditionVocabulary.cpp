/*
 * Defines the condition word tables declared in the header; a record stores the row index of its
 * word.
 */
#include "datamodel/ConditionVocabulary.h"

const char* const ConditionKindNames[CONDITION_KIND_COUNT] = {
    "", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件", "ステータス条件2",
    "ステータス条件3", "距離条件"};

// Unlike the kind table, each of these tables ends with one empty string after its counted rows.
const char* const ComparisonNames[COMPARISON_COUNT + 1] = {
    "である", "でない", "以上", "以下", "より上", "より下", ""};

const char* const IfNames[IF_COUNT + 1] = {"なら", "でないなら", ""};

const char* const ConditionJudgeNames[CONDITION_JUDGE_COUNT + 1] = {
    "全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};

const char* const DistanceAxisNames[DISTANCE_AXIS_COUNT + 1] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const DistanceRangeNames[DISTANCE_RANGE_COUNT + 1] = {"以内", "外", ""};
