#include "game/play/ItemObject.h"

void ItemObject::InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY)
{
    m_Def = def;
    m_nSerial = nSerial;
    CentreAt(dX, dY);
}
