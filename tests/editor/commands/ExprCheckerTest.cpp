// The run-code check as the code-run dialog calls it: one table of texts with the
// verdict, the error boxes in order and the value; the flag as ExprValidate
// reports; the flat walk alone; texts at the edit's 100 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/commands/ExprChecker.h"
#include "tests/support/ExprCheckCases.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes()) {
        EXPECT_EQ("エラー", box.caption);
        texts.push_back(box.text);
    }
    return texts;
}

TEST(ExprCheckerTest, TableOfTexts)
{
    for (const kstest::ExprCheckCase& c : kstest::ExprCheckCases()) {
        kstest::MessageBoxLog::Get().Clear();
        ExprErrorFlag = 1;  // ExprValidate clears it
        EXPECT_EQ(c.bAccepted, ExprValidate(c.szText, nullptr)) << c.szText;
        EXPECT_EQ(c.bAccepted ? 0 : 1, ExprErrorFlag) << c.szText;
        EXPECT_EQ(std::vector<std::string>(c.vMessages.begin(), c.vMessages.end()), ShownTexts()) << c.szText;
        if (c.bAccepted) {
            EXPECT_EQ(c.nValue, ExprCheck(c.szText, nullptr)) << c.szText;
        }
    }
    kstest::MessageBoxLog::Get().Clear();
}

TEST(ExprCheckerTest, FlatWalkAlone)
{
    kstest::MessageBoxLog::Get().Clear();
    ExprErrorFlag = 0;
    EXPECT_EQ(7, ExprEvalFlat("1 + 2 * 3"));
    EXPECT_EQ(0, ExprErrorFlag);
    // A group is a word of its own there; the flag stays set until the next
    // ExprValidate.
    EXPECT_EQ(0, ExprEvalFlat("(1) + 2"));
    EXPECT_EQ(1, ExprErrorFlag);
    EXPECT_EQ(std::vector<std::string>{"定数 \"(1)\" が認識できません！"}, ShownTexts());
    EXPECT_EQ(3, ExprEvalFlat("1 + 2"));
    EXPECT_EQ(1, ExprErrorFlag);
    EXPECT_TRUE(ExprValidate("1 + 2", nullptr));
    EXPECT_EQ(0, ExprErrorFlag);
    kstest::MessageBoxLog::Get().Clear();
}

// The code edit holds 100 bytes: the deepest group, rand nested in its arguments,
// and one "(" too many.
TEST(ExprCheckerTest, TextsOfTheEditsLength)
{
    const std::string strGroups = "C1 = " + std::string(47, '(') + "5" + std::string(47, ')');
    ASSERT_LE(strGroups.size(), 100u);
    std::string strRand = "5";
    for (int32_t i = 0; i < 12; ++i) strRand = "rand(1," + strRand + ")";
    ASSERT_LE(strRand.size(), 100u);
    kstest::MessageBoxLog::Get().Clear();
    EXPECT_TRUE(ExprValidate(strGroups.c_str(), nullptr));
    EXPECT_EQ(5, ExprCheck(strGroups.c_str(), nullptr));
    EXPECT_TRUE(ExprValidate(strRand.c_str(), nullptr));
    EXPECT_FALSE(ExprValidate(("(" + strGroups).c_str(), nullptr));
    EXPECT_EQ(std::vector<std::string>{"\")\"が見つかりません！"}, ShownTexts());
    kstest::MessageBoxLog::Get().Clear();
}

}  // namespace
