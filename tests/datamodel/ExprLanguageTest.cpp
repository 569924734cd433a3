// The run-code language's tables in their order, the reading of numbers and
// words, the bounds of assignments and the size clamp of "ステータスの操作2".
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "datamodel/ExprLanguage.h"

namespace {

// Collects the entries of a table up to its empty terminator, which is not included.
std::vector<std::string> Rows(const char* const* ppTable)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; *ppTable[i]; ++i) rows.push_back(ppTable[i]);
    return rows;
}

TEST(ExprLanguageTest, TablesInTheirOrder)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(V({"rand"}), Rows(ExprFunctionNames));
    EXPECT_EQ(V({"=", "+", "-", "*", "/", "%"}), Rows(ExprOperatorNames));
    EXPECT_EQ(V({"my", "tg", "pl", "sys"}), Rows(ExprObjectNames));
    EXPECT_EQ(V({"C", "S"}), Rows(ExprScopeLetters));
    EXPECT_EQ(V({"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "hp", "sp", "mhp", "msp", "cid", "z", "mark",
                 "sight", "power", "imp", "def", "impd", "stop", "getsc"}),
              Rows(ExprStatusNames));
    EXPECT_EQ(V({"time", "scrlx", "scrly", "score", "life"}), Rows(ExprSystemValueNames));
    // One level per operator, in table order: "=" gets 2, "+" and "-" get 1, and "*", "/" and "%"
    // get 0.
    EXPECT_EQ(std::vector<int32_t>({2, 1, 1, 0, 0, 0}),
              std::vector<int32_t>(ExprOperatorLevels, ExprOperatorLevels + EXPR_OPERATOR_COUNT));
    // The ending empty string is no entry.
    EXPECT_EQ(-1, ExprFind(ExprObjectNames, ""));
    // The lookup matches exactly and is case-sensitive, so "HP" is not found.
    EXPECT_EQ(3, ExprFind(ExprObjectNames, "sys"));
    EXPECT_EQ(-1, ExprFind(ExprStatusNames, "HP"));
}

TEST(ExprLanguageTest, NumbersAndWords)
{
    struct Case {
        const char* szWord;
        int32_t nValue;
        bool bNumber;
    } cases[] = {
        {"12", 12, true},          {"-5", -5, true},           {"+3", 3, true},
        {"2147483648", INT_MAX, true}, {"-2147483648", INT_MIN, true}, {"-99999999999", INT_MIN, true},
        {"1x", 1, false},          {"\t7", 7, false},          {"abc", 0, false},
        {"-", 0, false},           {"", 0, false},             {"1+2", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nValue, ParseNumber(c.szWord)) << c.szWord;
        EXPECT_EQ(c.bNumber, IsNumberWord(c.szWord)) << c.szWord;
    }
    // The scope comes from the first letter, case-sensitive: "C" is common and "S" is stage, so
    // "c1" has none.
    EXPECT_EQ(EXPR_SCOPE_COMMON, ExprScopeOf("Cabc"));
    EXPECT_EQ(EXPR_SCOPE_STAGE, ExprScopeOf("Score"));
    EXPECT_EQ(-1, ExprScopeOf("c1"));
}

TEST(ExprLanguageTest, BoundsOfAssignments)
{
    // Wraps a bounds lookup as a low/high pair so it can be compared in one check.
    auto bounds = [](int32_t nStatus, int32_t nMaximum) {
        const ExprBounds b = ExprStatusBounds(nStatus, nMaximum);
        return std::vector<int32_t>{b.m_nLow, b.m_nHigh};
    };
    using V = std::vector<int32_t>;
    EXPECT_EQ(V({-999999, 999999}), bounds(ExprFind(ExprStatusNames, "v8"), 0));
    // HP is bounded above by the maximum passed in, here 50; the statuses without a character
    // bound ignore that argument.
    EXPECT_EQ(V({0, 50}), bounds(EXPR_STATUS_HP, 50));
    EXPECT_EQ(V({1, 999999}), bounds(ExprFind(ExprStatusNames, "msp"), 0));
    EXPECT_EQ(V({0, 7}), bounds(ExprFind(ExprStatusNames, "z"), 0));
    EXPECT_EQ(V({-20, 20}), bounds(ExprFind(ExprStatusNames, "imp"), 0));
    EXPECT_TRUE(ExprStatusBoundByCharacter(EXPR_STATUS_SP));
    EXPECT_FALSE(ExprStatusBoundByCharacter(ExprFind(ExprStatusNames, "mhp")));
    EXPECT_EQ(480, ExprSystemBounds(ExprFind(ExprSystemValueNames, "scrly")).m_nHigh);
    EXPECT_EQ("関数 rand の引数が不正です！", ExprFaultMessage(EXPR_FAULT_BAD_ARGUMENTS, "rand"));
    // A silent fault gives no message at all.
    EXPECT_EQ("", ExprFaultMessage(EXPR_FAULT_SILENT, "x"));
}

TEST(ExprLanguageTest, GiantSizeStaysInItsRange)
{
    // Sizes are clamped into 1..10: zero and negatives become 1, and 200 becomes 10.
    EXPECT_EQ(1, ClampGiantSize(0));
    EXPECT_EQ(1, ClampGiantSize(-5));
    EXPECT_EQ(4, ClampGiantSize(4));
    EXPECT_EQ(10, ClampGiantSize(200));
}

}  // namespace
