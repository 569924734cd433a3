#pragma once
// The 8-bit palette variation chosen in the options, and the animated colours of
// invincible characters (a palette rotation at 8 bits, nine modulation colours
// under Direct3D).
#include <windows.h>

#include <cstdint>

// Variations: 0 to 11 rotate the twelve colour rows, 12 to 23 fill every row with
// one row's colours.
const int32_t PALETTE_VARIATION_COUNT = 24;

// Loads the variation's mixing table and palette and shows it (8-bit DirectDraw
// only; 1 at once in every other mode). A number outside 0..23 is taken as 0.
// 0 after the failure's message.
int32_t LoadPaletteVariation(int32_t nVariation);
// The palette rows of variation n built from the loaded palette: entries 16 to 207
// are twelve rows of 16 colours; the rest is copied as it is.
void BuildPaletteVariation(const PALETTEENTRY* lpSource, PALETTEENTRY* lpDest, int32_t nVariation);

// One invincibility colour: an ARGB colour and the blend mode of the modulated blit.
struct InvincibleColour {
    int32_t nColor;
    int32_t nBlendMode;
};
const int32_t INVINCIBLE_COLOUR_COUNT = 9;
// Entries 1 to 9 (0 means none).
extern InvincibleColour InvincibleColours[INVINCIBLE_COLOUR_COUNT + 1];
extern int32_t InvincibleLevels[INVINCIBLE_COLOUR_COUNT];
extern int32_t InvincibleDirections[INVINCIBLE_COLOUR_COUNT];
extern int32_t InvinciblePattern;       // 0..3: the colour of entry 9
extern int32_t PaletteCycleFrames;      // frames since the last 8-bit rotation

// Once per frame from the drawing code of the scenes.
void CycleInvincibleColours();
// The Direct3D step of the nine colours alone.
void StepInvincibleColours();

// Moves a level one step up (direction 0) or down; at high it turns down, at low
// it turns up, the step undone both times. 1 when a cycle ended (the turn at low).
int32_t PingPongChannel(int32_t& nLevel, int32_t& nDirection, int32_t nStep, int32_t nLow, int32_t nHigh);
