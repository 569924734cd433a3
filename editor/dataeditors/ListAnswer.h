#pragma once
// What the list of a data page made of a command, and so whether the page tells its
// sheet of a change (PSM_CHANGED enables "適用"); and the lists' key and popup
// commands over a clipboard that outlives the page.
#include <windows.h>

#include <cstdint>

#include "editor/controls/EditorContainers.h"
#include "editor/recordlist/RecordListCtrl.h"

enum ListAnswer : int32_t {
    LIST_NOT_MINE = 0,  // not a command of the list
    LIST_HANDLED = 1,   // the list's, nothing changed
    LIST_CHANGED = 2,   // the list's, and its elements changed
    LIST_REFUSED = 3,   // a paste the list refused: nothing changed, and the sheet is not told
};

// A key or popup command of a focused list (cut, copy, paste, delete, insert): a paste
// takes the clipboard, a cut or copy fills it, so every list of the kind shares it.
// LIST_REFUSED for a paste the list refused (more than it holds).
template <class T>
ListAnswer RunClipboardListCommand(RecordListCtrl<T>& list, EditorVector<T>& clipboard, WPARAM wParam)
{
    const WORD wId = LOWORD(wParam);
    int32_t nSlot = -1;
    for (int32_t i = 0; i < LIST_SLOT_COUNT && wId != 0; ++i) {
        if (list.m_wAccelIds[i] == wId || list.m_wPopupIds[i] == wId) nSlot = i;
    }
    if (nSlot < 0 || !list.m_hWnd || GetFocus() != list.m_hWnd) return LIST_NOT_MINE;
    if (nSlot == LIST_SLOT_PASTE) list.m_ClipVector = clipboard;
    BOOL bDone = list.HandleAccelCommand(wParam);
    if (!bDone) bDone = list.HandlePopupCommand(wParam);
    if (nSlot == LIST_SLOT_CUT || nSlot == LIST_SLOT_COPY) clipboard = list.m_ClipVector;
    if (nSlot == LIST_SLOT_PASTE && !bDone) return LIST_REFUSED;
    return bDone && nSlot != LIST_SLOT_COPY ? LIST_CHANGED : LIST_HANDLED;
}
