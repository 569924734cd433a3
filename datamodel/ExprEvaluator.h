#pragma once
// The one walk of the expression language, for the Game's run and the Editor's
// check alike. What a word stands for, where an assignment goes, how rand draws
// and how a fault is told are a binder's: the Game binds the play's objects, the
// check binds placeholders for what only the play knows.
//
// The walk: a text (cut by TruncateAtNul) is scanned for "(". A group at the start
// of a word is evaluated (one level deeper) and replaced by its value ("%s%d%s");
// so is a call of a function of ExprFunctionNames, whose arguments are split at
// the commas outside nested groups (an empty argument counts). The flat text left
// is split into words at spaces, each classified (operator, variable, status,
// system value, number) and reduced by the operator levels, leftmost first. A word
// whose value the language fixes (ExprFixedWords) is made that number by the walk
// itself, so that the run and the check cannot read it differently.
#include <cstdint>
#include <string>

#include "datamodel/ExprLanguage.h"
#include "library/core/CheckedContainers.h"

// A value, or one that only the play knows (during a check).
struct ExprValue {
    int32_t m_nValue = 0;
    int32_t m_bKnown = 1;
};

// One word of a flat text.
struct ExprOperand {
    int32_t m_nKind = EXPR_NUMBER;
    int32_t m_nValue = 0;  // the value read when the word was classified
    int32_t m_bKnown = 1;
    // The operator index, status keyword, system value or variable scope.
    int32_t m_nType = 0;
    int32_t m_nIndex = 0;                   // a variable's index
    int32_t m_nObject = EXPR_OBJECT_MY;     // whose status
    int32_t m_nMin = -STATUS_VALUE_MAX;     // the bounds of an assignment into it
    int32_t m_nMax = STATUS_VALUE_MAX;
    std::string m_strWord;                  // as written
};

// What the two sides of the language treat differently.
struct ExprRules {
    // The Game ends the run at the first fault; the check ends only the group or
    // argument the fault is in, which then counts as 0, and goes on.
    bool m_bStopAtFirstFault;
    // The check is strict: an unknown object is a fault anywhere (the Game drops
    // it after the first word), a word must be a number of digits (the Game reads
    // any word as ParseNumber does), both arguments of a call must be given and
    // are evaluated before they are counted, and operands and operators must
    // alternate, starting and ending with an operand (else the Game reads outside
    // its words or computes with an operator's 0).
    bool m_bStrict;
};

class ExprBinder {
public:
    virtual ~ExprBinder() = default;
    virtual ExprRules Rules() const = 0;
    // A fault of the walk, which has ended what it was evaluating.
    virtual void Report(int32_t nFault, const std::string& strArg) = 0;
    // Fills the value and the bounds of a variable (m_nType scope, m_nIndex), a
    // status (m_nType keyword, m_nObject) or a system value (m_nType) whose value
    // the play decides. EXPR_FAULT_NONE, or the fault that ends the walk (reported
    // with the word).
    virtual int32_t Bind(ExprOperand& word) = 0;
    // rand(a, b).
    virtual ExprValue Rand(ExprValue a, ExprValue b) = 0;
    // "=": the right value into the left word; the result.
    virtual ExprValue Assign(const ExprOperand& left, ExprValue right) = 0;
};

class ExprEvaluator {
public:
    explicit ExprEvaluator(ExprBinder& binder);
    // The value of a text with groups and calls, nDepth levels down. false when a
    // fault ended it.
    bool Evaluate(const std::string& strText, int32_t nDepth, ExprValue& out);
    // The value of a text without groups. false when a fault ended it.
    bool EvaluateFlat(const std::string& strText, ExprValue& out);
    // Whether any fault was met, also one the walk went on after.
    bool Faulted() const { return m_bFaulted; }

private:
    bool Call(const std::string& strName, const std::string& strArgs, int32_t nDepth, ExprValue& out);
    bool Classify(const std::string& strWord, int32_t nObject, ExprOperand& word);
    bool CheckOrder(const CheckedVector<ExprOperand>& words);
    bool Reduce(CheckedVector<ExprOperand>& words, const std::string& strText, ExprValue& out);
    bool Apply(const ExprOperand& op, const ExprOperand& left, const ExprOperand& right, const std::string& strText,
               ExprValue& out);
    // Reports a fault; always false.
    bool Fault(int32_t nFault, const std::string& strArg);

    ExprBinder& m_Binder;
    ExprRules m_Rules;
    bool m_bFaulted = false;
};
