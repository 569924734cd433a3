#pragma once
// Templates and control identifiers of the Editor's small shared dialogs
// (SmallDialogs.rc).

#define IDD_VALUE_INPUT 101
#define IDD_STRING_INPUT 102
#define IDD_MESSAGE 132
#define IDD_EDIT_OPTIONS 194

#define IDC_SMALL_OK 1000
#define IDC_SMALL_CANCEL 1001
#define IDC_INPUT_EDIT 1003
#define IDC_OPTIONS_PICTURE 1006
#define IDC_INPUT_SPIN 1011
#define IDC_MESSAGE_TEXT 1017
#define IDC_INPUT_PICTURE 1075
