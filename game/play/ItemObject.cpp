#include "game/play/ItemObject.h"

void ItemObject::InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY)
{
    m_Def = def;
    m_nId = nSerial;
    m_nWidth = m_nBaseWidth = 32;
    m_nHeight = m_nBaseHeight = 32;
    m_Draw.m_Rect.m_nDrawWidth = m_Draw.m_Rect.m_nBaseDrawWidth = 32;
    m_Draw.m_Rect.m_nDrawHeight = m_Draw.m_Rect.m_nBaseDrawHeight = 32;
    m_dX = dX - 16;
    m_dY = dY - 16;
    ClampX(-1);
    ClampY(-1);
}
