#pragma once
// Identifiers of the probe's resources and commands (shared by the resource script
// and the code). The command ids of the frame follow the Editor's menu numbering.
#define IDR_PROBE_MENU 100
#define IDR_FRAME_KEYS 101
#define IDR_DIALOG_KEYS 102
#define IDR_LIST_KEYS 103
#define IDR_PAGE_ONE_KEYS 104
// Accelerator tables 105 to 112 (and menus 112 to 117, 176, 177) are the record lists'.
#define IDR_PAGE_TWO_KEYS 120
#define IDR_PROBE_POPUP 106

#define IDD_PROBE_DIALOG 110
#define IDD_PROBE_MODAL 111
#define IDD_PROBE_PAGE_ONE 112
#define IDD_PROBE_PAGE_TWO 113

#define IDC_PROBE_LIST 1201
#define IDC_PROBE_EDIT 1202

// Frame commands: menu items, tool-bar buttons and the frame's keys.
#define CMD_NEW 40003
#define CMD_OPEN 40004
#define CMD_SAVE 40005
#define CMD_UNDO 40011
#define CMD_MODAL 40020
#define CMD_OPEN_SHEET 40030
#define CMD_OPEN_DIALOG 40031
#define CMD_NEXT_PAGE 40032
#define CMD_EXIT 40099
#define CMD_GRID 40201
#define CMD_RULER 40202
#define CMD_RED 40301
#define CMD_GREEN 40302
#define CMD_BLUE 40303
// The view's popup menu.
#define CMD_POPUP_INSERT 40401
#define CMD_POPUP_DELETE 40402

// Keys of the modeless windows: a window's own table and a list's table.
#define CMD_DIALOG_KEY 41001
#define CMD_LIST_KEY 41101
#define CMD_PAGE_ONE_KEY 42001
#define CMD_PAGE_TWO_KEY 43001
