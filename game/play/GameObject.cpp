#include "game/play/GameObject.h"

#include "game/play/PlayScene.h"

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
