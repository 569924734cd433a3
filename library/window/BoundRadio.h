#pragma once
// BoundRadio: one radio button of a group bound to a shared value. The button is
// checked while the value equals its own value; storing a checked button writes its own
// value, storing an unchecked one leaves the value alone (another button of the group
// stores it).
#include <cstdint>

#include "library/window/BoundControl.h"

struct RadioDesc {
    int32_t nId;
    int32_t* lpData;
    int32_t nOwnValue;

    void Set(WORD wId, int32_t* lpValue, int32_t nValue)
    {
        nId = wId;
        lpData = lpValue;
        nOwnValue = nValue;
    }
};

class BoundRadio : public BoundControl {
public:
    typedef RadioDesc Desc;

    BoundRadio() { m_nKind = CTRL_KIND_RADIO; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const RadioDesc& desc);

    void LoadToControl() override;
    void StoreFromControl() override;

    int32_t* m_lpData = nullptr;
    int32_t m_nOwnValue = 0;
};
