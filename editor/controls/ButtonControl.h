#pragma once
// ButtonControl and LabelControl: controls without bound data. A push button (or
// another plain control) is listed so that its click reaches the owner's handler table;
// a label is a STATIC text whose caption the program changes (SetText).
#include <cstdint>

#include "library/window/BoundControl.h"

struct ButtonDesc {
    int32_t nId;

    void Set(WORD wId) { nId = wId; }
};

// The one attach step of both: the control of that identifier.
inline void AttachPlainControl(BoundControl& control, DialogBase* lpDialog, const ButtonDesc& desc)
{
    control.BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
}

class ButtonControl : public BoundControl {
public:
    typedef ButtonDesc Desc;

    ButtonControl() { m_nKind = CTRL_KIND_BUTTON; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const ButtonDesc& desc) { AttachPlainControl(*this, lpDialog, desc); }
};
