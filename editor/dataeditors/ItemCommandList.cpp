/*
 * Binds the item page's command list box to an item's commands and handles its buttons, keys and
 * popup menu. Attach sets the list up from its record-list configuration and hands it a copy of
 * ItemCommandClipboard; OnDestroy copies the list's clipboard back, so cut rows outlive the
 * window. Rows are edited in m_Work, and EditCurrent and InsertAndEdit run the command chooser
 * modally while EditorOpen reports true.
 */
#include "editor/dataeditors/ItemCommandList.h"

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandTextFormatter.h"
#include "editor/controls/EditorObjects.h"
#include "editor/commands/ItemFlowCommandDialogs.h"
#include "editor/dataeditors/FlowPage.h"
#include "editor/dataeditors/ItemDataIds.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"

namespace {
const int32_t CONFIG_ITEM_PAGE_2 = 22;
}  // namespace

EditorVector<CommandRecord> ItemCommandClipboard;

void ItemCommandRowText(StringEx& strOut, int32_t, CommandRecord* lpCommand)
{
    // Cleared first, so a null command, a kind outside the item kinds or a kind with no formatter
    // leaves an empty row.
    strOut.Set("");
    if (!lpCommand) return;
    const int32_t nKind = lpCommand->m_kind;
    if (nKind < 0 || nKind >= ITEM_COMMAND_KIND_COUNT) return;
    if (CommandTextFormatter pfnFormat = ItemCommandTextFormatters[nKind]) pfnFormat(strOut, *lpCommand);
}

void ItemCommandList::Attach(DialogBase* lpPage, CheckedVector<CommandRecord>* lpCommands)
{
    m_lpPage = lpPage;
    // The item flow change's "フローの設定" opens the flow page.
    SetFlowSetEditor(RunFlowSetPage);
    const RecordListConfig* lpConfig = FindRecordListConfig(CONFIG_ITEM_PAGE_2);
    if (!lpConfig) return;
    SetDescFromConfig(&m_cgList.m_Desc, *lpConfig, lpCommands, static_cast<CheckedVector<CommandRecord>*>(&m_Work),
                      static_cast<CommandRecord*>(nullptr), ItemCommandRowText);
    lpPage->AttachOne(&m_cgList);
    ConfigureCommands(&List(), *lpConfig);
    // The list works on its own copy of the shared clipboard until OnDestroy.
    List().m_ClipVector = ItemCommandClipboard;
}

void ItemCommandList::Rebind(CheckedVector<CommandRecord>* lpCommands)
{
    // Only after Attach: the list keeps its configuration and is attached again on the new vector.
    if (!m_lpPage) return;
    m_cgList.m_Desc.lpSrcVector = lpCommands;
    m_lpPage->AttachOneUnlisted(&m_cgList);
}

void ItemCommandList::OnDestroy()
{
    if (m_lpPage) ItemCommandClipboard = List().m_ClipVector;
}

ListAnswer ItemCommandList::OnCommand(WPARAM wParam)
{
    if (!m_lpPage || !List().m_hWnd) return LIST_NOT_MINE;
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    ListAnswer eAnswer = LIST_HANDLED;
    switch (wId) {
    case IDC_ITEM_COMMAND_LIST:
        if (wCode == LBN_DBLCLK) EditCurrent();
        else if (wCode == LBN_SELCHANGE) List().ReadSelection();
        break;
    case IDC_ITEM_COMMAND_EDIT:
        if (wCode == BN_CLICKED) EditCurrent();
        break;
    case IDC_ITEM_COMMAND_INSERT:
        if (wCode == BN_CLICKED) InsertAndEdit();
        break;
    case CMD_ITEM_COMMAND_INSERT_MENU:
    case CMD_ITEM_COMMAND_INSERT_KEY: InsertAndEdit(); break;
    case IDC_ITEM_COMMAND_DELETE:
        // Only when the current row holds a command (data index 0 or more).
        if (wCode == BN_CLICKED && List().GetCurDataIndex() >= 0) List().DeleteSelected(-1, FALSE);
        break;
    // Anything else goes to the shared cut, copy and paste handling, whose answer the page
    // receives.
    default: eAnswer = RunClipboardListCommand(List(), ItemCommandClipboard, wParam); break;
    }
    // Every command of the page held the list's drawing (DialogBase::OnCommand).
    List().RestoreSelection();
    return eAnswer;
}

void ItemCommandList::EditCurrent()
{
    RecordListCtrl<CommandRecord>& list = List();
    const int32_t nIndex = list.GetCurDataIndex();
    if (nIndex < 0) return;
    EditContext edit = {};
    // The chooser edits the working copy's element in place.
    edit.lpElement = &m_Work[nIndex];
    m_bEditorOpen = true;
    list.EditCurrent<ItemCommandSelectDialog>(&m_Holder, IDD_ITEM_COMMAND_SELECT, &edit, &EditorWindowGroup, 0, TRUE,
                                              nullptr);
    m_bEditorOpen = false;
}

void ItemCommandList::InsertAndEdit()
{
    // The terminator row stands for the place after the last command.
    if (List().GetCurSel() < 0) return;
    EditContext edit = {};
    m_bEditorOpen = true;
    List().InsertAndEdit<ItemCommandSelectDialog>(&m_Holder, IDD_ITEM_COMMAND_SELECT, &edit, &EditorWindowGroup, 0,
                                                  TRUE, nullptr);
    m_bEditorOpen = false;
}

BOOL ItemCommandList::OnContextMenu(HWND hPage, WPARAM wParam, LPARAM lParam)
{
    RecordListCtrl<CommandRecord>& list = List();
    // Only a right click on this list's own window is handled; FALSE lets the page treat other
    // windows.
    if (!list.m_hWnd || reinterpret_cast<HWND>(wParam) != list.m_hWnd) return FALSE;
    PopupListMenu(list, hPage, lParam, []() {});
    return TRUE;
}
