#pragma once
// ScreenColourState: the tint of the whole play screen that the command "画面の色を変更"
// starts. A plain change moves the screen toward a colour and stays there; a
// returning change moves back from the current tint to none; a blinking change
// repeats its run. Direct3D tints the drawn frame with a colour-modulation pass;
// DirectDraw blends the 256-entry display palette, which only an 8-bit display has.
#include <windows.h>

#include <cstdint>

const int32_t SCREEN_COLOUR_UNCHANGED = 255;

struct ScreenColourState {
    uint8_t m_cRed = 0, m_cGreen = 0, m_cBlue = 0;
    int32_t m_nStrength = 0;   // percent
    int32_t m_bReturn = 0;
    int32_t m_nFrames = 0;
    int32_t m_bBlink = 0;
    int32_t m_nRepeats = 0;
    int32_t m_bActive = 0;
    int32_t m_nCounter = 0;
    int32_t m_nRepeatCounter = 0;
    int32_t m_nLevel = SCREEN_COLOUR_UNCHANGED;  // 0..255, 255 leaves the screen as drawn
    uint8_t m_cPrevRed = 0, m_cPrevGreen = 0, m_cPrevBlue = 0;
    int32_t m_nPrevStrength = 0;
    int32_t m_nPrevLevel = SCREEN_COLOUR_UNCHANGED;

    // The state of a stage just set up: nothing active, nothing tinted.
    void Reset();
    // The command's parameters: colour, strength (percent), return flag, time in
    // 1/10 s, blink flag, repeat count.
    void Start(int32_t nRed, int32_t nGreen, int32_t nBlue, int32_t nStrength, int32_t bReturn, int32_t nTime,
               int32_t bBlink, int32_t nRepeats);
    // Once per drawn frame, after everything else is drawn.
    void Draw(int32_t bFrozen);

    // The level and colour a frame of the running change is drawn with (no state
    // changes): what Draw passes to the back end.
    int32_t FrameLevel(uint8_t& cRed, uint8_t& cGreen, uint8_t& cBlue) const;

private:
    void Apply(int32_t nLevel, uint8_t cRed, uint8_t cGreen, uint8_t cBlue) const;
    void Count(int32_t bFrozen);
};

// DirectDraw at 8 bits: the tint lives in the shown palette, so a stage's start,
// retry and continue show the saved palette again (nothing on other displays).
void RestoreShownPalette();

// DirectDraw at 8 bits: the display palette the last screen-colour frame set (the
// loaded palette blended toward the colour), for the tests of the 8-bit branch.
extern PALETTEENTRY ScreenColourPalette[256];
