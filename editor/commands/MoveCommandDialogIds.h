#pragma once
// Controls of the dialogs of the movement, direction-change and jump commands
// (MoveCommandDialogs.rc). Plain #defines: the resource script includes this header.
// Several dialogs give one identifier to controls of different meaning (the circle's
// 1144 and 1145 are its rotation mirrors, the direction change's 1127 its facing).

// The time-speed-distance block.
#define IDC_MOVE_SETTING_TYPE 1126       // "設定タイプ" (circle: time or speed)
#define IDC_MOVE_SPEED 1118              // "速度"
#define IDC_MOVE_SPEED_SPIN 1119
#define IDC_MOVE_SPEED_CLONE 1120        // "＋分身値×"
#define IDC_MOVE_SPEED_CLONE_SPIN 1121
#define IDC_MOVE_DISTANCE 1122           // "距離"
#define IDC_MOVE_DISTANCE_SPIN 1123
#define IDC_MOVE_DISTANCE_CLONE 11240    // "＋分身値×"
#define IDC_MOVE_DISTANCE_CLONE_SPIN 11270
#define IDC_MOVE_DISTANCE_UNIT 1131      // the unit of the distance (the sound in kinds 9 and 10)
#define IDC_MOVE_RATIO 1440              // "距離(dot)÷速度　＝　" and the live ratio
#define IDC_MOVE_RATIO_NOTE 1441         // "※距離(dot)÷速度を0.10以上(-0.10以下)にすること"
// The inertia and other block.
#define IDC_MOVE_INERTIA 1143            // "慣性"
#define IDC_MOVE_MAX_SPEED 1139          // "最大速度"
#define IDC_MOVE_MAX_SPEED_SPIN 1140
#define IDC_MOVE_TURN_SPEED 1141         // "方向転換時の速度修正"
#define IDC_MOVE_TURN_SPEED_SPIN 1142
#define IDC_MOVE_NO_MOVE_ANIME 1400      // "移動アニメにしない"
// The way of the straight move, and the parts other kinds share.
#define IDC_MOVE_SPEC_TYPE 1127          // "設定タイプ" (direction change: "向き")
#define IDC_MOVE_DIRECTION 1128          // "方向"
#define IDC_MOVE_REVERSE_ON_TURN 1398    // "実行途中でキャラの向きが変わったら、速度を反転..."
#define IDC_MOVE_TARGET_TYPE 1129        // "目標タイプ"
#define IDC_MOVE_USE_TARGET_X 1397       // "目標X(bl)"
#define IDC_MOVE_TARGET_X 1135
#define IDC_MOVE_TARGET_X_SPIN 1136
#define IDC_MOVE_TARGET_X_DOT 1137       // "＋(dot)"
#define IDC_MOVE_TARGET_X_DOT_SPIN 1138
#define IDC_MOVE_FLIP_X 1144             // "右向き配置なら反転"
#define IDC_MOVE_USE_TARGET_Y 1149       // "目標Y(bl)"
#define IDC_MOVE_TARGET_Y 1388
#define IDC_MOVE_TARGET_Y_SPIN 1389
#define IDC_MOVE_TARGET_Y_DOT 1390       // "＋(dot)"
#define IDC_MOVE_TARGET_Y_DOT_SPIN 1391
#define IDC_MOVE_FLIP_Y 1145             // "右向き配置なら反転"
#define IDC_MOVE_STOP_AT_TARGET 1146     // "目標座標に着いたら静止" (circle, charge: "横方向の移動を無効化")
#define IDC_MOVE_NO_JITTER 1147          // "ブレを防止（※実行速度は低下）"
#define IDC_MOVE_ANGLE 1130              // "角度"
#define IDC_MOVE_ANGLE_SPIN 1132
#define IDC_MOVE_ANGLE_CLONE 1133        // "＋分身値×"
#define IDC_MOVE_ANGLE_CLONE_SPIN 1134
#define IDC_MOVE_MIRROR_TURN 1150        // "右向き配置なら逆回転\n（左右対称になる）"
#define IDC_MOVE_NO_MOVE_X 1396          // "横方向の移動を無効化"
#define IDC_MOVE_NO_MOVE_Y 1148          // "縦方向の移動を無効化"
#define IDC_MOVE_KEEP_FACING 1399        // "キャラの向きを変えない"
// The circle move.
#define IDC_CIRCLE_ROTATION 1264         // "回転方向"
#define IDC_CIRCLE_START 1382            // "開始角度"
#define IDC_CIRCLE_START_SPIN 1383
#define IDC_CIRCLE_START_CLONE 1384      // "＋分身値×"
#define IDC_CIRCLE_START_CLONE_SPIN 1385
#define IDC_CIRCLE_END 1124              // "終了角度"
#define IDC_CIRCLE_END_SPIN 1125
#define IDC_CIRCLE_END_CLONE 11241       // "＋分身値×"
#define IDC_CIRCLE_END_CLONE_SPIN 11271
#define IDC_CIRCLE_RADIUS 1183           // "半径(hbl)"
#define IDC_CIRCLE_RADIUS_SPIN 1184
#define IDC_CIRCLE_RADIUS_CLONE 1386     // "＋分身値×"
#define IDC_CIRCLE_RADIUS_CLONE_SPIN 1387
// The homing move.
#define IDC_HOMING_INACCURACY 1169       // "誘導精度の悪さ"
#define IDC_HOMING_INACCURACY_SPIN 1170
#define IDC_HOMING_INACCURACY_CLONE 1171 // "＋分身値×"
#define IDC_HOMING_INACCURACY_CLONE_SPIN 1172
// The jump.
#define IDC_JUMP_TYPE 1178               // "ジャンプタイプ"
#define IDC_JUMP_HIGH_SPEED 1309         // inertial speed from which the high jump applies
#define IDC_JUMP_HIGH_SPEED_SPIN 1310
#define IDC_JUMP_HIGH 1305               // the high jump's height (hbl)
#define IDC_JUMP_HIGH_SPIN 1306
#define IDC_JUMP_LOW_SPEED 1311          // inertial speed up to which the low jump applies
#define IDC_JUMP_LOW_SPEED_SPIN 1312
#define IDC_JUMP_LOW 1307                // the low jump's height (hbl)
#define IDC_JUMP_LOW_SPIN 1308
