#include "game/play/PlayObjects.h"

#include <cmath>

#include "game/play/PlayScene.h"

CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
std::list<std::unique_ptr<NpcCharacter>> CharaList;
std::list<std::unique_ptr<ItemObject>> ItemList;
CheckedVector<MapCell> MapCells;

Hero* PlayerHero()
{
    return PlayerHeroes.empty() ? nullptr : PlayerHeroes[0].get();
}

bool GameObject::IsOutsideArea(const StageSubRecord& area) const
{
    if (m_bNeverRemoved || !g_pPlayScene) return false;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    const double x = ax.m_dPos, y = ay.m_dPos;
    if (area.m_bLeft && static_cast<int32_t>(x - 32 * area.m_nLeftMargin) >= m_Rect.m_dRight) return true;
    if (area.m_bRight && static_cast<int32_t>(x + 32 * area.m_nRightMargin + 640) <= m_Rect.m_dLeft) return true;
    if (area.m_bBottom && static_cast<int32_t>(y + 32 * area.m_nBottomMargin + 480) <= m_Rect.m_dTop) return true;
    if (area.m_bTop && static_cast<int32_t>(y - 32 * area.m_nTopMargin) >= m_Rect.m_dBottom) return true;
    return m_Rect.m_dLeft <= 0 || m_Rect.m_dRight >= ax.m_nWorldSize - 1 || m_Rect.m_dTop <= 0 ||
           m_Rect.m_dBottom >= ay.m_nWorldSize - 1;
}

bool GameObject::IsInsideArea(int32_t bStrict) const
{
    if (!g_pPlayScene) return false;
    const ScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const ScrollAxis& ay = g_pPlayScene->m_ScrollY;
    if (bStrict)
        return m_Rect.m_dLeft >= 0 && m_Rect.m_dRight < ax.m_nWorldSize && m_Rect.m_dTop >= 0 &&
               m_Rect.m_dBottom < ay.m_nWorldSize;
    return m_Rect.m_dLeft >= ax.m_nAreaStart && m_Rect.m_dRight < ax.m_nAreaEnd && m_Rect.m_dTop >= ay.m_nAreaStart &&
           m_Rect.m_dBottom < ay.m_nAreaEnd;
}

bool GameObject::IsOnScreen() const
{
    if (!g_pPlayScene) return false;
    const double x = g_pPlayScene->m_ScrollX.m_dPos, y = g_pPlayScene->m_ScrollY.m_dPos;
    return m_Rect.m_dRight >= x && x + 640 > m_Rect.m_dLeft && m_Rect.m_dBottom >= y && y + 480 > m_Rect.m_dTop;
}

void GameObject::CentreAt(double dX, double dY)
{
    m_Rect.m_dLeft = dX - 16;
    m_Rect.m_dTop = dY - 16;
    m_Rect.m_dRight = dX + 15;
    m_Rect.m_dBottom = dY + 15;
}

void Character::UpdateScreenRect(double dViewX, double dViewY)
{
    m_ScreenRect = m_Rect;
    m_ScreenRect.MoveBy(-std::floor(dViewX), -std::floor(dViewY));
}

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

void ItemObject::InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY)
{
    m_Def = def;
    m_nSerial = nSerial;
    CentreAt(dX, dY);
}
