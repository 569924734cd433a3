#pragma once
// The templates and controls of the two animation pages of the database window and of
// the animation pattern dialog (AnimePages.rc).
#include "editor/dataeditors/DatabaseIds.h"

#define IDD_ANIME_SET_PAGE 212
#define IDD_ANIME_PAGE 226
#define IDD_ANIME_PATTERN 221

// The moving sample, on both pages.
#define IDC_SAMPLE_NUMBER 1036
#define IDC_SAMPLE_NUMBER_SPIN 1037
#define IDC_SAMPLE_START 1038
#define IDC_SAMPLE_START_SPIN 1039
#define IDC_SAMPLE_PICTURE 1070
#define IDC_SAMPLE_KIND 1254
#define IDC_SAMPLE_CHOOSE 1446

// The animation-set page.
#define IDC_ANIME_SET_LIST 1159
#define IDC_SET_ANIMES 1160
#define IDC_SET_EDIT_FRAMES 1067
#define IDC_SET_INVINCIBLE 1199
#define IDC_SET_INVINCIBLE_SPIN 1200
#define IDC_SET_FLY 1201
#define IDC_SET_FLY_SPIN 1202
#define IDC_SET_BLOCK 1263
#define IDC_SET_BLOCK_SPIN 1264

// The animation page.
#define IDC_ANIME_LIST 1160
#define IDC_ANIME_EDIT_PATTERN 1226

// The pattern dialog.
#define IDC_PATTERN_INSERT 1066
#define IDC_PATTERN_DELETE 1067
#define IDC_PATTERN_RUN 1201
#define IDC_PATTERN_FRAME 1202
#define IDC_PATTERN_FRAME_SPIN 1203
#define IDC_PATTERN_TIME 1204
#define IDC_PATTERN_TIME_SPIN 1205
#define IDC_PATTERN_LIST 1206
#define IDC_PATTERN_PICTURE 1070
