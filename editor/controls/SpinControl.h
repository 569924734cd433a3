#pragma once
// SpinControl: the up-down control beside a numeric edit. It keeps the bound value,
// the edit (its buddy), the step and the range of the edit; the edit reads its step,
// window and identifier and does the stepping itself.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "library/window/BoundControl.h"

template <class T>
struct SpinDesc {
    WORD wId;
    HWND hBuddyWnd;
    T* lpData;
    T step;
    T min;
    T max;
};

template <class T>
class SpinControl : public BoundControl {
public:
    typedef SpinDesc<T> Desc;

    SpinControl() { m_nKind = CTRL_KIND_SPIN; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const SpinDesc<T>& desc)
    {
        BoundControl::Attach(lpDialog, desc.wId);
        m_lpData = desc.lpData;
        m_hBuddyWnd = desc.hBuddyWnd;
        m_Step = desc.step;
        SetRange(desc.min, desc.max);
    }

    // The range the up-down control knows (a fractional range cut to integers).
    void SetRange(T min, T max)
    {
        m_Min = min;
        m_Max = max;
        if (m_hWnd) {
            SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(static_cast<int32_t>(min)),
                         static_cast<LPARAM>(static_cast<int32_t>(max)));
        }
    }

    T* m_lpData = nullptr;
    HWND m_hBuddyWnd = nullptr;
    T m_Step = 0;
    T m_Min = 0;
    T m_Max = 0;
};
