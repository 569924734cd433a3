#pragma once
// Controls of the dialogs of the flow operation, stage clear, game wait, message,
// warp and target setting commands (FlowCommandDialogs.rc). Plain #defines: the
// resource script includes this header. The game wait's time and the message's time
// are the shared time edit (1113, CommandDialogIds.h) bound on a parameter; the warp
// uses the movement dialogs' controls of its move block (MoveCommandDialogIds.h).
// Several dialogs give one identifier to controls of different meaning (1390 is the
// warp's Y offset and the target dialog's target).

// "フローの操作".
#define IDC_FLOW_OPERATION 1178          // "操作"
#define IDC_FLOW_OPERATION_TARGET 11175  // "操作対象"
#define IDC_FLOW_OPERATION_ID 1096       // "ID"

// "ステージクリア".
#define IDC_STAGE_CLEAR_MODE 1313        // "ステージの移行"
#define IDC_STAGE_CLEAR_NUMBER 1314      // "番号"
#define IDC_STAGE_CLEAR_NUMBER_SPIN 1315
#define IDC_STAGE_CLEAR_WARP 1437        // "ワールドマップ上のワープ"
#define IDC_STAGE_CLEAR_X 1316           // "X"
#define IDC_STAGE_CLEAR_X_SPIN 1317
#define IDC_STAGE_CLEAR_Y 1318           // "Y"
#define IDC_STAGE_CLEAR_Y_SPIN 1319

// "メッセージ".
#define IDC_MESSAGE_BODY 1002            // the message, 39 characters by 29 lines
#define IDC_MESSAGE_SHOW_VARIABLES 1235  // "#C1～255. でコモン変数、 #S1～255. でステージ変数を表示"
#define IDC_MESSAGE_COMMON_VARIABLE 1046 // "コモン変数" (not stored)
#define IDC_MESSAGE_RENAME_COMMON 1378   // "_"
#define IDC_MESSAGE_STAGE_VARIABLE 1050  // "ステージ変数" (not stored)
#define IDC_MESSAGE_RENAME_STAGE 1051    // "_"
#define IDC_MESSAGE_POSITION 1232        // "表示位置"
#define IDC_MESSAGE_X 1206               // "座標X(bl)"
#define IDC_MESSAGE_X_SPIN 1207
#define IDC_MESSAGE_Y 1210               // "座標Y(bl)"
#define IDC_MESSAGE_Y_SPIN 1211
#define IDC_MESSAGE_OFFSET_X 1040        // "表示位置のズレX(dot)"
#define IDC_MESSAGE_OFFSET_X_SPIN 1045
#define IDC_MESSAGE_OFFSET_Y 1048        // "表示位置のズレY(dot)"
#define IDC_MESSAGE_OFFSET_Y_SPIN 1049
#define IDC_MESSAGE_KEEP_ON_SCREEN 1234  // "ウインドウが画面からはみ出ないように自動調整"
#define IDC_MESSAGE_DURATION 1233        // "表示時間"
#define IDC_MESSAGE_PAUSE 1231           // "一時停止"

// "ターゲットの設定".
#define IDC_TARGET_SETTING 1390          // "対象"
#define IDC_TARGET_RANGE 1391            // "対象範囲"
#define IDC_TARGET_FORCE 1261            // "対象勢力"
#define IDC_TARGET_FORCE_SPIN 1262
#define IDC_TARGET_ALL_FORCES 1397       // "全勢力"
#define IDC_TARGET_USE_CHARA_ID 1395     // "対象キャラID"
#define IDC_TARGET_CHARA_ID 1263
#define IDC_TARGET_CHARA_ID_SPIN 1264
#define IDC_TARGET_NOT_SELF 1392         // "自分は対象外"
#define IDC_TARGET_NOT_HIT_INVINCIBLE 1393   // "無敵（ショットが当たる）キャラは対象外"
#define IDC_TARGET_NOT_PASS_INVINCIBLE 1396  // "無敵（ショットがすり抜ける）キャラは対象外"
#define IDC_TARGET_NOT_BLOCK_CHARA 1394  // "ブロックキャラは対象外"
