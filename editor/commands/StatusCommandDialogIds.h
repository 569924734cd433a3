#pragma once
// Controls of the dialogs of the status operations and the item acquisition
// (StatusCommandDialogs.rc). Plain #defines: the resource script includes this header.

// "ステータスの操作": the left side (what changes), the operator, the right side (the
// value) and the options.
#define IDC_STATUSOP_LEFT_KIND 11175        // "ステータス" / "変数"
#define IDC_STATUSOP_LEFT_OWNER 1400        // "自分", "ターゲット", "システム"
#define IDC_STATUSOP_LEFT_STATUS 1401       // the owner's statuses
#define IDC_STATUSOP_LEFT_SCOPE 11176       // "コモン変数" / "ステージ変数"
#define IDC_STATUSOP_LEFT_VARIABLE 1402     // the variable (value = list position + 1)
#define IDC_STATUSOP_LEFT_RENAME 1405       // "_"
#define IDC_STATUSOP_OPERATOR 1174          // "＝", "＋", ...
#define IDC_STATUSOP_RIGHT_KIND 11177       // "定数", "乱数", "ステータス", "変数"
#define IDC_STATUSOP_CONSTANT 1403
#define IDC_STATUSOP_CONSTANT_SPIN 1404
#define IDC_STATUSOP_RANDOM_FROM 1048
#define IDC_STATUSOP_RANDOM_FROM_SPIN 1053
#define IDC_STATUSOP_RANDOM_TO 1054         // after "～"
#define IDC_STATUSOP_RANDOM_TO_SPIN 1055
#define IDC_STATUSOP_RIGHT_OWNER 11178
#define IDC_STATUSOP_RIGHT_STATUS 1176
#define IDC_STATUSOP_RIGHT_SCOPE 11179
#define IDC_STATUSOP_RIGHT_VARIABLE 1051
#define IDC_STATUSOP_RIGHT_RENAME 1052      // "_"
#define IDC_STATUSOP_PERCENT 1175           // "％で指定"
#define IDC_STATUSOP_CALC_MODE 11180        // "通常の計算", ...
#define IDC_STATUSOP_SHOW_BAR 1398          // "キャラの頭上にバーを表示"
#define IDC_STATUSOP_INVINCIBLE_VOID 1399   // "対象キャラ（左辺）が無敵なら無効"

// "ステータスの操作2".
#define IDC_STATUSOP2_OWNER 11174           // "自分", "ターゲット", "システム"
#define IDC_STATUSOP2_STATE 1173            // the owner's states
#define IDC_STATUSOP2_VALUE 1397            // the state's values

// "アイテムの取得".
#define IDC_GET_ITEM_PALETTE 1408           // "コモンパレット", "ステージパレット"
#define IDC_GET_ITEM_ITEM 1409              // the palette's items from entry 1
#define IDC_GET_ITEM_NOTE 1450              // the note on items that change flows
