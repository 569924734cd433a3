/*
 * Fills a placed character from its definition, takes ownership of its held item, and centres it
 * with the previous rectangle equal to the current one.
 */
#include "game/characters/NpcCharacter.h"

void NpcCharacter::InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                                     int32_t nClone)
{
    m_Def = def;
    m_nSerial = nSerial;
    m_nGroup = def.m_cFaction;
    m_nHp = def.m_nHP;
    m_bBlockChara = def.m_bBlock != 0;
    m_nClone = nClone;
    m_pHeldItem.reset(pHeld);
    CentreAt(dX, dY);
    m_PrevRect = m_Rect;
}
