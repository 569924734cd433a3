#pragma once
// The template and controls of the sword type page of the database window and of the
// sword position dialog (SwordTypePage.rc).
#include "editor/dataeditors/DatabaseIds.h"
#include "editor/dataeditors/FilePageIds.h"

#define IDD_SWORD_TYPE_PAGE 222
#define IDD_SWORD_POSITION 223

// The page.
#define IDC_SWORD_LIST 1207
#define IDC_SWORD_PATH_LEFT 1208
#define IDC_SWORD_BROWSE_LEFT 1209
#define IDC_SWORD_PATH_RIGHT 1210
#define IDC_SWORD_BROWSE_RIGHT 1211
#define IDC_SWORD_EDIT 1212
#define IDC_SWORD_DELETE 1213
#define IDC_SWORD_INSERT 1214
#define IDC_SWORD_POSITIONS 1215

// The position dialog.
#define IDC_POS_DIRECTION 1128
#define IDC_POS_X 1040
#define IDC_POS_X_SPIN 1045
#define IDC_POS_MIRROR_X 1053
#define IDC_POS_Y 1048
#define IDC_POS_Y_SPIN 1049
#define IDC_POS_MIRROR_Y 1055
#define IDC_POS_WIDTH 11210
#define IDC_POS_WIDTH_SPIN 11212
#define IDC_POS_HEIGHT 11211
#define IDC_POS_HEIGHT_SPIN 11166
#define IDC_POS_SRC_X 1216
#define IDC_POS_SRC_X_SPIN 1217
#define IDC_POS_SRC_Y 1218
#define IDC_POS_SRC_Y_SPIN 1219
#define IDC_POS_TIME 1113
#define IDC_POS_TIME_SPIN 1114
