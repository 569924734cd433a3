#include "editor/dataeditors/VariableRename.h"

#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorHost.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/StringInputDialog.h"
#include "library/core/MessageBox.h"

namespace {
CheckedVector<GValInfoEntry>& NamesOf(int32_t nScope)
{
    return nScope == VARIABLE_SCOPE_STAGE ? OpenStage.m_cgStageVar : GValInfo;
}
}  // namespace

BOOL RenameVariable(WindowBase* lpOwner, WindowGroup* lpGroup, BoundControl* lpAnchor, int32_t nScope,
                    int32_t nIndex)
{
    CheckedVector<GValInfoEntry>& names = NamesOf(nScope);
    if (nIndex <= 0 || nIndex >= names.Count()) {
        WarningBeep(MB_OK);
        return FALSE;
    }
    if (StringInputDialog::Run(lpOwner, lpGroup, &names[nIndex].m_strName, VARIABLE_NAME_LIMIT, 0, "変数名の入力",
                               lpAnchor, TRUE) != IDOK)
        return FALSE;
    if (nScope == VARIABLE_SCOPE_STAGE) CurrentEditorHost().SetStageModified();
    return TRUE;
}

void BuildVariableNameList(CheckedVector<StringEx>* lpList, int32_t nScope)
{
    BuildNumberedNameListSkipFirst(lpList, &NamesOf(nScope));
}
