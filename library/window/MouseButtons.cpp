/*
 * Samples the mouse buttons and derives click and release edges. Update reads the buttons and
 * hands them to Apply together with the process-wide latches.
 */
#include "library/window/MouseButtons.h"

#include <windows.h>

namespace {
// A button's click edge: set on the first update that sees it down, until it is up.
int32_t ClickEdge(int32_t bDown, int32_t& bLatch)
{
    if (!bDown) {
        bLatch = 0;
        return 0;
    }
    // Example: if two windows update while one press lasts, the first sees latch 0 and reports the
    // click, and the second finds the latch set and reports none.
    if (bLatch) return 0;
    bLatch = 1;
    return 1;
}
}  // namespace

MouseLatches& MouseButtons::SharedLatches()
{
    static MouseLatches s_Latches;
    return s_Latches;
}

void MouseButtons::Apply(int32_t nFlags, bool bLeftNow, bool bRightNow, MouseLatches& latches)
{
    latches.nPrevLeftDown = m_bLeftDown;
    latches.nPrevRightDown = m_bRightDown;
    if (nFlags & MOUSE_READ_BUTTONS) {
        m_bLeftDown = bLeftNow ? 1 : 0;
        m_bRightDown = bRightNow ? 1 : 0;
    }
    if (nFlags & MOUSE_CLICKS) {
        m_bLeftClicked = ClickEdge(m_bLeftDown, latches.bLeftLatch);
        m_bRightClicked = ClickEdge(m_bRightDown, latches.bRightLatch);
    }
    if (nFlags & MOUSE_RELEASES) {
        // Without MOUSE_READ_BUTTONS the down values do not change, so no release is reported.
        m_bLeftReleased = (latches.nPrevLeftDown == 1 && m_bLeftDown == 0) ? 1 : 0;
        m_bRightReleased = (latches.nPrevRightDown == 1 && m_bRightDown == 0) ? 1 : 0;
    }
}

int32_t MouseButtons::Update(int32_t nFlags)
{
    bool bLeft = false;
    bool bRight = false;
    if (nFlags & MOUSE_READ_BUTTONS) {
        bLeft = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
        bRight = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    }
    Apply(nFlags, bLeft, bRight, SharedLatches());
    return 1;
}
