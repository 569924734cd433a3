// The run-code language bound to the play: what its words read and where its
// assignments go, with what follows a store.
#include "game/play/RunCode.h"

#include <cstdlib>

#include "datamodel/ExprEvaluator.h"
#include "game/play/Character.h"
#include "game/play/CharacterStatus.h"
#include "game/play/Hero.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/SightMask.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"
#include "library/core/CheckedContainers.h"
#include "library/core/MessageBox.h"

int32_t g_bRunCodeError = 0;

namespace {

// One draw of the play scene's generator (the thread's C generator without one).
int32_t Draw()
{
    return g_pPlayScene ? g_pPlayScene->m_Random.Next() : rand();
}

// The variables of a scope: the common ones, or the play scene's stage variables
// (none without a play scene).
CheckedVector<int32_t>* VariablesOf(int32_t nScope)
{
    if (nScope == EXPR_SCOPE_COMMON) return &g_SaveData.m_vCommonVars;
    return g_pPlayScene ? &g_pPlayScene->m_vStageVars : nullptr;
}

// The value into a status of a character, and what follows the store.
void StoreStatus(Character& c, int32_t nStatus, int32_t v, Character& runner)
{
    cEdChara& d = c.m_Def;
    const ExprStatusWord& w = ExprStatusWords[nStatus];
    switch (w.m_nKind) {
    case CHARA_STATUS_VARIABLE:
        if (w.m_nVariable < c.m_vVars.Count()) c.m_vVars[w.m_nVariable] = v;
        break;
    case CHARA_STATUS_HP:
        c.m_nHp = v;
        if (&c != &runner && c.m_nHp <= 0 && g_pPlayScene) g_pPlayScene->m_bCheckHp = 1;
        break;
    case CHARA_STATUS_SP: c.m_nSp = v; break;
    case CHARA_STATUS_MAX_HP:
        d.m_nHP = v;
        c.m_nHp = static_cast<int32_t>(ClampStatus(c.m_nHp, 1, v));
        break;
    case CHARA_STATUS_MAX_SP:
        d.m_nSP = v;
        c.m_nSp = static_cast<int32_t>(ClampStatus(c.m_nSp, 1, v));
        break;
    case CHARA_STATUS_ID: d.m_cCharaId = static_cast<int8_t>(v); break;
    case CHARA_STATUS_Z: d.m_cZ = static_cast<int8_t>(v); break;
    case CHARA_STATUS_MARK: d.m_nEmblemNo = static_cast<int16_t>(v); break;
    case CHARA_STATUS_SIGHT:
        d.m_cSightRange = static_cast<int8_t>(v);
        if (c.m_nController == 0) {
            c.m_nSightDots = v * 16;
            if (g_pPlayScene && &c == PlayerHero() && d.m_cSightShape != 0) {
                BuildSightMask(&SightDarkSurface, &SightLightSurface);
                g_pPlayScene->m_pSightMask = &SightDarkSurface;
            }
        }
        break;
    case CHARA_STATUS_BODY_POWER: d.m_nBodyPower = v; break;
    case CHARA_STATUS_BODY_IMPACT: d.m_cBodyImpact = static_cast<int8_t>(v); break;
    case CHARA_STATUS_DEFENCE: d.m_nDefense = v; break;
    case CHARA_STATUS_IMPACT_RESIST: d.m_cImpactResist = static_cast<int8_t>(v); break;
    case CHARA_STATUS_STOP_EASILY: d.m_nInertiaStop = static_cast<int16_t>(v); break;
    case CHARA_STATUS_SCORE: d.m_nScore = v; break;
    default: break;
    }
}

void StoreSystem(int32_t nIndex, int32_t v)
{
    switch (nIndex) {
    case SYSTEM_VALUE_TIME:
        if (g_pPlayScene) g_pPlayScene->m_nTimeLeft = v;
        break;
    case SYSTEM_VALUE_SCROLL_X:
        CurrentStage.m_nAutoScrollX = v;
        if (g_pPlayScene)
            g_pPlayScene->m_ScrollX.SetAutoScroll(CurrentStage.m_nScrollKindX == 1, v, g_pPlayScene->LogicSteps());
        break;
    case SYSTEM_VALUE_SCROLL_Y:
        CurrentStage.m_nAutoScrollY = v;
        if (g_pPlayScene)
            g_pPlayScene->m_ScrollY.SetAutoScroll(CurrentStage.m_nScrollKindY == 1, v, g_pPlayScene->LogicSteps());
        break;
    case SYSTEM_VALUE_SCORE: g_SaveData.m_nScore = v; break;
    case SYSTEM_VALUE_LIVES:
        // Unlimited lives stay unlimited.
        if (g_SaveData.m_nLivesLeft != UNLIMITED_LIVES) g_SaveData.m_nLivesLeft = v;
        break;
    default: break;
    }
}

// The play's side of the language: the first error ends the run; every word that
// is not a keyword is a number.
class PlayBinder : public ExprBinder {
public:
    explicit PlayBinder(Character& runner) : m_Runner(runner) {}

    ExprRules Rules() const override
    {
        ExprRules rules;
        rules.m_bStopAtFirstFault = true;
        rules.m_bStrict = false;
        return rules;
    }

    void Report(int32_t nFault, const std::string& strArg) override
    {
        g_bRunCodeError = 1;
        const std::string strMessage = ExprFaultMessage(nFault, strArg);
        if (!strMessage.empty()) ErrorBoxF("%s", strMessage.c_str());
    }

    int32_t Bind(ExprOperand& w) override
    {
        switch (w.m_nKind) {
        case EXPR_VARIABLE: return BindVariable(w);
        case EXPR_STATUS: return BindStatus(w);
        case EXPR_SYSTEM: {
            // The time as it stands: 999 on a stage without a time limit.
            w.m_nValue = w.m_nType != SYSTEM_VALUE_TIME ? ReadSystemValue(w.m_nType)
                         : g_pPlayScene                 ? g_pPlayScene->m_nTimeLeft
                                                        : 0;
            const ExprBounds b = ExprSystemBounds(w.m_nType);
            w.m_nMin = b.m_nLow;
            w.m_nMax = b.m_nHigh;
            return EXPR_FAULT_NONE;
        }
        default: return EXPR_FAULT_NONE;
        }
    }

    ExprValue Rand(ExprValue a, ExprValue b) override
    {
        // The span is computed in 64 bits: rand(-2147483648, 2147483647) draws too.
        ExprValue v;
        v.m_nValue = RandomOperand(a.m_nValue, b.m_nValue, Draw());
        return v;
    }

    // The right value within the left side's bounds, stored where the left side
    // has a place; the result is that value.
    ExprValue Assign(const ExprOperand& left, ExprValue right) override
    {
        ExprValue v;
        v.m_nValue = static_cast<int32_t>(ClampStatus(right.m_nValue, left.m_nMin, left.m_nMax));
        if (left.m_nKind == EXPR_VARIABLE) {
            if (CheckedVector<int32_t>* pVars = VariablesOf(left.m_nType)) (*pVars)[left.m_nIndex] = v.m_nValue;
        } else if (left.m_nKind == EXPR_STATUS) {
            if (Character* pOwner = OwnerOf(left.m_nObject)) StoreStatus(*pOwner, left.m_nType, v.m_nValue, m_Runner);
        } else if (left.m_nKind == EXPR_SYSTEM) {
            StoreSystem(left.m_nType, v.m_nValue);
        }
        return v;
    }

private:
    Character* OwnerOf(int32_t nObject)
    {
        if (nObject == EXPR_OBJECT_MY) return &m_Runner;
        if (nObject == EXPR_OBJECT_TG) return m_Runner.m_lpTarget;
        if (nObject == EXPR_OBJECT_PL) return PlayerHero();
        return nullptr;
    }

    static int32_t BindVariable(ExprOperand& w)
    {
        CheckedVector<int32_t>* pVars = VariablesOf(w.m_nType);
        if (!pVars) return EXPR_FAULT_NONE;
        // A bad index is the container's report; the run goes on with element 0.
        w.m_nValue = (*pVars)[w.m_nIndex];
        if (w.m_nIndex < 0 || w.m_nIndex >= pVars->Count()) w.m_nIndex = 0;
        return EXPR_FAULT_NONE;
    }

    int32_t BindStatus(ExprOperand& w)
    {
        // (A status of the system, which has no owner, is a number of the walk's:
        // ExprFixedWords.) tg without a target (pl without a hero) ends the run
        // without a message.
        Character* pOwner = OwnerOf(w.m_nObject);
        if (!pOwner) return EXPR_FAULT_SILENT;
        const ExprStatusWord& s = ExprStatusWords[w.m_nType];
        w.m_nValue = ReadStatusValue(*pOwner, s.m_nKind, s.m_nVariable);
        const int32_t nMaximum = w.m_nType == EXPR_STATUS_HP ? pOwner->m_Def.m_nHP : pOwner->m_Def.m_nSP;
        const ExprBounds b = ExprStatusBounds(w.m_nType, nMaximum);
        w.m_nMin = b.m_nLow;
        w.m_nMax = b.m_nHigh;
        return EXPR_FAULT_NONE;
    }

    Character& m_Runner;
};

}  // namespace

std::string Substring(const std::string& str, int32_t nPos, int32_t nCount)
{
    if (nPos < 0) {
        nCount += nPos;
        nPos = 0;
    }
    if (nCount <= 0 || static_cast<size_t>(nPos) >= str.size()) return std::string();
    return str.substr(static_cast<size_t>(nPos), static_cast<size_t>(nCount));
}

int32_t RunCode(const std::string& strCode, Character& chara)
{
    g_bRunCodeError = 0;
    const int32_t nOldHp = chara.m_nHp, nOldSp = chara.m_nSp;
    EvaluateCode(strCode, chara, 0);
    if (g_bRunCodeError) return 0;
    if (chara.m_nHp != nOldHp) chara.ShowHpChange(chara.m_nHp - nOldHp);
    if (chara.m_nSp != nOldSp) chara.ShowSpChange(chara.m_nSp - nOldSp);
    return 1;
}

int32_t EvaluateCode(const std::string& strText, Character& chara, int32_t nDepth)
{
    PlayBinder binder(chara);
    ExprEvaluator walk(binder);
    ExprValue v;
    walk.Evaluate(strText, nDepth, v);
    return v.m_nValue;
}

int32_t ExecuteTokens(const std::string& strText, Character& chara)
{
    PlayBinder binder(chara);
    ExprEvaluator walk(binder);
    ExprValue v;
    walk.EvaluateFlat(strText, v);
    return v.m_nValue;
}
