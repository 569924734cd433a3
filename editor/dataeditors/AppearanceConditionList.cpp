/*
 * Wires one appearance-condition list box into a page. Conditions flow from the record's vector
 * into the list's working copy m_Work, are edited there through ConditionDialog, and are written
 * back by the page. The shared ConditionClipboard is copied into the list's own clip vector on
 * attach and before each paste, and copied back after cut, copy and on destroy. OnCommand
 * dispatches by control or command id and returns a ListAnswer the page uses to decide whether the
 * sheet hears of a change. Rebind, OnDestroy and OnCommand do nothing until Attach has run.
 */
#include "editor/dataeditors/AppearanceConditionList.h"

#include <windowsx.h>

#include "datamodel/ConditionVocabulary.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/ConditionDialog.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "library/core/MessageBox.h"

namespace {
const int32_t CONFIG_BLOCK_PAGE = 15;
const int32_t CONFIG_CHARA_PAGE_1 = 16;
const int32_t CONFIG_ITEM_PAGE_1 = 17;
// True at the first distance condition found; an empty vector gives false.
bool HoldsDistance(const CheckedVector<ConditionRecord>& conditions)
{
    for (const ConditionRecord& condition : conditions) {
        if (condition.m_kind == CONDITION_DISTANCE) return true;
    }
    return false;
}
}  // namespace

const ConditionListSetup BlockConditionList = {CONFIG_BLOCK_PAGE, SUBJECT_FORMS_HERO, FALSE};
// Only the character list names subjects in character form and accepts pasted distance conditions.
const ConditionListSetup CharaConditionList = {CONFIG_CHARA_PAGE_1, SUBJECT_FORMS_CHARA, TRUE};
const ConditionListSetup ItemConditionList = {CONFIG_ITEM_PAGE_1, SUBJECT_FORMS_HERO, FALSE};

EditorVector<ConditionRecord> ConditionClipboard;

void AppearanceConditionList::Attach(DialogBase* lpPage, CheckedVector<ConditionRecord>* lpConditions,
                                     const ConditionListSetup& setup)
{
    m_lpPage = lpPage;
    m_Setup = setup;
    const RecordListConfig* lpConfig = FindRecordListConfig(setup.nConfig);
    if (!lpConfig) return;
    RowTextFn<ConditionRecord> pfnText =
        setup.eSubjects == SUBJECT_FORMS_CHARA ? CharaConditionRowText : HeroConditionRowText;
    // The record's vector is the source and m_Work is the copy that the rows edit; there is no
    // separate editor record per row.
    SetDescFromConfig(&m_cgList.m_Desc, *lpConfig, lpConditions, static_cast<CheckedVector<ConditionRecord>*>(&m_Work),
                      static_cast<ConditionRecord*>(nullptr), pfnText);
    lpPage->AttachOne(&m_cgList);
    ConfigureCommands(&List(), *lpConfig);
    // Takes the shared clipboard, so a paste straight after opening offers what another page cut
    // or copied.
    List().m_ClipVector = ConditionClipboard;
}

void AppearanceConditionList::Rebind(CheckedVector<ConditionRecord>* lpConditions)
{
    if (!m_lpPage) return;
    // Only the source vector changes; the setup from Attach stays.
    m_cgList.m_Desc.lpSrcVector = lpConditions;
    m_lpPage->AttachOneUnlisted(&m_cgList);
}

void AppearanceConditionList::OnDestroy()
{
    // Returns this list's clip to the shared clipboard, so the next page's Attach picks it up.
    if (m_lpPage) ConditionClipboard = List().m_ClipVector;
}

ListAnswer AppearanceConditionList::OnCommand(WPARAM wParam)
{
    // LIST_NOT_MINE leaves the command to the page.
    if (!m_lpPage || !List().m_hWnd) return LIST_NOT_MINE;
    ListAnswer eAnswer = LIST_NOT_MINE;
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    switch (wId) {
    case IDC_CONDITION_LIST:
        if (wCode == LBN_DBLCLK) eAnswer = EditCurrent();
        else if (wCode == LBN_SELCHANGE) List().ReadSelection();
        // Any other notification of the list box is absorbed as handled.
        if (eAnswer == LIST_NOT_MINE) eAnswer = LIST_HANDLED;
        break;
    case IDC_CONDITION_EDIT: eAnswer = wCode == BN_CLICKED ? EditCurrent() : LIST_HANDLED; break;
    case IDC_CONDITION_INSERT:
        eAnswer = wCode == BN_CLICKED ? InsertAndEdit() : LIST_HANDLED;
        break;
    case CMD_CONDITION_INSERT_MENU:
    // Key and menu commands carry no BN_CLICKED code, so they insert whatever the code is.
    case CMD_CONDITION_INSERT_KEY: eAnswer = InsertAndEdit(); break;
    case IDC_CONDITION_DELETE:
        if (wCode != BN_CLICKED) eAnswer = LIST_HANDLED;
        else eAnswer = List().DeleteSelected(-1, FALSE) ? LIST_CHANGED : LIST_HANDLED;
        break;
    case CMD_CONDITION_PASTE_KEY:
    case CMD_CONDITION_PASTE_MENU: eAnswer = Paste(wParam); break;
    default: eAnswer = ListCommand(wParam); break;
    }
    // Every command of the page held the list's drawing (DialogBase::OnCommand).
    List().RestoreSelection();
    return eAnswer;
}

ListAnswer AppearanceConditionList::ListCommand(WPARAM wParam)
{
    RecordListCtrl<ConditionRecord>& list = List();
    const WORD wId = LOWORD(wParam);
    int32_t nSlot = -1;
    // Finds the slot whose key or popup id matches; a command id of 0 matches no slot.
    for (int32_t i = 0; i < LIST_SLOT_COUNT && wId != 0; ++i) {
        if (list.m_wAccelIds[i] == wId || list.m_wPopupIds[i] == wId) nSlot = i;
    }
    // Without focus on the list, the same key stays the page's, for example in an edit box.
    if (nSlot < 0 || !HasFocus()) return LIST_NOT_MINE;
    BOOL bDone = list.HandleAccelCommand(wParam);
    if (!bDone) bDone = list.HandlePopupCommand(wParam);
    // A matched command that the list did not carry out changes nothing.
    if (!bDone) return LIST_HANDLED;
    // What is cut or copied here is what every condition list pastes next.
    if (nSlot == LIST_SLOT_CUT || nSlot == LIST_SLOT_COPY) ConditionClipboard = list.m_ClipVector;
    // A copy leaves the rows unchanged; every other slot reports a change.
    return nSlot == LIST_SLOT_COPY ? LIST_HANDLED : LIST_CHANGED;
}

ListAnswer AppearanceConditionList::Paste(WPARAM wParam)
{
    if (!HasFocus()) return LIST_NOT_MINE;
    RecordListCtrl<ConditionRecord>& list = List();
    // Another page may have copied since this one opened.
    list.m_ClipVector = ConditionClipboard;
    // A single distance condition anywhere in the clipboard refuses the whole paste, before
    // anything is inserted.
    if (!m_Setup.bDistancePaste && HoldsDistance(list.m_ClipVector)) {
        ErrorBoxOwnedF(m_lpPage->m_hWnd, "%s", "「距離条件」の貼り付けはできません！");
        return LIST_REFUSED;
    }
    BOOL bDone = list.HandleAccelCommand(wParam);
    if (!bDone) bDone = list.HandlePopupCommand(wParam);
    return bDone ? LIST_CHANGED : LIST_REFUSED;
}

ListAnswer AppearanceConditionList::EditCurrent()
{
    RecordListCtrl<ConditionRecord>& list = List();
    const int32_t nIndex = list.GetCurDataIndex();
    // With no current row, nothing opens.
    if (nIndex < 0) return LIST_HANDLED;
    ConditionContext context;
    // The dialog works directly on the working copy's element.
    context.lpCondition = &m_Work[nIndex];
    context.eSubjects = m_Setup.eSubjects;
    EditContext edit = ToEditContext(context);
    const BOOL bStored =
        list.EditCurrent<ConditionDialog>(&m_Holder, IDD_CONDITION, &edit, &EditorWindowGroup, 0, TRUE, nullptr);
    return bStored ? LIST_CHANGED : LIST_HANDLED;
}

ListAnswer AppearanceConditionList::InsertAndEdit()
{
    ConditionContext context;
    context.eSubjects = m_Setup.eSubjects;
    EditContext edit = ToEditContext(context);
    const BOOL bStored =
        List().InsertAndEdit<ConditionDialog>(&m_Holder, IDD_CONDITION, &edit, &EditorWindowGroup, 0, TRUE, nullptr);
    // Only a stored dialog counts as a change.
    return bStored ? LIST_CHANGED : LIST_HANDLED;
}

BOOL AppearanceConditionList::OnContextMenu(HWND hPage, WPARAM wParam, LPARAM lParam)
{
    RecordListCtrl<ConditionRecord>& list = List();
    // Only a context menu on this list box is taken; other windows are left to the page.
    if (!list.m_hWnd || reinterpret_cast<HWND>(wParam) != list.m_hWnd) return FALSE;
    PopupListMenu(list, hPage, lParam, []() {});
    return TRUE;
}

bool AppearanceConditionList::HasFocus() const
{
    return m_cgList.m_Ctrl.m_hWnd && GetFocus() == m_cgList.m_Ctrl.m_hWnd;
}
