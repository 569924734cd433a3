// The definitions of the dialogs of character kinds 22 to 24 (item kinds 7 to 9): the
// status operation and the status operation 2 on the command's parameters, the item
// acquisition on its palette and item. None shows the time block: a new command runs
// at once beside the next.
#include "datamodel/FlowVocabulary.h"
#include "datamodel/StatusArithmetic.h"
#include "datamodel/VariableVocabulary.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/StatusCommandDialogIds.h"
#include "editor/commands/StatusCommandDialogs.h"

namespace {

// Each row binds a control to slot i of m_params, so the slot numbers below are the command's
// stored layout. The rows follow the dialog's order, not the slots': the left owner is slot 3 and
// its scope is slot 1.
constexpr FieldRef Param(int32_t i)
{
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

// Passed to a list combo as the value of its first entry, so position 0 stores 1 and position 4
// stores 5. The presets below store 1 for the same reason.
const int32_t FROM_1 = 1;  // variables and palette items from entry 1

// ---- "ステータスの操作" ----

inline constexpr std::array<FieldRow, 18> StatusOperationRows = {
    ComboRow(IDC_STATUSOP_LEFT_KIND, Param(0), StatusOperandTypeNames).Keep(),
    ComboRow(IDC_STATUSOP_LEFT_OWNER, Param(3), SubjectSystemNames).Keep(),
    ListComboRow(IDC_STATUSOP_LEFT_STATUS, Param(4), CommandNameList<BuildLeftStatusNames>).Keep(),
    ComboRow(IDC_STATUSOP_LEFT_SCOPE, Param(1), VariableScopeNames).Keep(),
    ListComboRow(IDC_STATUSOP_LEFT_VARIABLE, Param(2), CommandNameList<BuildLeftVariableNames>, FROM_1).Keep(),
    ComboRow(IDC_STATUSOP_OPERATOR, Param(5), OperatorTable).Keep(),
    ComboRow(IDC_STATUSOP_RIGHT_KIND, Param(6), ValueOperandTypeNames).Keep(),
    ValueRow(IDC_STATUSOP_CONSTANT, Param(7), -STATUS_VALUE_MAX, STATUS_VALUE_MAX, IDC_STATUSOP_CONSTANT_SPIN),
    ValueRow(IDC_STATUSOP_RANDOM_FROM, Param(8), -STATUS_VALUE_MAX, STATUS_VALUE_MAX, IDC_STATUSOP_RANDOM_FROM_SPIN),
    ValueRow(IDC_STATUSOP_RANDOM_TO, Param(9), -STATUS_VALUE_MAX, STATUS_VALUE_MAX, IDC_STATUSOP_RANDOM_TO_SPIN),
    ComboRow(IDC_STATUSOP_RIGHT_OWNER, Param(12), SubjectSystemNames).Keep(),
    ListComboRow(IDC_STATUSOP_RIGHT_STATUS, Param(13), CommandNameList<BuildRightStatusNames>).Keep(),
    ComboRow(IDC_STATUSOP_RIGHT_SCOPE, Param(10), VariableScopeNames).Keep(),
    ListComboRow(IDC_STATUSOP_RIGHT_VARIABLE, Param(11), CommandNameList<BuildRightVariableNames>, FROM_1).Keep(),
    CheckRow(IDC_STATUSOP_PERCENT, Param(14)),
    ComboRow(IDC_STATUSOP_CALC_MODE, Param(15), StatusCalcModeNames).Keep(),
    CheckRow(IDC_STATUSOP_SHOW_BAR, Param(16)),
    CheckRow(IDC_STATUSOP_INVINCIBLE_VOID, Param(17)),
};
// Slots 0 to 4 are the left side (kind, scope, variable, owner, status), 5 is the operator, 6 to
// 13 are the right side and 14 to 17 are the options. StatusCommandDialogs.cpp reads slots 0, 1,
// 3, 4, 6, 10, 12 and 13 by number in BindFields, so moving a row to another slot must be matched
// there.
constexpr CommandFieldTable StatusOperationFields = CommandTableOf(StatusOperationRows);

// Buttons with no slot, ended by 0. Their clicks reach StatusOperationCommandDialog::OnOwnCommand,
// which renames the chosen variable of that button's side.
const WORD StatusOperationButtons[] = {IDC_STATUSOP_LEFT_RENAME, IDC_STATUSOP_RIGHT_RENAME, 0};

// ---- "ステータスの操作2" ----

inline constexpr std::array<FieldRow, 3> StatusOperation2Rows = {
    ComboRow(IDC_STATUSOP2_OWNER, Param(0), SubjectSystemNames).Keep(),
    ListComboRow(IDC_STATUSOP2_STATE, Param(1), CommandNameList<BuildStatus2StateNames>).Keep(),
    ListComboRow(IDC_STATUSOP2_VALUE, Param(2), CommandNameList<BuildStatus2ValueNames>).Keep(),
};
// Slot 0 is the owner, 1 the state and 2 the state's value. The dialog clamps slot 2 of a
// character's giant state when it stores.
constexpr CommandFieldTable StatusOperation2Fields = CommandTableOf(StatusOperation2Rows);

// ---- "アイテムの取得" ----

inline constexpr std::array<FieldRow, 2> ItemAcquisitionRows = {
    ComboRow(IDC_GET_ITEM_PALETTE, Param(0), GetItemPaletteNames).Keep(),
    ListComboRow(IDC_GET_ITEM_ITEM, Param(1), CommandNameList<BuildAcquiredItemNames>, FROM_1).Keep(),
};
// Slot 0 is the palette and slot 1 the item, where list position 0 stores 1.
constexpr CommandFieldTable ItemAcquisitionFields = CommandTableOf(ItemAcquisitionRows);

// ---- the presets ----

// Runs at once, beside the commands after it.
void PresetAtOnce(CommandRecord& command)
{
    command.m_time = 0;
    // Both presets below call this first, so every new command of the group starts at once and in
    // parallel.
    command.m_parallel = 1;
}

// The first character variable on both sides, the bar shown.
void PresetStatusOperation(CommandRecord& command)
{
    PresetAtOnce(command);
    // Slots 2 and 11 hold the variables of both sides; 1 is the first list entry under FROM_1.
    command.m_params[2] = 1;
    command.m_params[11] = 1;
    // Slot 16 is the bar check box, which the dialog enables only for a character's HP or SP.
    command.m_params[16] = 1;
}

// The palette's first item.
void PresetItemAcquisition(CommandRecord& command)
{
    PresetAtOnce(command);
    // Slot 1 holds the item; 1 is the palette list's first entry under FROM_1.
    command.m_params[1] = 1;
}

// Each row joins a command kind to its dialog resource, caption, dialog class and field table,
// with the preset that fills a new command. The status operation 2 gets only the timing.
constexpr CommandDefinition StatusRows[] = {
    CommandRow(CMD_STATUS, IDD_STATUS_OPERATION_COMMAND, "ステータスの操作",
               COMMAND_DIALOG_CLASS(StatusOperationCommandDialog), StatusOperationFields)
        .Preset(&PresetStatusOperation)
        .Plain(StatusOperationButtons),
    CommandRow(CMD_STATUS2, IDD_STATUS_OPERATION2_COMMAND, "ステータスの操作2",
               COMMAND_DIALOG_CLASS(StatusOperation2CommandDialog), StatusOperation2Fields)
        .Preset(&PresetAtOnce),
    CommandRow(CMD_GET_ITEM, IDD_ITEM_ACQUISITION_COMMAND, "アイテムの取得",
               COMMAND_DIALOG_CLASS(ItemAcquisitionCommandDialog), ItemAcquisitionFields)
        .Preset(&PresetItemAcquisition),
};

}  // namespace

// The group other code finds these three definitions through.
const CommandDefinitionGroup StatusCommandDefs = CommandGroupOf(StatusRows);
