#pragma once
// A character other than a hero: placed on the map or spawned in play.
#include <cstdint>
#include <memory>

#include "game/characters/Character.h"
#include "game/play/ItemObject.h"
#include "library/core/CheckedContainers.h"

class NpcCharacter : public Character {
public:
    void InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                           int32_t nClone);
    void PlaceAtCell() {}
    virtual void CheckActionRange(CheckedVector<uint8_t>& cgGroups) { (void)cgGroups; }
    virtual int32_t IsActive(const CheckedVector<uint8_t>& cgGroups) const { (void)cgGroups; return 1; }
    void UpdateHitBoxes() {}

    int32_t m_nClone = 0;
    int32_t m_bRemove = 0;   // flagged for removal in this step
    std::unique_ptr<ItemObject> m_pHeldItem;
};
