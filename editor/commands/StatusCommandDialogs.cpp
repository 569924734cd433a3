/*
 * Builds the name lists of the status operation, status operation 2 and item acquisition dialogs
 * and keeps them in step with the controls. Each list lives in the dialog's m_Locals.m_Lists under
 * the same CommandNameList key its row names. BindFields rebuilds a list to suit the stored
 * parameters before CommandDialog::BindFields loads the values, and later handlers rebuild it and
 * push it to its combo through ShowComboItems. The status operation keeps a Side per operand and
 * has UpdateEnables walk kind, statuses, variables and the left status's value range in that
 * order. The status operation 2 swaps its state list by owner and its value list by state, and
 * clamps the giant state on screen and again when it stores.
 */
#include "editor/commands/StatusCommandDialogs.h"

#include <algorithm>

#include "datamodel/FlowVocabulary.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/StatusArithmetic.h"
#include "datamodel/VariableVocabulary.h"
#include "editor/commands/CommandPalettes.h"
#include "editor/commands/StatusCommandDialogIds.h"
#include "editor/commands/VariableRename.h"
#include "editor/controls/NumberedNames.h"
#include "library/core/MessageBox.h"

namespace {

// The kinds of the two sides, as the status operation stores them.
const int32_t LEFT_STATUS = 0;
const int32_t LEFT_VARIABLE = 1;
// The values of the right kind in slot 6; Value returns -1 for a missing combo, which matches none
// of them.
const int32_t RIGHT_CONSTANT = 0;
const int32_t RIGHT_RANDOM = 1;
const int32_t RIGHT_STATUS = 2;
const int32_t RIGHT_VARIABLE = 3;
// Status 0 of a character is one of its eight variables.
const int32_t STATUS_CHARA_VARIABLE = 0;
// Passed to ShowComboItems for the variable and item combos so their first entry stores 1, as
// FROM_1 does in the rows.
const int32_t VARIABLE_FROM_1 = 1;
// The three edits whose range ApplyLeftStatus sets from the left status.
const WORD VALUE_EDITS[] = {IDC_STATUSOP_CONSTANT, IDC_STATUSOP_RANDOM_FROM, IDC_STATUSOP_RANDOM_TO};
// The palette values stored in slot 0 of the item acquisition. BuildItemNames treats any value
// other than ITEM_PALETTE_STAGE as common.
const int32_t ITEM_PALETTE_COMMON = 0;
const int32_t ITEM_PALETTE_STAGE = 1;

// Self and target are characters; the system owner is not.
bool IsCharaOwner(int32_t nOwner)
{
    return nOwner == OWNER_SELF || nOwner == OWNER_TARGET;
}

// Self and target share one list, so only the system flag picks it. List position i is status i,
// and a count of 0 leaves the list empty.
void BuildStatusNames(CheckedVector<StringEx>* lpOut, bool bSystem)
{
    const int32_t nOwner = bSystem ? OWNER_SYSTEM : OWNER_SELF;
    const int32_t nCount = StatusListCount(nOwner);
    lpOut->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpOut)[i].Set(StatusListRow(nOwner, i)->m_strName);
}

void BuildCharaVariableNames(CheckedVector<StringEx>* lpOut)
{
    const int32_t nCount = TextTableCount(CharaVarNameTable);
    lpOut->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpOut)[i].Set(CharaVarNameTable[i]);
}

// Any list value other than LIST_CHARA or LIST_STAGE gives the common variables.
void BuildVariableList(CheckedVector<StringEx>* lpOut, int32_t nList)
{
    if (nList == StatusOperationCommandDialog::LIST_CHARA) BuildCharaVariableNames(lpOut);
    else if (nList == StatusOperationCommandDialog::LIST_STAGE) BuildVariableNames(lpOut, VARIABLE_STAGE);
    else BuildVariableNames(lpOut, VARIABLE_COMMON);
}

void BuildStateNames(CheckedVector<StringEx>* lpOut, bool bSystem)
{
    const int32_t nOwner = bSystem ? OWNER_SYSTEM : OWNER_SELF;
    const int32_t nCount = StateListCount(nOwner);
    lpOut->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpOut)[i].Set(StateListRow(nOwner, i)->m_strName.c_str());
}

// A null row, such as a state index past the list, gives an empty list; UpdateValueList then
// disables the value combo.
void BuildStateValueNames(CheckedVector<StringEx>* lpOut, const StateRow* lpRow)
{
    const int32_t nCount = lpRow ? static_cast<int32_t>(lpRow->m_vValueNames.size()) : 0;
    lpOut->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpOut)[i].Set(lpRow->m_vValueNames[static_cast<size_t>(i)].c_str());
}

// The first entry of each palette is skipped, which is why the item combo stores list position +
// 1.
void BuildItemNames(CheckedVector<StringEx>* lpOut, int32_t nPalette)
{
    if (nPalette == ITEM_PALETTE_STAGE) BuildNumberedNameListSkipFirst(lpOut, &OpenStage.m_cgItemPalette);
    else BuildNumberedNameListSkipFirst(lpOut, &ProjectCommonPalette.m_cgItem);
}

// The list of a builder in the dialog's values, made empty when it is not there yet.
template <NameListBuilder BUILD>
CheckedVector<StringEx>& ListOf(CommandLocals& locals)
{
    // The key is the same CommandNameList<BUILD> the row names, so a list rebuilt here is the one
    // that row's combo loads.
    return locals.m_Lists[&CommandNameList<BUILD>];
}

}  // namespace

// ---- the list functions of the rows (the lists a new dialog starts with) ----

void BuildLeftStatusNames(CheckedVector<StringEx>* lpOut)
{
    // Every list function here starts with the character lists; BindFields rebuilds the lists from
    // the stored owners, kinds and scopes before the values load.
    BuildStatusNames(lpOut, false);
}

void BuildRightStatusNames(CheckedVector<StringEx>* lpOut)
{
    BuildStatusNames(lpOut, false);
}

void BuildLeftVariableNames(CheckedVector<StringEx>* lpOut)
{
    BuildCharaVariableNames(lpOut);
}

void BuildRightVariableNames(CheckedVector<StringEx>* lpOut)
{
    BuildCharaVariableNames(lpOut);
}

void BuildStatus2StateNames(CheckedVector<StringEx>* lpOut)
{
    BuildStateNames(lpOut, false);
}

void BuildStatus2ValueNames(CheckedVector<StringEx>* lpOut)
{
    // The values of the first character state, to match the state list's first entry.
    BuildStateValueNames(lpOut, StateListRow(OWNER_SELF, 0));
}

void BuildAcquiredItemNames(CheckedVector<StringEx>* lpOut)
{
    BuildItemNames(lpOut, ITEM_PALETTE_COMMON);
}

// ---- "ステータスの操作" ----

int32_t StatusOperationCommandDialog::Value(WORD wId)
{
    // -1 when the id is not a bound int32_t combo.
    auto* lpCombo = m_Fields.FindAs<BoundCombo<int32_t>>(wId);
    return lpCombo ? lpCombo->GetCurData() : -1;
}

void StatusOperationCommandDialog::BindFields()
{
    const CommandRecord* lpCommand = Command();
    // 0 for a missing command or a slot past its parameters, so a short command loads as kind 0
    // with character owners.
    const auto param = [&](int32_t i) {
        return lpCommand && i < lpCommand->m_params.Count() ? lpCommand->m_params[i] : 0;
    };
    // Side holds the kind, owner, status, scope, variable and rename ids, the kind values that
    // mean status and variable, whether system statuses are listed, and which variable list is
    // shown. bSystemStatuses comes from owner slot 3 (12 on the right).
    m_Left = Side{IDC_STATUSOP_LEFT_KIND, IDC_STATUSOP_LEFT_OWNER, IDC_STATUSOP_LEFT_STATUS, IDC_STATUSOP_LEFT_SCOPE,
                  IDC_STATUSOP_LEFT_VARIABLE, IDC_STATUSOP_LEFT_RENAME, LEFT_STATUS, LEFT_VARIABLE,
                  param(3) == OWNER_SYSTEM, LIST_COMMON};
    m_Right = Side{IDC_STATUSOP_RIGHT_KIND, IDC_STATUSOP_RIGHT_OWNER, IDC_STATUSOP_RIGHT_STATUS,
                   IDC_STATUSOP_RIGHT_SCOPE, IDC_STATUSOP_RIGHT_VARIABLE, IDC_STATUSOP_RIGHT_RENAME, RIGHT_STATUS,
                   RIGHT_VARIABLE, param(12) == OWNER_SYSTEM, LIST_COMMON};
    // The lists start as the command's values want them, so that its values load.
    const auto firstList = [](int32_t nKind, int32_t nStatusKind, int32_t nOwner, int32_t nStatus, int32_t nScope) {
        // Example: left kind 0, owner self and status 0 give LIST_CHARA. Kind 1 with scope
        // VARIABLE_STAGE gives LIST_STAGE, and so does a status of another index with that scope.
        if (nKind == nStatusKind && nOwner != OWNER_SYSTEM && nStatus == STATUS_CHARA_VARIABLE) return LIST_CHARA;
        return nScope == VARIABLE_STAGE ? LIST_STAGE : LIST_COMMON;
    };
    m_Left.nVariables = firstList(param(0), LEFT_STATUS, param(3), param(4), param(1));
    m_Right.nVariables = firstList(param(6), RIGHT_STATUS, param(12), param(13), param(10));
    BuildStatusNames(&ListOf<BuildLeftStatusNames>(m_Locals), m_Left.bSystemStatuses);
    BuildStatusNames(&ListOf<BuildRightStatusNames>(m_Locals), m_Right.bSystemStatuses);
    BuildVariableList(&ListOf<BuildLeftVariableNames>(m_Locals), m_Left.nVariables);
    BuildVariableList(&ListOf<BuildRightVariableNames>(m_Locals), m_Right.nVariables);
    // Must come after the lists are built, or stored values past a list's wrong length would not
    // load.
    CommandDialog::BindFields();
}

void StatusOperationCommandDialog::UpdateEnables()
{
    // Writing a value's text notifies the dialog again.
    if (m_bInRule) return;
    // Set before any control is touched and cleared at the end, so nested notifications during
    // this pass return at once.
    m_bInRule = true;
    const int32_t nLeftKind = Value(IDC_STATUSOP_LEFT_KIND);
    m_Fields.Enable(IDC_STATUSOP_LEFT_OWNER, nLeftKind == LEFT_STATUS);
    m_Fields.Enable(IDC_STATUSOP_LEFT_STATUS, nLeftKind == LEFT_STATUS);
    m_Fields.Enable(IDC_STATUSOP_LEFT_SCOPE, nLeftKind == LEFT_VARIABLE);
    // The status lists first: the variable combos follow the statuses chosen.
    const int32_t nRightKind = Value(IDC_STATUSOP_RIGHT_KIND);
    // Only a side showing a status rebuilds its status list; a side on another kind keeps the last
    // one.
    if (nLeftKind == LEFT_STATUS) ShowStatuses(m_Left);
    if (nRightKind == RIGHT_STATUS) ShowStatuses(m_Right);
    // Reads the left status just rebuilt, so it must follow ShowStatuses.
    UpdateLeftVariable();
    // The invincibility check applies only to a status of self or target on the left.
    m_Fields.Enable(IDC_STATUSOP_INVINCIBLE_VOID,
                    nLeftKind == LEFT_STATUS && IsCharaOwner(Value(IDC_STATUSOP_LEFT_OWNER)));
    m_Fields.Enable(IDC_STATUSOP_CONSTANT, nRightKind == RIGHT_CONSTANT);
    m_Fields.Enable(IDC_STATUSOP_RANDOM_FROM, nRightKind == RIGHT_RANDOM);
    m_Fields.Enable(IDC_STATUSOP_RANDOM_TO, nRightKind == RIGHT_RANDOM);
    m_Fields.Enable(IDC_STATUSOP_RIGHT_OWNER, nRightKind == RIGHT_STATUS);
    m_Fields.Enable(IDC_STATUSOP_RIGHT_STATUS, nRightKind == RIGHT_STATUS);
    m_Fields.Enable(IDC_STATUSOP_RIGHT_SCOPE, nRightKind == RIGHT_VARIABLE);
    UpdateRightVariable();
    // A change of the left kind or owner changes the left status as much as a new
    // choice in its combo does: its ranges and options follow.
    ApplyLeftStatus(m_bInitialised != 0);
    m_bInRule = false;
}

void StatusOperationCommandDialog::UpdateLeftVariable()
{
    UpdateVariable(m_Left);
}

void StatusOperationCommandDialog::UpdateRightVariable()
{
    UpdateVariable(m_Right);
}

void StatusOperationCommandDialog::UpdateVariable(Side& side)
{
    // Example: kind status, owner target and status 0 want LIST_CHARA with the combo enabled but
    // no rename. Kind variable with the stage scope wants LIST_STAGE with both enabled. Any other
    // case keeps the list and disables both.
    const int32_t nKind = Value(side.wKind);
    int32_t nWanted = side.nVariables;
    bool bEnabled = false;
    bool bRename = false;
    if (nKind == side.nStatusKind && Value(side.wOwner) != OWNER_SYSTEM &&
        Value(side.wStatus) == STATUS_CHARA_VARIABLE) {
        nWanted = LIST_CHARA;
        bEnabled = true;
    } else if (nKind == side.nVariableKind) {
        nWanted = Value(side.wScope) == VARIABLE_STAGE ? LIST_STAGE : LIST_COMMON;
        bEnabled = bRename = true;
    }
    // The list is rebuilt only when another one is wanted, so an unchanged list keeps the user's
    // choice.
    if (nWanted != side.nVariables) {
        side.nVariables = nWanted;
        CheckedVector<StringEx>* lpList = side.wVariable == IDC_STATUSOP_LEFT_VARIABLE
                                              ? &ListOf<BuildLeftVariableNames>(m_Locals)
                                              : &ListOf<BuildRightVariableNames>(m_Locals);
        BuildVariableList(lpList, nWanted);
        ShowComboItems(m_Fields.FindAs<BoundCombo<int32_t>>(side.wVariable), lpList, VARIABLE_FROM_1,
                       m_bInitialised != 0);
    }
    m_Fields.Enable(side.wVariable, bEnabled);
    // The rename button is a plain control, not a field, so it is enabled on its window directly.
    EnableWindow(Item(side.wRename), bRename);
}

void StatusOperationCommandDialog::ShowStatuses(Side& side)
{
    const bool bSystem = Value(side.wOwner) == OWNER_SYSTEM;
    // Switching between self and target keeps the list; only a move to or from the system owner
    // rebuilds it.
    if (bSystem == side.bSystemStatuses) return;
    side.bSystemStatuses = bSystem;
    CheckedVector<StringEx>* lpList = side.wStatus == IDC_STATUSOP_LEFT_STATUS
                                          ? &ListOf<BuildLeftStatusNames>(m_Locals)
                                          : &ListOf<BuildRightStatusNames>(m_Locals);
    BuildStatusNames(lpList, bSystem);
    // Offset 0: a status is stored as its list position.
    ShowComboItems(m_Fields.FindAs<BoundCombo<int32_t>>(side.wStatus), lpList, 0, m_bInitialised != 0);
}

void StatusOperationCommandDialog::OnStatusChanged(WORD wId)
{
    // The right status only decides the right variable list; the left one also sets the value
    // range and options.
    if (wId == IDC_STATUSOP_RIGHT_STATUS) {
        if (Value(IDC_STATUSOP_RIGHT_KIND) == RIGHT_STATUS) UpdateRightVariable();
        return;
    }
    if (wId != IDC_STATUSOP_LEFT_STATUS) return;
    if (Value(IDC_STATUSOP_LEFT_KIND) == LEFT_STATUS) UpdateLeftVariable();
    ApplyLeftStatus(m_bInitialised != 0);
}

void StatusOperationCommandDialog::ApplyLeftStatus(bool bRevalidate)
{
    const bool bStatus = Value(IDC_STATUSOP_LEFT_KIND) == LEFT_STATUS;
    const int32_t nOwner = Value(IDC_STATUSOP_LEFT_OWNER);
    const int32_t nStatus = Value(IDC_STATUSOP_LEFT_STATUS);
    // No row when the left side is a variable or the status index has no row; the range then spans
    // -STATUS_VALUE_MAX to STATUS_VALUE_MAX.
    const StatusRow* lpRow = bStatus ? StatusListRow(nOwner, nStatus) : nullptr;
    // The value's range: the status's operand range, a variable's (or an unknown
    // status's) the whole range.
    const int32_t nMin = lpRow ? lpRow->m_nOperandMin : -STATUS_VALUE_MAX;
    const int32_t nMax = lpRow ? lpRow->m_nOperandMax : STATUS_VALUE_MAX;
    int32_t nShown = -1;
    // One number across both owners. Example: system status 2 gives CHARA_STATUS_COUNT + 2 and
    // character status 2 gives 2, so a move between them counts as a change. Self and target give
    // the same number.
    if (lpRow) nShown = nOwner == OWNER_SYSTEM ? CHARA_STATUS_COUNT + nStatus : nStatus;
    const bool bChanged = nShown != m_nShownLeftStatus;
    m_nShownLeftStatus = nShown;
    for (WORD wId : VALUE_EDITS) {
        auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int32_t>>(wId);
        if (!lpEdit) continue;
        lpEdit->SetRange(nMin, nMax);
        // The edit's own value is written back under the new range only when the shown status
        // changed after initialisation. That write is what re-enters UpdateEnables through its
        // notification.
        if (bRevalidate && bChanged) lpEdit->SetValue(lpEdit->ReadValue());
    }
    if (!bStatus) {
        // A variable has no bar and no calculation on a maximum.
        m_Fields.Enable(IDC_STATUSOP_SHOW_BAR, FALSE);
        m_Fields.Enable(IDC_STATUSOP_CALC_MODE, FALSE);
        return;
    }
    // HP and SP of a character: the calculation on the maximum or the current value
    // instead of the plain percentage, and the bar.
    const bool bHitPoints = IsCharaOwner(nOwner) && (nStatus == CHARA_STATUS_HP || nStatus == CHARA_STATUS_SP);
    // The percentage check is open only for a status row that allows it and is not a character's
    // HP or SP.
    m_Fields.Enable(IDC_STATUSOP_PERCENT, !bHitPoints && lpRow && lpRow->m_bPercentage);
    m_Fields.Enable(IDC_STATUSOP_CALC_MODE, bHitPoints);
    m_Fields.Enable(IDC_STATUSOP_SHOW_BAR, bHitPoints);
}

void StatusOperationCommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnOwnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    // Any notification of a status combo is handled, not only clicks, and only once the dialog is
    // initialised.
    if (wId == IDC_STATUSOP_LEFT_STATUS || wId == IDC_STATUSOP_RIGHT_STATUS) {
        if (m_bInitialised) OnStatusChanged(wId);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED) return;
    if (wId == IDC_STATUSOP_LEFT_RENAME) Rename(m_Left);
    else if (wId == IDC_STATUSOP_RIGHT_RENAME) Rename(m_Right);
}

void StatusOperationCommandDialog::Rename(Side& side)
{
    auto* lpCombo = m_Fields.FindAs<BoundCombo<int32_t>>(side.wVariable);
    if (!lpCombo) return;
    // 0 lies below the first entry, which stores 1, so there is no variable to rename.
    if (lpCombo->GetCurData() == 0) {
        WarningBeep(0);
        return;
    }
    // Only a variable of a scope has a name to change.
    if (Value(side.wKind) != side.nVariableKind) return;
    // Rename is reached only on the variable kind, where nVariables is LIST_STAGE or LIST_COMMON.
    const VariableScope eScope = side.nVariables == LIST_STAGE ? VARIABLE_STAGE : VARIABLE_COMMON;
    CheckedVector<StringEx>* lpList = side.wVariable == IDC_STATUSOP_LEFT_VARIABLE
                                          ? &ListOf<BuildLeftVariableNames>(m_Locals)
                                          : &ListOf<BuildRightVariableNames>(m_Locals);
    // The common names go to their file with the others at shut-down.
    if (!RenameVariable(this, lpCombo, lpList, eScope, PlainControl(side.wRename), COMMON_NAME_SAVE_AT_SHUTDOWN))
        return;
    // The other side shows the new name too where it lists the same scope.
    Side& other = &side == &m_Left ? m_Right : m_Left;
    // Example: both sides on LIST_COMMON share the renamed name, so the other combo is rebuilt; a
    // stage list on one side and a common list on the other are left alone.
    if (other.nVariables != side.nVariables) return;
    CheckedVector<StringEx>* lpOther = other.wVariable == IDC_STATUSOP_LEFT_VARIABLE
                                           ? &ListOf<BuildLeftVariableNames>(m_Locals)
                                           : &ListOf<BuildRightVariableNames>(m_Locals);
    BuildVariableList(lpOther, other.nVariables);
    // false: the other combo's choice is only shown again, not rechecked.
    ShowComboItems(m_Fields.FindAs<BoundCombo<int32_t>>(other.wVariable), lpOther, VARIABLE_FROM_1, false);
}

// ---- "ステータスの操作2" ----

void StatusOperation2CommandDialog::BindFields()
{
    const CommandRecord* lpCommand = Command();
    // Owner self and state 0 when the command or the slot is missing.
    const int32_t nOwner = lpCommand && lpCommand->m_params.Count() > 0 ? lpCommand->m_params[0] : OWNER_SELF;
    const int32_t nState = lpCommand && lpCommand->m_params.Count() > 1 ? lpCommand->m_params[1] : 0;
    m_bSystemStates = nOwner == OWNER_SYSTEM;
    BuildStateNames(&ListOf<BuildStatus2StateNames>(m_Locals), m_bSystemStates);
    // Remembered so that UpdateValueList can tell a change of state by comparing row pointers.
    m_lpValueRow = StateListRow(m_bSystemStates ? OWNER_SYSTEM : OWNER_SELF, nState);
    BuildStateValueNames(&ListOf<BuildStatus2ValueNames>(m_Locals), m_lpValueRow);
    CommandDialog::BindFields();
}

void StatusOperation2CommandDialog::AttachOwnControls()
{
    CommandDialog::AttachOwnControls();
    // The first value item stands for the state's minimum (巨大化: 1).
    if (auto* lpValues = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_STATUSOP2_VALUE))
        lpValues->m_nMin = m_lpValueRow ? m_lpValueRow->m_nMin : 0;
}

void StatusOperation2CommandDialog::UpdateEnables()
{
    auto* lpOwner = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_STATUSOP2_OWNER);
    const bool bSystem = lpOwner && lpOwner->GetCurData() == OWNER_SYSTEM;
    // Self and target share one state list, so only a move to or from the system owner rebuilds
    // it.
    if (bSystem != m_bSystemStates) {
        m_bSystemStates = bSystem;
        CheckedVector<StringEx>* lpList = &ListOf<BuildStatus2StateNames>(m_Locals);
        BuildStateNames(lpList, bSystem);
        ShowComboItems(m_Fields.FindAs<BoundCombo<int32_t>>(IDC_STATUSOP2_STATE), lpList, 0, m_bInitialised != 0);
    }
    UpdateValueList();
}

void StatusOperation2CommandDialog::UpdateValueList()
{
    auto* lpStates = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_STATUSOP2_STATE);
    auto* lpValues = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_STATUSOP2_VALUE);
    if (!lpStates || !lpValues) return;
    const int32_t nState = lpStates->GetCurData();
    const StateRow* lpRow = StateListRow(m_bSystemStates ? OWNER_SYSTEM : OWNER_SELF, nState);
    CheckedVector<StringEx>* lpList = &ListOf<BuildStatus2ValueNames>(m_Locals);
    if (lpRow != m_lpValueRow) {
        // Another state: its values from its minimum, the choice kept by position.
        m_lpValueRow = lpRow;
        // CB_GETCURSEL gives -1 when nothing is chosen; max turns that into position 0.
        const LRESULT nSelected = SendMessageA(Item(IDC_STATUSOP2_VALUE), CB_GETCURSEL, 0, 0);
        const int32_t nPos = std::max(0, static_cast<int32_t>(nSelected));
        BuildStateValueNames(lpList, lpRow);
        const int32_t nMin = lpRow ? lpRow->m_nMin : 0;
        // Keep is off while the items change so SetCurData takes the new value; the previous keep
        // flag is restored afterwards. Example: position 2 of a state with minimum 1 stores 3.
        lpValues->m_bKept = 0;
        lpValues->m_nMin = nMin;
        const int32_t bKeep = lpValues->m_bKeep;
        lpValues->m_bKeep = 0;
        lpValues->SetItems(lpList);
        lpValues->SetCurData(nMin + nPos);
        lpValues->Adjust();
        lpValues->m_bKeep = bKeep;
    }
    // The giant sizes are the rows' alone: a value past them would make the character
    // vanish or wrap in the Game.
    if (!m_bSystemStates && nState == CHARA_STATUS2_GIANT && lpRow) {
        const int32_t nValue = lpValues->GetCurData();
        if (nValue < lpRow->m_nMin) lpValues->SetCurData(lpRow->m_nMin);
        else if (nValue > lpRow->m_nMax) lpValues->SetCurData(lpRow->m_nMax);
    }
    // A state with no value names leaves the combo disabled.
    lpValues->Enable(lpList->Count() > 0);
}

void StatusOperation2CommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnOwnCommand(wParam, lParam);
    // Any notification from the state combo after initialisation updates the value list.
    if (LOWORD(wParam) == IDC_STATUSOP2_STATE && m_bInitialised) UpdateValueList();
}

void StatusOperation2CommandDialog::AfterStore()
{
    // The same clamp as UpdateValueList, applied to the stored slot 2 against the giant row of
    // CharaStatus2Table. Example: a stored value above its m_nMax becomes m_nMax.
    CommandDialog::AfterStore();
    CommandRecord* lpCommand = Command();
    // A command with fewer than three parameters is left as it is.
    if (!lpCommand || lpCommand->m_params.Count() < 3) return;
    CheckedVector<int32_t>& params = lpCommand->m_params;
    if (params[0] == OWNER_SYSTEM || params[1] != CHARA_STATUS2_GIANT) return;
    const StateRow& giant = CharaStatus2Table[CHARA_STATUS2_GIANT];
    if (params[2] < giant.m_nMin) params[2] = giant.m_nMin;
    if (params[2] > giant.m_nMax) params[2] = giant.m_nMax;
}

// ---- "アイテムの取得" ----

void ItemAcquisitionCommandDialog::BindFields()
{
    const CommandRecord* lpCommand = Command();
    const int32_t nPalette = lpCommand && lpCommand->m_params.Count() > 0 ? lpCommand->m_params[0] : 0;
    // m_nShownPalette is only ever the stage or the common palette; any other result of
    // PaletteOfEditedEntry counts as common.
    m_nShownPalette = PaletteOfEditedEntry(nPalette, ITEM_PALETTE_COMMON, ITEM_PALETTE_STAGE) == ITEM_PALETTE_STAGE
                          ? ITEM_PALETTE_STAGE
                          : ITEM_PALETTE_COMMON;
    BuildItemNames(&ListOf<BuildAcquiredItemNames>(m_Locals), m_nShownPalette);
    CommandDialog::BindFields();
}

void ItemAcquisitionCommandDialog::AttachOwnControls()
{
    CommandDialog::AttachOwnControls();
    // A common-palette entry is in every stage: it can only name common items.
    if (!EditsCommonPaletteEntry()) return;
    if (auto* lpPalette = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_GET_ITEM_PALETTE))
        lpPalette->SetItems(GetItemPaletteCommonNames);
}

void ItemAcquisitionCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnInitDialog(wParam, lParam);
    // An item picked up in a flow may add flows that the next tenth of a second
    // cannot yet address; the command list of an item itself adds none.
    const CommandRecord* lpCommand = Command();
    // The note is shown only for commands of the character family and hidden for the others.
    const bool bFlowCommand = lpCommand && lpCommand->m_family == COMMAND_FAMILY_CHARA;
    ShowWindow(Item(IDC_GET_ITEM_NOTE), bFlowCommand ? SW_SHOW : SW_HIDE);
}

void ItemAcquisitionCommandDialog::UpdateEnables()
{
    ShowPaletteOfEditedEntry(*this, IDC_GET_ITEM_PALETTE, ITEM_PALETTE_COMMON);
    auto* lpPalette = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_GET_ITEM_PALETTE);
    if (!lpPalette) return;
    // The palette shows one of its items, the common one for a value it lacks.
    if (!lpPalette->IsKeptValue() && lpPalette->GetCurData() != ITEM_PALETTE_STAGE)
        lpPalette->SetCurData(ITEM_PALETTE_COMMON);
    const int32_t nPalette =
        lpPalette->GetCurData() == ITEM_PALETTE_STAGE ? ITEM_PALETTE_STAGE : ITEM_PALETTE_COMMON;
    // The item list is rebuilt only when the palette changes, so the chosen item survives other
    // updates.
    if (nPalette == m_nShownPalette) return;
    m_nShownPalette = nPalette;
    CheckedVector<StringEx>* lpList = &ListOf<BuildAcquiredItemNames>(m_Locals);
    BuildItemNames(lpList, nPalette);
    // The item combo stores list position + 1, matching the skipped first palette entry.
    ShowComboItems(m_Fields.FindAs<BoundCombo<int32_t>>(IDC_GET_ITEM_ITEM), lpList, VARIABLE_FROM_1,
                   m_bInitialised != 0);
}
