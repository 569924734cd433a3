#pragma once
// The mouse-button state that every window refreshes on each message: which buttons
// are down, which were pressed in this update (a click edge) and which were released.
#include <cstdint>

// Update flags: which parts of the state an update refreshes.
const int32_t MOUSE_READ_BUTTONS = 1;  // sample the buttons (GetAsyncKeyState)
const int32_t MOUSE_CLICKS = 2;        // click edges through the process-wide latches
const int32_t MOUSE_RELEASES = 4;      // release edges against this record's last state
const int32_t MOUSE_ALL = 7;

// Shared by every record of the process: the down values an update started from,
// and one click latch per button, so two windows updating in turn see one click
// edge per press between them.
struct MouseLatches {
    int32_t nPrevLeftDown = 0;
    int32_t nPrevRightDown = 0;
    int32_t bLeftLatch = 0;
    int32_t bRightLatch = 0;
};

struct MouseButtons {
    int32_t m_nX = 0;  // view coordinates of the window that owns the record
    int32_t m_nY = 0;
    int32_t m_nMode = MOUSE_ALL;
    int32_t m_bLeftDown = 0;
    int32_t m_bRightDown = 0;
    int32_t m_bLeftClicked = 0;
    int32_t m_bRightClicked = 0;
    int32_t m_bLeftReleased = 0;
    int32_t m_bRightReleased = 0;

    // Samples the buttons (with MOUSE_READ_BUTTONS) and refreshes the edges through
    // the process-wide latches. Returns 1.
    int32_t Update(int32_t nFlags);

    // The same step with the buttons given (bLeftNow and bRightNow are used only with
    // MOUSE_READ_BUTTONS) and the latches passed in.
    void Apply(int32_t nFlags, bool bLeftNow, bool bRightNow, MouseLatches& latches);

    // The latches that Update uses.
    static MouseLatches& SharedLatches();
};
