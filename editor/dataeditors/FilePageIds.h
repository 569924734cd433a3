#pragma once
// The templates and controls of the four pages of the database window whose records
// name a file: the character-specific bitmaps, the pictures, the sound effects and the
// music (FilePages.rc).
#include "editor/dataeditors/DatabaseIds.h"

#define IDD_CHARA_EXC_BMP_PAGE 141
#define IDD_PICTURE_PAGE 237
#define IDD_SOUND_PAGE 199
#define IDD_BGM_PAGE 220

#define IDC_CHARA_EXC_BMP_LIST 1054
#define IDC_PICTURE_LIST 1232
#define IDC_SOUND_LIST 1057
#define IDC_BGM_LIST 1198

// On every file page.
#define IDC_FILE_PATH 1003
#define IDC_FILE_BROWSE 1055
#define IDC_FILE_SAME_NAME 14390
// The character-specific bitmap page.
#define IDC_FILE_GIANT 14391
#define IDC_FILE_GIANT_SIZE 1266
// The sound and music pages.
#define IDC_FILE_PLAY 1309
