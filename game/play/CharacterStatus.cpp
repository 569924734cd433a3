// Status values, the status conditions and the status operation.
#include "game/play/CharacterStatus.h"

#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "game/play/Character.h"
#include "game/play/FlowConditions.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/SightMask.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"

namespace {

// The left side of a status condition or operation is a status (0) or a variable (1); any other
// group makes the condition false and the operation do nothing.
const int32_t GROUP_STATUS = 0, GROUP_VARIABLE = 1;
// An operand kind outside these four gives the value 0, as ComputeOperand's default case shows.
const int32_t OPERAND_CONSTANT = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VARIABLE = 3;
// Plain takes r as it is, the other two take r as a percentage of the maximum or of the current
// HP/SP; any other mode makes OperateHpSp change nothing.
const int32_t HP_MODE_PLAIN = 0, HP_MODE_OF_MAXIMUM = 1, HP_MODE_OF_CURRENT = 2;

// How an operand was found: a value, no target to read it from, or the sight of a
// computer-controlled character (a status condition does not hold on it).
enum OperandResult { OPERAND_VALUE, OPERAND_NO_TARGET, OPERAND_HIDDEN };

// The operand's fields, taken from a condition record or from the command's
// parameters.
struct OperandSource {
    // Selects which of the fields below ComputeOperand reads.
    int32_t m_nKind = 0;
    int32_t m_nConstant = 0;
    int32_t m_nRandomA = 0, m_nRandomB = 0;
    // OWNER_SELF, OWNER_TARGET or OWNER_SYSTEM, resolved against the running character by OwnerOf.
    int32_t m_nOwner = 0;
    int32_t m_nStatusKind = 0;
    int32_t m_nScope = 0;
    // Serves two uses: the character-variable index for a status operand of the variable kind, and
    // the variable index for OPERAND_VARIABLE.
    int32_t m_nIndex = 0;
};

// A variable of scope 0 (common) or 1 (stage), or null (another scope, an index
// outside the variables, no play scene).
int32_t* VariableSlot(int32_t nScope, int32_t nIndex)
{
    // Common variables live in the save data, while stage variables need a play scene, so without
    // one scope 1 gives null.
    CheckedVector<int32_t>* pVars = nullptr;
    if (nScope == 0) pVars = &g_SaveData.m_vCommonVars;
    else if (nScope == 1 && g_pPlayScene) pVars = &g_pPlayScene->m_vStageVars;
    if (!pVars || nIndex < 0 || nIndex >= pVars->Count()) return nullptr;
    return &(*pVars)[nIndex];
}

// A missing slot reads as 0, which cannot be told apart from a stored 0.
int32_t ReadVariable(int32_t nScope, int32_t nIndex)
{
    const int32_t* p = VariableSlot(nScope, nIndex);
    return p ? *p : 0;
}

int32_t* CharaVariableSlot(Character& chara, int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= chara.m_vVars.Count()) return nullptr;
    return &chara.m_vVars[nIndex];
}

// The owner's character: the running one, its target (maybe null), or null for
// the system and unknown owners.
Character* OwnerOf(Character& chara, int32_t nOwner)
{
    if (nOwner == OWNER_SELF) return &chara;
    if (nOwner == OWNER_TARGET) return chara.m_lpTarget;
    return nullptr;
}

// One draw of the play generator.
int32_t PlayDraw()
{
    return g_pPlayScene ? g_pPlayScene->m_Random.Next() : 0;
}

// nOut is reset first, so it is 0 on every path that stores nothing; callers treat the result
// differently: StatusCondition fails on anything but OPERAND_VALUE, and DoStatusOperation stops
// only on OPERAND_NO_TARGET.
OperandResult ComputeOperand(Character& chara, const OperandSource& src, int32_t& nOut)
{
    nOut = 0;
    switch (src.m_nKind) {
    case OPERAND_CONSTANT:
        nOut = src.m_nConstant;
        return OPERAND_VALUE;
    case OPERAND_RANDOM:
        // Without a play scene the draw is 0, so the operand is then RandomOperand(a, b, 0).
        nOut = RandomOperand(src.m_nRandomA, src.m_nRandomB, PlayDraw());
        return OPERAND_VALUE;
    case OPERAND_STATUS: {
        // System values need no character, so this case never yields OPERAND_NO_TARGET.
        if (src.m_nOwner == OWNER_SYSTEM) {
            nOut = ReadSystemValue(src.m_nStatusKind);
            return OPERAND_VALUE;
        }
        Character* pOwner = OwnerOf(chara, src.m_nOwner);
        // Only a missing target is reported; an owner that is neither self, target nor system
        // yields OPERAND_VALUE with the value 0.
        if (!pOwner) return src.m_nOwner == OWNER_TARGET ? OPERAND_NO_TARGET : OPERAND_VALUE;
        // The sight is read before the hidden check, so nOut still holds it: an operation uses
        // that value while a condition fails.
        nOut = ReadStatusValue(*pOwner, src.m_nStatusKind, src.m_nIndex);
        // A nonzero controller marks a computer-controlled character, whose sight OperateStatus
        // also never changes.
        if (src.m_nStatusKind == CHARA_STATUS_SIGHT && pOwner->m_nController != 0) return OPERAND_HIDDEN;
        return OPERAND_VALUE;
    }
    case OPERAND_VARIABLE:
        nOut = ReadVariable(src.m_nScope, src.m_nIndex);
        return OPERAND_VALUE;
    default:
        return OPERAND_VALUE;
    }
}

// The status condition's left status against R, compared in the kind's width.
bool CompareInWidth(int32_t nKind, int32_t nLeft, int32_t nRight, int32_t nComparison)
{
    // The row is indexed without a bound check; StatusCondition checks StatusKindRowOf before
    // calling. Only the right side is narrowed: for an 8-bit kind, R = 300 becomes int8_t 44 and R
    // = 200 becomes -56.
    const StatusKindRow& row = StatusKindTable[nKind];
    if (row.m_nBits == 8) return CompareValues(nLeft, nComparison, static_cast<int8_t>(nRight));
    if (row.m_nBits == 16) return CompareValues(nLeft, nComparison, static_cast<int16_t>(nRight));
    return CompareValues(nLeft, nComparison, nRight);
}

// The darkness overlay follows the hero's new sight.
void RebuildSightMask(Character& chara)
{
    // Only the hero with a nonzero sight shape gets a new overlay, and only while a play scene
    // exists.
    if (!g_pPlayScene || &chara != PlayerHero() || chara.m_Def.m_cSightShape == 0) return;
    BuildSightMask(&SightDarkSurface, &SightLightSurface);
    g_pPlayScene->m_pSightMask = &SightDarkSurface;
}

// The scroll speed of an axis applied at once, with the stage's scroll type.
void ApplyScrollSpeed(int32_t nKind)
{
    // Called only for the two scroll kinds, and only after the new speed is stored, so
    // SetAutoScroll receives the new speed; whether the axis's scroll kind is 1 and the current
    // logic step count are passed along.
    if (!g_pPlayScene) return;
    if (nKind == SYSTEM_VALUE_SCROLL_X)
        g_pPlayScene->m_ScrollX.SetAutoScroll(CurrentStage.m_nScrollKindX == 1, CurrentStage.m_nAutoScrollX,
                                              g_pPlayScene->LogicSteps());
    else
        g_pPlayScene->m_ScrollY.SetAutoScroll(CurrentStage.m_nScrollKindY == 1, CurrentStage.m_nAutoScrollY,
                                              g_pPlayScene->LogicSteps());
}

// The stored system value of a kind (the time as it stands), or null.
int32_t* SystemSlot(int32_t nKind)
{
    // The time exists only with a play scene; a kind outside the five gives null, and
    // OperateSystem then does nothing.
    switch (nKind) {
    case SYSTEM_VALUE_TIME: return g_pPlayScene ? &g_pPlayScene->m_nTimeLeft : nullptr;
    case SYSTEM_VALUE_SCROLL_X: return &CurrentStage.m_nAutoScrollX;
    case SYSTEM_VALUE_SCROLL_Y: return &CurrentStage.m_nAutoScrollY;
    case SYSTEM_VALUE_SCORE: return &g_SaveData.m_nScore;
    case SYSTEM_VALUE_LIVES: return &g_SaveData.m_nLivesLeft;
    default: return nullptr;
    }
}

// With bPercent set, r is taken through RoundPercent as a percentage of the current value;
// otherwise it is used as given.
int64_t PercentIf(int32_t bPercent, int64_t nCurrent, int64_t r)
{
    return bPercent ? RoundPercent(nCurrent, r) : r;
}

void OperateSystem(int32_t nKind, int64_t r, int32_t nOperator, int32_t bPercent)
{
    int32_t* p = SystemSlot(nKind);
    // Unlimited lives are never changed, and ReadSystemValue reads them as 0.
    if (!p || (nKind == SYSTEM_VALUE_LIVES && *p == UNLIMITED_LIVES)) return;
    // Indexing is reached only for the kinds SystemSlot knows; the row's low and high bounds go to
    // StatusArithmetic.
    const StatusKindRow& row = SystemKindTable[nKind];
    *p = static_cast<int32_t>(StatusArithmetic(*p, PercentIf(bPercent, *p, r), nOperator, row.m_nLow, row.m_nHigh));
    // The stored speed alone does not change the scroll, so the axis is updated at once.
    if (nKind == SYSTEM_VALUE_SCROLL_X || nKind == SYSTEM_VALUE_SCROLL_Y) ApplyScrollSpeed(nKind);
}

// One stored status field of a width, changed by the operator within its range.
template <class T>
void OperateField(T& field, int64_t r, int32_t nOperator, int32_t bPercent, const StatusKindRow& row)
{
    // The result is computed in 64 bits and then cast to the field's own width T.
    field = static_cast<T>(StatusArithmetic(field, PercentIf(bPercent, field, r), nOperator, row.m_nLow, row.m_nHigh));
}

// HP or SP by the calculation mode: the new value within 0..999999, then the
// change through ChangeHp / ChangeSp so that it ends within 0..maximum.
void OperateHpSp(Character& chara, int32_t nKind, int64_t r, int32_t nOperator, int32_t nMode, int32_t bShow)
{
    const bool bHp = nKind == CHARA_STATUS_HP;
    const int32_t nOld = bHp ? chara.m_nHp : chara.m_nSp;
    const int32_t nMax = bHp ? chara.m_Def.m_nHP : chara.m_Def.m_nSP;
    // The mode replaces bPercent for HP and SP: both percentage modes go through RoundPercent.
    if (nMode == HP_MODE_OF_MAXIMUM) r = RoundPercent(nMax, r);
    else if (nMode == HP_MODE_OF_CURRENT) r = RoundPercent(nOld, r);
    else if (nMode != HP_MODE_PLAIN) return;
    const int64_t nNew = StatusArithmetic(nOld, r, nOperator, 0, STATUS_VALUE_MAX);
    // The change is passed as a difference: HP 30 with a new value of 80 gives a delta of 50 to
    // ChangeHp.
    const int32_t nDelta = static_cast<int32_t>(nNew - nOld);
    if (bHp) chara.ChangeHp(nDelta, 1, bShow);
    else chara.ChangeSp(nDelta, bShow);
}

void OperateStatus(Character& runner, Character& chara, int32_t nKind, int32_t nIndex, int64_t r,
                   int32_t nOperator, int32_t bPercent, int32_t nMode, int32_t bShow)
{
    const StatusKindRow* pRow = StatusKindRowOf(nKind);
    // Kinds without a table row change nothing.
    if (!pRow) return;
    cEdChara& d = chara.m_Def;
    // Flags the scene's HP check only for a character other than the runner whose HP is 0 or less;
    // the runner's own HP is not flagged here.
    auto askHpCheck = [&]() {
        if (&chara != &runner && chara.m_nHp <= 0 && g_pPlayScene) g_pPlayScene->m_bCheckHp = 1;
    };
    switch (nKind) {
    case CHARA_STATUS_VARIABLE:
        // An index outside the character's variables changes nothing.
        if (int32_t* p = CharaVariableSlot(chara, nIndex)) OperateField(*p, r, nOperator, bPercent, *pRow);
        break;
    case CHARA_STATUS_HP:
        OperateHpSp(chara, nKind, r, nOperator, nMode, bShow);
        askHpCheck();
        break;
    case CHARA_STATUS_SP:
        OperateHpSp(chara, nKind, r, nOperator, nMode, bShow);
        break;
    case CHARA_STATUS_MAX_HP:
        OperateField(d.m_nHP, r, nOperator, bPercent, *pRow);
        // Lowering the maximum below the current value clips the current value; raising it leaves
        // the current value as it is.
        if (chara.m_nHp > d.m_nHP) chara.m_nHp = d.m_nHP;
        // A maximum lowered to 0 clips HP to 0, so the check is asked here too.
        askHpCheck();
        break;
    case CHARA_STATUS_MAX_SP:
        OperateField(d.m_nSP, r, nOperator, bPercent, *pRow);
        if (chara.m_nSp > d.m_nSP) chara.m_nSp = d.m_nSP;
        break;
    case CHARA_STATUS_ID: OperateField(d.m_cCharaId, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_Z: OperateField(d.m_cZ, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_MARK: OperateField(d.m_nEmblemNo, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_SIGHT:
        // A computer-controlled character's sight never changes, matching the OPERAND_HIDDEN
        // result in ComputeOperand.
        if (chara.m_nController != 0) break;
        OperateField(d.m_cSightRange, r, nOperator, bPercent, *pRow);
        // The range is kept in dots: a range of 5 gives 80.
        chara.m_nSightDots = d.m_cSightRange * 16;
        RebuildSightMask(chara);
        break;
    case CHARA_STATUS_BODY_POWER: OperateField(d.m_nBodyPower, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_BODY_IMPACT: OperateField(d.m_cBodyImpact, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_DEFENCE: OperateField(d.m_nDefense, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_IMPACT_RESIST: OperateField(d.m_cImpactResist, r, nOperator, bPercent, *pRow); break;
    case CHARA_STATUS_STOP_EASILY:
        OperateField(d.m_nInertiaStop, r, nOperator, bPercent, *pRow);
        // The deceleration follows the new stop value, as ReadStatusValue also does when it reads
        // this kind.
        chara.m_dDecel = chara.DecelerationFor(d.m_nInertiaStop);
        break;
    case CHARA_STATUS_SCORE: OperateField(d.m_nScore, r, nOperator, bPercent, *pRow); break;
    default: break;
    }
}

int32_t Param(const CommandRecord& cmd, int32_t n)
{
    // A command with fewer parameters reads 0 for the missing ones.
    return n < cmd.m_params.Count() ? cmd.m_params[n] : 0;
}

}  // namespace

int32_t ReadStatusValue(Character& chara, int32_t nKind, int32_t nIndex)
{
    const cEdChara& d = chara.m_Def;
    switch (nKind) {
    case CHARA_STATUS_VARIABLE: {
        const int32_t* p = CharaVariableSlot(chara, nIndex);
        return p ? *p : 0;
    }
    case CHARA_STATUS_HP: return chara.m_nHp;
    case CHARA_STATUS_SP: return chara.m_nSp;
    case CHARA_STATUS_MAX_HP: return d.m_nHP;
    case CHARA_STATUS_MAX_SP: return d.m_nSP;
    case CHARA_STATUS_ID: return d.m_cCharaId;
    case CHARA_STATUS_Z: return d.m_cZ;
    case CHARA_STATUS_MARK: return d.m_nEmblemNo;
    case CHARA_STATUS_SIGHT: return d.m_cSightRange;
    case CHARA_STATUS_BODY_POWER: return d.m_nBodyPower;
    case CHARA_STATUS_BODY_IMPACT: return d.m_cBodyImpact;
    case CHARA_STATUS_DEFENCE: return d.m_nDefense;
    case CHARA_STATUS_IMPACT_RESIST: return d.m_cImpactResist;
    case CHARA_STATUS_STOP_EASILY:
        // This read has a side effect, so even a condition or operand that reads a target's stop
        // value refreshes that target's deceleration.
        chara.m_dDecel = chara.DecelerationFor(d.m_nInertiaStop);
        return d.m_nInertiaStop;
    case CHARA_STATUS_SCORE: return d.m_nScore;
    default: return 0;
    }
}

int32_t ReadSystemValue(int32_t nKind)
{
    switch (nKind) {
    // While the time is stopped, the time reads as 0.
    case SYSTEM_VALUE_TIME: return g_pPlayScene && !g_pPlayScene->m_bTimeStopped ? g_pPlayScene->m_nTimeLeft : 0;
    case SYSTEM_VALUE_SCROLL_X: return CurrentStage.m_nAutoScrollX;
    case SYSTEM_VALUE_SCROLL_Y: return CurrentStage.m_nAutoScrollY;
    case SYSTEM_VALUE_SCORE: return g_SaveData.m_nScore;
    case SYSTEM_VALUE_LIVES: return g_SaveData.m_nLivesLeft == UNLIMITED_LIVES ? 0 : g_SaveData.m_nLivesLeft;
    default: return 0;
    }
}

bool StatusCondition(ConditionRecord& cond, Character& chara)
{
    OperandSource src;
    src.m_nKind = cond.m_rightType;
    src.m_nConstant = cond.m_value;
    src.m_nRandomA = cond.m_randomMin;
    src.m_nRandomB = cond.m_randomMax;
    src.m_nOwner = cond.m_rightOwner;
    src.m_nStatusKind = cond.m_rightStatus;
    src.m_nScope = cond.m_rightVarKind;
    src.m_nIndex = cond.m_rightVar;
    int32_t r = 0;
    // A missing target or a hidden sight makes the condition false.
    if (ComputeOperand(chara, src, r) != OPERAND_VALUE) return false;
    // The record's constant is overwritten with the operand, so after a random operand it holds
    // the last draw.
    cond.m_value = r;
    if (cond.m_leftType == GROUP_VARIABLE) {
        const int32_t* p = VariableSlot(cond.m_leftVarKind, cond.m_leftVar);
        if (!p) return false;
        // In percent mode a variable is compared against 0.
        return CompareValues(*p, cond.m_compare, cond.m_percent ? 0 : r);
    }
    if (cond.m_leftType != GROUP_STATUS) return false;
    if (cond.m_leftOwner == OWNER_SYSTEM) {
        // An unknown system kind fails, and unlimited lives fail rather than compare as 0.
        if (!SystemValueRowOf(cond.m_leftStatus)) return false;
        if (cond.m_leftStatus == SYSTEM_VALUE_LIVES && g_SaveData.m_nLivesLeft == UNLIMITED_LIVES) return false;
        return CompareValues(ReadSystemValue(cond.m_leftStatus), cond.m_compare, cond.m_percent ? 0 : r);
    }
    // Only self and target are valid owners here; a missing target fails at the next check.
    if (cond.m_leftOwner != OWNER_SELF && cond.m_leftOwner != OWNER_TARGET) return false;
    Character* pLeft = OwnerOf(chara, cond.m_leftOwner);
    if (!pLeft) return false;
    const int32_t nKind = cond.m_leftStatus;
    // Unlike a system kind, an unknown status kind makes the condition true.
    if (!StatusKindRowOf(nKind)) return true;
    const int32_t nLeft = ReadStatusValue(*pLeft, nKind, cond.m_leftVar);
    // In percent mode, HP and SP take R as a percentage of the left character's maximum, limited
    // to 0..STATUS_VALUE_MAX; every other kind compares against 0.
    if (cond.m_percent) {
        if (nKind == CHARA_STATUS_HP) r = static_cast<int32_t>(ClampStatus(RoundPercent(pLeft->m_Def.m_nHP, r), 0, STATUS_VALUE_MAX));
        else if (nKind == CHARA_STATUS_SP) r = static_cast<int32_t>(ClampStatus(RoundPercent(pLeft->m_Def.m_nSP, r), 0, STATUS_VALUE_MAX));
        else r = 0;
    }
    return CompareInWidth(nKind, nLeft, r, cond.m_compare);
}

bool StatusCondition2(Character& chara, const ConditionRecord& cond)
{
    int32_t nValue = 0;
    if (cond.m_leftOwner == OWNER_SYSTEM) {
        // For the system owner, status 0 and 1 are the stage's scroll kinds on X and Y, and
        // m_leftVar is the value compared against.
        if (cond.m_leftStatus == 0) nValue = CurrentStage.m_nScrollKindX;
        else if (cond.m_leftStatus == 1) nValue = CurrentStage.m_nScrollKindY;
        else return false;
        return CompareValues(nValue, cond.m_compare, cond.m_leftVar);
    }
    // Any owner other than the target, apart from system, means the running character itself.
    Character* pChara = cond.m_leftOwner == OWNER_TARGET ? chara.m_lpTarget : &chara;
    if (!pChara) return false;
    const cEdChara& d = pChara->m_Def;
    switch (cond.m_leftStatus) {
    // The two casts read these flags as 0..255; status 0 and values above 6 fail.
    case 1: nValue = static_cast<uint8_t>(d.m_bTransparent); break;
    case 2: nValue = d.m_bFixedDirection; break;
    case 3: nValue = d.m_cFly; break;
    case 4: nValue = d.m_cInvincible; break;
    case 5: nValue = d.m_cGiant; break;
    case 6: nValue = static_cast<uint8_t>(d.m_bScrollSync); break;
    default: return false;
    }
    return CompareValues(nValue, cond.m_compare, cond.m_leftVar);
}

bool StatusCondition3(Character& chara, const ConditionRecord& cond)
{
    Character* pChara = cond.m_leftOwner == OWNER_TARGET ? chara.m_lpTarget : &chara;
    if (!pChara) return false;
    const Character& c = *pChara;
    bool bHolds = false;
    switch (cond.m_leftStatus) {
    case 0: bHolds = !c.m_bFacingRight; break;
    case 1: bHolds = c.m_bFacingRight != 0; break;
    // Standing means not flying, and either on a block character or neither jumping nor falling.
    case 2: bHolds = !c.m_bFlying && (c.m_bOnBlockChara || (!c.m_bJumping && !c.m_bFalling)); break;
    // A computer-controlled character uses its stored on-screen flag, while the others are
    // measured by IsOnScreen.
    case 3: bHolds = c.m_nController != 0 ? c.m_bOnScreen != 0 : c.IsOnScreen(); break;
    default: return false;
    }
    // Compare value 1 negates the result; any other compare value takes it as it is.
    return cond.m_compare == 1 ? !bHolds : bHolds;
}

void DoStatusOperation(Character& chara, const CommandRecord& cmd)
{
    OperandSource src;
    src.m_nKind = Param(cmd, SOP_OPERAND_KIND);
    src.m_nConstant = Param(cmd, SOP_CONSTANT);
    src.m_nRandomA = Param(cmd, SOP_RANDOM_A);
    src.m_nRandomB = Param(cmd, SOP_RANDOM_B);
    src.m_nOwner = Param(cmd, SOP_OPERAND_OWNER);
    src.m_nStatusKind = Param(cmd, SOP_OPERAND_KIND_OF);
    src.m_nScope = Param(cmd, SOP_OPERAND_SCOPE);
    src.m_nIndex = Param(cmd, SOP_OPERAND_INDEX);
    int32_t r = 0;
    // A hidden sight does not stop the operation: its sight value is still used as r.
    if (ComputeOperand(chara, src, r) == OPERAND_NO_TARGET) return;
    const int32_t nOperator = Param(cmd, SOP_OPERATOR);
    // Only the low byte counts: 0x100 means no percent, while 0x101 means percent.
    const int32_t bPercent = Param(cmd, SOP_PERCENT) & 0xFF;
    const int32_t nGroup = Param(cmd, SOP_LEFT_GROUP);
    if (nGroup == GROUP_VARIABLE) {
        int32_t* p = VariableSlot(Param(cmd, SOP_LEFT_SCOPE), Param(cmd, SOP_LEFT_INDEX));
        // Variables use the character-variable row for their range.
        if (p) OperateField(*p, r, nOperator, bPercent, StatusKindTable[CHARA_STATUS_VARIABLE]);
        return;
    }
    if (nGroup != GROUP_STATUS) return;
    const int32_t nOwner = Param(cmd, SOP_LEFT_OWNER);
    const int32_t nKind = Param(cmd, SOP_LEFT_KIND);
    if (nOwner == OWNER_SYSTEM) {
        OperateSystem(nKind, r, nOperator, bPercent);
        return;
    }
    Character* pLeft = OwnerOf(chara, nOwner);
    if (!pLeft) return;
    // With this parameter set, an invincible character is left unchanged.
    if (Param(cmd, SOP_SKIP_INVINCIBLE) && pLeft->m_Def.m_cInvincible != 0) return;
    // The runner is passed separately so that OperateStatus can tell whether the changed character
    // is the runner when it asks for an HP check.
    OperateStatus(chara, *pLeft, nKind, Param(cmd, SOP_LEFT_INDEX), r, nOperator, bPercent,
                  Param(cmd, SOP_GAUGE_MODE), Param(cmd, SOP_SHOW_GAUGE));
}
