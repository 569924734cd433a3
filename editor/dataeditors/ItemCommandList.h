#pragma once
// ItemCommandList: the commands an item runs when it is taken ("効果"), as item data
// page 2 shows them: list box 1095 with "挿入" 1068, "編集" 1070 and "削除" 1069, one
// line per command (its kind's line formatter), up to 999.
//
// "編集" or a double click opens the item command chooser (216) on the current
// command; "挿入", the popup menu's "新規挿入" and Ctrl+I insert a new command before
// the current row and open the chooser on it: OK selects the row after it, Cancel
// takes it out again. Cut, copy, paste and delete are the list's own keys and popup
// menu; any command may be pasted. The clipboard is one for every opening of the item
// data window (ItemCommandClipboard), apart from the flow page's.
#include <windows.h>

#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/EditorContainers.h"
#include "editor/dataeditors/ListAnswer.h"
#include "editor/recordlist/RecordListTypes.h"
#include "library/window/DialogBase.h"

const WORD CMD_ITEM_COMMAND_INSERT_MENU = 40042;
const WORD CMD_ITEM_COMMAND_INSERT_KEY = 40033;

// The commands last cut or copied in an item's command list.
extern EditorVector<CommandRecord> ItemCommandClipboard;

// The row text: the line of the command's kind; a kind byte outside the item kinds
// (any byte of a damaged file) gives an empty row.
void ItemCommandRowText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand);

class ItemCommandList {
public:
    ItemCommandList() = default;
    ItemCommandList(const ItemCommandList&) = delete;
    ItemCommandList& operator=(const ItemCommandList&) = delete;

    // The page's OnInitDialog: binds list 1095 on the commands and takes the clipboard.
    void Attach(DialogBase* lpPage, CheckedVector<CommandRecord>* lpCommands);
    // The page shows another record.
    void Rebind(CheckedVector<CommandRecord>* lpCommands);
    // The page's WM_DESTROY: the clipboard goes back to ItemCommandClipboard.
    void OnDestroy();
    // The page's OnCommand, before its own handling: what the list made of it
    // (LIST_REFUSED for a paste it refused, which the sheet does not hear of).
    ListAnswer OnCommand(WPARAM wParam);
    // The page's WM_CONTEXTMENU on the list: the row under the point, then the popup.
    BOOL OnContextMenu(HWND hPage, WPARAM wParam, LPARAM lParam);
    // True while the chooser (and the command dialogs after it) runs.
    bool EditorOpen() const { return m_bEditorOpen; }

    RecordListCtrl<CommandRecord>& List() { return m_cgList.m_Ctrl; }

    RecordListGroup<CommandRecord> m_cgList;
    EditorVector<CommandRecord> m_Work;

private:
    void EditCurrent();
    void InsertAndEdit();

    DialogBase* m_lpPage = nullptr;
    DialogHolder m_Holder;
    bool m_bEditorOpen = false;
};
