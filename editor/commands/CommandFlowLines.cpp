// Lines of the flow operation (kind 16), the game wait (18), the message (19) and the
// target setting (21).
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "editor/commands/CommandLineRules.h"

namespace {

// Parameter 1 of the flow operation: the flow addressed; 2 names it by its ID.
const int32_t FLOW_TARGET_BY_ID = 2;

}  // namespace

// Duration 0 appends "?", 1 appends "P-∞" and 2 appends the time nTime. Any other duration appends
// nothing, which leaves the time column empty.
void AppendShowDurationColumn(StringEx& strLine, const CommandRecord& cmd, int32_t nDuration, int32_t nTime)
{
    switch (nDuration) {
    case 0:
        AppendFormatString(strLine, "?");
        break;
    case 1:
        AppendFormatString(strLine, "P-∞");
        break;
    case 2:
        FormatCommandTime(strLine, cmd, nTime);
        break;
    default:
        break;
    }
}

void FlowOperationTail(StringEx& strLine, const CommandRecord& cmd)
{
    // Parameter 1 is read once because it gives the target's name and also decides whether an ID
    // follows.
    const int32_t nTarget = CommandParam(cmd, 1);
    AppendFormatString(strLine, " %s %s", RowText(FlowOperationNames, CommandParam(cmd, 0)),
                       RowText(FlowOperationTargetNames, nTarget));
    // Only a target by ID adds its letter, taken from parameter 2. For a target value of 2 the
    // line ends in " <operation> <target>(<letter>)".
    if (nTarget == FLOW_TARGET_BY_ID) AppendFormatString(strLine, "(%s)", RowText(FlowIdLetters, CommandParam(cmd, 2)));
}

void GameWaitTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    // The game wait's time is parameter 0, not the command's m_time.
    FormatCommandTime(strLine, cmd, CommandParam(cmd, 0));
}

void MessageTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    // The message keeps how long it stays in parameter 6 and its time in parameter 7.
    AppendShowDurationColumn(strLine, cmd, CommandParam(cmd, 6), CommandParam(cmd, 7));
}

void TargetTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendFormatString(strLine, " %s", RowText(TargetSettingNames, CommandParam(cmd, 0)));
}
