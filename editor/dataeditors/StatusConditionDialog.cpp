/*
 * Drives the status condition dialog. Each of its two operand sides is a Side record holding the
 * side's control ids, its operand codes, the lists it owns and what those lists hold now.
 * BindFields builds the kind and variable lists to match the stored condition before binding, so
 * its values load. UpdateEnables, run on each change, enables controls by operand type, rebuilds a
 * side's kind list when its subject crosses to or from the system owner, and swaps a variable list
 * only when a different one is wanted. It then sets the value edits to the left status's range. A
 * rename refreshes each side that lists the renamed scope.
 */
#include "editor/dataeditors/StatusConditionDialog.h"

#include "datamodel/FlowVocabulary.h"
#include "datamodel/VariableVocabulary.h"
#include "editor/dataeditors/VariableRename.h"

namespace {
// The operand types of the two sides, as the dialog stores them.
const int8_t LEFT_STATUS = 0;
const int8_t LEFT_VARIABLE = 1;
const int8_t RIGHT_CONSTANT = 0;
const int8_t RIGHT_RANDOM = 1;
const int8_t RIGHT_STATUS = 2;
const int8_t RIGHT_VARIABLE = 3;
// Status 0 of a character is one of its eight variables.
const int32_t STATUS_CHARA_VARIABLE = 0;
// Passed as the variable combos' offset, so their first item stands for variable 1.
const int32_t FROM_VARIABLE_1 = 1;
// The three edits whose range ApplyLeftStatus takes from the left status.
const WORD VALUE_EDITS[] = {IDC_STATUS_CONSTANT, IDC_STATUS_RANDOM_LOW, IDC_STATUS_RANDOM_HIGH};

// The names of the character statuses or of the system values.
void BuildStatusKindList(CheckedVector<StringEx>* lpList, bool bSystem)
{
    // System values and character statuses come from separate tables with separate counts. Every
    // entry is overwritten after the resize, so no name from the other table remains.
    const StatusRow* lpRows = bSystem ? SystemValueTable : CharaStatusTable;
    const int32_t nCount = bSystem ? SYSTEM_VALUE_COUNT : CHARA_STATUS_COUNT;
    lpList->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpList)[i].Set(lpRows[i].m_strName);
}
}  // namespace

// Starts at -1, the same key ApplyLeftStatus records when the left side is not a status.
int32_t StatusConditionDialog::s_nLastLeftStatusKind = -1;

StatusConditionDialog::StatusConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode,
                                             const ConditionContext& context, WindowGroup* lpGroup,
                                             BoundControl* lpPlaceOver, BOOL bCenter)
    : ConditionKindDialog(wTemplateId, lpOwner, nMode, context, lpGroup, lpPlaceOver, bCenter)
{
    // bSystemKinds and nVariables are placeholders here; BindFields sets both from the condition
    // before any list is built.
    m_Left = Side{IDC_STATUS_LEFT_TYPE, IDC_STATUS_LEFT_SUBJECT, IDC_STATUS_LEFT_KIND, IDC_STATUS_LEFT_SCOPE,
                  IDC_STATUS_LEFT_VAR, IDC_STATUS_LEFT_RENAME, LEFT_STATUS, LEFT_VARIABLE,
                  &m_Locals.cgLeftKinds, &m_Locals.cgLeftVariables, false, VARIABLES_CHARA};
    m_Right = Side{IDC_STATUS_RIGHT_TYPE, IDC_STATUS_RIGHT_SUBJECT, IDC_STATUS_RIGHT_KIND, IDC_STATUS_RIGHT_SCOPE,
                   IDC_STATUS_RIGHT_VAR, IDC_STATUS_RIGHT_RENAME, RIGHT_STATUS, RIGHT_VARIABLE,
                   &m_Locals.cgRightKinds, &m_Locals.cgRightVariables, false, VARIABLES_CHARA};
}

void StatusConditionDialog::SetNewDefaults(ConditionRecord& condition)
{
    condition.m_leftVar = condition.m_rightVar = 1;
}

void StatusConditionDialog::BindFields()
{
    BuildSubjectList(&m_Locals.cgLeftSubjects, m_Context.eSubjects, TRUE);
    BuildSubjectList(&m_Locals.cgRightSubjects, m_Context.eSubjects, TRUE);
    // The lists start as the condition's values want them, so that its values load.
    static const ConditionRecord s_Empty;
    // Without a condition, the lists start as a default-constructed record wants them.
    const ConditionRecord& c = m_lpCondition ? *m_lpCondition : s_Empty;
    m_Left.bSystemKinds = c.m_leftOwner == OWNER_SYSTEM;
    m_Right.bSystemKinds = c.m_rightOwner == OWNER_SYSTEM;
    BuildStatusKindList(m_Left.lpKinds, m_Left.bSystemKinds);
    BuildStatusKindList(m_Right.lpKinds, m_Right.bSystemKinds);
    // A status side starts on the character variables; any other side starts on the stage or
    // common list by its stored scope. For example, a right side of type RIGHT_CONSTANT with a
    // non-stage scope gets VARIABLES_COMMON.
    const auto firstList = [](int8_t cType, int8_t cStatusType, int8_t cScope) {
        if (cType == cStatusType) return VARIABLES_CHARA;
        return cScope == VARIABLE_SCOPE_STAGE ? VARIABLES_STAGE : VARIABLES_COMMON;
    };
    m_Left.nVariables = firstList(c.m_leftType, LEFT_STATUS, c.m_leftVarKind);
    m_Right.nVariables = firstList(c.m_rightType, RIGHT_STATUS, c.m_rightVarKind);
    BuildVariables(m_Left);
    BuildVariables(m_Right);
    m_Fields.Bind(StatusConditionFields, m_lpCondition, &m_Locals);
}

int32_t StatusConditionDialog::ComboValue(WORD wId)
{
    auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(wId);
    // Gives -1 when the control is absent, which matches none of the operand codes 0 to 3 used
    // here.
    return lpCombo ? lpCombo->GetCurData() : -1;
}

void StatusConditionDialog::UpdateEnables()
{
    // Writing a value's text sends its change notification back here.
    if (m_bInRule) return;
    // Set before any control is changed and cleared only at the end, so nested notifications
    // return at once.
    m_bInRule = 1;
    const bool bLeftStatus = ComboValue(IDC_STATUS_LEFT_TYPE) == LEFT_STATUS;
    m_Fields.Enable(IDC_STATUS_LEFT_SUBJECT, bLeftStatus);
    m_Fields.Enable(IDC_STATUS_LEFT_KIND, bLeftStatus);
    // The left scope applies whenever the left side is not a status, that is, when it is a
    // variable.
    m_Fields.Enable(IDC_STATUS_LEFT_SCOPE, !bLeftStatus);
    const int32_t nRight = ComboValue(IDC_STATUS_RIGHT_TYPE);
    m_Fields.Enable(IDC_STATUS_CONSTANT, nRight == RIGHT_CONSTANT);
    m_Fields.Enable(IDC_STATUS_RANDOM_LOW, nRight == RIGHT_RANDOM);
    m_Fields.Enable(IDC_STATUS_RANDOM_HIGH, nRight == RIGHT_RANDOM);
    m_Fields.Enable(IDC_STATUS_RIGHT_SUBJECT, nRight == RIGHT_STATUS);
    m_Fields.Enable(IDC_STATUS_RIGHT_KIND, nRight == RIGHT_STATUS);
    m_Fields.Enable(IDC_STATUS_RIGHT_SCOPE, nRight == RIGHT_VARIABLE);
    // Kinds are refreshed before variables, because RefreshVariable reads the kind combo that
    // RefreshKinds may just have refilled. ApplyLeftStatus comes last for the same reason.
    RefreshKinds(m_Left);
    RefreshKinds(m_Right);
    RefreshVariable(m_Left);
    RefreshVariable(m_Right);
    ApplyLeftStatus();
    m_bInRule = 0;
}

void StatusConditionDialog::RefreshKinds(Side& side)
{
    const bool bSystem = ComboValue(side.wSubject) == OWNER_SYSTEM;
    // Leaving the list alone when the owner is unchanged keeps the current selection intact.
    if (bSystem == side.bSystemKinds) return;
    side.bSystemKinds = bSystem;
    BuildStatusKindList(side.lpKinds, bSystem);
    // Status kinds start at row 0 for both owners, hence offset 0.
    ShowComboItems(m_Fields.FindAs<BoundCombo<int8_t>>(side.wKind), side.lpKinds, 0, m_bInitialised != 0);
}

void StatusConditionDialog::RefreshVariable(Side& side)
{
    const int32_t nType = ComboValue(side.wType);
    bool bEnabled = false;
    bool bRename = false;
    int32_t nWanted = side.nVariables;
    // A status side uses its variable combo only for a character subject whose chosen status is
    // status 0.
    if (nType == side.cStatusType && ComboValue(side.wSubject) != OWNER_SYSTEM &&
        ComboValue(side.wKind) == STATUS_CHARA_VARIABLE) {
        nWanted = VARIABLES_CHARA;
        bEnabled = true;
    } else if (nType == side.cVariableType) {
        nWanted = ComboValue(side.wScope) == VARIABLE_SCOPE_STAGE ? VARIABLES_STAGE : VARIABLES_COMMON;
        bEnabled = bRename = true;
    }
    // When neither branch applies, nWanted stays at the current list. The disabled combo then
    // keeps its items and the stored variable.
    if (nWanted != side.nVariables) ShowVariables(side, nWanted, m_bInitialised != 0);
    m_Fields.Enable(side.wVariable, bEnabled);
    // The rename button is a plain window, not a bound field, so it is enabled directly, and only
    // for a variable operand.
    EnableWindow(GetDlgItem(m_hWnd, side.wRename), bRename);
}

void StatusConditionDialog::BuildVariables(Side& side)
{
    if (side.nVariables == VARIABLES_CHARA) BuildTableList(side.lpVariables, CharaVarNameTable);
    else if (side.nVariables == VARIABLES_STAGE) BuildVariableNameList(side.lpVariables, VARIABLE_SCOPE_STAGE);
    else BuildVariableNameList(side.lpVariables, VARIABLE_SCOPE_COMMON);
}

void StatusConditionDialog::ShowVariables(Side& side, int32_t nVariables, bool bByUser)
{
    // Stored first because BuildVariables decides which list to build from side.nVariables.
    side.nVariables = nVariables;
    BuildVariables(side);
    ShowComboItems(m_Fields.FindAs<BoundCombo<int16_t>>(side.wVariable), side.lpVariables, FROM_VARIABLE_1, bByUser);
}

void StatusConditionDialog::ApplyLeftStatus()
{
    const StatusRow* lpRow = nullptr;
    int32_t nKind = -1;
    if (ComboValue(IDC_STATUS_LEFT_TYPE) == LEFT_STATUS) {
        // The subject's own list: a system value has the range of its own row.
        const int32_t nOwner = ComboValue(IDC_STATUS_LEFT_SUBJECT);
        const int32_t nStatus = ComboValue(IDC_STATUS_LEFT_KIND);
        lpRow = StatusListRow(nOwner, nStatus);
        // System values are numbered after the character statuses, so the two tables never share a
        // key. For example, system value 2 becomes CHARA_STATUS_COUNT + 2.
        if (lpRow) nKind = nOwner == OWNER_SYSTEM ? CHARA_STATUS_COUNT + nStatus : nStatus;
    }
    // Without a status row, the edits take the full condition range.
    const int32_t nMin = lpRow ? lpRow->m_nOperandMin : CONDITION_VALUE_MIN;
    const int32_t nMax = lpRow ? lpRow->m_nOperandMax : CONDITION_VALUE_MAX;
    // During setup the kind is only recorded. Because the key is static, a dialog opened on the
    // same kind as the last one does not revalidate.
    const bool bRevalidate = nKind != s_nLastLeftStatusKind && m_bInitialised;
    s_nLastLeftStatusKind = nKind;
    for (WORD wId : VALUE_EDITS) {
        auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int32_t>>(wId);
        if (!lpEdit) continue;
        lpEdit->SetRange(nMin, nMax);
        // Reading each value and writing it back passes it through the range just set. This is the
        // write whose notification the m_bInRule guard absorbs.
        if (bRevalidate) lpEdit->SetValue(lpEdit->ReadValue());
    }
    // "％で指定" only for a status that has a maximum.
    const bool bPercent = lpRow && lpRow->m_bHasMaximum;
    auto* lpPercent = m_Fields.FindAs<BoundCheckT<int8_t>>(IDC_STATUS_PERCENT);
    if (!lpPercent) return;
    lpPercent->Enable(bPercent);
    // Clearing the box here means the option is never left set for a status without a maximum.
    if (!bPercent) lpPercent->SetCheck(BST_UNCHECKED);
}

void StatusConditionDialog::OnOwnCommand(WPARAM wParam, LPARAM)
{
    // Only button clicks are handled; the rename buttons are the only ids routed.
    if (HIWORD(wParam) != BN_CLICKED) return;
    if (LOWORD(wParam) == IDC_STATUS_LEFT_RENAME) OnRename(m_Left);
    else if (LOWORD(wParam) == IDC_STATUS_RIGHT_RENAME) OnRename(m_Right);
}

void StatusConditionDialog::OnRename(Side& side)
{
    auto* lpCombo = m_Fields.FindAs<BoundCombo<int16_t>>(side.wVariable);
    if (!lpCombo) return;
    // Any scope other than stage is renamed as common.
    const int32_t nScope = ComboValue(side.wScope) == VARIABLE_SCOPE_STAGE ? VARIABLE_SCOPE_STAGE : VARIABLE_SCOPE_COMMON;
    // When the rename does not go through, the lists are left as they are.
    if (!RenameVariable(this, m_lpGroup, lpCombo, nScope, lpCombo->GetCurData())) return;
    // Both sides show the new name where they list that scope.
    const int32_t nRenamed = nScope == VARIABLE_SCOPE_STAGE ? VARIABLES_STAGE : VARIABLES_COMMON;
    // Both sides are refreshed, with bByUser false, because a rename changes names and no stored
    // value.
    for (Side* lpSide : {&m_Left, &m_Right}) {
        if (lpSide->nVariables == nRenamed) ShowVariables(*lpSide, nRenamed, false);
    }
}
