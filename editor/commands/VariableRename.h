#pragma once
// Renaming a common or stage variable from a command dialog: the combo beside the
// rename button names the variable (value = variable number, from 1); the user types
// the new name ("変数名の入力", at most 12 characters, a double-byte one counting as
// one) and the combo shows the rebuilt list. A common variable's name is written to
// data\GValInfo.dat at once or, where the dialog says so, with the other names at
// shut-down; a stage variable's name changes the open stage, which is then marked
// modified (the stage editor asks before the change could be lost).
#include <windows.h>

#include <cstdint>

#include "editor/controls/BoundCombo.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"
#include "library/window/DialogBase.h"
#include "library/window/WindowBase.h"
#include "library/window/WindowGroup.h"

enum VariableScope : int32_t {
    VARIABLE_COMMON = 0,  // GValInfo, data\GValInfo.dat
    VARIABLE_STAGE = 1,   // the open stage's variable names
};

// When a common variable's new name goes to its file.
enum CommonNameSave : int32_t {
    COMMON_NAME_SAVE_AT_ONCE = 0,
    COMMON_NAME_SAVE_AT_SHUTDOWN = 1,
    COMMON_NAME_SAVE_BY_CALLER = 2,  // the caller saves (or keeps the name in memory)
};

// How the name is typed: the command dialogs count characters (a double-byte one
// as one) with the input beside the rename button; the condition dialogs count
// bytes with the input centred on the variable's combo.
struct RenameInput {
    int32_t bCountChars;
    BOOL bCenter;
};
const RenameInput COMMAND_RENAME_INPUT = {1, FALSE};
const RenameInput CONDITION_RENAME_INPUT = {0, TRUE};

const int32_t VARIABLE_NAME_LIMIT = 12;

// The names of the scope's variables from variable 1, "%03d %s".
void BuildVariableNames(CheckedVector<StringEx>* lpOut, VariableScope eScope);

// Asks for variable nVariable's new name over the dialog, next to the anchor (the
// rename button). No variable (0 or below, or past the names): a beep only. True when
// the name was changed (and written, or the stage marked); false after a beep or a
// cancelled input, with nothing changed.
bool RenameVariableEntry(DialogBase* lpDialog, int32_t nVariable, VariableScope eScope, BoundControl* lpAnchor,
                         CommonNameSave eSave);
// The same over any owner window and group, typed as the input says.
bool RenameVariableEntry(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nVariable, VariableScope eScope,
                         BoundControl* lpAnchor, CommonNameSave eSave, const RenameInput& input);

// The same for the variable the combo shows; on a change the combo shows the names
// rebuilt into lpNames (the list it shows).
template <class T>
bool RenameVariable(DialogBase* lpDialog, BoundCombo<T>* lpCombo, CheckedVector<StringEx>* lpNames,
                    VariableScope eScope, BoundControl* lpAnchor, CommonNameSave eSave)
{
    const int32_t nVariable = lpCombo ? static_cast<int32_t>(lpCombo->GetCurData()) : 0;
    if (!RenameVariableEntry(lpDialog, nVariable, eScope, lpAnchor, eSave)) return false;
    if (lpNames) {
        BuildVariableNames(lpNames, eScope);
        lpCombo->SetItems(lpNames);
    }
    return true;
}
