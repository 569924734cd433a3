#pragma once
// The block data page's template and controls (BlockDataPage.rc), and the controls
// every first page of the data windows shares (inheritance source, stepping).
#include "editor/dataeditors/DataEditorIds.h"

#define IDD_BLOCK_DATA 137

// Shared by the data pages.
#define IDC_PDATA_INHERIT_KIND 1268
#define IDC_PDATA_INHERIT_INDEX 1269
#define IDC_PDATA_BACK 1021
#define IDC_PDATA_FORWARD 1022
#define IDC_PDATA_NUMBER 1023
// The "継承→" box of group g is IDC_PDATA_INHERIT_BOX_0 + g.
#define IDC_PDATA_INHERIT_BOX_0 1024

#define IDC_BLOCK_NAME 1002
#define IDC_BLOCK_JUDGE 1255
#define IDC_BLOCK_LATCH 1051
#define IDC_BLOCK_SHEET 1254
#define IDC_BLOCK_GRAPHIC 1036
#define IDC_BLOCK_GRAPHIC_SPIN 1037
#define IDC_BLOCK_GRAPHIC_LIST 1446
#define IDC_BLOCK_FRAME 1038
#define IDC_BLOCK_FRAME_SPIN 1039
#define IDC_BLOCK_PREVIEW 1070
#define IDC_BLOCK_FRONT 1181
#define IDC_BLOCK_TRANSPARENT 1258
#define IDC_BLOCK_MARK_SHOW 1260
#define IDC_BLOCK_MARK 11040
#define IDC_BLOCK_MARK_SPIN 1047
#define IDC_BLOCK_MARK_LIST 1445
#define IDC_BLOCK_TYPE 1259
#define IDC_BLOCK_IMMUNE 1262
#define IDC_BLOCK_ACTION 1263
#define IDC_BLOCK_ACTION_X 1130
#define IDC_BLOCK_ACTION_X_SPIN 1087
#define IDC_BLOCK_ITEM_KIND 1270
#define IDC_BLOCK_ITEM_INDEX 12640
#define IDC_BLOCK_NO_SUMMON 1182
#define IDC_BLOCK_PREVIEW_2 1060
