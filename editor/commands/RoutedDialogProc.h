#pragma once
// The dialog procedure of a class two of whose dialogs may be open at once (one
// nested in the other): a message goes to the dialog its window belongs to (the window
// property the dialog set when it initialised), and to the class's newest dialog only
// while the window has none (the messages before its initialisation).
#include <windows.h>

#include "library/window/DialogBase.h"

inline INT_PTR RouteDialogMessage(DialogBase* lpNewest, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    DialogBase* lpDialog = static_cast<DialogBase*>(GetPropA(hWnd, DIALOG_PROPERTY));
    if (!lpDialog) lpDialog = lpNewest;
    if (!lpDialog) return FALSE;
    return static_cast<INT_PTR>(lpDialog->MsgProc(hWnd, uMsg, wParam, lParam));
}
