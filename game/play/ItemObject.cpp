/*
 * Sets up, places, rescales and draws an item object built on GameObject. InitFromPlacement copies
 * the definition and sizes the hit box from the stage. The placing functions then set the position
 * in map dots and hold the item inside the world with ClampX and ClampY. Size() gives the
 * multiplier that decides the scale shift when placing and the blit used when drawing, and Draw
 * moves a two-cell animation on with each drawn frame.
 */
#include "game/play/ItemObject.h"

#include "game/play/CharacterLists.h"
#include "game/play/GraphicSource.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBlit.h"

namespace {
// The item animation: each of the two cells for this many drawn frames.
const int32_t ITEM_CELL_FRAMES = 16;
}  // namespace

void ItemObject::InitFromPlacement(int32_t nId, const cEdItem& def, int32_t bDirect)
{
    m_Def = def;
    // A size of 0 is stored as 1, so code reading m_cGiant directly also sees at least 1.
    if (m_Def.m_cGiant == 0) m_Def.m_cGiant = 1;
    int32_t nW = CurrentStage.m_nHitRange[HIT_ITEM_CHARA_W], nH = CurrentStage.m_nHitRange[HIT_ITEM_CHARA_H];
    // A stage range of 0 or less falls back to 32 dots. The box is centred in the 32 x 32 cell: a
    // width of 20 gives a left offset of 16 - 10 = 6.
    if (nW <= 0) nW = 32;
    if (nH <= 0) nH = 32;
    Setup(nId, 0, 0, 0, m_Def.m_nGraphicNo, nullptr, 0, 16 - nW / 2, 16 - nH / 2, nW, nH, 32, 32, 0, 1, 0);
    m_bScrollSync = 0;
    m_bDirect = bDirect;
    m_nFrameTick = 0;
    m_bAppearLatched = 0;
    // A direct item is made active at once and gets no scale; any other item has its scale set
    // from Size().
    if (bDirect) m_bActive = 1;
    else SetScale(Size(), 1);
}

void ItemObject::InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY)
{
    InitFromPlacement(nSerial, def, 0);
    const DrawRect& r = m_Draw.m_Rect;
    // Subtracting 16 centres the 32 x 32 picture on the point: dX 100 gives a left of 84 plus the
    // base draw offset.
    m_dX = dX - 16 + r.m_nBaseDrawOffX;
    m_dY = dY - 16 + r.m_nBaseDrawOffY;
    ApplyScaleShift(Size(), 1);
    ClampX(-1);
    ClampY(-1);
}

void ItemObject::PlaceAtCell(int32_t nColumn, int32_t nRow)
{
    const int32_t nMarginX = g_pPlayScene ? g_pPlayScene->m_ScrollX.m_nMargin : MAP_MARGIN_CELLS;
    const int32_t nMarginY = g_pPlayScene ? g_pPlayScene->m_ScrollY.m_nMargin : MAP_MARGIN_CELLS;
    // Cells are 32 dots, shifted by the scroll margin, which is taken from the scene when one
    // exists. Column 3 with a margin of 2 gives x = 160 plus the offset plus 0.5.
    m_dX = (nColumn + nMarginX) * 32 + m_Draw.m_Rect.m_nBaseDrawOffX + 0.5;
    m_dY = (nRow + nMarginY) * 32 + m_Draw.m_Rect.m_nBaseDrawOffY;
    ApplyScaleShift(Size(), 1);
    ClampX(2);
    ClampY(2);
}

void ItemObject::AdjustForScale(int32_t nNewMul, int32_t nOldMul)
{
    if (nNewMul == nOldMul) return;
    // The item moves up by the change in multiplier times its base height plus offset, so it grows
    // upward: from 1 to 2 with height 32 and offset 0 it moves 32 dots up.
    m_dY -= (nNewMul - nOldMul) * (m_nBaseHeight + m_Draw.m_Rect.m_nBaseDrawOffY);
    ClampY(2);
}

void ItemObject::Draw(DDSURFACEDATA* lpSurface, int32_t bPaused)
{
    if (m_Def.m_bTransparent) return;
    // The tick runs 0..31 and wraps. Only unpaused draws advance it, so a frozen frame keeps the
    // same cell.
    if (!bPaused && ++m_nFrameTick >= 2 * ITEM_CELL_FRAMES) m_nFrameTick = 0;
    // Ticks 0..15 pick cell 0 and ticks 16..31 pick cell 1.
    const int32_t nFrame = m_nFrameTick / ITEM_CELL_FRAMES;
    const DrawRect& r = m_Draw.m_Rect;
    DrawSource src;
    src.Set(DRAW_TYPE_ITEM, m_Def.m_cGraphicKind, m_Draw.m_nGraphic, m_Def.m_nFrameCount, 0, nFrame);
    if (!src.lpSurface[0] || !src.Inside()) src.SetFallback();
    const int32_t nSize = Size();
    const int32_t nImageSize = src.bGiant ? src.nSize : 1;
    // When the picture's own size differs from the item's size, the blit stretches a source of the
    // base size times the picture's size over the draw rectangle; without a surface nothing is
    // drawn.
    if (nImageSize != nSize && src.lpSurface[0]) {
        DDBltCore(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, src.lpSurface[0], src.x,
                  src.y, r.m_nBaseDrawWidth * nImageSize, r.m_nBaseDrawHeight * nImageSize, 1);
    } else if (src.lpSurface[0]) {
        DDBlt(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, src.lpSurface[0], src.x, src.y, 1);
    }
    if (m_Def.m_cEmblemShow == 1) {
        // A sized item gets the 32 x 32 emblem cell stretched over its draw rectangle; a size-1
        // item has the cell drawn as it is.
        if (nSize > 1) {
            int32_t sx, sy;
            OverlayCellSource(m_Def.m_nEmblemNo, sx, sy);
            DDBltCore(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight,
                      &GameSurfaces[OVERLAY_COPY_SURFACE], sx, sy, 32, 32, 1);
        } else {
            DrawOverlayCell(lpSurface, r.m_nScrLeft, r.m_nScrTop, m_Def.m_nEmblemNo);
        }
    }
}
