#pragma once
// Runs a test's step from inside a modal dialog's own loop: once the live dialog of
// class T has its window and has finished its set-up, the step gets that window.
#include <windows.h>

#include <functional>
#include <utility>

namespace kstest {

template <class T>
class ModalStep {
public:
    // Arms the step; the caller then runs the dialog.
    static void Arm(std::function<void(HWND)> fnStep)
    {
        Step() = std::move(fnStep);
        SetTimer(nullptr, 0, 50, Timer);
    }
    static void Clear() { Step() = nullptr; }

private:
    static std::function<void(HWND)>& Step()
    {
        static std::function<void(HWND)> s_fnStep;
        return s_fnStep;
    }
    static void CALLBACK Timer(HWND, UINT, UINT_PTR nId, DWORD)
    {
        T* lpDialog = T::Live();
        if (!lpDialog || !lpDialog->m_hWnd || !lpDialog->m_bInitialised) return;
        KillTimer(nullptr, nId);
        const std::function<void(HWND)> fnStep = Step();
        if (fnStep) fnStep(lpDialog->m_hWnd);
    }
};

}  // namespace kstest
