#pragma once
// BoundCheck: a check box bound to an integer value (0 unchecked, 1 checked,
// 2 indeterminate).
#include <cstdint>

#include "library/window/BoundControl.h"

template <class T>
struct CheckDescT {
    int32_t nId;
    T* lpData;

    void Set(WORD wId, T* lpValue)
    {
        nId = wId;
        lpData = lpValue;
    }
};

template <class T>
class BoundCheckT : public BoundControl {
public:
    typedef CheckDescT<T> Desc;

    BoundCheckT() { m_nKind = CTRL_KIND_CHECK; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const Desc& desc)
    {
        BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
        m_lpData = desc.lpData;
    }

    // The bound value widened by its signedness: a byte 0xFF is sent as 255 from an
    // unsigned field and as -1 from a signed one.
    void LoadToControl() override
    {
        if (m_lpData) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(static_cast<intptr_t>(*m_lpData)), 0);
    }
    void StoreFromControl() override
    {
        if (m_lpData) *m_lpData = static_cast<T>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
    }
    // Shows a state without touching the bound value.
    void SetCheck(int32_t nState) { SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nState), 0); }

    T* m_lpData = nullptr;
};

typedef CheckDescT<int32_t> CheckDesc;
typedef BoundCheckT<int32_t> BoundCheck;
typedef CheckDescT<int8_t> CheckDesc8;
typedef BoundCheckT<int8_t> BoundCheck8;
typedef CheckDescT<uint8_t> CheckDescU8;
typedef BoundCheckT<uint8_t> BoundCheckU8;
