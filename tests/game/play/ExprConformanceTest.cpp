// The Editor's check of run-code texts against the Game's run of them: a text the
// check accepts runs without a message, a close of the main window or a container
// report, save a division by zero that only the play decides; a text of numbers
// gives the same value on both sides. First the check's own table, then generated
// texts, then the deepest nesting; last what only the play's side does.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "datamodel/ExprCheckCore.h"
#include "game/play/Hero.h"
#include "game/play/RunCode.h"
#include "game/play/PlayObjects.h"
#include "game/base/SaveData.h"
#include "tests/game/play/FlowTestSupport.h"
#include "tests/support/ExprCheckCases.h"

namespace {

// The check, noting whether it met a value only the play knows (a variable, a
// status, a system value, rand of unequal or unknown bounds).
class NotingCheckBinder : public ExprCheckBinder {
public:
    int32_t Bind(ExprOperand& w) override
    {
        m_bRunTime = true;
        return ExprCheckBinder::Bind(w);
    }
    ExprValue Rand(ExprValue a, ExprValue b) override
    {
        const ExprValue v = ExprCheckBinder::Rand(a, b);
        if (!v.m_bKnown) m_bRunTime = true;
        return v;
    }
    bool m_bRunTime = false;
};

struct CheckOutcome {
    bool bAccepted;
    bool bRunTime;
    ExprValue value;
    std::vector<std::string> vMessages;
};

CheckOutcome Check(const std::string& strText)
{
    NotingCheckBinder binder;
    ExprEvaluator walk(binder);
    CheckOutcome out;
    walk.Evaluate(strText, 0, out.value);
    out.bAccepted = !walk.Faulted();
    out.bRunTime = binder.m_bRunTime;
    out.vMessages = binder.Messages();
    return out;
}

// The pieces generated texts are made of: the words of the language, then words
// and marks that are not, for the changes and the loose strings.
const std::vector<std::string> KEYWORDS = {"C1",  "S2",   "C255", "Cabc", "hp",   "sp",    "mhp",   "msp",
                                           "v1",  "v8",   "z",    "imp",  "cid",  "mark",  "sight", "stop",
                                           "def", "getsc", "time", "life", "score", "scrlx", "scrly"};
const std::vector<std::string> OBJECTS = {"my", "tg", "pl", "sys"};
const std::vector<std::string> NUMBERS = {"0",           "1",           "-1",          "+1",
                                          "999999",      "-999999",     "2147483647",  "-2147483648",
                                          "2147483648",  "-2147483649", "99999999999", "-99999999999"};
const std::vector<std::string> OPERATORS = {"=", "+", "-", "*", "/", "%"};
const std::vector<std::string> OTHERS = {"rand", "C256", "S-1", "x", "HP", "foo", ".", "(", ")", ",", " ", "\t"};

class TextGenerator {
public:
    explicit TextGenerator(uint32_t nSeed) : m_Rng(nSeed) {}

    std::string Next()
    {
        const int32_t nForm = Below(20);
        if (nForm < 13) return Expression(0);
        if (nForm < 19) return Mutate(Expression(0));
        return Soup();
    }

private:
    int32_t Below(int32_t n) { return static_cast<int32_t>(m_Rng() % static_cast<uint32_t>(n)); }
    const std::string& Pick(const std::vector<std::string>& v) { return v[Below(static_cast<int32_t>(v.size()))]; }
    std::string Space() { return Below(8) ? " " : "  "; }

    std::string Operand(int32_t nDepth)
    {
        switch (Below(nDepth < 3 ? 7 : 4)) {
        case 0:
        case 1: return Pick(NUMBERS);
        case 2: return (Below(3) ? "" : Pick(OBJECTS) + ".") + Pick(KEYWORDS);
        case 3: return (Below(2) ? "C" : "S") + std::to_string(Below(COMMON_VAR_COUNT));
        case 4: return "(" + Expression(nDepth + 1) + ")";
        case 5:
        case 6: return "rand(" + Expression(nDepth + 1) + "," + Space() + Expression(nDepth + 1) + ")";
        default: return "0";
        }
    }

    std::string Expression(int32_t nDepth)
    {
        std::string s = Operand(nDepth);
        for (int32_t n = Below(nDepth ? 3 : 5); n > 0; --n) s += Space() + Pick(OPERATORS) + Space() + Operand(nDepth);
        return s;
    }

    std::string AnyPiece()
    {
        switch (Below(5)) {
        case 0: return Pick(KEYWORDS);
        case 1: return Pick(OBJECTS);
        case 2: return Pick(NUMBERS);
        case 3: return Pick(OPERATORS);
        default: return Pick(OTHERS);
        }
    }

    // One to three changes: a piece put in, a few bytes taken out, a space turned
    // into a tab.
    std::string Mutate(std::string s)
    {
        for (int32_t n = 1 + Below(3); n > 0; --n) {
            const size_t nAt = s.empty() ? 0 : static_cast<size_t>(Below(static_cast<int32_t>(s.size())));
            switch (Below(3)) {
            case 0: s.insert(nAt, AnyPiece()); break;
            case 1: s.erase(nAt, 1 + Below(3)); break;
            default: {
                const size_t nSpace = s.find(' ', nAt);
                if (nSpace != std::string::npos) s[nSpace] = '\t';
                break;
            }
            }
        }
        return s;
    }

    std::string Soup()
    {
        std::string s;
        for (int32_t n = 1 + Below(12); n > 0; --n) s += AnyPiece();
        return s;
    }

    std::mt19937 m_Rng;
};

// A running character with a target and a hero, under a stand-in main window.
class ExprConformanceTest : public flowtest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        m_pProbe.reset(new kstest::MainWindowProbe());
        g_SaveData.m_vCommonVars.assign(COMMON_VAR_COUNT, 0);
        m_pChara = &MakeCharacter({});
        m_pChara->m_Def.m_nHP = 50;
        m_pChara->m_nHp = 45;
        NpcCharacter& target = MakeCharacter({});
        target.m_Def.m_nHP = 30;
        target.m_nHp = 30;
        m_pChara->SetTarget(&target);
        PlayerHeroes.clear();
        PlayerHeroes.push_back(std::unique_ptr<Hero>(new Hero()));
        PlayerHero()->m_Def.m_nHP = 20;
        PlayerHero()->m_nHp = 20;
        PlayerHero()->m_Def.m_cSightShape = 0;
    }
    void TearDown() override
    {
        m_pChara->SetTarget(nullptr);
        PlayerHeroes.clear();
        m_pProbe.reset();
        kstest::MessageBoxLog::Get().Clear();
        FlowFixture::TearDown();
    }

    // Runs a text in the play: the boxes it showed and the closes it asked for
    // (bCloses false: the closes are left for one count over many texts).
    struct PlayOutcome {
        int32_t nRan;
        std::vector<std::string> vBoxes;
        int32_t nCloses;
    };
    PlayOutcome Play(const std::string& strText, bool bCloses = true)
    {
        kstest::MessageBoxLog::Get().Clear();
        PlayOutcome out;
        out.nRan = RunCode(strText, *m_pChara);
        for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes()) out.vBoxes.push_back(box.text);
        out.nCloses = bCloses ? m_pProbe->TakeCloseRequests() : 0;
        return out;
    }

    // What an accepted text may do in the play: nothing, or a division by zero
    // that only the play could see coming.
    void ExpectRunsCleanly(const std::string& strText, const CheckOutcome& check, bool bCloses = true)
    {
        const PlayOutcome play = Play(strText, bCloses);
        EXPECT_EQ(0, play.nCloses) << strText;
        const bool bDivision = play.vBoxes.size() == 1 && play.vBoxes[0].rfind("0除算が行われました！", 0) == 0;
        if (play.vBoxes.empty()) {
            EXPECT_EQ(1, play.nRan) << strText;
        } else {
            EXPECT_TRUE(bDivision && check.bRunTime) << strText << ": " << play.vBoxes[0];
        }
        // Numbers alone: the same value on both sides.
        if (!check.bRunTime) {
            ASSERT_TRUE(check.value.m_bKnown) << strText;
            EXPECT_EQ(check.value.m_nValue, EvaluateCode(strText, *m_pChara)) << strText;
        }
    }

    void ExpectNoContainerReport()
    {
        const std::string strReport = kstest::ReadFileText("Report_Test.txt");
        EXPECT_EQ(std::string::npos, strReport.find("err V[")) << strReport.substr(0, 2000);
    }

    std::unique_ptr<kstest::MainWindowProbe> m_pProbe;
    NpcCharacter* m_pChara = nullptr;
};

TEST_F(ExprConformanceTest, TheChecksTableInThePlay)
{
    for (const kstest::ExprCheckCase& c : kstest::ExprCheckCases()) {
        const CheckOutcome check = Check(c.szText);
        EXPECT_EQ(c.bAccepted, check.bAccepted) << c.szText;
        EXPECT_EQ(std::vector<std::string>(c.vMessages.begin(), c.vMessages.end()), check.vMessages) << c.szText;
        if (c.bAccepted) ExpectRunsCleanly(c.szText, check);
    }
    ExpectNoContainerReport();
    // The texts the check refuses because the play would go wrong on them.
    struct Refused {
        const char* szText;
        int32_t nCloses;
    } refused[] = {{"C1 =", 1}, {"= 5", 1}, {"- 5", 1}, {"C1 = 1 +", 1}, {"C256 = 1", 1}, {"C-1 = 1", 1},
                   {"rand(1,,5)", 0}};
    for (const Refused& r : refused) EXPECT_EQ(r.nCloses, Play(r.szText).nCloses) << r.szText;
}

TEST_F(ExprConformanceTest, GeneratedTexts)
{
    TextGenerator gen(20240617);
    std::vector<std::string> vAccepted, vRefused;
    std::vector<CheckOutcome> vChecks;
    int32_t nNumbersOnly = 0;
    for (int32_t i = 0; i < 100000; ++i) {
        std::string strText = gen.Next();
        CheckOutcome check = Check(strText);
        if (!check.bAccepted) {
            EXPECT_FALSE(check.vMessages.empty()) << strText;
            vRefused.push_back(std::move(strText));
            continue;
        }
        if (!check.bRunTime) ++nNumbersOnly;
        vAccepted.push_back(std::move(strText));
        vChecks.push_back(std::move(check));
    }
    // The generator reaches both verdicts and texts of numbers alone.
    EXPECT_GT(static_cast<int32_t>(vAccepted.size()), 50000);
    EXPECT_GT(static_cast<int32_t>(vRefused.size()), 25000);
    EXPECT_GT(nNumbersOnly, 5000);
    // The accepted texts first: no close of the main window over all of them (one
    // count) and no container report in the log.
    for (size_t i = 0; i < vAccepted.size() && !HasFailure(); ++i) ExpectRunsCleanly(vAccepted[i], vChecks[i], false);
    EXPECT_EQ(0, m_pProbe->TakeCloseRequests());
    ExpectNoContainerReport();
    // A refused text may fail in the play, but nothing crashes.
    for (size_t i = 0; i < vRefused.size(); ++i) {
        Play(vRefused[i], false);
        if (i % 1000 == 0) m_pProbe->TakeCloseRequests();
    }
}

// Nesting at the code edit's 100 bytes and up to the 5,119 bytes the play reads:
// the same verdict on both sides.
TEST_F(ExprConformanceTest, DeepNestingGetsOneVerdict)
{
    auto groups = [](int32_t n) { return "C1 = " + std::string(n, '(') + "5" + std::string(n, ')'); };
    auto rands = [](int32_t n) {
        std::string s = "5";
        for (int32_t i = 0; i < n; ++i) s = "rand(1," + s + ")";
        return s;
    };
    struct Case {
        std::string strText;
        bool bAccepted;
    } cases[] = {
        {groups(47), true},            // 100 bytes
        {"(" + groups(47), false},
        {rands(12), true},             // 97 bytes
        {groups(RUN_CODE_MAX_DEPTH), true},
        {groups(RUN_CODE_MAX_DEPTH + 1), false},
        {groups(2557), false},         // 5,119 bytes
        {groups(2560), false},         // cut at 5,119 bytes: a "(" without its ")"
        {rands(RUN_CODE_MAX_DEPTH), true},
        {rands(RUN_CODE_MAX_DEPTH + 1), false},
        {rands(639), false},           // 5,113 bytes
    };
    for (const Case& c : cases) {
        const CheckOutcome check = Check(c.strText);
        EXPECT_EQ(c.bAccepted, check.bAccepted) << c.strText.size();
        const PlayOutcome play = Play(c.strText);
        EXPECT_EQ(c.bAccepted, play.nRan == 1 && play.vBoxes.empty()) << c.strText.size();
        EXPECT_EQ(0, play.nCloses) << c.strText.size();
    }
}

// A word whose value the play does not decide (a status of the system) is the same
// number on both sides: a division by it gets the same message from the check and
// from the play, and a text with it the same value; a character's status stays the
// play's to judge.
TEST_F(ExprConformanceTest, WordsThePlayDoesNotDecideGetOneVerdict)
{
    struct Case {
        const char* szText;
        bool bAccepted;
    } cases[] = {
        {"time % sys.impd", false}, {"S128 = C1 % sys.hp", false}, {"C1 = 7 / sys.v3", false},
        {"C1 % my.hp", true},       {"C1 = 10 / (sys.v1 + 2)", true}, {"sys.hp = 5", true},
    };
    for (const Case& c : cases) {
        const CheckOutcome check = Check(c.szText);
        const PlayOutcome play = Play(c.szText);
        EXPECT_EQ(c.bAccepted, check.bAccepted) << c.szText;
        EXPECT_EQ(check.vMessages, play.vBoxes) << c.szText;
        EXPECT_EQ(c.bAccepted ? 1 : 0, play.nRan) << c.szText;
        EXPECT_EQ(0, play.nCloses) << c.szText;
    }
    // What the system's status reads, and that nothing is stored through it.
    EXPECT_EQ(5, EvaluateCode("C1 = 10 / (sys.v1 + 2)", *m_pChara));
    EXPECT_EQ(5, g_SaveData.m_vCommonVars[1]);
    EXPECT_EQ(5, EvaluateCode("sys.hp = 5", *m_pChara));
    EXPECT_EQ(45, m_pChara->m_nHp);
}

// The play's own side: an unclosed call names its function; "time" is the time
// as it stands (999 without a time limit); a tab is part of a word.
TEST_F(ExprConformanceTest, WhatOnlyThePlayDoes)
{
    EXPECT_EQ(0, Play("C1 = rand(1, 2").nRan);
    EXPECT_EQ(std::vector<std::string>{"関数 rand で\")\"が見つかりません！"}, Play("C1 = rand(1, 2").vBoxes);
    EXPECT_EQ(std::vector<std::string>{"\")\"が見つかりません！"}, Play("C1 = (rand(1, 2)").vBoxes);
    m_pScene->m_nTimeLeft = 999;
    m_pScene->m_bTimeStopped = 1;
    EXPECT_EQ(1, Play("C1 = time").nRan);
    EXPECT_EQ(999, g_SaveData.m_vCommonVars[1]);
    g_SaveData.m_vCommonVars[2] = 0;
    // "1\t+" is one word, which reads as 1; the "2" after it is left over.
    EXPECT_EQ(1, Play("C2 = 1\t+ 2").nRan);
    EXPECT_EQ(1, g_SaveData.m_vCommonVars[2]);
}

}  // namespace
