#pragma once
// An item on a stage: placed, summoned, held by a character until it is defeated,
// or made only to be given (a shot's or a block's item).
#include <cstdint>

#include "datamodel/cEdItem.h"
#include "game/play/GameObject.h"

struct DDSURFACEDATA;

class ItemObject : public GameObject {
public:
    // Sets the item up from its definition (a size of 0 counts as 1): the stage's
    // item box, the display of 32 x 32; a direct item (made only to be given) is
    // active at once and keeps size 1.
    void InitFromPlacement(int32_t nId, const cEdItem& def, int32_t bDirect);
    // The same, then the picture centred on the point (x, y) in map dots.
    void InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY);
    // At a stage cell (the size's shift applied, held inside the world).
    void PlaceAtCell(int32_t nColumn, int32_t nRow);
    void AdjustForScale(int32_t nNewMul, int32_t nOldMul) override;
    // Draws the item at its screen rectangle; bPaused keeps the animation.
    void Draw(DDSURFACEDATA* lpSurface, int32_t bPaused);
    int32_t Size() const { return m_Def.m_cGiant < 1 ? 1 : m_Def.m_cGiant; }

    cEdItem m_Def;
    int32_t m_bDirect = 0;   // given, never taken from the map (a held item too)
    int32_t m_nBlink = 0;    // frames of the held item's display above its holder
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
    int32_t m_nFrameTick = 0;  // drawn frames of the item's two-cell animation
    int32_t m_bAppearLatched = 0;  // its appearance conditions held once (with the latch)
};
