#pragma once
// Runs a script once from the modal loop of the next live dialog of class Dialog
// (its Live(), HasWindow(), End() and m_hWnd); a dialog still up after five
// seconds is ended with -2. Nothing runs when no dialog comes.
#include <functional>
#include <utility>
#include <windows.h>

template <class Dialog>
class DialogScript {
public:
    explicit DialogScript(std::function<void(HWND)> fnScript)
    {
        s_fnScript = std::move(fnScript);
        s_bRan = false;
        m_nTimer = SetTimer(nullptr, 0, 30, TimerProc);
        m_nGuard = SetTimer(nullptr, 0, 5000, GuardProc);
    }
    ~DialogScript()
    {
        KillTimer(nullptr, m_nTimer);
        KillTimer(nullptr, m_nGuard);
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    static bool Ran() { return s_bRan; }

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR nId, DWORD)
    {
        Dialog* lpDialog = Dialog::Live();
        if (s_bRan || !lpDialog || !lpDialog->HasWindow()) return;
        KillTimer(nullptr, nId);
        s_bRan = true;
        s_fnScript(lpDialog->m_hWnd);
    }
    static void CALLBACK GuardProc(HWND, UINT, UINT_PTR nId, DWORD)
    {
        KillTimer(nullptr, nId);
        if (Dialog* lpDialog = Dialog::Live()) lpDialog->End(-2);
    }

    UINT_PTR m_nTimer;
    UINT_PTR m_nGuard;
    inline static std::function<void(HWND)> s_fnScript;
    inline static bool s_bRan = false;
};
