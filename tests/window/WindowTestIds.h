#pragma once
// Identifiers of the test dialogs (shared by the resource script and the tests).
#define IDD_PLAIN 100
#define IDD_EDITS 101
#define IDD_SCROLL 102

#define IDC_OK 1000
#define IDC_CANCEL 1001
#define IDC_NAME 1003
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009
#define IDC_TEXT 1010
#define IDC_CHECK 1020
#define IDC_RADIO_A 1030
#define IDC_RADIO_B 1031
#define IDC_RADIO_C 1032
#define IDC_FOCUS 1040
