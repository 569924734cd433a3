// The definition of the item flow change's dialog (ItemFlowCommandDialogs.h).
#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/ItemFlowCommandDialogIds.h"
#include "editor/commands/ItemFlowCommandDialogs.h"
#include "library/core/MessageBox.h"

namespace {
// Null until SetFlowSetEditor hands a runner in; while it is null, pressing "フローの設定" only gives a
// warning beep and the flow page never opens.
FlowSetEditor RunFlowSetEditor = nullptr;

// These are the operation combo's values. EnableItemFlowChange leaves the controls as they stand
// for any value other than these three.
const int32_t OPERATION_ADD = 0;
const int32_t OPERATION_CHANGE = 1;
const int32_t OPERATION_DELETE = 2;

// Binds a row to element i of the command's m_params. The operation is kept in Param(0) and the ID
// in Param(1).
constexpr FieldRef Param(int32_t i)
{
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

inline constexpr std::array<FieldRow, 2> ItemFlowRows = {
    ComboRow(IDC_ITEM_FLOW_OPERATION, Param(0), ItemFlowOperationNames).Keep(),
    ComboRow(IDC_ITEM_FLOW_ID, Param(1), ItemFlowIdNames).Keep(),
};
constexpr CommandFieldTable ItemFlowFields = CommandTableOf(ItemFlowRows);

// A zero-ended list holding only the set button, which has no field row of its own; it goes to the
// row's Plain.
const WORD ItemFlowPlainIds[] = {IDC_ITEM_FLOW_SET, 0};

// "追加" names no ID; "削除" carries no flows.
void EnableItemFlowChange(CommandDialog& dialog)
{
    const int32_t nOperation = dialog.ComboValue(IDC_ITEM_FLOW_OPERATION);
    // A combo with no valid selection changes nothing. For "追加" (0), the ID is disabled and the
    // set button enabled. For "削除" (2), the ID is enabled and the set button disabled. For "変更"
    // (1), both are enabled.
    if (nOperation != OPERATION_ADD && nOperation != OPERATION_CHANGE && nOperation != OPERATION_DELETE) return;
    dialog.EnableIds({IDC_ITEM_FLOW_ID}, nOperation != OPERATION_ADD);
    EnableWindow(dialog.Item(IDC_ITEM_FLOW_SET), nOperation != OPERATION_DELETE);
}

// "フローの設定": the flow page on the command's flows, read with the operation and the
// ID the controls show (nothing is stored into the parameters before OK).
void EditItemFlows(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != IDC_ITEM_FLOW_SET || HIWORD(wParam) != BN_CLICKED) return;
    CommandRecord* lpCommand = dialog.Command();
    if (!lpCommand) return;
    if (!RunFlowSetEditor) {
        WarningBeep(MB_OK);
        return;
    }
    // FlowSetContext is the state the runner reads, so it must be filled before RunFlowSetEditor.
    // The operation and ID are taken from the combos as they show now, not from the parameters.
    FlowSetContext.m_lpFlows = &lpCommand->m_flows;
    FlowSetContext.m_nOperation = dialog.ComboValue(IDC_ITEM_FLOW_OPERATION);
    FlowSetContext.m_nId = dialog.ComboValue(IDC_ITEM_FLOW_ID);
    // The page always opens on at least one flow: an empty list gets a default FlowRecord. That
    // flow stays in the command even if the page is cancelled.
    if (lpCommand->m_flows.empty()) lpCommand->m_flows.push_back(FlowRecord());
    // The command dialog shows as disabled while the modal page runs. Afterwards the context's
    // flow pointer is cleared, so nothing still points into the command once the page has
    // returned.
    dialog.SetEnabledStyle(FALSE);
    RunFlowSetEditor(&dialog, dialog.m_lpGroup);
    FlowSetContext.m_lpFlows = nullptr;
    dialog.SetEnabledStyle(TRUE);
}

constexpr CommandDefinition ItemFlowRowsTable[] = {
    CommandRow(ITEM_CMD_FLOW_CHANGE, IDD_ITEM_FLOW_CHANGE, "フローの変更", COMMAND_DIALOG_CLASS(ItemFlowChangeDialog),
               ItemFlowFields)
        .Family(COMMAND_FAMILY_ITEM)
        .Enables(&EnableItemFlowChange)
        .OnCommand(&EditItemFlows)
        .Plain(ItemFlowPlainIds),
};
}  // namespace

// Must be called before the set button is used. Passing nullptr returns the button to a plain
// beep.
void SetFlowSetEditor(FlowSetEditor pfnEditor)
{
    RunFlowSetEditor = pfnEditor;
}

// The group that holds this file's single row.
const CommandDefinitionGroup ItemFlowCommandDefs = CommandGroupOf(ItemFlowRowsTable);
