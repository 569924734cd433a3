#pragma once
// The popup menu of a record list on a right click (WM_CONTEXTMENU of the list box).
#include <windows.h>
#include <windowsx.h>

#include "editor/recordlist/RecordListCtrl.h"

// The row under the click's screen point (lParam) is selected, the owner shows it
// (fnSelected), and the list's popup menu opens at the click; its commands come back
// to hOwner as WM_COMMAND. A click beside the rows does nothing.
template <class T, class F>
void PopupListMenu(RecordListCtrl<T>& list, HWND hOwner, LPARAM lParam, F&& fnSelected)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!list.SelectAtPoint(&pt)) return;
    fnSelected();
    if (list.m_hPopupMenu) TrackPopupMenu(list.m_hPopupMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
}
