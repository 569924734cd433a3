#pragma once
// A character other than a hero: placed on the map or summoned in play.
#include <cstdint>
#include <list>
#include <memory>

#include "game/characters/Character.h"
#include "game/play/ItemObject.h"
#include "library/core/CheckedContainers.h"

class NpcCharacter : public Character {
public:
    // Placement: the character's own set-up, then its kind's (held item, clone).
    void InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                           int32_t nClone);
    void PlaceAtCell() {}
    virtual void CheckActionRange(CheckedVector<uint8_t>& cgGroups) { (void)cgGroups; }
    virtual int32_t IsActive(const CheckedVector<uint8_t>& cgGroups) const { (void)cgGroups; return 1; }
    void UpdateHitBoxes() {}
    ItemObject* GetHeldItem() override { return m_pHeldItem.get(); }

    int32_t m_nClone = 0;
    int32_t m_bBlockChara = 0;
    int32_t m_bActsThisFrame = 0;
    int32_t m_bRemove = 0;   // flagged for removal in this step
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
    std::unique_ptr<ItemObject> m_pHeldItem;

    // Its node in the character list (set by CharacterList::Append).
    bool m_bListed = false;
    std::list<std::unique_ptr<NpcCharacter>>::iterator m_itListed;
};
