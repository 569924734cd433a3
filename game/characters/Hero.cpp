/*
 * Fills a hero from its placement definition and centres it, previous rectangle equal to current.
 */
#include "game/characters/Hero.h"

void Hero::InitFromPlacement(const cEdChara& def, int32_t nSerial, double dX, double dY)
{
    m_Def = def;
    m_nSerial = nSerial;
    m_nGroup = def.m_cFaction;
    m_nHp = def.m_nHP;
    m_bFlying = def.m_cFly != 0;
    CentreAt(dX, dY);
    m_PrevRect = m_Rect;
}
