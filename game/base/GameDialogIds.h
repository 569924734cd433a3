#pragma once
// Resource identifiers of the Game's dialogs (GameDialogs.rc and the dialog classes).

// Name entry of the rankings.
#define IDD_NAME_ENTRY 102
// The start-up dialog: Direct3D or DirectDraw.
#define IDD_STARTUP 103

#define IDC_DIALOG_PICTURE 1075
#define IDC_NAME_ENTRY_OK 1000
#define IDC_NAME_ENTRY_EDIT 1003
// Ends the name entry without storing (no button of its own; Escape does the same).
#define IDC_NAME_ENTRY_CANCEL 1001
#define IDC_STARTUP_START 1000
#define IDC_STARTUP_CANCEL 1001
#define IDC_STARTUP_DIRECT3D 1002
#define IDC_STARTUP_DIRECTDRAW 1003
#define IDC_STARTUP_NO_DIALOG 1004
