/*
 * Picks a command's formatter from its family's table and supplies the shared pieces formatters
 * append: the time column with its parallel prefix, the separator, the kind name, and move and
 * circle time estimates. FormatCommandListText clears the output first, so a missing command, an
 * unknown kind or a null formatter leaves an empty line.
 */
#include "editor/commands/CommandTextFormatter.h"

#include <cstdarg>

namespace {

const char* const PARALLEL_PREFIX = "P-";
const double TENTHS_PER_FRAME = 6.0;  // 60 frames a second
const double SPEED_SCALE = 10.0;      // speeds are stored in tenths of a dot (degree) a frame
const int32_t DOTS_PER_HALF_BLOCK = 16;
const int32_t DISTANCE_IN_DOTS = 1;

const char* ParallelPrefix(const CommandRecord& cmd)
{
    // Only an m_parallel of exactly 1 gets the prefix; any other value is shown as not parallel.
    return cmd.m_parallel == 1 ? PARALLEL_PREFIX : "";
}

}  // namespace

const CommandTextFormatter* CommandTextFormatterTable(int8_t cFamily)
{
    return cFamily == COMMAND_FAMILY_CHARA ? CharaCommandTextFormatters : ItemCommandTextFormatters;
}

void FormatCommandListText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand)
{
    strOut.Set("");
    if (!lpCommand) return;
    // The kind byte comes from a file: only a kind with a row in its family's table
    // picks a formatter.
    if (!CommandKindRowOf(lpCommand->m_family, lpCommand->m_kind)) return;
    CommandTextFormatter pfnFormat = CommandTextFormatterTable(lpCommand->m_family)[lpCommand->m_kind];
    if (pfnFormat) pfnFormat(strOut, *lpCommand);
}

void FormatCommandTime(StringEx& strOut, const CommandRecord& cmd, int32_t nValue)
{
    AppendFormatString(strOut, "%s%d", ParallelPrefix(cmd), nValue);
}

void FormatCommandTimeText(StringEx& strOut, const CommandRecord& cmd, const char* szFormat, ...)
{
    StringEx strTime;
    va_list args;
    va_start(args, szFormat);
    FormatStringV(strTime, szFormat, args);
    va_end(args);
    // The caller's format is expanded into a local text first, so the prefix is placed before the
    // whole result.
    AppendFormatString(strOut, "%s%s", ParallelPrefix(cmd), strTime.SafeCStr());
}

void AppendCommandSeparator(StringEx& strOut)
{
    AppendFormatString(strOut, " ◆");
}

void FormatCommandHead(StringEx& strOut, const CommandRecord& cmd)
{
    AppendCommandSeparator(strOut);
    const CommandKindRow* lpRow = CommandKindRowOf(cmd.m_family, cmd.m_kind);
    AppendFormatString(strOut, " %s", lpRow ? lpRow->m_strName : "");
}

double EstimateMoveTime(int32_t nSpeed, int32_t nDistance, int32_t nUnit)
{
    if (nSpeed == 0) return 0.0;
    const double dDots = nUnit == DISTANCE_IN_DOTS ? nDistance : static_cast<double>(nDistance) * DOTS_PER_HALF_BLOCK;
    // Example: speed 20 over 10 half blocks is 160 dots at 2 dots a frame, which is 80 frames,
    // shown as about 13.3 tenths.
    return dDots / (nSpeed / SPEED_SCALE) / TENTHS_PER_FRAME;
}

double EstimateCircleTime(int32_t nEndAngle, int32_t nStartAngle, int32_t nSpeed)
{
    if (nSpeed == 0) return 0.0;
    const double dTurn = static_cast<double>(nEndAngle) - nStartAngle;
    // The turn keeps its sign, so an end angle below the start gives a negative time. Example: 0
    // to 90 at speed 30 is 30 frames, or 5 tenths.
    return dTurn / nSpeed * SPEED_SCALE / TENTHS_PER_FRAME;
}
