// The status stock: what the hero carries from a cleared stage to the next one,
// target by target as the project switches the 25 stock targets on.
#include <cstdint>

#include "datamodel/DatabaseSet.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"

namespace {

// The values index both the project's stock flag lists and m_vStockHeld, so this order is the
// order of those flags.
enum StockTarget : int32_t {
    STOCK_GRAPHIC,
    STOCK_ANIME_SET,
    STOCK_Z,
    STOCK_TRANSPARENT,
    STOCK_EFFECT,
    STOCK_FIXED_DIRECTION,
    STOCK_FLY,
    STOCK_INVINCIBLE,
    STOCK_GIANT,
    STOCK_SCROLL_SYNC,
    STOCK_SIGHT,
    STOCK_HP_LEFT,
    STOCK_SP_LEFT,
    STOCK_MAX_HP,
    STOCK_MAX_SP,
    STOCK_BODY_HIT_RANGE,
    STOCK_BODY_POWER,
    STOCK_BODY_IMPACT,
    STOCK_DEFENSE,
    STOCK_IMPACT_RESIST,
    STOCK_INERTIA_STOP,
    STOCK_FLOWS,
    STOCK_TIME_LEFT,
    STOCK_LIVES_LEFT,
    STOCK_BGM,
};

// A target past the end of the flag list counts as switched off.
bool ProjectFlag(const CheckedVector<int8_t>& cgFlags, int32_t nTarget)
{
    return nTarget < cgFlags.Count() && cgFlags[nTarget] != 0;
}

// The definition values of one target, from one definition into another (store
// and apply move the same fields, in opposite directions).
void CopyDefinitionTarget(int32_t nTarget, const cEdChara& from, cEdChara& to)
{
    // The time, lives and music targets, and the HP and SP left, are no fields of the definition:
    // they fall to the default case and are handled by the callers. STOCK_MAX_HP and STOCK_MAX_SP
    // copy the definition's m_nHP and m_nSP.
    switch (nTarget) {
    case STOCK_GRAPHIC:
        to.m_nGraphicNo = from.m_nGraphicNo;
        to.m_cGraphicKind = from.m_cGraphicKind;
        to.m_nGraphicShift = from.m_nGraphicShift;
        break;
    case STOCK_ANIME_SET: to.m_nAnimeSet = from.m_nAnimeSet; break;
    case STOCK_Z: to.m_cZ = from.m_cZ; break;
    case STOCK_TRANSPARENT: to.m_bTransparent = from.m_bTransparent; break;
    case STOCK_EFFECT:
        to.m_nStartEffect = from.m_nStartEffect;
        to.m_cStartEffectRun = from.m_cStartEffectRun;
        to.m_bStartEffectLoop = from.m_bStartEffectLoop;
        break;
    case STOCK_FIXED_DIRECTION: to.m_bFixedDirection = from.m_bFixedDirection; break;
    case STOCK_FLY: to.m_cFly = from.m_cFly; break;
    case STOCK_INVINCIBLE: to.m_cInvincible = from.m_cInvincible; break;
    case STOCK_GIANT: to.m_cGiant = from.m_cGiant; break;
    case STOCK_SCROLL_SYNC: to.m_bScrollSync = from.m_bScrollSync; break;
    case STOCK_SIGHT:
        to.m_cSightShape = from.m_cSightShape;
        to.m_cSightRange = from.m_cSightRange;
        break;
    case STOCK_MAX_HP: to.m_nHP = from.m_nHP; break;
    case STOCK_MAX_SP: to.m_nSP = from.m_nSP; break;
    case STOCK_BODY_HIT_RANGE: to.m_cBodyHitRange = from.m_cBodyHitRange; break;
    case STOCK_BODY_POWER: to.m_nBodyPower = from.m_nBodyPower; break;
    case STOCK_BODY_IMPACT: to.m_cBodyImpact = from.m_cBodyImpact; break;
    case STOCK_DEFENSE: to.m_nDefense = from.m_nDefense; break;
    case STOCK_IMPACT_RESIST: to.m_cImpactResist = from.m_cImpactResist; break;
    case STOCK_INERTIA_STOP: to.m_nInertiaStop = from.m_nInertiaStop; break;
    case STOCK_FLOWS: to.m_cgFlow = from.m_cgFlow; break;
    default: break;
    }
}

}  // namespace

// Only targets the project switches on are written and marked held. A switched-off target keeps
// whatever the entry held before, and its held mark is left unchanged.
void SaveData::StoreStock(int32_t nPlayer, const cEdChara& def, int32_t nHp, int32_t nSp, int32_t nEffect,
                          int32_t nEffectMode, int32_t bEffectLoop, int32_t nTimeLeft, int32_t nLivesLeft, int32_t nBgm)
{
    if (nPlayer < 0) return;
    // For example, nPlayer 2 with no entries yet resizes to 3 entries, so entries 0 and 1 are made
    // as well.
    if (nPlayer >= m_vStock.Count()) m_vStock.Resize(nPlayer + 1);
    m_bStockValid = 1;
    ProgressRecord& entry = m_vStock[nPlayer];
    for (int32_t i = 0; i < STOCK_FLAG_COUNT; ++i) {
        if (!ProjectFlag(ProjectSystemData.m_cgStock, i)) continue;
        switch (i) {
        case STOCK_EFFECT:
            // The effect running on the hero, not the one it started with.
            entry.m_Def.m_nStartEffect = static_cast<int16_t>(nEffect);
            // Only the low byte is kept before narrowing to int8_t.
            entry.m_Def.m_cStartEffectRun = static_cast<int8_t>(nEffectMode & 0xFF);
            entry.m_Def.m_bStartEffectLoop = static_cast<int8_t>(bEffectLoop & 0xFF);
            break;
        case STOCK_HP_LEFT: entry.m_nHp = nHp; break;
        case STOCK_SP_LEFT: entry.m_nSp = nSp; break;
        case STOCK_TIME_LEFT: entry.m_nTimeLeft = nTimeLeft; break;
        case STOCK_LIVES_LEFT: entry.m_nLivesLeft = nLivesLeft; break;
        case STOCK_BGM: entry.m_nBgm = nBgm; break;
        default: CopyDefinitionTarget(i, def, entry.m_Def); break;
        }
        // Resizing with 0 fills only new slots, so calling it on each pass keeps the marks already
        // set.
        m_vStockHeld.resize(STOCK_FLAG_COUNT, 0);
        m_vStockHeld[i] = 1;
    }
}

// Both conditions are needed: the project's flag as it is now and a held mark. A target whose mark
// was cleared by ResetStockAfterDeath gives nothing back until the next StoreStock marks it again.
bool SaveData::StockGivesBack(int32_t nTarget) const
{
    return ProjectFlag(ProjectSystemData.m_cgStock, nTarget) && nTarget < m_vStockHeld.Count() &&
           m_vStockHeld[nTarget] == 1;
}

// HP and SP left are skipped here and come from ApplyStockHpSp. Time left and music go to
// CurrentStage, lives left go to the save itself, and every other target goes to record.
void SaveData::ApplyStock(int32_t nPlayer, cEdChara& record)
{
    if (!m_bStockValid || nPlayer < 0 || nPlayer >= m_vStock.Count()) return;
    const ProgressRecord& entry = m_vStock[nPlayer];
    for (int32_t i = 0; i < STOCK_FLAG_COUNT; ++i) {
        if (i == STOCK_HP_LEFT || i == STOCK_SP_LEFT || !StockGivesBack(i)) continue;
        switch (i) {
        case STOCK_GRAPHIC:
            CopyDefinitionTarget(i, entry.m_Def, record);
            if (record.m_nGraphicNo == 0) record.m_nGraphicNo = 1;  // 0 would empty the hero's cell
            break;
        case STOCK_TIME_LEFT: CurrentStage.m_nTimeLimit = entry.m_nTimeLeft; break;
        case STOCK_LIVES_LEFT: m_nLivesLeft = entry.m_nLivesLeft; break;
        case STOCK_BGM:
            // The stage was validated before: a music number that the project no
            // longer has (a save of an older project) would index past its list.
            CurrentStage.m_nBgm =
                (entry.m_nBgm >= 0 && entry.m_nBgm < ProjectDatabases.m_cgBgm.Count()) ? entry.m_nBgm : 0;
            break;
        default: CopyDefinitionTarget(i, entry.m_Def, record); break;
        }
    }
}

// A value that is not given back leaves the caller's nHp or nSp as it was.
void SaveData::ApplyStockHpSp(int32_t nPlayer, int32_t& nHp, int32_t& nSp)
{
    if (!m_bStockValid || nPlayer < 0 || nPlayer >= m_vStock.Count()) return;
    if (StockGivesBack(STOCK_HP_LEFT)) nHp = m_vStock[nPlayer].m_nHp;
    if (StockGivesBack(STOCK_SP_LEFT)) nSp = m_vStock[nPlayer].m_nSp;
}

// Only the held marks of targets in the reset-on-death list are cleared. Their stored values and
// m_bStockValid stay as they are.
void SaveData::ResetStockAfterDeath()
{
    m_vStockHeld.resize(STOCK_FLAG_COUNT, 0);
    for (int32_t i = 0; i < STOCK_FLAG_COUNT; ++i)
        if (ProjectFlag(ProjectSystemData.m_cgStockResetOnDeath, i)) m_vStockHeld[i] = 0;
}
