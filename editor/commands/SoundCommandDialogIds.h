#pragma once
// Controls of the dialogs of the sound, BGM and code run commands
// (SoundCommandDialogs.rc). Plain #defines: the resource script includes this header.
// The sound dialog uses the shared sound combo 1131 and check box 1435.

// "BGMの再生".
#define IDC_SOUND_BGM_LIST 11222               // "BGM": "BGMの停止", then the Bgm database
#define IDC_BGM_PLAY 1309                // "再生": the test play
#define IDC_BGM_LOOP 1168                // "ループ再生"

// "コードの実行".
#define IDC_CODE_TEXT 1377               // "コード": one line of the expression language
#define IDC_CODE_COMMON_VARIABLE 1045    // "コモン変数" (a variable to rename, not stored)
#define IDC_CODE_COMMON_RENAME 1378      // "_"
#define IDC_CODE_STAGE_VARIABLE 1049     // "ステージ変数" (a variable to rename, not stored)
#define IDC_CODE_STAGE_RENAME 1051       // "_"
