#pragma once
// Identifiers of the stage options dialog, shared by its resource script and its code.
#define IDD_STAGE_OPTIONS 195
#define IDC_STAGE_OPTIONS_OK 1000
#define IDC_STAGE_OPTIONS_CANCEL 1001
#define IDC_STAGE_OPTIONS_PICTURE 1006
#define IDC_STAGE_OPTIONS_DEPTH 1036
#define IDC_STAGE_OPTIONS_DEPTH_SPIN 1037
#define IDC_STAGE_OPTIONS_WHEEL 1288
#define IDC_STAGE_OPTIONS_WHEEL_LABEL 906
