#pragma once
// AppearanceConditionList: the list of appearance conditions that the first page of
// the block, character and item data windows shows (list box 1044 with "挿入" 1041,
// "編集" 1042 and "削除" 1043), one line per condition (FormatConditionText), up to 99.
// A page attaches it with a few lines:
//
//     OnInitDialog:  m_Conditions.Attach(this, &m_Chara.m_cgConditions, CharaConditionList);
//     another record: m_Conditions.Rebind(&m_Chara.m_cgConditions);
//     OnCommand:     if (m_Conditions.OnCommand(wParam) != LIST_REFUSED) <notify the sheet>;
//     WM_CONTEXTMENU: m_Conditions.OnContextMenu(hWnd, wParam, lParam);
//     WM_DESTROY:    m_Conditions.OnDestroy();
//
// The list edits a working copy; the page's StoreControls writes it into the record.
// "編集" or a double click opens the kind chooser (ConditionDialog) on the current
// condition; "挿入", the popup menu's "新規挿入" and Ctrl+I insert a new condition
// before the current row and open the chooser on it: OK selects the row after it,
// Cancel takes it out again. Cut, copy, paste and delete are the list's own keys and
// popup menu. The clipboard is one for the whole Editor (ConditionClipboard), so
// conditions move between the three pages and across openings.
//
// Blocks and items do not move: their lists refuse to paste a distance condition
// ("「距離条件」の貼り付けはできません！", nothing pasted, the sheet not told of a change).
#include <windows.h>

#include <cstdint>

#include "datamodel/ConditionRecord.h"
#include "editor/commands/ConditionText.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/EditorContainers.h"
#include "editor/dataeditors/ListAnswer.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListTypes.h"
#include "library/window/DialogBase.h"

// The page's controls of the list.
const WORD IDC_CONDITION_INSERT = 1041;
const WORD IDC_CONDITION_EDIT = 1042;
const WORD IDC_CONDITION_DELETE = 1043;
const WORD IDC_CONDITION_LIST = 1044;
// The commands of the list's keys and popup menu that the list leaves to its owner.
const WORD CMD_CONDITION_PASTE_KEY = 40007;
const WORD CMD_CONDITION_PASTE_MENU = 40040;
const WORD CMD_CONDITION_INSERT_MENU = 40042;
const WORD CMD_CONDITION_INSERT_KEY = 40033;

// What the owning page is: the list's configuration (RecordListConfigs), how its
// conditions name subjects, and whether a distance condition may be pasted into it.
struct ConditionListSetup {
    int32_t nConfig;
    ConditionSubjectForms eSubjects;
    BOOL bDistancePaste;
};
extern const ConditionListSetup BlockConditionList;  // the block page
extern const ConditionListSetup CharaConditionList;  // character page 1
extern const ConditionListSetup ItemConditionList;   // item page 1

// The conditions last cut or copied in any condition list.
extern EditorVector<ConditionRecord> ConditionClipboard;


class AppearanceConditionList {
public:
    AppearanceConditionList() = default;
    AppearanceConditionList(const AppearanceConditionList&) = delete;
    AppearanceConditionList& operator=(const AppearanceConditionList&) = delete;

    // The page's OnInitDialog: binds list 1044 on the conditions and takes the
    // clipboard.
    void Attach(DialogBase* lpPage, CheckedVector<ConditionRecord>* lpConditions, const ConditionListSetup& setup);
    // The page shows another record: the list shows that record's conditions.
    void Rebind(CheckedVector<ConditionRecord>* lpConditions);
    // The page's WM_DESTROY: the clipboard goes back to ConditionClipboard.
    void OnDestroy();
    // The page's OnCommand, before its own handling.
    ListAnswer OnCommand(WPARAM wParam);
    // The page's WM_CONTEXTMENU: on the list, the row under the point becomes current
    // and the popup menu opens there (its command comes back to the page); TRUE when
    // it was the list's.
    BOOL OnContextMenu(HWND hPage, WPARAM wParam, LPARAM lParam);

    RecordListCtrl<ConditionRecord>& List() { return m_cgList.m_Ctrl; }

    RecordListGroup<ConditionRecord> m_cgList;
    EditorVector<ConditionRecord> m_Work;

private:
    ListAnswer EditCurrent();
    ListAnswer InsertAndEdit();
    ListAnswer Paste(WPARAM wParam);
    ListAnswer ListCommand(WPARAM wParam);
    bool HasFocus() const;

    DialogBase* m_lpPage = nullptr;
    ConditionListSetup m_Setup = {};
    DialogHolder m_Holder;
};
