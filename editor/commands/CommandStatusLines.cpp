// Lines of the status operations (kinds 22 and 23).
#include "datamodel/FlowVocabulary.h"
#include "datamodel/VariableVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "editor/commands/CommandLineRules.h"

namespace {

// The parameters of "ステータスの操作": the left side (what changes), the operator and
// the right side (the value), as its dialog stores them.
enum StatusParam : int32_t {
    LEFT_KIND = 0,  // 0 a status, 1 a variable
    // When LEFT_KIND is 1, LEFT_SCOPE and LEFT_VARIABLE name the variable; with a character owner
    // and status 0, LEFT_VARIABLE picks the character variable instead.
    LEFT_SCOPE = 1,
    LEFT_VARIABLE = 2,
    LEFT_OWNER = 3,
    LEFT_STATUS = 4,
    // OPERATOR is the row of OperatorTable shown between the two sides.
    OPERATOR = 5,
    RIGHT_KIND = 6,  // 0 constant, 1 random, 2 status, 3 variable
    CONSTANT = 7,
    RANDOM_FROM = 8,
    RANDOM_TO = 9,
    // The RIGHT_ fields mirror the left side; RIGHT_KIND chooses which of CONSTANT, RANDOM_FROM/TO
    // or these fields is shown.
    RIGHT_SCOPE = 10,
    RIGHT_VARIABLE = 11,
    RIGHT_OWNER = 12,
    RIGHT_STATUS = 13,
    // Any non-zero value appends "%" after the value.
    PERCENT = 14,
};

const int32_t OPERAND_STATUS = 0;
const int32_t OPERAND_VARIABLE = 1;
const int32_t VALUE_CONSTANT = 0;
const int32_t VALUE_RANDOM = 1;
const int32_t VALUE_STATUS = 2;
const int32_t VALUE_VARIABLE = 3;
// Status 0 of a character is one of its eight variables, named by its number.
const int32_t STATUS_CHARA_VARIABLE = 0;

// Only these two owners are shown with a subject name; other owners apart from the system add no
// text for a status.
bool IsCharaOwner(int32_t nOwner)
{
    return nOwner == OWNER_SELF || nOwner == OWNER_TARGET;
}

const char* StatusName(int32_t nOwner, int32_t nStatus)
{
    const StatusRow* lpRow = StatusListRow(nOwner, nStatus);
    // A status with no row in the owner's list gives an empty name, so the format always gets a
    // string.
    return lpRow ? lpRow->m_strName : "";
}

void AppendChangedOperand(StringEx& strLine, const CommandRecord& cmd)
{
    if (CommandParam(cmd, LEFT_KIND) == OPERAND_VARIABLE) {
        const int32_t nVariable = CommandParam(cmd, LEFT_VARIABLE);
        AppendNumberedName(strLine, nVariable, VariableName(CommandParam(cmd, LEFT_SCOPE), nVariable));
        AppendFormatString(strLine, "を");
        return;
    }
    // A left kind other than 0 or 1 adds nothing here, but StatusTail still appends the operator
    // and the value.
    if (CommandParam(cmd, LEFT_KIND) != OPERAND_STATUS) return;
    const int32_t nOwner = CommandParam(cmd, LEFT_OWNER);
    const int32_t nStatus = CommandParam(cmd, LEFT_STATUS);
    if (nOwner == OWNER_SYSTEM) {
        AppendFormatString(strLine, " %s を", StatusName(nOwner, nStatus));
    } else if (IsCharaOwner(nOwner)) {
        // The changed side names a character owner from SubjectNames, while a status on the value
        // side uses SubjectSystemNames.
        const char* szOwner = RowText(SubjectNames, nOwner);
        if (nStatus != STATUS_CHARA_VARIABLE) {
            AppendFormatString(strLine, " %s の %s を", szOwner, StatusName(nOwner, nStatus));
        } else {
            AppendFormatString(strLine, " %s の 「%s」を", szOwner,
                               CharaVariableName(CommandParam(cmd, LEFT_VARIABLE)));
        }
    }
}

void AppendStatusValue(StringEx& strLine, const CommandRecord& cmd)
{
    const int32_t nOwner = CommandParam(cmd, RIGHT_OWNER);
    const int32_t nStatus = CommandParam(cmd, RIGHT_STATUS);
    if (nOwner == OWNER_SYSTEM) {
        AppendFormatString(strLine, " %s", StatusName(nOwner, nStatus));
    } else if (!IsCharaOwner(nOwner)) {
        return;
    } else if (nStatus != STATUS_CHARA_VARIABLE) {
        AppendFormatString(strLine, " %s の %s", RowText(SubjectSystemNames, nOwner), StatusName(nOwner, nStatus));
    } else {
        AppendFormatString(strLine, " %s の 「%s」", RowText(SubjectNames, nOwner),
                           CharaVariableName(CommandParam(cmd, RIGHT_VARIABLE)));
    }
}

void AppendValue(StringEx& strLine, const CommandRecord& cmd)
{
    switch (CommandParam(cmd, RIGHT_KIND)) {
    case VALUE_CONSTANT:
        AppendFormatString(strLine, " %d", CommandParam(cmd, CONSTANT));
        break;
    case VALUE_RANDOM:
        AppendFormatString(strLine, " %d～%d", CommandParam(cmd, RANDOM_FROM), CommandParam(cmd, RANDOM_TO));
        break;
    case VALUE_STATUS:
        AppendStatusValue(strLine, cmd);
        break;
    case VALUE_VARIABLE: {
        const int32_t nVariable = CommandParam(cmd, RIGHT_VARIABLE);
        AppendNumberedName(strLine, nVariable, VariableName(CommandParam(cmd, RIGHT_SCOPE), nVariable));
        break;
    }
    // An unknown value kind writes nothing after the operator.
    default:
        break;
    }
}

}  // namespace

void StatusTail(StringEx& strLine, const CommandRecord& cmd)
{
    // The parts are appended in order: changed operand, operator, value, then the optional percent
    // sign. For example, variable 3 with constant 5 and PERCENT set gives the numbered variable
    // name, "を", the operator text, " 5" and "%".
    AppendChangedOperand(strLine, cmd);
    AppendFormatString(strLine, " %s", RowText(OperatorTable, CommandParam(cmd, OPERATOR)));
    AppendValue(strLine, cmd);
    if (CommandParam(cmd, PERCENT) != 0) AppendFormatString(strLine, "%%");
}

void Status2Tail(StringEx& strLine, const CommandRecord& cmd)
{
    // Parameters: the owner, the state's row in the owner's state list, the value.
    const int32_t nOwner = CommandParam(cmd, 0);
    const StateRow* lpState = StateListRow(nOwner, CommandParam(cmd, 1));
    // A state with no row for this owner and index leaves both texts empty, but the line is still
    // written.
    const char* szState = lpState ? lpState->m_strName.c_str() : "";
    // The value names start at the state's minimum ("巨大化" starts at 1).
    const char* szValue = lpState ? lpState->ValueName(CommandParam(cmd, 2)) : "";
    // Owners other than the system and the two characters add no tail.
    if (nOwner == OWNER_SYSTEM) {
        AppendFormatString(strLine, " %s を %s にする", szState, szValue);
    } else if (IsCharaOwner(nOwner)) {
        AppendFormatString(strLine, " %s の %s を", RowText(SubjectSystemNames, nOwner), szState);
        AppendFormatString(strLine, " %s にする", szValue);
    }
}
