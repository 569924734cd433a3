#pragma once
// The template and controls of the effect page of the database window and of the
// effect frame dialog (EffectPage.rc).
#include "editor/dataeditors/DatabaseIds.h"
#include "editor/dataeditors/FilePageIds.h"

#define IDD_EFFECT_PAGE 211
#define IDD_EFFECT_FRAME 236

// The page (the name, its box, the path and "参照" as on the file pages).
#define IDC_EFFECT_LIST 1158
#define IDC_EFFECT_WIDTH 11210
#define IDC_EFFECT_WIDTH_SPIN 11212
#define IDC_EFFECT_HEIGHT 11211
#define IDC_EFFECT_HEIGHT_SPIN 11166
#define IDC_EFFECT_ALLOW_GIANT 1225
#define IDC_EFFECT_FRAMES 1206
#define IDC_EFFECT_INSERT 1227
#define IDC_EFFECT_EDIT 1228
#define IDC_EFFECT_DELETE 1229

// The frame dialog.
#define IDC_EFFECT_FRAME 1202
#define IDC_EFFECT_FRAME_SPIN 1203
#define IDC_EFFECT_TIME 1204
#define IDC_EFFECT_TIME_SPIN 1205
