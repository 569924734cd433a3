/*
 * Maps the conditions' scope numbers onto the command dialogs' VariableScope and forwards rename
 * and name building to that layer, where any scope but stage means common.
 */
#include "editor/dataeditors/VariableRename.h"

namespace {
VariableScope ScopeOf(int32_t nScope)
{
    return nScope == VARIABLE_SCOPE_STAGE ? VARIABLE_STAGE : VARIABLE_COMMON;
}
}  // namespace

BOOL RenameVariable(WindowBase* lpOwner, WindowGroup* lpGroup, BoundControl* lpAnchor, int32_t nScope,
                    int32_t nIndex)
{
    // COMMON_NAME_SAVE_BY_CALLER leaves common names unsaved, because
    // CommonVarConditionDialog::OnRenamed writes them.
    return RenameVariableEntry(lpOwner, lpGroup, nIndex, ScopeOf(nScope), lpAnchor, COMMON_NAME_SAVE_BY_CALLER,
                               CONDITION_RENAME_INPUT)
               ? TRUE
               : FALSE;
}

void BuildVariableNameList(CheckedVector<StringEx>* lpList, int32_t nScope)
{
    BuildVariableNames(lpList, ScopeOf(nScope));
}
