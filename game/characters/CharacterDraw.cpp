/*
 * A live character is drawn as one graphic cell at its screen top-left, chosen by its definition's
 * kind, number, shift and facing; the defeat drawing reports its end at once, and the advance
 * changes nothing.
 */
#include "game/characters/CharacterDraw.h"

#include "game/characters/Character.h"
#include "game/play/GraphicSource.h"

void DrawLiveCharacter(Character& chara, DDSURFACEDATA* lpSurface, int32_t)
{
    DrawGraphicCell(lpSurface, chara.m_Draw.m_Rect.m_nScrLeft,
                    chara.m_Draw.m_Rect.m_nScrTop, DRAW_TYPE_CHARACTER, chara.m_Def.m_cGraphicKind,
                    chara.m_Def.m_nGraphicNo, chara.m_Def.m_nGraphicShift, chara.m_Def.m_bFaceRight, 0);
}

int32_t DrawDyingCharacter(Character&, DDSURFACEDATA*, int32_t)
{
    return 1;
}

void AdvanceCharacter(Character&, int32_t) {}
