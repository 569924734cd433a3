#pragma once
// Run-code texts with the check's verdict, its messages in order and, for an
// accepted text, its value (0 where only the play knows it). The Editor's tests
// show them through the checker; the Game's tests run them against the play.
#include <cstdint>
#include <vector>

namespace kstest {

struct ExprCheckCase {
    const char* szText;
    bool bAccepted;
    int32_t nValue;
    std::vector<const char*> vMessages;
};

inline const std::vector<ExprCheckCase>& ExprCheckCases()
{
    static const std::vector<ExprCheckCase> cases = {
        // The code-run dialog's examples.
        {"hp = hp + 10", true, 0, {}},
        {"sys.time = tg.v3", true, 0, {}},
        {"C5 = rand(0,5)", true, 0, {}},
        // Words: operators stand between spaces; only the space separates.
        {"1+2", false, 0, {"定数 \"1+2\" が認識できません！"}},
        {"1\t+ 2", false, 0, {"定数 \"1\t+\" が認識できません！"}},
        {"(1 + 2", false, 0, {"\")\"が見つかりません！"}},
        {"1 + 2)", false, 0, {"定数 \"2)\" が認識できません！"}},
        {"rand(1, 2", false, 0, {"\")\"が見つかりません！"}},
        // rand: two given arguments; an empty argument counts.
        {"rand(1)", false, 0, {"関数 rand の引数が不正です！"}},
        {"rand()", false, 0, {"関数 rand の引数が不正です！"}},
        {"rand(1,,5)", false, 0, {"関数 rand の引数が不正です！"}},
        {"rand(x, 1, 2)", false, 0, {"定数 \"x\" が認識できません！", "関数 rand の引数が不正です！"}},
        {"rand(5, 1)", true, 0, {}},
        {"rand((1), 2 * 3)", true, 0, {}},
        {"rand(4, 2 + 2) * 2", true, 8, {}},
        // Division by zero: by a known 0 only.
        {"10 / (5 - 5)", false, 0, {"0除算が行われました！(10 / 0)"}},
        {"7 % 0", false, 0, {"0除算が行われました！(7 % 0)"}},
        {"10 / rand(0, 1)", true, 0, {}},
        {"10 / (C1 - 1)", true, 0, {}},
        {"10 / (65536 * 65536)", true, 0, {}},
        // A status of the system reads 0 in the Game whatever the play: a division by
        // it is refused; by a status of a character it is the play's to judge.
        {"time % sys.impd", false, 0, {"0除算が行われました！(time % sys.impd)"}},
        {"S128 = C1 % sys.hp", false, 0, {"0除算が行われました！(S128 = C1 % sys.hp)"}},
        {"C1 % my.hp", true, 0, {}},
        {"C1 / tg.impd", true, 0, {}},
        {"10 / (sys.v1 + 2)", true, 5, {}},
        {"sys.hp = 5", true, 5, {}},
        // Objects.
        {"x.hp", false, 0, {"オブジェクト \"x.\" が認識できません！"}},
        {"1.5", false, 0, {"オブジェクト \"1.\" が認識できません！"}},
        {"C1 = x.hp", false, 0, {"オブジェクト \"x.\" が認識できません！"}},
        {"my.tg.hp", true, 0, {}},
        {"my.", true, 0, {}},
        {"C1 = sys.hp", true, 0, {}},
        // Keywords are case-sensitive; any word after C or S is a variable whose
        // index lies within the variables.
        {"HP = 1", false, 0, {"定数 \"HP\" が認識できません！"}},
        {"Score = 1", true, 1, {}},
        {"Cabc = 1", true, 1, {}},
        {"C256 = 1", false, 0, {"定数 \"C256\" が認識できません！"}},
        {"C-1 = 1", false, 0, {"定数 \"C-1\" が認識できません！"}},
        {"S99999999999 = 1", false, 0, {"定数 \"S99999999999\" が認識できません！"}},
        {"S255 = 2000000", true, 999999, {}},
        // Operands and operators alternate, an operand first and last.
        {"C1 =", false, 0, {"\"=\" の位置が正しくありません！"}},
        {"= 5", false, 0, {"\"=\" の位置が正しくありません！"}},
        {"- 5", false, 0, {"\"-\" の位置が正しくありません！"}},
        {"C1 = 1 +", false, 0, {"\"+\" の位置が正しくありません！"}},
        {"1 + * 2", false, 0, {"\"*\" の位置が正しくありません！"}},
        {"1 2", false, 0, {"\"2\" の位置が正しくありません！"}},
        // Numbers: a sign glued to the digits; saturating arithmetic.
        {"-5 + +3", true, -2, {}},
        {"2 + 3 * 4 - 10 / 3 % 2", true, 13, {}},
        {"-2147483648 / -1", true, 2147483647, {}},
        {"-2147483648 % -1", true, 0, {}},
        {"rand(-2147483648, 2147483647)", true, 0, {}},
        {"99999999999", true, 2147483647, {}},
        {"2147483647 + 1", true, 2147483647, {}},
        // Assignments: the left side's bounds; into hp only the play knows them.
        {"5 = 3", true, 3, {}},
        {"z = 8", true, 7, {}},
        {"tg.imp = -25", true, -20, {}},
        {"mhp = 0", true, 1, {}},
        {"hp = 5", true, 0, {}},
        // Several messages: a fault inside a group counts as 0 and the check goes on.
        {"(x) + 1 / 0", false, 0, {"定数 \"x\" が認識できません！", "0除算が行われました！(0 + 1 / 0)"}},
        {"(1 / 0) + (y)", false, 0, {"0除算が行われました！(1 / 0)", "定数 \"y\" が認識できません！"}},
        {"", true, 0, {}},
        {"()", true, 0, {}},
    };
    return cases;
}

}  // namespace kstest
