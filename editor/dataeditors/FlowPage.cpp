/*
 * Implements the flow page, which edits a character's flows. Each flow has three inner lists:
 * conditions, key conditions and commands. The page also runs as a modal flow-set dialog over the
 * flows given in FlowSetContext. The flow list reads the working character's flows and shows the
 * current one through m_FlowEditor. The inner lists are rebound over that editor's vectors
 * whenever another flow is shown. PageListCommand sends each command to the flow list, then the
 * inner lists, then the flow's fields, and writes changes back to the flow list.
 */
#include "editor/dataeditors/FlowPage.h"

#include <new>

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandTextFormatter.h"
#include "editor/commands/ConditionText.h"
#include "editor/commands/FlowRowTexts.h"
#include "editor/commands/RoutedDialogProc.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/CharaPreview.h"
#include "editor/dataeditors/ConditionContext.h"
#include "editor/dataeditors/ConditionDialog.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/FlowPageIds.h"
#include "editor/dataeditors/KeyConditionDialog.h"
#include "editor/dataeditors/KeyConditionIds.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "library/core/MessageBox.h"

// Every flow page shares these clipboards. OnPageDestroy copies each list's clip vector back, and
// the next page's lists start from them.
FlowPageClipboardSet FlowPageClipboards;

namespace {
// Rows of the record list configuration table, looked up through FindRecordListConfig.
const int32_t CONFIG_FLOWS = 18;
const int32_t CONFIG_CONDITIONS = 19;
const int32_t CONFIG_KEY_CONDITIONS = 20;
const int32_t CONFIG_COMMANDS = 21;
// The inherit flag of the flows: the last of the character's groups.
const int32_t FLOW_INHERIT_FLAG = CHARA_INHERIT_GROUP_COUNT - 1;
// The key ease value row takes 0 to this.
const int32_t FLOW_EASE_MAX = 10;
const int32_t SET_OPERATION_CHANGE = 1;  // "変更": the flows keep the ID the command changes

using C = FieldsOf<cEdChara, PaletteDataLocals>;
using F = FieldsOf<FlowRecord>;

// The page-level table binds one control: the inherit box, as one element of the character's
// inherit flags.
const FieldRow FlowBoxRows[] = {
    CheckRow(IDC_FLOW_INHERIT, C::Element<&cEdChara::m_bbInherit>(FLOW_INHERIT_FLAG)),
};
const FieldTable<cEdChara, PaletteDataLocals> FlowBoxFields = TableOf<cEdChara, PaletteDataLocals>(FlowBoxRows);

// The per-flow table, bound to m_FlowEditor. Keep leaves a stored ID, trigger, group or judge that
// no item matches as it is.
const FieldRow FlowRows[] = {
    ComboRow(IDC_FLOW_ID, F::Member<&FlowRecord::m_id>(), FlowIdLetters).Keep(),
    ComboRow(IDC_FLOW_TRIGGER, F::Member<&FlowRecord::m_trigger>(), FlowTriggerNames).Keep(),
    ComboRow(IDC_FLOW_GROUP, F::Member<&FlowRecord::m_group>(), FlowGroupLetters).Keep(),
    CheckRow(IDC_FLOW_TEST_ONLY, F::Member<&FlowRecord::m_testPlayOnly>()),
    ComboRow(IDC_FLOW_JUDGE, F::Member<&FlowRecord::m_conditionJudge>(), ConditionJudgeNames).Keep(),
    CheckRow(IDC_FLOW_LATCH, F::Member<&FlowRecord::m_latch>()),
    ValueRow(IDC_FLOW_EASE, F::Member<&FlowRecord::m_keyEase>(), 0, FLOW_EASE_MAX, IDC_FLOW_EASE_SPIN),
    CheckRow(IDC_FLOW_HOLD_REPEAT, F::Member<&FlowRecord::m_allowHoldRepeat>()),
};

// The controls the "継承" box locks (the ease's spin with its edit).
const InheritGroupControlList FlowLockedControls = {
    {IDC_FLOW_INSERT, IDC_FLOW_DELETE, IDC_FLOW_LIST, IDC_FLOW_TRIGGER, IDC_FLOW_GROUP, IDC_FLOW_ID,
     IDC_FLOW_TEST_ONLY, IDC_FLOW_COND_INSERT, IDC_FLOW_COND_EDIT, IDC_FLOW_COND_DELETE, IDC_FLOW_COND_LIST,
     IDC_FLOW_JUDGE, IDC_FLOW_LATCH, IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT, IDC_FLOW_KEY_DELETE, IDC_FLOW_KEY_LIST,
     IDC_FLOW_EASE, IDC_FLOW_EASE_SPIN, IDC_FLOW_HOLD_REPEAT, IDC_FLOW_COMMAND_INSERT, IDC_FLOW_COMMAND_EDIT,
     IDC_FLOW_COMMAND_DELETE, IDC_FLOW_COMMAND_LIST}};

// DialogProc routes to the page set up last. A later page takes routing over from one still open,
// and a destructor clears this only while it still names that page.
FlowPage* NewestFlowPage = nullptr;

// The command rows are formatted by the command list's configuration. Without that configuration
// or its formatter, strOut is left as it was.
void CharaCommandRowText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand)
{
    if (const RecordListConfig* lpConfig = FindRecordListConfig(CONFIG_COMMANDS)) {
        if (lpConfig->pfnCommandRowText) lpConfig->pfnCommandRowText(strOut, nIndex, lpCommand);
    }
}

// The edit contexts of the three element editors.
EditContext ElementContext(ConditionRecord* lpCondition)
{
    // A condition needs a ConditionContext marked as a flow condition, with the character's
    // subject forms. A null condition is allowed, for an insert.
    ConditionContext context;
    context.lpCondition = lpCondition;
    context.bFlowCondition = 1;
    context.eSubjects = SUBJECT_FORMS_CHARA;
    return ToEditContext(context);
}
// Key conditions and commands use this overload. A ConditionRecord pointer matches the plain
// function above exactly, so that one is chosen for it.
template <class T>
EditContext ElementContext(T* lpElement)
{
    EditContext edit = {};
    edit.lpElement = lpElement;
    return edit;
}

// Binds an inner list on a vector of the flow shown, edited in place.
template <class T>
void BindInnerList(DialogBase* lpPage, FlowInnerList<T>& inner, int32_t nConfig, CheckedVector<T>* lpVector,
                   RowTextFn<T> pfnRowText, bool bListed)
{
    const RecordListConfig* lpConfig = FindRecordListConfig(nConfig);
    // Without its configuration the inner list stays unbound.
    if (!lpConfig) return;
    // The inner list gets no project vector of its own. It edits lpVector, one of the flow
    // editor's vectors, in place.
    SetDescFromConfig(&inner.m_cg.m_Desc, *lpConfig, static_cast<CheckedVector<T>*>(nullptr), lpVector,
                      static_cast<T*>(nullptr), pfnRowText);
    // When rebinding for another flow, the group is only attached again. Its commands and clip
    // vector are not reset, so a clip copied from one flow can be pasted into another.
    if (!bListed) {
        lpPage->AttachOneUnlisted(&inner.m_cg);
        return;
    }
    lpPage->AttachOne(&inner.m_cg);
    ConfigureCommands(&inner.List(), *lpConfig);
    // m_lpClipboard must already be set, as SetUp does, because it is dereferenced here.
    inner.List().m_ClipVector = *inner.m_lpClipboard;
}

// "挿入" of an inner list: a new element before the current row, edited by its dialog
// D; kept (and the row below it current) on OK, taken out again on Cancel.
template <class D, class T>
BOOL InsertThroughDialog(FlowInnerList<T>& inner, WORD wTemplateId)
{
    RecordListCtrl<T>& list = inner.List();
    // With no current row there is nowhere to insert, and nothing happens.
    if (list.GetCurSel() < 0) return FALSE;
    // The context holds no element: the new element comes from the list's insert.
    EditContext edit = ElementContext(static_cast<T*>(nullptr));
    return list.template InsertAndEdit<D>(&inner.m_Holder, wTemplateId, &edit, &EditorWindowGroup, 0, TRUE, nullptr);
}

// "編集" of an inner list: the dialog D on the element of the current row.
template <class D, class T>
BOOL EditThroughDialog(FlowInnerList<T>& inner, WORD wTemplateId, CheckedVector<T>& elements)
{
    RecordListCtrl<T>& list = inner.List();
    const int32_t nIndex = list.GetCurDataIndex();
    // A negative index means no row is current. elements is indexed only after this check.
    if (nIndex < 0) return FALSE;
    EditContext edit = ElementContext(&elements[nIndex]);
    return list.template EditCurrent<D>(&inner.m_Holder, wTemplateId, &edit, &EditorWindowGroup, 0, TRUE, nullptr);
}

// A button's click, or a given notice from a given list.
bool Clicked(WPARAM wParam, WORD wId)
{
    return LOWORD(wParam) == wId && HIWORD(wParam) == BN_CLICKED;
}
bool ListNotice(WPARAM wParam, WORD wId, WORD wCode)
{
    return LOWORD(wParam) == wId && HIWORD(wParam) == wCode;
}
}  // namespace

const FieldTable<FlowRecord> FlowPageFields = TableOf<FlowRecord>(FlowRows);

// The sheet page shares the first palette and binds to the record the editor host is editing.
// SetUp runs before BindRecord so the handlers and clipboard pointers are set when binding starts.
FlowPage::FlowPage(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdChara>* lpFirstPalette)
    : PaletteDataPageOf(IDD_FLOW_PAGE, lpOwner, lpGroup, FLOW_PAGE_INDEX, nullptr)
{
    SharePalette(lpFirstPalette);
    SetUp();
    BindRecord(PaletteDataKind<cEdChara>::Edited(CurrentEditorHost().DataEdit()));
}

// The flow-set dialog copies the operation, ID and flows from FlowSetContext into the working
// record and binds no editor record. With no flows in the context, BindFields gives it one default
// flow.
FlowPage::FlowPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : PaletteDataPageOf(IDD_FLOW_PAGE, lpOwner, lpGroup, FLOW_PAGE_INDEX, nullptr, 1)
{
    m_bFlowSet = true;
    m_nSetOperation = FlowSetContext.m_nOperation;
    m_nSetId = FlowSetContext.m_nId;
    SetUp();
    if (FlowSetContext.m_lpFlows) m_Work.m_cgFlow = *FlowSetContext.m_lpFlows;
    BindRecord(nullptr);
}

// NewestFlowPage is cleared only while it still names this page.
FlowPage::~FlowPage()
{
    DestroyModeless();
    if (NewestFlowPage == this) NewestFlowPage = nullptr;
}

void FlowPage::SetUp()
{
    NewestFlowPage = this;
    m_lpfnDlgProc = DialogProc;
    // Back and forward step through the palette. A trigger change refreshes the note and the group
    // combo.
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &FlowPage::StepPrev);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &FlowPage::StepNext);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_FLOW_TRIGGER, &FlowPage::UpdateFlowTimingNote);
    m_lpHandlers = m_Handlers;
    // m_nHandlers says how many entries of m_Handlers are read.
    m_nHandlers = FLOW_PAGE_HANDLER_COUNT;
    m_Conditions.m_lpClipboard = &FlowPageClipboards.cgConditions;
    m_KeyConditions.m_lpClipboard = &FlowPageClipboards.cgKeyConditions;
    m_Commands.m_lpClipboard = &FlowPageClipboards.cgCommands;
}

INT_PTR CALLBACK FlowPage::DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A static procedure has no object, so it routes through NewestFlowPage.
    return RouteDialogMessage(NewestFlowPage, hWnd, uMsg, wParam, lParam);
}

void FlowPage::BindFields()
{
    // A character acts through its flows: the list never runs empty.
    if (m_Work.m_cgFlow.empty()) m_Work.m_cgFlow.push_back(FlowRecord());
    // The box table binds to the whole character with its locals. The flow table binds to
    // m_FlowEditor, the flow shown, which WriteBackFlow applies to the list.
    m_Fields.Bind(FlowBoxFields, &m_Work, &m_Locals);
    m_FlowFields.Bind(FlowPageFields, &m_FlowEditor);
}

void FlowPage::AfterBind()
{
    if (!HasWindow()) return;
    // Another page's record: the same flow stays shown where there is one.
    const int32_t nRow = FlowList().GetCurDataIndex();
    AttachOneUnlisted(&m_cgFlowList);
    if (nRow > 0 && nRow < m_Flows.Count()) FlowList().SelectSingle(nRow, TRUE);
    // Passing false rebinds the inner lists over the flow now shown without resetting their
    // commands.
    AttachInnerLists(false);
}

void FlowPage::AfterInheritedLoad()
{
    ShowFlowEditor();
}

void FlowPage::AttachPageControls()
{
    if (const RecordListConfig* lpConfig = FindRecordListConfig(CONFIG_FLOWS)) {
        // The flow list reads the working character's flows and edits the current one through
        // m_FlowEditor, with FormatFlowListText for its rows.
        SetDescFromConfig(&m_cgFlowList.m_Desc, *lpConfig, &m_Work.m_cgFlow,
                          static_cast<CheckedVector<FlowRecord>*>(&m_Flows), &m_FlowEditor, FormatFlowListText);
        AttachOne(&m_cgFlowList);
        ConfigureCommands(&FlowList(), *lpConfig);
        // The flow list's clip vector starts from the shared clipboard.
        FlowList().m_ClipVector = FlowPageClipboards.cgFlows;
    }
    // Passing true attaches and configures the inner lists once. Later calls pass false.
    AttachInnerLists(true);
    m_FlowFields.Attach(this);
    m_Preview.m_Desc.Set(IDC_FLOW_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
}

void FlowPage::AttachInnerLists(bool bListed)
{
    BindInnerList(this, m_Conditions, CONFIG_CONDITIONS, &m_FlowEditor.m_conditions, CharaConditionRowText, bListed);
    BindInnerList(this, m_KeyConditions, CONFIG_KEY_CONDITIONS, &m_FlowEditor.m_keyConditions,
                  FormatKeyConditionText, bListed);
    BindInnerList(this, m_Commands, CONFIG_COMMANDS, &m_FlowEditor.m_commands, CharaCommandRowText, bListed);
}

void FlowPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    PaletteDataPageOf::OnInitDialog(wParam, lParam);
    // As a sheet page, the dialog's own OK and Cancel are disabled.
    if (!m_bFlowSet) {
        // The sheet's own buttons apply.
        EnableControl(IDC_DATA_OK, FALSE);
        EnableControl(IDC_DATA_CANCEL, FALSE);
        return;
    }
    SetWindowTextA(m_hWnd, "フローデータ");
    // The flow set hides the palette navigation, the preview and the inherit box.
    for (WORD wId : {IDC_PDATA_NUMBER, IDC_PDATA_BACK, IDC_PDATA_FORWARD, IDC_FLOW_PREVIEW, IDC_FLOW_INHERIT})
        ShowWindow(GetDlgItem(m_hWnd, wId), SW_HIDE);
    // Under "変更" the flow editor is shown at once, so the set's ID reaches the first flow.
    if (m_nSetOperation == SET_OPERATION_CHANGE) ShowFlowEditor();
}

void FlowPage::AfterLoad()
{
    // Row 0 exists, because BindFields never leaves the flows empty.
    FlowList().SelectSingle(0, TRUE);
    ShowFlowEditor();
}

void FlowPage::AfterReloadControls()
{
    ShowFlowEditor();
}

void FlowPage::ShowFlowEditor()
{
    if (!HasWindow()) return;
    // "変更" replaces the flows of one ID: every flow it puts in place carries it.
    if (m_bFlowSet && m_nSetOperation == SET_OPERATION_CHANGE && m_FlowEditor.m_id != m_nSetId &&
        FlowList().GetCurDataIndex() >= 0) {
        // The flow shown is given the set's ID and written back to its row before the fields load,
        // so the ID combo shows that ID.
        m_FlowEditor.m_id = static_cast<int8_t>(m_nSetId);
        WriteBackFlow();
    }
    // The values are loaded inside Quietly, so placing them in the controls is not taken for the
    // user's edit. The inner lists first follow the new flow's vectors.
    Quietly([this]() {
        AttachInnerLists(false);
        for (int32_t i = 0; i < m_FlowFields.RowCount(); ++i) {
            if (BoundControl* lpControl = m_FlowFields.ControlOfRow(i)) lpControl->LoadToControl();
        }
    });
    // Group 0 locks the flow controls while the inherit box is ticked. The value handlers then
    // redo the note and the group combo.
    UpdateGroupEnable(0);
    RunValueHandlers();
    // Under "変更" the ID combo is disabled after the group enable, which could have enabled it.
    if (m_bFlowSet && m_nSetOperation == SET_OPERATION_CHANGE) EnableControl(IDC_FLOW_ID, FALSE);
}

void FlowPage::WriteBackFlow()
{
    // m_FlowEditor goes into the current row of the flow list, so the row's text and the working
    // vector follow it.
    FlowList().ApplyEdit();
}

bool FlowPage::PageListCommand(WPARAM wParam)
{
    const WORD wId = LOWORD(wParam);
    // In the flow set, the page's OK and the dialog's IDOK end with 1; the Cancel buttons end with
    // 0.
    if (m_bFlowSet && (wId == IDC_DATA_OK || wId == IDOK)) {
        EndFlowSet(1);
        return true;
    }
    if (m_bFlowSet && (wId == IDC_DATA_CANCEL || wId == IDCANCEL)) {
        EndFlowSet(0);
        return true;
    }
    if (Clicked(wParam, IDC_FLOW_TEST)) {
        DebugErrorBoxF("m_cgKeyCondList.m_Ctrl.GetCurSel() = %d", KeyConditionList().GetCurSel());
        return true;
    }
    // The flow list is asked first. A refused command returns false; any other answer returns
    // true.
    const ListAnswer eFlows = FlowCommand(wParam);
    if (eFlows != LIST_NOT_MINE) return eFlows != LIST_REFUSED;
    const ListAnswer eInner = InnerListCommand(wParam);
    // Only an inner-list change writes the flow back. A selection or a refused command leaves the
    // row as it is.
    if (eInner == LIST_CHANGED) WriteBackFlow();
    if (eInner != LIST_NOT_MINE) return eInner != LIST_REFUSED;
    // A control of the flow changed: the flow list shows it.
    const WORD wChanged = ChangedControlId(wParam);
    // A change to any flow field also writes back. The inherit box is not in the flow table, so it
    // does not.
    if (wChanged && m_FlowFields.RowOf(wChanged)) WriteBackFlow();
    return true;
}

ListAnswer FlowPage::FlowCommand(WPARAM wParam)
{
    RecordListCtrl<FlowRecord>& list = FlowList();
    if (ListNotice(wParam, IDC_FLOW_LIST, LBN_SELCHANGE)) {
        list.ReadSelection();
    } else if (Clicked(wParam, IDC_FLOW_INSERT)) {
        // An insert or delete that did nothing ends here, without showing the flow again.
        if (!list.InsertNew()) return LIST_HANDLED;
    } else if (Clicked(wParam, IDC_FLOW_DELETE)) {
        if (!list.DeleteSelected(-1, FALSE)) return LIST_HANDLED;
    } else {
        const ListAnswer eAnswer = RunClipboardListCommand(list, FlowPageClipboards.cgFlows, wParam);
        // An unclaimed notice from the flow list itself counts as handled, so it never reaches the
        // inner lists or the fields.
        if (eAnswer == LIST_NOT_MINE) return LOWORD(wParam) == IDC_FLOW_LIST ? LIST_HANDLED : LIST_NOT_MINE;
        if (eAnswer == LIST_REFUSED) return eAnswer;
    }
    // Every flow-list change shows the current flow again, which also rebinds the inner lists to
    // it.
    ShowFlowEditor();
    return LIST_CHANGED;
}

// The commands of the three inner lists; LIST_CHANGED when one changed the flow.
ListAnswer FlowPage::InnerListCommand(WPARAM wParam)
{
    const WORD wId = LOWORD(wParam);
    auto changedIf = [](BOOL bChanged) { return bChanged ? LIST_CHANGED : LIST_HANDLED; };
    // Conditions.
    if (Clicked(wParam, IDC_FLOW_COND_INSERT) || wId == CMD_FLOW_COND_INSERT_KEY || wId == CMD_FLOW_COND_INSERT_MENU)
        return InsertThroughDialog<ConditionDialog>(m_Conditions, IDD_CONDITION), LIST_CHANGED;
    if (Clicked(wParam, IDC_FLOW_COND_EDIT) || ListNotice(wParam, IDC_FLOW_COND_LIST, LBN_DBLCLK))
        return changedIf(EditThroughDialog<ConditionDialog>(m_Conditions, IDD_CONDITION, m_FlowEditor.m_conditions));
    if (Clicked(wParam, IDC_FLOW_COND_DELETE)) return changedIf(ConditionList().DeleteSelected(-1, FALSE));
    // Key conditions.
    if (Clicked(wParam, IDC_FLOW_KEY_INSERT) || wId == CMD_FLOW_KEY_INSERT_KEY || wId == CMD_FLOW_KEY_INSERT_MENU)
        return InsertThroughDialog<KeyConditionDialog>(m_KeyConditions, IDD_KEY_CONDITION), LIST_CHANGED;
    if (Clicked(wParam, IDC_FLOW_KEY_EDIT) || ListNotice(wParam, IDC_FLOW_KEY_LIST, LBN_DBLCLK))
        return changedIf(
            EditThroughDialog<KeyConditionDialog>(m_KeyConditions, IDD_KEY_CONDITION, m_FlowEditor.m_keyConditions));
    if (Clicked(wParam, IDC_FLOW_KEY_DELETE)) return changedIf(KeyConditionList().DeleteSelected(-1, FALSE));
    // Commands.
    if (Clicked(wParam, IDC_FLOW_COMMAND_INSERT) || wId == CMD_FLOW_COMMAND_INSERT_KEY ||
        wId == CMD_FLOW_COMMAND_INSERT_MENU)
        return InsertThroughDialog<CommandSelectDialog>(m_Commands, IDD_COMMAND_SELECT), LIST_CHANGED;
    if (Clicked(wParam, IDC_FLOW_COMMAND_EDIT) || ListNotice(wParam, IDC_FLOW_COMMAND_LIST, LBN_DBLCLK))
        return changedIf(
            EditThroughDialog<CommandSelectDialog>(m_Commands, IDD_COMMAND_SELECT, m_FlowEditor.m_commands));
    if (Clicked(wParam, IDC_FLOW_COMMAND_DELETE))
        return changedIf(CommandList().GetCurDataIndex() >= 0 && CommandList().DeleteSelected(-1, FALSE));
    // Selections and the lists' own keys and popup menus.
    if (ListNotice(wParam, IDC_FLOW_COND_LIST, LBN_SELCHANGE)) return ConditionList().ReadSelection(), LIST_HANDLED;
    if (ListNotice(wParam, IDC_FLOW_KEY_LIST, LBN_SELCHANGE)) return KeyConditionList().ReadSelection(), LIST_HANDLED;
    if (ListNotice(wParam, IDC_FLOW_COMMAND_LIST, LBN_SELCHANGE)) return CommandList().ReadSelection(), LIST_HANDLED;
    // The clipboard commands are offered to each inner list in turn until one claims them.
    // LIST_NOT_MINE from all three lets the caller go on to the flow's fields.
    ListAnswer eAnswer = RunClipboardListCommand(ConditionList(), FlowPageClipboards.cgConditions, wParam);
    if (eAnswer == LIST_NOT_MINE)
        eAnswer = RunClipboardListCommand(KeyConditionList(), FlowPageClipboards.cgKeyConditions, wParam);
    if (eAnswer == LIST_NOT_MINE)
        eAnswer = RunClipboardListCommand(CommandList(), FlowPageClipboards.cgCommands, wParam);
    return eAnswer;
}

void FlowPage::EndFlowSet(INT_PTR nResult)
{
    // On OK with a target vector: pending edits end, the controls are stored, the flow shown is
    // written back, and the controls are stored again. This puts the last typed value into m_Work
    // before the copy. Cancel, or no target, copies nothing.
    if (nResult && FlowSetContext.m_lpFlows) {
        m_Fields.EndEdits();
        m_FlowFields.EndEdits();
        StoreControls();
        WriteBackFlow();
        StoreControls();
        // "変更" replaces the flows of one ID: every flow it puts in place carries it.
        if (m_nSetOperation == SET_OPERATION_CHANGE) {
            // A flow added during the dialog leaves with the set's ID, whatever its combo showed.
            for (FlowRecord& flow : m_Work.m_cgFlow) flow.m_id = static_cast<int8_t>(m_nSetId);
        }
        *FlowSetContext.m_lpFlows = m_Work.m_cgFlow;
    }
    End(nResult);
}

BOOL FlowPage::OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // For a context menu, wParam is the window clicked. After its menu, only the flow list shows
    // the flow again.
    const HWND hClicked = reinterpret_cast<HWND>(wParam);
    if (hClicked == FlowList().m_hWnd) {
        PopupListMenu(FlowList(), hWnd, lParam, [this]() { ShowFlowEditor(); });
    } else if (hClicked == ConditionList().m_hWnd) {
        PopupListMenu(ConditionList(), hWnd, lParam, []() {});
    } else if (hClicked == KeyConditionList().m_hWnd) {
        PopupListMenu(KeyConditionList(), hWnd, lParam, []() {});
    } else if (hClicked == CommandList().m_hWnd) {
        PopupListMenu(CommandList(), hWnd, lParam, []() {});
    } else {
        // FALSE leaves the click to the default handling.
        return FALSE;
    }
    return TRUE;
}

void FlowPage::OnPaint()
{
    // There is no preview before initialisation, without a window, or in the flow set, where the
    // preview control is hidden.
    if (!m_bInitialised || !HasWindow() || m_bFlowSet) return;
    DrawCharaPreview(m_Preview, m_Work);
}

void FlowPage::OnPageDestroy()
{
    // Each list's clip vector goes back to the shared set, so the next flow page starts with it.
    FlowPageClipboards.cgFlows = FlowList().m_ClipVector;
    FlowPageClipboards.cgConditions = ConditionList().m_ClipVector;
    FlowPageClipboards.cgKeyConditions = KeyConditionList().m_ClipVector;
    FlowPageClipboards.cgCommands = CommandList().m_ClipVector;
}

// The box can be ticked only while the character has an inheritance source.
void FlowPage::BeforeValueHandlers()
{
    // In the flow set the box is hidden and left alone.
    if (!HasWindow() || m_bFlowSet) return;
    EnableControl(IDC_FLOW_INHERIT, m_Work.m_cInheritKind != 0);
}

WORD FlowPage::BoxId(int32_t) const
{
    // There is only group 0, so any group's box is the one inherit box.
    return IDC_FLOW_INHERIT;
}

const InheritGroupControlList* FlowPage::GroupControls(int32_t nGroup) const
{
    // Group 0 locks every control in FlowLockedControls; other groups lock nothing.
    return nGroup == 0 ? &FlowLockedControls : nullptr;
}

void FlowPage::StepPrev()
{
    Step(-1);
    // After a step, the first flow of the new record is selected and shown.
    AfterLoad();
}

void FlowPage::StepNext()
{
    Step(1);
    AfterLoad();
}

// The note of the triggers that run only some commands; a flow group belongs to the
// flows of "常時" only.
void FlowPage::UpdateFlowTimingNote()
{
    if (!HasWindow()) return;
    const int8_t cTrigger = m_FlowEditor.m_trigger;
    const char* szNote = cTrigger == TRIGGER_DEATH          ? TriggerDeathNote
                         : cTrigger == TRIGGER_BEFORE_START ? TriggerBeforeStartNote
                                                            : "";
    SetDlgItemTextA(m_hWnd, IDC_FLOW_NOTE, szNote);
    // While the inherit box is ticked, the group lock decides the group combo's state.
    if (BoxTicked(0)) return;
    if (cTrigger == TRIGGER_ALWAYS) {
        EnableControl(IDC_FLOW_GROUP, TRUE);
        return;
    }
    // Any trigger but "常時" puts the group back to 0 and shows that without a change notice. It is
    // written to the flow row only once the page is initialised.
    if (m_FlowEditor.m_group != 0) {
        m_FlowEditor.m_group = 0;
        if (BoundControl* lpGroup = m_FlowFields.Find(IDC_FLOW_GROUP)) Quietly([&]() { lpGroup->LoadToControl(); });
        if (m_bInitialised) WriteBackFlow();
    }
    EnableControl(IDC_FLOW_GROUP, FALSE);
}

INT_PTR RunFlowSetPage(WindowBase* lpParent, WindowGroup* lpGroup)
{
    // Any result other than 1, the OK end, counts as a cancel, so the caller gets only 1 or 0.
    return RunHeldDialog<FlowPage>(0, lpParent, lpGroup) == 1 ? 1 : 0;
}
