#pragma once
// The item data window's two pages (ItemDataPages.rc). Page 1 shares the first page's
// controls (inheritance source, stepping, "継承→" boxes) and the graphic and mark
// controls with the block page, under the same ids.
#include "editor/dataeditors/BlockDataIds.h"

#define IDD_ITEM_DATA_1 202
#define IDD_ITEM_DATA_2 203

// Page 1.
#define IDC_ITEM_NAME 1002
#define IDC_ITEM_JUDGE 1255
#define IDC_ITEM_LATCH 1051
#define IDC_ITEM_SHIFT_X 1040
#define IDC_ITEM_SHIFT_X_SPIN 1045
#define IDC_ITEM_SHIFT_Y 1048
#define IDC_ITEM_SHIFT_Y_SPIN 1049
#define IDC_ITEM_DEPTH 1256
#define IDC_ITEM_DEPTH_SPIN 1257
#define IDC_ITEM_TRANSPARENT 1258
// The template's ninth box, hidden: the page has eight groups.
#define IDC_ITEM_UNUSED_BOX 1032

// Page 2.
#define IDC_ITEM_GIANT 1266
#define IDC_ITEM_TAKE_TYPE 1265
#define IDC_ITEM_SHOW_ON_TAKE 1177
#define IDC_ITEM_SOUND 1131
#define IDC_ITEM_COMMAND_LIST 1095
#define IDC_ITEM_COMMAND_INSERT 1068
#define IDC_ITEM_COMMAND_EDIT 1070
#define IDC_ITEM_COMMAND_DELETE 1069
#define IDC_ITEM_PREVIEW 1060
