#pragma once
// A character other than a hero: an enemy, an ally or a block character, placed
// on the map or summoned in play. It starts to act by its action range (on the
// screen, on one axis, anywhere, or with its group), carries the item it gives
// when defeated and shows it blinking above its head, and keeps inside the world.
#include <cstdint>
#include <list>
#include <memory>

#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/ItemObject.h"
#include "library/core/CheckedContainers.h"

struct DDSURFACEDATA;

class NpcCharacter : public Character {
public:
    // Characters come from a pool of their own (a derived class of another size
    // from the heap).
    static void* operator new(size_t nSize) { return AllocatePooled<NpcCharacter>(nSize); }
    static void operator delete(void* p, size_t nSize) { FreePooled<NpcCharacter>(p, nSize); }
    // Placement: the character's own set-up, then its kind's (held item, clone).
    void InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                           int32_t nClone);
    // At a stage cell (the draw offsets and the size applied).
    void PlaceAtCell(int32_t nColumn, int32_t nRow);
    void ScaleHitBoxes(int32_t nSize) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;
    ItemObject* GetHeldItem() override { return m_pHeldItem.get(); }
    int32_t OnMovedX() override;
    int32_t OnMovedY() override;
    int32_t MoveX() override;
    int32_t MoveY() override;
    int32_t RunFlows(int32_t bDeathOnly) override;
    void Jump(CommandInstance* pCmd) override;
    // Whether the character is inside its action range (its group flag set then).
    virtual int32_t CheckActionRange(CheckedVector<uint8_t>& cgGroups);
    // Whether it acts this frame.
    virtual int32_t IsActive(const CheckedVector<uint8_t>& cgGroups);
    // Whether IsActive reads the group flags: the character belongs to a group that
    // has a flag. The answer of any other character does not depend on them.
    bool ActsByGroup(const CheckedVector<uint8_t>& cgGroups) const
    {
        return m_Def.m_bGroup && m_Def.m_nGroupNo >= 0 && m_Def.m_nGroupNo < cgGroups.Count();
    }
    bool OverlapsRect(double dX1, double dY1, double dX2, double dY2) const;
    // The held item above its head, 32 frames of every 96.
    void DrawHeldItem(DDSURFACEDATA* pSurface);
    void UpdateHitBoxes()
    {
        UpdateHitBoxesX();
        UpdateHitBoxesY();
    }

    int32_t m_nClone = 0;
    int32_t m_bBlockChara = 0;
    int32_t m_bInActionRange = 0;
    int32_t m_bActsThisFrame = 0;
    int32_t m_bRangeFreeX = 0, m_bRangeFreeY = 0;
    int32_t m_bActedOnce = 0;
    int32_t m_bRemove = 0;   // flagged for removal in this step
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
    std::unique_ptr<ItemObject> m_pHeldItem;   // given when defeated; null: none

    // Its node in the character list (set by CharacterList::Append).
    bool m_bListed = false;
    CharacterStorage::iterator m_itListed;
};
