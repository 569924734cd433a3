/*
 * Builds the palette variations chosen in the options and animates the invincibility colours once
 * per frame. Under 8-bit DirectDraw, a variation loads its mixing table and the base palette and
 * rewrites the twelve colour rows. It copies the result into CurrentPalette and SavedPalette and
 * sends it to the hardware palette. The per-frame cycle then rotates eight four-entry groups of
 * SavedPalette every sixth frame. Under Direct3D the cycle instead steps nine levels up and down
 * and rebuilds ARGB colours with blend modes from them, all in shared globals.
 */
#include "game/base/PaletteVariation.h"

#include <cstdio>
#include <cstring>

#include "datamodel/SystemData.h"
#include "game/base/GameGlobals.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/HbtTable.h"

// The invincibility state lives with the Game's other long-lived objects.

namespace {

const int32_t ROW_FIRST = 16;   // the twelve colour rows: entries 16 to 207
const int32_t ROW_LAST = 207;
const int32_t ROW_SIZE = 16;
const int32_t ROW_COUNT = 12;
const int32_t CYCLE_FIRST = 208;  // eight groups of four: 208-211 .. 236-239
const int32_t CYCLE_GROUPS = 8;
const int32_t CYCLE_GROUP_SIZE = 4;

bool EightBitDirectDraw()
{
    return Initialised && DDBackEnd() == DDBACKEND_DIRECTDRAW && ColorDepth == 8;
}

int32_t Argb(int32_t r, int32_t g, int32_t b)
{
    return static_cast<int32_t>(0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                static_cast<uint32_t>(b));
}

}  // namespace

void BuildPaletteVariation(const PALETTEENTRY* lpSource, PALETTEENTRY* lpDest, int32_t nVariation)
{
    // An out-of-range number such as 30 falls back to variation 0.
    if (nVariation < 0 || nVariation >= PALETTE_VARIATION_COUNT) nVariation = 0;
    memcpy(lpDest, lpSource, sizeof(PALETTEENTRY) * PALETTE_SIZE);
    if (nVariation < ROW_COUNT) {
        // The 192 row entries are rotated by whole rows, 16 entries per step, so variation 3 moves
        // them by 48 entries.
        RotatePaletteRange(lpDest, ROW_FIRST, ROW_LAST, ROW_SIZE * nVariation, 1);
        return;
    }
    // Variation 12 reads entries 16 to 31, the first colour row; variation 23 reads entries 192 to
    // 207, the last.
    const PALETTEENTRY* lpRow = lpSource + ROW_SIZE * (nVariation - 11);
    for (int32_t r = 0; r < ROW_COUNT; ++r) {
        memcpy(lpDest + ROW_FIRST + ROW_SIZE * r, lpRow, sizeof(PALETTEENTRY) * ROW_SIZE);
    }
}

int32_t LoadPaletteVariation(int32_t nVariation)
{
    // Other modes have no palette to vary, so they report success without work.
    if (!EightBitDirectDraw()) return 1;
    if (nVariation < 0 || nVariation >= PALETTE_VARIATION_COUNT) nVariation = 0;
    char szNumber[8];
    // Variation 5 reads bmp\hbt\hbt05.dat.
    snprintf(szNumber, sizeof szNumber, "%02d", static_cast<int>(nVariation));
    char szPath[MAX_PATH];
    snprintf(szPath, sizeof szPath, "bmp\\hbt\\hbt%s.dat", szNumber);
    if (!LoadHbtTable(HbtMixTable, szPath)) {
        ErrorBoxF("%s の読み込みに失敗！", szPath);
        return 0;
    }
    // The palette is reloaded from its file each time, so a variation is built from the unvaried
    // source and never from an earlier variation.
    if (!DDLoadPaletteFromFile(CurrentPalette, GameSurfaceDefs[SURFACE_PALETTE].szFileName)) {
        EcLogLine("DDLoadPaletteFromFile失敗");
        return 0;
    }
    PALETTEENTRY varied[PALETTE_SIZE];
    BuildPaletteVariation(CurrentPalette, varied, nVariation);
    // Both copies get the result; SavedPalette is the one the 8-bit cycle rotates and sends.
    memcpy(CurrentPalette, varied, sizeof varied);
    memcpy(SavedPalette, varied, sizeof varied);
    if (lpDDPalette) lpDDPalette->SetEntries(0, 0, PALETTE_SIZE - 1, SavedPalette);
    return 1;
}

// With step 16 over 0..255, a rise from 240 reaches 256, is undone to 240 and turns down. A fall
// from 16 reaches 0, is undone to 16, turns up and returns 1. A level starting at 0 thus moves
// between 16 and 240.
int32_t PingPongChannel(int32_t& nLevel, int32_t& nDirection, int32_t nStep, int32_t nLow, int32_t nHigh)
{
    if (nDirection == 0) {
        nLevel += nStep;
        if (nLevel >= nHigh) {
            nLevel -= nStep;
            nDirection = 1;
        }
        return 0;
    }
    nLevel -= nStep;
    if (nLevel <= nLow) {
        nLevel += nStep;
        nDirection = 0;
        return 1;
    }
    return 0;
}

void StepInvincibleColours()
{
    int32_t v[INVINCIBLE_COLOUR_COUNT];
    bool bCycleEnded = false;
    for (int32_t i = 0; i < INVINCIBLE_COLOUR_COUNT; ++i) {
        // The colours use each level from before this step, so the first frame shows the starting
        // levels.
        v[i] = InvincibleLevels[i];
        const int32_t bEnded = PingPongChannel(InvincibleLevels[i], InvincibleDirections[i], 16, 0, 255);
        // Only the ninth channel's turn at low ends a cycle, and that alone advances entry 9's
        // pattern.
        if (i == INVINCIBLE_COLOUR_COUNT - 1) bCycleEnded = bEnded != 0;
    }
    InvincibleColours[1] = {Argb(v[0], v[0], v[0]), 7};
    InvincibleColours[2] = {Argb(v[1], v[1], v[1]), 10};
    InvincibleColours[3] = {Argb(v[2], 0, 0), 7};
    InvincibleColours[4] = {Argb(0, v[3], 0), 7};
    InvincibleColours[5] = {Argb(0, 0, v[4]), 7};
    InvincibleColours[6] = {Argb(v[5], v[5], 0), 7};
    // A quarter of the level goes into the second channel: level 160 gives red 160 with blue 40.
    InvincibleColours[7] = {Argb(v[6], 0, v[6] / 4), 7};
    InvincibleColours[8] = {Argb(v[7] / 4, 0, v[7]), 7};
    const int32_t n = v[8];
    // The rows give the channels that carry entry 9's level: red, green, blue, then red and green.
    static const int32_t s_nPattern[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    const int32_t* p = s_nPattern[InvinciblePattern & 3];
    InvincibleColours[9] = {Argb(n * p[0], n * p[1], n * p[2]), 7};
    if (bCycleEnded) InvinciblePattern = (InvinciblePattern + 1) & 3;
}

void CycleInvincibleColours()
{
    if (!Initialised) return;
    if (DDBackEnd() == DDBACKEND_DIRECT3D) {
        StepInvincibleColours();
        return;
    }
    if (DDBackEnd() != DDBACKEND_DIRECTDRAW || ColorDepth != 8 || !ProjectSystemData.m_bColourCycle8Bit) return;
    // The counter makes the rotation run on every sixth call and restarts from 0 after it.
    if (++PaletteCycleFrames < 6) return;
    PaletteCycleFrames = 0;
    for (int32_t g = 0; g < CYCLE_GROUPS; ++g) {
        const int32_t nFirst = CYCLE_FIRST + g * CYCLE_GROUP_SIZE;
        // Each group rotates by one entry within its own four entries.
        RotatePaletteRange(SavedPalette, nFirst, nFirst + CYCLE_GROUP_SIZE - 1, 1, 0);
    }
    // Only the 32 cycled entries from 208 onward are sent.
    if (lpDDPalette) lpDDPalette->SetEntries(0, CYCLE_FIRST, CYCLE_GROUPS * CYCLE_GROUP_SIZE, &SavedPalette[CYCLE_FIRST]);
}
