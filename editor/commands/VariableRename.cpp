/*
 * Renames common or stage variables and builds their numbered name lists. NamesOf picks the open
 * stage's names for the stage scope and GValInfo otherwise, so the list a combo shows and the
 * entry that is renamed come from the same vector. The dialog overload passes the dialog's window
 * group and the command style of input.
 */
#include "editor/commands/VariableRename.h"

#include <string>

#include "datamodel/GValInfo.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorHost.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/StringInputDialog.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

namespace {
const char* const RENAME_TITLE = "変数名の入力";

CheckedVector<GValInfoEntry>& NamesOf(VariableScope eScope)
{
    return eScope == VARIABLE_STAGE ? OpenStage.m_cgStageVar : GValInfo;
}
}  // namespace

void BuildVariableNames(CheckedVector<StringEx>* lpOut, VariableScope eScope)
{
    BuildNumberedNameListSkipFirst(lpOut, &NamesOf(eScope));
}

bool RenameVariableEntry(DialogBase* lpDialog, int32_t nVariable, VariableScope eScope, BoundControl* lpAnchor,
                         CommonNameSave eSave)
{
    return RenameVariableEntry(lpDialog, lpDialog ? lpDialog->m_lpGroup : nullptr, nVariable, eScope, lpAnchor, eSave,
                               COMMAND_RENAME_INPUT);
}

bool RenameVariableEntry(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nVariable, VariableScope eScope,
                         BoundControl* lpAnchor, CommonNameSave eSave, const RenameInput& input)
{
    CheckedVector<GValInfoEntry>& names = NamesOf(eScope);
    // The built lists skip entry 0, so only 1 to Count() - 1 name a variable: with 10 entries, 0
    // and 10 both beep.
    if (nVariable <= 0 || nVariable >= names.Count()) {
        WarningBeep(0);
        return false;
    }
    // The copy is edited, so a cancelled input leaves the entry as it was.
    std::string strName = names[nVariable].m_strName;
    if (StringInputDialog::Run(lpOwner, lpGroup, &strName, VARIABLE_NAME_LIMIT, input.bCountChars, RENAME_TITLE,
                               lpAnchor, input.bCenter) != IDOK)
        return false;
    names[nVariable].m_strName = strName;
    // A stage name only marks the stage modified; a common name is written here only in the
    // at-once mode, and a failed write still returns true.
    if (eScope == VARIABLE_STAGE) {
        CurrentEditorHost().SetStageModified();
    } else if (eSave == COMMON_NAME_SAVE_AT_ONCE && !SaveGValInfo(GValInfo, PathTable[PATH_GVALINFO])) {
        // The name stays in memory and goes out with the others at shut-down.
        ReportLog("VariableRename: %s could not be written", PathTable[PATH_GVALINFO]);
    }
    return true;
}
