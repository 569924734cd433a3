#pragma once
// The data-move dialog's template and controls (DataMoveDialog.rc).
#include "editor/dataeditors/DataEditorIds.h"

#define IDD_DATA_MOVE 138
#define IDC_MOVE_FIRST 1038
#define IDC_MOVE_FIRST_SPIN 1039
#define IDC_MOVE_LAST 1004
#define IDC_MOVE_LAST_SPIN 1012
#define IDC_MOVE_TARGET 1005
#define IDC_MOVE_TARGET_SPIN 1013
#define IDC_MOVE_OPERATION 1040
