// The frame draw of the play scene: the layers of one play frame in their order,
// the backgrounds and map blocks, the pictures, the hero's and the characters'
// draws with the ends of their defeats, and the caption of a test play.
#include "game/play/PlayScene.h"

#include <algorithm>
#include <iterator>

#include "game/play/GraphicSource.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "datamodel/SystemData.h"
#include "library/core/DbcsText.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

namespace {
// This fill colour clears the screen when no background is shown.
const int32_t CLEAR_COLOUR = 16;
// With stage depth in use, levels 0 to 7 are drawn in turn, so higher levels land on top.
const int32_t DEPTH_LEVELS = 8;
// This caps the rows and columns of one background's tiling.
const int32_t TILE_LIMIT = 1000;
const int32_t CAPTION_Y = 456;
// These are indices into the project's terms list for the caption.
const int32_t TERM_TEST_PLAY = 25;
const int32_t TERM_COMMAND_LINE = 26;

bool HasPixels(const DDSURFACEDATA& sd)
{
    return sd.nWidth > 0 && sd.nHeight > 0;
}

// A value wrapped into 0 .. size - 1.
int32_t Wrap(int32_t n, int32_t nSize)
{
    // Example: Wrap(-5, 32) gives r = -5, so the result is 27. The callers pass only sizes already
    // checked by HasPixels.
    const int32_t r = n % nSize;
    return r < 0 ? r + nSize : r;
}

double WrapOffset(double d, int32_t nSize)
{
    // The size is added or subtracted at most once: -3 with size 100 gives 97.
    if (nSize <= 0) return d;
    if (d < 0) d += nSize;
    else if (d >= nSize) d -= nSize;
    return d;
}

// A shot's depth level is its shot block's (a shot made without one: the first).
int32_t ShotDepth(const ShotObject& shot)
{
    return shot.m_Params ? shot.Params().m_z : 0;
}

bool OnScreen(GameObject& object)
{
    // The screen rectangle is updated only for objects that are on screen.
    if (!object.IsOnScreen()) return false;
    object.UpdateScreenRect();
    return true;
}
}  // namespace

void PlayScene::DrawFrame(int32_t bAdvance, int32_t bFrozen, int32_t bStepStatus, int32_t bCaption)
{
    if (!Initialised) return;
    DDSURFACEDATA* lpBack = &BackBuffer;
    // A running screen effect switches drawing to the virtual back buffer.
    if (m_ScreenEffect.m_nId != 0) DDSetVirtualBackBuffer(1);
    ScrollBackgrounds();
    DrawBackgrounds(lpBack, 0);
    // While paused with objects hidden, only the back and front backgrounds and the screen colour
    // are drawn.
    if (!bAdvance && m_nState == PLAY_PAUSE && ProjectSystemData.m_bHideObjectsOnPause) {
        DrawBackgrounds(lpBack, 1);
        m_ScreenColour.Draw(bFrozen);
        return;
    }
    DrawPictures(lpBack, 0, bFrozen);
    DrawMapBlocks(lpBack, 0);
    if (CurrentStage.m_bUseZ) {
        for (int32_t d = 0; d < DEPTH_LEVELS; ++d) DrawObjects(bFrozen, d);
    } else {
        DrawObjects(bFrozen, -1);
    }
    DrawBackgrounds(lpBack, 1);
    DrawMapBlocks(lpBack, 1);
    DrawDarkness(lpBack);
    DrawPictures(lpBack, 1, bFrozen);
    // An effect or message whose draw returns true is finished and is erased.
    for (auto it = m_EffectList.begin(); it != m_EffectList.end();)
        it = DrawEffect(**it, bFrozen) ? m_EffectList.erase(it) : std::next(it);
    for (auto it = m_TextList.begin(); it != m_TextList.end();)
        it = DrawMessage(**it, bFrozen) ? m_TextList.erase(it) : std::next(it);
    ScreenEffectDispatch(bFrozen);
    DrawStatusWindow(lpBack);
    DrawTimeLimit(lpBack, bStepStatus);
    if (bCaption) DrawCaption();
    CycleInvincibleColours();
    m_ScreenColour.Draw(bFrozen);
}

// The hero, the items, the characters and the shots of one depth (-1: all).
void PlayScene::DrawObjects(int32_t bFrozen, int32_t nDepth)
{
    Hero* pHero = PlayerHero();
    if (pHero && (nDepth < 0 || pHero->m_Def.m_cZ == nDepth)) DrawHero(bFrozen);
    if (m_nState < 0) return;  // the hero's defeat ended the stage's run
    for (auto& pItem : ItemList) {
        if (nDepth >= 0 && pItem->m_Def.m_cZ != nDepth) continue;
        // An item whose appearance conditions do not hold is not active: not drawn.
        if (pItem->m_bActive && OnScreen(*pItem)) DrawItem(*pItem, bFrozen);
    }
    // The iterator moves on before the draw, because RemoveCharacter may erase the current
    // element.
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        NpcCharacter& chara = **it;
        ++it;
        if (nDepth >= 0 && chara.m_Def.m_cZ != nDepth) continue;
        if (DrawCharacter(chara, bFrozen)) RemoveCharacter(&chara);
    }
    for (auto& pShot : m_ShotList) {
        if (nDepth >= 0 && ShotDepth(*pShot) != nDepth) continue;
        if (OnScreen(*pShot)) DrawShot(*pShot, bFrozen);
    }
}

void PlayScene::ScrollBackgrounds()
{
    // Backgrounds beyond the stage's surface slots are ignored.
    const int32_t nCount = std::min<int32_t>(CurrentStage.m_cgBackground.Count(), SURFACE_STAGE_BACK_COUNT);
    for (int32_t i = 0; i < nCount; ++i) {
        const StageBackgroundRecord& bg = CurrentStage.m_cgBackground[i];
        const DDSURFACEDATA& sd = GameSurfaces[SURFACE_STAGE_BACK_FIRST + i];
        // Auto-scroll moves the offset by the scroll amount each frame, wrapped to the image size.
        if (bg.m_bAutoScrollX) m_dBackOffset[i][0] = WrapOffset(m_dBackOffset[i][0] - bg.m_dScrollX, sd.nWidth);
        if (bg.m_bAutoScrollY) m_dBackOffset[i][1] = WrapOffset(m_dBackOffset[i][1] - bg.m_dScrollY, sd.nHeight);
    }
}

void PlayScene::DrawBackgrounds(DDSURFACEDATA* lpSurface, int32_t nLayer)
{
    const int32_t nCount = std::min<int32_t>(CurrentStage.m_cgBackground.Count(), SURFACE_STAGE_BACK_COUNT);
    bool bAny = false;
    for (int32_t i = 0; i < nCount; ++i) bAny = bAny || CurrentStage.m_cgBackground[i].m_bShown;
    // When no background is shown, layer 0 only clears the screen.
    if (nLayer == 0 && !bAny) {
        DDFillSurface(lpSurface, CLEAR_COLOUR);
        return;
    }
    const double dViewX = m_ScrollX.m_dPos, dViewY = m_ScrollY.m_dPos;
    for (int32_t i = 0; i < nCount; ++i) {
        const StageBackgroundRecord& bg = CurrentStage.m_cgBackground[i];
        if (!bg.m_bShown || (bg.m_bFront ? 1 : 0) != nLayer) continue;
        if (bg.m_bColourFill) {
            DDFillSurface(lpSurface, static_cast<uint32_t>(bg.m_nColour));
            continue;
        }
        DDSURFACEDATA* lpImage = &GameSurfaces[SURFACE_STAGE_BACK_FIRST + i];
        if (!HasPixels(*lpImage)) continue;
        // Auto-scrolled images follow the view plus their offset. The others take the rounded view
        // less the margin, times the scroll factor: with 200 dots left after the margin and factor
        // 0.5, x = 100.
        const int32_t x = bg.m_bAutoScrollX
                              ? static_cast<int32_t>(dViewX + m_dBackOffset[i][0] - MAP_MARGIN_DOTS)
                              : static_cast<int32_t>(static_cast<int32_t>(static_cast<int32_t>(dViewX + 0.5) -
                                                                          MAP_MARGIN_DOTS) * bg.m_dScrollX);
        const int32_t y = bg.m_bAutoScrollY
                              ? static_cast<int32_t>(dViewY + m_dBackOffset[i][1] - MAP_MARGIN_DOTS)
                              : static_cast<int32_t>(static_cast<int32_t>(dViewY - MAP_MARGIN_DOTS) * bg.m_dScrollY);
        const int32_t w = lpImage->nWidth, h = lpImage->nHeight;
        const int32_t nFlags = i == 0 ? 0 : 1;  // the first background is opaque
        int32_t nRows = 0;
        // Tiling starts at minus the wrapped position: y 100 with height 64 starts rows at -36,
        // 28, 92 and on, below the screen height.
        for (int32_t dy = -Wrap(y, h); dy < ScreenHeight && nRows < TILE_LIMIT; dy += h, ++nRows) {
            int32_t nColumns = 0;
            for (int32_t dx = -Wrap(x, w); dx < ScreenWidth && nColumns < TILE_LIMIT; dx += w, ++nColumns)
                DDBlt(lpSurface, dx, dy, w, h, lpImage, 0, 0, nFlags);
        }
    }
}

void PlayScene::DrawMapBlocks(DDSURFACEDATA* lpSurface, int32_t nLayer)
{
    const int32_t nViewX = static_cast<int32_t>(m_ScrollX.m_dPos), nViewY = static_cast<int32_t>(m_ScrollY.m_dPos);
    // Cells are 32 dots. Sixteen rows and 21 columns from the first visible cell cover the view.
    const int32_t nFirstColumn = nViewX >> 5, nFirstRow = nViewY >> 5;
    for (int32_t r = nFirstRow; r <= nFirstRow + 15; ++r) {
        if (r < 0 || r >= m_ScrollY.m_nCells) continue;
        for (int32_t c = nFirstColumn; c <= nFirstColumn + 20; ++c) {
            if (c < 0 || c >= m_ScrollX.m_nCells) continue;
            // A row's stride is 2 to the power m_nShift cells.
            const int32_t nCell = c + (r << m_ScrollX.m_nShift);
            if (nCell >= MapCells.Count()) continue;
            MapCell& cell = MapCells[nCell];
            // Empty cells, hidden cells, cells of the other layer and blocks whose conditions fail
            // are skipped.
            if (!cell.m_nBlock || cell.m_cHidden || (cell.m_Block.m_bFrontOfChara ? 1 : 0) != nLayer) continue;
            if (!BlockConditionsHold(nCell)) continue;
            const cEdBlock& block = cell.m_Block;
            // Example: view x 100 gives first column 3 and offset 4, so that column is drawn at x
            // = -4.
            const int32_t x = (c - nFirstColumn) * 32 - (nViewX & 31), y = (r - nFirstRow) * 32 - (nViewY & 31);
            // The third graphic field is the cell of the block's picture on a
            // character sheet or a character-specific bitmap.
            DrawGraphicCell(lpSurface, x, y, 0, block.m_cGraphicKind, block.m_nGraphicNo, block.m_nFrameCount, 0, 0);
            if (block.m_cEmblemShow == 1) DrawOverlayCell(lpSurface, x, y, block.m_nEmblemNo);
        }
    }
}

void PlayScene::DrawPictures(DDSURFACEDATA*, int32_t nLayer, int32_t bFrozen)
{
    for (auto it = m_PictureList.begin(); it != m_PictureList.end();) {
        if (PictureLayer(**it) != nLayer) {
            ++it;
            continue;
        }
        // A picture is erased when its draw returns true.
        it = DrawPicture(**it, bFrozen) ? m_PictureList.erase(it) : std::next(it);
    }
}

int32_t PlayScene::DrawHero(int32_t bFrozen)
{
    Hero* pHero = PlayerHero();
    if (!pHero) return 0;
    pHero->UpdateScreenRect();
    if (!pHero->m_bDead) {
        pHero->DrawWithHitBoxes(&BackBuffer, bFrozen);  // the boxes the stage asks to show
        DrawCharacterGauges(*pHero, &BackBuffer);
        return 0;
    }
    // A return of 1 tells the caller that the hero's defeat ended.
    if (!pHero->DrawDying(&BackBuffer, bFrozen)) return 0;
    EndHeroDefeat();
    return 1;
}

// The hero's defeat drawing is over: play again from the stage start, continue
// or end the game.
void PlayScene::EndHeroDefeat()
{
    // Play mode 3 always goes back to the stage start.
    if (g_SceneManager.m_nPlayMode == 3) {
        RestoreStageStart(1);
        SetStage(1, 1);
        m_nState = PLAY_INTRO;
        return;
    }
    // With no life to use, the game moves to its end screen.
    if (!UseLife()) {
        m_nState = PLAY_END_SCREEN;
        return;
    }
    if (CurrentStage.m_bStatusFromStock) ResetStockAfterDeath();
    RestoreStageStart(0);
    // Mode 0 with return-to-map set goes to the continue state instead of replaying.
    if (g_SceneManager.m_nPlayMode == 0 && ProjectSystemData.m_bReturnToMapOnDeath) {
        m_nSubStep = 0;
        m_nState = PLAY_CONTINUE;
        return;
    }
    SetStage(1, 0);
    m_nState = PLAY_INTRO;
}

int32_t PlayScene::DrawCharacter(NpcCharacter& chara, int32_t bFrozen)
{
    chara.UpdateScreenRect();
    // A nonzero result from the defeat draw makes DrawObjects remove the character.
    if (chara.m_bDead) return chara.DrawDying(&BackBuffer, bFrozen);
    // A character whose appearance conditions do not hold is not active: it is
    // neither drawn nor animated.
    if (!chara.m_bActive) return 0;
    if (chara.IsOnScreen()) {
        // A transparent character is animated and gets its gauges, but its body and held item are
        // not drawn.
        if (chara.m_Def.m_bTransparent) {
            chara.CurrentAnimeFrame(bFrozen);
            chara.AdvanceCharaEffect(bFrozen);
            DrawCharacterGauges(chara, &BackBuffer);
        } else {
            chara.Draw(&BackBuffer, bFrozen);
            DrawCharacterGauges(chara, &BackBuffer);
            DrawHeldItem(chara, &BackBuffer);
        }
    } else {
        // Off-screen characters still advance their animation and effect.
        chara.CurrentAnimeFrame(bFrozen);
        chara.AdvanceCharaEffect(bFrozen);
    }
    return 0;
}

void PlayScene::DrawCaption()
{
    // A startup stage takes the command-line caption before a test play's caption.
    const int32_t nTerm = bStartupStage ? TERM_COMMAND_LINE : (bTestPlay ? TERM_TEST_PLAY : -1);
    if (nTerm < 0 || nTerm >= ProjectSystemData.m_cgTerms.Count()) return;
    const char* szText = ProjectSystemData.m_cgTerms[nTerm].c_str();
    // Each counted character is centred as 16 dots wide: 10 characters start at x = 240.
    GameFonts[1].Draw(&BackBuffer, 320 - CountChars(szText) * 16 / 2, CAPTION_Y, szText, 0);
}
