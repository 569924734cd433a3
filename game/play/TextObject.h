#pragma once
// TextObject: one entry of the play scene's m_TextList: a message window of the
// message command (kind 1), a picture chip that floats up over the hero when an
// item is taken (kind 2), the lives icon that floats up at a stage clear (kind 3),
// or an invisible timer of the game wait (kind 0).
//
// A message window renders its text once into a work surface of its own in the
// list of message-window surfaces and blits that surface every frame; the object
// owns the surface and releases it when it is destroyed or its time is over.
//
// Every text object gets its own id (GameObject::m_nId) when it is made, so that a
// starter removes what it pushed by its id (RemoveTextObject) and never "the last
// element", whatever was pushed after it.
#include <cstdint>
#include <list>
#include <memory>

#include "game/play/GameObject.h"
#include "library/core/StringEx.h"

struct DDSURFACEDATA;
struct SURFACEDEF;
class PlayScene;

const int32_t TEXT_KIND_TIMER = 0, TEXT_KIND_WINDOW = 1, TEXT_KIND_CHIP = 2, TEXT_KIND_LIVES = 3;
// Placements: screen centre; above, below, centre of the owner (the user); the same
// of the hero; screen cells; stage cells.
const int32_t TEXT_PLACE_CENTRE = 0, TEXT_PLACE_ABOVE = 1, TEXT_PLACE_BELOW = 2, TEXT_PLACE_MIDDLE = 3,
              TEXT_PLACE_HERO_ABOVE = 4, TEXT_PLACE_HERO_BELOW = 5, TEXT_PLACE_HERO_MIDDLE = 6,
              TEXT_PLACE_SCREEN = 7, TEXT_PLACE_STAGE = 8, TEXT_PLACE_COUNT = 9;
// Show modes: until the advance (decide) key, until the stage ends, for a time.
const int32_t TEXT_SHOW_UNTIL_KEY = 0, TEXT_SHOW_UNTIL_END = 1, TEXT_SHOW_TIMED = 2;
// Draws of the zoom-in of a window that opens.
const int32_t TEXT_ZOOM_DRAWS = 10;
// Frames of a rising chip or lives icon.
const int32_t TEXT_RISE_FRAMES = 30;

class TextObject : public GameObject {
public:
    TextObject(int32_t nKind, const char* szText, int32_t nChipKind, int32_t nChip, int32_t nChipFrame,
               int32_t nPlace, int32_t nCellX, int32_t nCellY, int32_t nOffsetX, int32_t nOffsetY,
               int32_t bKeepOnScreen, int32_t nShowMode, int32_t nFrames, int32_t bCountWhileWaiting,
               int32_t nOwnerId, int32_t bPreviousOpen, int32_t bExpandCodes);
    ~TextObject() override;
    TextObject(const TextObject&) = delete;
    TextObject& operator=(const TextObject&) = delete;

    // Replaces the '#' codes of a text in place: #C<n>. a common variable, #S<n>. a
    // stage variable (n 1..255), after '_' a digit for the least width, Z for
    // leading zeros, P for a plus sign; a '.' that ends a code goes with it.
    static void ExpandCodes(StringEx& sText);

    // Draws the object onto the surface; 1 when its time is over or its owner is
    // gone (the caller erases it). bFrozen: a nested loop waits.
    int32_t Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen);
    // Renders the text into the work surface with the message font.
    void Render();
    // Releases the work surface (nothing when there is none).
    void ReleaseSurface();

    DDSURFACEDATA* m_pSurface = nullptr;
    SURFACEDEF* m_pSurfaceEntry = nullptr;
    int32_t m_nKind = 0;
    StringEx m_sText;
    int32_t m_nChipKind = 0, m_nChip = 0, m_nChipFrame = 0;
    int32_t m_nPlace = 0;
    int32_t m_nCellX = 0, m_nCellY = 0;
    int32_t m_nOffsetX = 0, m_nOffsetY = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_bKeepOnScreen = 0;
    int32_t m_nShowMode = 0;
    int32_t m_nOwnerId = 0;
    int32_t m_nTimeLeft = 0;
    int32_t m_bCountWhileWaiting = 0;
    int32_t m_bZoomIn = 0;
    double m_dZoom = 0.0;

private:
    void Measure();
    void CreateSurface();
    // The top-left corner on the screen; false when it has none (owner gone, or
    // an unknown placement).
    bool ScreenPosition(int32_t& x, int32_t& y) const;
    void KeepOnScreen(int32_t& x, int32_t& y) const;
    void DrawWindow(int32_t x, int32_t y);
};

// Appends a text object to the play scene's text list and answers its id.
int32_t PushTextObject(PlayScene& scene, std::unique_ptr<TextObject> pText);
// Erases the text object of an id from the play scene's text list (nothing when it
// is gone already).
void RemoveTextObject(PlayScene& scene, int32_t nId);
// The message font (the menu font, with its window frame).
class Font;
Font& MessageFont();
