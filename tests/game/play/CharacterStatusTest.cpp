// The status arithmetic, the status conditions and the status operation.
#include <climits>

#include <gtest/gtest.h>

#include "datamodel/ConditionRecord.h"
#include "game/play/CharacterStatus.h"
#include "game/play/FlowConditions.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

// One row of the operator table: current value, operand, operator, clamping bounds and expected
// result.
struct OperatorCase {
    int32_t nValue, nX, nOperator, nLow, nHigh, nExpected;
};

// Results are computed without 32-bit overflow and then clamped. For example, 999999 * 4295 is
// about 4.29e9 and clamps to 999999, and INT_MIN / -1 would be 2^31 but clamps to 999999. Division
// and remainder by 0 leave the value unchanged, and a negative quotient truncates toward zero (-17
// / 5 = -3, remainder -2).
TEST(StatusArithmeticTest, Int32OperatorsClampWithoutWrapping)
{
    const OperatorCase cases[] = {
        {600000, 4, OPERATOR_MULTIPLY, -999999, 999999, 999999},
        {999999, 4295, OPERATOR_MULTIPLY, -999999, 999999, 999999},     // wraps to 28,409 in 32 bits
        {-999999, 4295, OPERATOR_MULTIPLY, -999999, 999999, -999999},
        {999999, -4295, OPERATOR_MULTIPLY, -999999, 999999, -999999},
        {-7, -3, OPERATOR_MULTIPLY, -999999, 999999, 21},
        {17, 0, OPERATOR_DIVIDE, -999999, 999999, 17},
        {17, 0, OPERATOR_REMAINDER, -999999, 999999, 17},
        {-17, 5, OPERATOR_DIVIDE, -999999, 999999, -3},
        {-17, 5, OPERATOR_REMAINDER, -999999, 999999, -2},
        {INT_MIN, -1, OPERATOR_DIVIDE, -999999, 999999, 999999},
        {INT_MIN, -1, OPERATOR_REMAINDER, -999999, 999999, 0},
        {INT_MAX, INT_MAX, OPERATOR_ADD, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, OPERATOR_SUBTRACT, INT_MIN, INT_MAX, INT_MIN},
        {5, 999999, OPERATOR_ADD, -999999, 999999, 999999},
        {7, 50, OPERATOR_PERCENT, -999999, 999999, 4},      // 3.5 rounds away from zero
        {-7, 50, OPERATOR_PERCENT, -999999, 999999, -4},
        {999999, 999999, OPERATOR_PERCENT, -999999, 999999, 999999},
        {3, 12, OPERATOR_SET, -999999, 999999, 12},
        {3, 12, 9, -999999, 999999, 3},                     // an unknown operator leaves the value
        {3, -12, OPERATOR_SET, 0, 999999, 0},
    };
    // The failure message names the value, operator and operand of the failing row.
    for (const OperatorCase& c : cases)
        EXPECT_EQ(c.nExpected, ApplyOperator(c.nValue, c.nX, c.nOperator, c.nLow, c.nHigh))
            << c.nValue << " op" << c.nOperator << " " << c.nX;
}

// Only the result is clamped, never the operand. For example, 10 * 1000 = 10000 clamps to 20, 150
// + 150 = 300 clamps to 200, and 65541 set on an int16 clamps to 119.
TEST(StatusArithmeticTest, NarrowFormsKeepTheWholeOperand)
{
    EXPECT_EQ(99, ApplyOperator(static_cast<int8_t>(5), 200, OPERATOR_SET, 0, 99));   // not 200 as int8 (-56)
    EXPECT_EQ(7, ApplyOperator(static_cast<int8_t>(3), 8, OPERATOR_SET, 0, 7));
    EXPECT_EQ(7, ApplyOperator(static_cast<int8_t>(3), 256, OPERATOR_SET, 0, 7));     // not 256 as int8 (0)
    EXPECT_EQ(-20, ApplyOperator(static_cast<int8_t>(0), -25, OPERATOR_SET, -20, 20));
    EXPECT_EQ(20, ApplyOperator(static_cast<int8_t>(10), 1000, OPERATOR_MULTIPLY, -20, 20));
    EXPECT_EQ(119, ApplyOperator(static_cast<int16_t>(1), 65536 + 5, OPERATOR_SET, 0, 119));
    EXPECT_EQ(200, ApplyOperator(static_cast<int16_t>(150), 150, OPERATOR_ADD, 0, 200));
}

// The draw is reduced modulo the span |a - b| + 1 and added to the lower bound. Bounds 10 and 3
// give span 8, so draw 11 gives 3 + 3 = 6, and swapping the bounds gives the same value.
TEST(StatusArithmeticTest, RandomOperandCoversTheBoundsInEitherOrder)
{
    for (int32_t nDraw = 0; nDraw < 40; ++nDraw) {
        const int32_t r = RandomOperand(10, 3, nDraw);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 10);
        EXPECT_EQ(3 + nDraw % 8, r);
        EXPECT_EQ(r, RandomOperand(3, 10, nDraw));
    }
    // The widest span does not overflow.
    EXPECT_EQ(INT_MIN + 32767, RandomOperand(INT_MAX, INT_MIN, 32767));
    // Equal bounds give a span of 1, so any draw returns that bound.
    EXPECT_EQ(5, RandomOperand(5, 5, 12345));
}

// Checks the widths and bounds in the kind tables. A kind number outside a table yields a null row
// rather than an entry.
TEST(StatusArithmeticTest, PlayRangesOfTheKinds)
{
    EXPECT_EQ(8, StatusKindTable[CHARA_STATUS_Z].m_nBits);
    EXPECT_EQ(7, StatusKindTable[CHARA_STATUS_Z].m_nHigh);
    EXPECT_EQ(16, StatusKindTable[CHARA_STATUS_MARK].m_nBits);
    EXPECT_EQ(16, StatusKindTable[CHARA_STATUS_STOP_EASILY].m_nBits);
    EXPECT_EQ(-20, StatusKindTable[CHARA_STATUS_BODY_IMPACT].m_nLow);
    EXPECT_EQ(999, SystemKindTable[SYSTEM_VALUE_TIME].m_nHigh);
    EXPECT_EQ(nullptr, StatusKindRowOf(15));
    EXPECT_EQ(nullptr, SystemValueRowOf(-1));
}

// A status operation command with its 18 parameters.
struct Op {
    // Zero-initialised, so any parameter a test does not set is 0.
    int32_t p[SOP_PARAM_COUNT] = {};
    // Builds a character status target with a constant operand. It returns itself so calls can be
    // chained with Set.
    Op& Status(int32_t nOwner, int32_t nKind, int32_t nOperator, int32_t nConstant)
    {
        p[SOP_LEFT_GROUP] = 0;
        p[SOP_LEFT_OWNER] = nOwner;
        p[SOP_LEFT_KIND] = nKind;
        p[SOP_OPERATOR] = nOperator;
        p[SOP_OPERAND_KIND] = 0;
        p[SOP_CONSTANT] = nConstant;
        return *this;
    }
    Op& Set(int32_t n, int32_t v)
    {
        p[n] = v;
        return *this;
    }
    CommandRecord Record() const
    {
        // The operation is built as command 22, with its parameters sized to exactly
        // SOP_PARAM_COUNT.
        CommandRecord c = flowtest::Cmd(22, 0);
        c.m_params.Resize(SOP_PARAM_COUNT, 0);
        for (int32_t i = 0; i < SOP_PARAM_COUNT; ++i) c.m_params[i] = p[i];
        return c;
    }
};

class StatusOperationTest : public flowtest::FlowFixture {
protected:
    // The maximum HP lives in the definition and the current HP is set separately, so a test can
    // start below the maximum.
    NpcCharacter& Chara(int32_t nHp, int32_t nMaxHp)
    {
        NpcCharacter& c = MakeCharacter({});
        c.m_Def.m_nHP = nMaxHp;
        c.m_nHp = nHp;
        return c;
    }
    void Run(Character& c, const Op& op) { DoStatusOperation(c, op.Record()); }
};

// Gauge mode 1 adds the constant (40 + 50 = 90). With the show flag set it also starts a 120-frame
// gauge animation.
TEST_F(StatusOperationTest, HpModesAndTheGauge)
{
    NpcCharacter& c = Chara(40, 100);
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_ADD, 50).Set(SOP_GAUGE_MODE, 1).Set(SOP_SHOW_GAUGE, 1));
    EXPECT_EQ(90, c.m_nHp);
    EXPECT_EQ(120, c.m_HpGauge.m_nFramesLeft);
    EXPECT_DOUBLE_EQ(25.0, c.m_HpGauge.m_dSliding);
    EXPECT_EQ(45, c.m_HpGauge.m_nBarWidth);
    // Of the current value: 90 - 50% of 90 = 45; no gauge asked.
    c.m_HpGauge = GaugeAnim();
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SUBTRACT, 50).Set(SOP_GAUGE_MODE, 2));
    EXPECT_EQ(45, c.m_nHp);
    EXPECT_EQ(0, c.m_HpGauge.m_nFramesLeft);
    // The HP ends within its maximum however large the operand.
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_MULTIPLY, INT_MAX));
    EXPECT_EQ(100, c.m_nHp);
    // An unknown mode changes nothing.
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SET, 1).Set(SOP_GAUGE_MODE, 3));
    EXPECT_EQ(100, c.m_nHp);
    // Invincibility does not block it, unless the command says so.
    c.m_Def.m_cInvincible = 1;
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SET, 7).Set(SOP_SKIP_INVINCIBLE, 1));
    EXPECT_EQ(100, c.m_nHp);
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SET, 7));
    EXPECT_EQ(7, c.m_nHp);
}

// Owner 1 acts on the runner's target. Lowering a maximum pulls the current value down with it: HP
// 30 becomes 10, and 50% of max SP 50 gives 25, which lowers SP 40 to 25.
TEST_F(StatusOperationTest, MaximaLowerTheValuesAndAskForTheHpCheck)
{
    NpcCharacter& runner = Chara(10, 10);
    NpcCharacter& c = Chara(30, 100);
    c.m_Def.m_nSP = 50;
    c.m_nSp = 40;
    runner.SetTarget(&c);
    Run(runner, Op().Status(1, CHARA_STATUS_MAX_HP, OPERATOR_SET, 10));
    EXPECT_EQ(10, c.m_Def.m_nHP);
    EXPECT_EQ(10, c.m_nHp);
    EXPECT_EQ(0, m_pScene->m_bCheckHp);
    Run(runner, Op().Status(1, CHARA_STATUS_MAX_SP, OPERATOR_PERCENT, 50));
    EXPECT_EQ(25, c.m_Def.m_nSP);
    EXPECT_EQ(25, c.m_nSp);
    // Setting the target's HP to 0 raises the scene's HP check flag.
    Run(runner, Op().Status(1, CHARA_STATUS_HP, OPERATOR_SET, 0));
    EXPECT_EQ(0, c.m_nHp);
    EXPECT_EQ(1, m_pScene->m_bCheckHp);
    // On the running character itself no check is asked.
    m_pScene->m_bCheckHp = 0;
    Run(runner, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SET, 0));
    EXPECT_EQ(0, runner.m_nHp);
    EXPECT_EQ(0, m_pScene->m_bCheckHp);
}

// Each kind is clamped to its own bounds rather than wrapping to its storage width. For example, Z
// has a maximum of 7, so both 8 and 256 give 7, and 70000 on the mark kind gives 119.
TEST_F(StatusOperationTest, KindsKeepTheirRangesAndWidths)
{
    NpcCharacter& c = Chara(10, 10);
    struct Case {
        int32_t nKind, nOperator, nConstant, nExpected;
    };
    const Case cases[] = {
        {CHARA_STATUS_Z, OPERATOR_SET, 8, 7},
        {CHARA_STATUS_Z, OPERATOR_SET, 256, 7},
        {CHARA_STATUS_ID, OPERATOR_SET, 200, 99},
        {CHARA_STATUS_BODY_IMPACT, OPERATOR_SET, -25, -20},
        {CHARA_STATUS_MARK, OPERATOR_SET, 70000, 119},
        {CHARA_STATUS_STOP_EASILY, OPERATOR_SET, 300, 200},
        {CHARA_STATUS_IMPACT_RESIST, OPERATOR_SUBTRACT, 5, 0},
        {CHARA_STATUS_DEFENCE, OPERATOR_SET, -3, 0},
        {CHARA_STATUS_BODY_POWER, OPERATOR_SET, -1000000, -999999},
        {CHARA_STATUS_SCORE, OPERATOR_SET, 1234, 1234},
    };
    for (const Case& k : cases) {
        Run(c, Op().Status(0, k.nKind, k.nOperator, k.nConstant));
        EXPECT_EQ(k.nExpected, ReadStatusValue(c, k.nKind, 0)) << "kind " << k.nKind;
    }
    // The stop-easily value sets the deceleration.
    EXPECT_DOUBLE_EQ(c.DecelerationFor(200), c.m_dDecel);
    // A character variable: 600000 x 4 stops at 999999.
    c.m_vVars[2] = 600000;
    // 600000 * 4 = 2400000, which clamps to the variable bound.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_MULTIPLY, 4).Set(SOP_LEFT_INDEX, 2));
    EXPECT_EQ(999999, c.m_vVars[2]);
    // Its index outside the variables changes nothing.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_SET, 1).Set(SOP_LEFT_INDEX, 99));
    // A computer-controlled character's sight never changes.
    Run(c, Op().Status(0, CHARA_STATUS_SIGHT, OPERATOR_SET, 5));
    EXPECT_EQ(0, c.m_Def.m_cSightRange);
}

// Owner 1, or an operand read from the target, does nothing while the character has no target, so
// HP stays at 10.
TEST_F(StatusOperationTest, OperandsAndTargets)
{
    NpcCharacter& c = Chara(10, 10);
    // No target: nothing, also for a target operand.
    Run(c, Op().Status(1, CHARA_STATUS_HP, OPERATOR_SET, 1));
    Run(c, Op().Status(0, CHARA_STATUS_HP, OPERATOR_SET, 0).Set(SOP_OPERAND_KIND, 2).Set(SOP_OPERAND_OWNER, 1));
    EXPECT_EQ(10, c.m_nHp);
    // A random operand 10..3 from one draw of the play generator.
    m_pScene->m_Random.Seed(777);
    PlayRandom copy;
    copy.Seed(777);
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_SET, 0).Set(SOP_OPERAND_KIND, 1).Set(SOP_RANDOM_A, 10)
               .Set(SOP_RANDOM_B, 3));
    EXPECT_EQ(3 + copy.Next() % 8, c.m_vVars[0]);
    EXPECT_EQ(copy.State(), m_pScene->m_Random.State());
    // A variable operand, a status operand, a percentage of the current value.
    g_SaveData.m_vCommonVars[4] = 30;
    // Operand kind 3 reads common variable 4.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_SET, 0).Set(SOP_OPERAND_KIND, 3).Set(SOP_OPERAND_INDEX, 4));
    EXPECT_EQ(30, c.m_vVars[0]);
    // A status operand reads the character's own max HP, so 30 + 10 = 40.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_ADD, 0).Set(SOP_OPERAND_KIND, 2).Set(SOP_OPERAND_KIND_OF,
                                                                                                 CHARA_STATUS_MAX_HP));
    EXPECT_EQ(40, c.m_vVars[0]);
    // With the percent flag the operand becomes 50% of the current value, so 40 + 20 = 60.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_ADD, 50).Set(SOP_PERCENT, 1));
    EXPECT_EQ(60, c.m_vVars[0]);
    // A percentage far beyond int32 stays within the range.
    c.m_vVars[0] = 999999;
    // INT_MAX percent of 999999 is far beyond int32 but still ends at the bound.
    Run(c, Op().Status(0, CHARA_STATUS_VARIABLE, OPERATOR_SET, INT_MAX).Set(SOP_PERCENT, 1));
    EXPECT_EQ(999999, c.m_vVars[0]);
}

// Left group 1 with scope 1 writes stage variable 7, so 0 - 2000000 clamps to -999999.
TEST_F(StatusOperationTest, VariablesAndSystemValues)
{
    NpcCharacter& c = Chara(10, 10);
    Op var;
    var.Set(SOP_LEFT_GROUP, 1).Set(SOP_LEFT_SCOPE, 1).Set(SOP_LEFT_INDEX, 7).Set(SOP_OPERATOR, OPERATOR_SUBTRACT);
    var.Set(SOP_CONSTANT, 2000000);
    Run(c, var);
    EXPECT_EQ(-999999, m_pScene->m_vStageVars[7]);
    var.Set(SOP_LEFT_SCOPE, 2);
    Run(c, var);  // another scope: nothing
    g_SaveData.m_nScore = 999000;
    // 999000 + 5000 clamps the score to 999999.
    Run(c, Op().Status(2, SYSTEM_VALUE_SCORE, OPERATOR_ADD, 5000));
    EXPECT_EQ(999999, g_SaveData.m_nScore);
    g_SaveData.m_nLivesLeft = UNLIMITED_LIVES;
    // Unlimited lives are left untouched by a set. Otherwise lives clamp at 99, so 2 + 500 gives
    // 99.
    Run(c, Op().Status(2, SYSTEM_VALUE_LIVES, OPERATOR_SET, 3));
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLivesLeft);
    g_SaveData.m_nLivesLeft = 2;
    Run(c, Op().Status(2, SYSTEM_VALUE_LIVES, OPERATOR_ADD, 500));
    EXPECT_EQ(99, g_SaveData.m_nLivesLeft);
    // A scroll speed is applied to its axis at once.
    CurrentStage.m_nScrollKindX = 1;
    // With X scroll kind 1, setting 900 stores 480 and switches the X scroll to automatic at once,
    // at 48 spread over the scene's logic steps.
    Run(c, Op().Status(2, SYSTEM_VALUE_SCROLL_X, OPERATOR_SET, 900));
    EXPECT_EQ(480, CurrentStage.m_nAutoScrollX);
    EXPECT_EQ(1, m_pScene->m_ScrollX.m_bAuto);
    EXPECT_DOUBLE_EQ(48.0 / m_pScene->LogicSteps(), m_pScene->m_ScrollX.m_dAutoSpeed);
}

// A status condition on a copy of the record.
bool Holds(ConditionRecord cond, Character& chara)
{
    return StatusCondition(cond, chara);
}

class StatusConditionTest : public flowtest::FlowFixture {
protected:
    // Kind 4 compares a character status on the left (type 0) with a constant on the right (type
    // 0).
    ConditionRecord StatusCond(int32_t nOwner, int32_t nKind, int32_t nCompare, int32_t nConstant)
    {
        ConditionRecord c;
        c.m_kind = 4;
        c.m_leftType = 0;
        c.m_leftOwner = static_cast<int8_t>(nOwner);
        c.m_leftStatus = static_cast<int8_t>(nKind);
        c.m_compare = static_cast<int8_t>(nCompare);
        c.m_rightType = 0;
        c.m_value = nConstant;
        return c;
    }
};

// With the percent flag the constant is a percentage of the maximum. Compare mode 2 holds at 40,
// which is 50% of 80, but fails at 39.
TEST_F(StatusConditionTest, PercentOfTheMaximumAndTheTarget)
{
    NpcCharacter& c = MakeCharacter({});
    c.m_Def.m_nHP = 80;
    ConditionRecord cond = StatusCond(0, CHARA_STATUS_HP, 2, 50);
    cond.m_percent = 1;
    c.m_nHp = 40;
    EXPECT_TRUE(EvaluateCondition(m_pScene.get(), cond, c));
    c.m_nHp = 39;
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), cond, c));
    // Another kind with the percent flag compares with 0.
    ConditionRecord def = StatusCond(0, CHARA_STATUS_DEFENCE, 0, 50);
    def.m_percent = 1;
    EXPECT_TRUE(StatusCondition(def, c));
    // The target: none is false whatever the comparison.
    EXPECT_FALSE(Holds((StatusCond(1, CHARA_STATUS_HP, 1, 12345)), c));
    NpcCharacter& t = MakeCharacter({});
    t.m_nHp = 3;
    c.SetTarget(&t);
    ConditionRecord onTarget = StatusCond(1, CHARA_STATUS_HP, 0, 3);
    EXPECT_TRUE(StatusCondition(onTarget, c));
    // A left kind outside the table holds.
    EXPECT_TRUE(Holds((StatusCond(0, 20, 0, 1)), c));
}

TEST_F(StatusConditionTest, OperandsWidthsAndSystemValues)
{
    NpcCharacter& c = MakeCharacter({});
    c.m_Def.m_cZ = 4;
    // The int8 kinds compare with the low byte of the operand.
    EXPECT_TRUE(Holds((StatusCond(0, CHARA_STATUS_Z, 0, 260)), c));
    // The operand computed is kept in the constant.
    ConditionRecord rnd = StatusCond(0, CHARA_STATUS_HP, 2, 0);
    rnd.m_rightType = 1;
    rnd.m_randomMin = 10;
    rnd.m_randomMax = 3;
    m_pScene->m_Random.Seed(5);
    PlayRandom copy;
    copy.Seed(5);
    // StatusCondition receives rnd itself here, so the drawn operand (3 + n % 8 for bounds 10 and
    // 3) is left in rnd.m_value.
    StatusCondition(rnd, c);
    EXPECT_EQ(3 + copy.Next() % 8, rnd.m_value);
    // A computer-controlled character's sight as an operand: false.
    ConditionRecord sight = StatusCond(0, CHARA_STATUS_HP, 2, 0);
    sight.m_rightType = 2;
    sight.m_rightOwner = 0;
    sight.m_rightStatus = CHARA_STATUS_SIGHT;
    EXPECT_FALSE(StatusCondition(sight, c));
    // Unlimited lives: false; otherwise the lives.
    ConditionRecord lives = StatusCond(2, SYSTEM_VALUE_LIVES, 2, 0);
    g_SaveData.m_nLivesLeft = UNLIMITED_LIVES;
    EXPECT_FALSE(StatusCondition(lives, c));
    g_SaveData.m_nLivesLeft = 3;
    EXPECT_TRUE(StatusCondition(lives, c));
    // The time reads 0 while no time limit runs.
    m_pScene->m_nTimeLeft = 999;
    m_pScene->m_bTimeStopped = 1;
    EXPECT_TRUE(Holds((StatusCond(2, SYSTEM_VALUE_TIME, 0, 0)), c));
    // A variable on the left.
    ConditionRecord var = StatusCond(0, 0, 0, 9);
    var.m_leftType = 1;
    var.m_leftVarKind = 1;
    var.m_leftVar = 3;
    m_pScene->m_vStageVars[3] = 9;
    EXPECT_TRUE(StatusCondition(var, c));
    var.m_leftVarKind = 5;
    EXPECT_FALSE(StatusCondition(var, c));
}

TEST_F(StatusConditionTest, StatesAndPositions)
{
    NpcCharacter& c = MakeCharacter({});
    // Kind 5 checks a state. Status 5 compares the size (giant 3) with the value in m_leftVar,
    // status 0 never holds, and owner 2 reads the stage's horizontal scroll type instead.
    ConditionRecord k5;
    k5.m_kind = 5;
    k5.m_leftStatus = 5;  // size
    k5.m_leftVar = 3;
    c.m_Def.m_cGiant = 3;
    EXPECT_TRUE(EvaluateCondition(m_pScene.get(), k5, c));
    k5.m_leftStatus = 0;  // vanishing: never
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), k5, c));
    k5.m_leftOwner = 2;   // the stage's horizontal scroll type
    k5.m_leftVar = 1;
    CurrentStage.m_nScrollKindX = 1;
    EXPECT_TRUE(EvaluateCondition(m_pScene.get(), k5, c));

    // Kind 6 checks a position. Standing fails while falling unless the character is on a block
    // character, and compare mode 1 inverts the result.
    ConditionRecord k6;
    k6.m_kind = 6;
    k6.m_leftStatus = 2;  // standing
    c.m_bFalling = 1;
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), k6, c));
    c.m_bOnBlockChara = 1;
    EXPECT_TRUE(EvaluateCondition(m_pScene.get(), k6, c));
    k6.m_compare = 1;
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), k6, c));
    k6.m_compare = 0;
    k6.m_leftStatus = 1;  // facing right
    c.m_bFacingRight = 1;
    EXPECT_TRUE(EvaluateCondition(m_pScene.get(), k6, c));
    // Owner 1 points at the target, and with no target the check is false.
    k6.m_leftOwner = 1;   // no target
    EXPECT_FALSE(EvaluateCondition(m_pScene.get(), k6, c));
}

}  // namespace
