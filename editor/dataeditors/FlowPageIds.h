#pragma once
// The flow page's template and controls (FlowPage.rc). Stepping, the number label and
// the "継承" box are the shared ids of BlockDataIds.h.
#include "editor/dataeditors/BlockDataIds.h"

#define IDD_FLOW_PAGE 201

#define IDC_FLOW_INHERIT 1024
#define IDC_FLOW_LIST 1082
#define IDC_FLOW_INSERT 1066
#define IDC_FLOW_DELETE 1067
#define IDC_FLOW_ID 1096
#define IDC_FLOW_TRIGGER 1089
#define IDC_FLOW_GROUP 1097
#define IDC_FLOW_TEST_ONLY 1416
#define IDC_FLOW_NOTE 1417
#define IDC_FLOW_COND_LIST 1086
#define IDC_FLOW_COND_INSERT 1083
#define IDC_FLOW_COND_EDIT 1084
#define IDC_FLOW_COND_DELETE 1085
#define IDC_FLOW_JUDGE 1087
#define IDC_FLOW_LATCH 1088
#define IDC_FLOW_KEY_LIST 1094
#define IDC_FLOW_KEY_INSERT 1091
#define IDC_FLOW_KEY_EDIT 1092
#define IDC_FLOW_KEY_DELETE 1093
#define IDC_FLOW_EASE 1081
#define IDC_FLOW_EASE_SPIN 1090
#define IDC_FLOW_HOLD_REPEAT 1433
#define IDC_FLOW_COMMAND_LIST 1095
#define IDC_FLOW_COMMAND_INSERT 1068
#define IDC_FLOW_COMMAND_EDIT 1070
#define IDC_FLOW_COMMAND_DELETE 1069
#define IDC_FLOW_PREVIEW 1060
#define IDC_FLOW_TEST 1046

// "新規挿入" of the three inner lists: Ctrl+I and the popup menus' entries.
#define CMD_FLOW_COND_INSERT_KEY 40034
#define CMD_FLOW_KEY_INSERT_KEY 40036
#define CMD_FLOW_COMMAND_INSERT_KEY 40101
#define CMD_FLOW_COND_INSERT_MENU 40106
#define CMD_FLOW_KEY_INSERT_MENU 40111
#define CMD_FLOW_COMMAND_INSERT_MENU 40119
