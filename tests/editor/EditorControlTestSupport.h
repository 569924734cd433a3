#pragma once
// Driving the Editor's controls on the test dialogs the way the user does, by messages
// to the real controls: typed characters, pasted text, an emptied field, the focus
// leaving a field, a click of an up-down arrow.
#include <windows.h>

#include <string>

#include "tests/editor/EditorTestIds.h"
#include "tests/window/WindowTestSupport.h"

namespace kstest {

// Registers the common control classes the test dialogs use (up-down, trackbar).
void InitEditorControlClasses();

// The controls dialog run modally: fnInit attaches (after the dialog base's own
// set-up), fnStep drives the controls and ends the dialog. The dialog's result.
INT_PTR RunControlsDialog(const ScriptedDialog::Script& fnInit, const ScriptedDialog::Script& fnStep);

// Each byte as one WM_CHAR at the caret (through any subclass of the edit).
void TypeChars(HWND hEdit, const char* szText);
// The text at once at the caret, as a paste puts it.
void PasteText(HWND hEdit, const char* szText);
// Selects all and presses Backspace.
void EmptyField(HWND hEdit);
// Gives the focus to the field, then to another control of its dialog.
void LeaveField(HWND hEdit, HWND hOther);
// One press of the up (or down) arrow of an up-down control.
void ClickSpin(HWND hSpin, bool bUp);

}  // namespace kstest
