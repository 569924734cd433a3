#pragma once
// The condition dialogs' templates and controls (ConditionDialogs.rc): the kind
// chooser "条件" and the seven kind dialogs. Several kind dialogs give one number to
// controls of their own (1048 is the comparison of most kinds and the random low
// bound of the status condition).
#include "editor/dataeditors/DataEditorIds.h"

#define IDD_CONDITION 170
#define IDD_COMMON_VAR_CONDITION 196
#define IDD_STAGE_VAR_CONDITION 197
#define IDD_CHARA_VAR_CONDITION 218
#define IDD_STATUS_CONDITION 269
#define IDD_STATUS_CONDITION2 274
#define IDD_STATUS_CONDITION3 275
#define IDD_DISTANCE_CONDITION 219

// The chooser's buttons of kinds 1 to 7, in kind order.
#define IDC_CONDITION_KIND_1 1267
#define IDC_CONDITION_KIND_2 1268
#define IDC_CONDITION_KIND_3 1269
#define IDC_CONDITION_KIND_4 1270
#define IDC_CONDITION_KIND_5 1271
#define IDC_CONDITION_KIND_6 1272
#define IDC_CONDITION_KIND_7 1273

// Variable conditions (kinds 1 to 3).
#define IDC_COND_COMMON_VAR 1045
#define IDC_COND_VALUE 1046
#define IDC_COND_VALUE_SPIN 1047
#define IDC_COND_COMPARE 1048
#define IDC_COND_STAGE_VAR 1049
#define IDC_COND_RENAME 1050
#define IDC_COND_CHARA_VAR 1429

// Status condition (kind 4): the left side, the comparison, the right side.
#define IDC_STATUS_LEFT_TYPE 11175
#define IDC_STATUS_LEFT_SUBJECT 1400
#define IDC_STATUS_LEFT_KIND 1401
#define IDC_STATUS_LEFT_SCOPE 11176
#define IDC_STATUS_LEFT_VAR 1402
#define IDC_STATUS_LEFT_RENAME 1405
#define IDC_STATUS_COMPARE 1407
#define IDC_STATUS_RIGHT_TYPE 11177
#define IDC_STATUS_CONSTANT 1403
#define IDC_STATUS_CONSTANT_SPIN 1404
#define IDC_STATUS_RANDOM_LOW 1048
#define IDC_STATUS_RANDOM_LOW_SPIN 1053
#define IDC_STATUS_RANDOM_HIGH 1054
#define IDC_STATUS_RANDOM_HIGH_SPIN 1055
#define IDC_STATUS_RIGHT_SUBJECT 11178
#define IDC_STATUS_RIGHT_KIND 1176
#define IDC_STATUS_RIGHT_SCOPE 11179
#define IDC_STATUS_RIGHT_VAR 1051
#define IDC_STATUS_RIGHT_RENAME 1052
#define IDC_STATUS_PERCENT 1175

// Status conditions 2 and 3 (kinds 5 and 6); their comparison is IDC_COND_COMPARE.
#define IDC_STATE_SUBJECT 11174
#define IDC_STATE_KIND 1173
#define IDC_STATE_VALUE 1397

// Distance condition (kind 7); within / outside is IDC_COND_COMPARE.
#define IDC_DISTANCE_AXIS 1049
#define IDC_DISTANCE_VALUE 1183
#define IDC_DISTANCE_SPIN 1184
