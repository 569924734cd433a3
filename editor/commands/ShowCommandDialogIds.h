#pragma once
// Controls of the dialogs of the graphic, animation, effect, picture, screen colour and
// background commands (ShowCommandDialogs.rc). Plain #defines: the resource script
// includes this header. Several dialogs give one identifier to controls of different
// meaning (1208 is the effect's and the picture's magnification and the screen
// colour's flash count; 1113 the picture's time and the screen colour's).

// "グラフィックの変更".
#define IDC_GRAPHIC_KIND 1254            // "グラフィック"
#define IDC_GRAPHIC_NUMBER 1036          // "の" (the graphic number)
#define IDC_GRAPHIC_NUMBER_SPIN 1037
#define IDC_GRAPHIC_OFFSET 1038          // "ズレ"
#define IDC_GRAPHIC_OFFSET_SPIN 1039
#define IDC_GRAPHIC_LIST 1446            // "一覧"
#define IDC_GRAPHIC_PREVIEW 1070         // the graphic as the stage shows it, 32 x 32
// "基本アニメセットの変更", "アニメの実行".
#define IDC_ANIME_SET 1223               // "アニメセット"
#define IDC_ANIME_RUN 1263               // "アニメ"
// "エフェクトの実行" and the placement the picture shares.
#define IDC_EFFECT 1230                  // "エフェクト"
#define IDC_SHOW_POSITION 1232           // "表示位置"
#define IDC_SHOW_X 1206                  // "座標X(bl)"
#define IDC_SHOW_X_SPIN 1207
#define IDC_SHOW_Y 1210                  // "座標Y(bl)"
#define IDC_SHOW_Y_SPIN 1211
#define IDC_SHOW_SHIFT_X 1040            // "表示位置のズレX(dot)"
#define IDC_SHOW_SHIFT_X_SPIN 1045
#define IDC_SHOW_SHIFT_Y 1048            // "表示位置のズレY(dot)"
#define IDC_SHOW_SHIFT_Y_SPIN 1049
#define IDC_SHOW_SCALE 1208              // "表示倍率(%)"
#define IDC_SHOW_SCALE_SPIN 1209
#define IDC_SHOW_PAUSE 1231              // "一時停止"
// "キャラエフェクトの実行", "画面エフェクトの実行".
#define IDC_CHARA_EFFECT 1264            // "キャラエフェクト"
#define IDC_SCREEN_EFFECT 1235           // "画面エフェクト"
#define IDC_EFFECT_PLAY_MODE 1178        // "実行タイプ"
#define IDC_EFFECT_LOOP 1168             // "ループ実行"
// "ピクチャーの表示".
#define IDC_PICTURE 1234                 // "ピクチャー"
#define IDC_PICTURE_FRONT 1181           // "キャラより手前に表示"
#define IDC_PICTURE_DURATION 1233        // "表示時間"
#define IDC_PICTURE_TIME 1113            // "時間(1/10s)"
#define IDC_PICTURE_TIME_SPIN 1114
// "画面の色を変更".
#define IDC_SCREEN_RED 1245              // "R"
#define IDC_SCREEN_RED_VALUE 1242
#define IDC_SCREEN_GREEN 1246            // "G"
#define IDC_SCREEN_GREEN_VALUE 1243
#define IDC_SCREEN_BLUE 1247             // "B"
#define IDC_SCREEN_BLUE_VALUE 1244
#define IDC_SCREEN_STRENGTH 1251         // "%"
#define IDC_SCREEN_STRENGTH_VALUE 1250
#define IDC_SCREEN_SWATCH 1249           // the colour of the three bars, 32 x 32
#define IDC_SCREEN_RESTORE 1241          // "元の色に戻す"
#define IDC_SCREEN_TIME 1113             // "変更に要する時間(1/10s)"
#define IDC_SCREEN_TIME_SPIN 1114
#define IDC_SCREEN_FLASH 1248            // "瞬間表示"
#define IDC_SCREEN_FLASH_COUNT 1208      // "瞬間表示回数"
#define IDC_SCREEN_FLASH_COUNT_SPIN 1209
// "背景の変更".
#define IDC_BACKGROUND_NUMBER 1259       // "背景番号"
#define IDC_BACKGROUND_NUMBER_SPIN 1260
#define IDC_BACKGROUND_SHOW 1261         // "を"
