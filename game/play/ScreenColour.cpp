/*
 * Runs the whole-screen tint over frames. Start keeps the outgoing colour, strength and level as
 * the previous ones and sets up the new run. Draw, once per drawn frame, takes the level and
 * colour from FrameLevel, passes them to Apply and then advances the run with Count. A level of
 * 255 leaves the screen as drawn. Direct3D tints the back buffer each frame; 8-bit DirectDraw
 * blends the loaded palette into ScreenColourPalette and sets it on the display palette.
 */
#include "game/play/ScreenColour.h"

#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/PixelEffectColor.h"

PALETTEENTRY ScreenColourPalette[256] = {};

namespace {
const double LEVEL_PER_PERCENT = 2.55;

// The share of a run that has passed; a run of no frames is over at once.
double RunShare(int32_t nCounter, int32_t nFrames)
{
    return nFrames > 0 ? static_cast<double>(nCounter) / nFrames : 1.0;
}
}  // namespace

void ScreenColourState::Reset()
{
    *this = ScreenColourState();
}

void ScreenColourState::Start(int32_t nRed, int32_t nGreen, int32_t nBlue, int32_t nStrength, int32_t bReturn,
                              int32_t nTime, int32_t bBlink, int32_t nRepeats)
{
    // Direct3D has no tint to return from unless a change is running.
    if (UseDirect3D && bReturn && !m_bActive) return;
    m_cPrevRed = m_cRed;
    m_cPrevGreen = m_cGreen;
    m_cPrevBlue = m_cBlue;
    m_nPrevStrength = m_nStrength;
    m_nPrevLevel = m_nLevel;
    m_cRed = static_cast<uint8_t>(nRed);
    m_cGreen = static_cast<uint8_t>(nGreen);
    m_cBlue = static_cast<uint8_t>(nBlue);
    m_nStrength = nStrength;
    // The time is in tenths of a second at 6 frames each, so a time of 10 runs 60 frames.
    m_nFrames = nTime * 6;
    m_bBlink = bBlink;
    m_nRepeats = nRepeats;
    m_bReturn = bReturn;
    m_bActive = 1;
    m_nCounter = m_nRepeatCounter = 0;
    if (!bReturn) {
        m_nLevel = 0;
        return;
    }
    // A return runs from the tint on screen back to none.
    m_cRed = m_cPrevRed;
    m_cGreen = m_cPrevGreen;
    m_cBlue = m_cPrevBlue;
    m_nStrength = m_nPrevStrength;
    m_nLevel = m_nPrevLevel;
}

int32_t ScreenColourState::FrameLevel(uint8_t& cRed, uint8_t& cGreen, uint8_t& cBlue) const
{
    cRed = m_cRed;
    cGreen = m_cGreen;
    cBlue = m_cBlue;
    const double dShare = RunShare(m_nCounter, m_nFrames);
    if (m_bBlink) {
        if (m_nCounter >= m_nFrames) return SCREEN_COLOUR_UNCHANGED;
        // Example: strength 40 halfway through (share 0.5) gives 255 - 0.5 × 40 × 2.55 = 204;
        // strength 100 at the end gives 0.
        return static_cast<int32_t>(255 - dShare * m_nStrength * LEVEL_PER_PERCENT);
    }
    if (m_bReturn) {
        cRed = m_cPrevRed;
        cGreen = m_cPrevGreen;
        cBlue = m_cPrevBlue;
        if (m_nFrames <= 0) return SCREEN_COLOUR_UNCHANGED;
        // Rises from the previous level to 255: previous level 153 at share 0.5 gives 0.5 × 102 +
        // 153 = 204.
        return static_cast<int32_t>(dShare * (255 - m_nPrevLevel) + m_nPrevLevel);
    }
    return static_cast<int32_t>(255 - dShare * m_nStrength * LEVEL_PER_PERCENT);
}

void ScreenColourState::Draw(int32_t bFrozen)
{
    if (!m_bActive) return;
    if (!UseDirect3D) {
        // The palette can only be blended on an 8-bit display, and stands still
        // while the game waits.
        if (ColorDepth != 8) {
            // Outside 8-bit colour the change switches itself off.
            m_bActive = 0;
            return;
        }
        if (bFrozen) return;
    }
    uint8_t cRed, cGreen, cBlue;
    const int32_t nLevel = FrameLevel(cRed, cGreen, cBlue);
    Apply(nLevel, cRed, cGreen, cBlue);
    // A blink frame is not kept, so the next Start's previous level is the last plain or returning
    // level.
    if (!m_bBlink) m_nLevel = nLevel;
    Count(bFrozen);
}

void ScreenColourState::Count(int32_t bFrozen)
{
    if (bFrozen) return;
    if (m_bBlink) {
        // The counter runs from 0 to m_nFrames inclusive, so each repeat lasts m_nFrames + 1
        // frames. After m_nRepeats repeats (one when it is 1 or less) the tint ends.
        if (++m_nCounter <= m_nFrames) return;
        m_nCounter = 0;
        if (++m_nRepeatCounter < m_nRepeats) return;
        m_bActive = 0;
        m_nLevel = SCREEN_COLOUR_UNCHANGED;
    } else if (m_bReturn) {
        if (++m_nCounter < m_nFrames) return;
        m_bActive = 0;
        m_nLevel = SCREEN_COLOUR_UNCHANGED;
    } else {
        if (m_nCounter < m_nFrames) ++m_nCounter;
        // A plain change holds its end level and is drawn every frame; only a strength of 0 ends
        // it.
        if (m_nCounter >= m_nFrames && m_nStrength == 0) m_bActive = 0;
    }
}

void ScreenColourState::Apply(int32_t nLevel, uint8_t cRed, uint8_t cGreen, uint8_t cBlue) const
{
    if (UseDirect3D) {
        DDChangeColor(&BackBuffer, 0, 0, ScreenWidth, ScreenHeight, nLevel, cRed, cGreen, cBlue);
        return;
    }
    // A level of 255 keeps the loaded colours (weight 256 of 256).
    const int32_t nWeight = nLevel >= SCREEN_COLOUR_UNCHANGED ? 256 : nLevel;
    DDBlendPaletteEntries(ScreenColourPalette, 0, PALETTE_SIZE - 1, nWeight, cRed, cGreen, cBlue, CurrentPalette);
    if (lpDDPalette) lpDDPalette->SetEntries(0, 0, PALETTE_SIZE, ScreenColourPalette);
}

void RestoreShownPalette()
{
    if (UseDirect3D || ColorDepth != 8 || !lpDDPalette) return;
    lpDDPalette->SetEntries(0, 0, PALETTE_SIZE, SavedPalette);
}
