// A character in the frame: the cell it shows (graphic, offsets, animation frame),
// its draw through the character-effect table, its mark, its defeat drawing, and
// the animation runs started by its flows.
#include <climits>

#include "game/play/CharaEffectDraw.h"
#include "game/play/Character.h"
#include "game/play/GraphicSource.h"
#include "game/base/GameGlobals.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SceneManager.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/SystemData.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

namespace {
const int32_t CELL = 32;
const int32_t SURFACE_MARK = 43, SURFACE_MARK_COPY = 44;
const int8_t EMBLEM_MARK = 1;

// True only when the run's current pattern index lies inside its pattern table and that pattern
// holds at least one frame.
bool HasFrames(const AnimePattern& anime)
{
    const int32_t n = anime.Pattern();
    return n >= 0 && n < anime.PatternCount() && anime.Patterns()[n].Count() > 0;
}
}  // namespace

// Returns the cell number: the graphic shift plus the anime set's fly, block and invincible frame
// shifts that apply, for example 2 + fly 4 + invincible 8 = 14. An anime set index outside the
// table adds nothing. It also fills the source's modulation fields.
int32_t Character::GraphicNumber(DrawSource& source) const
{
    int32_t nNumber = m_Def.m_nGraphicShift;
    const CheckedVector<AnimeSetRecord>& sets = ProjectDatabases.m_cgAnimeSet;
    if (m_Def.m_nAnimeSet >= 0 && m_Def.m_nAnimeSet < sets.Count()) {
        const AnimeSetRecord& set = sets[m_Def.m_nAnimeSet];
        if (m_Def.m_cFly) nNumber += set.m_nFlyFrameShift;
        if (m_Def.m_bBlock) nNumber += set.m_nBlockFrameShift;
        if (m_nInvincible) nNumber += set.m_nInvincibleFrameShift;
    }
    // Modulation is on only while invincible, under Direct3D, with the system flag set and a
    // colour from 1 to INVINCIBLE_COLOUR_COUNT. Otherwise both modulation values are zeroed.
    const int32_t nColour = m_Def.m_cInvincibleEffect;
    source.bModulate = m_nInvincible && UseDirect3D && ProjectSystemData.m_bInvincibleEffect && nColour > 0 &&
                       nColour <= INVINCIBLE_COLOUR_COUNT;
    source.nModulate[0] = source.bModulate ? InvincibleColours[nColour].nColor : 0;
    source.nModulate[1] = source.bModulate ? InvincibleColours[nColour].nBlendMode : 0;
    return nNumber;
}

// GraphicNumber writes into a scratch source. Its modulation values are copied in after Set, so
// they are what the source ends with.
void Character::BuildDrawSource(DrawSource& source, int32_t nFrame) const
{
    DrawSource modulation;
    const int32_t nCell = GraphicNumber(modulation);
    source.Set(DRAW_TYPE_CHARACTER, m_Def.m_cGraphicKind, m_Draw.m_nGraphic, nCell, m_bFacingRight, nFrame);
    source.bModulate = modulation.bModulate;
    source.nModulate[0] = modulation.nModulate[0];
    source.nModulate[1] = modulation.nModulate[1];
}

void Character::Draw(DDSURFACEDATA* lpSurface, int32_t bNoStep)
{
    // The frame is taken before the transparent check, so animations and runs still step while the
    // character is not drawn.
    const int32_t nFrame = CurrentAnimeFrame(bNoStep);
    if (m_Def.m_bTransparent) {
        AdvanceCharaEffect(bNoStep);
        return;
    }
    UpdateScreenRect();
    DrawSource source;
    BuildDrawSource(source, nFrame);
    // When the effect reports it has finished, its id is cleared so it does not run again.
    if (RunCharaEffect(*this, lpSurface, source, bNoStep, 1)) m_Effect.m_nId = 0;
    if (m_Def.m_cEmblemShow != EMBLEM_MARK) return;
    const DrawRect& r = m_Draw.m_Rect;
    // The emblem number picks a 32-dot cell, 15 per column. Emblem 17 gives sx = 1 * 32 = 32 and
    // sy = 2 * 32 = 64.
    const int32_t sx = m_Def.m_nEmblemNo / 15 * CELL, sy = m_Def.m_nEmblemNo % 15 * CELL;
    // A giant character gets the mark stretched over its whole draw rectangle from the copy
    // surface. Others get one unscaled cell.
    if (GiantSize() > 1)
        DDBltCore(lpSurface, r.m_nScrLeft, r.m_nScrTop, r.m_nDrawWidth, r.m_nDrawHeight, &GameSurfaces[SURFACE_MARK_COPY],
                  sx, sy, CELL, CELL, 1);
    else
        DDBlt(lpSurface, r.m_nScrLeft, r.m_nScrTop, CELL, CELL, &GameSurfaces[SURFACE_MARK], sx, sy, 1);
}

// Returns 1 once the defeat drawing is over, and 0 while it must still be drawn.
int32_t Character::DrawDying(DDSURFACEDATA* lpSurface, int32_t bHoldEnd)
{
    DrawSource source;
    BuildDrawSource(source, 0);
    if (m_Effect.m_nId != 0) {
        if (!RunCharaEffect(*this, lpSurface, source, bHoldEnd, 1)) return 0;
        m_Effect.m_nId = 0;
        // A computer-controlled character is over with its effect; the hero still
        // waits its second below.
        return m_nController != 0 ? 1 : 0;
    }
    if (m_nController != 0) return 1;
    if (bHoldEnd) return 0;
    // The hero counts frames until more than one frame rate's worth has passed. At 60 frames per
    // second it finishes on the 61st call. With bHoldEnd set, counting stops.
    return ++m_nDeathFrames > g_SceneManager.m_nFrameRate ? 1 : 0;
}

void Character::AdvanceCharaEffect(int32_t bNoStep)
{
    DrawSource source;
    BuildDrawSource(source, 0);
    if (RunCharaEffect(*this, nullptr, source, bNoStep, 0)) m_Effect.m_nId = 0;
}

// Steps the character's own animation and every unpaused run unless bNoStep is set, then returns
// the frame of the chosen run, or of the character's own animation if no run is chosen.
int32_t Character::CurrentAnimeFrame(int32_t bNoStep)
{
    if (!bNoStep) {
        m_Draw.m_Anime.Step();
        for (auto it = m_lsAnimeRuns.begin(); it != m_lsAnimeRuns.end();) {
            if (it->m_bPaused) {
                ++it;
                continue;
            }
            // A run whose animation has no frames ends at once.
            if (!HasFrames(it->m_Anime) || it->m_Anime.Step() == -4) {
                it = m_lsAnimeRuns.erase(it);
                continue;
            }
            // Hold counts down once per stepped frame and can go below zero.
            --it->m_nHold;
            ++it;
        }
    }
    // An unpaused plain run is taken only while nothing is chosen. An extend run with a smaller
    // hold replaces it. Example: with plain A, extend B with hold 3, and extend C with hold -1, C
    // wins. After a second extend run settles the choice, later runs win only with a hold that is
    // at most 0 and larger than the chosen one.
    AnimeRun* pChosen = nullptr;
    int32_t h = INT32_MAX;
    bool bSettled = false;
    for (AnimeRun& run : m_lsAnimeRuns) {
        if (run.m_bPaused) continue;
        const int32_t k = run.m_nHold;
        if (bSettled) {
            if (k <= 0 && k > h) {
                pChosen = &run;
                h = k;
            }
        } else if (run.m_bExtend) {
            if (k <= 0 && h <= 0) {
                pChosen = &run;
                h = k;
                bSettled = true;
            } else if (k < h) {
                pChosen = &run;
                h = k;
            }
        } else if (!pChosen) {
            pChosen = &run;
            h = INT32_MAX;
        }
    }
    return pChosen ? pChosen->m_Anime.Frame() : m_Draw.m_Anime.Frame();
}

void Character::RemoveAnimeRuns(int32_t nKey)
{
    m_lsAnimeRuns.remove_if([nKey](const AnimeRun& run) { return run.m_nKey == nKey; });
}

void Character::PauseAnimeRuns(int32_t nKey)
{
    for (auto it = m_lsAnimeRuns.begin(); it != m_lsAnimeRuns.end();) {
        if (it->m_nKey != nKey) {
            ++it;
        } else if (it->m_nLength + it->m_nHold - 1 < 0) {
            it = m_lsAnimeRuns.erase(it);
        } else {
            it->m_bPaused = 1;
            ++it;
        }
    }
}

void Character::ResumeAnimeRuns(int32_t nKey)
{
    for (AnimeRun& run : m_lsAnimeRuns)
        if (run.m_nKey == nKey) run.m_bPaused = 0;
}

// Copies the draw rectangle's size from the first source surface to the work surface's origin. The
// blend colour is used only when modulation is on.
void Character::DrawToWork(DDSURFACEDATA* lpWork, const DrawSource& source) const
{
    const DrawRect& r = m_Draw.m_Rect;
    const DDBLTCOLOR colour = {static_cast<uint32_t>(source.nModulate[0]), source.nModulate[1]};
    if (source.bModulate) DDBltEx(lpWork, 0, 0, r.m_nDrawWidth, r.m_nDrawHeight, source.lpSurface[0], source.x,
                                  source.y, 1, colour);
    else DDBlt(lpWork, 0, 0, r.m_nDrawWidth, r.m_nDrawHeight, source.lpSurface[0], source.x, source.y, 1);
}

void Character::DrawScaledToWork(DDSURFACEDATA* lpWork, const DrawSource& source) const
{
    const DrawRect& r = m_Draw.m_Rect;
    const int32_t z = source.bGiant ? source.nSize : 1;
    const int32_t nWidth = z * r.m_nBaseDrawWidth, nHeight = z * r.m_nBaseDrawHeight;
    // The scaled copy from the second surface is used when the source's scale differs from the
    // character's giant size or the character is giant. Otherwise the plain copy is used.
    if (GiantSize() != z || GiantSize() > 1) {
        DDBltCore(lpWork, 0, 0, r.m_nDrawWidth, r.m_nDrawHeight, source.lpSurface[1], source.x, source.y, nWidth,
                  nHeight, 1);
        return;
    }
    DrawToWork(lpWork, source);
}
