/*
 * Decides whether a flow may start: FlowConditionsHold applies the flow's latch and passes its
 * list and combine mode to EvaluateConditions. Each condition goes to a variable comparison
 * (common, stage or character scope), a status check or a distance test against the hero. A
 * distance test refreshes the character's screen rectangle and measures either a zone on one axis
 * around the drawn rectangle, reached by r before or after depending on facing, or a circle
 * between the two centres.
 */
#include "game/play/FlowConditions.h"

#include <cmath>

#include "datamodel/ConditionRecord.h"
#include "datamodel/FlowRecord.h"
#include "game/play/Character.h"
#include "game/play/CharacterStatus.h"
#include "game/play/FlowInstance.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/base/SaveData.h"

namespace {

const int32_t COMPARE_WITHIN = 0;
const int32_t COMPARE_OUTSIDE = 1;

enum DistanceKind : int32_t {
    DISTANCE_HORIZONTAL, DISTANCE_FRONT, DISTANCE_BACK, DISTANCE_VERTICAL, DISTANCE_FRONT_Y, DISTANCE_BACK_Y,
    DISTANCE_CIRCLE
};

// A zone on one axis around the character's drawn span (start, size), reaching b
// before it (left or up) and a after it (right or down): whether the hero's span
// (lo..hi, narrowed by its draw offset at both ends) overlaps it.
bool ZoneOverlaps(int32_t nStart, int32_t nSize, int32_t b, int32_t a, bool bTwoSided, int32_t nHeroLo,
                  int32_t nHeroHi, int32_t nHeroOffset)
{
    // Example: start 100, size 40, b 16, a 0 give half 20, centre 120, a zone of 84..120;
    // one-sided zones with a 0 stop at the centre.
    const int32_t nHalf = nSize / 2;
    const int32_t nCentre = nStart + nHalf;
    // A positive reach is measured from the drawn edge, a zero or negative one from the centre.
    int32_t nFirst = b > 0 ? nStart - b : nCentre - b;
    int32_t nLast = a > 0 ? nCentre + nHalf + a : nCentre + a;
    // A two-sided zone of reach 0 becomes the drawn span itself instead of the single centre
    // point.
    if (bTwoSided && a == 0 && b == 0) {
        nFirst = nStart;
        nLast = nCentre + nHalf;
    }
    // The hero's span shrinks by its draw offset at each end before the overlap test.
    return nHeroHi - nHeroOffset >= nFirst && nHeroLo + nHeroOffset <= nLast;
}

bool DistanceZone(int32_t nKind, int32_t r, Character& chara, const Character& hero)
{
    const DrawRect& me = chara.m_Draw.m_Rect;
    const DrawRect& h = hero.m_Draw.m_Rect;
    // Front and back swap their reaches with the facing: facing right, front reaches r to the
    // right.
    const bool bRight = chara.m_bFacingRight != 0;
    switch (nKind) {
    case DISTANCE_HORIZONTAL:
        return ZoneOverlaps(me.m_nScrLeft, me.m_nDrawWidth, r, r, true, h.m_nScrLeft, h.m_nScrRight, h.m_nDrawOffX);
    case DISTANCE_FRONT:
        return ZoneOverlaps(me.m_nScrLeft, me.m_nDrawWidth, bRight ? 0 : r, bRight ? r : 0, false, h.m_nScrLeft,
                            h.m_nScrRight, h.m_nDrawOffX);
    case DISTANCE_BACK:
        return ZoneOverlaps(me.m_nScrLeft, me.m_nDrawWidth, bRight ? r : 0, bRight ? 0 : r, false, h.m_nScrLeft,
                            h.m_nScrRight, h.m_nDrawOffX);
    case DISTANCE_VERTICAL:
        return ZoneOverlaps(me.m_nScrTop, me.m_nDrawHeight, r, r, true, h.m_nScrTop, h.m_nScrBottom, h.m_nDrawOffY);
    case DISTANCE_FRONT_Y:
        return ZoneOverlaps(me.m_nScrTop, me.m_nDrawHeight, bRight ? 0 : r, bRight ? r : 0, false, h.m_nScrTop,
                            h.m_nScrBottom, h.m_nDrawOffY);
    case DISTANCE_BACK_Y:
        return ZoneOverlaps(me.m_nScrTop, me.m_nDrawHeight, bRight ? r : 0, bRight ? 0 : r, false, h.m_nScrTop,
                            h.m_nScrBottom, h.m_nDrawOffY);
    case DISTANCE_CIRCLE: {
        // Centres come from world position plus half the size, unlike the zones, which use the
        // screen rectangle.
        const double dX = (chara.m_dX + chara.m_nWidth / 2) - (hero.m_dX + hero.m_nWidth / 2);
        const double dY = (chara.m_dY + chara.m_nHeight / 2) - (hero.m_dY + hero.m_nHeight / 2);
        return r >= std::sqrt(dX * dX + dY * dY);
    }
    default:
        return false;
    }
}

}  // namespace

bool CompareValues(int32_t nValue, int32_t nComparison, int32_t nWith)
{
    switch (nComparison) {
    case 0: return nValue == nWith;
    case 1: return nValue != nWith;
    case 2: return nValue >= nWith;
    case 3: return nValue <= nWith;
    case 4: return nValue > nWith;
    case 5: return nValue < nWith;
    default: return false;
    }
}

bool DistanceConditionHolds(const ConditionRecord& cond, Character& chara)
{
    const Hero* pHero = PlayerHero();
    if (!pHero) return false;
    // The condition value counts units of 16, so a value of 3 is a reach of 48.
    const int32_t r = cond.m_value * 16;
    chara.UpdateScreenRect();
    const bool bZone = DistanceZone(cond.m_distanceMeasure, r, chara, *pHero);
    // Only within and outside are known comparisons; any other value fails the condition.
    if (cond.m_compare == COMPARE_WITHIN) return bZone;
    if (cond.m_compare == COMPARE_OUTSIDE) return !bZone;
    return false;
}

bool EvaluateCondition(PlayScene* pScene, const ConditionRecord& cond, Character& chara)
{
    switch (cond.m_kind) {
    case CONDITION_COMMON_VAR:
        return CompareValues(g_SaveData.m_vCommonVars[cond.m_leftVar], cond.m_compare, cond.m_value);
    case CONDITION_STAGE_VAR:
        // A stage variable condition fails without a scene.
        return pScene && CompareValues(pScene->m_vStageVars[cond.m_leftVar], cond.m_compare, cond.m_value);
    case CONDITION_CHARA_VAR:
        return CompareValues(chara.m_vVars[cond.m_leftVar], cond.m_compare, cond.m_value);
    case CONDITION_DISTANCE:
        return DistanceConditionHolds(cond, chara);
    case CONDITION_STATUS:
        // The record keeps the operand it computed; the records evaluated here are
        // run-time copies (definitions, palettes), never const objects.
        return StatusCondition(const_cast<ConditionRecord&>(cond), chara);
    case CONDITION_STATUS2:
        return StatusCondition2(chara, cond);
    case CONDITION_STATUS3:
        return StatusCondition3(chara, cond);
    default:
        return false;
    }
}

bool EvaluateConditions(PlayScene* pScene, const CheckedVector<ConditionRecord>& cgConds, int32_t nMode,
                        Character& chara)
{
    if (nMode == 0) {
        for (const ConditionRecord& cond : cgConds)
            if (!EvaluateCondition(pScene, cond, chara)) return false;
        return true;
    }
    if (nMode == 1) {
        for (const ConditionRecord& cond : cgConds)
            if (EvaluateCondition(pScene, cond, chara)) return true;
        return false;
    }
    return false;
}

bool FlowConditionsHold(PlayScene* pScene, FlowInstance& flow, Character& chara)
{
    if (!flow.m_lpFlow || flow.m_lpFlow->m_conditions.empty()) return true;
    // The latch is checked only when the flow sets m_latch; the flag is stored on every pass
    // anyway.
    if (flow.m_lpFlow->m_latch && flow.m_bCondLatched) return true;
    if (!EvaluateConditions(pScene, flow.m_lpFlow->m_conditions, flow.m_lpFlow->m_conditionJudge, chara)) return false;
    flow.m_bCondLatched = 1;
    return true;
}
