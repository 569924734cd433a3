/*
 * Gives the screen rectangle as the stage rectangle moved back by the floored view position.
 */
#include "game/characters/Character.h"

#include <cmath>

void Character::UpdateScreenRect(double dViewX, double dViewY)
{
    m_ScreenRect = m_Rect;
    m_ScreenRect.MoveBy(-std::floor(dViewX), -std::floor(dViewY));
}
