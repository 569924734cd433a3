#pragma once
// Identifiers of the Editor's test dialogs (shared by the resource script and the tests).
#define IDD_CONTROLS 200
#define IDD_PAGE_ONE 201
#define IDD_PAGE_TWO 202
#define IDD_STAND_IN 203

#define IDC_E_OK 1000
#define IDC_E_CANCEL 1001
#define IDC_E_VALUE 1100
#define IDC_E_VALUE_SPIN 1101
#define IDC_E_NUMBER 1102
#define IDC_E_TRACK 1110
#define IDC_E_TRACK_BUDDY 1111
#define IDC_E_COMBO 1120
#define IDC_E_CHECK3 1130
#define IDC_E_LIST 1140
#define IDC_E_LIST_EXT 1141
#define IDC_E_PICTURE 1150
#define IDC_E_LABEL 1160
#define IDC_E_BUTTON 1170
#define IDC_E_TEXT 1180
#define IDC_E_PAGE_VALUE 1200
#define IDC_E_PAGE_COMBO 1201
