#pragma once
// The second list of a database page that lists the parts of the element editor's
// record (the positions of a sword type, the frames of an effect): a list without a
// source of its own over the element editor's vector, with "挿入", "編集" and "削除"
// buttons and a modal dialog as its element editor. The page runs the list's commands
// through RunElementListCommand and, when the parts changed, applies the element
// editor to its working record.
#include <windows.h>

#include "editor/controls/DialogHolder.h"
#include "editor/recordlist/RecordListCtrl.h"

// The list's controls and its dialog's template.
struct ElementListIds {
    WORD wList;
    WORD wInsert;
    WORD wEdit;
    WORD wDelete;
    WORD wDialogTemplate;
};

// The dialog disables the window group while it runs.
const int32_t ELEMENT_DIALOG_HIDE_MODE = 2;

// The command on the list or its buttons: a selection read, the current part edited
// (double click, "編集"), a default part inserted before the current row and edited
// (removed again when the dialog is cancelled), the selected parts deleted, or the
// list's keys and popup menu. True when the parts changed.
template <class TDialog, class TElement>
bool RunElementListCommand(RecordListCtrl<TElement>& list, DialogHolder* lpHolder, WindowGroup* lpGroup,
                           const ElementListIds& ids, WPARAM wParam)
{
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    if (wId == ids.wList && wCode == LBN_SELCHANGE) {
        list.ReadSelection();
        return false;
    }
    if ((wId == ids.wList && wCode == LBN_DBLCLK) || (wId == ids.wEdit && wCode == BN_CLICKED))
        return list.template EditCurrent<TDialog>(lpHolder, ids.wDialogTemplate, lpGroup, ELEMENT_DIALOG_HIDE_MODE,
                                                  TRUE) != FALSE;
    if (wId == ids.wInsert && wCode == BN_CLICKED)
        return list.template InsertAndEdit<TDialog>(lpHolder, ids.wDialogTemplate, lpGroup, ELEMENT_DIALOG_HIDE_MODE,
                                                    TRUE) != FALSE;
    if (wId == ids.wDelete && wCode == BN_CLICKED) return list.DeleteSelected(-1, FALSE) != FALSE;
    return list.HandleAccelCommand(wParam) || list.HandlePopupCommand(wParam);
}

// What the "削除" button of such a list deletes: every selected element (the frames
// of an animation), or the current one alone (the pages of an event).
enum class ElementDelete { Selected, CurrentOnly };

// The commands of a list whose element editor is the dialog's own controls (the
// frames of an animation, the pages of an event): a default element inserted before
// the current row ("挿入"), the selected ones or the current one deleted ("削除", as
// eDelete says), a selection read, or the list's keys and popup menu. True when the
// current element may have changed, so that the dialog shows it again.
template <class TElement>
bool RunCurrentElementCommand(RecordListCtrl<TElement>& list, WORD wListId, WORD wInsertId, WORD wDeleteId,
                              WPARAM wParam, ElementDelete eDelete = ElementDelete::Selected)
{
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    bool bMoved = false;
    if (wCode == BN_CLICKED && wId == wInsertId) {
        bMoved = list.InsertNew() != FALSE;
    } else if (wCode == BN_CLICKED && wId == wDeleteId) {
        bMoved = list.DeleteSelected(-1, eDelete == ElementDelete::CurrentOnly ? TRUE : FALSE) != FALSE;
    } else if (wId == wListId && wCode == LBN_SELCHANGE) {
        list.ReadSelection();
        bMoved = true;
    }
    if (list.HandleAccelCommand(wParam) || list.HandlePopupCommand(wParam)) bMoved = true;
    return bMoved;
}
