/*
 * Evaluates a run-code text in two stages. Evaluate finds each group or rand call at the start of
 * a word, evaluates it recursively (through Call for rand), splices its value back into the text
 * and rescans, then hands the flat rest to EvaluateFlat. EvaluateFlat splits that at spaces,
 * Classify turns each word into an operand, CheckOrder checks alternation (strict only), and
 * Reduce folds the operators level by level through Apply. The binder supplies bounds, rand and
 * assignment and receives each fault through Fault, which also sets m_bFaulted for Faulted.
 */
#include "datamodel/ExprEvaluator.h"

#include <vector>

namespace {

// The position of the ")" closing the "(" at nOpen, or npos.
size_t MatchClose(const std::string& t, size_t nOpen)
{
    // Depth counts from the "(" at nOpen itself, so it first becomes 1 and the matching ")" brings
    // it back to 0: in "(a(b)c)" the result is 6.
    int32_t nDepth = 0;
    for (size_t i = nOpen; i < t.size(); ++i) {
        if (t[i] == '(') ++nDepth;
        else if (t[i] == ')' && --nDepth == 0) return i;
    }
    return std::string::npos;
}

// The arguments of a call, split at the commas outside nested groups; an empty
// argument counts ("rand(1,,5)" has three, "rand()" one).
std::vector<std::string> SplitArguments(const std::string& strArgs)
{
    // Starting with one empty argument means a text without commas, even an empty one, yields
    // exactly one argument.
    std::vector<std::string> args(1);
    int32_t nNest = 0;
    for (char c : strArgs) {
        if (c == '(') ++nNest;
        if (c == ')') --nNest;
        // A comma inside a nested group stays in its argument: "1,(2,3)" splits into "1" and
        // "(2,3)".
        if (c == ',' && nNest == 0) args.emplace_back();
        else args.back() += c;
    }
    return args;
}

// The text a group's value takes in the rewritten text. A value only the play
// knows becomes "C0", a variable, which the flat walk reads as unknown again.
std::string Spell(const ExprValue& v)
{
    return v.m_bKnown ? std::to_string(v.m_nValue) : std::string("C0");
}

bool IsOperator(const ExprOperand& w)
{
    return w.m_nKind == EXPR_OPERATOR;
}

}  // namespace

ExprEvaluator::ExprEvaluator(ExprBinder& binder) : m_Binder(binder), m_Rules(binder.Rules())
{
}

bool ExprEvaluator::Fault(int32_t nFault, const std::string& strArg)
{
    m_bFaulted = true;
    m_Binder.Report(nFault, strArg);
    return false;
}

bool ExprEvaluator::Evaluate(const std::string& strText, int32_t nDepth, ExprValue& out)
{
    // Reset first so that every early return leaves out a known 0.
    out = ExprValue();
    if (nDepth > RUN_CODE_MAX_DEPTH) return Fault(EXPR_FAULT_MISSING_CLOSE, std::string());
    std::string t = strText;
    TruncateAtNul(t);
    size_t s = 0;  // where the current word starts
    // s moves only at a space; a "(" at i == s opens a group, and one after other bytes of the
    // word is a call only if those bytes name a function.
    for (size_t i = 0; i < t.size();) {
        if (t[i] != '(') {
            if (t[i] == ' ') s = i + 1;
            ++i;
            continue;
        }
        const std::string strName = t.substr(s, i - s);
        const bool bCall = i != s && ExprFind(ExprFunctionNames, strName) >= 0;
        const size_t nClose = MatchClose(t, i);
        // An unclosed call reports the function name; an unclosed group reports the bytes before
        // it, which are empty for a group at a word start.
        if (nClose == std::string::npos)
            return Fault(bCall ? EXPR_FAULT_UNCLOSED_CALL : EXPR_FAULT_MISSING_CLOSE, strName);
        // A "(" inside a word that names no function stays in the word.
        if (i != s && !bCall) {
            // The scan moves past this "(", and its later ")" stays in the flat text as part of a
            // word.
            ++i;
            continue;
        }
        const std::string strInner = t.substr(i + 1, nClose - i - 1);
        ExprValue v;
        // A group goes one level deeper here; a call keeps nDepth and Call evaluates each argument
        // one level deeper.
        const bool bDone = bCall ? Call(strName, strInner, nDepth, v) : Evaluate(strInner, nDepth + 1, v);
        if (!bDone) {
            if (m_Rules.m_bStopAtFirstFault) return false;
            // In the check the failed group counts as a known 0 and the scan goes on.
            v = ExprValue();
        }
        // The group and the bytes before it in its word are replaced by the spelled value: "2 * (3
        // + 4)" becomes "2 * 7".
        t = t.substr(0, s) + Spell(v) + t.substr(nClose + 1);
        // Cut again, since a spelled value may be longer than the group it replaces.
        TruncateAtNul(t);
        // Rescanning from the word start lets the scan meet any "(" that follows the spliced value
        // in the same word.
        i = s;
    }
    return EvaluateFlat(t, out);
}

bool ExprEvaluator::Call(const std::string& strName, const std::string& strArgs, int32_t nDepth, ExprValue& out)
{
    const std::vector<std::string> args = SplitArguments(strArgs);
    // The Game refuses a wrong count before it evaluates anything.
    if (!m_Rules.m_bStrict && args.size() != 2) return Fault(EXPR_FAULT_BAD_ARGUMENTS, strName);
    std::vector<ExprValue> values;
    bool bEmpty = false;
    for (const std::string& arg : args) {
        ExprValue v;
        // An empty argument is not evaluated and stays a known 0; only the strict check refuses it
        // afterwards.
        if (arg.empty()) bEmpty = true;
        else if (!Evaluate(arg, nDepth + 1, v)) {
            if (m_Rules.m_bStopAtFirstFault) return false;
            v = ExprValue();
        }
        values.push_back(v);
    }
    // In strict mode the count is checked only here, after every argument was evaluated, so faults
    // inside the arguments are reported first; "rand(1)" and "rand(1,2,3)" end here.
    if (args.size() != 2 || (m_Rules.m_bStrict && bEmpty)) return Fault(EXPR_FAULT_BAD_ARGUMENTS, strName);
    // Exactly two values exist at this point, so both indexes are in range.
    out = m_Binder.Rand(values[0], values[1]);
    return true;
}

bool ExprEvaluator::EvaluateFlat(const std::string& strText, ExprValue& out)
{
    out = ExprValue();
    std::string t = strText;
    TruncateAtNul(t);
    CheckedVector<ExprOperand> words;
    std::string strWord;
    // The latest prefix stays in force until the next word is classified, so in "tg. hp" the space
    // does not drop it.
    int32_t nObject = EXPR_OBJECT_MY;
    // The loop runs one step past the end with a space, so the last word is classified like the
    // others.
    for (size_t i = 0; i <= t.size(); ++i) {
        const char c = i < t.size() ? t[i] : ' ';
        if (c == '.') {
            // An object prefix: it chooses whose status the word names.
            const int32_t nFound = ExprFind(ExprObjectNames, strWord);
            // In "1 + xx.hp" the check faults on "xx" while the Game reads my.hp.
            if (nFound < 0 && (m_Rules.m_bStrict || words.empty())) return Fault(EXPR_FAULT_UNKNOWN_OBJECT, strWord);
            nObject = nFound < 0 ? EXPR_OBJECT_MY : nFound;
            strWord.clear();
            continue;
        }
        if (c != ' ') {
            strWord += c;
            continue;
        }
        // Runs of spaces yield no empty words.
        if (strWord.empty()) continue;
        ExprOperand w;
        // A fault in Classify ends the flat text at once, under either rules.
        if (!Classify(strWord, nObject, w)) return false;
        words.push_back(w);
        strWord.clear();
        // A prefix applies to one word only: "tg.hp + hp" reads the target's hp, then my hp.
        nObject = EXPR_OBJECT_MY;
    }
    if (m_Rules.m_bStrict && !CheckOrder(words)) return false;
    return Reduce(words, t, out);
}

bool ExprEvaluator::Classify(const std::string& strWord, int32_t nObject, ExprOperand& w)
{
    w = ExprOperand();
    w.m_strWord = strWord;
    w.m_nObject = nObject;
    // Operators are looked up first, so "-" alone is the operator while "-5" goes on to be read as
    // a number.
    const int32_t nOperator = ExprFind(ExprOperatorNames, strWord);
    if (nOperator >= 0) {
        w.m_nKind = EXPR_OPERATOR;
        w.m_nType = nOperator;
        return true;
    }
    // Any word whose first byte is a scope letter is a variable: "C12" is common variable 12, "Cx"
    // or "C" index 0.
    int32_t nFound = ExprScopeOf(strWord);
    if (nFound >= 0) {
        w.m_nKind = EXPR_VARIABLE;
        w.m_nIndex = ParseNumber(strWord.c_str() + 1);
    } else if ((nFound = ExprFind(ExprStatusNames, strWord)) >= 0) {
        w.m_nKind = EXPR_STATUS;
    } else if ((nFound = ExprFind(ExprSystemValueNames, strWord)) >= 0) {
        w.m_nKind = EXPR_SYSTEM;
    } else {
        // Outside strict mode an unknown word is read by ParseNumber: "12ab" is 12 and "hp2" is 0.
        if (m_Rules.m_bStrict && !IsNumberWord(strWord)) return Fault(EXPR_FAULT_UNKNOWN_WORD, strWord);
        w.m_nValue = ParseNumber(strWord.c_str());
        return true;
    }
    // A fixed word is rebuilt as a plain number, so it keeps a number's default bounds and never
    // reaches Bind: "sys.hp" becomes 0.
    if (const ExprFixedWord* pFixed = ExprFindFixedWord(w.m_nKind, nObject, nFound)) {
        w = ExprOperand();
        w.m_strWord = strWord;
        w.m_nValue = pFixed->m_nValue;
        return true;
    }
    // nFound is the scope for a variable and the keyword index otherwise; a fault from Bind is
    // reported with the word and ends the text.
    w.m_nType = nFound;
    const int32_t nFault = m_Binder.Bind(w);
    return nFault == EXPR_FAULT_NONE || Fault(nFault, strWord);
}

bool ExprEvaluator::CheckOrder(const CheckedVector<ExprOperand>& words)
{
    for (int32_t k = 0; k < words.Count(); ++k) {
        // Even positions hold operands and odd ones operators: "1 + 2" passes, "1 2" faults on
        // "2", "+ 1" on "+".
        const bool bOperandPlace = k % 2 == 0;
        if (IsOperator(words[k]) == bOperandPlace) return Fault(EXPR_FAULT_MISPLACED, words[k].m_strWord);
    }
    // The text may not end with an operator.
    if (!words.empty() && IsOperator(words.back())) return Fault(EXPR_FAULT_MISPLACED, words.back().m_strWord);
    // An empty word list passes, and Reduce then gives a known 0.
    return true;
}

bool ExprEvaluator::Reduce(CheckedVector<ExprOperand>& words, const std::string& strText, ExprValue& out)
{
    bool bApplied = false;
    ExprValue result;
    for (int32_t nLevel = 0; nLevel < EXPR_LEVEL_COUNT; ++nLevel) {
        // Each application restarts the scan from the left, so within a level the leftmost
        // operator goes first: "8 - 2 - 1" gives 6, then 5.
        for (int32_t k = 0; k < words.Count();) {
            const ExprOperand& op = words[k];
            if (!IsOperator(op) || ExprOperatorLevels[op.m_nType] != nLevel) {
                ++k;
                continue;
            }
            // An operator at either end reads outside the words: the container's
            // report (only a text the check would refuse gets here).
            if (k == 0 || k + 1 >= words.Count()) {
                ReportBadIndex('V', k == 0 ? -1 : k + 1, words.Count(), static_cast<int32_t>(sizeof(ExprOperand)));
                return Fault(EXPR_FAULT_SILENT, std::string());
            }
            // A fault in Apply, a known divisor of 0, ends the whole flat text.
            if (!Apply(op, words[k - 1], words[k + 1], strText, result)) return false;
            ExprOperand r;
            r.m_nValue = result.m_nValue;
            r.m_bKnown = result.m_bKnown;
            r.m_strWord = std::to_string(result.m_nValue);
            // The operator and its two operands become one number word, so "2 + 3 * 4" turns into
            // "2 + 12" and then "14".
            words.erase(words.begin() + (k - 1), words.begin() + (k + 2));
            words.insert(words.begin() + (k - 1), r);
            bApplied = true;
            k = 0;
        }
    }
    // With no operator applied the value is the last word's; otherwise it is the result of the
    // last application.
    if (!bApplied && !words.empty()) {
        result.m_nValue = words.back().m_nValue;
        result.m_bKnown = words.back().m_bKnown;
    }
    out = result;
    return true;
}

bool ExprEvaluator::Apply(const ExprOperand& op, const ExprOperand& left, const ExprOperand& right,
                          const std::string& strText, ExprValue& out)
{
    // Indexed by the operator index, so its order must follow ExprOperatorIndex.
    static const int32_t ARITHMETIC[EXPR_OPERATOR_COUNT] = {OPERATOR_SET,      OPERATOR_ADD,    OPERATOR_SUBTRACT,
                                                           OPERATOR_MULTIPLY, OPERATOR_DIVIDE, OPERATOR_REMAINDER};
    // Only the right side is reduced to a value; the left operand goes to Assign whole, with its
    // kind, type and bounds.
    const ExprValue r = {right.m_nValue, right.m_bKnown};
    if (op.m_nType == EXPR_ASSIGN) {
        out = m_Binder.Assign(left, r);
        return true;
    }
    // A divisor only the play knows is the play's to judge.
    const bool bDivides = op.m_nType == EXPR_DIVIDE || op.m_nType == EXPR_REMAINDER;
    // The message argument is the whole flat text, e.g. "5 / 0".
    if (bDivides && r.m_bKnown && r.m_nValue == 0) return Fault(EXPR_FAULT_DIVISION_BY_ZERO, strText);
    out = ExprValue();
    // Unknown on either side makes the result unknown, with value 0.
    if (!left.m_bKnown || !r.m_bKnown) {
        out.m_bKnown = 0;
        return true;
    }
    // Known operands are computed within the int32 range, not within a status's range.
    out.m_nValue = static_cast<int32_t>(
        StatusArithmetic(left.m_nValue, r.m_nValue, ARITHMETIC[op.m_nType], INT32_MIN, INT32_MAX));
    return true;
}
