// The play step's passes over the map blocks for a character: the side
// push-outs and the ground and ceiling tests ordered by its speed, the hero kept
// inside an auto-scrolling view, and the placement test of warps and summons.
#include "game/play/Character.h"
#include "game/play/NpcCharacter.h"
#include "game/play/BlockContact.h"
#include "game/play/PlayScene.h"

int32_t SizeMultiplierOf(const Character& chara)
{
    return chara.m_Def.m_cGiant;
}

int32_t PlayScene::BlockPassX(Character& chara)
{
    return ::BlockPassX(chara);
}

int32_t PlayScene::BlockPassY(Character& chara)
{
    return ::BlockPassY(chara, LogicSteps());
}

int32_t PlayScene::BlockPassXBoth(Character& chara)
{
    return ::BlockPassXBoth(chara);
}

int32_t PlayScene::CheckGroundAndCeiling(Character& chara)
{
    return ::CheckGroundAndCeiling(chara);
}

int32_t PlayScene::KeepInViewX(Character& hero)
{
    if (!m_ScrollX.m_bAuto && !hero.m_bFlying) return 0;
    hero.UpdateScreenRectSnapped();
    const DrawRect& r = hero.m_Draw.m_Rect;
    if (r.m_nScrLeft + r.m_nDrawOffX < 0) {
        hero.m_bContactL = 1;
        hero.m_dX = m_ScrollX.m_dPos;
        hero.OnMovedX();
    } else if (r.m_nScrRight - r.m_nDrawOffX + 1 >= 640) {
        hero.m_bContactR = 1;
        hero.m_dX = m_ScrollX.m_dPos + 640 - hero.m_nWidth - 1;
        hero.OnMovedX();
    }
    return 0;
}

int32_t PlayScene::KeepInViewY(Character& hero)
{
    if (!m_ScrollY.m_bAuto && !hero.m_bFlying) return 0;
    hero.UpdateScreenRectSnapped();
    const DrawRect& r = hero.m_Draw.m_Rect;
    if (r.m_nScrTop + r.m_nDrawOffY < 0) {
        hero.m_bContactU = 1;
        hero.m_dY = m_ScrollY.m_dPos;
        hero.OnMovedY();
    } else if (r.m_nScrBottom - r.m_nDrawOffY + 1 >= 480) {
        hero.m_bContactD = 1;
        hero.m_dY = m_ScrollY.m_dPos + 480 - hero.m_nHeight - 1;
        hero.OnMovedY();
        // Squeezed out at the bottom of the view.
        if (!hero.m_bFlying) return 2;
    }
    return 0;
}

bool PlayScene::IsPlacementBlocked(Character& chara)
{
    if (PassesThroughBlocks(chara)) return false;
    return CornersBlocked(chara) || OverlapsBlockChara(chara);
}
