/*
 * Builds the condition dialogs that compare a variable with a value, one for each of the common,
 * stage and character variables. The two scope dialogs fill a name list for their scope and bind
 * the shared field table with it, so the variable combo shows those names. A rename click on one
 * of them renames the combo's current variable, rebuilds the names, refills the combo and then
 * calls OnRenamed, which only the common dialog overrides to save. The character dialog binds its
 * own table without a name list and has no rename.
 */
#include "editor/dataeditors/VariableConditionDialogs.h"

#include "datamodel/GValInfo.h"
#include "datamodel/PathTable.h"
#include "editor/dataeditors/VariableRename.h"

template <class T>
ScopeVariableConditionDialog<T>::ScopeVariableConditionDialog(
    WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context, WindowGroup* lpGroup,
    BoundControl* lpPlaceOver, BOOL bCenter, int32_t nScope, WORD wVariableId,
    const FieldTable<ConditionRecord, VariableConditionLocals>& table)
    : ConditionKindDialog<T>(wTemplateId, lpOwner, nMode, context, lpGroup, lpPlaceOver, bCenter), m_nScope(nScope),
      m_wVariableId(wVariableId), m_Table(table)
{
}

template <class T>
void ScopeVariableConditionDialog<T>::BindFields()
{
    // The names are built before Bind, and m_Locals is passed so the table's fields can read
    // cgNames from it.
    BuildVariableNameList(&m_Locals.cgNames, m_nScope);
    this->m_Fields.Bind(m_Table, this->m_lpCondition, &m_Locals);
}

template <class T>
void ScopeVariableConditionDialog<T>::OnOwnCommand(WPARAM wParam, LPARAM)
{
    // Only a click on the rename button is handled here; every other command is ignored.
    if (LOWORD(wParam) != IDC_COND_RENAME || HIWORD(wParam) != BN_CLICKED) return;
    // The combo is found by the scope's own id, IDC_COND_COMMON_VAR or IDC_COND_STAGE_VAR; a
    // template without it does nothing.
    auto* lpCombo = this->m_Fields.template FindAs<BoundCombo<int16_t>>(m_wVariableId);
    if (!lpCombo) return;
    // The combo's current data is the variable index; a cancelled or refused rename stops here,
    // with no rebuild and no OnRenamed.
    if (!RenameVariable(this, this->m_lpGroup, lpCombo, m_nScope, lpCombo->GetCurData())) return;
    BuildVariableNameList(&m_Locals.cgNames, m_nScope);
    // The list is rebuilt first and the combo refilled from it, so the new name shows before
    // OnRenamed runs.
    lpCombo->RefillItems();
    OnRenamed();
}

CommonVarConditionDialog::CommonVarConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode,
                                                   const ConditionContext& context, WindowGroup* lpGroup,
                                                   BoundControl* lpPlaceOver, BOOL bCenter)
    : ScopeVariableConditionDialog(wTemplateId, lpOwner, nMode, context, lpGroup, lpPlaceOver, bCenter,
                                   VARIABLE_SCOPE_COMMON, IDC_COND_COMMON_VAR, CommonVarConditionFields)
{
}

void CommonVarConditionDialog::OnRenamed()
{
    // The common names are the project's: saved at once. A failed save is left to the
    // save when the Editor ends, which writes them again.
    SaveGValInfo(GValInfo, PathTable[PATH_GVALINFO]);
}

StageVarConditionDialog::StageVarConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode,
                                                 const ConditionContext& context, WindowGroup* lpGroup,
                                                 BoundControl* lpPlaceOver, BOOL bCenter)
    : ScopeVariableConditionDialog(wTemplateId, lpOwner, nMode, context, lpGroup, lpPlaceOver, bCenter,
                                   VARIABLE_SCOPE_STAGE, IDC_COND_STAGE_VAR, StageVarConditionFields)
{
}

void CharaVarConditionDialog::BindFields()
{
    // There are no locals or name list, because the eight character variables are picked without
    // names or rename.
    m_Fields.Bind(CharaVarConditionFields, m_lpCondition);
}

// Explicit instantiations, since the template members are defined in this file; any other T would
// not link.
template class ScopeVariableConditionDialog<CommonVarConditionDialog>;
template class ScopeVariableConditionDialog<StageVarConditionDialog>;
