#pragma once
// Templates and shared control identifiers of the command choosers and the command
// dialogs (Commands.rc and the scripts it includes). Plain #defines: the resource
// scripts include this header too.
//
// Every command dialog's template has its number here, one per kind, whether or not
// its dialog is built yet; controls that only one family of dialogs uses are named in
// that family's own identifier header.

// ---- the choosers ----
#define IDD_COMMAND_SELECT 205       // character commands
#define IDD_ITEM_COMMAND_SELECT 216  // item commands
// Chooser row r (1 to 45) has button 1266 + r up to row 32 and 1267 + r from row 33
// on (1299 is not used): CommandChooserButtonId.
#define IDC_CHOOSER_FIRST_BUTTON 1267
#define IDC_CHOOSER_LAST_BUTTON 1312

// ---- the command dialogs, by character kind ----
#define IDD_WAIT_COMMAND 207                     // 1 "ウエイト"
#define IDD_STRAIGHT_MOVE_COMMAND 208            // 2 "直線移動"
#define IDD_GROUND_TURN_MOVE_COMMAND 259         // 3 "地上折り返し移動"
#define IDD_CIRCLE_MOVE_COMMAND 260              // 4 "円移動"
#define IDD_CHARGE_MOVE_COMMAND 261              // 5 "突撃移動"
#define IDD_HOMING_MOVE_COMMAND 214              // 6 "誘導移動"
#define IDD_AVOID_OFFSCREEN_MOVE_COMMAND 262     // 7 "画面外回避移動"
#define IDD_STOP_MOVE_COMMAND 273                // 8 "移動の無効化"
#define IDD_DIRECTION_CHANGE_COMMAND 263         // 9 "向き変更"
#define IDD_JUMP_COMMAND 243                     // 10 "ジャンプ"
#define IDD_SHOT_COMMAND 209                     // 11 "ショット"
#define IDD_SWORD_COMMAND 224                    // 12 "ソード"
#define IDD_SUMMON_BLOCK_COMMAND 258             // 13 "ブロック召喚"
#define IDD_SUMMON_CHARA_COMMAND 256             // 14 "キャラ召喚"
#define IDD_SUMMON_ITEM_COMMAND 257              // 15 "アイテム召喚"
#define IDD_FLOW_OPERATION_COMMAND 225           // 16 "フローの操作"
#define IDD_STAGE_CLEAR_COMMAND 245              // 17 "ステージクリア"
#define IDD_GAME_WAIT_COMMAND 244                // 18 "ゲームウエイト"
#define IDD_MESSAGE_COMMAND 239                  // 19 "メッセージ"
#define IDD_WARP_COMMAND 264                     // 20 "ワープ"
#define IDD_TARGET_SETTING_COMMAND 265           // 21 "ターゲットの設定"
#define IDD_STATUS_OPERATION_COMMAND 215         // 22 "ステータスの操作"
#define IDD_STATUS_OPERATION2_COMMAND 266        // 23 "ステータスの操作2"
#define IDD_ITEM_ACQUISITION_COMMAND 268         // 24 "アイテムの取得"
#define IDD_GRAPHIC_CHANGE_COMMAND 232           // 25 "グラフィックの変更"
#define IDD_ANIME_SET_CHANGE_COMMAND 230         // 26 "基本アニメセットの変更"
#define IDD_ANIME_RUN_COMMAND 227                // 27 "アニメの実行"
#define IDD_EFFECT_RUN_COMMAND 234               // 28 "エフェクトの実行"
#define IDD_CHARA_EFFECT_RUN_COMMAND 213         // 29 "キャラエフェクトの実行"
#define IDD_SCREEN_EFFECT_RUN_COMMAND 231        // 30 "画面エフェクトの実行"
#define IDD_PICTURE_SHOW_COMMAND 233             // 31 "ピクチャーの表示"
#define IDD_SCREEN_COLOR_COMMAND 238             // 32 "画面の色を変更"
#define IDD_BACKGROUND_CHANGE_COMMAND 240        // 33 "背景の変更"
#define IDD_SOUND_PLAY_COMMAND 228               // 34 "効果音の再生"
#define IDD_BGM_PLAY_COMMAND 229                 // 35 "BGMの再生"
#define IDD_CODE_RUN_COMMAND 252                 // 36 "コードの実行"
// Item kind 1; item kinds 2 to 21 use the templates of character kinds 17 to 36.
#define IDD_ITEM_FLOW_CHANGE 217                 // "フローの変更"

// ---- controls shared by the command dialogs ----
#define IDC_COMMAND_OK 1000
#define IDC_COMMAND_CANCEL 1001
#define IDC_COMMAND_PICTURE 1006   // the dialog picture, hidden
// The time block.
#define IDC_COMMAND_TIME 1113      // "実行時間(1/10s)"
#define IDC_COMMAND_TIME_SPIN 1114
#define IDC_COMMAND_CLONE_TIME 1115  // "＋分身値×"
#define IDC_COMMAND_CLONE_TIME_SPIN 1116
#define IDC_COMMAND_PARALLEL 1117  // "並列実行"
// The animation and the sound of a command.
#define IDC_COMMAND_SOUND 1131     // "効果音"
#define IDC_COMMAND_ANIME 1263     // "アニメ"
#define IDC_COMMAND_SOUND_ONSCREEN 1435  // "使用者が画面外なら再生しない"
