#pragma once
// BitmapControl: a picture control with two drawing surfaces (the control's window
// surface and an offscreen image). The library uses it only as a control that can take
// the focus; both surfaces are released with the control.
#include "library/window/BoundControl.h"
#include "library/window/GdiSurface.h"

struct BitmapDesc {
    int32_t nId;
};

class BitmapControl : public BoundControl {
public:
    typedef BitmapDesc Desc;

    BitmapControl() { m_nKind = CTRL_KIND_BITMAP; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const BitmapDesc& desc)
    {
        BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
    }

    GdiSurface m_WindowSurface;
    GdiSurface m_Surface;
};
