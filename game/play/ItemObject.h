#pragma once
// An item on a stage.
#include <cstdint>

#include "datamodel/cEdItem.h"
#include "game/play/GameObject.h"

class ItemObject : public GameObject {
public:
    void InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY);

    cEdItem m_Def;
};
