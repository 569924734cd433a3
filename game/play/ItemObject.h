#pragma once
// An item on a stage.
#include <cstdint>

#include "datamodel/cEdItem.h"
#include "game/play/GameObject.h"

class ItemObject : public GameObject {
public:
    void InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY);

    cEdItem m_Def;
    int32_t m_bDirect = 0;   // held by a character, given when it is defeated
    int32_t m_nBlink = 0;    // frames of the held item's display above its holder
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
};
