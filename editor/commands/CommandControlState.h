#pragma once
// What the controls of a command dialog show now (not what the command holds): the
// rules of the definitions table enable controls from these, as the user changes them.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

class CommandDialog;

// The value a combo shows (or keeps); -1 when it shows none.
int32_t ComboValue(CommandDialog& dialog, WORD wId);
bool IsChecked(CommandDialog& dialog, WORD wId);
void EnableIds(CommandDialog& dialog, std::initializer_list<WORD> ids, BOOL bEnable);
// Clears the check boxes, as when a choice leaves them nothing to say.
void ClearChecks(CommandDialog& dialog, std::initializer_list<WORD> ids);
