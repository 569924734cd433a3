/*
 * Installs one thread keyboard hook for the process, and for each key event finds the cHook kept
 * in the active window's property. Decide turns the event, the composition state and the shared
 * Control flag into a message to post. KeyboardProc posts that message to the active window and
 * then passes the event on.
 */
#include "library/window/KeyboardHook.h"

#include <imm.h>

#include "library/core/MessageBox.h"

const char* const KEYBOARD_HOOK_PROPERTY = "cHook";

HHOOK cHook::s_hKeyboardHook = nullptr;
HHOOK cHook::s_hSecondHook = nullptr;
int32_t cHook::s_bCtrlDown = 0;

namespace {
bool IsKeyRelease(LPARAM lKeyData)
{
    // Bit 31 of the key data is the transition state, which is set while the key is being
    // released.
    return (static_cast<uint32_t>(lKeyData) & 0x80000000u) != 0;
}

// A copy of the key stroke, except in a modeless dialog while Control is held.
UINT CopyUnlessCtrl(UINT uMsg, int32_t nMode, int32_t bCtrlDown)
{
    // Mode 0 copies every stroke; any other mode drops strokes while the Control flag is set.
    return (nMode != 0 && bCtrlDown) ? 0 : uMsg;
}
}  // namespace

cHook::~cHook()
{
    // The window may outlive its hook object: it must not keep pointing here.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, KEYBOARD_HOOK_PROPERTY) == this) {
        RemovePropA(m_hWnd, KEYBOARD_HOOK_PROPERTY);
    }
}

bool cHook::KeyboardHook(HWND hWnd, int32_t nMode)
{
    m_hWnd = hWnd;
    m_nMode = nMode;
    SetPropA(hWnd, KEYBOARD_HOOK_PROPERTY, this);
    if (!s_hKeyboardHook) {
        s_hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId());
    }
    return s_hKeyboardHook != nullptr;
}

bool cHook::IsNavigationKey(WPARAM wVirtKey)
{
    switch (wVirtKey) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return true;
    default:
        return wVirtKey >= VK_F1 && wVirtKey <= VK_F8;
    }
}

HookDecision cHook::Decide(WPARAM wVirtKey, LPARAM lKeyData, bool bComposing, int32_t nMode, int32_t bCtrlDown)
{
    if (IsKeyRelease(lKeyData)) {
        if (wVirtKey == VK_CONTROL) bCtrlDown = 0;
        return HookDecision{CopyUnlessCtrl(WM_KEYUP, nMode, bCtrlDown), bCtrlDown};
    }
    if (wVirtKey == VK_RETURN) {
        // While the input method composes, Return confirms the composition only.
        if (bComposing) return HookDecision{0, bCtrlDown};
        return HookDecision{CopyUnlessCtrl(WM_KEYDOWN, nMode, bCtrlDown), bCtrlDown};
    }
    if (wVirtKey == VK_TAB) return HookDecision{0, bCtrlDown};
    // Navigation keys are re-posted in any mode and whatever the Control flag holds.
    if (!bComposing && IsNavigationKey(wVirtKey)) return HookDecision{WM_HOOKKEY, bCtrlDown};
    // Example in a modeless dialog: pressing Control sets the flag before CopyUnlessCtrl runs, so
    // the press itself is not copied. On release the flag is cleared first, so Control's WM_KEYUP
    // is copied.
    if (wVirtKey == VK_CONTROL) bCtrlDown = 1;
    return HookDecision{CopyUnlessCtrl(WM_KEYDOWN, nMode, bCtrlDown), bCtrlDown};
}

void cHook::UnhookAll()
{
    if (s_hKeyboardHook) UnhookWindowsHookEx(s_hKeyboardHook);
    if (s_hSecondHook) UnhookWindowsHookEx(s_hSecondHook);
    s_hKeyboardHook = nullptr;
    s_hSecondHook = nullptr;
}

bool cHook::IsComposing(HWND hWnd)
{
    HIMC hImc = ImmGetContext(hWnd);
    if (!hImc) {
        DebugErrorBoxF("Err ImmGetContext");
        return false;
    }
    // With a null buffer the call returns the composition string's length in bytes, so any length
    // above 0 means a composition is open.
    LONG nBytes = ImmGetCompositionStringA(hImc, GCS_COMPSTR, nullptr, 0);
    ImmReleaseContext(hWnd, hImc);
    return nBytes > 0;
}

LRESULT CALLBACK cHook::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HC_NOREMOVE marks a message that is only peeked at, so acting on it as well would post the
    // same key twice.
    if (nCode < 0 || nCode == HC_NOREMOVE) return CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
    HWND hActive = GetActiveWindow();
    cHook* pHook = hActive ? static_cast<cHook*>(GetPropA(hActive, KEYBOARD_HOOK_PROPERTY)) : nullptr;
    if (!pHook || pHook->m_hWnd != hActive) return CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);

    // Releases and Tab never ask the input method.
    bool bComposing = !IsKeyRelease(lParam) && wParam != VK_TAB && IsComposing(hActive);
    HookDecision d = Decide(wParam, lParam, bComposing, pHook->m_nMode, s_bCtrlDown);
    s_bCtrlDown = d.bCtrlDown;
    if (d.uPost) PostMessageA(hActive, d.uPost, wParam, lParam);
    return CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
}
