#pragma once
// BitmapControl: a picture control with two drawing surfaces: the control window's own
// device context (m_WindowSurface) and an offscreen 32-bit image of the control's size
// (m_Surface). Owners draw into the image and copy it onto the window surface while the
// control is attached. A dialog also keeps one as the focus sink of its scroll bars.
#include "library/window/BoundControl.h"
#include "library/window/GdiSurface.h"

// The declaration of one picture: the control and the size it is given (0 for either
// keeps the control's own client size).
struct PictureDesc {
    int32_t nId;
    int32_t nWidth;
    int32_t nHeight;

    void Set(WORD wId, int32_t nNewWidth, int32_t nNewHeight)
    {
        nId = wId;
        nWidth = nNewWidth;
        nHeight = nNewHeight;
    }
};
typedef PictureDesc BitmapDesc;

class BitmapControl : public BoundControl {
public:
    typedef PictureDesc Desc;

    BitmapControl() { m_nKind = CTRL_KIND_BITMAP; }
    ~BitmapControl() override;
    BitmapControl(const BitmapControl& other) : BoundControl(other) {}
    BitmapControl& operator=(const BitmapControl& other)
    {
        BoundControl::operator=(other);
        return *this;
    }

    using BoundControl::Attach;
    // Binds the control, takes its window's device context (giving back the one held
    // before), sizes the control when the descriptor asks, and makes the offscreen image
    // at the control's size. May be called again for the same control.
    void Attach(DialogBase* lpDialog, const PictureDesc& desc);
    // Gives the window's device context back to the window it came from.
    void ReleaseWindowDC();

    GdiSurface m_WindowSurface;
    GdiSurface m_Surface;
    HWND m_hDCWnd = nullptr;  // the window whose device context m_WindowSurface holds
};
