#pragma once
// The rename of a common or stage variable from a condition dialog, on the command
// dialogs' rename (editor/commands/VariableRename.h): the string input dialog
// "変数名の入力" edits the name (12 bytes, centred on the combo). The stage's names
// belong to the open stage, which a rename marks modified; the common names stay in
// memory (the common variable condition saves them itself).
#include <windows.h>

#include <cstdint>

#include "editor/commands/VariableRename.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"
#include "library/window/WindowBase.h"
#include "library/window/WindowGroup.h"

// Variable scopes of the conditions.
const int32_t VARIABLE_SCOPE_COMMON = 0;
const int32_t VARIABLE_SCOPE_STAGE = 1;

// Renames variable nIndex of the scope (any scope but 1 is the common variables): a
// variable 0 (none selected) or one past the names beeps and changes nothing; TRUE
// when the user gave a new name with OK.
BOOL RenameVariable(WindowBase* lpOwner, WindowGroup* lpGroup, BoundControl* lpAnchor, int32_t nScope,
                    int32_t nIndex);

// The names of the scope's variables from variable 1 on, "NNN name".
void BuildVariableNameList(CheckedVector<StringEx>* lpList, int32_t nScope);
