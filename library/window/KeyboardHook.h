#pragma once
// cHook: the keyboard hook that every dialog installs on itself when it initialises.
// For the active hooked dialog it copies key strokes to the dialog's own procedure
// (posted WM_KEYDOWN and WM_KEYUP), lets the input-method editor keep Return while it
// composes, leaves Tab to the dialog manager, and re-posts the navigation keys as
// WM_HOOKKEY so that the dialog manager does not consume them. The key itself always
// goes on to the focused window: the hook never swallows a key.
#include <windows.h>

#include <cstdint>

// A key press that the hook re-posts: wParam and lParam of the press.
const UINT WM_HOOKKEY = WM_USER + 1000;

// What the hook does with one key event of the hooked dialog.
struct HookDecision {
    UINT uPost;        // the message posted to the dialog (wParam key, lParam key data); 0: none
    int32_t bCtrlDown; // the Control-down flag afterwards
};

class cHook {
public:
    cHook() = default;
    virtual ~cHook();
    cHook(const cHook&) = delete;
    cHook& operator=(const cHook&) = delete;

    // Hooks the window: stores it and the mode (the dialog's modeless flag), keeps
    // this object in the window's "cHook" property and installs the process's keyboard
    // hook on the calling thread when there is none yet. True when a hook exists.
    bool KeyboardHook(HWND hWnd, int32_t nMode);

    // Space, the arrows, Delete and F1 to F8.
    static bool IsNavigationKey(WPARAM wVirtKey);
    // The decision for one key event of the hooked dialog: bComposing when the input
    // method holds a composition string; nMode the hooked dialog's mode; bCtrlDown the
    // Control-down flag before the event.
    static HookDecision Decide(WPARAM wVirtKey, LPARAM lKeyData, bool bComposing, int32_t nMode, int32_t bCtrlDown);
    // Releases the keyboard hook (and the second hook slot); the program calls it at
    // shut-down.
    static void UnhookAll();
    static bool IsInstalled() { return s_hKeyboardHook != nullptr; }
    static int32_t IsCtrlDown() { return s_bCtrlDown; }

    HWND m_hWnd = nullptr;
    int32_t m_nMode = 0;

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    static bool IsComposing(HWND hWnd);

    static HHOOK s_hKeyboardHook;
    static HHOOK s_hSecondHook;
    static int32_t s_bCtrlDown;
};

// The window property that keeps a hooked window's cHook.
extern const char* const KEYBOARD_HOOK_PROPERTY;
