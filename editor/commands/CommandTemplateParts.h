#pragma once
// Pieces of the command dialogs' templates, for the resource scripts only: the
// statements of a part as one macro, placed at (X, Y) in dialog units.
#include "editor/commands/CommandDialogIds.h"

#ifndef IDC_STATIC
#define IDC_STATIC -1
#endif

// The header lines every command dialog shares: its style, its caption and the font
// of the Editor's small dialogs.
#define COMMAND_DIALOG_STYLE(CAPTION_TEXT) \
    STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU \
    CAPTION CAPTION_TEXT \
    FONT 9, "ＭＳ Ｐゴシック"

// The dialog picture (hidden by the dialog).
#define COMMAND_PICTURE \
    LTEXT "", IDC_COMMAND_PICTURE, 0, 0, 1, 1, NOT WS_VISIBLE

// The time block, 150 x 44: "並列実行", "実行時間(1/10s)" and "＋分身値×".
#define COMMAND_TIME_BLOCK(X, Y) \
    AUTOCHECKBOX "並列実行", IDC_COMMAND_PARALLEL, X, Y, 80, 10, WS_TABSTOP \
    LTEXT "実行時間(1/10s)", IDC_STATIC, X, (Y) + 17, 64, 9 \
    EDITTEXT IDC_COMMAND_TIME, (X) + 66, (Y) + 15, 40, 12, ES_AUTOHSCROLL \
    CONTROL "", IDC_COMMAND_TIME_SPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, \
        (X) + 106, (Y) + 15, 10, 12 \
    LTEXT "＋分身値×", IDC_STATIC, X, (Y) + 33, 64, 9 \
    EDITTEXT IDC_COMMAND_CLONE_TIME, (X) + 66, (Y) + 31, 40, 12, ES_AUTOHSCROLL \
    CONTROL "", IDC_COMMAND_CLONE_TIME_SPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, \
        (X) + 106, (Y) + 31, 10, 12

// "OK" (the default button) and "ｷｬﾝｾﾙ", 107 x 14, the right edge at X.
#define COMMAND_OK_CANCEL(X, Y) \
    DEFPUSHBUTTON "OK", IDC_COMMAND_OK, (X) - 107, Y, 50, 14 \
    PUSHBUTTON "ｷｬﾝｾﾙ", IDC_COMMAND_CANCEL, (X) - 50, Y, 50, 14
