#pragma once
// ScrollBarControl: a scroll bar that a dialog attaches for its own view scrolling;
// either the scroll-bar control itself (SB_CTL) or the standard bar of a target window.
// The control is subclassed so that a right click never opens the bar's context menu.
#include <cstdint>

#include "library/window/BoundControl.h"

struct ScrollBarDesc {
    int32_t nId;
    HWND* lpTargetWnd;  // null: the control itself is the bar
    int32_t nBarType;   // SB_HORZ or SB_VERT, with a target only
    int32_t nValue;
    int32_t nMin;
    int32_t nMax;
    int32_t nPage;
    int32_t bRedraw;
};

class ScrollBarControl : public BoundControl {
public:
    typedef ScrollBarDesc Desc;

    ScrollBarControl() { m_nKind = CTRL_KIND_SCROLLBAR; }

    using BoundControl::Attach;
    // Attaches the control, sets the bar's range and page, and subclasses the control.
    void Attach(DialogBase* lpDialog, const ScrollBarDesc& desc);

    // The window and bar type that the scroll calls act on.
    HWND BarWindow() const;
    int BarType() const;
    bool GetInfo(SCROLLINFO& info, UINT fMask) const;
    // Sets the position (with redraw) and returns the position the system kept.
    int32_t SetPosition(int32_t nPos);
    // Moves the position by delta (redraw) and returns the position the system kept.
    int32_t ScrollBy(int32_t nDelta);
    // The same on the control's own bar; whether the position changed.
    BOOL StepBy(int32_t nDelta);
    void SetPos(int32_t nPos);

    HWND* m_lpTargetWnd = nullptr;
    int32_t m_nBarType = SB_HORZ;
    int32_t m_nValue = 0;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 0;
    int32_t m_bRedraw = 0;
};

// The window procedure installed on every attached scroll bar.
LRESULT CALLBACK ScrollBarSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The window property that keeps the ScrollBarControl of a subclassed bar.
extern const char* const SCROLL_BAR_PROPERTY;
