#pragma once
// FlowPage (template 201): the editor of a character's flows. Its list of flows on
// the left; for the selected flow its ID, trigger, group, the test-play flag, its
// basic conditions, key conditions and input ease, and its command list.
//
// It runs in one of two modes, given by its opener:
//   - character mode: page "4" of the character data window, on the working copy of
//     the edited character (stepping, "継承" of the flows from the inheritance source,
//     the sheet's apply; its own OK and Cancel are disabled);
//   - flow-set mode: the modal "フローデータ" of the item flow change, on a copy of the
//     flows FlowSetContext names: OK writes them back, Cancel leaves them.
//
// The flow shown (the flow editor record) is edited in place by the three inner lists
// and the controls; after every change it is written back into the flow list, whose
// rows ("01 ×3 - A") show the command counts at once. Inserting a condition, key
// condition or command ("挿入", Ctrl+I, the popup menu's "新規挿入") inserts a new
// element and opens its dialog on it: OK moves the selection below it, Cancel takes
// it out again. Cut, copied and pasted rows go through FlowPageClipboards, kept for
// the whole Editor, so they pass between openings and between the two modes.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdChara.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/EditorContainers.h"
#include "editor/controls/LabelControl.h"
#include "editor/dataeditors/CharaDataFields.h"
#include "editor/dataeditors/ListAnswer.h"
#include "editor/dataeditors/PaletteDataPage.h"
#include "editor/recordlist/RecordListTypes.h"
#include "library/window/BitmapControl.h"

// The rows last cut or copied in the flow pages' four lists.
struct FlowPageClipboardSet {
    EditorVector<FlowRecord> cgFlows;
    EditorVector<ConditionRecord> cgConditions;
    EditorVector<KeyConditionRecord> cgKeyConditions;
    EditorVector<CommandRecord> cgCommands;
};
extern FlowPageClipboardSet FlowPageClipboards;

// The controls of the flow shown, with the flow's fields they edit.
extern const FieldTable<FlowRecord> FlowPageFields;

const int32_t FLOW_PAGE_HANDLER_COUNT = 3;
// The page's index in the character data window.
const int32_t FLOW_PAGE_INDEX = 3;

// One of the three lists that edit a vector of the flow shown, with its buttons, the
// commands that insert through its dialog and its clipboard.
template <class T>
struct FlowInnerList {
    RecordListGroup<T> m_cg;
    DialogHolder m_Holder;
    EditorVector<T>* m_lpClipboard = nullptr;

    RecordListCtrl<T>& List() { return m_cg.m_Ctrl; }
};

class FlowPage : public PaletteDataPageOf<FlowPage, cEdChara> {
public:
    // Character mode: lpFirstPalette is page 1's working palette (null for targets 0 and 3).
    FlowPage(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdChara>* lpFirstPalette);
    // Flow-set mode, on the flows of FlowSetContext; run with DoModal.
    FlowPage(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~FlowPage() override;

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // ---- handlers (the table's order) ----
    void StepPrev();
    void StepNext();
    void UpdateFlowTimingNote();

    bool FlowSetMode() const { return m_bFlowSet; }
    // The flow list's working vector and the flow shown.
    CheckedVector<FlowRecord>& Flows() { return m_Flows; }
    FlowRecord& FlowEditor() { return m_FlowEditor; }
    RecordListCtrl<FlowRecord>& FlowList() { return m_cgFlowList.m_Ctrl; }
    RecordListCtrl<ConditionRecord>& ConditionList() { return m_Conditions.List(); }
    RecordListCtrl<KeyConditionRecord>& KeyConditionList() { return m_KeyConditions.List(); }
    RecordListCtrl<CommandRecord>& CommandList() { return m_Commands.List(); }

protected:
    void BindFields() override;
    void AfterBind() override;
    void AttachPageControls() override;
    void AfterLoad() override;
    void AfterReloadControls() override;
    bool PageListCommand(WPARAM wParam) override;
    BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) override;
    void OnPageDestroy() override;
    void BeforeValueHandlers() override;
    void AfterInheritedLoad() override;
    WORD BoxId(int32_t) const override;
    int32_t GroupCount() const override { return 1; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    void SetUp();
    // The flow list's current flow shown again by the other controls.
    void ShowFlowEditor();
    // The flow editor record into the flow list's current row.
    void WriteBackFlow();
    ListAnswer FlowCommand(WPARAM wParam);
    ListAnswer InnerListCommand(WPARAM wParam);
    void EndFlowSet(INT_PTR nResult);
    // The three inner lists bound to the flow editor's vectors (again).
    void AttachInnerLists(bool bListed);

    bool m_bFlowSet = false;
    int32_t m_nSetOperation = 0;
    int32_t m_nSetId = 0;
    Handler m_Handlers[FLOW_PAGE_HANDLER_COUNT];
    EditorVector<FlowRecord> m_Flows;
    FlowRecord m_FlowEditor;
    FieldBinding m_FlowFields;
    RecordListGroup<FlowRecord> m_cgFlowList;
    FlowInnerList<ConditionRecord> m_Conditions;
    FlowInnerList<KeyConditionRecord> m_KeyConditions;
    FlowInnerList<CommandRecord> m_Commands;
    ControlGroup<BitmapControl> m_Preview;
};

// Runs the flow page in flow-set mode over lpParent on the flows FlowSetContext
// names; 1 when it ended with its OK.
INT_PTR RunFlowSetPage(WindowBase* lpParent, WindowGroup* lpGroup);
