// The run-code language in one table of codes and what they leave behind, then
// the statuses with their bounds and side effects, the objects, rand under a
// seeded generator, the errors and the limits of size and depth.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/RunCode.h"
#include "game/play/StatusKinds.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"
#include "library/core/MessageBox.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

std::vector<std::string> g_Boxes;
int RecordBox(const char* szText, const char*, UINT)
{
    g_Boxes.push_back(szText);
    return IDOK;
}

class RunCodeTest : public flowtest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        g_Boxes.clear();
        m_pfnBox = SetMessageBoxHandler(RecordBox);
        g_SaveData.m_vCommonVars.assign(256, 0);
        m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
        m_pChara = &MakeCharacter({});
        m_pChara->m_Def.m_nHP = 50;
        m_pChara->m_nHp = 45;
        m_pChara->m_vVars.assign(9, 0);
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_pfnBox);
        FlowFixture::TearDown();
    }
    int32_t Run(const std::string& strCode) { return RunCode(strCode, *m_pChara); }
    int32_t& C(int32_t n) { return g_SaveData.m_vCommonVars[n]; }

    MessageBoxHandler m_pfnBox = nullptr;
    NpcCharacter* m_pChara = nullptr;
};

TEST_F(RunCodeTest, TableOfCodes)
{
    struct Case {
        const char* szCode;
        int32_t nVar, nExpected, nRan;
        const char* szBox;  // the message shown, "" for none
    } cases[] = {
        {"C1 = 2 + 3 * 4", 1, 14, 1, ""},
        {"C1 = ( 2 + 3 ) * 4", 1, 20, 1, ""},
        {"C1 = 10 - 3 - 2", 1, 5, 1, ""},
        {"C1 = 20 / 2 / 5", 1, 2, 1, ""},
        {"C1 = 7 % 3 * 2", 1, 2, 1, ""},
        {"C1 = -17 / 5", 1, -3, 1, ""},
        {"C1 = -17 % 5", 1, -2, 1, ""},
        {"C1 = 2000000", 1, 999999, 1, ""},
        {"C1 = -2000000", 1, -999999, 1, ""},
        {"C1 = 300000 * 300000", 1, 999999, 1, ""},           // no wrap to a negative value
        {"C1 = -300000 * 300000", 1, -999999, 1, ""},
        {"C1 = 2147483647 + 2147483647", 1, 999999, 1, ""},
        {"C1 = 99999999999", 1, 999999, 1, ""},               // the number saturates
        {"C1 = -2147483648 / -1", 1, 999999, 1, ""},
        {"C1 = -2147483648 % -1", 1, 0, 1, ""},
        {"C1 = 7 / 0", 1, 0, 0, "0除算が行われました！(C1 = 7 / 0)"},
        {"C1 = 7 % 0", 1, 0, 0, "0除算が行われました！(C1 = 7 % 0)"},
        {"C1 = ( 1 + 2", 1, 0, 0, "\")\"が見つかりません！"},
        {"C1 = rand(1)", 1, 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand(1,2,3)", 1, 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand(4,4)", 1, 4, 1, ""},
        {"C1 = rand((2+0),(1 + 1))", 1, 2, 1, ""},            // groups in the arguments: "2+0" reads as 2
        {"S255 = 1", -255, 1, 1, ""},
        {"C2 = 5", 2, 5, 1, ""},
        {"C2=5", 2, 0, 1, ""},                                // one token, a constant
        {"C3 = C4 = 3", 4, 0, 1, ""},                         // C4 = 3 first; a result takes no store
        {"5 = 3", 1, 0, 1, ""},
        {"C1 = 1 + ", 1, 0, 0, ""},                           // no right operand: the container's report
    };
    for (const Case& c : cases) {
        g_SaveData.m_vCommonVars.assign(256, 0);
        m_pScene->m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
        g_Boxes.clear();
        EXPECT_EQ(c.nRan, Run(c.szCode)) << c.szCode;
        const int32_t nSeen = c.nVar < 0 ? m_pScene->m_vStageVars[-c.nVar] : C(c.nVar);
        EXPECT_EQ(c.nExpected, nSeen) << c.szCode;
        if (*c.szBox) {
            ASSERT_EQ(1u, g_Boxes.size()) << c.szCode;
            EXPECT_EQ(c.szBox, g_Boxes[0]) << c.szCode;
        } else {
            EXPECT_TRUE(g_Boxes.empty()) << c.szCode;
        }
        EXPECT_EQ(c.nRan ? 0 : 1, g_bRunCodeError) << c.szCode;
    }
}

TEST_F(RunCodeTest, TheValueOfTheCode)
{
    EXPECT_EQ(14, EvaluateCode("2 + 3 * 4", *m_pChara));
    EXPECT_EQ(7, EvaluateCode("7", *m_pChara));
    EXPECT_EQ(45, EvaluateCode("hp", *m_pChara));
    EXPECT_EQ(0, EvaluateCode("", *m_pChara));
    EXPECT_EQ(9, EvaluateCode("C1 = 9", *m_pChara));
    EXPECT_EQ(3, EvaluateCode("C2 = C1 - 6", *m_pChara));
}

TEST_F(RunCodeTest, StatusesKeepTheirBoundsAndWidths)
{
    struct Case {
        const char* szCode;
        int32_t (*read)(const NpcCharacter&);
        int32_t nExpected;
    } cases[] = {
        {"z = 8", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_cZ); }, 7},
        {"imp = -25", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_cBodyImpact); }, -20},
        {"cid = 100", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_cCharaId); }, 99},
        {"mark = 200", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_nEmblemNo); }, 119},
        {"stop = 70000", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_nInertiaStop); }, 200},
        {"impd = 300", [](const NpcCharacter& c) { return static_cast<int32_t>(c.m_Def.m_cImpactResist); }, 20},
        {"def = -5", [](const NpcCharacter& c) { return c.m_Def.m_nDefense; }, 0},
        {"power = -5", [](const NpcCharacter& c) { return c.m_Def.m_nBodyPower; }, -5},
        {"getsc = 1234567", [](const NpcCharacter& c) { return c.m_Def.m_nScore; }, 999999},
        {"v8 = 12", [](const NpcCharacter& c) { return c.m_vVars[8]; }, 12},
        {"my.v1 = v8 + 1", [](const NpcCharacter& c) { return c.m_vVars[1]; }, 13},
        {"hp = 99", [](const NpcCharacter& c) { return c.m_nHp; }, 50},
        {"hp = -1", [](const NpcCharacter& c) { return c.m_nHp; }, 0},
        {"mhp = 0", [](const NpcCharacter& c) { return c.m_Def.m_nHP; }, 1},
        {"hp = 20", [](const NpcCharacter& c) { return c.m_nHp; }, 1},  // at most the maximum of 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(1, Run(c.szCode)) << c.szCode;
        EXPECT_EQ(c.nExpected, c.read(*m_pChara)) << c.szCode;
    }
    // A lower maximum lowers the HP into 1..maximum.
    m_pChara->m_Def.m_nHP = 50;
    m_pChara->m_nHp = 40;
    Run("mhp = 30");
    EXPECT_EQ(30, m_pChara->m_nHp);
    m_pChara->m_Def.m_nSP = 50;
    m_pChara->m_nSp = 0;
    Run("msp = 30");
    EXPECT_EQ(1, m_pChara->m_nSp);
}

TEST_F(RunCodeTest, HpChangeStartsTheGauge)
{
    EXPECT_EQ(1, Run("hp = hp + 10"));
    EXPECT_EQ(50, m_pChara->m_nHp);
    NpcCharacter& other = MakeCharacter({});
    other.m_Def.m_nHP = 50;
    other.m_nHp = 50;
    other.ShowHpChange(5);
    EXPECT_GT(m_pChara->m_HpGauge.m_nFramesLeft, 0);
    EXPECT_EQ(other.m_HpGauge.m_nFramesLeft, m_pChara->m_HpGauge.m_nFramesLeft);
    EXPECT_DOUBLE_EQ(other.m_HpGauge.m_dSliding, m_pChara->m_HpGauge.m_dSliding);
    // No change: no gauge.
    m_pChara->m_HpGauge = GaugeAnim();
    Run("hp = 50");
    EXPECT_EQ(0, m_pChara->m_HpGauge.m_nFramesLeft);
}

TEST_F(RunCodeTest, ObjectsAndTargets)
{
    NpcCharacter& target = MakeCharacter({});
    target.m_Def.m_nHP = 30;
    target.m_nHp = 30;
    // No target: the run ends without a message.
    EXPECT_EQ(0, Run("tg.hp = 1"));
    EXPECT_TRUE(g_Boxes.empty());
    m_pChara->SetTarget(&target);
    m_pScene->m_bCheckHp = 0;
    EXPECT_EQ(1, Run("tg.hp = tg.hp - 40"));
    EXPECT_EQ(0, target.m_nHp);
    EXPECT_EQ(1, m_pScene->m_bCheckHp);  // another's HP at 0 asks for the check
    m_pScene->m_bCheckHp = 0;
    Run("hp = 0");
    EXPECT_EQ(0, m_pScene->m_bCheckHp);  // not for the running character
    // An unknown object first is an error; later it is dropped and "my" is read.
    EXPECT_EQ(0, Run("foo.hp = 1"));
    ASSERT_EQ(1u, g_Boxes.size());
    EXPECT_EQ("オブジェクト \"foo.\" が認識できません！", g_Boxes[0]);
    m_pChara->m_nHp = 33;
    EXPECT_EQ(1, Run("C1 = foo.hp"));
    EXPECT_EQ(33, C(1));
    // A status of the system reads 0 and takes no store.
    EXPECT_EQ(1, Run("sys.hp = 5"));
    EXPECT_EQ(33, m_pChara->m_nHp);
    // time and sys.time are the same value.
    m_pScene->m_nTimeLeft = 77;
    m_pScene->m_bTimeStopped = 0;
    EXPECT_EQ(1, Run("C1 = time - sys.time"));
    EXPECT_EQ(0, C(1));
}

TEST_F(RunCodeTest, SystemValues)
{
    g_SaveData.m_nLivesLeft = UNLIMITED_LIVES;
    Run("life = 5");
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLivesLeft);
    EXPECT_EQ(0, EvaluateCode("life", *m_pChara));
    g_SaveData.m_nLivesLeft = 3;
    Run("life = life + 200");
    EXPECT_EQ(99, g_SaveData.m_nLivesLeft);
    Run("score = -4");
    EXPECT_EQ(0, g_SaveData.m_nScore);
    Run("scrlx = 1000");
    EXPECT_EQ(480, CurrentStage.m_nAutoScrollX);
    Run("scrly = -7");
    EXPECT_EQ(-7, CurrentStage.m_nAutoScrollY);
    Run("time = 5000");
    EXPECT_EQ(999, m_pScene->m_nTimeLeft);
}

TEST_F(RunCodeTest, RandDrawsOnceFromThePlayGenerator)
{
    for (uint32_t nSeed : {1u, 42u, 99999u}) {
        m_pScene->m_Random.Seed(nSeed);
        PlayRandom expected;
        expected.Seed(nSeed);
        EXPECT_EQ(1, Run("C5 = rand(5,0)"));
        EXPECT_EQ(expected.Next() % 6, C(5));
        EXPECT_EQ(expected.State(), m_pScene->m_Random.State());
        EXPECT_EQ(1, Run("C6 = rand(0, 5) + 10"));
        EXPECT_EQ(expected.Next() % 6 + 10, C(6));
    }
    // The widest span is computed without overflow.
    m_pScene->m_Random.Seed(3);
    PlayRandom expected;
    expected.Seed(3);
    EXPECT_EQ(INT_MIN + expected.Next(), EvaluateCode("rand(-2147483648, 2147483647)", *m_pChara));
}

TEST_F(RunCodeTest, ErrorsKeepEarlierStores)
{
    // The group is evaluated (and stores) before the division fails.
    EXPECT_EQ(0, Run("C1 = ( C2 = 4 ) / 0"));
    EXPECT_EQ(4, C(2));
    EXPECT_EQ(0, C(1));
    EXPECT_EQ(1, g_bRunCodeError);
    EXPECT_EQ(1, Run("C1 = 1"));
    EXPECT_EQ(0, g_bRunCodeError);
}

TEST_F(RunCodeTest, LongAndDeepTexts)
{
    // Only the first 5,119 bytes count: the "9" past them is not read.
    std::string strLong = "C1 = 1" + std::string(RUN_CODE_LIMIT - 6, ' ') + "9";
    EXPECT_EQ(1, Run(strLong));
    EXPECT_EQ(1, C(1));
    // A NUL ends the text.
    EXPECT_EQ(1, Run(std::string("C1 = 7\0 + 1", 11)));
    EXPECT_EQ(7, C(1));
    // Rewriting may grow the text: (1) becomes a longer number.
    EXPECT_EQ(1, Run("C1 = ( 999999 )"));
    EXPECT_EQ(999999, C(1));
    // Nesting up to the limit runs; deeper is refused with the ")" message.
    auto nested = [](int32_t n) { return "C1 = " + std::string(n, '(') + "5" + std::string(n, ')'); };
    EXPECT_EQ(1, Run(nested(RUN_CODE_MAX_DEPTH)));
    EXPECT_EQ(5, C(1));
    g_Boxes.clear();
    EXPECT_EQ(0, Run(nested(2557)));  // the deepest a 5,119-byte text can hold
    ASSERT_EQ(1u, g_Boxes.size());
    EXPECT_EQ("\")\"が見つかりません！", g_Boxes[0]);
}

TEST(RunCodeStringsTest, TruncateAndSubstring)
{
    std::string s("ab\0cd", 5);
    EXPECT_EQ(2, TruncateAtNul(s));
    EXPECT_EQ("ab", s);
    EXPECT_EQ("bc", Substring("abcd", 1, 2));
    EXPECT_EQ("a", Substring("abcd", -1, 2));
    EXPECT_EQ("", Substring("abcd", 4, 2));
    EXPECT_EQ("", Substring("abcd", 0, 0));
    EXPECT_EQ("cd", Substring("abcd", 2, 99));
}

}  // namespace
