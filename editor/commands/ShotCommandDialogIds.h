#pragma once
// Controls of the dialogs of the shot, sword and summon commands
// (ShotCommandDialogs.rc). Plain #defines: the resource script includes this header.
// Several dialogs give one identifier to controls of different meaning: 1129 is the
// shot's acceleration per clone, the block summon's summon type and the character
// summon's force mode; 1054 and 1057 are up-down buttons of the shot and the block
// summon's two failure check boxes.

// ---- what is shown ----
#define IDC_SHOT_GRAPHIC 1036            // "グラフィック"
#define IDC_SHOT_GRAPHIC_SPIN 1037
#define IDC_SHOT_GRAPHIC_LIST 1446       // "一覧"
#define IDC_SHOT_PREVIEW 1070            // the graphic, 16 x 16 dots
#define IDC_SHOT_TRANSPARENT 1147        // "透明"
#define IDC_SHOT_Z 1256                  // "Z座標"
#define IDC_SHOT_Z_SPIN 1257

// ---- the formation and the launch (shared with the summons' position) ----
#define IDC_SHOT_FORMATION 12641         // "フォーメーション"
#define IDC_SHOT_FORM_PARAM1 1041        // labelled by 1151 to 1153, per formation
#define IDC_SHOT_FORM_PARAM1_SPIN 1051
#define IDC_SHOT_FORM_PARAM2 1042
#define IDC_SHOT_FORM_PARAM2_SPIN 1052
#define IDC_SHOT_FORM_PARAM3 1043
#define IDC_SHOT_FORM_PARAM3_SPIN 1056
#define IDC_SHOT_FORM_LABEL1 1151
#define IDC_SHOT_FORM_LABEL2 1152
#define IDC_SHOT_FORM_LABEL3 1153
#define IDC_SHOT_COUNT 1069              // "発射数" (summons: "数")
#define IDC_SHOT_COUNT_SPIN 1071
#define IDC_SHOT_CLONES 1259             // "分身数"
#define IDC_SHOT_CLONES_SPIN 1260
#define IDC_SHOT_DIRECTION 1128          // "方向"
#define IDC_SHOT_AIM_TARGET 1063         // "ターゲットを狙って角度を設定"
#define IDC_SHOT_ANGLE 1130              // "角度のズレ"
#define IDC_SHOT_ANGLE_SPIN 1132
#define IDC_SHOT_ANGLE_CLONE 1133        // "＋分身値×"
#define IDC_SHOT_ANGLE_CLONE_SPIN 1134
#define IDC_SHOT_MIRROR_TURN 1158        // "使用者が右向きなら逆回転\n(左右対称になる)"
#define IDC_SHOT_SPREAD 11135            // "分散角度"
#define IDC_SHOT_SPREAD_SPIN 11136
#define IDC_SHOT_POS_BY_ANGLE 1062       // "角度に応じて発射位置を変更"
#define IDC_SHOT_OFFSET_X 1040           // "発射位置のズレX(dot)" (summons: "召喚位置のズレX(dot)")
#define IDC_SHOT_OFFSET_X_SPIN 1045
#define IDC_SHOT_OFFSET_X_CLONE 1046     // "＋分身値×"
#define IDC_SHOT_OFFSET_X_CLONE_SPIN 1047
#define IDC_SHOT_FLIP_X 1053             // "右向きなら反転" (summons: "使用者が右向きなら反転")
#define IDC_SHOT_OFFSET_Y 1048           // "発射位置のズレY(dot)" (summons: "召喚位置のズレY(dot)")
#define IDC_SHOT_OFFSET_Y_SPIN 1049
#define IDC_SHOT_OFFSET_Y_CLONE 1050     // "＋分身値×"
#define IDC_SHOT_OFFSET_Y_CLONE_SPIN 1054
#define IDC_SHOT_FLIP_Y 1055             // "右向きなら反転"

// ---- the performance ----
#define IDC_SHOT_FORCE 1261              // "勢力"
#define IDC_SHOT_FORCE_SPIN 1262
#define IDC_SHOT_SAME_FORCE 1148         // "使用者と同じ"
#define IDC_SHOT_GIANT 1266              // "巨大化"
#define IDC_SHOT_MOVE_TYPE 1265          // "移動タイプ"
#define IDC_SHOT_MOVE_PARAM1 1044        // labelled by 1154 to 1156, per move type
#define IDC_SHOT_MOVE_PARAM1_SPIN 1057
#define IDC_SHOT_MOVE_PARAM2 1058
#define IDC_SHOT_MOVE_PARAM2_SPIN 1059
#define IDC_SHOT_MOVE_PARAM3 1060
#define IDC_SHOT_MOVE_PARAM3_SPIN 1061
#define IDC_SHOT_MOVE_LABEL1 1154
#define IDC_SHOT_MOVE_LABEL2 1155
#define IDC_SHOT_MOVE_LABEL3 1156
#define IDC_SHOT_SCROLL_SYNC 1064        // "オートスクロールとシンクロ（...）"
#define IDC_SHOT_SPEED 1118              // "速度"
#define IDC_SHOT_SPEED_SPIN 1119
#define IDC_SHOT_SPEED_CLONE 1120        // "＋分身値×"
#define IDC_SHOT_SPEED_CLONE_SPIN 1121
#define IDC_SHOT_USE_ACCEL 1177          // "加速度"
#define IDC_SHOT_ACCEL 1126
#define IDC_SHOT_ACCEL_SPIN 1127
#define IDC_SHOT_ACCEL_CLONE 1129        // "＋分身値×"
#define IDC_SHOT_ACCEL_CLONE_SPIN 1135
#define IDC_SHOT_USE_RANGE 1176          // "飛距離(hbl)"
#define IDC_SHOT_RANGE 1122
#define IDC_SHOT_RANGE_SPIN 1123
#define IDC_SHOT_RANGE_CLONE 11240       // "＋分身値×"
#define IDC_SHOT_RANGE_CLONE_SPIN 11270
#define IDC_SHOT_KEEP_AT_END 1157        // "最後に消滅しない"
#define IDC_SHOT_USE_LIFETIME 1393       // "存在時間(1/10s)" (summons: the lifetime)
#define IDC_SHOT_LIFETIME 1394
#define IDC_SHOT_LIFETIME_SPIN 1395
#define IDC_SHOT_LIFETIME_CLONE 11241    // "＋分身値×"
#define IDC_SHOT_LIFETIME_CLONE_SPIN 11271
#define IDC_SHOT_VANISH_ON_SHOT 1146     // "ショットに当たると消滅"
#define IDC_SHOT_VANISH_VALUE 1124       // "消滅値"
#define IDC_SHOT_VANISH_VALUE_SPIN 1125
#define IDC_SHOT_PASS_BLOCKS 1149        // "ブロックを貫通"
#define IDC_SHOT_PASS_CHARAS 1150        // "キャラを貫通"
#define IDC_SHOT_POWER 1065              // "威力"
#define IDC_SHOT_POWER_SPIN 1066
#define IDC_SHOT_IMPACT 1067             // "衝撃(hbl)"
#define IDC_SHOT_IMPACT_SPIN 1068
#define IDC_SHOT_EFFECT 1230             // "エフェクト"
#define IDC_SHOT_ITEM_PALETTE 1270       // "取得アイテム"
#define IDC_SHOT_ITEM 12640              // "の"

// ---- the sword ----
#define IDC_SWORD_TYPE 1221              // "ソードタイプ"

// ---- the summons ----
#define IDC_SUMMON_BLOCK_MODE 1129       // "召喚タイプ" (block)
#define IDC_SUMMON_FORCE_MODE 1129       // "勢力" (character)
#define IDC_SUMMON_PALETTE 1379          // the palette of the summoned object
#define IDC_SUMMON_ENTRY 1385            // "の": the entry of that palette
#define IDC_SUMMON_FAIL_ON_HERO 1054     // "召喚先に、ブロックに当たる主人公がいれば失敗"
#define IDC_SUMMON_FAIL_ON_ENEMY 1057    // "召喚先に、ブロックに当たる敵がいれば失敗"
#define IDC_SUMMON_REVERSE_FACING 1382   // "向き反転（使用者の逆の向きになる）"
#define IDC_SUMMON_ZERO_SCORE 1381       // "獲得スコアを0にする"
