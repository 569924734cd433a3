#pragma once
// The popup menu of a record list on a right click or from the keyboard (WM_CONTEXTMENU
// of the list box).
#include <windows.h>
#include <windowsx.h>

#include "editor/recordlist/RecordListCtrl.h"

// WM_CONTEXTMENU came from the keyboard (Shift+F10 or the menu key): both
// coordinates of lParam are -1.
inline bool IsKeyboardContextMenu(LPARAM lParam)
{
    return GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
}

// From a right click (lParam the screen point) the row under the click is selected,
// the owner shows it (fnSelected), and the list's popup menu opens at the click; a
// click beside the rows does nothing. From the keyboard the selection stays as the
// user made it and the menu opens at the current row. Its commands come back to hOwner
// as WM_COMMAND.
template <class T, class F>
void PopupListMenu(RecordListCtrl<T>& list, HWND hOwner, LPARAM lParam, F&& fnSelected)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (IsKeyboardContextMenu(lParam)) {
        if (!list.KeyboardMenuPoint(&pt)) return;
    } else {
        if (!list.SelectAtPoint(&pt)) return;
        fnSelected();
    }
    if (list.m_hPopupMenu) TrackPopupMenu(list.m_hPopupMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
}
