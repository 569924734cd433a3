#pragma once
// The check of a run-code text without the play: the walk of ExprEvaluator.h over
// placeholders. A variable, a status or a system value has a value only the play
// knows (save a word whose value the language fixes, ExprFixedWords, which the walk
// makes a number on both sides), and so has every result with such an operand, rand
// unless both arguments are known and equal, and an assignment into hp or sp (whose
// bounds are the character's). A division by such a value is no fault here; a
// division by a fixed 0 is refused with the Game's message.
//
// The check is strict where the Game would go wrong (ExprRules) and goes on after
// a fault inside a group or an argument; it hands every message to its caller in
// order, so that the Editor shows them and tests read them.
#include <string>
#include <vector>

#include "datamodel/ExprEvaluator.h"

class ExprCheckBinder : public ExprBinder {
public:
    ExprRules Rules() const override;
    void Report(int32_t nFault, const std::string& strArg) override;
    int32_t Bind(ExprOperand& word) override;
    ExprValue Rand(ExprValue a, ExprValue b) override;
    ExprValue Assign(const ExprOperand& left, ExprValue right) override;

    // Called with each message as it arises; the messages are also kept.
    virtual void OnMessage(const std::string& strMessage);
    const std::vector<std::string>& Messages() const { return m_vMessages; }

private:
    std::vector<std::string> m_vMessages;
};

// The outcome of checking one text.
struct ExprCheckResult {
    bool m_bAccepted = true;             // no fault at all
    ExprValue m_Value;                   // the text's value (0 after a fault that ended it)
    std::vector<std::string> m_vMessages;
};

// Checks a text with groups and calls (bFlat: a text without them).
ExprCheckResult ExprCheckText(const std::string& strText, bool bFlat = false);
