#pragma once
// The list line of a command, as the command lists of the flow page and of item data
// page 2 show it: a time column, the kind's name and the kind's main parameters.
//
//   "12 ◆ ウエイト ◆", "P-3.5? ◆ 直線移動 ◆ 前 速20 距10"
//
// One formatter per command kind builds the line from the command record and the
// project's databases, palettes and variable names. The formatters sit in two
// constant tables indexed by the kind byte, one per command family; a command whose
// kind has no row in its family's table, or whose row has no formatter, gets an empty
// line. Every value a line names is looked up checked: a damaged file shows an empty
// name, never a read outside a table or a bad-index ending of the Editor.
#include <cstdint>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "library/core/StringEx.h"

// Builds the line of one command in a local text and appends it to strOut.
typedef void (*CommandTextFormatter)(StringEx& strOut, const CommandRecord& cmd);

// Entry 0 empty, entries 1..36 the formatters of the character kinds.
extern const CommandTextFormatter CharaCommandTextFormatters[CHARA_COMMAND_KIND_COUNT];
// Entry 0 empty, entry 1 the flow change, entries 2..21 the formatters of character
// kinds 17..36.
extern const CommandTextFormatter ItemCommandTextFormatters[ITEM_COMMAND_KIND_COUNT];

// The formatter table of a command family: the item table for any non-zero family.
const CommandTextFormatter* CommandTextFormatterTable(int8_t cFamily);

// The row text of the command lists (the index is not used): strOut becomes the
// command's line, or empty when its kind has no formatter.
void FormatCommandListText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand);

// Parts of a line, each appended to strOut.
// The time column: "P-%d" when the command runs in parallel, else "%d".
void FormatCommandTime(StringEx& strOut, const CommandRecord& cmd, int32_t nValue);
// The time column from a format: the formatted text behind "P-" when the command runs
// in parallel, else alone.
void FormatCommandTimeText(StringEx& strOut, const CommandRecord& cmd, const char* szFormat, ...);
// " ◆".
void AppendCommandSeparator(StringEx& strOut);
// " ◆", then " " and the name of the command's kind in its family's table.
void FormatCommandHead(StringEx& strOut, const CommandRecord& cmd);

// Estimated run times in 1/10 s, 0.0 for a speed of 0. A move covers the distance in
// dots (nUnit 1) or half blocks of 16 dots at nSpeed / 10 dots a frame; a circle move
// turns from the start to the end angle at nSpeed / 10 degrees a frame.
double EstimateMoveTime(int32_t nSpeed, int32_t nDistance, int32_t nUnit);
double EstimateCircleTime(int32_t nEndAngle, int32_t nStartAngle, int32_t nSpeed);
