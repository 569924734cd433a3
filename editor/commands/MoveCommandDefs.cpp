// The definitions of the dialogs of character kinds 1 to 10: the wait and the stop of
// movement edit the time block alone.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/MoveCommandDialogs.h"

namespace {

constexpr auto TimeOnlyRows = JoinRows(CommandTimeRows);
constexpr CommandFieldTable TimeOnlyFields = CommandTableOf(TimeOnlyRows);

void PresetWait(CommandRecord& command)
{
    command.m_time = 1;
}

// A fresh default move block: the stop replaces whatever movement ran before it.
void PresetStopMove(CommandRecord& command)
{
    command.ResetMove();
    command.m_time = 1;
}

constexpr CommandDefinition MoveRows[] = {
    CommandRow(CMD_WAIT, IDD_WAIT_COMMAND, "ウエイト", COMMAND_DIALOG_CLASS(WaitCommandDialog),
               TimeOnlyFields)
        .Preset(&PresetWait),
    CommandRow(CMD_MOVE_DISABLE, IDD_STOP_MOVE_COMMAND, "移動の無効化", COMMAND_DIALOG_CLASS(StopMoveCommandDialog),
               TimeOnlyFields)
        .Block(COMMAND_BLOCK_MOVE)
        .Preset(&PresetStopMove),
};

}  // namespace

const CommandDefinitionGroup MoveCommandDefs = CommandGroupOf(MoveRows);
