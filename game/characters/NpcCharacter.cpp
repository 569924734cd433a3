#include "game/characters/NpcCharacter.h"

void NpcCharacter::InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                                     int32_t nClone)
{
    Character::InitFromPlacement(&def, dX, dY, static_cast<int16_t>(nClone));
    m_nId = nSerial;
    m_nController = def.m_cControl;
    m_nAttr = def.m_cPlayerNo;
    m_nGroup = def.m_cFaction;
    m_bFacingRight = def.m_bFaceRight;
    SetMoveMode(def.m_cFly);
    m_bBlockChara = def.m_bBlock != 0;
    m_nClone = nClone;
    m_pHeldItem.reset(pHeld);
    m_nWidth = m_nBaseWidth = 32;
    m_nHeight = m_nBaseHeight = 32;
    m_Draw.m_Rect.m_nDrawWidth = m_Draw.m_Rect.m_nBaseDrawWidth = 32;
    m_Draw.m_Rect.m_nDrawHeight = m_Draw.m_Rect.m_nBaseDrawHeight = 32;
    m_dX = dX - 16;
    m_dY = dY - 16;
    ClampX(-1);
    ClampY(-1);
    m_PrevRect = SavedRect{m_dX, m_dY, m_dRight, m_dBottom};
}
