#pragma once
// The key-condition dialog's template and controls (KeyConditionDialog.rc).
#include "editor/dataeditors/DataEditorIds.h"

#define IDD_KEY_CONDITION 204
#define IDC_KEY_FROM 1038
#define IDC_KEY_FROM_SPIN 1039
// The combo boxes of the 19 key slots, in slot order: the direction keys' neutral,
// the eight directions, any direction, the action keys' neutral, Z X C V A S D F.
#define IDC_KEY_SLOT_0 1089
#define IDC_KEY_SLOT_1 1091
#define IDC_KEY_SLOT_2 1092
#define IDC_KEY_SLOT_3 1093
#define IDC_KEY_SLOT_4 1094
#define IDC_KEY_SLOT_5 1095
#define IDC_KEY_SLOT_6 1096
#define IDC_KEY_SLOT_7 1097
#define IDC_KEY_SLOT_8 1098
#define IDC_KEY_SLOT_9 1107
#define IDC_KEY_SLOT_10 1090
#define IDC_KEY_SLOT_11 1099
#define IDC_KEY_SLOT_12 1100
#define IDC_KEY_SLOT_13 1101
#define IDC_KEY_SLOT_14 1102
#define IDC_KEY_SLOT_15 1103
#define IDC_KEY_SLOT_16 1104
#define IDC_KEY_SLOT_17 1105
#define IDC_KEY_SLOT_18 1106
#define IDC_KEY_FORWARD_BACK 1108
#define IDC_KEY_TO 1109
#define IDC_KEY_TO_SPIN 1110
#define IDC_KEY_UNBOUNDED 1111
#define IDC_KEY_JUDGE 1112
