#pragma once
// The field tables of the command dialogs: rows bound on the command (CommandRecord,
// its move block cEdMove or shot block cEdShot through the record's pointers, its
// parameters by index) and on the dialog's own values (CommandLocals).
//
// Spans of rows that several dialogs share are arrays joined into each table:
//
//     constexpr auto WaitRows = JoinRows(CommandTimeRows);
//     constexpr CommandFieldTable WaitFields = CommandTableOf(WaitRows);
#include <array>
#include <cstddef>

#include "datamodel/CommandRecord.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandLocals.h"
#include "editor/controls/FieldTable.h"

typedef FieldsOf<CommandRecord, CommandLocals> CommandFields;
typedef FieldTable<CommandRecord, CommandLocals> CommandFieldTable;

// The rows of the spans, in order, as one array.
template <size_t... N>
constexpr std::array<FieldRow, (N + ... + 0)> JoinRows(const std::array<FieldRow, N>&... spans)
{
    std::array<FieldRow, (N + ... + 0)> rows{};
    size_t nAt = 0;
    auto append = [&](const auto& span) {
        for (const FieldRow& row : span) rows[nAt++] = row;
    };
    (append(spans), ...);
    return rows;
}

template <size_t N>
constexpr CommandFieldTable CommandTableOf(const std::array<FieldRow, N>& rows)
{
    return CommandFieldTable{rows.data(), static_cast<int32_t>(N)};
}

// Ranges of the time block.
const int32_t COMMAND_TIME_MIN = 1;
const int32_t COMMAND_TIME_MAX = 9999;
const int32_t COMMAND_CLONE_TIME_MIN = -500;
const int32_t COMMAND_CLONE_TIME_MAX = 500;

// The time block: "並列実行", "実行時間(1/10s)" 1..9999, "＋分身値×" -500..500.
inline constexpr std::array<FieldRow, 3> CommandTimeRows = {
    CheckRow(IDC_COMMAND_PARALLEL, CommandFields::Member<&CommandRecord::m_parallel>()),
    ValueRow(IDC_COMMAND_TIME, CommandFields::Member<&CommandRecord::m_time>(), COMMAND_TIME_MIN, COMMAND_TIME_MAX,
             IDC_COMMAND_TIME_SPIN),
    ValueRow(IDC_COMMAND_CLONE_TIME, CommandFields::Member<&CommandRecord::m_cloneTime>(), COMMAND_CLONE_TIME_MIN,
             COMMAND_CLONE_TIME_MAX, IDC_COMMAND_CLONE_TIME_SPIN),
};
