#include "datamodel/ExprCheckCore.h"

ExprRules ExprCheckBinder::Rules() const
{
    ExprRules rules;
    rules.m_bStopAtFirstFault = false;
    rules.m_bStrict = true;
    return rules;
}

void ExprCheckBinder::Report(int32_t nFault, const std::string& strArg)
{
    // The check tells an unclosed call like any other "(" without its ")".
    if (nFault == EXPR_FAULT_UNCLOSED_CALL) nFault = EXPR_FAULT_MISSING_CLOSE;
    const std::string strMessage = ExprFaultMessage(nFault, strArg);
    if (strMessage.empty()) return;
    m_vMessages.push_back(strMessage);
    OnMessage(strMessage);
}

void ExprCheckBinder::OnMessage(const std::string&)
{
}

int32_t ExprCheckBinder::Bind(ExprOperand& w)
{
    w.m_bKnown = 0;
    w.m_nValue = 0;
    ExprBounds b = {-STATUS_VALUE_MAX, STATUS_VALUE_MAX};
    switch (w.m_nKind) {
    case EXPR_VARIABLE:
        // The Game's variables end at their count: another index is no variable.
        if (w.m_nIndex < 0 || w.m_nIndex >= ExprVariableCount(w.m_nType)) return EXPR_FAULT_UNKNOWN_WORD;
        break;
    case EXPR_STATUS: b = ExprStatusBounds(w.m_nType, STATUS_VALUE_MAX); break;
    case EXPR_SYSTEM: b = ExprSystemBounds(w.m_nType); break;
    default: break;
    }
    w.m_nMin = b.m_nLow;
    w.m_nMax = b.m_nHigh;
    return EXPR_FAULT_NONE;
}

ExprValue ExprCheckBinder::Rand(ExprValue a, ExprValue b)
{
    ExprValue v = a;
    v.m_bKnown = a.m_bKnown && b.m_bKnown && a.m_nValue == b.m_nValue;
    if (!v.m_bKnown) v.m_nValue = 0;
    return v;
}

ExprValue ExprCheckBinder::Assign(const ExprOperand& left, ExprValue right)
{
    // Into hp or sp the bounds are the character's. (A status of the system is a
    // number by then, ExprFixedWords: a number's bounds, as in the Game.)
    const bool bBoundsUnknown = left.m_nKind == EXPR_STATUS && ExprStatusBoundByCharacter(left.m_nType);
    ExprValue v;
    v.m_bKnown = right.m_bKnown && !bBoundsUnknown;
    if (v.m_bKnown) v.m_nValue = static_cast<int32_t>(ClampStatus(right.m_nValue, left.m_nMin, left.m_nMax));
    return v;
}

ExprCheckResult ExprCheckText(const std::string& strText, bool bFlat)
{
    ExprCheckBinder binder;
    ExprEvaluator walk(binder);
    ExprCheckResult result;
    if (bFlat) walk.EvaluateFlat(strText, result.m_Value);
    else walk.Evaluate(strText, 0, result.m_Value);
    result.m_bAccepted = !walk.Faulted();
    result.m_vMessages = binder.Messages();
    return result;
}
