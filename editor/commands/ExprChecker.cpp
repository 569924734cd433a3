/*
 * Checks run-code text by evaluating it with an ExprEvaluator whose binder shows each message in
 * an error box and sets ExprErrorFlag. ExprValidate clears the flag before checking and reports
 * whether no message came. ExprCheck and ExprEvalFlat return the evaluated value, or 0 when it is
 * unknown.
 */
#include "editor/commands/ExprChecker.h"

#include <string>

#include "datamodel/ExprCheckCore.h"
#include "library/core/MessageBox.h"

int32_t ExprErrorFlag = 0;

namespace {

// The check's binder that shows each message as it arises.
class ShownCheckBinder : public ExprCheckBinder {
public:
    void OnMessage(const std::string& strMessage) override
    {
        ExprErrorFlag = 1;
        ErrorBoxF("%s", strMessage.c_str());
    }
};

int32_t Check(const char* szText, bool bFlat)
{
    ShownCheckBinder binder;
    ExprEvaluator walk(binder);
    ExprValue v;
    // A null text is checked as an empty one.
    const std::string strText = szText ? szText : "";
    if (bFlat) walk.EvaluateFlat(strText, v);
    else walk.Evaluate(strText, 0, v);
    return v.m_bKnown ? v.m_nValue : 0;
}

}  // namespace

bool ExprValidate(const char* szText, void* pContext)
{
    ExprErrorFlag = 0;
    ExprCheck(szText, pContext);
    return ExprErrorFlag == 0;
}

int32_t ExprCheck(const char* szText, void*)
{
    return Check(szText, false);
}

int32_t ExprEvalFlat(const char* szText)
{
    return Check(szText, true);
}
