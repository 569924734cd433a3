// A character's HP and SP, the gauges that show their changes, damage from bodies
// and shots, the invincibility after damage, and the defeat.
#include <algorithm>

#include "game/play/Character.h"
#include "game/play/StatusKinds.h"
#include "game/play/EffectObject.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotObject.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "library/draw/DrawBlit.h"

namespace {

// Trigger numbers passed to FireTrigger by the damage and defeat paths.
const int32_t TRIGGER_DAMAGED = 1, TRIGGER_IMPACTED = 2, TRIGGER_DEFEATED = 3;
const int32_t GAUGE_WIDTH = 50;
// A gauge shows for 120 frames; its change slides away only during the first 60 of them.
const int32_t GAUGE_FRAMES = 120, GAUGE_SLIDE_FRAMES = 60;
const int32_t SURFACE_ACCESSORY = 49;
const int32_t ITEM_RESULT_CLEAR = 1;

// The gauge rows of the two layouts of the accessory bitmap.
struct GaugeLayout {
    int32_t m_nRow, m_nSpacing, m_nLossRow;
};
// DrawGauge picks the tall layout when the accessory bitmap is over 208 rows high.
const GaugeLayout GAUGE_SHORT = {128, 16, 176};
const GaugeLayout GAUGE_TALL = {208, 2, 214};

int32_t LogicStepsNow()
{
    // Before a play scene exists, the stage's sub-step count is used.
    return g_pPlayScene ? g_pPlayScene->LogicSteps() : CurrentStage.m_nSubSteps;
}

// The damage of a power against a defence: a positive power less the defence,
// within 0..999999; a non-positive power as it is (a negative one heals). The
// HP change is its negation, kept within the int32 range.
int32_t DamageDelta(int32_t nPower, int32_t nDefence)
{
    // Computed in 64 bits so negating INT32_MIN cannot overflow. Examples with defence 10: power
    // 30 gives −20, power 5 gives 0, power −15 gives +15.
    int64_t p = nPower;
    if (p > 0) p = ClampStatus(p - nDefence, 0, STATUS_VALUE_MAX);
    return static_cast<int32_t>(ClampStatus(-p, INT32_MIN, INT32_MAX));
}

// The gauge animation of a change of nDelta to nValue out of nMax (no gauge for a
// maximum of 0 or less).
void StartGauge(GaugeAnim& g, int32_t nDelta, int32_t nValue, int32_t nMax)
{
    // No change or no maximum leaves the gauge, and any animation already running, untouched.
    if (nDelta == 0 || nMax <= 0) return;
    g.m_nFramesLeft = GAUGE_FRAMES;
    // Example: 30 of 60 after a −10 change gives a 25-pixel bar, sliding −8.33 and about −0.139
    // per frame.
    g.m_nBarWidth = static_cast<int32_t>(static_cast<int64_t>(nValue) * GAUGE_WIDTH / nMax);
    g.m_dSliding = static_cast<double>(nDelta) * GAUGE_WIDTH / nMax;
    g.m_dSlidePerFrame = g.m_dSliding * (1.0 / GAUGE_SLIDE_FRAMES);
}

void DrawGauge(DDSURFACEDATA* lpSurface, GaugeAnim& g, int32_t x, int32_t y, int32_t sx)
{
    DDSURFACEDATA* pSrc = &GameSurfaces[SURFACE_ACCESSORY];
    const GaugeLayout& l = pSrc->nHeight > 208 ? GAUGE_TALL : GAUGE_SHORT;
    DDBlt(lpSurface, x, y, GAUGE_WIDTH, 2, pSrc, sx, l.m_nRow, 1);
    const int32_t w = g.m_nBarWidth;
    // Bars of 16 pixels or less use the row two spacings down, wider bars the row one spacing
    // down.
    if (w > 0) DDBlt(lpSurface, x, y, w, 2, pSrc, sx, w <= 16 ? l.m_nRow + 2 * l.m_nSpacing : l.m_nRow + l.m_nSpacing, 1);
    const int32_t c = static_cast<int32_t>(g.m_dSliding);
    if (g.m_dSliding >= 0.0) {
        // A gain is drawn over the last c pixels of the bar; a loss is drawn past the bar's right
        // end from the loss row. The cast truncates toward zero.
        if (c > 0) DDBlt(lpSurface, x + w - c, y, c, 2, pSrc, sx, l.m_nRow + 4 * l.m_nSpacing, 1);
    } else if (c < 0) {
        DDBlt(lpSurface, x + w, y, -c, 2, pSrc, sx, l.m_nLossRow, 1);
    }
    --g.m_nFramesLeft;
    // Once fewer than 60 frames remain, the slide part is gone and only the bar shows.
    if (g.m_nFramesLeft < GAUGE_SLIDE_FRAMES) {
        g.m_dSliding = 0.0;
        return;
    }
    // Toward 0 by the slide, never past it.
    const double d = g.m_dSliding - g.m_dSlidePerFrame;
    // If a step would cross zero, the slide stops at 0 instead.
    g.m_dSliding = (g.m_dSliding > 0.0) == (d > 0.0) ? d : 0.0;
}

// The hit effect where the two boxes meet, at the attacker's size (outside 1..10:
// 1), added to the play scene's effects.
void SpawnHitEffect(int32_t nEffect, int32_t nSize, const HitBox& a, const HitBox& b)
{
    if (!g_pPlayScene) return;
    // An out-of-range attacker size draws the effect at size 1.
    if (nSize < 1 || nSize > 10) nSize = 1;
    g_pPlayScene->m_EffectList.push_back(std::unique_ptr<GameObject>(new EffectObject(nEffect, a, b, nSize)));
}

}  // namespace

int32_t Character::ChangeHp(int32_t nDelta, int32_t bForce, int32_t bShowGauge)
{
    // An invincible definition ignores a non-forced loss or zero change and reports no defeat.
    if (!bForce && nDelta <= 0 && m_Def.m_cInvincible != 0) return 0;
    const int64_t nMax = std::max<int64_t>(m_Def.m_nHP, 0);
    int64_t d = nDelta;
    // Gains are capped at the room left; example: HP 90, maximum 100, +30 applies +10. Losses are
    // only clamped at 0.
    if (d > 0) d = std::min<int64_t>(d, nMax - m_nHp);
    const int32_t nOld = m_nHp;
    m_nHp = static_cast<int32_t>(ClampStatus(static_cast<int64_t>(m_nHp) + d, 0, nMax));
    // Reaching 0 reports defeat without starting a gauge.
    if (m_nHp <= 0) {
        m_nHp = 0;
        return 1;
    }
    if (bShowGauge) ShowHpChange(m_nHp - nOld);
    return 0;
}

void Character::ShowHpChange(int32_t nDelta)
{
    StartGauge(m_HpGauge, nDelta, m_nHp, m_Def.m_nHP);
}

int32_t Character::ChangeSp(int32_t nDelta, int32_t bShowGauge)
{
    const int64_t nMax = std::max<int64_t>(m_Def.m_nSP, 0);
    int64_t d = nDelta;
    if (d > 0) d = std::min<int64_t>(d, nMax - m_nSp);
    const int32_t nOld = m_nSp;
    m_nSp = static_cast<int32_t>(ClampStatus(static_cast<int64_t>(m_nSp) + d, 0, nMax));
    // A maximum of 0 or less reports 1 after SP is clamped to 0, with no gauge.
    if (m_Def.m_nSP <= 0) return 1;
    if (bShowGauge) ShowSpChange(m_nSp - nOld);
    return 0;
}

void Character::ShowSpChange(int32_t nDelta)
{
    StartGauge(m_SpGauge, nDelta, m_nSp, m_Def.m_nSP);
}

void Character::StartInvincibility()
{
    // Controller 0 uses the hero wait, others the enemy wait; example: wait 30 with 4 logic steps
    // gives 120 steps.
    const int32_t nTime = m_nController == 0 ? CurrentStage.m_nHeroDamageWait : CurrentStage.m_nEnemyDamageWait;
    m_nInvincible = static_cast<int32_t>(ClampStatus(static_cast<int64_t>(nTime) * LogicStepsNow(), 0, INT32_MAX));
}

void Character::StartInvincibilityFrom(int32_t nAttacker)
{
    // The general window restarts too, and a new entry is appended even if this attacker already
    // has one.
    StartInvincibility();
    const int32_t nTime =
        m_nController == 0 ? CurrentStage.m_nHeroSameCharaWait : CurrentStage.m_nEnemySameCharaWait;
    RecentAttacker entry;
    entry.m_nAttacker = nAttacker;
    entry.m_nStepsLeft = static_cast<int32_t>(ClampStatus(static_cast<int64_t>(nTime) * LogicStepsNow(), 0, INT32_MAX));
    m_lsRecentAttackers.push_back(entry);
}

void Character::TickInvincibility()
{
    if (m_nInvincible > 0) --m_nInvincible;
    for (auto it = m_lsRecentAttackers.begin(); it != m_lsRecentAttackers.end();) {
        // An entry that starts at 0 steps is dropped on the first tick.
        if (--it->m_nStepsLeft <= 0) it = m_lsRecentAttackers.erase(it);
        else ++it;
    }
}

bool Character::IsImmuneTo(int32_t nAttacker) const
{
    // The general window makes every attacker count as immune.
    if (IsInvincible()) return true;
    for (const RecentAttacker& a : m_lsRecentAttackers)
        if (a.m_nAttacker == nAttacker) return true;
    return false;
}

int32_t Character::TakeBodyAttack(Character& attacker)
{
    const cEdChara& a = attacker.m_Def;
    // HP first, then effect, knock-back and triggers, which still run when the HP change reports
    // defeat.
    const int32_t nResult = ChangeHp(DamageDelta(a.m_nBodyPower, m_Def.m_nDefense), 0, 1);
    if (a.m_nBodyEffect != 0)
        SpawnHitEffect(a.m_nBodyEffect, attacker.GiantSize(), m_BodyBox, attacker.m_BodyBox);
    ImpactFromCharacter(attacker);
    // The damaged trigger fires for any nonzero power, even one that defence reduced to 0 damage.
    if (a.m_nBodyPower != 0) FireTrigger(TRIGGER_DAMAGED);
    if (a.m_cBodyImpact != 0) FireTrigger(TRIGGER_IMPACTED);
    return nResult;
}

int32_t Character::TakeShotHit(ShotObject& shot)
{
    const cEdShot& s = shot.Params();
    const int32_t nResult = ChangeHp(DamageDelta(s.m_power, m_Def.m_nDefense), 0, 1);
    // A shot meets the character's shot box, not its body box.
    if (s.m_effect != 0) SpawnHitEffect(s.m_effect, shot.m_nSize, m_ShotBox, shot.m_CharaBox);
    ImpactFromShot(shot);
    if (s.m_power != 0) FireTrigger(TRIGGER_DAMAGED);
    if (s.m_impact != 0) FireTrigger(TRIGGER_IMPACTED);
    return nResult;
}

void Character::ImpactFromShot(const ShotObject& shot)
{
    // A sword pushes one unit horizontally along its facing; other shots push by their step
    // speeds.
    if (shot.IsSword()) ApplyImpact(shot.Params().m_impact, shot.m_bFacingRight ? 1.0 : -1.0, 0.0);
    else ApplyImpact(shot.Params().m_impact, shot.m_dSpeedX, shot.m_dSpeedY);
}

int32_t Character::Die()
{
    FireTrigger(TRIGGER_DEFEATED);
    // The death run comes after the defeated trigger so flows it started can run.
    RunFlows(1);
    g_SaveData.m_nScore = static_cast<int32_t>(
        ClampStatus(static_cast<int64_t>(g_SaveData.m_nScore) + m_Def.m_nScore, 0, STATUS_VALUE_MAX));
    int32_t nItemResult = 0;
    ItemObject* pItem = GetHeldItem();
    Hero* pHero = PlayerHero();
    // A held item is applied to the hero, not to this character.
    if (pItem && pHero && g_pPlayScene) nItemResult = g_pPlayScene->ApplyItemToCharacter(*pHero, pItem->m_Def);
    // When cut short, the character keeps its links, is not marked dead and starts no death
    // effect.
    if ((g_pPlayScene && g_pPlayScene->m_nEndRequest == 1) || nItemResult == ITEM_RESULT_CLEAR) return 1;
    ReleaseLinks();
    m_bDead = 1;
    m_Effect.Start(m_Def.m_nDeathEffect, m_Def.m_cDeathEffectRun, 0);
    return 0;
}

void Character::DrawHpGauge(DDSURFACEDATA* lpSurface)
{
    if (m_HpGauge.m_nFramesLeft <= 0 || m_bDead) return;
    const DrawRect& r = m_Draw.m_Rect;
    // Centred over the character (25 is half the 50-pixel width), 3 dots above its top; the SP
    // gauge sits 7 above and reads source column 64.
    DrawGauge(lpSurface, m_HpGauge, r.m_nScrLeft + (r.m_nDrawWidth >> 1) - 25, r.m_nScrTop - 3, 0);
}

void Character::DrawSpGauge(DDSURFACEDATA* lpSurface)
{
    if (m_SpGauge.m_nFramesLeft <= 0 || m_bDead) return;
    const DrawRect& r = m_Draw.m_Rect;
    DrawGauge(lpSurface, m_SpGauge, r.m_nScrLeft + (r.m_nDrawWidth >> 1) - 25, r.m_nScrTop - 7, 64);
}

void PlayScene::DrawCharacterGauges(Character& chara, DDSURFACEDATA* lpSurface)
{
    chara.DrawHpGauge(lpSurface);
    chara.DrawSpGauge(lpSurface);
}
