/*
 * Sets up and drives the controls dialog by sending each control the same messages a user's input
 * produces, so any subclass of the control sees them; RunControlsDialog registers the control
 * classes before it creates the dialog.
 */
#include "tests/editor/EditorControlTestSupport.h"

#include <commctrl.h>

namespace kstest {

void InitEditorControlClasses()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
}

INT_PTR RunControlsDialog(const ScriptedDialog::Script& fnInit, const ScriptedDialog::Script& fnStep)
{
    InitEditorControlClasses();
    ScriptedDialog dlg(IDD_CONTROLS);
    dlg.m_fnInit = fnInit;
    dlg.m_fnStep = fnStep;
    return dlg.Run();
}

void TypeChars(HWND hEdit, const char* szText)
{
    // The cast to uint8_t keeps bytes above 127, such as multibyte lead bytes, from sign-extending
    // into a huge WPARAM.
    for (const char* p = szText; *p; ++p) SendMessageA(hEdit, WM_CHAR, static_cast<uint8_t>(*p), 1);
}

void PasteText(HWND hEdit, const char* szText)
{
    SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(szText));
}

void EmptyField(HWND hEdit)
{
    SendMessageA(hEdit, EM_SETSEL, 0, -1);
    // With the whole text selected, one Backspace deletes it all.
    SendMessageA(hEdit, WM_CHAR, VK_BACK, 1);
}

void LeaveField(HWND hEdit, HWND hOther)
{
    // Focusing the field first makes the second call always take the focus away from it, even if
    // it did not hold the focus.
    SetFocus(hEdit);
    SetFocus(hOther);
}

void ClickSpin(HWND hSpin, bool bUp)
{
    const WPARAM wKey = bUp ? VK_UP : VK_DOWN;
    SendMessageA(hSpin, WM_KEYDOWN, wKey, 1);
    // Repeat count 1, with the previous-state and transition bits set as for a real key release.
    SendMessageA(hSpin, WM_KEYUP, wKey, 0xC0000001);
}

}  // namespace kstest
